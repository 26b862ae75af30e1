// The stock documents' goods pickers worked from the keyboard and the scanner alone:
// a barcode read into the search box takes its goods, the line dialog is typed and
// confirmed with F5, and F5 hands the basket to the document.
#include "bsby_window_fixture.h"
#include "kcpd_window_fixture.h"
#include "../support/key_entry.h"
#include "platform/ui/scan_route.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

const QString kBarcode = QStringLiteral("9787020002207");

// Drives a goods picker through keys: one scan of the barcode; the line dialog it opens
// gets `qty` typed over its quantity and F5; then F5.
void scanIntoPicker(ScriptedHooks& hooks, const QString& picker, const QString& lineDialog, const QString& qty,
                    int* basketRows)
{
    hooks.expectDialog(picker, [&hooks, lineDialog, qty, basketRows](QDialog* d) {
        auto* add = static_cast<stockdoc::GoodsPickerDialog*>(d);
        testing_support::showActive(add);
        EXPECT_EQ(QApplication::focusWidget(), add->tSearch());
        hooks.expectDialog(lineDialog, testing_support::lineByKeys([qty] {
            QTest::keyClicks(QApplication::focusWidget(), qty);
        }));
        EXPECT_TRUE(testing_support::scanKeys(kBarcode));
        EXPECT_EQ(QApplication::focusWidget(), add->tSearch()) << "the box is ready for the next scan";
        *basketRows = add->basket()->visibleRowCount();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        add->hide();
        return add->result();
    });
}

using BsbyPickerKeys = BsbyWindowTest;

TEST_F(BsbyPickerKeys, AScanAndReturnAddTheBookByItsBarcode)
{
    execSql(QStringLiteral("update jxc_goods set g_sptm=?1 where g_sn='10010002'"), {p(kBarcode)});
    ScriptedHooks hooks;
    auto* f = open();
    int basketRows = -1;
    scanIntoPicker(hooks, QStringLiteral("F_Bsby_Add"), QStringLiteral("F_Bsby_Sele"), QStringLiteral("2"), &basketRows);
    f->btnAddClick();
    EXPECT_TRUE(hooks.allDone()) << "the scan opened the line dialog";
    EXPECT_EQ(basketRows, 1);
    EXPECT_EQ(val(QStringLiteral("select group_concat(g_sn||'/'||printf('%g',bs_sl)) from jxc_bssp")), QStringLiteral("10010002/2"));
}

using KcpdPickerKeys = KcpdWindowTest;

TEST_F(KcpdPickerKeys, AScanAndReturnAddTheBookByItsBarcode)
{
    execSql(QStringLiteral("update jxc_goods set g_sptm=?1 where g_sn='10010002'"), {p(kBarcode)});
    ScriptedHooks hooks;
    auto* f = open();
    int basketRows = -1;
    scanIntoPicker(hooks, QStringLiteral("F_Kcpd_Add"), QStringLiteral("F_Kcpd_Sele"), QStringLiteral("7"), &basketRows);
    f->btnAddClick();
    EXPECT_TRUE(hooks.allDone()) << "the scan opened the line dialog";
    EXPECT_EQ(basketRows, 1);
    EXPECT_EQ(val(QStringLiteral("select group_concat(g_sn||'/'||printf('%g',pd_sl)) from jxc_kcpdsp")), QStringLiteral("10010002/7"));
}

// Return on the row the arrow keys reached takes that goods, as a double click does;
// a barcode matches whole, never a part of it.
TEST_F(KcpdPickerKeys, ReturnOnTheFocusedRowTakesItsGoods)
{
    execSql(QStringLiteral("update jxc_goods set g_sptm=?1 where g_sn='10010002'"), {p(kBarcode)});
    ScriptedHooks hooks;
    auto* f = open();
    hooks.expectDialog(QStringLiteral("F_Kcpd_Add"), [&](QDialog* d) {
        auto* add = static_cast<TF_Kcpd_Add*>(d);
        testing_support::showActive(add);
        QTest::keyClicks(add->tSearch(), kBarcode.left(6));
        EXPECT_EQ(add->goods1()->visibleRowCount(), 0) << "a part of a barcode finds nothing";
        add->tSearch()->clear();
        EXPECT_EQ(add->goods1()->visibleRowCount(), 2);
        add->goods1()->view()->setFocus();
        QTest::keyClick(add->goods1()->view(), Qt::Key_Home);
        QTest::keyClick(add->goods1()->view(), Qt::Key_Down);
        const QString focused = add->goods1()->dataSet()->fieldByName(QStringLiteral("g_sn")).asString();
        hooks.expectDialog(QStringLiteral("F_Kcpd_Sele"), [&](QDialog* s) {
            EXPECT_EQ(selGSn, focused);
            return int(QDialog::Rejected);
        });
        QTest::keyClick(add->goods1()->view(), Qt::Key_Return);
        EXPECT_TRUE(hooks.allDone());
        add->hide();
        return int(QDialog::Rejected);
    });
    f->btnAddClick();
}

using testing_support::lastInputBox;

// Enter in a line dialog's last box never takes the line: neither a code scanned there
// (into a note, or held at a quantity) nor a person's Return after `person`; the
// quantity typed and F5 do. Run from the picker opened by `open`.
void enterInTheLastBoxNeverTakesTheLine(const QString& picker, const QString& lineDialog, const QString& person,
                                        const std::function<void()>& open)
{
    execSql(QStringLiteral("update jxc_goods set g_sptm=?1 where g_sn='10010002'"), {p(kBarcode)});
    ScriptedHooks hooks;
    bool stayed = false;
    hooks.expectDialog(picker, [&](QDialog* d) {
        auto* add = static_cast<stockdoc::GoodsPickerDialog*>(d);
        testing_support::showActive(add);
        hooks.expectDialog(lineDialog, [&](QDialog* s) {
            testing_support::showActive(s);
            QWidget* last = lastInputBox(s);
            EXPECT_NE(last, nullptr);
            if (!last)
                return int(QDialog::Rejected);
            last->setFocus();
            testing_support::scanKeys(QStringLiteral("12345678"), 8);
            QTest::qWait(ui::kScanReturnGraceMs);
            const bool afterScan = s->isVisible();
            last->setFocus();
            if (auto* e = qobject_cast<QLineEdit*>(last))
                e->selectAll();
            testing_support::typeAsPerson(person + QLatin1Char('\r'), 60);
            stayed = afterScan && s->isVisible();
            auto* line = static_cast<stockdoc::GoodsLineDialog*>(s);
            line->tSl()->setFocus();
            line->tSl()->selectAll();
            testing_support::typeAsPerson(QStringLiteral("2"), 60);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            EXPECT_FALSE(s->isVisible()) << "F5 takes the line";
            testing_support::showActive(add);
            return s->result();
        });
        EXPECT_TRUE(testing_support::scanKeys(kBarcode));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        add->hide();
        return add->result();
    });
    open();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_TRUE(stayed) << "the line dialog stayed up after Enter in its last box";
}

} // namespace

TEST_F(BsbyPickerKeys, EnterInTheLineDialogsLastBoxNeverTakesTheLine)
{
    auto* f = open();
    enterInTheLastBoxNeverTakesTheLine(QStringLiteral("F_Bsby_Add"), QStringLiteral("F_Bsby_Sele"), QStringLiteral("ab"),
                                       [f] { f->btnAddClick(); });
    EXPECT_EQ(val(QStringLiteral("select group_concat(g_sn||'/'||printf('%g',bs_sl)) from jxc_bssp")), QStringLiteral("10010002/2"));
}

TEST_F(KcpdPickerKeys, EnterInTheLineDialogsLastBoxNeverTakesTheLine)
{
    auto* f = open();
    enterInTheLastBoxNeverTakesTheLine(QStringLiteral("F_Kcpd_Add"), QStringLiteral("F_Kcpd_Sele"), QStringLiteral("3"),
                                       [f] { f->btnAddClick(); });
    EXPECT_EQ(val(QStringLiteral("select group_concat(g_sn||'/'||printf('%g',pd_sl)) from jxc_kcpdsp")), QStringLiteral("10010002/2"));
}

namespace {

// The quantity typed into the line dialog of a goods scanned into the picker that F2
// opened: ten digits, then 1.234. The dialog runs while F2 is still being handled, and
// its box refused the last digit of each without a word (123456789, 1.23).
struct LineDialogTyping {
    bool told = false;   // each refusal shown, in order, and nothing else
    QString shown;       // every word the program showed
    QString whole;       // the quantity after ten digits
    QString decimals;    // the quantity after 1.234
};

LineDialogTyping typeIntoTheLineDialog(QWidget* window, const QString& picker, const QString& lineDialog,
                                       const QString& caption, const QString& largest)
{
    execSql(QStringLiteral("update jxc_goods set g_sptm=?1 where g_sn='10010002'"), {p(kBarcode)});
    ScriptedHooks hooks;
    QString whole, decimals;
    hooks.expectDialog(picker, [&](QDialog* d) {
        testing_support::showActive(d);
        hooks.expectDialog(lineDialog, [&](QDialog* s) {
            testing_support::showActive(s);
            QLineEdit* qty = static_cast<stockdoc::GoodsLineDialog*>(s)->tSl();
            qty->setFocus();
            qty->selectAll();
            hooks.expectMessage(caption + QStringLiteral("不能大于") + largest + QStringLiteral("，请重新输入！"), ui::Ok, true);
            testing_support::typeAsPerson(QStringLiteral("1234567890"), 60);
            whole = qty->text();
            qty->selectAll();
            hooks.expectMessage(caption + QStringLiteral("最多只能输入2位小数，请重新输入！"), ui::Ok, true);
            testing_support::typeAsPerson(QStringLiteral("1.234"), 60);
            decimals = qty->text();
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(testing_support::scanKeys(kBarcode));
        d->hide();
        return int(QDialog::Rejected);
    });
    testing_support::showActive(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    return {hooks.allDone(), hooks.shown().join(QLatin1Char('|')), whole, decimals};
}

} // namespace

TEST_F(BsbyPickerKeys, TheLineDialogOpenedByKeysTellsAFigureItRefuses)
{
    const LineDialogTyping t = typeIntoTheLineDialog(open(), QStringLiteral("F_Bsby_Add"), QStringLiteral("F_Bsby_Sele"),
                                                     QStringLiteral("数量"), QStringLiteral("999,999,999.99"));
    EXPECT_TRUE(t.told) << "told: " << t.shown.toStdString();
    EXPECT_EQ(t.whole.toStdString(), "123456789");
    EXPECT_EQ(t.decimals.toStdString(), "1.23");
}

TEST_F(KcpdPickerKeys, TheLineDialogOpenedByKeysTellsAFigureItRefuses)
{
    const LineDialogTyping t = typeIntoTheLineDialog(open(), QStringLiteral("F_Kcpd_Add"), QStringLiteral("F_Kcpd_Sele"),
                                                     QStringLiteral("盘点数量"), QStringLiteral("999,999,999.00"));
    EXPECT_TRUE(t.told) << "told: " << t.shown.toStdString();
    EXPECT_EQ(t.whole.toStdString(), "123456789");
    EXPECT_EQ(t.decimals.toStdString(), "1.23");
}
