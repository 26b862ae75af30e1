// The goods issue window driven through its handlers: entry by barcode, picker and
// line dialog, save, the pending, audited and waiting-slips tabs, and the print.
#include "../support/shorthands.h"
#include "sales_fixture.h"
#include "../support/key_entry.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "../support/entry_round.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "sales/spck_windows.h"
#include "sales/spxs_post.h"
#include "sales/tf_spck.h"
#include "sales/tf_spck_add.h"
#include "sales/tf_spck_sele.h"
#include "shell/tf_mainform.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

using sales_test::kFirstSale;   // default customer: 10 书甲, 5 书乙
// SetUp stores this slip before kFirstSale, so its line comes first by id in issued(), and it is
// also the line a scan of TM1 takes first.
const QString Old = QStringLiteral("XS16010410001");  // another customer's older slip: 3 书甲
const QString kDup = QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！");

using testing_support::today;
// Builds the number expected for today's issue of the given serial. On 5 March 2016 number(2)
// gives CK16030510002, since 10000 is added to keep five digits.
QString number(int serial) { return "CK" + QDate::currentDate().toString("yyMMdd") + QString::number(10000 + serial); }

// Sets up two customers with one audited-style stock of open slip lines each: 书甲 is open on both
// slips, 书乙 on the default customer's alone. The helpers return table contents as one string, so a
// test compares whole tables and notices a line too many as well as a wrong one.
class SpckWindow : public SalesTest {
protected:
    void SetUp() override
    {
        // Comes first because the updates below change goods and customer rows that must already
        // be there.
        SalesTest::SetUp();
        // These settings are globals, so each test starts from fixed values. With csShdj at 0 a
        // saved issue stays pending; the waiting-slips test sets it to 1, and there the save
        // audits at once.
        csSpck = "1";
        csShdj = "0";
        csXsyh = "0";
        csTmzdsc = "0";
        qxShowSj = true;
        companyName = "新华书店";
        // TM1 and TM2 are the codes the tests scan. The binding 精装 is looked for later in the text
        // of the printed issue.
        execSql("update jxc_goods set g_sptm='TM1',g_bz='精装' where g_sn='10010001'");
        execSql("update jxc_goods set g_sptm='TM2' where g_sn='10010002'");
        execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_address,kh_forbid,kh_default,ck_sn) values "
                "('100002','书店乙','SDY','李四','0731-555','长沙五一路',0,0,'-1')");
        execSql("update jxc_khxx set kh_lxr='张三',kh_tele='010-1234',kh_address='北京长安街' where kh_sn='100001'");
        // Each entry starts with the goods number, the quantity and the price. Cancelling this
        // slip later gives -90, which is 3 at 30.
        slip(Old, "100002", {{"10010001", 3, 30, 10, "", 0}});
        slip(kFirstSale, "100001", {{"10010001", 10, 30, 10, "", 0}, {"10010002", 5, 20, 4, "", 0}});
        registerSpckWindows();
    }
    // Stores one sales slip for a customer. Only the number and the lines are handed to writeSlip,
    // so the customer is written by a separate update, and checkLsxsd runs last, on a slip that
    // already has its customer.
    static void slip(const QString& djh, const QString& kh, std::vector<Line> lines)
    {
        Slip s;
        s.djh = djh;
        s.lines = std::move(lines);
        writeSlip(s);
        // The values carry empty names and are matched by position: djh is ?1 and kh is ?2,
        // although ?2 stands first in the statement.
        execSql("update jxc_lsxsd set kh_sn=?2 where gl_djh=?1", {{QString(), djh}, {QString(), kh}});
        checkLsxsd(djh);
    }
    // Calls formActivate directly, so a test gets the activation without showing the window. Tests
    // that need real focus show it themselves.
    static TF_Spck* open()
    {
        TF_Spck* w = ui::keptForm(F_Spck);
        w->formActivate();
        return w;
    }
    // Puts the code in the box and calls the key handler, with no key events and no need for
    // focus. The tests about reading scans in turn use scanKeys instead, which goes through the
    // keyboard.
    static void scan(TF_Spck* w, const QString& code)
    {
        w->tSptm->setText(code);
        w->tSptmKeyDown();
    }
    // Gives the draft or saved lines of an issue as operator|goods|quantity|slip, in the order
    // they were added and joined by semicolons. An issue without lines gives an empty string.
    static QString lines(const QString& n)
    {
        return rows("select a_name,g_sn,ck_sl,gl_djh2 from jxc_cksp where gl_djh=?1 order by id", {{QString(), n}})
            .join(";");
    }
    // Gives slip|goods|issued|cancelled for every sales slip line, whatever its customer, so a
    // change to a line that should have been left alone shows up too.
    static QString issued()
    {
        return rows("select gl_djh,g_sn,ls_cksl,ls_qxsl from jxc_lsxssp order by id").join(";");
    }
};

TEST_F(SpckWindow, BarcodeTakesTheOldestOpenLineAndTheLineDialogRefusesBadQuantities)
{
    // a draft of another operator waits under today's first number
    execSql("insert into jxc_cksp (gl_djh,ck_sl,g_sn,a_name,gl_djh2,id2) values (?1,1,'10010002','other',?2,0)",
            {{QString(), number(1)}, {QString(), kFirstSale}});
    TF_Spck* w = open();
    EXPECT_EQ(w->number(), number(1));
    EXPECT_EQ(w->tkh->text(), "普通客户");
    EXPECT_EQ(w->comCk->currentText(), "主仓库");
    EXPECT_EQ(w->comUser->currentText(), "默认员工");
    EXPECT_EQ(w->cxPage->currentIndex(), 0);
    EXPECT_EQ(w->lineCount(), 0) << "only the operator's drafts are shown";
    EXPECT_FALSE(w->btnModi->isVisibleTo(w));

    {
        ScriptedHooks h;
        h.expectMessage("没有找到与该条码匹配的商品，\r\n\r\n或出库已完成。请检查！", ui::Ok, true);
        scan(w, "TM9");
    }
    // the number is held by the other operator's draft: the first line moves to a fresh one
    scan(w, "TM1");
    // Read after the scan, because the window still showed number(1) until the first line was
    // written.
    const QString n = w->number();
    EXPECT_EQ(n, number(2));
    EXPECT_EQ(lines(n), "admin|10010001|1|" + Old) << "the oldest open slip line, of whatever customer";
    EXPECT_FALSE(w->comCk->isEnabled());
    EXPECT_EQ(w->tcksl->text(), "1");
    // with no other open line of the book, a second scan is refused
    execSql("update jxc_lsxssp set ls_cksl=ls_sl where gl_djh=?1 and g_sn='10010001'", {{QString(), kFirstSale}});
    {
        ScriptedHooks h;
        h.expectMessage(kDup, ui::Ok, true);
        scan(w, "TM1");
    }
    // A scan adds a quantity of 1, so 0.5 on hand is too little and 书乙 must be refused without
    // leaving a line.
    execSql("update jxc_kcsp set kc_sl=0.5 where g_sn='10010002'");
    {
        ScriptedHooks h;
        h.expectMessage("出库数量不能大于库存数量，请使用\r\n\r\n“商品添加”按钮，调整出库数量！", ui::Ok, true);
        scan(w, "TM2");
    }
    EXPECT_EQ(lines(n), "admin|10010001|1|" + Old);

    // the line dialog: the old slip has 3 outstanding, the warehouse 2.5 on hand
    execSql("update jxc_kcsp set kc_sl=2.5 where g_sn='10010001'");
    // The cases pin the order of the checks. 4 exceeds both the 3 outstanding and the 2.5 on hand,
    // and the sales quantity is reported; 3 passes that check and fails on stock. "nan" reads as a
    // number that compares false with 0 either way, so it has to be refused as not greater than 0.
    struct Case {
        const char* typed;
        const char* refusal;
    } cases[] = {{"abc", "数量必须大于0！"},        {"", "数量必须大于0！"},
                 {"0", "数量必须大于0！"},          {"-2", "数量必须大于0！"},
                 {"nan", "数量必须大于0！"},        {"4", "出库数量不能大于销售数量！"},
                 {"3", "出库数量不能大于库存数量！"}};
    ScriptedHooks h;
    // The lambda runs while the dialog is open inside btnModiClick below, and its return value is
    // the dialog's result. The refusals queued after it are therefore in place before the first
    // one is shown.
    h.expectDialog("TF_Spck_Sele", [&](QDialog* d) {
        auto* s = static_cast<TF_Spck_Sele*>(d);
        EXPECT_EQ(s->gname->text(), "书甲");
        EXPECT_EQ(s->tlssl->text(), "3");
        // The issued quantity is that of the sales slip. The line of 1 in this draft does not
        // count until the issue is audited.
        EXPECT_EQ(s->tcksl->text(), "0");
        EXPECT_EQ(s->tlsdjh->text(), Old);
        EXPECT_EQ(s->tkcsl->text(), "2.5");
        EXPECT_EQ(s->tsl->text(), "1");
        for (const Case& c : cases) {
            s->tsl->setText(c.typed);
            EXPECT_FALSE(s->btnOKClick()) << c.typed;
            EXPECT_EQ(h.lastMessage(), c.refusal) << c.typed;
            EXPECT_EQ(lines(n), "admin|10010001|1|" + Old) << c.typed << ": nothing written";
        }
        // Exactly the stock on hand is accepted, so the limit itself is allowed.
        s->tsl->setText("2.5");
        EXPECT_TRUE(s->btnOKClick());
        return int(QDialog::Accepted);
    });
    for (const Case& c : cases)
        h.expectMessage(c.refusal, ui::Ok, true);
    w->btnModiClick();
    // The typed quantity replaces the 1 from the scan; it is not added to it.
    EXPECT_EQ(lines(n), "admin|10010001|2.5|" + Old);
    EXPECT_EQ(w->tcksl->text(), "2.5");

    // closing with No drops the operator's own drafts only
    h.expectMessage("当前单据还未保存，是否保存？", ui::No, true);
    // The other operator's draft sits under number(1) and this window's under number(2), so the
    // two counts below tell them apart.
    EXPECT_TRUE(w->formCloseQuery());
    EXPECT_EQ(lines(n), "");
    EXPECT_EQ(val("select count(*) from jxc_cksp where a_name='other'"), "1");
}

// A scanner reads on while a refusal is up: an unknown code and repeats refused in
// turn, and every code that is no repeat still becomes its line.
TEST_F(SpckWindow, ScansReadWhileARefusalIsUpStillLand)
{
    // each book open on one slip line only, so a repeat is refused
    execSql("update jxc_lsxssp set ls_cksl=ls_sl where gl_djh=?1 and g_sn='10010001'", {{QString(), kFirstSale}});
    ScriptedHooks h;
    TF_Spck* w = open();
    // Keys go to the widget with the focus, so the window has to be active and the barcode box
    // focused before the first read.
    testing_support::showActive(w);
    w->tSptm->setFocus();
    // Hides the fixture's scan within this test and types the code as keys. A failed ASSERT inside
    // leaves only the lambda, not the test.
    const auto scan = [](const char* code) { ASSERT_TRUE(testing_support::scanKeys(QString::fromLatin1(code))); };
    h.expectMessage("没有找到与该条码匹配的商品，\r\n\r\n或出库已完成。请检查！", ui::Ok, true).whileShown([&] {
        scan("TM1");
    });
    scan("TM9");
    // Five reads with repeats, the last four while the first is refused.
    h.expectMessage(kDup, ui::Ok, true).whileShown([&] {
        scan("TM2");
        scan("TM2");
        scan("TM1");
        scan("TM2");
    });
    // Of the four reads made during the first refusal, the first TM2 becomes a line. The TM2, TM1
    // and TM2 after it are repeats, which makes three more refusals.
    for (int i = 0; i < 3; ++i)
        h.expectMessage(kDup, ui::Ok, true);
    scan("TM1");
    EXPECT_EQ(rows("select g_sn from jxc_cksp where gl_djh=?1 order by id", {{QString(), w->number()}}).join(' '),
              "10010001 10010002");
    EXPECT_EQ(QApplication::focusWidget(), w->tSptm);
    EXPECT_EQ(w->tSptm->selectedText(), "TM2") << "the refused repeat, for the next read to replace";
    w->hide();
}

// 书甲 is open on two slips (3 on the old one, 10 on the customer's): the second copy
// scanned goes to the next open slip line, and only a third is refused.
TEST_F(SpckWindow, ASecondCopyOfABookGoesToItsNextOpenSlipLine)
{
    ScriptedHooks h;
    TF_Spck* w = open();
    testing_support::showActive(w);
    w->tSptm->setFocus();
    ASSERT_TRUE(testing_support::scanKeys("TM1"));
    ASSERT_TRUE(testing_support::scanKeys("TM1"));
    h.expectMessage(kDup, ui::Ok, true);
    ASSERT_TRUE(testing_support::scanKeys("TM1"));
    EXPECT_TRUE(h.allDone()) << "the third copy is refused";
    // Two lines with the same book are allowed because they belong to different slips: a repeat is
    // judged by the slip line, not by the goods number alone.
    EXPECT_EQ(lines(w->number()), "admin|10010001|1|" + Old + ";admin|10010001|1|" + kFirstSale);
    w->hide();
}

TEST_F(SpckWindow, PickerListsTheCustomersOpenLinesAndFillsTheIssue)
{
    TF_Spck* w = open();
    TF_Spck_Add* p = ui::keptForm(F_Spck_Add, w);
    // The picker works from this global, so it is set before the activation that fills the grid.
    djKind = "spck";
    p->formActivate();
    // only the default customer's slip: the other customer's older line is not offered
    ASSERT_EQ(p->gridAll->visibleRowCount(), 2);
    EXPECT_EQ(p->gridAll->footerText("g_sn"), "合计：2");
    // The button is offered while both the basket and the issue are empty. The later checks cover
    // the other two cases: a row in the basket, then an empty basket but lines in the issue.
    // isVisibleTo is used because the windows are not shown.
    EXPECT_TRUE(p->btnZdck->isVisibleTo(p));
    {
        // one row through the line dialog, with a quantity of its own
        ScriptedHooks h;
        // One selected row opens the line dialog, which proposes the full open quantity of 10. A
        // refused quantity would return Rejected and leave the basket without the row.
        h.expectDialog("TF_Spck_Sele", [](QDialog* d) {
            auto* s = static_cast<TF_Spck_Sele*>(d);
            EXPECT_EQ(s->tsl->text(), "10");
            s->tsl->setText("6");
            return s->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        p->gridAll->setCurrentViewRow(0);
        p->gridAll->view()->selectRow(0);
        p->btnAddClick();
    }
    EXPECT_FALSE(p->btnZdck->isVisibleTo(p)) << "the basket has a row";
    {
        // both rows at once: the one in the basket is skipped with one message, 书乙 goes in at 5
        ScriptedHooks h;
        h.expectMessage(kDup, ui::Ok, true);
        // With several rows selected no line dialog opens, and each new row goes in at its whole
        // open quantity. The repeat is skipped without stopping the rest.
        p->gridAll->view()->selectAll();
        p->btnAddClick();
    }
    // The basket keeps the number of the slip in t_zp, which is how the issue line later knows its
    // slip.
    EXPECT_EQ(rows("select g_sn,ts_sl,t_zp from jxc_tempspxf order by id"),
              QStringList({"10010001|6|" + kFirstSale, "10010002|5|" + kFirstSale}));
    // Accepting moves the basket into the issue's lines and empties it.
    p->btnOKClick();
    EXPECT_EQ(lines(w->number()), "admin|10010001|6|" + kFirstSale + ";admin|10010002|5|" + kFirstSale);
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "0");

    // opening the picker again offers the rows, but not to add twice
    p->formActivate();
    {
        // The basket is empty now, so this refusal shows that repeats are also looked for among
        // the lines of the issue.
        ScriptedHooks h;
        h.expectMessage(kDup, ui::Ok, true);
        p->gridAll->setCurrentViewRow(0);
        p->gridAll->view()->selectRow(0);
        p->btnAddClick();
    }
    EXPECT_FALSE(p->btnZdck->isVisibleTo(p)) << "the issue has lines";
}

// The line dialog proposes what is neither issued nor cancelled of the slip line, which
// it then accepts.
TEST_F(SpckWindow, LineDialogProposesTheOpenRestOfAPartlyCancelledLine)
{
    // 10 sold less 4 cancelled and 0 issued leaves 6, the quantity the dialog must propose.
    execSql("update jxc_lsxssp set ls_qxsl=4 where gl_djh=?1 and g_sn='10010001'", {{QString(), kFirstSale}});
    TF_Spck* w = open();
    TF_Spck_Add* p = ui::keptForm(F_Spck_Add, w);
    djKind = "spck";
    p->formActivate();
    ScriptedHooks h;
    h.expectDialog("TF_Spck_Sele", [](QDialog* d) {
        auto* s = static_cast<TF_Spck_Sele*>(d);
        EXPECT_EQ(s->tsl->text(), "6");
        return s->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    p->gridAll->setCurrentViewRow(0);
    p->gridAll->view()->selectRow(0);
    p->btnAddClick();
    EXPECT_EQ(rows("select g_sn,ts_sl from jxc_tempspxf"), QStringList({"10010001|6"}));
}

TEST_F(SpckWindow, SavedPendingAuditedInThePendingTabUnAuditedInTheQueryTabAndPrinted)
{
    // Copied before the first preview, because the prints need the program's report folder in the
    // test's own folder.
    folder->copyFromProgram("report");
    TF_Spck* w = open();
    w->resize(1100, 700);
    scan(w, "TM1");
    scan(w, "TM2");   // 书甲 from the old slip, 书乙 from the default customer's
    w->tnote->setText("上午送达");
    // Kept before the save, since the window moves on to the next number and the stored issue is
    // looked up by this one.
    const QString n = w->number();
    testing_support::saveScreenshot(w, "tf_spck_entry");
    {
        ScriptedHooks h;
        h.answerYes("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的出库单，可以在“待审核\r\n\r\n"
                    "出库单”面板中，进行修改及审核操作！");
        ASSERT_TRUE(w->btnOKClick());
    }
    // The header takes the customer on screen, 100001, even though 书甲 came from a slip of 100002.
    // The total of 2 is one copy of each book.
    EXPECT_EQ(row("select ck_status,ck_zsl,ck_note,kh_sn from jxc_ckd where gl_djh=?1", {{QString(), n}}),
              "0|2|上午送达|100001");
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "增加未审核出库单" + n + "，共2种商品");
    EXPECT_EQ(w->number(), number(2)) << "the window starts the next issue";
    EXPECT_EQ(w->lineCount(), 0);

    // pending tab
    w->cxPage->setCurrentIndex(1);
    // The upper grid lists pending issues and the lower one the lines of the current issue, here
    // one document with two lines.
    ASSERT_EQ(w->cxGrid6View->visibleRowCount(), 1);
    EXPECT_EQ(w->cxGrid7View->visibleRowCount(), 2);
    EXPECT_EQ(w->pending->labParty->text(), "主仓库");
    testing_support::saveScreenshot(w, "tf_spck_pending");

    // the stored issue prints its customer, warehouse and lines
    const QString pdf = folder->path() + "spck.pdf";
    {
        ScriptedHooks h;
        // The export has to happen inside the callback, while the preview exists; btn_ChakanClick
        // returns after the dialog has closed.
        h.expectDialog("TF_Preview", [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        w->btn_ChakanClick();
    }
    const QString text = testing_support::pdfText(pdf);
    for (const QString& s : {n, QString("商品出库单"), QString("新华书店"), QString("普通客户"), QString("张三"),
                             QString("主仓库"), QString("书甲"), QString("精装"), QString("上午送达"), QString("默认员工")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    const QString png = testing_support::pdfFirstPagePng(pdf);
    // The picture is copied out only when the variable names a folder, so an ordinary run skips
    // this.
    if (!qEnvironmentVariable("JXC_SCREENSHOT_DIR").isEmpty())
        QFile::copy(png, qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/tf_spck_print.png");
    // The print query must be closed again once the preview is done.
    EXPECT_FALSE(DM().Q("Q_GoodsPrin").active());

    {
        ScriptedHooks h;
        h.answerYes("您确定要审核当前选中的单据吗！");
        w->btnRCheckClick();
    }
    EXPECT_EQ(row("select ck_status,ck_checker,ck_chkrq from jxc_ckd where gl_djh=?1", {{QString(), n}}),
              "1|admin|" + today());
    EXPECT_EQ(w->cxGrid6View->visibleRowCount(), 0);
    // Auditing takes one copy of each book from kc_sl, 20 to 19 and 10 to 9. kc_zsl stays at 7 and
    // 5 here and through the un-audit below.
    EXPECT_EQ(rows("select g_sn,kc_sl,kc_zsl from jxc_kcsp where g_sn<>'00000000' order by g_sn"),
              QStringList({"10010001|19|7", "10010002|9|5"}));
    EXPECT_EQ(issued(), Old + "|10010001|1|0;" + kFirstSale + "|10010001|0|0;" + kFirstSale + "|10010002|1|0");

    // query tab: the un-audit is offered on the document view only
    w->cxPage->setCurrentIndex(2);
    ASSERT_EQ(w->cxGridCkd->visibleRowCount(), 1);
    EXPECT_EQ(w->cxGridCksp2->visibleRowCount(), 2);
    // View 0 lists documents, view 1 has one row per book, and view 2 lists the lines. The
    // un-audit is refused in view 1, so the test goes back to 0 before it tries again.
    w->setQueryView(1);
    EXPECT_EQ(w->cxGridCkhz->visibleRowCount(), 2);
    {
        ScriptedHooks h;
        h.expectMessage("取消审核只能在单据表进行！", ui::Ok, true);
        w->btnUnCheckClick();
    }
    w->setQueryView(2);
    EXPECT_EQ(w->cxGridCklist->visibleRowCount(), 2);
    w->setQueryView(0);
    testing_support::saveScreenshot(w, "tf_spck_query");
    // the audited issue's preview signs with its auditor
    {
        const QString audited = folder->path() + "spck_audited.pdf";
        ScriptedHooks h;
        h.expectDialog("TF_Preview", [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(audited));
            return int(QDialog::Accepted);
        });
        w->btnView3Click();
        // Spaces are removed first, since text taken from a PDF may have gaps between characters
        // that belong together.
        EXPECT_TRUE(QString(testing_support::pdfText(audited)).remove(' ').contains("审核人：admin"))
            << testing_support::pdfText(audited).toStdString();
    }
    {
        ScriptedHooks h;
        h.answerYes("您的操作将取消当前已审核的单据，确认吗？");
        w->btnUnCheckClick();
    }
    // The un-audit clears the auditor and the date as well as the status, and the issue leaves the
    // list of audited ones.
    EXPECT_EQ(row("select ck_status,ck_checker,ck_chkrq from jxc_ckd where gl_djh=?1", {{QString(), n}}), "0||");
    EXPECT_EQ(w->cxGridCkd->visibleRowCount(), 0);
    EXPECT_EQ(rows("select g_sn,kc_sl,kc_zsl from jxc_kcsp where g_sn<>'00000000' order by g_sn"),
              QStringList({"10010001|20|7", "10010002|10|5"}));
    // The issued quantities return to 0, so the same slip lines are open for issue again.
    EXPECT_EQ(issued(), Old + "|10010001|0|0;" + kFirstSale + "|10010001|0|0;" + kFirstSale + "|10010002|0|0");
}

// Printed, saved, closed: the save moves on to the next issue and the saved one keeps
// its lines; an issue on screen under a saved header keeps them through a close answered No.
TEST_F(SpckWindow, PrintThenSaveThenCloseKeepsTheSavedIssue)
{
    folder->copyFromProgram("report");
    TF_Spck* w = open();
    scan(w, "TM1");
    ScriptedHooks h;
    // Describes the window to the shared round: title, header table, line table, number column,
    // then the actions. The lambdas copy the pointer w as it is now, so the second use below
    // relies on open() handing back the same window.
    const testing_support::EntryRound r{"商品出库", "jxc_ckd", "jxc_cksp", "gl_djh",
                                        [w] { return w->number(); },
                                        [w] { return w->lineCount(); },
                                        [w] { w->btnPrin_WClick(); },
                                        [w] { w->btnOKClick(); },
                                        [w] { return w->formCloseQuery(); }};
    // A fatal failure inside the helper ends only the helper. The macro makes the test stop there
    // too.
    ASSERT_NO_FATAL_FAILURE(testing_support::printSaveClose(h, r, folder->path() + "spck_round.pdf"));
    w = open();
    scan(w, "TM2");
    ASSERT_NO_FATAL_FAILURE(testing_support::closeKeepsLinesOfASavedHeader(h, r));
}

TEST_F(SpckWindow, WaitingSlipsAreIssuedWholeOrTheirRestIsCancelled)
{
    // Overrides the 0 from SetUp before the window is opened, so that the save further down audits
    // the issue at once.
    csShdj = "1";
    TF_Spck* w = open();
    w->resize(1100, 700);
    // The slips are from January 2016, so the start date is moved back before the tab is opened
    // and reads its list. The same is done again before the second visit.
    w->tdate41->setText("2016-01-01");
    w->cxPage->setCurrentIndex(3);
    ASSERT_EQ(w->cxGridLsxsd->visibleRowCount(), 2);
    EXPECT_EQ(w->labLsxsd->text(), kFirstSale + " 普通客户") << "the last entered first";
    EXPECT_EQ(w->cxGridLsxssp2->visibleRowCount(), 2);
    testing_support::saveScreenshot(w, "tf_spck_waiting");

    // not enough 书乙 on hand for the whole slip
    execSql("update jxc_kcsp set kc_sl=4 where g_sn='10010002'");
    {
        ScriptedHooks h;
        // The slip needs 5 of 书乙 and 4 are on hand. One short book refuses the whole slip, and the
        // window stays on this tab.
        h.expectMessage("至少有一种商品库存小于出库数量，\r\n\r\n如：‘10010002’不能整单出库！", ui::Ok, true);
        w->btn_Zdck4Click();
    }
    EXPECT_EQ(w->cxPage->currentIndex(), 3);
    execSql("update jxc_kcsp set kc_sl=10 where g_sn='10010002'");
    w->btn_Zdck4Click();
    EXPECT_EQ(w->cxPage->currentIndex(), 0);
    // Each line comes over with its whole open quantity, 10 and 5, not the 1 of a scan.
    EXPECT_EQ(lines(w->number()), "admin|10010001|10|" + kFirstSale + ";admin|10010002|5|" + kFirstSale);
    EXPECT_EQ(w->tkh->text(), "普通客户");
    EXPECT_FALSE(w->tkh->isEnabled());
    const QString n = w->number();
    {
        ScriptedHooks h;
        h.answerYes("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“出库查询”功能中取消审核！");
        ASSERT_TRUE(w->btnOKClick());
    }
    EXPECT_EQ(val("select ck_status from jxc_ckd where gl_djh=?1", {{QString(), n}}), "1");
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "审核出库单" + n + "，共2种商品");
    // A save that audits at once logs the audit alone, without an entry for a pending issue.
    EXPECT_EQ(val("select count(*) from jxc_log where log_note like '增加未审核出库单%'"), "0");

    // the other customer's slip is left with its rest: cancelled, it leaves the list
    w->tdate41->setText("2016-01-01");
    w->cxPage->setCurrentIndex(3);
    // The first customer's slip is issued in full and has dropped out, which leaves the older one.
    ASSERT_EQ(w->cxGridLsxsd->visibleRowCount(), 1);
    {
        ScriptedHooks h;
        // Gives just the beginning of the question; the full text is checked with the Yes answer
        // below. After No, no return document may exist.
        h.answerNo("您的操作将取消当前未出库的单据");
        w->btn_QxckClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_xsthd"), "0");
    {
        ScriptedHooks h;
        h.answerYes("您的操作将取消当前未出库的单据，\r\n\r\n未出库的商品数量将不再出库，\r\n\r\n将会自动生成一个新的销售单据\r\n\r\n"
                    "冲平未出库商品的数量，确认吗？");
        w->btn_QxckClick();
    }
    EXPECT_EQ(w->cxGridLsxsd->visibleRowCount(), 0);
    // The cancelled rest is booked as a return for the slip's own customer: 3 copies at 30 give
    // -90.
    EXPECT_EQ(row("select kh_sn,th_yfje,th_note from jxc_xsthd"), "100002|-90|单据" + Old + "取消出库");
    EXPECT_EQ(issued(), Old + "|10010001|0|3;" + kFirstSale + "|10010001|10|0;" + kFirstSale + "|10010002|5|0");
}

TEST_F(SpckWindow, TheSalesPanelsGoodsIssueButtonOpensTheWindow)
{
    F_MainForm = new TF_MainForm();
    F_MainForm->showPanel(2);
    QPushButton* b = F_MainForm->button("btn_Menu2_Btn3");
    // isHidden tells whether the button itself was hidden, which can be asked although the main
    // form is not shown.
    EXPECT_FALSE(b->isHidden()) << "shown with the goods-issue step on";
    EXPECT_TRUE(b->isEnabled());
    {
        ScriptedHooks h;
        h.expectDialog("TF_Spck", [](QDialog* d) {
            EXPECT_EQ(static_cast<TF_Spck*>(d)->number(), number(1));
            return int(QDialog::Rejected);
        });
        b->click();
    }
    // The pointer is a global, so it is cleared after the delete and no later test finds a dead
    // form behind it.
    delete F_MainForm;
    F_MainForm = nullptr;
}

} // namespace
