/*
 * Checks the dialogs that change goods prices: discounts for selected goods or a whole class,
 * price levels computed from another price, the adjustment of one item with its log, and
 * single-item discounts per customer category. A dialog is opened through the goods list with a
 * scripted answer queued beforehand, or taken from ui::keptForm and driven directly; the result is
 * then read back by SQL. Input reaches the dialogs through the globals selGSn and selGhsSn, set
 * before formActivate. These and editMode outlive a test, so the tests that fill them empty them
 * again at the end.
 */
#include "fixture.h"
#include "../support/window_look.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "masterdata/tf_spxxgl.h"
#include "masterdata/tf_spxxgl_tj.h"
#include "masterdata/tf_spxxgl_tj_dxdz.h"
#include "masterdata/tf_spxxgl_tj_dxdz2.h"
#include "masterdata/tf_spxxgl_tj_pfj.h"
#include "masterdata/tf_spxxgl_tj_windows.h"
#include "masterdata/tf_spxxgl_zk.h"
#include "masterdata/tf_spxxgl_zk_zlzk.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

namespace {

// Root (1), 默认类别 (2, "1000"), 教材 (3, "1001") with 小学 (4, "1001001") under it.
// 20000001 红楼梦 and 20000002 水浒传 in 默认类别, 30000001 语文 in 教材,
// 40000001 数学 in 小学.
class Prices : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        registerPriceWindows();
        addClass(3, 1, QStringLiteral("1001"), QStringLiteral("教材"));
        // The parent is class 3 and the code 1001001 extends the parent's 1001. This one level of
        // nesting lets the tests tell "the class with its sub-classes" from "the class alone".
        addClass(4, 3, QStringLiteral("1001001"), QStringLiteral("小学"));
        addGoods(QStringLiteral("20000001"), QStringLiteral("红楼梦"), QStringLiteral("1000"), 2);
        addGoods(QStringLiteral("20000002"), QStringLiteral("水浒传"), QStringLiteral("1000"), 2);
        addGoods(QStringLiteral("30000001"), QStringLiteral("语文"), QStringLiteral("1001"), 3);
        addGoods(QStringLiteral("40000001"), QStringLiteral("数学"), QStringLiteral("1001001"), 4);
    }
    // The second argument is spliced into the statement, so it may be an expression such as
    // coalesce(g_dxdz,0) as well as a column name. The goods code is bound as a parameter.
    static QString field(const QString& sn, const QString& f)
    {
        return value(QStringLiteral("select ") + f + QStringLiteral(" from jxc_goods where g_sn=?"), {{QString(), sn}});
    }
    // Fields of one goods item as the program reads them, joined by "|".
    static QString fields(const QString& sn, const QStringList& names)
    {
        // A NULL column adds an empty part, so the separators still show its place: two NULL dates
        // at the end read "False||".
        QStringList out;
        for (const QString& n : names)
            out << field(sn, n);
        return out.join(QLatin1Char('|'));
    }
    // Values of a numeric column over all four goods, in code order.
    static QString column(const QString& f)
    {
        // Fifteen significant digits show a value that was not rounded as expected, yet hide the
        // noise of binary fractions. The row 00000000 is left out, as it is not one of the four
        // goods.
        return value(QStringLiteral("select group_concat(v,' ') from (select printf('%.15g',") + f +
                     QStringLiteral(") as v from jxc_goods where g_sn<>'00000000' order by g_sn)"));
    }
    // Activates the list on each call, so it should come after the SQL that prepares the goods; a
    // later change needs a requery.
    TF_Spxxgl* list()
    {
        TF_Spxxgl* f = ui::keptForm(F_Spxxgl);
        f->formActivate();
        return f;
    }
    static void focus(TF_Spxxgl* f, const QString& sn)
    {
        // Makes the goods item the current row, which the dialogs for one item go by. If no row
        // matches, the current row stays as it was, without an error.
        auto& q = *f->grid->dataSet();
        for (int v = 0; v < f->grid->visibleRowCount(); ++v)
            if (q.cellText(f->grid->sourceRow(v), q.fieldIndex(QStringLiteral("g_sn"))) == sn)
                f->grid->setCurrentViewRow(v);
    }
    static void select(TF_Spxxgl* f, const QStringList& codes)
    {
        // Replaces the selection with the given rows. In Qt this does not move the current row, so
        // a test that needs both calls focus() first and then select(), which clears whatever
        // focusing had selected.
        auto& q = *f->grid->dataSet();
        f->grid->view()->clearSelection();
        for (int v = 0; v < f->grid->visibleRowCount(); ++v)
            if (codes.contains(q.cellText(f->grid->sourceRow(v), q.fieldIndex(QStringLiteral("g_sn")))))
                f->grid->view()->selectionModel()->select(
                    f->grid->view()->model()->index(v, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// The goods list's "折扣" hands the number of selected goods to the dialog; only
// a discount the operator saves is written, never that number.
TEST_F(Prices, DiscountOfSelectedGoodsWritesOnlyWhatWasSaved)
{
    // A discount unlike the others shows two things: cancelling keeps it, and the dialog for
    // several goods starts from 1 and not from one item's own discount.
    execSql(QStringLiteral("update jxc_goods set g_dzll=0.95 where g_sn='30000001'"));
    TF_Spxxgl* f = list();
    select(f, {"20000001", "20000002", "30000001"});
    testing_support::ScriptedHooks script;

    // cancelled: nothing changes (three goods selected used to get the discount 3)
    script.expectDialog(QStringLiteral("F_Spxxgl_Zk"), [](QDialog* d) {
        auto* z = static_cast<TF_Spxxgl_Zk*>(d);
        EXPECT_EQ(z->windowTitle(), QStringLiteral("所选商品折扣"));
        EXPECT_EQ(z->lCount->text(), QStringLiteral("3"));
        EXPECT_EQ(z->tZk->value(), 1.0);   // several goods: start from no discount
        // The count arrives through selGSn, and the dialog empties it once shown. Otherwise
        // leaving the dialog would leave "3" behind, which could be taken for a discount.
        EXPECT_TRUE(selGSn.isEmpty());
        z->btnExitClick();
        return z->result();
    });
    f->btnZkClick();
    EXPECT_EQ(column(QStringLiteral("g_dzll")), QStringLiteral("1 1 0.95 1"));

    // a discount of 0 is refused and the dialog stays; 0.85 is written to the three
    select(f, {"20000001", "20000002", "30000001"});
    script.expectDialog(QStringLiteral("F_Spxxgl_Zk"), [&script](QDialog* d) {
        auto* z = static_cast<TF_Spxxgl_Zk*>(d);
        z->tZk->setValue(0);
        // Queued from inside the dialog's script, right before the click that raises it; the hooks
        // object is captured by reference for that purpose.
        script.expectMessage(QStringLiteral("商品折扣必须大于0！"), ui::Ok, true);
        z->btnSaveClick();
        // A refused save must not leave a value in the global either.
        EXPECT_TRUE(selGSn.isEmpty());
        z->tZk->setValue(0.85);
        z->btnSaveClick();
        return z->result();
    });
    f->btnZkClick();
    // 30000001 loses its own 0.95, as the new discount replaces the old one and is not multiplied
    // with it. 40000001 was not selected and stays at 1.
    EXPECT_EQ(column(QStringLiteral("g_dzll")), QStringLiteral("0.85 0.85 0.85 1"));
    EXPECT_TRUE(selGSn.isEmpty());

    // one goods item: the dialog starts from its own discount
    f->grid->view()->clearSelection();
    focus(f, QStringLiteral("40000001"));
    select(f, {"40000001"});
    execSql(QStringLiteral("update jxc_goods set g_dzll=0.7 where g_sn='40000001'"));
    // The discount was changed by plain SQL after the list had loaded; without the requery the
    // dialog would not start from 0.7.
    f->grid->dataSet()->requery();
    script.expectDialog(QStringLiteral("F_Spxxgl_Zk"), [](QDialog* d) {
        auto* z = static_cast<TF_Spxxgl_Zk*>(d);
        EXPECT_EQ(z->lCount->text(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(z->tZk->value(), 0.7);
        z->tZk->setValue(0.6);
        z->btnSaveClick();
        return z->result();
    });
    f->btnZkClick();
    EXPECT_EQ(column(QStringLiteral("g_dzll")), QStringLiteral("0.85 0.85 0.85 0.6"));
}

TEST_F(Prices, ClassDiscountReachesTheClassAndItsSubClassesOnly)
{
    TF_Spxxgl* f = list();
    f->treeClick(3);   // 教材, with 小学 under it
    testing_support::ScriptedHooks script;
    // The first round is left without saving, to show that opening the dialog alone changes no
    // discount.
    script.expectDialog(QStringLiteral("F_Spxxgl_Zlzk"), [](QDialog* d) {
        auto* z = static_cast<TF_Spxxgl_Zlzk*>(d);
        EXPECT_EQ(z->lClass->text(), QStringLiteral("教材"));
        z->btnExitClick();
        return z->result();
    });
    f->zlzkClick();
    EXPECT_EQ(column(QStringLiteral("g_dzll")), QStringLiteral("1 1 1 1"));

    script.expectDialog(QStringLiteral("F_Spxxgl_Zlzk"), [&script](QDialog* d) {
        auto* z = static_cast<TF_Spxxgl_Zlzk*>(d);
        // Starts from 1, the value for no discount, as the goods of a class may have different
        // ones.
        EXPECT_EQ(z->tZk->value(), 1.0);
        z->tZk->setValue(0);
        script.expectMessage(QStringLiteral("商品折扣必须大于0！"), ui::Ok, true);
        z->btnSaveClick();
        z->tZk->setValue(0.8);
        z->btnSaveClick();
        return z->result();
    });
    f->zlzkClick();
    // The item in 教材 and the one in its sub-class 小学 get 0.8; the two in 默认类别 keep 1.
    EXPECT_EQ(column(QStringLiteral("g_dzll")), QStringLiteral("1 1 0.8 0.8"));
}

// A price level is another price times a factor, kept to the six decimals every
// amount is stored with (no rounding to cents), over the focused goods item's own
// class or over all goods. The values below are worked out by hand.
TEST_F(Prices, WholesalePriceLevelsOverAClassOrAllGoods)
{
    execSql(QStringLiteral("update jxc_goods set g_sj=12.34,g_sj1=1.1111,g_lsj=0 where g_sn<>'00000000'"));
    // 30000001 gets base prices of its own, so the third value in the expected columns shows that
    // the factor is applied item by item: 20 x 0.8765 = 17.53 next to 10.81601 for the others.
    execSql(QStringLiteral("update jxc_goods set g_sj=20,g_sj1=3 where g_sn='30000001'"));
    TF_Spxxgl* f = list();
    f->treeClick(3);
    focus(f, QStringLiteral("30000001"));

    // The first three numbers are positions in the dialog's combos. Range 0 is the current class
    // and 1 is all goods; base 0 reads g_sj and 1 reads g_sj1; targets 1, 4 and 5 write g_sj2,
    // g_sj5 and g_lsj. Reordering the entries of a combo would make these cases write to other
    // columns.
    struct Case {
        int range, target, base;
        double factor;
        const char* col;
        const char* expected;   // 20000001 20000002 30000001 40000001
    } cases[] = {
        // 二级批发价 = 预设售价 x 0.85 over 教材: 20 x 0.85; 小学 (a sub-class) stays
        {0, 1, 0, 0.85, "g_sj2", "0 0 17 0"},
        // 零售价 = 一级批发价 x 0.3333 over all goods: 1.1111 x 0.3333 = 0.37032963 -> 0.37033
        {1, 5, 1, 0.3333, "g_lsj", "0.37033 0.37033 0.9999 0.37033"},
        // 五级批发价 = 预设售价 x 0.8765 over all goods: 12.34 x 0.8765 = 10.81601
        {1, 4, 0, 0.8765, "g_sj5", "10.81601 10.81601 17.53 10.81601"},
    };
    // Cleared so that the zeros expected in the first case mean "not touched". The column g_lsj
    // was already set to 0 above.
    execSql(QStringLiteral("update jxc_goods set g_sj2=0,g_sj5=0"));
    testing_support::ScriptedHooks script;
    for (const Case& c : cases) {
        script.expectDialog(QStringLiteral("F_Spxxgl_Pfj"), [&c](QDialog* d) {
            auto* p = static_cast<TF_Spxxgl_Pfj*>(d);
            EXPECT_EQ(p->windowTitle(), QStringLiteral("批量定义批发价"));
            EXPECT_EQ(p->lClass->text(), QStringLiteral("教材"));
            // Checked in each case, so it also shows that the kept dialog forgets the last choice:
            // after a case over all goods it opens again with the current class and factor 1.
            EXPECT_EQ(p->comRange->currentText(), QStringLiteral("当前类别"));
            EXPECT_EQ(p->tFactor->value(), 1.0);
            p->comRange->setCurrentIndex(c.range);
            p->comTarget->setCurrentIndex(c.target);
            p->comBase->setCurrentIndex(c.base);
            p->tFactor->setValue(c.factor);
            p->btnSaveClick();
            return p->result();
        });
        f->N_PfjClick();
        // In the second case 30000001 gives 3 x 0.3333 = 0.9999. Rounding to cents would turn this
        // into 1 and the 0.37033 of the others into 0.37.
        EXPECT_EQ(column(QLatin1String(c.col)), QLatin1String(c.expected)) << c.col;
    }
    // the sale prices they came from are untouched
    EXPECT_EQ(column(QStringLiteral("g_sj")), QStringLiteral("12.34 12.34 20 12.34"));
}

TEST_F(Prices, AdjustmentWritesTheGoodsAndLogsEachChange)
{
    // The three purchase prices start out different (8, 7 and 7.5), so that the equal values after
    // saving show one entry written to all three.
    execSql(QStringLiteral("update jxc_goods set g_jj=8,g_scjj=7,g_pjjj=7.5,g_sj=12.5,g_dzll=1 where g_sn='20000001'"));
    selGSn = QStringLiteral("20000001");
    TF_Spxxgl_Tj* t = ui::keptForm(F_Spxxgl_Tj);
    t->formActivate();
    EXPECT_EQ(t->windowTitle(), QStringLiteral("调价管理"));
    EXPECT_EQ(t->g_name->text(), QStringLiteral("红楼梦"));
    EXPECT_EQ(t->g_sj->value(), 12.5);
    EXPECT_FALSE(t->grpTjsp->isChecked());
    // The default times cover whole days, from 00:00 to 23:59, so an operator who enters dates
    // alone gets the last day included.
    EXPECT_EQ(t->g_kstime->time(), QTime(0, 0));
    EXPECT_EQ(t->g_jstime->time(), QTime(23, 59));
    testing_support::ScriptedHooks script;

    // refusals: a discount of 0; a special goods item without a special price
    t->g_dzll->setValue(0);
    script.expectMessage(QStringLiteral("商品折扣必须大于0！"), ui::Ok, true);
    t->btnSaveClick();
    t->g_dzll->setValue(1);
    // Ticking the special offer while its price is still 0 is enough for the second refusal.
    t->grpTjsp->setChecked(true);
    script.expectMessage(QStringLiteral("商品特价不能为0或负数！"), ui::Ok, true);
    t->btnSaveClick();
    // Both refusals come before anything is written, so the log is still empty.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_sptjb")), QStringLiteral("0"));

    // saving without a change still logs, with an empty text
    t->formActivate();
    t->btnSaveClick();
    // Activating again dropped the values typed for the refused attempts. The entry therefore
    // begins with an empty text, followed by the operator and the date.
    EXPECT_EQ(value(QStringLiteral("select tj_nr||'|'||a_name||'|'||tj_rq from jxc_sptjb")),
              QStringLiteral("|admin|") + ui::todayText());

    // every kind of change, in the log's order
    t->formActivate();
    t->g_jj->setValue(9);
    t->g_sj->setValue(13.8);
    t->g_dzll->setValue(0.9);
    t->chkJy->setChecked(true);
    t->grpTjsp->setChecked(true);
    t->chkTjspClick();
    t->g_tj->setValue(10);
    t->grpTjqx->setChecked(true);
    // Dates are typed without a time. The time boxes supply it on saving, with seconds of 00,
    // which gives "2024-05-01 00:00:00" and "2024-05-31 23:59:00".
    t->g_ks->setText(QStringLiteral("2024-05-01"));
    t->g_js->setText(QStringLiteral("2024-05-31"));
    t->btnSaveClick();
    // One save makes one log row, whatever the number of changes, with the parts in a fixed order.
    // Sorting by id downwards picks this save's row, as the empty one from before is still in the
    // table.
    EXPECT_EQ(value(QStringLiteral("select tj_nr from jxc_sptjb order by id desc limit 1")),
              QStringLiteral("\"预设进价\"由\"8\"调为\"9\";\"预设售价\"由\"12.5\"调为\"13.8\";\"折扣率\"由\"1\"调为\"0.9\";"
                             "由\"使用\"调为\"停止使用\";调为\"特价商品\";\"商品特价\"由\"0\"调为\"10\";"
                             "调为\"有特价期限\";期限从\"2024-05-01 00:00:00\"至\"2024-05-31 23:59:00\"."));
    const QStringList written = {"g_jj", "g_scjj", "g_pjjj", "g_sj", "g_dzll", "g_jy", "g_tjsp",
                                 "g_tj", "g_hyj", "g_tjqx", "g_ks", "g_js"};
    // The first three values are the purchase prices: entering 9 for one replaced the 7 and the
    // 7.5 as well. The member price was not entered and stays 0.
    EXPECT_EQ(fields(QStringLiteral("20000001"), written),
              QStringLiteral("9|9|9|13.8|0.9|True|True|10|0|True|2024-05-01 00:00:00|2024-05-31 23:59:00"));

    // the dialog loads it back; no longer special: prices 0, no period (NULL dates)
    t->formActivate();
    EXPECT_TRUE(t->chkJy->isChecked());
    EXPECT_TRUE(t->grpTjsp->isChecked());
    EXPECT_TRUE(t->grpTjqx->isChecked());
    EXPECT_EQ(t->g_ks->text(), QStringLiteral("2024-05-01"));
    EXPECT_EQ(t->g_tj->value(), 10.0);
    t->chkJy->setChecked(false);
    // Only the special offer is unticked; the period is not touched here, yet saving removes it
    // too, because it belongs to the offer.
    t->grpTjsp->setChecked(false);
    t->chkTjspClick();
    t->btnSaveClick();
    // The log names the changes of state but not the special price going from 10 back to 0, which
    // follows from the item no longer being special.
    EXPECT_EQ(value(QStringLiteral("select tj_nr from jxc_sptjb order by id desc limit 1")),
              QStringLiteral("由\"停止使用\"调为\"使用\";调为\"非特价商品\";调为\"无特价期限\";"));
    EXPECT_EQ(fields(QStringLiteral("20000001"), written),
              QStringLiteral("9|9|9|13.8|0.9|False|False|0|0|False||"));
    // Read as text, a NULL date and an empty one look the same. Each "is null" yields 1 in SQL, so
    // a sum of 2 proves that both are really NULL.
    EXPECT_EQ(field(QStringLiteral("20000001"), QStringLiteral("(g_ks is null)+(g_js is null)")), QStringLiteral("2"));
    selGSn.clear();
}

TEST_F(Prices, AdjustmentKeepsAStoredPriceTheBoxCannotShow)
{
    // 10.489 shows as 10.49; saved untouched it stays 10.489 and logs no change
    execSql(QStringLiteral("update jxc_goods set g_sj=10.489,g_jj=3.3333 where g_sn='20000001'"));
    selGSn = QStringLiteral("20000001");
    TF_Spxxgl_Tj* t = ui::keptForm(F_Spxxgl_Tj);
    t->formActivate();
    t->btnSaveClick();
    // Taking the values from the boxes would have stored 10.49 for the sale price. The same holds
    // for 3.3333, so a save must write back the stored price when its box was not changed.
    EXPECT_EQ(fields(QStringLiteral("20000001"), {"g_sj", "g_jj"}), QStringLiteral("10.489|3.3333"));
    // A null QString equals an empty one in Qt, so this is the empty text logged for a save
    // without changes.
    EXPECT_EQ(value(QStringLiteral("select tj_nr from jxc_sptjb")), QString());
    selGSn.clear();
}

// Single-item discounts per customer category: the grid shows what each category
// pays; a chosen discount is written only by "保存(F5)".
TEST_F(Prices, SingleItemDiscountsAreWrittenOnlyWhenSaved)
{
    execSql(QStringLiteral("update jxc_goods set g_sj=20 where g_sn='20000001'"));
    execSql(QStringLiteral("insert into jxc_hyfl (hl_sn,hl_name,hl_zk) values ('100002','金卡会员',0.9)"));
    // an earlier single-item discount of the gold grade
    execSql(QStringLiteral("insert into jxc_dxdz (g_sn,hl_sn,hl_dxzk) values ('20000001','100002',0.7)"));
    // This dialog takes its goods code from selGhsSn, whereas the adjustment dialog reads selGSn.
    selGhsSn = QStringLiteral("20000001");
    TF_Spxxgl_Dxdz* d = ui::keptForm(F_Spxxgl_Dxdz);
    d->formActivate();
    // Each row reads category, category discount, single-item discount or 无 for none, final
    // discount and final price. It comes from the operator's working table, so it shows choices
    // that are not saved yet.
    auto rows = [] {
        return value(QStringLiteral("select group_concat(r,' ') from (select hl_name||':'||printf('%g',sp_zk)||':'||"
                                    "sp_dxdz||':'||printf('%g',sp_zzzk)||':'||printf('%g',sp_zzdj) as r "
                                    "from jxc_sptjtmp where a_name='admin' order by id)"));
    };
    EXPECT_EQ(d->lName->text(), QStringLiteral("红楼梦"));
    EXPECT_EQ(d->lPrice->text(), QStringLiteral("20"));
    // The gold grade's single-item 0.7 replaces its category discount of 0.9: 20 x 0.7 = 14, not
    // 20 x 0.63 = 12.6.
    EXPECT_EQ(rows(), QStringLiteral("普通顾客:1:无:1:20 普通会员:1:无:1:20 金卡会员:0.9:0.7:0.7:14"));

    testing_support::ScriptedHooks script;
    // the ordinary customers get 0.85, typed as the price 17
    auto choose = [&](int row, double price) {
        // Rows count in the order of the detail, 0 for ordinary customers and 2 for the gold
        // grade. The row has to be current before the click, since the click edits the current
        // one.
        d->grid->setCurrentViewRow(row);
        script.expectDialog(QStringLiteral("F_Spxxgl_Dxdz2"), [price](QDialog* dd) {
            auto* two = static_cast<TF_Spxxgl_Dxdz2*>(dd);
            // The discount is locked until the box is ticked. The dialog starts from the full
            // price and a discount of 1 for the gold grade too, although that grade already has
            // 0.7.
            EXPECT_FALSE(two->tZk->isEnabled());
            EXPECT_EQ(two->tPrice->value(), 20.0);
            EXPECT_EQ(two->tZk->value(), 1.0);
            two->chkDxdz->setChecked(true);
            two->chkDxdzClick();
            // The price sets the discount: 17 / 20 = 0.85, and 12 / 20 = 0.6 for the gold grade.
            two->tPrice->setValue(price);
            two->btnSaveClick();
            return two->result();
        });
        d->btnModiClick();
    };
    choose(0, 17);
    // Pending choices are kept by category code; ordinary customers have no code and stand under
    // the empty string.
    EXPECT_EQ(d->pending().value(QString()), 0.85);
    EXPECT_EQ(rows(), QStringLiteral("普通顾客:1:0.85:0.85:17 普通会员:1:无:1:20 金卡会员:0.9:0.7:0.7:14"));
    // the gold grade gets 0.6 (price 12), then the dialog closes unsaved
    choose(2, 12);
    static_cast<QDialog*>(d)->reject();   // "退出(Esc)"
    // Leaving without saving drops both choices, so the gold grade still has its earlier 0.7.
    EXPECT_EQ(value(QStringLiteral("select group_concat(hl_sn||'='||hl_dxzk) from jxc_dxdz")), QStringLiteral("100002=0.7"));
    // The mark may be NULL on an item that never had a single-item discount; coalesce lets NULL
    // and 0 both count as unmarked.
    EXPECT_EQ(field(QStringLiteral("20000001"), QStringLiteral("coalesce(g_dxdz,0)")), QStringLiteral("0"));

    // saved: both written, the goods item marked
    d->formActivate();
    // Activating again starts without the dropped choices, so both are made a second time.
    choose(0, 17);
    choose(2, 12);
    d->btnSaveClick();
    // The empty code of ordinary customers sorts first, which gives "=0.85". The gold grade
    // appears once with 0.6, so its old row was replaced and not joined by a second one.
    EXPECT_EQ(value(QStringLiteral("select group_concat(hl_sn||'='||hl_dxzk) from (select * from jxc_dxdz order by hl_sn)")),
              QStringLiteral("=0.85,100002=0.6"));
    EXPECT_EQ(field(QStringLiteral("20000001"), QStringLiteral("g_dxdz")), QStringLiteral("True"));
    selGhsSn.clear();
}

TEST_F(Prices, OneCategoryDialogKeepsPriceAndDiscountTogether)
{
    TF_Spxxgl_Dxdz2* two = ui::keptForm(F_Spxxgl_Dxdz2);
    two->chkDxdz->setText(QStringLiteral("对普通顾客单项打折"));
    // The label is also the dialog's input: the base price is read from its text, so it has to be
    // set before formActivate.
    two->lPrice->setText(QStringLiteral("40"));
    two->formActivate();
    two->chkDxdz->setChecked(true);
    two->chkDxdzClick();
    two->tZk->setValue(0.75);
    // The two boxes follow each other: 40 x 0.75 = 30 here, and a price of 10 gives back 10 / 40 =
    // 0.25 below.
    EXPECT_EQ(two->tPrice->value(), 30.0);
    two->tPrice->setValue(10);
    EXPECT_EQ(two->tZk->value(), 0.25);
    // unticked, nothing is handed back
    two->chkDxdz->setChecked(false);
    // Filled with a marker first, so that finding it empty shows that saving cleared it, and not
    // that it was empty all along.
    editMode = QStringLiteral("x");
    two->btnSaveClick();
    EXPECT_TRUE(editMode.isEmpty());
    // without a preset price the price does not turn the discount into 0
    two->lPrice->setText(QStringLiteral("0"));
    two->formActivate();
    two->chkDxdz->setChecked(true);
    two->tPrice->setValue(5);
    // With a base price of 0 there is nothing to divide by, so the typed price of 5 leaves the
    // discount at 1.
    EXPECT_EQ(two->tZk->value(), 1.0);
    two->btnSaveClick();
    // With the box ticked, saving hands the discount back as text in editMode, while an empty text
    // stands for no single-item discount.
    EXPECT_EQ(editMode, QStringLiteral("1"));
    editMode.clear();
}

TEST_F(Prices, GoodsListReportCountsTheGoodsAndShowsThePrintTime)
{
    TF_Spxxgl* f = list();
    const QString pdf = folder->path() + QStringLiteral("goods.pdf");
    testing_support::ScriptedHooks script;
    // Exporting is done while the preview is open, and Rejected closes it afterwards; the PDF
    // stays in the test's folder to be read.
    script.expectDialog(QStringLiteral("TF_Preview"), [&pdf](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Rejected);
    });
    f->printGoods(false);
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("打印时间：") + ui::todayText())) << text.toStdString();
    // Four goods were added in SetUp; the row 00000000 in the same table must not be counted.
    EXPECT_TRUE(text.contains(QStringLiteral("商品数：4"))) << text.toStdString();
    // The picture of the first page is an extra for viewing and does not affect the result.
    // QFile::copy does not overwrite, so a picture already in that directory stays as it is.
    if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf),
                    qEnvironmentVariable("JXC_SCREENSHOT_DIR") + QStringLiteral("/goodslist_print.png"));
}

TEST_F(Prices, ScreenshotsOfTheDialogs)
{
    // Filled so that the optional parts of the adjustment dialog, special price, member price and
    // period, have something to show.
    execSql(QStringLiteral("update jxc_goods set g_sj=20,g_jj=12,g_tjsp=1,g_tj=15,g_hyj=14,g_tjqx=1,"
                           "g_ks='2024-05-01 00:00:00',g_js='2024-05-31 23:59:00' where g_sn='20000001'"));
    TF_Spxxgl* f = list();
    focus(f, QStringLiteral("20000001"));
    selGSn = QStringLiteral("20000001");
    auto* t = ui::keptForm(F_Spxxgl_Tj);
    t->formActivate();
    EXPECT_LOOK(t, QStringLiteral("tf_spxxgl_tj"),
        {"调价管理", "商品名称：", "商品进价：", "商品售价：", "该商品是特价商品", "单项打折(F3)", "保存(F5)"});
    selGhsSn = QStringLiteral("20000001");
    auto* d = ui::keptForm(F_Spxxgl_Dxdz);
    d->formActivate();
    EXPECT_LOOK(d, QStringLiteral("tf_spxxgl_dxdz"), {"单项打折", "红楼梦", "顾客分类", "单项折扣", "最终单价", "修改折扣(F3)", "保存(F5)"});
    auto* two = ui::keptForm(F_Spxxgl_Dxdz2);
    two->chkDxdz->setText(QStringLiteral("对普通顾客单项打折"));
    // Label texts are set before formActivate, in place of the window that normally opens this
    // dialog.
    two->lPrice->setText(QStringLiteral("20"));
    two->formActivate();
    EXPECT_LOOK(two, QStringLiteral("tf_spxxgl_dxdz2"), {"单项打折", "对普通顾客单项打折", "单项售价：", "单项折扣：", "保存(F5)"});
    // What selGSn holds depends on the dialog: a goods code for the adjustment above, the number
    // of selected goods here, and a class name for the class discount below. It is therefore set
    // again before each activation that reads it.
    selGSn = QStringLiteral("1");
    auto* zk = ui::keptForm(F_Spxxgl_Zk);
    zk->formActivate();
    EXPECT_LOOK(zk, QStringLiteral("tf_spxxgl_zk"), {"所选商品折扣", "所选品种：", "销售折扣：", "保存(F5)"});
    selGSn = QStringLiteral("教材");
    auto* zl = ui::keptForm(F_Spxxgl_Zlzk);
    zl->formActivate();
    EXPECT_LOOK(zl, QStringLiteral("tf_spxxgl_zlzk"), {"类别折扣", "所选类别：", "教材", "销售折扣：", "保存(F5)"});
    auto* p = ui::keptForm(F_Spxxgl_Pfj);
    p->formActivate();
    EXPECT_LOOK(p, QStringLiteral("tf_spxxgl_pfj"), {"批量定义批发价", "批发价定义范围：", "批发价级别：", "保存(F5)"});
    selGSn.clear();
    selGhsSn.clear();
}

} // namespace
