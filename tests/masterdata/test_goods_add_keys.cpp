// The goods add form typed and scanned as at the counter: real keys, a scanner at
// 8 ms a key, a person's keys some 120 ms apart, the form opened from 商品管理.
#include "fixture.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "masterdata/goodsedit_windows.h"
#include "masterdata/tf_spxxgl.h"
#include "masterdata/tf_spxxgl_add.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

constexpr int kScanner = 8;

// 主仓库 ("100001", the default) and 分仓库 ("100002", newer); automatic numbering on,
// the barcode made from the class id and the code.
class GoodsAddByKeys : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        numberGoodsAutomatically();
        execSql(QStringLiteral("update jxc_ckxx set ck_default=1 where ck_sn='100001'"));
        execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_default) values ('100002','分仓库',0)"));
        registerGoodsEditWindows();
        list = ui::keptForm(F_Spxxgl);
        list->formActivate();
    }

    // 增加 in 商品管理, the add form driven by `keys` while it is up.
    void addByKeys(const std::function<void(TF_Spxxgl_Add*)>& keys)
    {
        testing_support::ScriptedHooks script;
        script.expectDialog(QStringLiteral("F_Spxxgl_Add"), [&](QDialog* d) {
            auto* add = static_cast<TF_Spxxgl_Add*>(d);
            testing_support::showActive(add);
            keys(add);
            return int(QDialog::Rejected);
        });
        list->btnAddClick();
        EXPECT_TRUE(script.allDone());
    }

    // The class 默认类别 picked with the mouse: the red button, the class, 确认.
    static void pickClass(TF_Spxxgl_Add* add)
    {
        QTest::mouseClick(add->btnClass, Qt::LeftButton);
        QTreeWidgetItem* item = nullptr;
        for (QTreeWidgetItemIterator i(add->classTree); *i; ++i)
            if ((*i)->text(0) == QStringLiteral("默认类别"))
                item = *i;
        ASSERT_TRUE(item);
        const QRect at = add->classTree->visualItemRect(item);
        QTest::mouseClick(add->classTree->viewport(), Qt::LeftButton, {}, at.center());
        for (QPushButton* b : add->pnlClass->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("确认"))
                QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_FALSE(add->pnlClass->isVisible());
    }

    static QWidget* focus() { return QApplication::focusWidget(); }
    QString stockOf(const QString& name)
    {
        return value(QStringLiteral("select group_concat(k.ck_sn||':'||k.kc_sl) from jxc_kcsp k join jxc_goods g "
                                    "on g.g_sn=k.g_sn where g.g_name=?"),
                     {{QString(), name}});
    }
    QString goodsOf(const QString& name, const QString& field)
    {
        return value(QStringLiteral("select ") + field + QStringLiteral(" from jxc_goods where g_name=?"), {{QString(), name}});
    }

    TF_Spxxgl* list = nullptr;
};

// Two titles in a row, each scanned at once and given an opening stock. The first goes
// into 分仓库; the second, whose quantity is reached with Enter from its barcode,
// starts at the default warehouse, shown while its quantity is typed. After each save
// the cursor is in 商品条码 for the next book's scan.
TEST_F(GoodsAddByKeys, TwoTitlesInARowEachScannedAndOpenedAtItsOwnWarehouse)
{
    addByKeys([&](TF_Spxxgl_Add* add) {
        EXPECT_EQ(focus(), add->g_sptm) << "the form opens at 商品条码";
        ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("9787020002207"), kScanner));
        QTest::qWait(3 * ui::kScanKeyGapMs);
        EXPECT_EQ(add->g_sptm->text(), QStringLiteral("9787020002207"));
        pickClass(add);
        add->g_name->setFocus();
        testing_support::typeText(add->g_name, QStringLiteral("红楼梦"));
        add->g_jj->setValue(12.5);
        auto* qtyText = add->g_kc->findChild<QLineEdit*>();
        QTest::mouseClick(qtyText, Qt::LeftButton, {}, qtyText->rect().center());
        ASSERT_TRUE(add->pnlCk->isVisible());
        add->comCk->setCurrentIndex(add->comCk->findText(QStringLiteral("分仓库")));
        QTest::mouseClick(qtyText, Qt::LeftButton, {}, qtyText->rect().center());
        qtyText->selectAll();
        testing_support::typeAsPerson(QStringLiteral("10"));
        QTest::keyClick(focus(), Qt::Key_F5);
        EXPECT_EQ(stockOf(QStringLiteral("红楼梦")), QStringLiteral("100002:10.0"));

        // the next title
        EXPECT_EQ(focus(), add->g_sptm) << "after a save the cursor waits in 商品条码";
        EXPECT_FALSE(add->pnlCk->isVisible());
        ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("9787532730063"), kScanner));
        QTest::qWait(3 * ui::kScanKeyGapMs);
        EXPECT_EQ(add->g_sptm->text(), QStringLiteral("9787532730063"));
        EXPECT_EQ(add->g_sn->text(), QStringLiteral("20000002"));
        add->g_name->setFocus();
        testing_support::typeText(add->g_name, QStringLiteral("水浒传"));
        add->g_jj->setValue(8);
        add->g_sptm->setFocus();
        // 商品条码 → 商品进价 → 库存下限 → 期初库存
        testing_support::typeAsPerson(QStringLiteral("\r\r\r"));
        EXPECT_EQ(focus(), add->g_kc);
        testing_support::typeAsPerson(QStringLiteral("10"));
        EXPECT_TRUE(add->pnlCk->isVisible()) << "the warehouse is on screen while a quantity is typed";
        EXPECT_EQ(add->comCk->currentText(), QStringLiteral("主仓库"));
        QTest::keyClick(focus(), Qt::Key_F5);
        EXPECT_EQ(focus(), add->g_sptm);
    });
    EXPECT_EQ(stockOf(QStringLiteral("红楼梦")), QStringLiteral("100002:10.0"));
    EXPECT_EQ(stockOf(QStringLiteral("水浒传")), QStringLiteral("100001:10.0"));
    EXPECT_EQ(goodsOf(QStringLiteral("红楼梦"), QStringLiteral("g_sptm")), QStringLiteral("9787020002207"));
    EXPECT_EQ(goodsOf(QStringLiteral("水浒传"), QStringLiteral("g_sptm")), QStringLiteral("9787532730063"));
    EXPECT_EQ(ui::pendingScans(), 0);
}

// Picking the class never replaces a code the clerk put into 商品编号 or 商品条码; the
// numbering fills only what is empty or what it offered itself.
TEST_F(GoodsAddByKeys, TheClassPickKeepsTheClerksCodes)
{
    struct Case {
        const char* what;
        const char* typedCode;      // typed into 商品编号 before the class, or nullptr
        const char* scannedBarcode; // scanned into 商品条码 before the class, or nullptr
        bool pickTwice;             // the class picked again (another class first)
        const char *code, *barcode; // the boxes after the pick
    } cases[] = {
        {"nothing typed: both offered", nullptr, nullptr, false, "20000001", "220000001"},
        {"a scanned barcode stays", nullptr, "9787020002207", false, "20000001", "9787020002207"},
        {"a typed code stays, its barcode follows", "A-7", nullptr, false, "A-7", "2A-7"},
        {"both the clerk's", "A-7", "9787020002207", false, "A-7", "9787020002207"},
        {"the offered code follows the class", nullptr, nullptr, true, "20000001", "220000001"},
    };
    addClass(3, 1, QStringLiteral("3000"), QStringLiteral("社科"));
    addByKeys([&](TF_Spxxgl_Add* add) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            add->initForm();
            if (c.typedCode) {
                add->g_sn->setFocus();
                testing_support::typeAsPerson(QString::fromUtf8(c.typedCode));
            }
            if (c.scannedBarcode) {
                add->g_sptm->setFocus();
                add->g_sptm->selectAll();   // reached with Enter: what it offers is selected
                ASSERT_TRUE(testing_support::scanKeys(QString::fromUtf8(c.scannedBarcode), kScanner));
                QTest::qWait(3 * ui::kScanKeyGapMs);
            }
            if (c.pickTwice) {
                add->btnClassClick();
                add->classTreeClick(3);
                add->btnClassOkClick();
                EXPECT_EQ(add->g_sn->text(), QStringLiteral("30000001"));
            }
            pickClass(add);
            EXPECT_EQ(add->gc_name->text(), QStringLiteral("默认类别"));
            EXPECT_EQ(add->g_sn->text(), QString::fromUtf8(c.code));
            EXPECT_EQ(add->g_sptm->text(), QString::fromUtf8(c.barcode));
        }
    });
}

// 增加商品 with 商品进价 0.00 and an opening stock: the question's 否 puts the cursor into
// 商品进价 with "0.00" selected, so the 32 a person types is the price, and the goods,
// their stock row and opening row are booked at 32.
TEST_F(GoodsAddByKeys, ThePriceTypedAfterTheQuestionIsThePriceBooked)
{
    const QString question = QStringLiteral("建立期初库存时，预设价格将作为商品成品价格。您确定是否继续保存？\r\n\r\n"
                                            "点击“是”保存数据，点击“否”修改预设进价。");
    testing_support::ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Spxxgl_Add"), [&](QDialog* d) {
        auto* add = static_cast<TF_Spxxgl_Add*>(d);
        testing_support::showActive(add);
        pickClass(add);
        add->g_name->setFocus();
        testing_support::typeText(add->g_name, QStringLiteral("红楼梦"));
        add->g_kc->setFocus();
        add->g_kc->selectAll();
        testing_support::typeAsPerson(QStringLiteral("8"));
        script.expectMessage(question, ui::No, true).whileShown([] {});
        QTest::keyClick(focus(), Qt::Key_F5);
        EXPECT_EQ(focus(), add->g_jj);
        testing_support::typeAsPerson(QStringLiteral("32"));
        EXPECT_EQ(add->g_jj->value(), 32);
        QTest::keyClick(focus(), Qt::Key_F5);
        return int(QDialog::Rejected);
    });
    list->btnAddClick();
    EXPECT_TRUE(script.allDone());
    const Params g{{QString(), QStringLiteral("20000001")}};
    EXPECT_EQ(value(QStringLiteral("select g_jj||'/'||g_cbj from jxc_goods where g_sn=?"), g), QStringLiteral("32.0/32.0"));
    EXPECT_EQ(value(QStringLiteral("select kc_sl||'/'||kc_cbj from jxc_kcsp where g_sn=?"), g), QStringLiteral("8.0/32.0"));
    EXPECT_EQ(value(QStringLiteral("select gl_dj||'/'||gl_zje from jxc_goodslist where g_sn=?"), g), QStringLiteral("32.0/256.0"));
}

// A click into a figure box showing zero, anywhere in it, then 5 0: the box reads 50
// (the click selects the zero). A figure other than zero keeps the cursor where the
// click put it.
TEST_F(GoodsAddByKeys, AClickIntoAZeroFigureIsReplacedByTheFigureTyped)
{
    addByKeys([&](TF_Spxxgl_Add* add) {
        struct Case {
            const char* what;
            QAbstractSpinBox* box;
            double before;
            int clickAt;   // the character clicked before; -1: past the last
            const char* keys;
            double after;
        } cases[] = {
            {"期初库存 0.000 before its zero", add->g_kc, 0, 0, "50", 50},
            {"期初库存 0.000 after its point", add->g_kc, 0, 2, "50", 50},
            {"期初库存 0.000 at its end", add->g_kc, 0, -1, "50", 50},
            {"商品进价 0.00 before its zero", add->g_jj, 0, 0, "50", 50},
            {"商品进价 0.00 at its end", add->g_jj, 0, -1, "35", 35},
            {"库存下限 0 before it", add->g_zdkc, 0, 0, "50", 50},
            {"库存下限 0 after it", add->g_zdkc, 0, 1, "50", 50},
            {"商品进价 12.50 before its 1: the cursor stays", add->g_jj, 12.5, 0, "3", 312.5},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            if (auto* d = qobject_cast<QDoubleSpinBox*>(c.box))
                d->setValue(c.before);
            else
                static_cast<QSpinBox*>(c.box)->setValue(int(c.before));
            add->g_name->setFocus();
            auto* text = c.box->findChild<QLineEdit*>();
            testing_support::clickAtCharacter(c.box, c.clickAt >= 0 ? c.clickAt : int(text->text().size()));
            ASSERT_TRUE(c.box->hasFocus());
            testing_support::typeAsPerson(QString::fromLatin1(c.keys));
            const double now = qobject_cast<QDoubleSpinBox*>(c.box) ? static_cast<QDoubleSpinBox*>(c.box)->value()
                                                                     : static_cast<QSpinBox*>(c.box)->value();
            EXPECT_EQ(now, c.after) << "the box shows " << text->text().toStdString();
        }
    });
}

// Enter through the prices with the warehouse panel shown: 商品进价 20 ⏎, 库存下限 2 ⏎,
// 期初库存 10 ⏎ (the panel shows, the cursor goes to its warehouse), ⏎, 35 ⏎, 38 ⏎. The
// panel's close button is not on Enter's way: 35 is 预设售价, 38 零售价, and the panel
// stays with its warehouse.
TEST_F(GoodsAddByKeys, EnterFromTheWarehousePanelGoesOnToThePrices)
{
    csLsj = QStringLiteral("True");   // 零售价 shown
    addByKeys([&](TF_Spxxgl_Add* add) {
        ASSERT_TRUE(add->g_lsj->isVisible());
        add->g_jj->setFocus();
        add->g_jj->selectAll();
        testing_support::typeAsPerson(QStringLiteral("20\r2\r10\r"));
        EXPECT_TRUE(add->pnlCk->isVisible());
        EXPECT_EQ(focus(), add->comCk);
        testing_support::typeAsPerson(QStringLiteral("\r35\r38\r"));
        EXPECT_EQ(add->g_jj->value(), 20);
        EXPECT_EQ(add->g_zdkc->value(), 2);
        EXPECT_EQ(add->g_kc->value(), 10);
        EXPECT_EQ(add->g_sj->value(), 35);
        EXPECT_EQ(add->g_lsj->value(), 38);
        EXPECT_TRUE(add->pnlCk->isVisible()) << "no Enter pressed the panel's close button";
        EXPECT_EQ(add->comCk->currentText(), QStringLiteral("主仓库"));
    });
}

} // namespace

namespace {

// The class list takes Return as its 确认 does: the class highlighted with the arrows is the
// goods' class, the panel closes, and its codes are offered.
TEST_F(GoodsAddByKeys, ReturnOnTheClassListTakesTheHighlightedClass)
{
    addByKeys([](TF_Spxxgl_Add* add) {
        QTest::mouseClick(add->btnClass, Qt::LeftButton);
        ASSERT_TRUE(add->pnlClass->isVisible());
        ASSERT_EQ(focus(), add->classTree);
        for (int i = 0; i < 10 && add->classTree->currentItem()->text(0) != QStringLiteral("默认类别"); ++i)
            QTest::keyClick(focus(), Qt::Key_Down);
        ASSERT_EQ(add->classTree->currentItem()->text(0), QStringLiteral("默认类别"));
        QTest::keyClick(focus(), Qt::Key_Return);
        EXPECT_FALSE(add->pnlClass->isVisible());
        EXPECT_EQ(add->gc_name->text(), QStringLiteral("默认类别"));
        EXPECT_EQ(add->g_sn->text(), QStringLiteral("20000001"));
    });
}

// Alt with a letter is a command key: one no button of 商品信息管理 takes (Alt+N) types
// nothing into 类别名称.
TEST_F(GoodsAddByKeys, AnAltLetterTypesNothingIntoTheClassName)
{
    testing_support::showActive(list);
    list->tname->setFocus();
    testing_support::typeAsPerson(QStringLiteral("wx"));
    QTest::keyClick(focus(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(list->tname->text(), QStringLiteral("wx"));
}

} // namespace
