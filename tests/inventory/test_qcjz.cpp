/*
 * Works the opening-stock window and its dialogs through scripted answers, then reads the database
 * to see what was posted. The fixture puts four goods with known purchase prices in two classes
 * and readies the current month's row. Most tests open the window, make a row current, queue the
 * dialog's handler and press the button, in that order, because the dialog runs while the click is
 * still being handled. Results are compared in the stock rows, the goods' totals, the ledger and
 * the month row, which have to move together. Direct calls to the qcjz functions prepare stock or
 * check that a refusal holds without the window.
 */
#include "inventory_fixture.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"
#include "../support/key_entry.h"
#include "foundation/lookups.h"
#include "inventory/qcjz_post.h"
#include "inventory/stocktools_windows.h"
#include "inventory/tf_kccx.h"
#include "inventory/tf_qcjz.h"
#include "inventory/tf_qcjz_add.h"
#include "inventory/tf_qcjz_pl.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shell/allwindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

// Makes the grid row of the goods current; false when the grid does not show it.
bool selectGoods(ui::DataGrid* grid, const QString& gSn)
{
    db::DataSet* q = grid->dataSet();
    const int c = q->fieldIndex(QStringLiteral("g_sn"));
    // The loop counts rows as the grid shows them, while the cell text is read by data row, so
    // sourceRow translates between the two. With a filter or sort on, the same number can mean
    // different goods.
    for (int v = 0; v < grid->visibleRowCount(); ++v)
        if (q->cellText(grid->sourceRow(v), c) == gSn) {
            grid->setCurrentViewRow(v);
            // Checks that the data set followed the selection, since the button handlers act on
            // the current goods. Callers wrap this in ASSERT_TRUE so that a click never runs on
            // another row by accident.
            return q->currentRow() == grid->sourceRow(v);
        }
    return false;
}

// Goods 10010001..10010003 in class 1000 (10010003 disabled), 20010001 in class 2000;
// preset purchase prices 2.5, 4, 1 and 6.
class OpeningStock : public InventoryTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the inserts below need its database. The month row
        // is prepared last, once the goods, prices and classes are in place.
        InventoryTest::SetUp();
        loginRSn = adminRoleSn();
        qxShowCbj = true;
        qxShowSj = true;
        csCgyh = QStringLiteral("0");
        csSprk = csSpck = QStringLiteral("0");
        execSql(QStringLiteral("insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values ('2000','社科','SK',1,3)"));
        const std::pair<const char*, double> rows[] = {{"10010001", 2.5}, {"10010002", 4}, {"10010003", 1}, {"20010001", 6}};
        for (auto [g, jj] : rows) {
            goods(g, 0, 9);
            // The class follows the first digit: 10010003 goes to 1000, 20010001 to 2000. The note
            // is built from the code, giving 备注10010001, which the single-opening test expects to
            // find again in the ledger row's gl_note.
            execSql(QStringLiteral("update jxc_goods set g_jj=?1,gc_sn=?2,g_bz='备注'||g_sn where g_sn=?3"),
                    {p(jj), p(QString::fromLatin1(g).startsWith(QLatin1Char('1')) ? "1000" : "2000"), p(g)});
        }
        execSql(QStringLiteral("update jxc_goods set g_jy=1 where g_sn='10010003'"));
        registerStockToolWindows();
        // Year and month in the form js_rq holds, such as 2016-03. Both updateKcjs below and js()
        // use this one value, so they speak of the same row.
        month = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
        updateKcjs(month);
    }

    QString month;
    double js(const char* ck, const char* col) const
    {
        // A column name cannot be bound as a parameter, so col is put into the text with arg while
        // the month and warehouse are bound. Pass only literal column names such as js_sl.
        return num(QStringLiteral("select %1 from jxc_kcjs where js_rq=?1 and ck_sn=?2").arg(QLatin1String(col)),
                   {p(month), p(ck)});
    }

    static TF_Qcjz* window()
    {
        TF_Qcjz* f = ui::keptForm(F_Qcjz);
        // Activation is called by hand, so stock a test prepares by SQL or qcjz::addOpening
        // belongs before window(). Messages raised on activation must be scripted before it too.
        f->formActivate();
        return f;
    }
    // Opens the goods through 增加到仓库 with the quantity and cost typed into the dialog
    // (and the refusal that dialog shows, when given).
    static void addThroughWindow(TF_Qcjz* f, ScriptedHooks& hooks, const QString& gSn, const QString& sl,
                                 const QString& cbj = QString(), const QString& refusal = QString())
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its
        // own checks with nothing posted.
        ASSERT_TRUE(selectGoods(f->goodsGrid(), gSn));
        hooks.expectDialog(QStringLiteral("TF_Qcjz_Add"), [sl, cbj](QDialog* d) {
            auto* a = static_cast<TF_Qcjz_Add*>(d);
            a->eSl->setText(sl);
            // A null cost leaves the price the dialog filled in itself. An empty but non-null
            // string would be typed, which is a different input.
            if (!cbj.isNull())
                a->eCbj->setText(cbj);
            a->saveValue();
            return a->result();
        });
        // The refusal is shown by the save inside the dialog's handler, so it has to be expected
        // before the click, just as the dialog is.
        if (!refusal.isEmpty())
            hooks.expectMessage(refusal, ui::Ok, true);
        f->btnAddClick();
    }
};

TEST_F(OpeningStock, SingleOpeningPostsStockGoodsMonthAndOneOpeningRow)
{
    ScriptedHooks hooks;
    TF_Qcjz* f = window();
    EXPECT_EQ(f->comCk->count(), 2);
    // disabled goods are not offered one by one
    EXPECT_EQ(shownCodes(f->goodsGrid1), (QStringList{"10010001", "10010002", "20010001"}));
    // The goods' total is noted first and only its growth is compared, so the check does not
    // depend on what the fixture put in g_kc.
    const double gkc = num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'"));
    addThroughWindow(f, hooks, QStringLiteral("10010001"), QStringLiteral("10"), QStringLiteral("2.50"));

    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 10);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_zsl"), 10);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_cbj"), 2.5);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_xssl"), 0);
    // Joined with ||, a REAL of 10 becomes the text 10.0, hence the decimals in the expected
    // string. One NULL column would make the whole result NULL, so the comparison also shows that
    // all four are filled.
    EXPECT_EQ(val(QStringLiteral("select (g_kc-?1)||'/'||g_jj||'/'||g_scjj||'/'||g_pjjj from jxc_goods where g_sn='10010001'"),
                  {p(gkc)}),
              QStringLiteral("10.0/2.5/2.5/2.5"));
    // Nothing else has been opened in this warehouse, so the month row is compared whole: 10
    // pieces, and 10 × 2.5 = 25 in money.
    EXPECT_DOUBLE_EQ(js(kOut, "js_sl"), 10);
    EXPECT_DOUBLE_EQ(js(kOut, "js_zje"), 25);
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_goodslist where g_sn='10010001'")), QStringLiteral("1"));
    // The opening's ledger row has flag qc and an empty document number, which is why two slashes
    // stand together. A single arg call fills both %1 marks, the document date and the check date.
    // The stock after it is again 10 pieces worth 25.
    EXPECT_EQ(val(QStringLiteral("select gl_flag||'/'||gl_djh||'/'||gl_kdrq||'/'||ghs_name||'/'||gl_sl||'/'||gl_dj||'/'||"
                                 "gl_zje||'/'||gl_je||'/'||gl_kc||'/'||gl_pjjj||'/'||gl_kczje||'/'||gl_sqsl||'/'||gl_sysl||'/'||"
                                 "ck_sn||'/'||ck_name||'/'||a_name||'/'||gl_checker||'/'||gl_chkrq||'/'||gl_note||'/'||u_name "
                                 "from jxc_goodslist where g_sn='10010001'")),
              QStringLiteral("qc//%1/期初建账/10.0/2.5/25.0/25.0/10.0/2.5/25.0/0.0/10.0/100001/主仓库/admin/admin/%1/备注10010001/")
                      .arg(today()) +
                  getDefaultUserName());
    // drawn red below, listed above; the dialog closed
    EXPECT_EQ(shownCodes(f->kcGrid), QStringList{"10010001"});
    // An opened goods stays in the lower list; a filled gsn is what marks it there.
    ASSERT_TRUE(selectGoods(f->goodsGrid1, QStringLiteral("10010001")));
    EXPECT_FALSE(f->goodsGrid1->dataSet()->fieldByName(QStringLiteral("gsn")).asString().isEmpty());
    EXPECT_FALSE(F_Qcjz_Add->isVisible());

    // The dialog keeps the quantity last entered; the cost comes from the goods.
    hooks.expectDialog(QStringLiteral("TF_Qcjz_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Qcjz_Add*>(d);
        EXPECT_EQ(a->eSl->text(), QStringLiteral("10"));
        // The preset purchase price of 10010002 is 4, shown with two decimals. The handler then
        // rejects the dialog, so the totals checked below still hold just the first opening.
        EXPECT_EQ(a->eCbj->text(), QStringLiteral("4.00"));
        EXPECT_EQ(a->lCk->text(), QStringLiteral("主仓库"));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(selectGoods(f->goodsGrid1, QStringLiteral("10010002")));
    f->btnAddClick();

    // Seen in the stock query.
    TF_Kccx* cx = ui::keptForm(F_Kccx);
    cx->formActivate();
    db::DataSet& q = *cx->cxGrid1->dataSet();
    // locate makes the row current, and fieldByName reads from the current row, so the three
    // checks below depend on it.
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("kcsl")).asFloat(), 10);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("cbjj")).asFloat(), 2.5);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("kczje")).asFloat(), 25);
    expectStockMatchesLedger();
}

// Opening stock typed from the keyboard and the scanner: a barcode read into the goods
// box opens its goods (whole codes only), the dialog is typed and confirmed with
// Return, and Return on the row the arrow keys reached opens that goods.
TEST_F(OpeningStock, AScanOrReturnOnARowOpensTheGoods)
{
    const QString barcode = QStringLiteral("9787020002207");
    execSql(QStringLiteral("update jxc_goods set g_sptm=?1 where g_sn='10010002'"), {p(barcode)});
    ScriptedHooks hooks;
    TF_Qcjz* f = window();
    testing_support::showActive(f);
    f->tKey2->setFocus();
    QTest::keyClicks(f->tKey2, barcode.left(6));
    EXPECT_EQ(f->goodsGrid1->visibleRowCount(), 0) << "a part of a barcode finds nothing";
    // The six characters must go before the scan, or the code read would not stand alone in the
    // box.
    f->tKey2->clear();
    hooks.expectDialog(QStringLiteral("TF_Qcjz_Add"), [f](QDialog* d) {
        auto* a = static_cast<TF_Qcjz_Add*>(d);
        EXPECT_EQ(a->lSn->text(), QStringLiteral("10010002"));
        testing_support::showActive(a);
        a->eSl->setFocus();
        // The box may already hold a quantity. Selecting it makes the typed 6 replace that text
        // instead of joining it.
        a->eSl->selectAll();
        QTest::keyClicks(a->eSl, QStringLiteral("6"));
        // Each Return goes to whichever widget has the focus by then, so the three presses walk
        // through the dialog as a person's would.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(a->isVisible()) << "Return moves on and presses no button";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_FALSE(a->isVisible()) << "F5 confirms";
        // focusWidget answers for the active window, so the main window is made active again
        // before the focus is checked after the scan.
        testing_support::showActive(f);
        return a->result();
    });
    EXPECT_TRUE(testing_support::scanKeys(barcode));
    EXPECT_TRUE(hooks.allDone()) << "the scan opened the goods";
    EXPECT_DOUBLE_EQ(stock("10010002", kOut), 6);
    EXPECT_EQ(QApplication::focusWidget(), f->tKey2) << "the box is ready for the next scan";

    f->tKey2->clear();
    f->goodsGrid1->view()->setFocus();
    // Ctrl+End goes to the last row. The disabled 10010003 is not listed, which leaves 10010001,
    // 10010002 and 20010001, in that order.
    QTest::keyClick(f->goodsGrid1->view(), Qt::Key_End, Qt::ControlModifier);
    const QString focused = f->goodsList().fieldByName(QStringLiteral("g_sn")).asString();
    EXPECT_EQ(focused, QStringLiteral("20010001"));
    hooks.expectDialog(QStringLiteral("TF_Qcjz_Add"), [focused](QDialog* d) {
        EXPECT_EQ(static_cast<TF_Qcjz_Add*>(d)->lSn->text(), focused);
        return int(QDialog::Rejected);
    });
    QTest::keyClick(f->goodsGrid1->view(), Qt::Key_Return);
    EXPECT_TRUE(hooks.allDone()) << "Return on the row opened its goods";
    f->hide();
}

TEST_F(OpeningStock, OneOpeningPerWarehouseAndModificationOnlyWithoutBusiness)
{
    ScriptedHooks hooks;
    TF_Qcjz* f = window();
    addThroughWindow(f, hooks, QStringLiteral("10010001"), QStringLiteral("10"), QStringLiteral("2.5"));
    // again in the same warehouse: refused before the dialog
    ASSERT_TRUE(selectGoods(f->goodsGrid1, QStringLiteral("10010001")));
    hooks.expectMessage(QStringLiteral("当前仓库中已存在该商品，不能重复建账！"), ui::Ok, true);
    f->btnAddClick();
    // The rule is also kept by addOpening itself: called without the window, it returns false for
    // goods already in the warehouse.
    EXPECT_FALSE(qcjz::addOpening(QStringLiteral("10010001"), QLatin1String(kOut), QStringLiteral("主仓库"), 1, 1));
    // the other warehouse takes it
    f->comCk->selectSn(QLatin1String(kIn));
    addThroughWindow(f, hooks, QStringLiteral("10010001"), QStringLiteral("3"), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(stock("10010001", kIn), 3);

    // 10 at 2.5 becomes 12 at 3
    f->comCk->selectSn(QLatin1String(kOut));
    // Differences are taken here because the goods' total already includes the 3 pieces in the
    // other warehouse. The quantity grows by 12 - 10 = 2, and the month's money by 12 × 3 - 10 ×
    // 2.5 = 11.
    const double gkc = num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'"));
    const double sl0 = js(kOut, "js_sl"), zje0 = js(kOut, "js_zje");
    ASSERT_TRUE(selectGoods(f->kcGrid, QStringLiteral("10010001")));
    hooks.expectDialog(QStringLiteral("TF_Qcjz_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Qcjz_Add*>(d);
        EXPECT_EQ(a->eSl->text(), QStringLiteral("10"));
        EXPECT_EQ(a->eCbj->text(), QStringLiteral("2.50"));
        a->eSl->setText(QStringLiteral("12"));
        a->eCbj->setText(QStringLiteral("3"));
        a->saveValue();
        return a->result();
    });
    f->btnModiClick();
    EXPECT_EQ(val(QStringLiteral("select kc_sl||'/'||kc_zsl||'/'||kc_cbj from jxc_kcsp where g_sn='10010001' and ck_sn='100001'")),
              QStringLiteral("12.0/12.0/3.0"));
    EXPECT_EQ(val(QStringLiteral("select gl_sl||'/'||gl_zje||'/'||gl_kc||'/'||gl_kczje||'/'||gl_pjjj from jxc_goodslist "
                                 "where g_sn='10010001' and ck_sn='100001'")),
              QStringLiteral("12.0/36.0/12.0/36.0/3.0"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")) - gkc, 2);
    EXPECT_DOUBLE_EQ(js(kOut, "js_sl") - sl0, 2);
    EXPECT_DOUBLE_EQ(js(kOut, "js_zje") - zje0, 11);

    // A sale in the main warehouse is business: the opening there can no longer change.
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl) "
                           "values ('xs','XS0001',?1,'10010001','100001',1)"),
            {p(today())});
    f->seleGoods();
    ASSERT_TRUE(selectGoods(f->kcGrid, QStringLiteral("10010001")));
    hooks.expectMessage(QStringLiteral("该商品发生过业务，不能修改建账信息！"), ui::Ok, true);
    f->btnModiClick();
    // Business is judged per warehouse: the sale in 100001 does not lock the opening in 100002.
    // The opening's own ledger row does not count either, or the branch would answer true as well.
    EXPECT_TRUE(qcjz::hadBusiness(QStringLiteral("10010001"), QLatin1String(kOut)));
    EXPECT_FALSE(qcjz::hadBusiness(QStringLiteral("10010001"), QLatin1String(kIn)));
    EXPECT_FALSE(qcjz::modifyOpening(QStringLiteral("10010001"), QLatin1String(kOut), 1, 1));
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 12);
}

TEST_F(OpeningStock, DeletionTakesTheStockLeftOutOfTheTotals)
{
    ASSERT_TRUE(qcjz::addOpening(QStringLiteral("10010001"), QLatin1String(kOut), QStringLiteral("主仓库"), 10, 2.5));
    // An opening of 0 pieces is accepted and gets a stock row; the end of this test deletes it.
    ASSERT_TRUE(qcjz::addOpening(QStringLiteral("10010002"), QLatin1String(kOut), QStringLiteral("主仓库"), 0, 4));
    // three sold since: stock 7, the sale's ledger row stays
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl) "
                           "values ('xs','XS0001',?1,'10010001','100001',3)"),
            {p(today())});
    // The sale is imitated by hand, so the ledger, the stock row, the goods' total and the month
    // row all have to be brought to 7. The figures noted below would otherwise start from books
    // that disagree.
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=7,kc_zsl=7 where g_sn='10010001'"));
    execSql(QStringLiteral("update jxc_goods set g_kc=g_kc-3 where g_sn='10010001'"));
    // and its month row, as the sale's posting writes it
    updateCkKcjs(QLatin1String(kOut), today().left(7));
    const double gkc = num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'"));
    const double sl0 = js(kOut, "js_sl"), zje0 = js(kOut, "js_zje");

    ScriptedHooks hooks;
    TF_Qcjz* f = window();
    ASSERT_TRUE(selectGoods(f->kcGrid, QStringLiteral("10010001")));
    // Answering no must leave the stock row at 7. The same deletion is then repeated with yes.
    hooks.answerNo(QStringLiteral("您在删除之前请确认该商品没有发生过："));
    f->deleteClick();
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 7);

    hooks.answerYes(QStringLiteral("否则将会导致数据不准确！"));
    f->deleteClick();
    EXPECT_TRUE(val(QStringLiteral("select id from jxc_kcsp where g_sn='10010001' and ck_sn='100001'")).isEmpty());
    // What leaves the totals is the stock still there, not the opening quantity: 7 pieces and 7 ×
    // 2.5 = 17.50, rather than 10 and 25.
    EXPECT_DOUBLE_EQ(gkc - num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")), 7);
    EXPECT_DOUBLE_EQ(sl0 - js(kOut, "js_sl"), 7);
    EXPECT_DOUBLE_EQ(zje0 - js(kOut, "js_zje"), 17.5);
    // The opening's qc row is gone and the sale's xs row remains.
    EXPECT_EQ(val(QStringLiteral("select group_concat(gl_flag) from jxc_goodslist where g_sn='10010001'")), QStringLiteral("xs"));
    EXPECT_EQ(lastLog(), QStringLiteral("删除期初建账商品数据商品编号：10010001，商品名称：书10010001，操作员：admin，"
                                        "仓库编号：100001，库存数量：7"));
    EXPECT_EQ(shownCodes(f->kcGrid), QStringList{"10010002"});

    // a stock of 0 leaves the month alone
    const double sl1 = js(kOut, "js_sl"), zje1 = js(kOut, "js_zje");
    ASSERT_TRUE(selectGoods(f->kcGrid, QStringLiteral("10010002")));
    hooks.answerYes(QStringLiteral("请您慎重使用！"));
    f->deleteClick();
    EXPECT_DOUBLE_EQ(js(kOut, "js_sl"), sl1);
    EXPECT_DOUBLE_EQ(js(kOut, "js_zje"), zje1);
    EXPECT_TRUE(shownCodes(f->kcGrid).isEmpty());
}

TEST_F(OpeningStock, BatchOpensTheClassOrAllGoodsNotYetInTheWarehouse)
{
    // Opened beforehand with 1 piece at 4, so the batch has a goods it must pass over: neither its
    // quantity nor its price may change.
    ASSERT_TRUE(qcjz::addOpening(QStringLiteral("10010002"), QLatin1String(kOut), QStringLiteral("主仓库"), 1, 4));
    ScriptedHooks hooks;
    TF_Qcjz* f = window();
    f->tabs->setCurrentIndex(1);
    // Without MatchRecursive, findItems looks at top-level items alone and would miss a class
    // nested deeper in the tree.
    const auto cls = f->classTree->findItems(QStringLiteral("默认类别"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(cls.isEmpty());
    f->classTree->setCurrentItem(cls.first());
    f->pageChange();
    ASSERT_TRUE(selectGoods(f->goodsGrid2, QStringLiteral("10010001")));
    hooks.expectDialog(QStringLiteral("TF_Qcjz_Pl"), [](QDialog* d) {
        auto* pl = static_cast<TF_Qcjz_Pl*>(d);
        EXPECT_EQ(pl->lClass->text(), QStringLiteral("默认类别"));
        EXPECT_EQ(pl->lCk->text(), QStringLiteral("主仓库"));
        EXPECT_EQ(pl->eSl->text(), QStringLiteral("1"));
        EXPECT_EQ(pl->comRange->currentIndex(), 0);
        pl->eSl->setText(QStringLiteral("5"));
        pl->btnOkClick();
        return pl->result();
    });
    f->btnPlClick();
    EXPECT_TRUE(selGSn.isEmpty());
    // the class's goods not yet there, the disabled one included, at their preset price
    EXPECT_EQ(val(QStringLiteral("select group_concat(g_sn||'='||kc_sl||'@'||kc_cbj) from (select * from jxc_kcsp "
                                 "where ck_sn='100001' and g_sn<>'00000000' order by g_sn)")),
              QStringLiteral("10010001=5.0@2.5,10010002=1.0@4.0,10010003=5.0@1.0"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_goodslist where ghs_name='期初建账' and ck_sn='100001'")),
              QStringLiteral("3"));
    // One piece at 4 from before, plus five at 2.5 and five at 1 from the batch: 21.5. The class
    // 2000 goods adds nothing, being outside the chosen class.
    EXPECT_DOUBLE_EQ(js(kOut, "js_zje"), 4 + 5 * 2.5 + 5 * 1);
    EXPECT_EQ(shownCodes(f->kcGrid), (QStringList{"10010001", "10010002"}));   // the disabled one is not listed

    // 全部商品 in the branch; the range is kept for the next time
    f->comCk->selectSn(QLatin1String(kIn));
    ASSERT_TRUE(selectGoods(f->goodsGrid2, QStringLiteral("10010001")));
    hooks.expectDialog(QStringLiteral("TF_Qcjz_Pl"), [](QDialog* d) {
        auto* pl = static_cast<TF_Qcjz_Pl*>(d);
        pl->comRange->setCurrentIndex(1);
        pl->btnOkClick();
        return pl->result();
    });
    f->btnPlClick();
    // The second range ignores the class, so all four goods are opened in the branch, 20010001 and
    // the disabled 10010003 among them.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcsp where ck_sn='100002' and g_sn<>'00000000'")), QStringLiteral("4"));
    EXPECT_EQ(F_Qcjz_Pl->comRange->currentIndex(), 1);
    expectStockMatchesLedger();
}

TEST_F(OpeningStock, BadNumbersAreRefusedAndWriteNothing)
{
    struct Case {
        const char* sl;
        const char* cbj;
        const char* message;
    };
    // Each row has one bad value, so the message tells which check caught it. 1e12 and 9e9 are
    // readable numbers and fail on the limit. A nan compares false with any limit, so it must be
    // refused as not a number. A comma is no decimal point.
    const Case cases[] = {
        {"abc", "2", "期初数量必须是数字，请重新输入！"},
        {"", "2", "期初数量必须是数字，请重新输入！"},
        {"1e12", "2", "期初数量不能大于999999999！"},
        {"nan", "2", "期初数量必须是数字，请重新输入！"},
        {"-1", "2", "期初数量不能为负数！"},
        {"1.2.3", "2", "期初数量必须是数字，请重新输入！"},
        {"5", "2,5", "成本价必须是数字，请重新输入！"},
        {"5", "-0.01", "成本价不能为负数！"},
        {"5", "9e9", "成本价不能大于999999999！"},
    };
    TF_Qcjz* f = window();
    // One snapshot serves all the cases, so a write by an earlier refusal would show in the later
    // ones too.
    const QString before = books();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Fresh hooks for each case keep the message list to this case, so value(0) is its own
        // message. If none was shown, value gives a default one and the check fails without
        // reading past the end.
        ScriptedHooks hooks;
        addThroughWindow(f, hooks, QStringLiteral("10010001"), QString::fromUtf8(c.sl), QString::fromUtf8(c.cbj),
                         QString::fromUtf8(c.message));
        EXPECT_EQ(books(), before);
        EXPECT_EQ(hooks.messages().value(0).caption, QStringLiteral("系统提示"));
    }
    for (const char* bad : {"x", "-5", "1e12"}) {
        ScriptedHooks hooks;
        hooks.expectDialog(QStringLiteral("TF_Qcjz_Pl"), [bad](QDialog* d) {
            auto* pl = static_cast<TF_Qcjz_Pl*>(d);
            pl->eSl->setText(QString::fromLatin1(bad));
            pl->btnOkClick();
            return pl->result();
        });
        // The batch refusals are not scripted by their text, so notices are let through and
        // counted: exactly one for each bad quantity.
        hooks.setAllowNotices(true);
        ASSERT_TRUE(selectGoods(f->goodsGrid1, QStringLiteral("10010001")));
        f->btnPlClick();
        EXPECT_EQ(hooks.messages().size(), 1) << bad;
        EXPECT_EQ(books(), before) << bad;
    }
}

TEST_F(OpeningStock, WithoutAWarehouseTheWarehouseWindowOpensAndTheWindowCloses)
{
    // The fixture registers just the stock tool windows; the warehouse window that opens here
    // needs the full registration.
    registerAllWindows();
    execSql(QStringLiteral("delete from jxc_ckxx"));
    ScriptedHooks hooks;
    hooks.expectMessage(QStringLiteral("没有仓库信息，需要先添加仓库信息！"), ui::Ok, true);
    // The warehouse dialog is rejected without adding one, so the window still has none to work on
    // and sets noWarehouse.
    hooks.expectDialog(QStringLiteral("TF_Ckgl"), [](QDialog*) { return int(QDialog::Rejected); });
    TF_Qcjz* f = window();
    EXPECT_TRUE(f->noWarehouse);
}

TEST_F(OpeningStock, Screenshots)
{
    ASSERT_TRUE(qcjz::addOpening(QStringLiteral("10010001"), QLatin1String(kOut), QStringLiteral("主仓库"), 10, 2.5));
    ASSERT_TRUE(qcjz::addOpening(QStringLiteral("10010002"), QLatin1String(kOut), QStringLiteral("主仓库"), 4, 4));
    // The sale gives 10010002 business while 10010001 has none, so the upper list holds a row of
    // each kind for the picture.
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl) "
                           "values ('xs','XS0001',?1,'10010002','100001',1)"),
            {p(today())});
    TF_Qcjz* f = window();
    f->resize(1000, 680);
    EXPECT_LOOK(f, QStringLiteral("qcjz"),
        {"库存商品期初建帐", "库存商品", "未建账商品信息", "商品信息清单", "商品分类表", "选择仓库：", "库存数量", "成本价",
         "文字为绿色的商品，表示已经发生过业务。", "修改数量或成本价(F3)", "增加到仓库(F2)", "批量建账", "商品编号或名称：", "预设进价"},
        {f->kcGrid, f->goodsGrid1});
    ScriptedHooks hooks;
    ASSERT_TRUE(selectGoods(f->goodsGrid1, QStringLiteral("20010001")));
    hooks.expectDialog(QStringLiteral("TF_Qcjz_Add"), [](QDialog* d) {
        // The dialog is sized and checked inside its handler, while it is up, and then rejected so
        // that taking its picture posts nothing.
        d->adjustSize();
        EXPECT_LOOK(d, QStringLiteral("qcjz_add"),
            {"库存商品期初建帐", "20010001", "商品编号：", "商品名称：", "存入仓库：", "期初数量：", "成本价：",
             "说明：成本价格在计算利润时会用到，建议您正确填写！", "确定(F5)", "取消(Esc)"});
        return int(QDialog::Rejected);
    });
    f->btnAddClick();
    hooks.expectDialog(QStringLiteral("TF_Qcjz_Pl"), [](QDialog* d) {
        d->adjustSize();
        EXPECT_LOOK(d, QStringLiteral("qcjz_pl"),
            {"批量建账", "当前类别：", "存入仓库：", "建账范围：", "期初数量：", "成本价：", "批量建账时间较长，请耐心等待！", "确定(F5)"});
        return int(QDialog::Rejected);
    });
    f->btnPlClick();
}

} // namespace
