// The loss and overflow window's pending and query tabs, and how it is reached.
#include "bsby_window_fixture.h"
#include "../support/window_look.h"
#include "../support/pdf_text.h"
#include "foundation/docwin/pending_tab.h"
#include "inventory/bsby_post.h"
#include "inventory/tf_bsby_cx.h"
#include "masterdata/staff_windows.h"
#include "masterdata/tf_user2.h"
#include "platform/report/preview.h"
#include "sales/tf_modidate.h"
#include "shell/tf_mainform.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

// Seeds loss (BS) and overflow (BY) reports straight into the tables, then drives the window's
// pending and query tabs as an operator would. Going past the entry tab lets a test choose the
// report number, the date and the price. The helpers are static and keep no state, so what a test
// seeded lives in the database alone.
class BsbyLists : public BsbyWindowTest {
protected:
    // A pending report as the entry tab saves it.
    static void pending(const char* djh, const char* ck, const char* g, double sl, double dj, const char* note = "",
                        const char* date = "2016-03-10")
    {
        // The first two letters of the number choose the tables and the column prefix.
        // "BS16031010001" gives "bs", so the statement below writes jxc_bsd and bs_bsrq; "BY..."
        // gives jxc_byd and by_byrq. A number with another prefix would name tables these tests do
        // not use.
        const QString k = QString::fromLatin1(djh).left(2).toLower();
        // arg() fills every %1 with the prefix, while ?1 to ?4 are bound as values. Status 0 with
        // an empty checker and check date is what makes the report pending.
        execSql(QStringLiteral("insert into jxc_%1d (gl_djh,ck_sn,%1_%1rq,%1_status,%1_checker,%1_chkrq,u_sn,%1_note,a_name) "
                               "values (?1,?2,?3,0,'','','100001',?4,'admin')")
                    .arg(k),
                {p(djh), p(ck), p(date), p(note)});
        // A report starts with one line; call line() again with the same number for more.
        line(djh, g, sl, dj);
    }
    // Adds a line to a report by number alone. The stock is not touched, since goods move only
    // when the report is audited.
    static void line(const char* djh, const char* g, double sl, double dj)
    {
        const QString k = QString::fromLatin1(djh).left(2).toLower();
        // The amount is computed in SQL as quantity times price, so 2 at 3 is stored as 6 and a
        // seeded line agrees with itself.
        execSql(QStringLiteral("insert into jxc_%1sp (gl_djh,g_sn,%1_sl,%1_dj,%1_zje,a_name) values (?1,?2,?3,?4,?3*?4,'admin')")
                    .arg(k),
                {p(djh), p(g), p(sl), p(dj)});
    }
    static bool locatePending(const char* djh)
    {
        // Moving the dataset's cursor does not by itself load the report's lines here, so
        // setShspList() is called after it. The && skips that call when the number is not in the
        // list, and the comma operator turns the call into true. The window must be open, because
        // F_Bsby is used directly.
        return DM().Q(QStringLiteral("Q_Bsbysh")).locate(QStringLiteral("gl_djh"), QString::fromLatin1(djh)) &&
               (F_Bsby->pending()->setShspList(), true);
    }
};

// Runs as one long story: the later stock and register figures depend on the edits made before
// them, so a step cannot be moved or dropped without working out the totals again.
TEST_F(BsbyLists, PendingTabEditsRedatesDeletesAndAuditsEachByItsKind)
{
    pending("BS16031010001", kOut, "10010001", 2, 3);
    pending("BY16031010001", kIn, "10010001", 1, 3.5);
    pending("BS16031010002", kOut, "10010002", 1, 2, "报废");
    updateKcjs(QStringLiteral("2016-03"));
    ScriptedHooks hooks;
    // openFrom has to be set before open(), because it decides which tab the window starts on.
    // Without it the window starts on tab 0.
    openFrom = QStringLiteral("yyfx");
    auto* f = open();
    // Opened from the business analysis: the pending tab, highest number first.
    EXPECT_EQ(f->tabs()->currentIndex(), 1);
    ASSERT_EQ(f->shGrid()->visibleRowCount(), 3);
    // Numbers are compared as text, so "BY..." stands above both "BS..." reports although they
    // share a date.
    EXPECT_EQ(f->pendingDjh(), QStringLiteral("BY16031010001"));
    // The key finds numbers and notes.
    f->pending()->tchkKey->setText(QStringLiteral("报废"));
    f->btnSearchClick();
    EXPECT_EQ(f->shGrid()->visibleRowCount(), 1);
    // The key must be emptied and the search run again, or the list would still hold just the one
    // match and the overflow could not be located below.
    f->pending()->tchkKey->clear();
    f->btnSearchClick();

    // Lines added to the pending overflow take the cost of its own warehouse (3.5),
    // not of the entry tab's (3).
    ASSERT_TRUE(locatePending("BY16031010001"));
    // Two more of the same goods are added at the pending report's own cost: 2 x 3.5 = 7, where
    // the entry tab's warehouse would have given 6. The goods get a second line instead of being
    // merged into the first.
    pick(hooks, {{"10010001", "2"}});
    f->btnShAddClick();
    EXPECT_EQ(val(QStringLiteral("select group_concat(printf('%g/%g',by_sl,by_zje),'|') from (select * from jxc_bysp order by id)")),
              QStringLiteral("1/3.5|2/7"));
    EXPECT_EQ(f->pendingDjh(), QStringLiteral("BY16031010001"));
    EXPECT_EQ(f->shLineGrid()->visibleRowCount(), 2);

    // Modifying a pending line keeps its price.
    hooks.expectDialog(QStringLiteral("F_Bsby_Sele"), [](QDialog* d) {
        auto* s = static_cast<TF_Bsby_Sele*>(d);
        // Quantity 1 shows that the first line is the current one after the add, so the edit goes
        // to it and not to the new line of 2.
        EXPECT_EQ(s->tSl()->text(), QStringLiteral("1"));
        EXPECT_EQ(s->lbKc()->text(), QStringLiteral("4")) << "the stock of the report's warehouse";
        s->tSl()->setText(QStringLiteral("3"));
        s->btnOKClick();
        return s->result();
    });
    f->btnShModiClick();
    // 3 x 3.5 = 10.5: the amount is worked out again from the new quantity and the kept price.
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g',by_sl,by_zje) from jxc_bysp order by id limit 1")),
              QStringLiteral("3/10.5"));

    // Re-dating through the change-date dialog: header and lines under a number of the new day.
    hooks.expectDialog(QStringLiteral("TF_ModiDate"), [](QDialog* d) {
        // The dialog is handed the current number and date. Moving from the 10th to the 12th
        // replaces the day part of the number, so BY160310 10001 becomes BY160312 10001, and both
        // lines have to follow or they would be left without a header.
        auto* m = static_cast<TF_ModiDate*>(d);
        EXPECT_EQ(m->gldjh->text(), QStringLiteral("BY16031010001"));
        EXPECT_EQ(m->dateCg->text(), QStringLiteral("2016-03-10"));
        m->dateCg->setText(QStringLiteral("2016-03-12"));
        m->btnSaveClick();
        return m->result();
    });
    f->btnModiDateClick();
    EXPECT_EQ(f->pendingDjh(), QStringLiteral("BY16031210001"));
    EXPECT_EQ(val(QStringLiteral("select by_byrq from jxc_byd where gl_djh='BY16031210001'")), QStringLiteral("2016-03-12"));
    EXPECT_EQ(lineCount("jxc_bysp", QStringLiteral("BY16031210001")), 2);
    // The date change passes its result through a global, which must be empty again afterwards so
    // that it cannot be taken for the result of a later change.
    EXPECT_TRUE(modiDateOk.isEmpty());

    // Deleting the only line of a pending report deletes its header too.
    ASSERT_TRUE(locatePending("BS16031010002"));
    hooks.answerYes(QStringLiteral("您确定要删除当前选中的商品吗！"));
    f->btnShDeleClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_bsd where gl_djh='BS16031010002'")), QStringLiteral("0"));
    EXPECT_EQ(f->shGrid()->visibleRowCount(), 2);

    // 审核全部 posts the loss and the overflow each by its own kind.
    hooks.answerYes(QStringLiteral("您的操作将审核当前列表中所有未审核的单据"));
    f->btnCheckAllClick();
    EXPECT_EQ(f->shGrid()->visibleRowCount(), 0);
    // The loss took 2, leaving 8. The overflow warehouse held 4 and received the modified line of
    // 3 and the added line of 2, which makes 9.
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 8);
    EXPECT_DOUBLE_EQ(stock("10010001", kIn), 9);
    // A loss is booked as a negative expense, 2 x 3 = 6, and an overflow as income, 10.5 + 7 =
    // 17.5. The overflow appears under its re-dated number, so the posting used the new header.
    EXPECT_EQ(val(QStringLiteral("select group_concat(gl_djh||':'||fy_lx||':'||printf('%g',fy_je),'|') from "
                                 "(select * from jxc_yyfy order by gl_djh)")),
              QStringLiteral("BS16031010001:费用:-6|BY16031210001:收入:17.5"));
    expectStockMatchesLedger();
    EXPECT_TRUE(hooks.allDone());
}

// Lines carry just the report number, with no status, so an audited report and a pending one under
// the same number share them. Deleting the pending header must therefore leave the lines alone
// while the audited header exists.
TEST_F(BsbyLists, DeletingAPendingTwinKeepsTheAuditedReportsLines)
{
    pending("BS16031010001", kOut, "10010001", 2, 3);
    ScriptedHooks hooks;
    auto* f = open();
    f->btnSearchClick();
    hooks.answerYes(QStringLiteral("您确定要审核当前选中的单据吗！"));
    f->btnCheckOneClick();
    // Another operator saved a header under the same number afterwards.
    execSql(QStringLiteral("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,bs_status,u_sn,a_name) "
                           "values ('BS16031010001','100001','2016-03-10',0,'100001','other')"));
    // The twin was written behind the window's back, so the list is read again before it can be
    // the current row.
    f->btnSearchClick();
    ASSERT_EQ(f->shGrid()->visibleRowCount(), 1);
    hooks.answerYes(QStringLiteral("您确定要删除“待审核”单据吗！"));
    f->btnShDeleDjClick();
    // One header is left and its status is 1: the pending twin went and the audited report stayed.
    EXPECT_EQ(val(QStringLiteral("select group_concat(bs_status) from jxc_bsd")), QStringLiteral("1"));
    EXPECT_EQ(lineCount("jxc_bssp", QStringLiteral("BS16031010001")), 1);
    EXPECT_TRUE(hooks.allDone());
}

// The quantities 2, 1, 4, 5 and 7 are all different, so a wrong sum tells which report was wrongly
// counted or left out.
TEST_F(BsbyLists, QueryTypeAdvancedConditionsAndTheStockTakeLosses)
{
    pending("BS16031010001", kOut, "10010001", 2, 3);
    pending("BS16031010002", kOut, "10010001", 1, 3, "盘点库存报损");
    pending("BS16031010003", kIn, "10010001", 4, 3.5);
    pending("BY16031010001", kOut, "10010002", 5, 2, "盘点库存报损");
    pending("BS16031010009", kOut, "10010001", 7, 3);   // stays pending: never listed
    {
        // The block ends these hooks before the next ScriptedHooks is made, so two sets are not
        // alive together. Losses and overflows have separate audit functions, hence the call
        // outside the loop.
        ScriptedHooks hooks;
        for (const char* djh : {"BS16031010001", "BS16031010002", "BS16031010003"})
            bsby::checkDJ(QString::fromLatin1(djh));
        bsby::checkDJBy(QStringLiteral("BY16031010001"));
    }
    ScriptedHooks hooks;
    auto* f = open();
    f->showQueryTab();
    f->date1()->setText(QStringLiteral("2016-03-01"));
    f->date2()->setText(QStringLiteral("2016-03-10"));   // the end day counts whole
    f->btnSearch1Click();
    // The three audited losses are listed. The overflow belongs to the other query type and the
    // report of 7 is still pending. Their date is the end day itself, so an end bound that left
    // that day out would give 0.
    EXPECT_EQ(f->viewGrid(0)->visibleRowCount(), 3);
    EXPECT_EQ(f->viewGrid(0)->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("报损单号"));

    // The summary leaves the stock-take losses out, or counts only them when asked.
    auto summed = [f] {
        f->setView(1);
        return f->viewGrid(1)->sum(QStringLiteral("sl"));
    };
    // 2 + 4 = 6; the 1 carrying the stock-take note is left out.
    EXPECT_DOUBLE_EQ(summed(), 6);
    // Scripts the advanced query dialog and then opens it; the script must be queued before the
    // click. ck is an index into the warehouse box, where 0 means all warehouses.
    auto advanced = [&](int ck, bool pdOnly) {
        hooks.expectDialog(QStringLiteral("F_Bsby_Cx"), [ck, pdOnly](QDialog* d) {
            auto* cx = static_cast<TF_Bsby_Cx*>(d);
            EXPECT_EQ(cx->comCk()->itemText(0), QStringLiteral("所有仓库"));
            EXPECT_EQ(cx->comUser()->itemText(0), QStringLiteral("所有经办人"));
            cx->comCk()->setCurrentIndex(ck);
            cx->cbPd()->setChecked(pdOnly);
            cx->btnOKClick();
            return cx->result();
        });
        f->btnCxClick();
    };
    advanced(0, true);
    // The summary view is still the current one, so its grid is read without switching again. Only
    // the loss of 1 has the stock-take note.
    EXPECT_DOUBLE_EQ(f->viewGrid(1)->sum(QStringLiteral("sl")), 1);
    advanced(2, false);   // 分仓库
    // The loss of 4 is the one report of the second warehouse, and its single line is what the
    // detail grid below shows.
    EXPECT_DOUBLE_EQ(f->viewGrid(1)->sum(QStringLiteral("sl")), 4);
    EXPECT_EQ(f->viewLineGrid(1)->visibleRowCount(), 1);

    // The overflow type: its own captions and words; the stock-take note changes nothing.
    f->setCxConditions(QString(), QString(), QStringLiteral("1"));
    f->setQueryType(1);
    // The one audited overflow has 5 pieces and the same note that kept a loss out of the summary
    // above, yet it is counted.
    EXPECT_DOUBLE_EQ(f->viewGrid(1)->sum(QStringLiteral("sl")), 5);
    EXPECT_EQ(f->viewGrid(1)->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("报溢数量"));
    hooks.expectDialog(QStringLiteral("F_Bsby_Cx"), [](QDialog* d) {
        auto* cx = static_cast<TF_Bsby_Cx*>(d);
        EXPECT_EQ(cx->windowTitle(), QStringLiteral("库存报溢查询"));
        EXPECT_EQ(cx->lbCk()->text(), QStringLiteral("报溢仓库："));
        EXPECT_EQ(cx->cbPd()->text(), QStringLiteral("只查询盘点报溢商品"));
        // Rejecting closes the dialog without running another query; just its wording is checked
        // here.
        return int(QDialog::Rejected);
    });
    f->btnCxClick();
    EXPECT_TRUE(hooks.allDone());
}

TEST_F(BsbyLists, RightsHidePricesAndGateTheAudit)
{
    // A role is written with one position of kcgl set to 0, and two rights globals are switched
    // off as well. All of it is in place before open(), since the buttons and columns are checked
    // as soon as the window exists.
    execSql(QStringLiteral("insert into jxc_role (r_sn,r_name,kcgl) values ('200001','店员','11111111011111111111')"));
    loginRSn = QStringLiteral("200001");
    qxShowCbj = false;
    qxModiDate = false;
    ScriptedHooks hooks;
    auto* f = open();
    EXPECT_FALSE(f->btnUnChk()->isEnabled());
    EXPECT_FALSE(f->pending()->btnAuditAll->isEnabled());
    EXPECT_FALSE(f->pending()->btnDate->isEnabled());
    EXPECT_FALSE(f->btnPrin1()->isEnabled());
    // Unit price and amount are both hidden, because an amount divided by its quantity would give
    // the price away. The entry, pending and query grids are separate objects, so each one named
    // here is checked.
    for (ui::DataGrid* g : {f->grid(), f->shLineGrid(), f->viewLineGrid(0), f->viewLineGrid(1), f->viewGrid(2)}) {
        EXPECT_FALSE(g->isColumnVisible(QStringLiteral("dj")));
        EXPECT_FALSE(g->isColumnVisible(QStringLiteral("zje")));
    }
    // Switching the query type keeps the prices hidden.
    f->setQueryType(1);
    // Changing the type also changes the grid captions, so the hidden columns are checked once
    // more after it.
    EXPECT_FALSE(f->viewGrid(2)->isColumnVisible(QStringLiteral("zje")));
}

TEST_F(BsbyLists, ViewingAnAuditedReportPrintsItsLines)
{
    // The program's report folder is copied into the test's own folder before anything is printed.
    folder->copyFromProgram(QStringLiteral("report"));
    pending("BY16031010001", kOut, "10010002", 5, 2, "盘盈");
    ScriptedHooks hooks;
    bsby::checkDJBy(QStringLiteral("BY16031010001"));
    auto* f = open();
    f->showQueryTab();
    // The report is an overflow, so the query has to be of type 1 for it to be listed and become
    // the row that is viewed.
    f->setQueryType(1);
    f->date1()->setText(QStringLiteral("2016-03-01"));
    f->btnSearch1Click();
    const QString pdf = folder->path() + QStringLiteral("by.pdf");
    // The hook stands in for the operator at the preview and writes the page to a PDF, whose text
    // is read back below. It captures pdf by reference, which holds because the dialog runs inside
    // btnView1Click().
    hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    f->btnView1Click();
    const QString text = testing_support::pdfText(pdf);
    for (const QString& s : {QStringLiteral("BY16031010001"), QStringLiteral("书10010002"), QStringLiteral("商品报溢单"),
                             QStringLiteral("盘盈")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
}

TEST_F(BsbyLists, TheStaffPickerRefillsTheHandlerBox)
{
    // The staff windows are registered first so that the window can open the picker by name.
    registerStaffWindows();
    ScriptedHooks hooks;
    auto* f = open();
    ASSERT_EQ(f->comUser()->count(), 1);
    // One new person has u_kc set and the other u_xs. The box grows from 1 to 2 and not to 3, so
    // it is filled by u_kc.
    execSql(QStringLiteral("insert into jxc_user (u_sn,u_name,u_kc,u_xs) values ('100002','库管乙',1,0),('100003','销售丙',0,1)"));
    hooks.expectDialog(QStringLiteral("F_User2"), [](QDialog* d) {
        auto* picker = static_cast<TF_User2*>(d);
        // the person is chosen in the picker's grid, as the operator does
        EXPECT_TRUE(inventory_test::pickShownRow(picker->grid, "u_name", QStringLiteral("库管乙")));
        picker->btnOKClick();
        return picker->result();
    });
    f->btnUserSeleClick();
    EXPECT_EQ(f->comUser()->count(), 2) << "only the stock handlers";
    EXPECT_EQ(f->comUser()->currentSn(), QStringLiteral("100002"));
    // openFrom steers how a window opens, so a value left over from the picker would affect the
    // next one.
    EXPECT_TRUE(openFrom.isEmpty());
}

TEST_F(BsbyLists, TheInventoryPanelButtonOpensIt)
{
    F_MainForm = new TF_MainForm();
    F_MainForm->showPanel(3);
    EXPECT_TRUE(F_MainForm->button(QStringLiteral("btn_Menu3_Btn3"))->isEnabled());
    ScriptedHooks hooks;
    hooks.expectDialog(QStringLiteral("F_Bsby"), [](QDialog* d) {
        // With openFrom not set, the window starts on the entry tab, unlike the opening from the
        // business analysis.
        EXPECT_EQ(static_cast<TF_Bsby*>(d)->tabs()->currentIndex(), 0);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("商品报损/报溢"));
        return int(QDialog::Rejected);
    });
    F_MainForm->navClick(QStringLiteral("btn_Menu3_Btn3"));
    EXPECT_TRUE(hooks.allDone());
    delete F_MainForm;
    // The main form is a global, so it is cleared after the delete to keep later tests from
    // reaching a destroyed window.
    F_MainForm = nullptr;
}

TEST_F(BsbyLists, Screenshots)
{
    pending("BS16031010001", kOut, "10010001", 2, 3, "受潮");
    pending("BY16031010001", kIn, "10010001", 1, 3.5, "盘盈");
    pending("BY16031010002", kOut, "10010002", 3, 2);
    ScriptedHooks hooks;
    // One overflow is audited so that the query tab has a row to show; the other two reports stay
    // pending for the pending tab.
    bsby::checkDJBy(QStringLiteral("BY16031010002"));
    auto* f = open();
    pick(hooks, {{"10010001", "2", "水浸"}, {"10010002", "1"}});
    f->btnAddClick();
    f->tNote()->setText(QStringLiteral("雨季受损"));
    // The size is fixed before the first picture and kept for all three.
    f->resize(1100, 620);
    EXPECT_LOOK(f, QStringLiteral("bsby_entry"),
        {"商品报损/报溢", "报损/报溢", "报损/报溢审核", "报损/报溢查询", "添加商品(F2)", "保存(F5)", "单据编号：", "单据类型：",
         "报损日期：", "仓库：", "经办人：", "备 注：", "商品编号", "数量", "总金额"},
        {f->grid()});
    f->tabs()->setCurrentIndex(1);
    f->btnSearchClick();
    EXPECT_LOOK(f, QStringLiteral("bsby_pending"),
        {"商品报损/报溢", "单据号/备注：", "查看单据", "删除单据", "更改日期", "审核全部", "新增商品", "修改商品", "删除商品",
         "BY16031010001", "开单日期", "单据类型", "说明：“待审核”的报损报溢单只有变成“已审核”状态后"},
        {f->shGrid(), f->shLineGrid()});
    f->tabs()->setCurrentIndex(2);
    f->showQueryTab();
    f->date1()->setText(QStringLiteral("2016-03-01"));
    // The only audited report is an overflow, so the loss type would leave the query grids empty.
    f->setQueryType(1);
    EXPECT_LOOK(f, QStringLiteral("bsby_query"),
        {"商品报损/报溢", "日期：", "类型：", "单据表", "汇总表", "明细表", "高级查询", "取消审核", "报溢单号", "报溢日期",
         "单据详细信息：", "BY16031010002", "报溢数量"},
        {f->viewGrid(0), f->viewLineGrid(0)});
}

} // namespace
