// The pending receipts tab of the purchase receipt window, driven through its handlers.
#include "purch_fixture.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_pending.h"
#include "purchasing/purch_unaudit.h"
#include "purchasing/cgjh_windows.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_modidatejh.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using purch_test::PurchTest;

namespace {

// Works on the pending tab with receipts that are either scanned and saved in the window or
// written straight to the tables by receipt(). Both ways leave rows in jxc_jhd with j_status 0
// until an audit sets it to 1.
class CgjhPending : public PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        // The settings as the prepared data file ships them: a save leaves the receipt pending.
        loadSysPara();
        loginAName = QStringLiteral("admin");
        qxShowCbj = true;
        // Allows the header of a pending receipt to be changed; a test below asserts that the
        // button for it is enabled.
        qxModiDate = true;
        execSql("update jxc_goods set g_pjjj=20,g_scjj=18,g_jj=25");
        // scan() finds goods by barcode, so both goods need one.
        execSql("update jxc_goods set g_sptm='9787000000011' where g_sn='10010001'");
        execSql("update jxc_goods set g_sptm='9787000000028' where g_sn='10010002'");
    }
    void TearDown() override
    {
        // The loaded settings are shared variables, cleared so that they do not carry over into
        // later tests.
        clearSysPara();
        PurchTest::TearDown();
    }
    // Activation also fills the pending list, so a test can count its rows without switching tabs.
    // Receipts written to the tables must therefore exist before this call.
    static TF_Cgjh* open()
    {
        TF_Cgjh* w = ui::keptForm(F_Cgjh);
        w->formActivate();
        return w;
    }
    // Calls the Return handler directly, with no real key event. Every scan of a known code adds
    // its own line, even for a book already on the receipt.
    static void scan(TF_Cgjh* w, const QString& code)
    {
        w->tSptm->setText(code);
        w->tSptmKeyDown(Qt::Key_Return);
    }
    // Saves the receipt being entered as a pending one; returns its number.
    QString savePending(TF_Cgjh* w)
    {
        // Taken before saving, because a successful save moves the window on to the next receipt's
        // number.
        const QString number = w->number();
        hooks->answerYes(QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？"));
        EXPECT_TRUE(w->btnOKClick());
        return number;
    }
    // Counts the rows left after the search filters, not every pending receipt in the table.
    static int listed(TF_Cgjh* w) { return w->pending->listGrid->visibleRowCount(); }
};

// Follows one receipt through its whole life: scanned, saved as pending, audited from the tab and
// un-audited again. The books must change only at the audit and return to exactly where they were.
TEST_F(CgjhPending, ASavedReceiptIsAuditedFromThePendingTabAndUnAuditedBackToTheSameBooks)
{
    ASSERT_NE(csShdj, QStringLiteral("1")) << "the shipped settings audit on save";
    TF_Cgjh* w = open();
    scan(w, "9787000000011");
    scan(w, "9787000000011");
    scan(w, "9787000000028");
    // Snapshot compared twice below: after the pending save and after the audit has been undone.
    const QString before = books();
    const QString number = savePending(w);
    EXPECT_EQ(val("select j_status from jxc_jhd where j_sn=?1", number), "0");

    w->tabs->setCurrentIndex(1);
    ASSERT_EQ(listed(w), 1);
    EXPECT_EQ(w->pending->currentNumber(), number);
    EXPECT_EQ(w->pending->lineGrid->visibleRowCount(), 3);
    EXPECT_EQ(w->pending->listGrid->footerText("j_sn"), "记录数：1");
    EXPECT_TRUE(w->pending->btnAuditAll->isEnabled());
    testing_support::saveScreenshot(w, "TF_Cgjh_pending");
    expectSameBooks(books(), before);   // pending: nothing posted yet

    hooks->answerYes(QStringLiteral("您的操作将审核当前列表中所有未审核的单据，确认吗？"));
    w->btn_CheckClick();
    EXPECT_EQ(listed(w), 0);
    EXPECT_EQ(val("select j_status from jxc_jhd where j_sn=?1", number), "1");
    // Two scans of the first book and one of the second: stock 2 and 1, and 3 in the ledger under
    // this receipt's number.
    EXPECT_DOUBLE_EQ(num("select kc_sl from jxc_kcsp where g_sn='10010001' and ck_sn='100001'"), 2);
    EXPECT_DOUBLE_EQ(num("select g_kc from jxc_goods where g_sn='10010002'"), 1);
    EXPECT_DOUBLE_EQ(num("select sum(gl_sl) from jxc_goodslist where gl_djh=?1", number), 3);
    expectStockMatchesLedger();

    hooks->answerYes(QStringLiteral("您的操作将取消当前选中的已审核单据：") + number);
    ASSERT_TRUE(unAuditCgDj(number));
    expectSameBooks(books(), before);
}

// First narrows the list by key and by supplier, then runs audit all on receipts that are all
// refused. The run must end by itself with both still pending.
TEST_F(CgjhPending, SearchFindsByKeyAndSupplierAndAuditAllSkipsWhatAStockTakeRefuses)
{
    Receipt a;
    a.sn = "CJ16030110001";
    receipt(a, {{"10010001", 2, 10}});
    // The note is the only place where 二楼 occurs, so finding it shows that the search covers notes
    // too.
    execSql("update jxc_jhd set j_status=0,j_note='给二楼的书' where j_sn='CJ16030110001'");
    Receipt b;
    b.sn = "CJ16030110002";
    receipt(b, {{"10010002", 5, 1}});
    execSql("update jxc_jhd set j_status=0 where j_sn='CJ16030110002'");
    TF_Cgjh* w = open();
    EXPECT_EQ(listed(w), 2);

    // A key found only in a note; a quote is only text.
    for (const auto& [key, n] : std::initializer_list<std::pair<const char*, int>>{
             {"二楼", 1}, {"'", 0}, {"10002", 1}, {"", 2}}) {
        // “10002” matches the second receipt only, whose number ends in it; the empty key lifts
        // the filter and lists both again.
        w->pending->tchkKey->setText(QString::fromUtf8(key));
        w->btnSearch2Click();
        EXPECT_EQ(listed(w), n) << key;
    }
    w->pending->tchkKey->clear();
    // The text for all suppliers must act as no filter, while an unknown name below lists nothing
    // rather than everything.
    w->pending->tPartyName->setText(w->pending->allPartiesText());
    w->btnSearch2Click();
    EXPECT_EQ(listed(w), 2);
    w->pending->tPartyName->setText("没有这个供货商");
    w->btnSearch2Click();
    EXPECT_EQ(listed(w), 0);
    // Lifts the filter again, because audit all works on the receipts currently listed.
    w->pending->tPartyName->clear();
    w->btnSearch2Click();

    // A stock-take dated after today refuses every audit; audit all goes on and ends.
    execSql("insert into jxc_kcpd (gl_djh,pd_rq,pd_status) values ('PD1',?1,0)",
            {{QString(), QDate::currentDate().addDays(3).toString("yyyy-MM-dd")}});
    hooks->answerYes(QStringLiteral("您的操作将审核当前列表中所有未审核的单据"));
    // Refusals may show notices that are not queued one by one; what counts here is the state
    // afterwards.
    hooks->setAllowNotices(true);
    w->btn_CheckClick();
    EXPECT_EQ(val("select count(*) from jxc_jhd where j_status=1"), "0");
    EXPECT_EQ(listed(w), 2);
}

// The receipt starts with lines of 20 and 5. Deleting lines must keep the header's payable j_yfje
// and paid j_sfje in step according to the settlement kind j_jsfs, and deleting the last line must
// remove the header as well.
TEST_F(CgjhPending, LineChangesFollowTheSettlementAndTheLastLineTakesTheDocument)
{
    Receipt r;
    r.jsfs = 1;   // the rest to payables
    r.sf = 7;
    receipt(r, {{"10010001", 2, 10}, {"10010002", 5, 1}});
    execSql("update jxc_jhd set j_status=0 where j_sn='CJ16030110001'");
    csCgje = "1";
    TF_Cgjh* w = open();
    ASSERT_EQ(w->pending->lineGrid->visibleRowCount(), 2);

    hooks->answerYes(QStringLiteral("您确定要删除当前选中的商品吗！"));
    w->btnDeleClick();   // the first line (2 × 10) goes
    // 25 − 20 leaves 5 payable. With the rest going to payables, the paid 7 is a figure of its own
    // and is not recalculated.
    EXPECT_DOUBLE_EQ(num("select j_yfje from jxc_jhd where j_sn='CJ16030110001'"), 5);
    EXPECT_DOUBLE_EQ(num("select j_sfje from jxc_jhd where j_sn='CJ16030110001'"), 7);   // kept

    execSql("update jxc_jhd set j_jsfs=0 where j_sn='CJ16030110001'");
    // A line of the discount goods 00000000 worth −1, written past the window, so the header has
    // to be recalculated by an explicit call.
    execSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values "
            "('CJ16030110001','00000000',-1,1,-1,'admin')");
    updateCgjhShdjYfje("CJ16030110001");
    // Under settlement 0 the payable counts the goods lines alone, 5, and the paid amount takes
    // the discount off: 5 − 1 = 4.
    EXPECT_DOUBLE_EQ(num("select j_yfje from jxc_jhd where j_sn='CJ16030110001'"), 5);
    EXPECT_DOUBLE_EQ(num("select j_sfje from jxc_jhd where j_sn='CJ16030110001'"), 4);

    // Two lines are left, the second book and the discount line; the header goes with the last of
    // them.
    for (int i = 0; i < 2; ++i) {
        hooks->answerYes(QStringLiteral("您确定要删除当前选中的商品吗！"));
        w->btnDeleClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_jhd where j_sn='CJ16030110001'"), "0");
    EXPECT_EQ(listed(w), 0);
    EXPECT_FALSE(w->pending->btnLineDelete->isEnabled());
}

// A contract tied to the receipt must go with it. Answering No first shows that nothing is removed
// without consent.
TEST_F(CgjhPending, DeletingAPendingReceiptTakesItsLinesAndContract)
{
    Receipt r;
    receipt(r, {{"10010001", 2, 10}});
    execSql("update jxc_jhd set j_status=0,ht_sn='HT0001' where j_sn='CJ16030110001'");
    // The link runs both ways: ht_sn on the receipt's header and gl_djh on the contract.
    execSql("insert into jxc_htgl (ht_sn,ht_name,gl_djh) values ('HT0001','进货合同','CJ16030110001')");
    TF_Cgjh* w = open();
    hooks->answerNo(QStringLiteral("您确定要删除“待审核”单据吗！"));
    w->btn_DeleClick();
    EXPECT_EQ(listed(w), 1);
    hooks->answerYes(QStringLiteral("您确定要删除“待审核”单据吗！"));
    w->btn_DeleClick();
    EXPECT_EQ(listed(w), 0);
    EXPECT_EQ(val("select count(*) from jxc_jhsp where j_sn='CJ16030110001'"), "0");
    EXPECT_EQ(val("select count(*) from jxc_htgl where ht_sn='HT0001'"), "0");
}

// The receipt number contains its date, so moving the receipt to 2016-03-04 turns CJ160301… into
// CJ160304…. Header, lines and the list's current row must all move to the new number.
TEST_F(CgjhPending, ChangingTheHeaderRenumbersAndTheListFollows)
{
    // In this fixture, the tests in which the window opens a second dialog register the windows
    // first.
    registerCgjhWindows();
    Receipt r;
    receipt(r, {{"10010001", 2, 10}});
    TF_Cgjh* w = open();
    ASSERT_TRUE(w->pending->btnDate->isEnabled());
    hooks->expectDialog(QStringLiteral("TF_ModiDateJh"), [](QDialog* d) {
        auto* f = static_cast<TF_ModiDateJh*>(d);
        EXPECT_EQ(f->gldjh->text(), QStringLiteral("CJ16030110001"));
        f->dateCg->setText(QStringLiteral("2016-03-04"));
        EXPECT_TRUE(f->btnSaveClick());
        return f->result();
    });
    w->btn_DateClick();
    EXPECT_EQ(w->pending->currentNumber(), QStringLiteral("CJ16030410001"));
    EXPECT_EQ(val("select j_jhrq from jxc_jhd where j_sn='CJ16030410001'"), "2016-03-04");
    EXPECT_EQ(val("select count(*) from jxc_jhsp where j_sn='CJ16030410001'"), "1");
    // Shared variables that must be empty again once the dialog is done, so that no stale value
    // reaches the next window.
    EXPECT_TRUE(modiDateOk.isEmpty());
    EXPECT_TRUE(selGSn.isEmpty());
}

// 修改 of a pending receipt, saved unchanged, keeps the receipt's own supplier even one
// set 禁用 since; audited, the payable stays on that supplier.
TEST_F(CgjhPending, TheHeaderDialogKeepsTheReceiptsOwnSupplier)
{
    registerCgjhWindows();
    execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100002','新华书店','XHSD',1)");
    Receipt r;
    r.ghs = "100002";
    receipt(r, {{"10010001", 2, 10}});
    TF_Cgjh* w = open();
    ASSERT_EQ(listed(w), 1);
    hooks->expectDialog(QStringLiteral("TF_ModiDateJh"), [](QDialog* d) {
        auto* f = static_cast<TF_ModiDateJh*>(d);
        // The disabled supplier still has to be selected here; otherwise saving the unchanged
        // dialog would put another supplier, or none, on the receipt.
        EXPECT_EQ(f->comGhs->currentSn(), "100002");
        EXPECT_EQ(f->comGhs->currentText(), "新华书店");
        f->findChild<QPushButton*>("btnSave")->click();
        return f->result();
    });
    w->btn_DateClick();
    EXPECT_EQ(val("select ghs_sn from jxc_jhd where j_sn='CJ16030110001'"), "100002");
    hooks->answerYes(QStringLiteral("您的操作将审核当前列表中所有未审核的单据"));
    w->btn_CheckClick();
    // group_concat joins every match, so the plain code also proves that there is exactly one
    // payable entry.
    EXPECT_EQ(val("select group_concat(k_ghskh) from jxc_ysyfk where gl_djh='CJ16030110001'"), "100002");
}

// A receipt that pays money on an account no longer in the file (a peer program wrote
// it, an older file kept it) is refused at its audit: nothing is posted to a name no
// list offers, and audit all goes on with the next.
TEST_F(CgjhPending, AnAuditRefusesAnAccountThatIsGone)
{
    Receipt paid;
    // Pays the full 2 × 10, so the audit would have to book money on the missing account.
    paid.sf = 20;
    paid.account = "旧账户";
    receipt(paid, {{"10010001", 2, 10}});
    Receipt unpaid;
    unpaid.sn = "CJ16030110002";
    unpaid.account = "旧账户";
    receipt(unpaid, {{"10010002", 1, 10}});
    TF_Cgjh* w = open();
    ASSERT_EQ(listed(w), 2);
    hooks->answerYes(QStringLiteral("您的操作将审核当前列表中所有未审核的单据"));
    // Matched in full, so the refusal may name this receipt only; the unpaid one must not appear
    // in it.
    hooks->expectMessage(QStringLiteral("CJ16030110001：采购进货单CJ16030110001的账户不存在，不能审核！\r\n"), ui::Ok, true);
    w->btn_CheckClick();
    EXPECT_TRUE(hooks->allDone());
    EXPECT_EQ(val("select j_status from jxc_jhd where j_sn='CJ16030110001'"), "0");
    // The refusal must leave nothing half posted, neither in the cash entries nor in the payables.
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh='CJ16030110001'"), "0");
    EXPECT_EQ(val("select count(*) from jxc_ysyfk where gl_djh='CJ16030110001'"), "0");
    // Paying nothing, the other names no account it moves money on: it posts.
    EXPECT_EQ(val("select j_status from jxc_jhd where j_sn='CJ16030110002'"), "1");
}

// The number on the entry tab is not stored in any table until a line is added, yet renumbering
// another receipt must not hand it out. Otherwise two receipts would share one number and mix
// their lines.
TEST_F(CgjhPending, AReceiptMovedToTheEntryTabsDayNeverTakesTheNumberItShows)
{
    registerCgjhWindows();
    const QDate today = QDate::currentDate();
    const QString day = today.toString(u"yyMMdd");
    Receipt a;
    a.sn = "CJ" + day + "10001";
    a.date = today.toString(Qt::ISODate);
    receipt(a, {{"10010001", 1, 10}});
    // Copies the date along with the rest, so today has the numbers ending in 10001 and 10002 and
    // the entry tab shows 10003.
    Receipt b = a;
    b.sn = "CJ" + day + "10002";
    receipt(b, {{"10010001", 2, 10}});
    Receipt moved;
    moved.sn = "CJ" + today.addDays(-1).toString(u"yyMMdd") + "10001";
    moved.date = today.addDays(-1).toString(Qt::ISODate);
    receipt(moved, {{"10010002", 3, 5}});
    const QString entry = "CJ" + day + "10003";

    // The clerk: the entry tab shows the next number of today; on the pending tab the
    // receipt of yesterday is moved to today; back on the entry tab, a line and F5.
    QString renumbered;
    // Runs inside showModal() below. The header dialog is queued from within, since it opens while
    // this window is still up.
    hooks->expectDialog(QStringLiteral("TF_Cgjh"), [&](QDialog* d) {
        auto* w = static_cast<TF_Cgjh*>(d);
        EXPECT_EQ(w->number(), entry);
        w->tabs->setCurrentIndex(1);
        w->pending->locate(moved.sn);
        EXPECT_EQ(w->pending->currentNumber(), moved.sn);
        hooks->expectDialog(QStringLiteral("TF_ModiDateJh"), [&](QDialog* md) {
            auto* f = static_cast<TF_ModiDateJh*>(md);
            f->dateCg->setDate(today);
            EXPECT_NE(f->gldjh->text(), entry) << "the number the entry tab shows";
            EXPECT_TRUE(f->btnSaveClick());
            return f->result();
        });
        w->btn_DateClick();
        // Kept for the checks made after the window has closed.
        renumbered = w->pending->currentNumber();
        w->tabs->setCurrentIndex(0);
        EXPECT_EQ(w->number(), entry);
        EXPECT_EQ(w->lineCount(), 0) << "the moved receipt's line shows in the entry tab";
        scan(w, "9787000000011");
        savePending(w);
        return int(QDialog::Accepted);
    });
    ui::keptForm(F_Cgjh)->showModal();

    // 10003 is held by the entry tab, so the moved receipt gets the number after it.
    EXPECT_EQ(renumbered, "CJ" + day + "10004");
    EXPECT_EQ(val("select count(*) from jxc_jhd where j_sn=?1", entry), "1");
    EXPECT_EQ(val("select count(*) from jxc_jhd where j_sn=?1", renumbered), "1");
    // The scanned book is on the entry receipt and the moved book on the renumbered one, with no
    // line in the wrong place.
    EXPECT_EQ(val("select group_concat(g_sn) from jxc_jhsp where j_sn=?1", entry), "10010001");
    EXPECT_EQ(val("select group_concat(g_sn) from jxc_jhsp where j_sn=?1", renumbered), "10010002");
    // Each audits on its own lines; none is lost.
    TF_Cgjh* w = open();
    hooks->answerYes(QStringLiteral("您的操作将审核当前列表中所有未审核的单据，确认吗？"));
    w->btn_CheckClick();
    // The two receipts of today, the moved one and the one entered in the window.
    EXPECT_EQ(val("select count(*) from jxc_jhd where j_status=1"), "4");
    EXPECT_EQ(listed(w), 0);
}

} // namespace
