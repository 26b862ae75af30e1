// The stock-take window's entry details, its pending and query tabs, their gates
// and rights, and how it is reached.
#include "kcpd_window_fixture.h"
#include "../support/pdf_text.h"
#include "foundation/docwin/pending_tab.h"
#include "inventory/kcpd_post.h"
#include "masterdata/staff_windows.h"
#include "masterdata/tf_user2.h"
#include "platform/report/preview.h"
#include "sales/tf_modidate.h"
#include "shell/tf_mainform.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

// Adds helpers that write sheets and ledger rows straight into the tables. A test can so begin
// with several sheets of a fixed past day, in either warehouse, without going through the entry
// tab; the window then has to be opened or searched to show them.
class KcpdLists : public KcpdWindowTest {
protected:
    // A pending sheet as the entry tab saves it, its lines counting the stock as it stands.
    static void pending(const char* djh, const char* ck, const QList<QPair<const char*, double>>& counts,
                        const char* date = "2016-03-10")
    {
        // The header goes in without its totals; they are filled in at the end from the lines.
        execSql(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_rq,pd_note,pd_status,pd_checker,pd_chkrq,ck_sn,u_sn,a_name) "
                               "values (?1,?2,'',0,'','',?3,'100001','admin')"),
                {p(djh), p(date), p(ck)});
        for (const auto& [g, counted] : counts) {
            // Stock and cost are read at this moment, so a sheet has to be written before the test
            // moves the stock it is meant to have counted.
            const double kc = stock(g, ck), cost = stock(g, ck, "kc_cbj");
            // The value is the difference at cost: 8 counted against 10 at cost 3 gives -6. The
            // sixth parameter is used twice, so both stock columns get the same figure.
            execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,pd_dj,pd_zje,kc_sl,kc_zsl,a_name) "
                                   "values (?1,?2,?3,?4,?5,?6,?6,'admin')"),
                    {p(djh), p(g), p(counted), p(cost), p((counted - kc) * cost), p(kc)});
        }
        // Has to follow the lines, because the header's counted and book totals are summed from
        // them.
        TF_Kcpd::updatePdsl(QString::fromLatin1(djh));
    }
    // Makes the sheet the current row of the pending list and refreshes what the window shows for
    // it. The comma expression turns the refresh into true, and it is skipped when the number is
    // not found. The window must be open, since F_Kcpd is used.
    static bool locatePending(const char* djh)
    {
        return DM().Q(QStringLiteral("Q_Kcpd")).locate(QStringLiteral("gl_djh"), QString::fromLatin1(djh)) &&
               (F_Kcpd->setKcpdList(), true);
    }
    // Counted total and book total of the header, as "15/15", to check that they follow the lines.
    static QString header(const char* djh)
    {
        return val(QStringLiteral("select printf('%g/%g',pd_sl,kc_sl) from jxc_kcpd where gl_djh=?1"), {p(djh)});
    }
    // A sale of a counted goods on a later day than the sheets.
    static void laterSale(const char* djh, const char* date)
    {
        // Quantity 0 leaves stock and totals alone; the date and the goods are what the gates
        // react to.
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl) "
                               "values ('xs',?1,?2,'10010001','100002',0)"),
                {p(djh), p(date)});
    }
};

// Draft lines are stored under a number and an operator's name before any header exists. The test
// follows one draft as its date changes and as another operator's lines occupy its number, and
// checks whose lines each step moves or removes.
TEST_F(KcpdLists, EntryDraftsFollowTheirNumberAndTheirOperator)
{
    ScriptedHooks hooks;
    auto* f = open();
    // Picking several goods at once counts each at its stock; the already-added
    // message comes once for the whole batch.
    pick(hooks, {{"10010001", "9"}});
    f->btnAddClick();
    hooks.expectDialog(QStringLiteral("F_Kcpd_Add"), [&hooks](QDialog* d) {
        auto* add = static_cast<TF_Kcpd_Add*>(d);
        EXPECT_EQ(add->goods1()->visibleRowCount(), 2) << "the goods with stock in the warehouse";
        // Both goods are selected, but 10010001 is already on the sheet. Only 10010002 reaches the
        // basket, with its stock of 5 as the count, and no quantity dialog opens for it.
        add->goods1()->view()->selectAll();
        const QString added = QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！");
        hooks.expectMessage(added, ui::Ok, true);
        add->btnAddSelectedClick();
        EXPECT_EQ(add->basket()->visibleRowCount(), 1);
        EXPECT_EQ(add->basket()->dataSet()->fieldByName(QStringLiteral("ts_sl")).asString(), QStringLiteral("5"));
        hooks.expectMessage(added, ui::Ok, true);
        add->btnAddSelectedClick();   // a new batch: said once more, nothing added twice
        EXPECT_EQ(add->basket()->visibleRowCount(), 1);
        add->btnOKClick();
        // Returns the result that the OK handler set, so the window sees the dialog end as it
        // would for an operator.
        return add->result();
    });
    f->btnAddClick();
    EXPECT_EQ(val(QStringLiteral("select group_concat(printf('%s:%g/%g',g_sn,pd_sl,kc_sl),'|') from (select * from "
                                 "jxc_kcpdsp order by id)")),
              QStringLiteral("10010001:9/10|10010002:5/5"));

    // 修改 edits the line's count and its value at the line's own cost.
    execSql(QStringLiteral("update jxc_kcsp set kc_cbj=9"));
    // The edit works on the current row, so the line is located first. The stock's cost was raised
    // to 9 just before, to tell it apart from the line's own cost of 2.
    TF_Kcpd::lines().locate(QStringLiteral("g_sn"), QStringLiteral("10010002"));
    hooks.expectDialog(QStringLiteral("F_Kcpd_Sele"), [](QDialog* d) {
        auto* s = static_cast<TF_Kcpd_Sele*>(d);
        EXPECT_EQ(s->tSl()->text(), QStringLiteral("5"));
        s->tSl()->setText(QStringLiteral("2.5"));
        s->btnOKClick();
        return s->result();
    });
    f->btnModiClick();
    // (2.5 - 5) * 2 = -5; the stock's new cost of 9 would have given -22.5.
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g',pd_sl,pd_zje) from jxc_kcpdsp where g_sn='10010002'")),
              QStringLiteral("2.5/-5"));
    // 9 + 2.5, so the total on screen is renewed by the edit.
    EXPECT_EQ(f->tPdsl()->text(), QStringLiteral("11.5"));

    // A new date moves the draft to a number of that day.
    f->dateCg()->setText(QStringLiteral("2016-03-05"));
    f->dateCgChange();
    // The number is PD, the date as yymmdd and a running number that starts at 10001. The lines
    // move with it, so both are still shown.
    EXPECT_EQ(f->labelDjh()->text(), QStringLiteral("PD16030510001"));
    EXPECT_EQ(f->grid()->visibleRowCount(), 2);

    // Another operator's lines under the number: the picker moves ours to a fresh one.
    goods("10010003");
    // The new goods need stock in the counted warehouse, otherwise the picker would not offer
    // them.
    opening("10010003", kOut, 2, 1);
    execSql(QStringLiteral("update jxc_kcpdsp set a_name='other'"));
    // The lines were handed to another operator directly in the table, so the window has to read
    // them again.
    f->openGridViewData();
    pick(hooks, {{"10010003", "1"}});
    f->btnAddClick();
    // The foreign lines keep 10001 and the picked line goes to 10002; without the move the two
    // drafts would end up in one sheet.
    EXPECT_EQ(f->djh(), QStringLiteral("PD16030510002"));
    EXPECT_EQ(f->grid()->visibleRowCount(), 1);
    // Nor does a date change put the draft under a number another operator's draft holds.
    f->dateCg()->setText(QStringLiteral("2016-03-06"));
    // The draft moves away to the 6th and then back to the 5th, where 10001 is still held by the
    // other operator, so it gets 10002 again.
    f->dateCgChange();
    f->dateCg()->setText(QStringLiteral("2016-03-05"));
    f->dateCgChange();
    EXPECT_EQ(f->djh(), QStringLiteral("PD16030510002"));

    // 删除 takes every line of the goods under the number.
    execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,a_name) values ('PD16030510002','10010003',2,2,'other')"));
    hooks.answerYes(QStringLiteral("您确定要删除当前选中的商品吗！"));
    f->btnDeleClick();
    // The line just inserted for the other operator goes too: the deletion looks at number and
    // goods, not at who wrote the line.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcpdsp where gl_djh='PD16030510002'")), QStringLiteral("0"));
    // With no lines left, nothing ties the sheet to a warehouse, and it can be chosen again.
    EXPECT_TRUE(f->comCk()->isEnabled());

    // Closing with a draft and answering No drops only this operator's lines.
    pick(hooks, {{"10010002", "4"}});
    f->btnAddClick();
    // Cancel refuses the close and keeps the draft, which is why the same question can be asked
    // again below.
    hooks.expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::Cancel, true);
    EXPECT_FALSE(f->formCloseQuery());
    hooks.expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::No, true);
    EXPECT_TRUE(f->formCloseQuery());
    // Both lines left belong to the other operator under 10001; the line just picked under 10002
    // is gone.
    EXPECT_EQ(val(QStringLiteral("select group_concat(gl_djh||':'||a_name) from jxc_kcpdsp")),
              QStringLiteral("PD16030510001:other,PD16030510001:other"));
    EXPECT_TRUE(hooks.allDone());
}

// Each button acts on the current sheet or line of the pending list, so the test locates its
// target before a click unless the list already stands on it. The header totals are checked after
// each change of a line.
TEST_F(KcpdLists, PendingTabEditsRedatesAndDeletesSheets)
{
    pending("PD16031010001", kOut, {{"10010001", 8}});
    pending("PD16031010002", kIn, {{"10010001", 6}});
    ScriptedHooks hooks;
    auto* f = open();
    f->btnSearch2Click();
    ASSERT_EQ(f->shGrid()->visibleRowCount(), 2);
    // The list opens on the later number, which the first click below relies on.
    EXPECT_EQ(f->pendingDjh(), QStringLiteral("PD16031010002")) << "newest first";

    // Goods added to a pending sheet are counted in its own warehouse.
    hooks.expectDialog(QStringLiteral("F_Kcpd_Add"), [&hooks](QDialog* d) {
        auto* add = static_cast<TF_Kcpd_Add*>(d);
        EXPECT_EQ(add->goods1()->visibleRowCount(), 1) << "only 10010001 has stock in the second warehouse";
        // Only the beginning of the message is given here. The one good on offer is already on
        // this sheet, so nothing can be added.
        hooks.expectMessage(QStringLiteral("该商品已添加"));
        add->btnAddSelectedClick();
        add->btnOKClick();
        return int(QDialog::Rejected);
    });
    f->btnShAddClick();
    ASSERT_TRUE(locatePending("PD16031010001"));
    pick(hooks, {{"10010002", "7"}});
    f->btnShAddClick();
    // 8 + 7 counted against 10 + 5 in the books.
    EXPECT_EQ(header("PD16031010001"), QStringLiteral("15/15")) << "the header follows its lines";
    // The list is read again after the addition and must come back to the same sheet, not to the
    // newest.
    EXPECT_EQ(f->pendingDjh(), QStringLiteral("PD16031010001"));

    hooks.expectDialog(QStringLiteral("F_Kcpd_Sele"), [](QDialog* d) {
        auto* s = static_cast<TF_Kcpd_Sele*>(d);
        s->tSl()->setText(QStringLiteral("4"));
        s->btnOKClick();
        return s->result();
    });
    DM().Q(QStringLiteral("Q_Kcpdsp2")).locate(QStringLiteral("g_sn"), QStringLiteral("10010002"));
    f->btnShModiClick();
    // The count goes from 7 to 4, so 8 + 4 = 12; the book total keeps the stock recorded on the
    // lines.
    EXPECT_EQ(header("PD16031010001"), QStringLiteral("12/15"));
    // (4 - 5) * 2 = -2.
    EXPECT_EQ(val(QStringLiteral("select printf('%g',pd_zje) from jxc_kcpdsp where g_sn='10010002'")), QStringLiteral("-2"));

    // Re-dated through the change-date dialog: a number of the new day for header and lines.
    hooks.expectDialog(QStringLiteral("TF_ModiDate"), [](QDialog* d) {
        auto* m = static_cast<TF_ModiDate*>(d);
        // The dialog has to open with the number and date of the located sheet, not with those of
        // the newest one.
        EXPECT_EQ(m->gldjh->text(), QStringLiteral("PD16031010001"));
        EXPECT_EQ(m->dateCg->text(), QStringLiteral("2016-03-10"));
        m->dateCg->setText(QStringLiteral("2016-03-12"));
        m->btnSaveClick();
        return m->result();
    });
    f->btnModiDateClick();
    // The new day has no sheets yet, so the number starts at 10001 again, and the list stays on
    // the renumbered sheet.
    EXPECT_EQ(f->pendingDjh(), QStringLiteral("PD16031210001"));
    // Header and lines are joined by the number alone; had the two lines kept the old one, they
    // would belong to no sheet.
    EXPECT_EQ(val(QStringLiteral("select pd_rq||'/'||(select count(*) from jxc_kcpdsp where gl_djh='PD16031210001') from "
                                 "jxc_kcpd where gl_djh='PD16031210001'")),
              QStringLiteral("2016-03-12/2"));

    // Deleting the last line deletes the sheet; 删除单据 deletes header and lines.
    ASSERT_TRUE(locatePending("PD16031010002"));
    hooks.answerYes(QStringLiteral("您确定要删除当前选中的商品吗！"));
    // The sheet has a single line, so this one click has to remove the header as well.
    f->btnShDeleClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcpd where gl_djh='PD16031010002'")), QStringLiteral("0"));
    ASSERT_EQ(f->shGrid()->visibleRowCount(), 1);
    hooks.answerYes(QStringLiteral("您确定要删除“待审核”单据吗！"));
    f->btnDeleDjClick();
    // The two counts are added, so 0 means that neither a header nor a stray line is left.
    EXPECT_EQ(val(QStringLiteral("select (select count(*) from jxc_kcpd)+(select count(*) from jxc_kcpdsp)")),
              QStringLiteral("0"));
    EXPECT_FALSE(f->pending()->btnLineAdd->isEnabled()) << "no sheet, no line buttons";
    EXPECT_TRUE(hooks.allDone());
}

// A gate refuses an audit or un-audit when the sheet's goods have business on a later day. In the
// operations on the whole list a refused sheet does not stop the others, and the reasons come in
// one message at the end.
TEST_F(KcpdLists, GatesRefuseAndAuditAllGathersTheRefusals)
{
    pending("PD16031010001", kOut, {{"10010001", 8}});
    pending("PD16031010002", kOut, {{"10010002", 6}});
    pending("PD16031010003", kIn, {{"10010001", 3}});
    // The sale is of 10010001, which sheets 1 and 3 count in different warehouses, and both are
    // refused for it. Sheet 2 counts other goods and passes.
    laterSale("XS16031100001", "2016-03-11");
    // The expected texts come from the gate itself, so the test checks that the window passes them
    // on in the right order and does not depend on their wording.
    const QString refusal1 = kcpd::getPdMsg(QStringLiteral("PD16031010001"), QStringLiteral("2016-03-10"));
    const QString refusal3 = kcpd::getPdMsg(QStringLiteral("PD16031010003"), QStringLiteral("2016-03-10"));
    // An empty refusal would mean that the gate let the sheet through, and the comparison below
    // would prove nothing.
    ASSERT_FALSE(refusal1.isEmpty());
    const QString before = books();
    ScriptedHooks hooks;
    auto* f = open();
    f->btnSearch2Click();

    // One sheet: its refusal and nothing written.
    ASSERT_TRUE(locatePending("PD16031010001"));
    hooks.answerYes(QStringLiteral("您确定要审核当前选中的单据吗！"));
    hooks.expectMessage(refusal1, ui::Ok, true);
    f->btnCheckOneClick();
    EXPECT_EQ(books(), before);
    EXPECT_EQ(f->pendingDjh(), QStringLiteral("PD16031010001")) << "it stays pending";

    // All: the sheet of the other goods is audited; the two refusals come together.
    hooks.answerYes(QStringLiteral("您的操作将审核当前所有未审核的单据"));
    // The reasons follow the order of the list, newest sheet first, hence 3 before 1.
    hooks.expectMessage(refusal3 + refusal1, ui::Ok, true);
    f->btnCheckAllClick();
    EXPECT_EQ(val(QStringLiteral("select group_concat(gl_djh||':'||pd_status) from (select * from jxc_kcpd order by id)")),
              QStringLiteral("PD16031010001:0,PD16031010002:1,PD16031010003:0"));
    EXPECT_EQ(f->shGrid()->visibleRowCount(), 2);

    // Un-audit: 明细表 refuses the button; a later sale of the sheet's goods refuses the
    // sheet, and 取消审核 of the list gathers the refusals of every listed sheet.
    execSql(QStringLiteral("delete from jxc_goodslist where gl_djh='XS16031100001'"));
    // With the sale removed, sheet 1 can be posted too, which gives two audited sheets for the
    // un-audit.
    kcpd::checkDj(QStringLiteral("PD16031010001"));
    // One later sale for each of the two goods, so that both audited sheets are refused.
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl) "
                           "values ('xs','XS16031200001','2016-03-12','10010001','100002',0),"
                           "('xs','XS16031200002','2016-03-12','10010002','100002',0)"));
    // The query starts at the current month by default and would miss sheets of 2016.
    f->date1()->setText(QStringLiteral("2016-03-01"));
    f->setView(1);
    hooks.expectMessage(QStringLiteral("取消审核操作只能在“单据表”进行。"), ui::Ok, true);
    f->btnUnCheckClick();
    f->setView(0);
    ASSERT_EQ(f->viewGrid(0)->visibleRowCount(), 2);
    const QString back1 = kcpd::getPdMsg2(QStringLiteral("PD16031010001"), QStringLiteral("2016-03-10"));
    const QString back2 = kcpd::getPdMsg2(QStringLiteral("PD16031010002"), QStringLiteral("2016-03-10"));
    hooks.answerYes(QStringLiteral("您确定要取消审核当前选中的单据吗！"));
    // The menu acts on the current row alone, which is the newest sheet, number 2.
    hooks.expectMessage(back2, ui::Ok, true);
    f->menuUnCheckClick();
    const QString audited = books();
    hooks.answerYes(QStringLiteral("您的操作将取消当前所有已审核的单据"));
    // Every listed sheet is tried, and the reasons come in list order, 2 before 1.
    hooks.expectMessage(back2 + back1, ui::Ok, true);
    f->btnUnCheckClick();
    EXPECT_EQ(books(), audited);
    EXPECT_EQ(f->viewGrid(0)->visibleRowCount(), 2);
    EXPECT_TRUE(hooks.allDone());
}

// The handlers are called directly although the buttons are disabled, so the test shows that they
// check the right themselves and do not rely on the button's state.
TEST_F(KcpdLists, WithoutTheAuditRightNothingIsAuditedOrTakenBack)
{
    pending("PD16031010001", kOut, {{"10010001", 8}});
    // The eighth flag of kcgl is 0. The next test gives a role with all flags set, and there the
    // un-audit button is enabled.
    execSql(QStringLiteral("insert into jxc_role (r_sn,r_name,kcgl) values ('200001','库管','1111111011')"));
    loginRSn = QStringLiteral("200001");
    ScriptedHooks hooks;
    auto* f = open();
    EXPECT_FALSE(f->btnUnCheck()->isEnabled());
    EXPECT_FALSE(f->pending()->btnAuditAll->isEnabled());
    f->btnSearch2Click();
    f->btnCheckAllClick();
    f->btnCheckOneClick();
    // Posts the sheet without going through the window, so that there is something to take back.
    kcpd::checkDj(QStringLiteral("PD16031010001"));
    f->date1()->setText(QStringLiteral("2016-03-01"));
    f->showQueryTab();
    f->btnUnCheckClick();
    f->menuUnCheckClick();
    // Still audited, so neither the button nor the menu took the sheet back.
    EXPECT_EQ(val(QStringLiteral("select pd_status from jxc_kcpd")), QStringLiteral("1"));
    // Without the right not even the confirming question appears.
    EXPECT_TRUE(hooks.shown().isEmpty());
}

// There are one pending and one audited sheet in each warehouse, so every list should show exactly
// one row; a list that ignored the binding would show two.
TEST_F(KcpdLists, OperatorsBoundToWarehousesSeeOnlyTheirOwn)
{
    pending("PD16031010001", kOut, {{"10010001", 8}});
    pending("PD16031010002", kIn, {{"10010001", 3}});
    pending("PD16031010003", kOut, {{"10010002", 4}});
    pending("PD16031010004", kIn, {{"10010001", 4}});
    kcpd::checkDj(QStringLiteral("PD16031010003"));
    kcpd::checkDj(QStringLiteral("PD16031010004"));
    execSql(QStringLiteral("insert into jxc_role (r_sn,r_name,kcgl) values ('200001','库管','1111111111')"));
    // The operator's number is entered in the second warehouse's list, each entry being closed by
    // a comma. Together with the setting and the two login values below it has to be in place
    // before the window opens, since the warehouse box is filled by then.
    execSql(QStringLiteral("update jxc_ckxx set ck_asn='100009,' where ck_sn='100002'"));
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("200001");
    loginASn = QStringLiteral("100009");
    ScriptedHooks hooks;
    auto* f = open();
    ASSERT_EQ(f->comCk()->count(), 1);
    EXPECT_EQ(f->comCk()->currentSn(), QLatin1String(kIn));
    EXPECT_TRUE(f->btnUnCheck()->isEnabled());
    f->btnSearch2Click();
    ASSERT_EQ(f->shGrid()->visibleRowCount(), 1);
    EXPECT_EQ(f->pendingDjh(), QStringLiteral("PD16031010002"));
    f->date1()->setText(QStringLiteral("2016-03-01"));
    f->showQueryTab();
    ASSERT_EQ(f->viewGrid(0)->visibleRowCount(), 1);
    f->setView(1);
    ASSERT_EQ(f->viewGrid(1)->visibleRowCount(), 1);
    // Sheet 4 is the audited one of the second warehouse; sheet 3, audited in the first, must not
    // appear in the line view either.
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Kcpdcx2")).fieldByName(QStringLiteral("gl_djh")).asString(),
              QStringLiteral("PD16031010004"));
}

// Two ways the audit parts from the letter of the books' old routine, kept because they
// keep stock and ledger in step: a stock row missing at the audit is made, and a handler
// no longer on file does not stop the count from being posted.
TEST_F(KcpdLists, TheAuditPostsWhatItWritesToTheLedger)
{
    pending("PD16031010001", kOut, {{"10010001", 8}, {"10010002", 7}});
    execSql(QStringLiteral("update jxc_kcpd set u_sn='999999'"));
    // The goods' stock row went (its ledger with it) after the sheet was written.
    execSql(QStringLiteral("delete from jxc_kcsp where g_sn='10010002' and ck_sn='100001'"));
    // The ledger rows and the goods' total go with the stock row, so that the books agree at zero
    // before the audit.
    execSql(QStringLiteral("delete from jxc_goodslist where g_sn='10010002'"));
    execSql(QStringLiteral("update jxc_goods set g_kc=0 where g_sn='10010002'"));
    // The line is rewritten as a count against no stock, so its difference is the full 7 and its
    // value 7 * 2 = 14.
    execSql(QStringLiteral("update jxc_kcpdsp set kc_sl=0,kc_zsl=0,pd_zje=pd_sl*pd_dj where g_sn='10010002'"));
    ScriptedHooks hooks;
    kcpd::checkDj(QStringLiteral("PD16031010001"));
    // The missing row is made and takes the difference: 0 + 7 = 7. The other goods had their row
    // and go from 10 to 8.
    EXPECT_DOUBLE_EQ(stock("10010002", kOut), 7);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 8);
    // Two ledger rows, one for each line, and an empty handler name because 999999 is on no staff
    // record. A NULL name would have made the whole text NULL.
    EXPECT_EQ(val(QStringLiteral("select count(*)||'/'||max(u_name) from jxc_goodslist where gl_flag='pd'")), QStringLiteral("2/"));
    expectBooksAgree();
}

// Walks through the window once as an operator would, taking a picture of each tab, and ends by
// reaching it from the main form. The draft entered on the way is left unsaved on purpose for the
// last check.
TEST_F(KcpdLists, StaffPickerNavigationAndScreenshots)
{
    // The staff picker has to be registered before the window can open it.
    registerStaffWindows();
    pending("PD16031010001", kOut, {{"10010001", 8}, {"10010002", 6}});
    pending("PD16031010002", kIn, {{"10010001", 5}});
    kcpd::checkDj(QStringLiteral("PD16031010002"));
    ScriptedHooks hooks;
    auto* f = open();
    // Only the first of the two has u_kc set, so the handler box must offer that one and leave out
    // the salesman.
    execSql(QStringLiteral("insert into jxc_user (u_sn,u_name,u_kc,u_xs) values ('100002','库管乙',1,0),('100003','销售丙',0,1)"));
    hooks.expectDialog(QStringLiteral("F_User2"), [](QDialog* d) {
        auto* picker = static_cast<TF_User2*>(d);
        // the person is chosen in the picker's grid, as the operator does
        EXPECT_TRUE(inventory_test::pickShownRow(picker->grid, "u_name", QStringLiteral("库管乙")));
        picker->btnOKClick();
        return picker->result();
    });
    f->btnUserSeleClick();
    // The default handler 100001 and the one just picked.
    EXPECT_EQ(f->comUser()->count(), 2) << "only the stock handlers";
    EXPECT_EQ(f->comUser()->currentSn(), QStringLiteral("100002"));

    pick(hooks, {{"10010001", "9"}, {"10010002", "5"}});
    f->btnAddClick();
    f->tNote()->setText(QStringLiteral("月末盘点"));
    f->resize(1100, 640);
    testing_support::saveScreenshot(f, QStringLiteral("kcpd_entry"));
    f->tabs()->setCurrentIndex(1);
    f->btnSearch2Click();
    testing_support::saveScreenshot(f, QStringLiteral("kcpd_pending"));
    // The pending sheet as printed.
    folder->copyFromProgram(QStringLiteral("report"));
    const QString pdf = folder->path() + QStringLiteral("pd.pdf");
    hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    // Prints the sheet that is current in the pending list, not the draft on the entry tab.
    f->btnViewClick();
    const QString text = testing_support::pdfText(pdf);
    for (const QString& s : {QStringLiteral("库存盘点单"), QStringLiteral("PD16031010001"), QStringLiteral("2016-03-10"),
                             QStringLiteral("书10010002"), QStringLiteral("主仓库"), QStringLiteral("默认员工")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // The picture of the print is copied only when a folder for screenshots is set.
    if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/kcpd_print.png");
    f->tabs()->setCurrentIndex(2);
    f->date1()->setText(QStringLiteral("2016-03-01"));
    f->showQueryTab();
    testing_support::saveScreenshot(f, QStringLiteral("kcpd_query"));
    // the audited sheet names who audited it
    const QString audited = folder->path() + QStringLiteral("pd_audited.pdf");
    hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(audited));
        return int(QDialog::Accepted);
    });
    f->btnView1Click();
    // The sheet was posted by a direct call, yet its print names the logged-in operator as
    // auditor.
    EXPECT_TRUE(testing_support::pdfText(audited).contains(QStringLiteral("审核人：") + loginAName))
        << testing_support::pdfText(audited).toStdString();
    f->setView(1);
    testing_support::saveScreenshot(f, QStringLiteral("kcpd_query_lines"));
    // The handler stays registered until the entry tab's add button opens the goods dialog; it
    // takes its picture and cancels, so the draft gets no further line.
    hooks.expectDialog(QStringLiteral("F_Kcpd_Add"), [](QDialog* d) {
        d->resize(1100, 600);
        testing_support::saveScreenshot(d, QStringLiteral("kcpd_add"));
        return int(QDialog::Rejected);
    });
    f->tabs()->setCurrentIndex(0);
    f->btnAddClick();

    F_MainForm = new TF_MainForm();
    F_MainForm->showPanel(3);
    EXPECT_TRUE(F_MainForm->button(QStringLiteral("btn_Menu3_Btn4"))->isEnabled());
    // The window runs as a dialog from the main form, so its handler is set before the navigation
    // click and cancels it again.
    hooks.expectDialog(QStringLiteral("F_Kcpd"), [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("库存盘点"));
        EXPECT_EQ(static_cast<TF_Kcpd*>(d)->tabs()->currentIndex(), 0);
        return int(QDialog::Rejected);
    });
    F_MainForm->navClick(QStringLiteral("btn_Menu3_Btn4"));
    // The sheets written by the helpers are of 2016, so today's first number is free and was the
    // one the draft was stored under.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcpdsp where gl_djh=?1"), {p(todayNumber())}), QStringLiteral("0"))
        << "a draft left under the new number is dropped when the window is shown again";
    // The main form is reached through a global pointer, which is cleared after the delete so that
    // nothing follows it to a destroyed window.
    delete F_MainForm;
    F_MainForm = nullptr;
    EXPECT_TRUE(hooks.allDone());
}

} // namespace
