#include "fixture.h"
#include "../support/window_watch.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"
#include "../support/key_entry.h"
#include "masterdata/goodsedit_windows.h"
#include "masterdata/tf_spxxgl.h"
#include "masterdata/tf_spxxgl_class.h"
#include "foundation/datamodule.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTableView>
#include <QLabel>
#include <QPushButton>

namespace {

// Root (1), 默认类别 (2, "1000"), 教材 (3, "1001") with 小学 (4, "1001000") under it:
// the sub-class code contains "1000" although it is not under 默认类别.
class GoodsList : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        addClass(3, 1, QStringLiteral("1001"), QStringLiteral("教材"));
        addClass(4, 3, QStringLiteral("1001000"), QStringLiteral("小学"));
        addGoods(QStringLiteral("20000001"), QStringLiteral("红楼梦"), QStringLiteral("1000"), 2, 5, false, QStringLiteral("HLM"));
        addGoods(QStringLiteral("20000002"), QStringLiteral("水浒传"), QStringLiteral("1000"), 2, 7, true, QStringLiteral("SHZ"));
        addGoods(QStringLiteral("40000001"), QStringLiteral("语文一年级"), QStringLiteral("1001000"), 4, 11, false, QStringLiteral("YWYNJ"));
        f = ui::keptForm(F_Spxxgl);
        f->formActivate();
    }
    QStringList shown() const
    {
        QStringList out;
        auto& q = *f->grid->dataSet();
        for (int v = 0; v < f->grid->visibleRowCount(); ++v)
            out << q.cellText(f->grid->sourceRow(v), q.fieldIndex(QStringLiteral("g_sn")));
        return out;
    }
    void focus(const QString& sn)
    {
        auto& q = *f->grid->dataSet();
        for (int v = 0; v < f->grid->visibleRowCount(); ++v)
            if (q.cellText(f->grid->sourceRow(v), q.fieldIndex(QStringLiteral("g_sn"))) == sn)
                f->grid->setCurrentViewRow(v);
    }
    TF_Spxxgl* f = nullptr;
};

TEST_F(GoodsList, ActivationListsEveryGoodsButTheDiscountGoods)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("商品信息管理"));
    EXPECT_EQ(shown(), (QStringList{"20000001", "20000002", "40000001"}));
    EXPECT_EQ(f->goodsCount(), 3);
    EXPECT_EQ(f->currentClassCid(), 1);
    // disabled goods never count in the stock total
    EXPECT_EQ(f->stockTotal(), QStringLiteral("16"));
}

TEST_F(GoodsList, ClassFilterTakesTheCodePrefixAndTheFooterFollows)
{
    f->treeClick(2);
    EXPECT_EQ(shown(), (QStringList{"20000001", "20000002"}));
    // a code that merely contains "1000" (1001000) is not a sub-class of 默认类别
    EXPECT_EQ(f->stockTotal(), QStringLiteral("5"));
    f->treeClick(3);
    EXPECT_EQ(shown(), (QStringList{"40000001"}));
    EXPECT_EQ(f->stockTotal(), QStringLiteral("11"));
    f->treeClick(1);
    EXPECT_EQ(shown().size(), 3);
    EXPECT_EQ(f->goodsCount(), 3);
}

TEST_F(GoodsList, SearchFiltersAtOnceOrOnEnterWithTheSetting)
{
    f->treeClick(3);
    f->tkey->setText(QStringLiteral("hl"));   // short code, any case; the class filter is dropped
    EXPECT_EQ(shown(), (QStringList{"20000001"}));
    focus(QStringLiteral("20000001"));
    f->N_JyClick();   // the list read again keeps its search
    EXPECT_EQ(shown(), (QStringList{"20000001"}));
    f->N_JyClick();
    f->tkey->setText(QStringLiteral(""));
    EXPECT_EQ(shown().size(), 3);

    csHcj = QStringLiteral("True");
    f->formActivate();
    f->tkey->setText(QStringLiteral("水浒"));
    EXPECT_EQ(shown().size(), 3);
    f->tkeyReturn();
    EXPECT_EQ(shown(), (QStringList{"20000002"}));
}

// The search keeps its texts and the footer sums in memory; both must say what a
// search of each cell and the footer's query over the goods table say.
TEST_F(GoodsList, SearchAndStockTotalAgreeWithTheCellsAndTheQuery)
{
    execSql(QStringLiteral("update jxc_goods set g_kc=0.1 where g_sn='20000001'"));
    addGoods(QStringLiteral("20000003"), QStringLiteral("Straße ÄBC ａｂ"), QStringLiteral("1000"), 2, 0.2, false, QStringLiteral("sabc"));
    addGoods(QStringLiteral("20000004"), QStringLiteral("100%纯_书"), QStringLiteral("1001"), 3, 1e-6);
    addGoods(QStringLiteral("20000005"), QStringLiteral("无类别的书"), QStringLiteral("9999"), 99, 3.3);   // no such class
    addGoods(QStringLiteral("20000006"), QStringLiteral("红楼梦注"), QStringLiteral("1000"), 2, 0, false, QStringLiteral("HLMZ"));
    execSql(QStringLiteral("update jxc_goods set g_kc=null where g_sn='20000006'"));
    execSql(QStringLiteral("update jxc_goods set gg_name='Cao Xueqin' where g_sn='20000002'"));
    execSql(QStringLiteral("update jxc_goods set g_kc=0.7 where g_sn='00000000'"));
    f->formActivate();
    auto& q = *f->grid->dataSet();
    auto query = [](const QString& key, const QString& sn) {
        QString sql = QStringLiteral("select sum(g_kc) from jxc_goods where g_jy=0 ");
        Params p;
        if (!key.isEmpty()) {
            sql += QStringLiteral(" and (g_jm like :k escape '\\' or g_name like :k escape '\\' or g_sn like :k "
                                  "escape '\\' or gg_name like :k escape '\\') ");
            p.append({QStringLiteral(":k"), QLatin1Char('%') + likeKey(key) + QLatin1Char('%')});
        }
        if (!sn.isEmpty()) {
            sql += QStringLiteral(" and gc_sn like :c ");
            p.append({QStringLiteral(":c"), sn + QLatin1Char('%')});
        }
        const QString v = value(sql, p);
        return v.isEmpty() ? QStringLiteral("0") : v;
    };
    const QStringList keys = {QStringLiteral("hl"), QStringLiteral("HLM"), QStringLiteral("Ab"), QStringLiteral("äbc"),
                              QStringLiteral("ＡＢ"), QStringLiteral("STRASSE"), QStringLiteral("%"), QStringLiteral("_"),
                              QStringLiteral("2000000"), QStringLiteral("书"), QStringLiteral("cao"), QStringLiteral("无此书")};
    for (const int cid : {1, 2, 3}) {
        for (const QString& key : keys) {
            f->selectClass(cid);
            f->tkey->setText(key);
            QStringList expected;
            for (int r = 0; r < q.rowCount(); ++r)
                for (const char* col : {"g_jm", "g_name", "g_sn", "gg_name", "g_sptm", "color_name"})
                    if (q.cellText(r, q.fieldIndex(QLatin1String(col))).contains(key.toUpper(), Qt::CaseInsensitive)) {
                        expected << q.cellText(r, q.fieldIndex(QStringLiteral("g_sn")));
                        break;
                    }
            EXPECT_EQ(shown(), expected) << key.toStdString();
            EXPECT_EQ(f->stockTotal(), query(key.toUpper(), f->currentClassSn())) << key.toStdString() << " " << cid;
        }
        f->tkey->setText(QString());
        EXPECT_EQ(f->stockTotal(), query(QString(), f->currentClassSn())) << cid;
    }
    // a goods changed and the list read again: the sums follow
    execSql(QStringLiteral("update jxc_goods set g_kc=2.25 where g_sn='20000001'"));
    f->N_JyClick();
    f->N_JyClick();
    f->selectClass(1);
    f->tkey->setText(QStringLiteral("h"));
    EXPECT_EQ(f->stockTotal(), query(QStringLiteral("H"), QString()));
    // made while idle after an opening rather than at the first key: the same answers
    f->formActivate();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    f->tkey->setText(QStringLiteral("ab"));
    EXPECT_EQ(shown(), (QStringList{"20000003"}));
    EXPECT_EQ(f->stockTotal(), query(QStringLiteral("AB"), QString()));
}

// A key typed while the list is still being read filters the rows read so far at once
// and the rest as the idle time reads them: in the end the list is what the key finds
// among every goods, in the list's order, with the focused goods kept; the stock figure
// waits for the idle time rather than showing a figure out of step.
TEST_F(GoodsList, KeyTypedWhileTheListIsReadFiltersTheRowsAsTheyArrive)
{
    {
        db::Transaction t(ADOConn());
        for (int i = 0; i < 3000; ++i)
            addGoods(QString::number(30000000 + i), (i % 7 ? QStringLiteral("书") : QStringLiteral("红书")) + QString::number(i),
                     QStringLiteral("1000"), 2, i % 5, i % 11 == 0);
        t.commit();
    }
    f->formActivate();
    auto& q = *f->grid->dataSet();
    const int sn = q.fieldIndex(QStringLiteral("g_sn"));
    // the rows among the first n that the key finds, as a search of each cell finds them
    auto found = [&](const QString& key, int n) {
        QStringList out;
        for (int r = 0; r < n; ++r)
            for (const char* col : {"g_jm", "g_name", "g_sn", "gg_name", "g_sptm", "color_name"})
                if (q.cellText(r, q.fieldIndex(QLatin1String(col))).contains(key, Qt::CaseInsensitive)) {
                    out << q.cellText(r, sn);
                    break;
                }
        return out;
    };
    auto idle = [&](const std::function<bool()>& until) {
        QElapsedTimer t;
        t.start();
        while (!until() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    ASSERT_TRUE(q.fetchPending());
    const int read = q.fetchedRows();
    ASSERT_GT(read, 0);
    ASSERT_LT(read, 2000);

    f->tkey->setText(QStringLiteral("红书"));
    EXPECT_EQ(q.fetchedRows(), read);   // the key read nothing more
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(shown(), found(QStringLiteral("红书"), read));
    // the goods found so far, counted again once every row was read
    EXPECT_EQ(f->goodsCount(), shown().size());
    EXPECT_EQ(f->lFooter->text(), QStringLiteral("商品合计:  %1 种    当前库存：").arg(shown().size()));
    const QString focused = shown()[1];
    focus(focused);

    // each pass of the idle reading hands its rows to the filter
    QElapsedTimer reading;
    reading.start();
    while (q.fetchPending() && reading.elapsed() < 5000) {
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), found(QStringLiteral("红书"), q.fetchedRows()));
    }
    ASSERT_FALSE(q.fetchPending());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), found(QStringLiteral("红书"), q.rowCount()));
    EXPECT_EQ(shown().size(), 3000 / 7 + 1);
    EXPECT_EQ(q.cellText(q.currentRow(), sn), focused);
    EXPECT_EQ(f->grid->sourceRow(f->grid->view()->currentIndex().row()), q.currentRow());
    idle([&] { return !f->lFooter->text().endsWith(QStringLiteral("：")); });
    EXPECT_EQ(f->lFooter->text(), QStringLiteral("商品合计:  %1 种    当前库存：").arg(3000 / 7 + 1) + f->stockTotal());
    EXPECT_EQ(f->stockTotal(), value(QStringLiteral("select sum(g_kc) from jxc_goods where g_jy=0 and g_name like '%红书%'")));

    // selecting all takes in every goods the key finds; a class filter waits as a key does
    f->formActivate();
    f->tkey->setText(QStringLiteral("红书"));
    f->checkAllClick(true);
    EXPECT_FALSE(q.fetchPending());
    EXPECT_EQ(f->grid->selectedRows().size(), 3000 / 7 + 1);
    f->formActivate();
    f->treeClick(2);
    EXPECT_EQ(q.fetchedRows(), read);
    idle([&] { return !q.fetchPending(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(shown().size(), 3002);
}

// The first screen does not wait for the stock total: the footer counts the goods
// listed at once and shows the total at the first idle moment, the figure the query
// gives, on goods the list leaves out or shows twice (no class row, a class code two
// class rows carry, the discount goods) and disabled or stockless goods.
TEST_F(GoodsList, OpeningCountsTheListAndShowsTheStockTotalWhenIdle)
{
    addClass(5, 1, QStringLiteral("1002"), QStringLiteral("教辅"));
    addClass(6, 1, QStringLiteral("1002"), QStringLiteral("教辅二"));   // the same code twice
    addGoods(QStringLiteral("20000007"), QStringLiteral("两类之书"), QStringLiteral("1002"), 5, 0.3);
    addGoods(QStringLiteral("20000008"), QStringLiteral("无类别的书"), QStringLiteral("9999"), 99, 1.25);
    addGoods(QStringLiteral("20000009"), QStringLiteral("禁用_书%"), QStringLiteral("1000"), 2, 100, true);
    addGoods(QStringLiteral("20000010"), QStringLiteral("无库存"), QStringLiteral("1000"), 2, 0);
    execSql(QStringLiteral("update jxc_goods set g_kc=null where g_sn='20000010'"));
    execSql(QStringLiteral("update jxc_goods set g_kc=0.7,g_jy=0 where g_sn='00000000'"));
    const QString rows = value(QStringLiteral("select count(*) from jxc_goods a,jxc_goodsclass b "
                                              "where a.gc_sn=b.gc_sn and a.g_sn<>'00000000'"));
    const QString stock = value(QStringLiteral("select sum(g_kc) from jxc_goods where g_jy=0"));
    ASSERT_EQ(rows, QStringLiteral("7"));
    f->formActivate();
    EXPECT_EQ(QString::number(f->grid->visibleRowCount()), rows);
    EXPECT_EQ(f->lFooter->text(), QStringLiteral("商品合计:  %1 种    当前库存：").arg(rows));
    QElapsedTimer t;
    t.start();
    while (f->lFooter->text().endsWith(QStringLiteral("：")) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(f->lFooter->text(), QStringLiteral("商品合计:  %1 种    当前库存：%2").arg(rows, stock));
    EXPECT_EQ(f->stockTotal(), stock);
    // a key typed and taken away again before the idle moment: the plain total all the same
    f->formActivate();
    f->tkey->setText(QStringLiteral("_"));
    EXPECT_EQ(shown(), (QStringList{"20000009"}));
    f->tkey->setText(QString());
    t.restart();
    while (f->lFooter->text().endsWith(QStringLiteral("：")) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(f->lFooter->text(), QStringLiteral("商品合计:  %1 种    当前库存：%2").arg(rows, stock));
}

TEST_F(GoodsList, ListFiltersReplaceEachOther)
{
    struct Case { int item; QStringList rows; } cases[] = {
        {1, {"20000002"}}, {2, {"20000001", "40000001"}}, {3, {}}, {4, {"20000001", "20000002", "40000001"}},
        {0, {"20000001", "20000002", "40000001"}}};
    for (const auto& c : cases) {
        f->goods_Filter(c.item);
        EXPECT_EQ(shown(), c.rows) << c.item;
        EXPECT_EQ(f->listFilterItem(), c.item);
    }
}

TEST_F(GoodsList, SortingReordersAndRemovingTheSortKeepsTheList)
{
    f->goodsSortChange(QStringLiteral("g_kc"), true);
    EXPECT_EQ(f->grid->dataSet()->cellText(0, f->grid->dataSet()->fieldIndex(QStringLiteral("g_sn"))), QStringLiteral("40000001"));
    EXPECT_TRUE(f->grid->dataSet()->sql().endsWith(QStringLiteral("order by g_kc desc")));
    f->goodsSortChange(QString(), false);
    EXPECT_EQ(f->goodsCount(), 3);
}

TEST_F(GoodsList, DeleteRefusesGoodsWithDocumentsOrStock)
{
    struct Case { const char* setup; const char* message; } cases[] = {
        {"insert into jxc_jhsp (j_sn,g_sn) values ('CJ16010110001','20000001')", "该商品已发生过业务，单据号：CJ16010110001 不能删除！"},
        {"insert into jxc_lsxssp (gl_djh,g_sn) values ('XS16010110002','20000001')", "该商品已发生过业务，单据号：XS16010110002 不能删除！"},
        {"insert into jxc_kcsp (g_sn,ck_sn,kc_sl) values ('20000001','100001',0)", "该商品已在仓库中存在，不能删除！"},
        // a line being entered (no header yet) or a pending document's line
        {"insert into jxc_dbsp (gl_djh,g_sn,a_name) values ('DB16010110003','20000001','admin')",
         "该商品在未保存的调拨单DB16010110003中使用，不能删除！"},
        {"insert into jxc_khjh (gl_djh,jh_status) values ('JH16010110004',0);"
         "insert into jxc_khjhsp (gl_djh,g_sn) values ('JH16010110004','20000001')",
         "该商品在未审核的借货单JH16010110004中使用，不能删除！"},
    };
    for (const auto& c : cases) {
        for (const char* t : {"jxc_jhsp", "jxc_lsxssp", "jxc_kcsp", "jxc_dbsp", "jxc_khjh", "jxc_khjhsp"})
            execSql(QStringLiteral("delete from ") + QLatin1String(t));
        for (const QString& sql : QString::fromUtf8(c.setup).split(QLatin1Char(';')))
            execSql(sql);
        testing_support::ScriptedHooks script;
        script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        focus(QStringLiteral("20000001"));
        f->btnDelClick();
        EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_goods where g_sn='20000001'")), QStringLiteral("1"));
    }
    execSql(QStringLiteral("delete from jxc_kcsp"));
    execSql(QStringLiteral("delete from jxc_khjhsp"));
    {
        testing_support::ScriptedHooks script;
        script.answerNo(QStringLiteral("您确定要删除该商品信息吗！"));
        focus(QStringLiteral("20000001"));
        f->btnDelClick();
        script.answerYes(QStringLiteral("您确定要删除该商品信息吗！"));
        f->btnDelClick();
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_goods where g_sn='20000001'")), QStringLiteral("0"));
    EXPECT_EQ(shown(), (QStringList{"20000002", "40000001"}));
}

TEST_F(GoodsList, AddNeedsAWarehouseAndOpensTheAddDialogAsGoodsList)
{
    QString seenKind;
    registerGoodsEditWindows();   // the program's own dialog, watched
    testing_support::WindowWatch watch(QStringLiteral("TF_Spxxgl_Add"), [&] {
        seenKind = djKind;
        addGoods(QStringLiteral("20000003"), QStringLiteral("西游记"), QStringLiteral("1000"), 2);
    });
    execSql(QStringLiteral("delete from jxc_ckxx"));
    {
        testing_support::ScriptedHooks script;
        script.expectMessage(QStringLiteral("请先添加仓库信息！"), ui::Ok, true);
        f->btnAddClick();
    }
    EXPECT_TRUE(seenKind.isEmpty());
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values ('100001','主仓库')"));
    f->btnAddClick();
    EXPECT_EQ(seenKind, QStringLiteral("spxxgl"));
    EXPECT_TRUE(djKind.isEmpty());
    EXPECT_EQ(f->goodsCount(), 4);
}

// After a typed search, a click on a row and a print of every goods shown, modify and
// disable act on the goods clicked.
TEST_F(GoodsList, ModifyAndDisableActOnTheGoodsClickedAfterSearchAndPrint)
{
    QString opened;
    registerGoodsEditWindows();   // the program's own dialog, watched
    testing_support::WindowWatch watch(QStringLiteral("TF_Spxxgl_Modi"), [&] { opened = editMode; });
    testing_support::showActive(f);
    f->tkey->setFocus();
    testing_support::typeText(f->tkey, QStringLiteral("h"));
    QTest::keyClick(f->tkey, Qt::Key_Return);
    ASSERT_EQ(shown(), (QStringList{"20000001", "20000002"}));
    QTableView* v = f->grid->view();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(1, 0)).center());
    {
        testing_support::ScriptedHooks script;
        script.expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Rejected); });
        f->printGoods(false);
    }
    f->btnModiClick();
    EXPECT_EQ(opened, QStringLiteral("20000002"));
    f->N_JyClick();
    // 水浒传 was disabled: only its flag turned
    EXPECT_EQ(value(QStringLiteral("select group_concat(g_sn||':'||g_jy) from jxc_goods where g_sn like '2%'")),
              QStringLiteral("20000001:0,20000002:0"));
}

TEST_F(GoodsList, DisableToggleFlipsOnlyTheFocusedGoods)
{
    focus(QStringLiteral("20000002"));
    f->N_JyClick();
    EXPECT_EQ(value(QStringLiteral("select g_jy from jxc_goods where g_sn='20000002'")), QStringLiteral("False"));
    f->N_JyClick();
    EXPECT_EQ(value(QStringLiteral("select g_jy from jxc_goods where g_sn='20000002'")), QStringLiteral("True"));
    EXPECT_EQ(value(QStringLiteral("select g_jy from jxc_goods where g_sn='20000001'")), QStringLiteral("False"));
}

TEST_F(GoodsList, MoveToClassWritesCodeAndIdOfTheChosenClass)
{
    f->checkAllClick(true);
    testing_support::ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Spxxgl_Class"), [](QDialog* d) {
        auto* c = static_cast<TF_Spxxgl_Class*>(d);
        EXPECT_EQ(c->lCount->text(), QStringLiteral("3"));
        c->treeClick(3);
        c->btnSaveClick();
        return c->result();
    });
    f->N_ClassClick();
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_goods where gc_sn='1001' and gc_cid=3")), QStringLiteral("3"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_goods where g_sn like '2%'")), QStringLiteral("2"));   // codes unchanged
    EXPECT_TRUE(selGSn.isEmpty());
}

// Two goods of the class shown moved to another class by mouse: the list and its footer
// count the three goods left in it, not the five it showed before.
TEST_F(GoodsList, MovingGoodsOutOfTheClassShownCountsTheGoodsLeft)
{
    for (int i = 3; i <= 5; ++i)
        addGoods(QStringLiteral("2000000%1").arg(i), QStringLiteral("书%1").arg(i), QStringLiteral("1000"), 2, 1);
    f->formActivate();
    f->resize(1200, 600);
    testing_support::showActive(f);
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator i(f->tree); *i; ++i)
        if ((*i)->data(0, Qt::UserRole).toInt() == 2)
            item = *i;
    ASSERT_NE(item, nullptr);
    f->tree->scrollToItem(item);
    QTest::mouseClick(f->tree->viewport(), Qt::LeftButton, {}, f->tree->visualItemRect(item).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(shown().size(), 5);
    EXPECT_TRUE(f->lFooter->text().startsWith(QStringLiteral("商品合计:  5 种"))) << f->lFooter->text().toStdString();
    QTableView* v = f->grid->view();
    const auto rowCentre = [v](int row) { return v->visualRect(v->model()->index(row, 1)).center(); };
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, rowCentre(0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(1));
    ASSERT_EQ(f->grid->selectedRows().size(), 2);
    testing_support::ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Spxxgl_Class"), [](QDialog* d) {
        auto* c = static_cast<TF_Spxxgl_Class*>(d);
        c->treeClick(3);
        c->btnSaveClick();
        return c->result();
    });
    f->N_ClassClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), (QStringList{"20000003", "20000004", "20000005"}));
    EXPECT_TRUE(f->lFooter->text().startsWith(QStringLiteral("商品合计:  3 种"))) << f->lFooter->text().toStdString();
}

TEST_F(GoodsList, ClassDialogRefusesWithoutAClassAndForgetsThePreviousChoice)
{
    TF_Spxxgl_Class* c = ui::keptForm(F_Spxxgl_Class);
    testing_support::ScriptedHooks script;
    for (int cid : {0, 1}) {   // nothing clicked, then the root
        selGSn = QStringLiteral("2");
        c->formActivate();
        if (cid)
            c->treeClick(cid);
        script.expectMessage(QStringLiteral("请选择商品类别！"), ui::Ok, true);
        c->btnSaveClick();
        EXPECT_TRUE(selGSn.isEmpty());
    }
    c->treeClick(2);
    c->btnSaveClick();
    EXPECT_EQ(selGSn, QStringLiteral("1000"));
    c->formActivate();
    EXPECT_TRUE(c->lClass->text().isEmpty());
    script.expectMessage(QStringLiteral("请选择商品类别！"), ui::Ok, true);
    c->btnSaveClick();
}

TEST_F(GoodsList, ScreenshotOfTheList)
{
    f->resize(1200, 600);
    EXPECT_LOOK(f, QStringLiteral("goodslist"),
        {"商品信息管理", "增加", "调价", "折扣", "查询过滤", "导入", "商品编号", "商品名称", "当前库存", "商品合计"}, {f->grid});
}

} // namespace
