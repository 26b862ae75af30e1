/*
 * Drives the cash and bank journal window, its pay-out, pay-in and transfer dialogs, and the
 * account setup window against a fresh data file. A test first scripts the dialogs and message
 * boxes it expects in ScriptedHooks, then calls the window's click handler, and finally reads the
 * tables or lists to see what was stored. Entries start pending, gain a running balance when
 * audited, and lose it again when the audit is taken back; much of the checking is of those
 * balances. The tests lean on program-wide state such as csShdj, loginRSn, editMode and the shared
 * QueryTmp2 data set.
 */
#include "money_fixture.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"
#include "accounts/cash_post.h"
#include "accounts/cash_windows.h"
#include "foundation/balances.h"
#include "accounts/tf_xjyh.h"
#include "accounts/tf_xjyh_ck.h"
#include "accounts/tf_xjyh_zz.h"
#include "accounts/tf_yhzh.h"
#include "accounts/xjyh_entry.h"
#include "accounts/yhzh_edit.h"
#include "accounts/tf_yhzh_qcjz.h"
#include "foundation/settings.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTabWidget>

using money_test::MoneyTest;
using testing_support::ScriptedHooks;

namespace {

// Dates are relative to today because the dialogs default to the current date; fixed dates would
// make the expected texts go stale.
QString day(int offset) { return QDate::currentDate().addDays(offset).toString("yyyy-MM-dd"); }
// The date part of a document number: a pay-out dated yesterday is expected as "XC", this text for
// -1, then "10001".
QString yymmdd(int offset) { return QDate::currentDate().addDays(offset).toString("yyMMdd"); }

// The first row of a query, its fields as the program reads them, joined by "|".
using money_test::rec;

// Opens the journal window on its pending page for each test. The base SetUp has to run first,
// since it creates the data file the window reads and sets audit on save to off.
class CashWindows : public MoneyTest {
protected:
    void SetUp() override
    {
        MoneyTest::SetUp();
        // Set again for each test because it is a global, and AuditOnSave changes it to another
        // operator.
        loginRSn = "100001";
        w = ui::keptForm(F_Xjyh);
        w->formActivate();
        w->showPage(0);
    }

    // Scripts a pay-out ("TF_Xjyh_Ck") or pay-in ("TF_Xjyh_Jk") dialog and saves it.
    static void entry(ScriptedHooks& h, const QString& dialog, double amount, const QString& account = "现金",
                      const QString& date = {}, const QString& note = "n")
    {
        // The lambda runs later, when a click opens the dialog, so it captures by value;
        // references to this function's arguments would be dangling by then.
        h.expectDialog(dialog, [=](QDialog* d) {
            auto* f = static_cast<XjyhEntryForm*>(d);
            f->comYhzh()->selectText(account);
            f->tfyje()->setValue(amount);
            // Without a date the dialog keeps the one it opened with, which the tests expect to be
            // today.
            if (!date.isEmpty())
                f->dateCg()->setText(date);
            f->tnote()->setText(note);
            // The result follows the save, so a refused save reaches the window as a cancelled
            // dialog.
            return f->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    // Scripts one transfer dialog. The outcome is checked through what btnOKClick returns, not
    // through the dialog result, which is Rejected even after a successful save. The note has
    // outer blanks and a full stop so that the stored text of each leg can be told apart.
    static void transfer(ScriptedHooks& h, const QString& from, const QString& to, double amount, bool saves = true)
    {
        h.expectDialog("TF_Xjyh_Zz", [=](QDialog* d) {
            auto* f = static_cast<TF_Xjyh_Zz*>(d);
            f->comYhzh()->selectText(from);
            f->comYhzh1()->selectText(to);
            f->tfyje()->setValue(amount);
            f->tnote()->setText(" a.b ");
            EXPECT_EQ(f->btnOKClick(), saves);
            return int(QDialog::Rejected);
        });
    }

    // Amount:balance of every audited row of the account in balance order.
    static QString balances(const QString& account)
    {
        // Gives for example "300:300 -300:0": an opening of 300, then a transfer out of 300 that
        // leaves 0. Pending rows are left out, and rows of the same day follow their id.
        QStringList out;
        db::DataSet& q = DM().QueryTmp2;
        openQuerySql(q, "select xj_je,xj_ljje from jxc_xjyh where xj_chk='1' and xj_kmmc=?1 order by xj_rq,id",
                     {{QString(), account}});
        for (q.first(); !q.eof(); q.next())
            out << q.fields(0).asString() + ":" + q.fields(1).asString();
        // The data set is shared with rec(), rows() and logLines(), so it is closed before the
        // next helper opens it.
        q.close();
        return out.join(' ');
    }

    TF_Xjyh* w = nullptr;
};

// Pay-outs and pay-ins: refusals, stored sign, number, pending list, audit, modify.
TEST_F(CashWindows, PayOutAndPayInEntries)
{
    EXPECT_EQ(w->windowTitle(), "现金银行");
    {
        ScriptedHooks h;
        h.expectDialog("TF_Xjyh_Ck", [](QDialog* d) {
            auto* f = static_cast<XjyhEntryForm*>(d);
            // The dialog still has its initial amount of 0, so this save stops at the amount. The
            // second one has an amount but no handler and gets to the next refusal.
            EXPECT_FALSE(f->btnOKClick());   // amount 0
            f->tfyje()->setValue(5);
            f->comUser()->setCurrentIndex(-1);
            EXPECT_FALSE(f->btnOKClick());
            return int(QDialog::Rejected);
        });
        // Both messages come up while the dialog is open, so they must be scripted before the
        // click that opens it.
        h.expectMessage("金额必须填写！", ui::Ok, true).expectMessage("请选择经办人！", ui::Ok, true);
        w->btn_ChukClick();
        // The note tests the clean-up on saving: outer blanks go and the straight quote becomes ‘,
        // giving "o‘k" in the row read below.
        entry(h, "TF_Xjyh_Ck", 150, "现金", day(-1), "  o'k  ");
        w->btn_ChukClick();
        entry(h, "TF_Xjyh_Ck", -50, "工行帐号");
        w->btn_ChukClick();
        entry(h, "TF_Xjyh_Jk", 80, "建行帐号");
        w->btn_RukuanClick();
    }
    EXPECT_TRUE(editMode.isEmpty());
    // The number carries the date typed in the dialog, yesterday, and not the day of entry.
    const QString xc = "XC" + yymmdd(-1) + "10001";
    // The condition id>3 skips the three opening rows of the fresh data file. The amount is stored
    // negated as -150, and the balance stays 0 while the entry is pending.
    EXPECT_EQ(rec("select gl_djh,xj_rq,xj_dlx,xj_je,xj_chk,xj_ljje,u_name,xj_note,a_name "
                  "from jxc_xjyh where xj_kmmc='现金' and id>3"),
              xc + "|" + day(-1) + "|现金银行付款|-150|0|0|默认员工|o‘k|admin");
    // A negative pay-out is money in.
    EXPECT_EQ(val("select xj_je from jxc_xjyh where xj_kmmc='工行帐号' and id>3"), "50");
    EXPECT_EQ(rec("select gl_djh,xj_dlx,xj_je from jxc_xjyh where xj_kmmc='建行帐号' and id>3"),
              "XJ" + yymmdd(0) + "10001|现金银行收款|80");
    EXPECT_EQ(w->pending().recordCount(), 3);
    EXPECT_EQ(w->cxGrid2View()->footerText("xj_rq"), "记录数：3");
    w->showPage(1);
    EXPECT_EQ(w->detail().recordCount(), 3);   // the three default openings only

    // Modify the pay-out: the dialog shows the amount as typed, the number stays.
    w->showPage(0);
    // Modify works on the current row of the pending list, so the test stops here if the row is
    // not found.
    ASSERT_TRUE(w->pending().locate("gl_djh", xc));
    {
        ScriptedHooks h;
        h.expectDialog("TF_Xjyh_Ck", [](QDialog* d) {
            auto* f = static_cast<XjyhEntryForm*>(d);
            // The table holds -150; the dialog turns the sign back for a pay-out.
            EXPECT_EQ(f->tfyje()->value(), 150);
            EXPECT_EQ(f->comYhzh()->currentText(), "现金");
            f->tfyje()->setValue(120);
            // Moving the date to today must not renumber the entry, so the check below still finds
            // it under yesterday's number.
            f->dateCg()->setText(day(0));
            return f->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        w->btn_ModiClick();
    }
    EXPECT_EQ(rec("select gl_djh,xj_rq,xj_je from jxc_xjyh where xj_kmmc='现金' and id>3"),
              xc + "|" + day(0) + "|-120");

    // Audit asks first; No leaves the entry pending.
    ASSERT_TRUE(w->pending().locate("gl_djh", xc));
    {
        ScriptedHooks h;
        h.answerNo("您确定要审核当前信息吗！");
        w->btn_CheckClick();
        EXPECT_EQ(val("select xj_chk from jxc_xjyh where gl_djh=?1", {{QString(), xc}}), "0");
        h.answerYes("您确定要审核当前信息吗！");
        w->btn_CheckClick();
    }
    // The opening row of 0 comes first, then the pay-out: 0 - 120 = -120. An account may go below
    // zero through a pay-out.
    EXPECT_EQ(balances("现金"), "0:0 -120:-120");
    EXPECT_EQ(w->pending().recordCount(), 2);
}

// With audit on save the new entry is audited at once, without question or right.
TEST_F(CashWindows, AuditOnSave)
{
    // Switches audit on save on. The base SetUp puts it back to "0" for the next test.
    csShdj = "1";
    loginRSn = "100002";
    {
        ScriptedHooks h;
        entry(h, "TF_Xjyh_Jk", 200, "现金", day(-2));
        w->btn_RukuanClick();
    }
    EXPECT_EQ(w->pending().recordCount(), 0);
    // The pay-in is dated two days ago and sorts ahead of the opening row, so the later opening of
    // 0 carries the 200 on. This shows that auditing re-threads rows after the new one as well.
    EXPECT_EQ(balances("现金"), "200:200 0:200");
    EXPECT_EQ(getXjyhYe("现金"), "200");
}

// Transfers: refusals in order, the balance limit, both legs audited and un-audited
// together with both accounts re-threaded, modify refused, delete of both legs.
TEST_F(CashWindows, TransferBetweenAccounts)
{
    // Gives the source account something to move. Without it any positive amount would run into
    // the balance limit.
    cash::setOpeningAmount(2, 300);   // 工行帐号
    {
        ScriptedHooks h;
        transfer(h, "工行帐号", "工行帐号", 10, false);
        h.expectMessage("出款、入款不能为同一个账户！", ui::Ok, true);
        w->btn_YhzzClick();
        transfer(h, "工行帐号", "现金", 0, false);
        h.expectMessage("金额必须大于0！", ui::Ok, true);
        w->btn_YhzzClick();
        // One cent above the balance of 300 is refused, while exactly 300 passes below, so the
        // limit itself is allowed.
        transfer(h, "工行帐号", "现金", 300.01, false);
        h.expectMessage("转出的金额不能大于出款账户中的金额！", ui::Ok, true);
        w->btn_YhzzClick();
        transfer(h, "工行帐号", "现金", 300);   // the whole balance may move
        w->btn_YhzzClick();
    }
    const QString xz = "XZ" + yymmdd(0) + "10001";
    // Two rows in all: the three refused attempts stored nothing, and the accepted one stored an
    // outgoing and an incoming leg under one number.
    EXPECT_EQ(rows("jxc_xjyh", "id>3").size(), 2);
    EXPECT_EQ(rec("select xj_kmmc,xj_je,xj_note,xj_chk from jxc_xjyh where gl_djh=?1 order by id", {{QString(), xz}}),
              "工行帐号|-300|a．b|0");
    // rec() returns just the first row of a select, so the descending order is what brings up the
    // second leg.
    EXPECT_EQ(rec("select xj_kmmc,xj_je,xj_note,xj_dlx from jxc_xjyh where gl_djh=?1 order by id desc", {{QString(), xz}}),
              "现金|300| a.b |现金银行转账");
    ASSERT_TRUE(w->pending().locate("gl_djh", xz));
    {
        ScriptedHooks h;
        // The replies are listed in the order of the two clicks: modify is refused for a transfer,
        // then audit asks its question.
        h.expectMessage("只能修改出款和入款信息！", ui::Ok, true).answerYes("您确定要审核当前信息吗！");
        w->btn_ModiClick();
        w->btn_CheckClick();
    }
    // One audit on one located row moved both accounts: 300 - 300 = 0 here and 0 + 300 = 300 for
    // 现金.
    EXPECT_EQ(balances("工行帐号"), "300:300 -300:0");
    EXPECT_EQ(balances("现金"), "0:0 300:300");

    // Un-audit from the detail list: refused for other kinds, both legs back for a transfer.
    w->showPage(1);
    ASSERT_TRUE(w->detail().locate("xj_kmmc", "建行帐号"));   // an opening row
    {
        ScriptedHooks h;
        h.expectMessage("只能取消审核出款、入款和转账信息！", ui::Ok, true);
        w->btn_UnChkClick();
    }
    ASSERT_TRUE(w->detail().locate("gl_djh", xz));
    {
        ScriptedHooks h;
        // After No both legs must still be audited, hence the count of 2 between the clicks; after
        // Yes both are pending again.
        h.answerNo("您确定要取消审核当前信息吗！").answerYes("您确定要取消审核当前信息吗！");
        w->btn_UnChkClick();
        EXPECT_EQ(val("select count(*) from jxc_xjyh where xj_chk='1' and gl_djh=?1", {{QString(), xz}}), "2");
        w->btn_UnChkClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_xjyh where xj_chk='0' and gl_djh=?1", {{QString(), xz}}), "2");
    EXPECT_EQ(balances("工行帐号"), "300:300");
    // With its leg pending again, 现金 falls back to its opening of 0.
    EXPECT_EQ(getXjyhYe("现金"), "0");

    w->showPage(0);
    ASSERT_TRUE(w->pending().locate("gl_djh", xz));
    {
        ScriptedHooks h;
        // A transfer must go as a whole, since a single remaining leg would create or destroy
        // money. The first click is declined, the second deletes both rows.
        h.answerNo("您确定要删除该信息吗！").answerYes("您确定要删除该信息吗！");
        w->btn_DeleClick();
        w->btn_DeleClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh=?1", {{QString(), xz}}), "0");
    EXPECT_EQ(w->pending().recordCount(), 0);
}

// Rows posted by other windows are shown but cannot be un-audited here; the summary
// lists only accounts that moved in the period, with their balance at its end.
TEST_F(CashWindows, AuditedListAndSummary)
{
    execSql("insert into jxc_xjyh (gl_djh,xj_rq,xj_dlx,xj_je,xj_ljje,xj_chk,xj_kmmc,ghs_name) values "
            "('XS25010110001','2025-01-05','商品销售',40,0,'1','工行帐号','客户XZ'),"
            "('XS25010110002','2025-02-05','商品销售',60,0,'1','工行帐号',''),"
            "('XS25010110003','2025-03-05','商品销售',7,0,'1','工行帐号','')");
    // The openings are moved ahead of the inserted sales; left at their own recent date they would
    // come after them in the running balance.
    execSql("update jxc_xjyh set xj_rq='2024-12-01' where xj_dlx='期初金额'");
    // The rows were inserted with balance 0, so they are threaded here: 0, 40, 100, 107.
    resetXjyhLjje("工行帐号", "2024-01-01");
    w->tdate21()->setText("2025-02-01");
    w->tdate22()->setText("2025-02-28");
    w->showPage(1);
    // Of the three sales just the February one lies in the period; the openings are dated before
    // it.
    ASSERT_EQ(w->detail().recordCount(), 1);
    {
        ScriptedHooks h;
        h.expectMessage("只能取消审核出款、入款和转账信息！", ui::Ok, true);
        w->btn_UnChkClick();
    }
    w->setSummaryView(true);
    EXPECT_TRUE(w->cxGrid3View()->isHidden());
    ASSERT_EQ(w->summary().recordCount(), 1);
    EXPECT_EQ(w->summary().fieldByName("xj_kmmc").asString(), "工行帐号");
    // The period's movement is the February sale of 60, while the balance at its end also includes
    // January: 40 + 60 = 100. The March sale of 7 is in neither.
    EXPECT_EQ(w->summary().fieldByName("sfje").asString(), "60");
    EXPECT_EQ(w->summary().fieldByName("ljje").asString(), "100");
    // The search text reaches the counterparty too.
    w->setSummaryView(false);
    w->tdate21()->setText("2010-01-01");
    // None of the listed document numbers contains "XZ"; the match comes from the counterparty
    // 客户XZ.
    w->tKey2()->setText("XZ");
    w->btnSearch2Click();
    ASSERT_EQ(w->detail().recordCount(), 1);
    EXPECT_EQ(w->detail().fieldByName("gl_djh").asString(), "XS25010110001");

    // Recompute re-threads the chosen account from the start date.
    execSql("update jxc_xjyh set xj_ljje=0 where xj_kmmc='工行帐号'");
    w->tKey2()->clear();
    w->comYhzh2()->selectText("工行帐号");
    {
        ScriptedHooks h;
        // The question names the start date of the list's period, so the text depends on the date
        // set above.
        h.answerYes("当前账户：工行帐号，开始计算日期：2010-01-01\r\n\r\n重新计算可能会修改期末金额，\r\n\r\n"
                    "并且不可恢复。现在是否重新计算？")
            .expectMessage("重新计算完成！", ui::Ok, true);
        w->btn_CxjsClick();
    }
    // The March row is re-threaded too, to 107, although the period ends on 28 February: the
    // recalculation runs on past the end date.
    EXPECT_EQ(balances("工行帐号"), "0:0 40:40 60:100 7:107");
}

// The voucher's digit cells: "￥" left of the most significant digit.
TEST(CashVoucher, DigitCells)
{
    auto c = XjyhEntryForm::voucherCells(1234.5);
    // 1234.5 fills the cells from the right: fen 0, jiao 5, yuan 4, shi 3, bai 2, qian 1. The sign
    // goes into wan and shiwan stays empty.
    EXPECT_EQ(c["fen"] + c["jiao"] + "|" + c["yuan"] + c["shi"] + c["bai"] + c["qian"] + c["wan"] + c["shiwan"], "05|4321￥");
    c = XjyhEntryForm::voucherCells(0.5);
    // For 0.5 the yuan cell stays empty and does not show a zero.
    EXPECT_EQ(c["fen"] + c["jiao"] + "|" + c["yuan"], "05|");
}

// The voucher prints the dialog's values, saved or not.
TEST_F(CashWindows, PayOutVoucher)
{
    companyJc = "书店";
    // The form is opened directly here, not through the window's button, so the test sets the mode
    // itself before activation and clears it at the end for the tests that follow.
    editMode = "add";
    auto* f = ui::keptForm(F_Xjyh_Ck);
    f->formActivate();
    f->tfyje()->setValue(1234.5);
    f->tnote()->setText(" 借款 ");
    report::Report rep;
    f->setVoucherVars(rep);
    EXPECT_EQ(rep.variable("bTitle"), "书店付款单");
    EXPECT_EQ(rep.variable("fymc"), "现金(出款)");
    EXPECT_EQ(rep.variable("fkfs"), "现金");
    EXPECT_EQ(rep.variable("uname"), "默认员工");
    EXPECT_EQ(rep.variable("pnote"), "借款");
    EXPECT_EQ(rep.variable("sf"), "壹仟贰佰叁拾肆元伍角");
    // 1234.5 has its highest digit in qian, so the sign lands one cell to the left.
    EXPECT_EQ(rep.variable("wan"), "￥");
    ScriptedHooks h;
    h.expectDialog("TF_Preview", [](QDialog* d) {
        testing_support::saveScreenshot(d, "tf_xjyh_ck_voucher");
        return int(QDialog::Rejected);
    });
    f->btnPrintClick();
    editMode.clear();
}

// Does the same for the account setup window, where accounts are added, renamed, given an opening
// amount and deleted.
class CashAccounts : public MoneyTest {
protected:
    void SetUp() override
    {
        MoneyTest::SetUp();
        w = ui::keptForm(F_Yhzh);
        w->formActivate();
    }
    static void edit(ScriptedHooks& h, const QString& dialog, const QString& type, const QString& name, double amount,
                     bool saves = true, std::function<void(YhzhEditForm*)> more = {})
    {
        h.expectDialog(dialog, [=](QDialog* d) {
            auto* f = static_cast<YhzhEditForm*>(d);
            f->ttype()->setText(type);
            f->tname()->setText(name);
            // The amount field is hidden once an account has business, so the amount passed in is
            // not entered then.
            if (f->amountShown())
                f->tzje()->setValue(amount);
            // Runs after the fields are filled and before the save, so a test can set further
            // fields or check the dialog's state.
            if (more)
                more(f);
            EXPECT_EQ(f->btnSaveClick(), saves);
            // The save has already happened in btnSaveClick, so the dialog result does not decide
            // whether the account is stored.
            return int(QDialog::Rejected);
        });
    }
    TF_Yhzh* w = nullptr;
};

// Add with its refusals, the opening row, modify with rename and re-thread, delete.
TEST_F(CashAccounts, AddModifyDelete)
{
    EXPECT_EQ(w->windowTitle(), "现金银行期初建账");
    {
        ScriptedHooks h;
        // A name of one blank counts as empty.
        edit(h, "TF_Yhzh_Add", "农行", " ", 1, false);
        h.expectMessage("账户名称必须填写！", ui::Ok, true);
        w->btnAddClick();
        edit(h, "TF_Yhzh_Add", "", "农行帐号", 1, false);
        h.expectMessage("账户类型必须填写！", ui::Ok, true);
        w->btnAddClick();
        edit(h, "TF_Yhzh_Add", "农行", "农行帐号", 500, true, [](YhzhEditForm* f) { f->dateCg()->setText("2024-01-01"); });
        w->btnAddClick();
        // The outer blanks are ignored in the comparison, so " 农行 " collides with the stored 农行
        // although the name is new.
        edit(h, "TF_Yhzh_Add", " 农行 ", "新账户", 1, false);   // type taken, name new
        h.expectMessage("账户名称或账户类型不能重复！", ui::Ok, true);
        w->btnAddClick();
        // the built-in "工行合计 " is stored with a trailing blank: still the same type
        edit(h, "TF_Yhzh_Add", "工行合计", "工行二号", 1, false);
        h.expectMessage("账户名称或账户类型不能重复！", ui::Ok, true);
        w->btnAddClick();
    }
    // The three accounts of the fresh data file plus the one accepted add; the refused ones left
    // no row.
    EXPECT_EQ(w->list().recordCount(), 4);
    EXPECT_EQ(rec("select yh_sn,yh_type,yh_name,yh_zje from jxc_yhzh where id=4"), "100004|农行|农行帐号|500");
    // Adding an account also writes its opening into the journal: no document number, already
    // audited, and with the balance equal to the amount.
    EXPECT_EQ(rec("select gl_djh,xj_rq,xj_chk,xj_dlx,xj_je,xj_ljje,xj_kmmc from jxc_xjyh where xj_kmmc='农行帐号'"),
              "|2024-01-01|1|期初金额|500|500|农行帐号");

    // With business: the amount is hidden, the rename reaches every journal row and re-threads.
    execSql("insert into jxc_xjyh (gl_djh,xj_rq,xj_dlx,xj_je,xj_ljje,xj_chk,xj_kmmc) values "
            "('FY24020110001','2024-02-01','费用付款',-20,0,'1','农行帐号')");
    ASSERT_TRUE(w->list().locate("yh_name", "农行帐号"));
    {
        ScriptedHooks h;
        edit(h, "TF_Yhzh_Modi", "农业银行", "农行一号", 999, true,
             [](YhzhEditForm* f) { EXPECT_FALSE(f->amountShown()); });
        w->btnModiClick();
    }
    // The 999 passed to the helper had no field to go into, so the opening amount is still 500.
    EXPECT_EQ(rec("select yh_type,yh_name,yh_zje from jxc_yhzh where id=4"), "农业银行|农行一号|500");
    EXPECT_EQ(val("select count(*) from jxc_xjyh where xj_kmmc='农行帐号'"), "0");
    // The fee row was inserted with balance 0; the rename threads it to 500 - 20 = 480. SQLite
    // writes real numbers with a decimal when it joins them, hence "500.0".
    EXPECT_EQ(val("select group_concat(xj_ljje) from jxc_xjyh where xj_kmmc='农行一号'"), "500.0,480.0");

    // Opening amount with business: asked first, later balances move by the change.
    ASSERT_TRUE(w->list().locate("yh_name", "农行一号"));
    {
        ScriptedHooks h;
        // Declining ends the action before the dialog, so no dialog is scripted for the first
        // click.
        h.answerNo("该银行账户已有业务发生，\r\n\r\n建立期初帐将会改变该账户的余额，\r\n\r\n是否继续？");
        w->btnQcjeClick();
        h.answerYes("该银行账户已有业务发生");
        h.expectDialog("TF_Yhzh_Qcjz", [](QDialog* d) {
            auto* f = static_cast<TF_Yhzh_Qcjz*>(d);
            EXPECT_EQ(f->tfyje()->value(), 500);
            f->tfyje()->setValue(700);
            f->btnOKClick();
            return int(QDialog::Accepted);
        });
        w->btnQcjeClick();
        ASSERT_TRUE(w->list().locate("yh_name", "农行一号"));
        h.expectMessage("该账户已发生过业务，不能删除！", ui::Ok, true);
        w->btnDeleClick();
    }
    // Raising the opening from 500 to 700 moves the later balance by the same 200, from 480 to
    // 680.
    EXPECT_EQ(val("select group_concat(xj_ljje) from jxc_xjyh where xj_kmmc='农行一号'"), "700.0,680.0");

    // 现金 can only be given an opening amount; an account with only its opening row goes.
    ASSERT_TRUE(w->list().locate("yh_name", "现金"));
    {
        ScriptedHooks h;
        h.expectMessage("“现金”不能修改！", ui::Ok, true).expectMessage("“现金”不能删除！", ui::Ok, true);
        w->btnModiClick();
        w->btnDeleClick();
        h.expectDialog("TF_Yhzh_Qcjz", [](QDialog* d) {
            static_cast<TF_Yhzh_Qcjz*>(d)->tfyje()->setValue(88);
            static_cast<TF_Yhzh_Qcjz*>(d)->btnOKClick();
            return int(QDialog::Accepted);
        });
        w->btnQcjeClick();
    }
    EXPECT_EQ(getXjyhYe("现金"), "88");
    ASSERT_TRUE(w->list().locate("yh_name", "建行帐号"));
    // A pending receipt or slip to be settled through the account keeps it.
    execSql("insert into jxc_jhd (j_sn,j_kmmc,j_status) values ('CJ26121310001','建行帐号',0)");
    {
        ScriptedHooks h;
        // The refusal names the receipt that still uses the account. Once its status is 1, the
        // same delete gets as far as the question.
        h.expectMessage("该账户在未审核的采购进货单CJ26121310001中使用，不能删除！", ui::Ok, true);
        w->btnDeleClick();
    }
    execSql("update jxc_jhd set j_status=1 where j_sn='CJ26121310001'");
    ASSERT_TRUE(w->list().locate("yh_name", "建行帐号"));
    {
        ScriptedHooks h;
        h.answerNo("您确定要删除该银行账户吗！").answerYes("您确定要删除该银行账户吗！");
        w->btnDeleClick();
        w->btnDeleClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_yhzh where yh_name='建行帐号'"), "0");
    // The opening row is deleted along with the account, so no journal row is left under a name
    // that no longer exists.
    EXPECT_EQ(val("select count(*) from jxc_xjyh where xj_kmmc='建行帐号'"), "0");
}

// A name that differs from a stored one only in a character the sanitiser rewrites
// is the same account once stored.
TEST_F(CashAccounts, DuplicateAfterSanitising)
{
    ScriptedHooks h;
    edit(h, "TF_Yhzh_Add", "类型A", "A.B", 0);
    // The types differ, so the name alone causes the refusal. The typed "A.B" must be compared in
    // its stored form "A．B"; compared as typed it would match nothing and a second account would
    // get the same name.
    edit(h, "TF_Yhzh_Add", "类型B", "A.B", 0, false);
    h.expectMessage("账户名称或账户类型不能重复！", ui::Ok, true);
    w->btnAddClick();
    w->btnAddClick();
    EXPECT_EQ(val("select count(*) from jxc_yhzh where yh_name='A．B'"), "1");
}

TEST_F(CashWindows, Screenshot)
{
    {
        ScriptedHooks h;
        // Audit on save is off, so both entries stay on the pending page for the first picture;
        // the second page shows audited rows.
        entry(h, "TF_Xjyh_Ck", 150, "现金", {}, "借款");
        w->btn_ChukClick();
        entry(h, "TF_Xjyh_Jk", 320.5, "工行帐号", {}, "还款");
        w->btn_RukuanClick();
    }
    // A fixed size keeps the layout of the pictures independent of the size the window had before.
    w->resize(1100, 600);
    EXPECT_LOOK(w, "tf_xjyh_pending", {"现金银行", "现金银行统计", "出款", "进款", "银行转账", "审核", "期初建账", "查询日期：", "账户名称：", "单号/单据类型等：",
                 "查询(F2)", "单据号", "发生金额", "往来单位"},
        {w->cxGrid2View()});
    w->showPage(1);
    EXPECT_LOOK(w, "tf_xjyh_audited", {"现金银行", "现金银行统计", "重新计算", "取消审核", "汇总表", "明细表", "发生金额", "累计余额", "往来单位"},
        {w->cxGrid3View()});
}

} // namespace
