/*
 * Tests the register of expenses and incomes from the operator's side: scripted dialogs type
 * entries, audit them into the cash journal jxc_xjyh, un-audit them, sum them up and print them.
 * The results are then read back from the database, the lists and the exported PDFs. An entry is a
 * row of jxc_yyfy that touches no account until its audit writes a journal row and threads the
 * account's balances again. The windows talk through globals such as editMode, openFrom and
 * loginRSn, so a test that activates a form by hand sets these first. Dialog scripts must be
 * queued before the click that opens the dialog.
 */
#include "money_fixture.h"
#include "../support/window_look.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "../support/key_entry.h"
#include "accounts/fyjsr_post.h"
#include "accounts/tf_fyjsr.h"
#include "accounts/tf_fyjsr_add.h"
#include "accounts/tf_fyjsr_add1.h"
#include "accounts/tf_fylx.h"
#include "accounts/tf_fylx_sele.h"
#include "accounts/tf_gdzc.h"
#include "foundation/balances.h"
#include "masterdata/tf_dept.h"
#include "platform/db/dberror.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shell/allwindows.h"
#include "shell/tf_mainform.h"

#include <QApplication>
#include <QDate>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using money_test::MoneyTest;
using testing_support::ScriptedHooks;

namespace {

// The first row of a query, its fields as the program reads them, joined by "|".
using money_test::rec;

// Amount:balance of every audited row of the account in balance order.
QString balances(const QString& account)
{
    // The parts are joined by spaces, so an expected text reads as a running sum: "1000:1000
    // -100:900 200:1100" is 1000, then 1000-100, then 900+200.
    QStringList out;
    db::DataSet& q = DM().QueryTmp2;
    // Rows of one day are ordered by id, so a balance builds on the row written before it.
    openQuerySql(q, "select xj_je,xj_ljje from jxc_xjyh where xj_chk='1' and xj_kmmc=?1 order by xj_rq,id",
                 {{QString(), account}});
    for (q.first(); !q.eof(); q.next())
        out << q.fields(0).asString() + ":" + q.fields(1).asString();
    // QueryTmp2 belongs to the shared data module, not to this helper, so it is closed before the
    // result is returned.
    q.close();
    return out.join(' ');
}

// Types the text into the widget key by key, as an operator would.
void typeInto(QWidget* w, const QString& text)
{
    // Each character goes straight to the widget as a key press that has text but no key code.
    // sendEvent delivers it at once, so the widget has handled the whole text on return, and focus
    // plays no part.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Gives each test a register window with known opening balances, and a way to script the two entry
// dialogs.
class Fyjsr : public MoneyTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the updates below change opening rows that must already be
        // in the journal.
        MoneyTest::SetUp();
        loginRSn = "100001";
        // The openings of the default accounts on a fixed day, 现金 with 1000.
        execSql("update jxc_xjyh set xj_rq='2025-01-01'");
        // Only the amount is changed here; the stored balance xj_ljje is stale until resetXjyhLjje
        // threads the account again from the opening day. After that the opening reads 1000:1000,
        // while the other accounts stay at 0:0.
        execSql("update jxc_xjyh set xj_je=1000 where xj_kmmc='现金'");
        resetXjyhLjje("现金", "2025-01-01");
        w = ui::keptForm(F_Fyjsr);
        w->formActivate();
        // Both lists, pending and audited, start in 2010, so that entries dated March 2025 fall
        // inside their date ranges.
        w->tdate11()->setText("2010-01-01");
        w->tdate21()->setText("2010-01-01");
        w->showPage(0);
    }

    // Scripts the expense ("TF_Fyjsr_Add") or income ("TF_Fyjsr_Add1") dialog: fills it
    // and saves; `more` changes it further before the save.
    static void entry(ScriptedHooks& h, const QString& dialog, double amount, const QString& account,
                      const QString& date, const QString& note = "n", std::function<void(FyjsrEntryForm*)> more = {})
    {
        // The script runs only when a later click opens the dialog, after this helper has
        // returned. The arguments are therefore captured by value; references would dangle by
        // then.
        h.expectDialog(dialog, [=](QDialog* d) {
            auto* f = static_cast<FyjsrEntryForm*>(d);
            if (!account.isEmpty())
                f->comYhzh()->selectText(account);
            // An empty account leaves the box at its first choice, 不记入账户. The call to more comes
            // after these fields are filled, so it can overwrite them.
            f->tfyje()->setValue(amount);
            f->dateCg()->setText(date);
            f->tnote()->setText(note);
            if (more)
                more(f);
            // btnOKClick does the checking and saving and reports success. A refused save ends the
            // dialog as rejected, which then shows up as a missing row.
            return f->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    // Points at the kept form behind F_Fyjsr; it is fetched again for each test and not deleted
    // here.
    TF_Fyjsr* w = nullptr;
};

// Both entry dialogs are typed from the keyboard: Enter moves on from box to box and
// never saves, not in the note (the last box) either, whether a code is scanned there
// or a person types; F5 saves.
TEST_F(Fyjsr, EnterInTheLastBoxNeverSaves)
{
    // Both dialogs run through the same steps. The expected rows differ in sign and flag: 35 typed
    // as an expense is stored as -35 with flag 1, as an income as 35 with flag 2.
    const struct {
        const char* dialog;
        void (TF_Fyjsr::*open)();
        const char* saved;
    } cases[] = {{"TF_Fyjsr_Add", &TF_Fyjsr::btn_AddFyClick, "-35|1|ab"},
                 {"TF_Fyjsr_Add1", &TF_Fyjsr::btn_AddSrClick, "35|2|ab"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // The table is emptied for each pass, so the counts of 0 and the final row concern this
        // dialog alone.
        execSql("delete from jxc_yyfy");
        ScriptedHooks h;
        h.expectDialog(c.dialog, [](QDialog* d) {
            auto* f = static_cast<FyjsrEntryForm*>(d);
            // The keys below go to QApplication::focusWidget(), which needs an active window;
            // without one it would be null.
            testing_support::showActive(f);
            f->tfyje()->setValue(35);
            f->tfyje()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(f->isVisible()) << "Enter in the amount moves on";
            QWidget* next = QApplication::focusWidget();
            // An editable combo box can hand the focus to its inner line edit, so a child of
            // comUser counts as well.
            EXPECT_TRUE(next == f->comUser() || f->comUser()->isAncestorOf(next));
            f->tnote()->setFocus();
            testing_support::scanKeys("12345678", 8);
            EXPECT_TRUE(f->isVisible()) << "a scan into the note saves nothing";
            EXPECT_EQ(rec("select count(*) from jxc_yyfy"), "0");
            // The focus is put back by hand because the Enter that ends the scan may have moved it
            // on.
            f->tnote()->setFocus();
            // Selecting the scanned digits lets the typed text replace them, which is why the
            // saved note is exactly "ab".
            f->tnote()->selectAll();
            testing_support::typeAsPerson("ab\r", 60);
            EXPECT_TRUE(f->isVisible()) << "a person's Enter in the note saves nothing";
            EXPECT_EQ(rec("select count(*) from jxc_yyfy"), "0");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            EXPECT_FALSE(f->isVisible()) << "F5 saves";
            // F5 has already closed the dialog, so its own result is passed on instead of a new
            // one.
            return f->result();
        });
        (w->*c.open)();
        // The checks above sit inside the script, so a dialog that did not open would skip them
        // silently; this line catches that.
        EXPECT_TRUE(h.allDone());
        EXPECT_EQ(rec("select fy_je,fy_flag,fy_note from jxc_yyfy"), c.saved);
    }
}

// Expense and income entered, audited into the cash journal with the accounts
// re-threaded, and un-audited back to the books as they were.
TEST_F(Fyjsr, EnteredAuditedAndUnaudited)
{
    EXPECT_EQ(w->windowTitle(), "费用及收入");
    // A later pay-in on 现金 whose balance must follow every change before it.
    execSql("insert into jxc_xjyh (gl_djh,xj_rq,xj_chk,xj_dlx,xj_je,xj_ljje,xj_kmmc) "
            "values ('XJ25040110001','2025-04-01','1','现金银行收款',200,0,'现金')");
    // The pay-in was inserted with balance 0. Threading turns it into 1000+200=1200 before the
    // snapshot is taken, so the snapshot holds correct balances to compare with after the
    // un-audit.
    resetXjyhLjje("现金", "2025-01-01");
    const QStringList journalBefore = rows("jxc_xjyh");
    {
        ScriptedHooks h;
        // The note has outer spaces and two plain quotes on purpose: it must be stored trimmed,
        // with the quotes turned into ‘‘.
        entry(h, "TF_Fyjsr_Add", 100, "现金", "2025-03-10", " 房租'' ");
        w->btn_AddFyClick();
        entry(h, "TF_Fyjsr_Add1", 50, "工行帐号", "2025-03-11", "利息");
        w->btn_AddSrClick();
        entry(h, "TF_Fyjsr_Add", -20, "", "2025-03-10", "退款");   // left at 不记入账户
        w->btn_AddFyClick();
    }
    EXPECT_TRUE(editMode.isEmpty());
    // The sign is turned on saving, so 100 becomes -100. The number is made of the prefix, the
    // entry's date as 250310 and a counter from 10001; the second expense of that day gets 10002,
    // and SR numbers count separately.
    EXPECT_EQ(rec("select gl_djh,fy_rq,fy_lx,fy_je,fy_flag,fy_sc,fy_chk,fy_kmmc,u_sn,de_sn,a_name,fy_note "
                  "from jxc_yyfy order by id"),
              "FY25031010001|2025-03-10|费用|-100|1|费用|0|现金|100001|100001|admin|房租‘‘");
    EXPECT_EQ(rec("select gl_djh,fy_lx,fy_je,fy_flag,fy_sc,fy_kmmc from jxc_yyfy order by id limit 1 offset 1"),
              "SR25031110001|收入|50|2|收入|工行帐号");
    // A negative expense is stored positive and stays an expense.
    EXPECT_EQ(rec("select gl_djh,fy_je,fy_flag,fy_sc,fy_kmmc from jxc_yyfy order by id limit 1 offset 2"),
              "FY25031010002|20|1|费用|不记入账户");
    EXPECT_EQ(rows("jxc_xjyh"), journalBefore) << "pending entries move no money";
    EXPECT_EQ(w->pending().recordCount(), 3);
    EXPECT_EQ(w->cxGrid1View()->footerText("gl_djh"), "记录数：3");

    // Audit each one, asked first.
    for (const char* djh : {"FY25031010001", "SR25031110001", "FY25031010002"}) {
        // The audit button works on the current row and an audited row leaves the list, so each
        // entry is looked up again. The assertion stops the test before a wrong row could be
        // audited.
        ASSERT_TRUE(w->pending().locate("gl_djh", djh)) << djh;
        ScriptedHooks h;
        h.answerYes("您确定要审核当前信息吗！");
        w->btn_CheckClick();
    }
    EXPECT_EQ(w->pending().recordCount(), 0);
    EXPECT_EQ(val("select group_concat(fy_chk) from jxc_yyfy"), "1,1,1");
    // The journal row carries names, not codes: the handler goes to u_name and the department to
    // ghs_name.
    EXPECT_EQ(rec("select xj_rq,xj_chk,xj_dlx,u_name,xj_je,xj_kmmc,ghs_name,xj_note,a_name from jxc_xjyh "
                  "where gl_djh='FY25031010001'"),
              "2025-03-10|1|费用付款|默认员工|-100|现金|默认部门|房租‘‘|admin");
    // The kind decides the journal text: an income gives 收入收款, an expense 费用付款.
    EXPECT_EQ(rec("select xj_dlx,xj_je,xj_ljje from jxc_xjyh where gl_djh='SR25031110001'"), "收入收款|50|50");
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh='FY25031010002'"), "0") << "不记入账户 moves no money";
    // The entry of 10 March lands between the opening and the April pay-in, so the later row must
    // be threaded again: 1000-100=900, then 900+200=1100 where 1200 stood before.
    EXPECT_EQ(balances("现金"), "1000:1000 -100:900 200:1100");
    EXPECT_EQ(balances("工行帐号"), "0:0 50:50");

    // Un-audit from the audited list: the journal row goes and 现金 is re-threaded.
    w->showPage(1);
    EXPECT_EQ(w->detail().recordCount(), 3);
    for (const char* djh : {"FY25031010001", "SR25031110001", "FY25031010002"}) {
        ASSERT_TRUE(w->detail().locate("gl_djh", djh)) << djh;
        ScriptedHooks h;
        // Two answers for two clicks, used up in order: the first click is declined and must leave
        // fy_chk at 1, the second goes through. The row must still be current after the No.
        h.answerNo("您确定要取消审核当前信息吗！").answerYes("您确定要取消审核当前信息吗！");
        w->btn_UnChkClick();
        EXPECT_EQ(val("select fy_chk from jxc_yyfy where gl_djh=?1", {{QString(), djh}}), "1") << "No changes nothing";
        w->btn_UnChkClick();
    }
    // With the -100 row gone the pay-in is back at 1000+200=1200; a balance left at 1100 would
    // mean that the threading was skipped.
    EXPECT_EQ(balances("现金"), "1000:1000 200:1200");
    EXPECT_EQ(rows("jxc_xjyh"), journalBefore);
    EXPECT_EQ(val("select group_concat(fy_chk) from jxc_yyfy"), "0,0,0");
    w->showPage(0);
    EXPECT_EQ(w->pending().recordCount(), 3);
}

// Changing a pending entry keeps its number; deleting asks and removes only it.
TEST_F(Fyjsr, ChangeAndDelete)
{
    {
        ScriptedHooks h;
        entry(h, "TF_Fyjsr_Add1", 30, "现金", "2025-03-10");
        w->btn_AddSrClick();
        entry(h, "TF_Fyjsr_Add", 40, "现金", "2025-03-10");
        w->btn_AddFyClick();
    }
    ASSERT_TRUE(w->pending().locate("gl_djh", "FY25031010001"));
    {
        ScriptedHooks h;
        h.expectDialog("TF_Fyjsr_Add", [](QDialog* d) {
            auto* f = static_cast<FyjsrEntryForm*>(d);
            // The row holds -40; the dialog turns the sign back when it loads an expense, and
            // btnOKClick turns it again on saving. Without the first turn a change would flip the
            // entry's sign.
            EXPECT_EQ(f->tfyje()->value(), 40) << "an expense shows as typed";
            EXPECT_EQ(f->comYhzh()->currentText(), "现金");
            EXPECT_EQ(f->comDept()->currentText(), "默认部门");
            EXPECT_EQ(f->comUser()->currentText(), "默认员工");
            f->tfyje()->setValue(45);
            f->dateCg()->setText("2025-03-12");
            f->comYhzh()->selectText("建行帐号");
            return f->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        w->btn_ModiClick();
    }
    // The number still contains 250310 although the date is now 12 March: it shows the day of the
    // first save, not the current date.
    EXPECT_EQ(rec("select gl_djh,fy_rq,fy_je,fy_kmmc,fy_chk from jxc_yyfy where fy_flag='1'"),
              "FY25031010001|2025-03-12|-45|建行帐号|0");
    // Leaving the dialog writes nothing and keeps the mode.
    ASSERT_TRUE(w->pending().locate("gl_djh", "SR25031010001"));
    {
        ScriptedHooks h;
        h.expectDialog("TF_Fyjsr_Add1", [](QDialog* d) {
            EXPECT_EQ(static_cast<FyjsrEntryForm*>(d)->tfyje()->value(), 30);
            // The register sets the mode before the dialog opens, and the dialog relies on it to
            // tell a change from a new entry.
            EXPECT_EQ(editMode, "fy_modi");
            return int(QDialog::Rejected);
        });
        w->btn_ModiClick();
    }
    EXPECT_EQ(val("select fy_je from jxc_yyfy where fy_flag='2'"), "30");
    ASSERT_TRUE(w->pending().locate("gl_djh", "SR25031010001"));
    {
        ScriptedHooks h;
        // The first click is declined, the second confirmed, so the row must outlive the first and
        // stay the current one.
        h.answerNo("您确定要删除该信息吗！").answerYes("您确定要删除该信息吗！");
        w->btn_DeleClick();
        w->btn_DeleClick();
    }
    EXPECT_EQ(val("select group_concat(gl_djh) from jxc_yyfy"), "FY25031010001");
    EXPECT_EQ(w->pending().recordCount(), 1);
}

// Bad input gets its message, writes nothing, and leaves the dialog's mode.
TEST_F(Fyjsr, BadInputIsRefused)
{
    // Each case spoils a single field of an entry that could otherwise be saved, so the message
    // shows which check has refused it.
    struct Case {
        const char* name;
        bool income;
        std::function<void(FyjsrEntryForm*)> spoil;
        const char* message;
    } cases[] = {
        {"zero amount", false, [](FyjsrEntryForm* f) { f->tfyje()->setValue(0); }, "金额必须填写！"},
        {"letters in the amount", false,
         [](FyjsrEntryForm* f) {
             // The amount is set to 0 before the letters are typed. They must not turn into a
             // number, so the value stays 0 and the save ends at the same message as the case
             // above.
             f->tfyje()->setValue(0);
             f->tfyje()->selectAll();
             typeInto(f->tfyje(), "abc");
         },
         "金额必须填写！"},
        {"no expense type", false, [](FyjsrEntryForm* f) { f->comFy()->setCurrentIndex(-1); }, "请选择费用类型！"},
        {"no income type", true, [](FyjsrEntryForm* f) { f->comFy()->setCurrentIndex(-1); }, "请选择收入类型！"},
        {"no handler", false, [](FyjsrEntryForm* f) { f->comUser()->setCurrentIndex(-1); }, "请选择经办人！"},
        {"no department", true, [](FyjsrEntryForm* f) { f->comDept()->setCurrentIndex(-1); }, "请选择部门！"},
        {"添加新部门... shown", false,
         [](FyjsrEntryForm* f) { f->comDept()->setCurrentIndex(f->comDept()->count() - 1); }, "请选择部门！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHooks h;
        h.expectDialog(c.income ? "TF_Fyjsr_Add1" : "TF_Fyjsr_Add", [&c](QDialog* d) {
            auto* f = static_cast<FyjsrEntryForm*>(d);
            // A valid amount is set before the spoiling, or the amount's message would hide the
            // refusal that the other cases look for.
            f->tfyje()->setValue(12.5);
            c.spoil(f);
            EXPECT_FALSE(f->btnOKClick());
            // A refused save must leave the mode alone, because the dialog stays open and the
            // operator can correct the field and save again.
            EXPECT_EQ(editMode, "fy_add");
            return int(QDialog::Rejected);
        });
        h.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        c.income ? w->btn_AddSrClick() : w->btn_AddFyClick();
        EXPECT_EQ(h.messages().value(0).caption, "系统提示");
    }
    EXPECT_EQ(val("select count(*) from jxc_yyfy"), "0");
}

// With audit on save the new entry is audited at once, also for an operator without
// the audit right, whose audit buttons are disabled; leaving the dialog audits nothing.
TEST_F(Fyjsr, AuditOnSaveAndTheAuditRight)
{
    // A role with every right but "费用及收入审核" (rcgl position 14).
    QString rcgl(32, QLatin1Char('1'));
    // Positions in the rights string count from 1 and string indexes from 0, so position 14 is
    // index 13.
    rcgl[13] = QLatin1Char('0');
    execSql("insert into jxc_role (r_sn,r_name,rcgl) values ('200001','出纳',?1)", {{QString(), rcgl}});
    loginRSn = "200001";
    // The buttons take their state from the operator's rights when the form is activated, so this
    // has to follow the change of loginRSn.
    w->formActivate();
    EXPECT_FALSE(w->btnCheck()->isEnabled());
    EXPECT_FALSE(w->btnUnChk()->isEnabled());
    EXPECT_FALSE(w->btnRChk()->isEnabled());
    EXPECT_FALSE(w->btnRUnChk()->isEnabled());
    // Switches on the audit on save. It is set after the button checks, which concern the right
    // alone.
    csShdj = "1";
    const QStringList journalBefore = rows("jxc_xjyh");
    {
        ScriptedHooks h;
        // A cancelled dialog comes first: the automatic audit must depend on a saved entry, not
        // just on the dialog having been opened.
        h.expectDialog("TF_Fyjsr_Add", [](QDialog*) { return int(QDialog::Rejected); });
        w->btn_AddFyClick();
    }
    EXPECT_EQ(rows("jxc_xjyh"), journalBefore);
    EXPECT_EQ(val("select count(*) from jxc_yyfy"), "0");
    {
        ScriptedHooks h;
        entry(h, "TF_Fyjsr_Add", 80, "工行帐号", ui::todayText());
        w->btn_AddFyClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_yyfy"), "1");
    EXPECT_EQ(val("select fy_chk from jxc_yyfy"), "1");
    // The account opened at 0, so the audit takes it to -80; a balance below zero does not hold up
    // the audit.
    EXPECT_EQ(balances("工行帐号"), "0:0 -80:-80");
    EXPECT_EQ(val("select xj_dlx from jxc_xjyh where gl_djh like 'FY%'"), "费用付款");
    EXPECT_EQ(w->pending().recordCount(), 0);
    w->showPage(1);
    EXPECT_EQ(w->detail().recordCount(), 1);

    loginRSn = "100001";
    w->formActivate();
    EXPECT_TRUE(w->btnCheck()->isEnabled());
    EXPECT_TRUE(w->btnRUnChk()->isEnabled());
}

// A row another document's audit wrote shares its number with that document's own
// journal rows: the register's un-audit refuses it and leaves the books alone.
TEST_F(Fyjsr, PostedRowsAreNotUnauditedHere)
{
    // Built by hand as the audit of a sale leaves it: the freight row here and, below, two journal
    // rows under the same number. Deleting journal rows by that number would take the sale's 300
    // along with the freight's -15.
    execSql("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc,de_sn,fy_kmmc,fy_chk,fy_flag) values "
            "('XS25031010001','2025-03-10','运费',-15,'100001','销售单XS25031010001产生的运费','admin','费用','100001','现金','1','1')");
    execSql("insert into jxc_xjyh (gl_djh,xj_rq,xj_chk,xj_dlx,xj_je,xj_ljje,xj_kmmc) values "
            "('XS25031010001','2025-03-10','1','商品销售',300,0,'现金'),"
            "('XS25031010001','2025-03-10','1','费用付款',-15,0,'现金')");
    resetXjyhLjje("现金", "2025-01-01");
    // Entries and books are compared as one snapshot, so a refusal that had already changed either
    // of them would be noticed.
    const QStringList before = books() + rows("jxc_yyfy");
    w->showPage(1);
    ASSERT_TRUE(w->detail().locate("gl_djh", "XS25031010001"));
    {
        ScriptedHooks h;
        h.expectMessage("该信息由其他单据生成，不能在此取消审核！", ui::Ok, true);
        w->btn_UnChkClick();
    }
    EXPECT_EQ(books() + rows("jxc_yyfy"), before);
    // An entry audited twice (a stale list) gets one journal row.
    fyjsr::Entry e;
    // From here on the test calls the posting functions directly, without the window and its
    // questions. The entry counts as an expense, so the amount 10 reaches the journal as -10.
    e.date = "2025-03-11";
    e.type = "费用";
    e.uSn = e.deSn = "100001";
    e.account = "现金";
    e.amount = 10;
    const QString djh = fyjsr::addEntry(e);
    EXPECT_TRUE(fyjsr::checkFy(djh));
    // The second call reports false instead of throwing, which tells the caller that nothing was
    // posted.
    EXPECT_FALSE(fyjsr::checkFy(djh));
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh=?1", {{QString(), djh}}), "1");
    // The entry is dated a day after the sale, so it is threaded last: 1000+300=1300,
    // 1300-15=1285, 1285-10=1275.
    EXPECT_EQ(balances("现金"), "1000:1000 300:1300 -15:1285 -10:1275");
    // A failing journal write leaves the entry pending.
    EXPECT_TRUE(fyjsr::unCheckFy(djh));
    // The entry was un-audited just before, so checkFy really has something to post. Its journal
    // write now fails, and fy_chk must still read 0: the flag and the journal row stand or fall
    // together.
    breakTable("jxc_xjyh");
    EXPECT_THROW(fyjsr::checkFy(djh), db::DbError);
    EXPECT_EQ(val("select fy_chk from jxc_yyfy where gl_djh=?1", {{QString(), djh}}), "0");
}

// The summary sums signed amounts per type and department; the detail lists each row.
TEST_F(Fyjsr, SummaryByTypeAndDepartment)
{
    execSql("insert into jxc_dept (de_sn,de_name) values ('100002','门市部')");
    // A type name stored twice (an older file) must not count its entries twice.
    execSql("insert into jxc_fylx (fy_lx,fy_fx,fy_note) values ('费用',0,'重复')");
    // The default department gets -100+30=-70 and 门市部 gets -5. The 运费 row is still pending and
    // must not show up. Had the doubled type name been joined in plainly, the first sum would be
    // -140.
    execSql("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,u_sn,de_sn,fy_kmmc,fy_chk,fy_sc,fy_flag) values "
            "('FY25031010001','2025-03-10','费用',-100,'100001','100001','现金','1','费用','1'),"
            "('SR25031010001','2025-03-10','费用',30,'100001','100001','现金','1','收入','2'),"
            "('FY25031010002','2025-03-10','费用',-5,'100001','100002','现金','1','费用','1'),"
            "('FY25031010003','2025-03-10','运费',-7,'100001','100001','现金','0','费用','1')");
    w->formActivate();   // the new department in the filters
    // Set again after the activation, so that the March entries are in range whatever the
    // activation does to the filter.
    w->tdate21()->setText("2010-01-01");
    w->setSummaryView(true);
    EXPECT_TRUE(w->cxGrid2View()->isHidden());
    ASSERT_EQ(w->summary().recordCount(), 2);
    w->summary().first();
    EXPECT_EQ(w->summary().fieldByName("de_name").asString() + "|" + w->summary().fieldByName("fyje").asString(),
              "默认部门|-70");
    w->summary().next();
    EXPECT_EQ(w->summary().fieldByName("de_name").asString() + "|" + w->summary().fieldByName("fyje").asString(), "门市部|-5");
    EXPECT_EQ(w->cxGrid3View()->footerText("de_name"), "记录数：2");
    // Department filter.
    ASSERT_TRUE(w->comDept2()->selectSn("100002"));
    w->btnSearch2Click();
    EXPECT_EQ(w->summary().recordCount(), 1);
    w->setSummaryView(false);
    // The department filter also holds for the detail list: of the three audited rows only
    // FY25031010002 belongs to 100002.
    EXPECT_EQ(w->detail().recordCount(), 1);
}

// The types window: kinds kept apart, built-in and used types kept, names unique as stored.
TEST_F(Fyjsr, TypesWindow)
{
    // Gives 运费 one entry, so that its deletion is refused further down.
    execSql("insert into jxc_yyfy (gl_djh,fy_lx,fy_je,fy_sc,fy_flag,fy_chk) values ('CJ25031010001','运费',-3,'费用','1','1')");
    auto* f = ui::keptForm(F_Fyjsr_Add1);
    // The form is activated here without the register's button, so the mode which that button
    // would set is set by hand.
    editMode = "fy_add";
    f->formActivate();
    EXPECT_EQ(f->comFy()->count(), 1) << "only the income types";
    {
        ScriptedHooks h;
        h.expectDialog("TF_Fylx", [&h](QDialog* d) {
            auto* t = static_cast<TF_Fylx*>(d);
            EXPECT_EQ(t->list().recordCount(), 1);
            // Queues one run of the type dialog for the next click on add or change. It is called
            // from inside a running script, so h is held by reference, while name and saves are
            // copied because they are needed later.
            auto add = [&h](const QString& name, bool saves) {
                h.expectDialog("TF_Fylx_Sele", [=](QDialog* s) {
                    auto* sele = static_cast<TF_Fylx_Sele*>(s);
                    EXPECT_TRUE(sele->tname()->text().isEmpty());
                    sele->tname()->setText(name);
                    sele->tnote()->setText("租金收入");
                    EXPECT_EQ(sele->btnOKClick(), saves);
                    // The type is written by btnOKClick itself: the list grows to two rows
                    // although the script ends the dialog as rejected.
                    return int(QDialog::Rejected);
                });
            };
            add("  ", false);
            t->btnAddClick();
            add("房租.收入", true);
            t->btnAddClick();
            // Outer spaces are cut and the plain dot becomes a full-width one before storing. The
            // check for duplicates must compare that stored form, or this name would pass as a new
            // one.
            add(" 房租.收入 ", false);   // the same name once stored
            h.expectMessage("类型已经存在，不能加入！", ui::Ok, true);
            t->btnAddClick();
            EXPECT_EQ(t->list().recordCount(), 2);
            EXPECT_TRUE(t->list().locate("fy_lx", "收入"));
            h.expectMessage("系统内置类型，不能删除！", ui::Ok, true);
            t->btnDelClick();
            return int(QDialog::Rejected);
        });
        f->btnFylxClick();
    }
    // The type was added from the income dialog, so it gets fy_fx 1; expense types have 0.
    EXPECT_EQ(rec("select fy_lx,fy_fx,fy_note from jxc_fylx where fy_lx like '房租%'"), "房租．收入|1|租金收入");
    EXPECT_EQ(f->comFy()->count(), 2) << "the dialog's list is refilled";
    EXPECT_EQ(f->comFy()->currentIndex(), 0);

    // From the expense side: a used type stays, an unused one goes, a rename leaves rows alone.
    openFrom = "add";
    // Opened with openFrom "add", the types window lists the three expense types 费用, 运费 and 包装费
    // and leaves the income types out.
    auto* t = ui::keptForm(F_Fylx);
    t->formActivate();
    EXPECT_EQ(t->list().recordCount(), 3);
    ScriptedHooks h;
    ASSERT_TRUE(t->list().locate("fy_lx", "运费"));
    h.expectMessage("该项目类型已发生业务，不能删除！", ui::Ok, true);
    t->btnDelClick();
    h.expectDialog("TF_Fylx_Sele", [](QDialog* s) {
        auto* sele = static_cast<TF_Fylx_Sele*>(s);
        EXPECT_EQ(sele->tname()->text(), "运费");
        sele->tname()->setText("快递费");
        EXPECT_TRUE(sele->btnOKClick());
        return int(QDialog::Accepted);
    });
    t->btnModiClick();
    // An entry stores the type's name as text, so it keeps the old name after the rename.
    EXPECT_EQ(val("select fy_lx from jxc_yyfy"), "运费");
    ASSERT_TRUE(t->list().locate("fy_lx", "包装费"));
    h.answerYes("您确定要删除该类型信息吗！");
    t->btnDelClick();
    EXPECT_EQ(val("select group_concat(fy_lx) from jxc_fylx where fy_fx=0"), "费用,快递费");
    // openFrom is a global; left at "add" it would still be set for the next window that reads it.
    openFrom.clear();
}

// "添加新部门..." opens the department manager, whose OK selects the new department here.
TEST_F(Fyjsr, DepartmentHandOver)
{
    registerAllWindows();
    {
        ScriptedHooks h;
        h.expectDialog("TF_Fyjsr_Add", [&h](QDialog* d) {
            auto* f = static_cast<FyjsrEntryForm*>(d);
            h.expectDialog("F_Dept", [](QDialog* dd) {
                // openFrom tells the department manager who called it and so where to hand the
                // choice. It must be empty again once the manager has closed, while editMode has
                // to survive the detour.
                EXPECT_EQ(openFrom, "fyjsr_add");
                EXPECT_EQ(editMode, "fy_add");
                auto* dept = static_cast<TF_Dept*>(dd);
                execSql("insert into jxc_dept (de_sn,de_name) values ('100002','后勤部')");
                dept->formActivate();
                // View rows count from 0, so row 1 is the new department below the default one.
                // The grid shows it only because formActivate has loaded the list again after the
                // insert.
                dept->grid->setCurrentViewRow(1);
                dept->btnOkClick();
                return int(QDialog::Accepted);
            });
            f->comDept()->setCurrentIndex(f->comDept()->count() - 1);
            f->comDeptChange();
            EXPECT_TRUE(openFrom.isEmpty());
            EXPECT_EQ(editMode, "fy_add");
            EXPECT_EQ(f->comDept()->currentText(), "后勤部");
            // The list is refilled after the hand-over, and the entry that opens the manager must
            // still be the last one, since the code finds it by position.
            EXPECT_EQ(f->comDept()->itemText(f->comDept()->count() - 1), "添加新部门...");
            f->tfyje()->setValue(9);
            return f->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        w->btn_AddFyClick();
    }
    EXPECT_EQ(val("select de_sn from jxc_yyfy"), "100002");
}

// The voucher: digit cells, the dialog's values before saving, the list's stored row.
TEST_F(Fyjsr, Vouchers)
{
    companyJc = "书店";
    editMode = "fy_add";
    auto* f = ui::keptForm(F_Fyjsr_Add1);
    f->formActivate();
    f->tfyje()->setValue(1234.5);
    f->dateCg()->setText("2025-03-10");
    f->tnote()->setText(" 房租 ");
    report::Report rep;
    // The voucher is filled from the dialog's fields, as no row exists yet; that is why the
    // operator's name is the one logged in.
    f->setVoucherVars(rep);
    EXPECT_EQ(rep.variable("bTitle"), "书店收款单");
    EXPECT_EQ(rep.variable("fymc"), "收入");
    EXPECT_EQ(rep.variable("fkfs"), "不记入账户");
    EXPECT_EQ(rep.variable("uname"), "默认员工");
    EXPECT_EQ(rep.variable("aname"), "admin");
    EXPECT_EQ(rep.variable("pnote"), "房租");
    EXPECT_EQ(rep.variable("rq"), "2025-03-10");
    EXPECT_EQ(rep.variable("sf"), "壹仟贰佰叁拾肆元伍角");
    // Empty cells are shown as dots. 1234.50 fills the six cells from qian to fen with 123450, the
    // currency sign stands in the cell before them, wan, and the five higher cells stay empty.
    QString cells;
    for (const char* c : {"shiyi", "yi", "qianwan", "baiwan", "shiwan", "wan", "qian", "bai", "shi", "yuan", "jiao", "fen"})
        cells += rep.variable(c).isEmpty() ? "." : rep.variable(c);
    EXPECT_EQ(cells, ".....￥123450");
    {
        ScriptedHooks h;
        h.expectDialog("TF_Preview", [](QDialog* d) {
            testing_support::saveScreenshot(d, "tf_fyjsr_add1_voucher");
            return int(QDialog::Rejected);
        });
        f->btnPrintClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_yyfy"), "0") << "printing saves nothing";
    editMode.clear();

    execSql("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,u_sn,de_sn,fy_kmmc,fy_chk,fy_sc,fy_flag,a_name,fy_note) values "
            "('FY25031010001','2025-03-10','费用',-0.5,'100001','100001','现金','0','费用','1','张三','茶叶')");
    // The row was inserted behind the window's back, so the list is searched again before its id
    // can be read.
    w->btnSearch1Click();
    report::Report list;
    ASSERT_TRUE(w->setVoucherVars(list, w->pending().fieldByName("id").asInteger()));
    EXPECT_EQ(list.variable("bTitle"), "书店付款单");
    // A printed list row names the operator stored with the entry, not the one who prints it.
    EXPECT_EQ(list.variable("aname"), "张三");
    EXPECT_EQ(list.variable("fkfs"), "");
    EXPECT_EQ(list.variable("sf"), "伍角");
    // Read from the right end of the voucher: 0 fen, 5 jiao and an empty yuan cell, so no leading
    // zero is printed. The stored -0.5 appears without its sign.
    EXPECT_EQ(list.variable("fen") + list.variable("jiao") + "|" + list.variable("yuan"), "05|");
    const QString pdf = folder->path() + "voucher.pdf";
    {
        ScriptedHooks h;
        h.expectDialog("TF_Preview", [&pdf](QDialog* d) {
            testing_support::saveScreenshot(d, "tf_fyjsr_voucher");
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Rejected);
        });
        w->btn_CkdjClick();
    }
    const QString text = testing_support::pdfText(pdf);
    for (const char* s : {"书店付款单", "费用", "伍角", "茶叶", "经办人：默认员工", "操作员：张三"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

// Takes the windows through their states with real entries and compares the look and the texts of
// each, the printed list included.
TEST_F(Fyjsr, Screenshots)
{
    {
        ScriptedHooks h;
        entry(h, "TF_Fyjsr_Add", 1500, "现金", "2025-03-10", "三月房租");
        w->btn_AddFyClick();
        entry(h, "TF_Fyjsr_Add1", 320.5, "工行帐号", "2025-03-11", "旧书回收");
        w->btn_AddSrClick();
        entry(h, "TF_Fyjsr_Add", 86, "", "2025-03-12", "办公用品");
        w->btn_AddFyClick();
    }
    // Only the income is audited, so that both the pending and the audited page have rows to show.
    ASSERT_TRUE(w->pending().locate("gl_djh", "SR25031110001"));
    {
        ScriptedHooks h;
        h.answerYes("您确定要审核当前信息吗！");
        w->btn_CheckClick();
    }
    w->resize(1100, 600);
    EXPECT_LOOK(w, "tf_fyjsr_pending",
        {"费用及收入", "费用及收入统计", "增加费用", "增加收入", "审核", "查看单据", "查询日期：", "项目类型：", "部门名称：", "查询(F2)",
         "单据号", "金额", "费用类型"},
        {w->cxGrid1View()});
    const QString pdf = folder->path() + "pending.pdf";
    {
        ScriptedHooks h;
        h.expectDialog("TF_Preview", [&pdf](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Rejected);
        });
        w->btn_PrinClick();
    }
    const QString text = testing_support::pdfText(pdf);
    // The total covers the two expenses still pending, -1500-86=-1586; the audited income of 320.5
    // is no longer part of it.
    for (const char* s : {"待审核费用及收入明细表", "三月房租", "办公用品", "金额合计：", "-1586.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    w->showPage(1);
    EXPECT_LOOK(w, "tf_fyjsr_audited",
        {"费用及收入", "费用及收入统计", "取消审核", "汇总表", "明细表", "单据号", "部门名称", "账户名称", "费用类型"}, {w->cxGrid2View()});
    w->setSummaryView(true);
    EXPECT_LOOK(w, "tf_fyjsr_summary",
        {"费用及收入", "费用及收入统计", "汇总表", "明细表", "部门名称", "项目名称", "总金额", "附加说明"}, {w->cxGrid3View()});
    // Both dialogs are kept forms, so asking for one again returns the same object; the comparison
    // below uses this to choose the expected texts.
    for (auto* d : std::initializer_list<FyjsrEntryForm*>{ui::keptForm(F_Fyjsr_Add), ui::keptForm(F_Fyjsr_Add1)}) {
        editMode = "fy_add";
        d->formActivate();
        d->tfyje()->setValue(88.8);
        d->tnote()->setText("备注");
        d->adjustSize();
        EXPECT_LOOK(d, d->objectName().toLower(),
            d == ui::keptForm(F_Fyjsr_Add)
                ? QStringList{"费用信息", "费用名称：", "部门名称：", "付款账户：", "费用金额：", "经办人：", "发生日期：", "确定(F5)", "打印(F4)"}
                : QStringList{"收入信息", "收入名称：", "部门名称：", "收款账户：", "收入金额：", "经办人：", "发生日期：", "确定(F5)", "打印(F4)"});
    }
    editMode.clear();
    openFrom = "add";
    auto* t = ui::keptForm(F_Fylx);
    t->formActivate();
    EXPECT_LOOK(t, "tf_fylx", {"类型", "增加", "修改", "删除", "类型名称", "附加说明"}, {t->cxGrid1View()});
    // Shows the type dialog as it looks when a type is changed, not added.
    passValue2 = "modi";
    auto* s = ui::keptForm(F_Fylx_Sele);
    s->formActivate();
    s->adjustSize();
    EXPECT_LOOK(s, "tf_fylx_sele", {"类型设置", "类型名称：", "附加说明：", "确定(F5)", "退出(Esc)"});
    openFrom.clear();
}

// Tests that create the main window themselves and so must also remove it.
class Navigation : public MoneyTest {
protected:
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, and the pointer is cleared so that
        // the global does not point at a deleted window. Deleting a null pointer is harmless if
        // the test made none.
        delete F_MainForm;
        F_MainForm = nullptr;
        MoneyTest::TearDown();
    }
};

// The daily-management buttons and their twins on the accounts panel open the windows,
// each under its right.
TEST_F(Navigation, PanelButtonsOpenTheWindows)
{
    registerAllWindows();
    loginRSn = "100001";
    // Created after the login is set, so that the buttons get the rights of this operator.
    F_MainForm = new TF_MainForm();
    F_MainForm->showPanel(5);
    // The buttons of panel 5 come before those of panel 8, so the loop needs to change the panel
    // in one direction only.
    const std::pair<const char*, const char*> buttons[] = {
        {"btn_Menu5_Right1", "TF_Fyjsr"}, {"btn_Menu5_Right3", "TF_Gdzc"}, {"btn_Menu5_Right4", "TF_Cwbb"},
        {"btn_Menu8_Right1", "TF_Fyjsr"}, {"btn_Menu8_Right3", "TF_Gdzc"}, {"btn_Menu8_Right4", "TF_Cwbb"}};
    for (const auto& [control, window] : buttons) {
        SCOPED_TRACE(control);
        if (QString::fromLatin1(control).startsWith("btn_Menu8"))
            F_MainForm->showPanel(8);
        EXPECT_TRUE(F_MainForm->button(QString::fromLatin1(control))->isEnabled());
        ScriptedHooks h;
        h.expectDialog(QString::fromLatin1(window), [](QDialog* d) {
            // The window is closed straight away; what matters is that the button has opened the
            // right one.
            d->close();
            return int(QDialog::Rejected);
        });
        F_MainForm->navClick(QString::fromLatin1(control));
    }
    // Without 固定资产 (rcgl 11) the window is refused and never made.
    ui::destroyAllForms();
    QString rcgl(32, QLatin1Char('1'));
    // Position 11 of the rights is index 10.
    rcgl[10] = QLatin1Char('0');
    execSql("insert into jxc_role (r_sn,r_name,rcgl) values ('200001','店员',?1)", {{QString(), rcgl}});
    loginRSn = "200001";
    ScriptedHooks h;
    h.expectMessage("您没有权限进行固定资产！\r\n\r\n或者没有可用的仓库。", ui::Ok, true);
    F_MainForm->navClick("btn_Menu5_Right3");
    // The loop above had already opened this window, and only because the forms were destroyed in
    // between does a null pointer prove that the refused click made none.
    EXPECT_EQ(F_Gdzc, nullptr);
}

} // namespace
