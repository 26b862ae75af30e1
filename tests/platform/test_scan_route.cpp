// The scanner's own route: a scan goes where the cursor is when that is a text box;
// at a figure, a choice, a question or a button it goes to the window's scan box and
// none of its keys reaches what it was typed at; a person's keys still do what they
// did. Scans come a key every 8 ms, a person's keys 30 to 120 ms apart.
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "platform/ui/baseform.h"
#include "platform/ui/figure_limits.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using testing_support::ScriptedHooks;
using testing_support::scanKeys;
using testing_support::showActive;
using testing_support::typeAsPerson;

namespace {

constexpr int kScanner = 8;

void waitForNoModal()
{
    for (int i = 0; i < 50 && QApplication::activeModalWidget(); ++i)
        QTest::qWait(10);
}

// A document window in small: its scan box, a button that asks before it saves, a
// combo box, and a line dialog the scan of a known code opens (quantity, price, date).
struct Slip {
    ui::BaseForm w;
    QLineEdit* box = new QLineEdit(&w);
    QPushButton* save = new QPushButton(QStringLiteral("保存"), &w);
    QComboBox* staff = new QComboBox(&w);
    QStringList read;
    QList<QPair<QString, QString>> lines;   // code, quantity
    int saved = 0;
    std::function<void(QDialog&, QLineEdit*, QDoubleSpinBox*)> onLine;

    Slip()
    {
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(box);
        lay->addWidget(save);
        lay->addWidget(staff);
        staff->addItems({QStringLiteral("A1"), QStringLiteral("B2")});
        QObject::connect(save, &QPushButton::clicked, &w, [this] {
            if (ui::askYesNo(QStringLiteral("是否确认保存?")))
                ++saved;
        });
        ui::setScanBox(box, [this] {
            const QString code = box->text();
            read << code;
            box->clear();
            if (onLine)
                lineDialog(code);
        });
    }

    void lineDialog(const QString& code)
    {
        QDialog d(&w);
        d.setObjectName(QStringLiteral("LineDialog"));
        auto* lay = new QVBoxLayout(&d);
        auto* qty = new QLineEdit(QStringLiteral("1"), &d);
        ui::setFigureBox(qty);
        auto* price = new QDoubleSpinBox(&d);
        price->setRange(0, 999999999.99);
        price->setValue(25.5);
        lay->addWidget(qty);
        lay->addWidget(price);
        if (ui::hooks().execDialog(&d) == QDialog::Accepted)
            lines.append({code, qty->text()});
    }
};

// Drives each line dialog with `keys`, then confirms it.
std::function<int(QDialog*)> confirmAfter(Slip& s, std::function<void(QLineEdit*, QDoubleSpinBox*)> keys = {})
{
    return [&s, keys](QDialog* d) {
        showActive(d);
        auto* qty = d->findChild<QLineEdit*>();
        qty->setFocus();
        qty->selectAll();
        if (keys)
            keys(qty, d->findChild<QDoubleSpinBox*>());
        return int(QDialog::Accepted);
    };
}

} // namespace

TEST(ScanRoute, AScanNeverAnswersAQuestionItDidNotRaise)
{
    // The codes a question's letters would answer (是(&Y), 否(&N)) among them.
    for (const char* code : {"9787500000028", "Y12345", "N0001"}) {
        SCOPED_TRACE(code);
        ScriptedHooks hooks;
        Slip s;
        showActive(&s.w);
        s.save->setFocus();
        bool stillAsking = false;
        hooks.answerNo(QStringLiteral("是否确认保存?")).whileShown([&] {
            ASSERT_TRUE(scanKeys(QString::fromLatin1(code), kScanner));
            QTest::qWait(3 * ui::kScanKeyGapMs);
            stillAsking = QApplication::activeModalWidget() != nullptr;
            EXPECT_TRUE(s.read.isEmpty());   // held until the question has gone
        });
        QTest::keyClick(s.save, Qt::Key_Space);
        QTest::qWait(3 * ui::kScanKeyGapMs);   // the kept scan is read once the question has gone
        EXPECT_TRUE(stillAsking);
        EXPECT_EQ(s.saved, 0);
        EXPECT_EQ(s.read, QStringList{QString::fromLatin1(code)});
        EXPECT_EQ(QApplication::focusWidget(), s.box);
        s.w.hide();
    }
}

// Scanners shift their capitals as a keyboard does, and a slow one sends its Return a
// moment after the code: neither makes the code answer the question or go astray.
TEST(ScanRoute, ShiftedCapitalsAndALateReturnStillMakeAScan)
{
    ScriptedHooks hooks;
    Slip s;
    showActive(&s.w);
    bool stillAsking = false;
    hooks.answerNo(QStringLiteral("是否确认保存?")).whileShown([&] {
        for (const Qt::Key k : {Qt::Key_Y, Qt::Key_B, Qt::Key_N}) {
            QTest::qWait(kScanner);
            QTest::keyClick(QApplication::focusWidget(), k, Qt::ShiftModifier);   // Shift, then the letter
        }
        for (const char c : {'0', '0', '7'}) {
            QTest::qWait(kScanner);
            QTest::keyClick(QApplication::focusWidget(), c);
        }
        QTest::qWait(4 * ui::kScanKeyGapMs);   // the Return lags
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(3 * ui::kScanKeyGapMs);
        stillAsking = QApplication::activeModalWidget() != nullptr;
    });
    s.save->click();
    QTest::qWait(3 * ui::kScanKeyGapMs);
    EXPECT_TRUE(stillAsking);
    EXPECT_EQ(s.saved, 0);
    ASSERT_EQ(s.read.size(), 1);
    EXPECT_EQ(s.read.first().toUpper(), QStringLiteral("YBN007"));
    s.w.hide();
}

TEST(ScanRoute, APersonStillAnswersAQuestionWithItsLetter)
{
    ScriptedHooks hooks;
    Slip s;
    showActive(&s.w);
    hooks.answerNo(QStringLiteral("是否确认保存?")).whileShown([] {
        typeAsPerson(QStringLiteral("y"));
        waitForNoModal();
    });
    s.save->click();
    EXPECT_EQ(s.saved, 1);
    s.w.hide();
}

// With no scan box to go to (the main window), a scan at a question answers nothing;
// the code reached no document, and once the question is gone the clerk is told which.
TEST(ScanRoute, AScanWithNowhereToGoAnswersNothingAndIsTold)
{
    ScriptedHooks hooks;
    ui::BaseForm w;
    auto* quit = new QPushButton(QStringLiteral("退出"), &w);
    (new QVBoxLayout(&w))->addWidget(quit);
    showActive(&w);
    bool stillAsking = false;
    hooks.answerNo(QStringLiteral("是否要退出系统?")).whileShown([&] {
        ASSERT_TRUE(scanKeys(QStringLiteral("Y9787500000028"), kScanner));
        QTest::qWait(3 * ui::kScanKeyGapMs);
        stillAsking = QApplication::activeModalWidget() != nullptr;
    });
    hooks.expectMessage(QStringLiteral("条码“Y9787500000028”没有录入任何单据，请重新扫描！"), ui::Ok, true);
    EXPECT_FALSE(ui::askYesNo(QStringLiteral("是否要退出系统?")));
    EXPECT_TRUE(stillAsking);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hooks.allDone(); }, 1000));
    EXPECT_EQ(ui::pendingScans(), 0);
    // A scan at a button of that window is no question: a beep says it went nowhere.
    quit->setFocus();
    ASSERT_TRUE(scanKeys(QStringLiteral("9787500000035"), kScanner));
    QTest::qWait(3 * ui::kScanKeyGapMs);
    w.hide();
}

// A scan held over the close question of a document window goes to no document when
// the window closes: the clerk is told which code was not taken.
TEST(ScanRoute, AScanHeldOverACloseQuestionIsToldWhenTheWindowGoes)
{
    ScriptedHooks hooks;
    ui::BaseForm main;
    (new QVBoxLayout(&main))->addWidget(new QPushButton(QStringLiteral("退出"), &main));
    showActive(&main);
    Slip s;
    showActive(&s.w);
    s.box->setFocus();
    hooks.answerNo(QStringLiteral("当前单据还未保存，是否保存？")).whileShown([&] {
        ASSERT_TRUE(scanKeys(QStringLiteral("9787500000028"), kScanner));
        QTest::qWait(3 * ui::kScanKeyGapMs);
    });
    hooks.expectMessage(QStringLiteral("条码“9787500000028”没有录入任何单据，请重新扫描！"), ui::Ok, true);
    // The window's own close button asks, then the window goes.
    auto* quit = new QPushButton(QStringLiteral("退出"), &s.w);
    s.w.layout()->addWidget(quit);
    quit->show();
    QObject::connect(quit, &QPushButton::clicked, &s.w, [&s] {
        if (!ui::askYesNo(QStringLiteral("当前单据还未保存，是否保存？")))
            s.w.hide();
    });
    QTest::mouseClick(quit, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hooks.allDone(); }, 1000));
    EXPECT_TRUE(s.read.isEmpty());
    EXPECT_EQ(ui::pendingScans(), 0);
    main.hide();
}

// Scans B and C arrive while A's line dialog is up, one into its quantity, one into its
// price: both boxes keep what they held, and B and C each get a line of their own after
// A's, with the quantity their dialog had. A person's quantity typed into A's dialog
// stays.
TEST(ScanRoute, ScansIntoALineDialogWaitAndLeaveItsBoxesAlone)
{
    ScriptedHooks hooks;
    Slip s;
    s.onLine = [](QDialog&, QLineEdit*, QDoubleSpinBox*) {};
    showActive(&s.w);
    s.box->setFocus();
    QString qtyAfterScans;
    double priceAfterScans = 0;
    hooks.expectDialog(QStringLiteral("LineDialog"), confirmAfter(s, [&](QLineEdit* qty, QDoubleSpinBox* price) {
        ASSERT_TRUE(scanKeys(QStringLiteral("9787500000035"), kScanner));
        EXPECT_EQ(QApplication::focusWidget(), qty);
        EXPECT_EQ(qty->selectedText(), QStringLiteral("1"));   // the next digit still replaces it
        price->setFocus();
        ASSERT_TRUE(scanKeys(QStringLiteral("9787500000042"), kScanner));
        qtyAfterScans = qty->text();
        priceAfterScans = price->value();
        qty->setFocus();
        qty->selectAll();
        typeAsPerson(QStringLiteral("120"));
    }));
    hooks.expectDialog(QStringLiteral("LineDialog"), confirmAfter(s));
    hooks.expectDialog(QStringLiteral("LineDialog"), confirmAfter(s));
    ASSERT_TRUE(scanKeys(QStringLiteral("9787500000028"), kScanner));
    EXPECT_EQ(qtyAfterScans, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(priceAfterScans, 25.5);
    const QList<QPair<QString, QString>> want{{"9787500000028", "120"}, {"9787500000035", "1"}, {"9787500000042", "1"}};
    EXPECT_EQ(s.lines, want);
    EXPECT_EQ(ui::pendingScans(), 0);
    s.w.hide();
}

// The focus left on a button or a combo box after a picker or a toolbar action: a
// scan lands in the scan box and presses or picks nothing; a person's keys there still
// work.
TEST(ScanRoute, AScanAtAButtonOrAComboLandsInTheScanBox)
{
    ScriptedHooks hooks;
    Slip s;
    showActive(&s.w);
    for (QWidget* at : {static_cast<QWidget*>(s.save), static_cast<QWidget*>(s.staff)}) {
        at->setFocus();
        ASSERT_TRUE(scanKeys(QStringLiteral("B0001"), kScanner));
        EXPECT_EQ(QApplication::focusWidget(), s.box);
    }
    EXPECT_EQ(s.read, QStringList({"B0001", "B0001"}));
    EXPECT_EQ(s.saved, 0);
    EXPECT_EQ(s.staff->currentIndex(), 0);

    s.staff->setFocus();
    typeAsPerson(QStringLiteral("b"));
    QTest::qWait(3 * ui::kScanKeyGapMs);
    EXPECT_EQ(s.staff->currentText(), QStringLiteral("B2"));
    s.w.hide();
}

// Whatever opens a notice or a question, a scan while it is up answers and closes
// nothing: a digit the figure box cannot take (the notice comes while the person's
// held key is handed on), a box checked as the clerk leaves it, a choice made by a
// letter that asks. The figure keeps what it held and the code goes to the document
// once the notice is gone.
TEST(ScanRoute, AScanClosesNoNoticeWhateverOpenedIt)
{
    struct Case {
        const char* what;
        const char* text;   // the notice or question
        const char* keys;   // a person's keys that open it, typed at the form's row `row`
        int row;
        const char* figureAfter;
    };
    const Case cases[] = {
        {"a digit past the largest figure", "收款金额不能大于999,999,999.99，请重新输入！", "1234567890", 1, "123456789"},
        {"a check on leaving a box", "折扣必须在0到1之间！", "5\t", 2, ""},
        {"a choice picked by its letter", "是否更换经手人？", "b", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHooks hooks;
        ui::BaseForm w;
        auto* form = new QFormLayout(&w);
        auto* box = new QLineEdit(&w);
        auto* amount = new QLineEdit(&w);
        ui::takeAmounts(amount, 0);
        auto* rate = new QLineEdit(&w);
        auto* staff = new QComboBox(&w);
        staff->addItems({QStringLiteral("A1"), QStringLiteral("B2")});
        form->addRow(QStringLiteral("条码："), box);
        form->addRow(QStringLiteral("收款金额："), amount);
        form->addRow(QStringLiteral("折扣："), rate);
        form->addRow(QStringLiteral("经手人："), staff);
        form->addRow(QStringLiteral("备注："), new QLineEdit(&w));
        QStringList read;
        int answeredYes = 0;
        ui::setScanBox(box, [&] {
            read << box->text();
            box->clear();
        });
        QObject::connect(rate, &QLineEdit::editingFinished, &w, [rate] {
            if (rate->text().toDouble() > 1)
                ui::showMsg(QStringLiteral("折扣必须在0到1之间！"));
        });
        QObject::connect(staff, &QComboBox::currentIndexChanged, &w, [&] {
            answeredYes += ui::askYesNo(QStringLiteral("是否更换经手人？"));
        });
        showActive(&w);
        form->itemAt(c.row, QFormLayout::FieldRole)->widget()->setFocus();
        bool stillUp = false;
        hooks.expectMessage(QString::fromUtf8(c.text), ui::No, true).whileShown([&] {
            ASSERT_TRUE(scanKeys(QStringLiteral("9787500000028"), kScanner));
            QTest::qWait(3 * ui::kScanKeyGapMs);
            stillUp = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            EXPECT_TRUE(read.isEmpty()) << "held while the notice is up";
        });
        typeAsPerson(QString::fromUtf8(c.keys), 150);
        EXPECT_TRUE(QTest::qWaitFor([&] { return hooks.allDone() && ui::pendingScans() == 0; }, 2000));
        QTest::qWait(3 * ui::kScanKeyGapMs);
        EXPECT_TRUE(stillUp) << "the scan's Return closed it";
        EXPECT_EQ(read, QStringList{QStringLiteral("9787500000028")}) << "the code is not lost";
        EXPECT_EQ(amount->text(), QString::fromUtf8(c.figureAfter));
        EXPECT_EQ(answeredYes, 0);
        EXPECT_EQ(hooks.shown().size(), 1) << hooks.shown().join(QLatin1Char('|')).toStdString();
        w.hide();
    }
}

// A person's short entry ended by Return in an ordinary box of the window stays there
// and moves on, as before; so does a scanner's run too short for a code.
TEST(ScanRoute, APersonsTypingInAnOrdinaryBoxStaysThere)
{
    ScriptedHooks hooks;
    ui::BaseForm w;
    auto* lay = new QVBoxLayout(&w);
    auto* box = new QLineEdit(&w);
    auto* note = new QLineEdit(&w);
    auto* next = new QLineEdit(&w);
    for (QLineEdit* e : {box, note, next})
        lay->addWidget(e);
    QStringList read;
    ui::setScanBox(box, [&] { read << box->text(); });
    showActive(&w);
    note->setFocus();
    typeAsPerson(QStringLiteral("1234\r"));
    EXPECT_EQ(note->text(), QStringLiteral("1234"));
    EXPECT_EQ(QApplication::focusWidget(), next);
    next->setFocus();
    QTest::keyClicks(next, QStringLiteral("12"));
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_EQ(next->text(), QStringLiteral("12"));
    EXPECT_TRUE(read.isEmpty());
    w.hide();
}

namespace {

// A form in small with a scan box and the boxes a scan may meet beside it: a note, a
// quantity whose edits make a total (as a line dialog's do), a price and a date.
struct Form {
    ui::BaseForm w;
    QLineEdit* box = new QLineEdit(&w);
    QLineEdit* note = new QLineEdit(&w);
    QLineEdit* qty = new QLineEdit(QStringLiteral("1"), &w);
    QDoubleSpinBox* price = new QDoubleSpinBox(&w);
    ui::DateEdit* date = new ui::DateEdit(&w);
    QPlainTextEdit* memo = new QPlainTextEdit(&w);
    QStringList read;
    int figureEdits = 0;   // what the figure boxes computed from keys that reached them
    double total = 25;

    explicit Form(bool withScanBox = true)
    {
        auto* lay = new QVBoxLayout(&w);
        for (QWidget* x : std::initializer_list<QWidget*>{box, note, qty, price, date, memo})
            lay->addWidget(x);
        qty->setAlignment(Qt::AlignRight);   // figures are drawn right-aligned
        price->setRange(0, 999999999.99);
        price->setValue(25);
        date->setText(QStringLiteral("2026-12-01"));
        QObject::connect(qty, &QLineEdit::textEdited, &w, [this](const QString& t) {
            ++figureEdits;
            total = t.toDouble() * price->value();
        });
        QObject::connect(price, &QDoubleSpinBox::valueChanged, &w, [this] { ++figureEdits; });
        QObject::connect(date, &QDateEdit::dateChanged, &w, [this] { ++figureEdits; });
        if (withScanBox)
            ui::setScanBox(box, [this] {
                read << box->text();
                box->clear();
            });
        else
            box->hide();
    }
};

} // namespace

// Typed into a text box, a scan stays there with its Return: a note or a search, a
// text of several lines, and a box of a dialog over the form (the new goods' barcode,
// a document's number) keep their codes; the form's scan box reads nothing.
TEST(ScanRoute, AScanStaysInTheTextBoxItWasTypedInto)
{
    ScriptedHooks hooks;
    Form f;
    int searched = 0;   // a search box searches on the scan's Return, as on a person's
    QObject::connect(f.note, &QLineEdit::returnPressed, &f.w, [&] { ++searched; });
    showActive(&f.w);
    f.note->setFocus();
    ASSERT_TRUE(scanKeys(QStringLiteral("12345"), kScanner));
    EXPECT_EQ(f.note->text(), QStringLiteral("12345"));
    EXPECT_EQ(searched, 1);
    f.memo->setFocus();
    for (const char c : QByteArray("9787500000028")) {
        QTest::qWait(kScanner);
        QTest::keyClick(f.memo, c);
    }
    QTest::qWait(3 * ui::kScanKeyGapMs);
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("9787500000028"));

    QString barcode;
    hooks.expectDialog(QStringLiteral("NewGoods"), [&](QDialog* d) {
        showActive(d);
        auto* e = d->findChild<QLineEdit*>();
        e->setFocus();
        EXPECT_TRUE(scanKeys(QStringLiteral("9787500000035"), kScanner));
        QTest::qWait(3 * ui::kScanKeyGapMs);
        barcode = e->text();
        showActive(&f.w);
        return int(QDialog::Accepted);
    });
    QDialog d(&f.w);
    d.setObjectName(QStringLiteral("NewGoods"));
    (new QVBoxLayout(&d))->addWidget(new QLineEdit(&d));
    ui::hooks().execDialog(&d);
    QTest::qWait(3 * ui::kScanKeyGapMs);
    EXPECT_EQ(barcode, QStringLiteral("9787500000035"));
    EXPECT_TRUE(f.read.isEmpty());
    EXPECT_EQ(ui::pendingScans(), 0);
    f.w.hide();
}

// At a figure box no key of a scan arrives, so nothing is computed from it: the scan
// goes to the scan box, or where the form has none, nowhere.
TEST(ScanRoute, NoKeyOfAScanReachesAFigure)
{
    ScriptedHooks hooks;
    for (const bool withScanBox : {true, false}) {
        SCOPED_TRACE(withScanBox ? "with a scan box" : "without a scan box");
        Form f(withScanBox);
        showActive(&f.w);
        for (QWidget* at : std::initializer_list<QWidget*>{f.qty, f.price, f.date}) {
            at->setFocus();
            if (f.qty == at)
                f.qty->selectAll();
            ASSERT_TRUE(scanKeys(QStringLiteral("12345"), kScanner));
            QTest::qWait(3 * ui::kScanKeyGapMs);
        }
        EXPECT_EQ(f.figureEdits, 0);
        EXPECT_EQ(f.qty->text(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(f.total, 25);
        EXPECT_DOUBLE_EQ(f.price->value(), 25);
        EXPECT_EQ(f.date->text(), QStringLiteral("2026-12-01"));
        EXPECT_EQ(f.read, withScanBox ? QStringList({"12345", "12345", "12345"}) : QStringList());
        EXPECT_EQ(ui::pendingScans(), 0);
        f.w.hide();
    }
}

// A person's quantity reaches its box a moment late but whole, however quickly typed:
// "125" and Return some 30 ms a key is a person's, not a scan.
TEST(ScanRoute, APersonsQuickFiguresAreKept)
{
    ScriptedHooks hooks;
    for (const int gap : {30, 34, 60, 120}) {
        SCOPED_TRACE(gap);
        Form f;
        showActive(&f.w);
        f.qty->setFocus();
        f.qty->selectAll();
        typeAsPerson(QStringLiteral("125\r"), gap);
        EXPECT_EQ(f.qty->text(), QStringLiteral("125"));
        EXPECT_DOUBLE_EQ(f.total, 125 * 25);
        EXPECT_EQ(QApplication::focusWidget(), f.price) << "Return moved on";
        EXPECT_TRUE(f.read.isEmpty());
        f.w.hide();
    }
}

// A scan held while the save question is up is no part of the document confirmed: it
// is read once the save is done, into the next document.
TEST(ScanRoute, AScanHeldOverASaveGoesToTheNextDocument)
{
    ScriptedHooks hooks;
    Form f;
    QStringList saved;
    f.w.bindKey(Qt::Key_F5, [&] {
        if (!ui::askYesNo(QStringLiteral("是否确认保存?")))
            return;
        QTest::qWait(4 * ui::kScanKeyGapMs);   // the save's own work: its header, a print
        saved = f.read;
        f.read.clear();   // the next document
    });
    showActive(&f.w);
    f.box->setFocus();
    ASSERT_TRUE(scanKeys(QStringLiteral("9787500000028"), kScanner));
    hooks.answerYes(QStringLiteral("是否确认保存?")).whileShown([] {
        ASSERT_TRUE(scanKeys(QStringLiteral("9787500000035"), kScanner));
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QTest::qWait(3 * ui::kScanKeyGapMs);
    EXPECT_EQ(saved, QStringList{"9787500000028"});
    EXPECT_EQ(f.read, QStringList{"9787500000035"});
    f.w.hide();
}

// After a refusal the code stays in the box; the next scan replaces it rather than
// running on after it, wherever the cursor was left in it.
TEST(ScanRoute, AScanInAScanBoxStandsAlone)
{
    ScriptedHooks hooks;
    Form f;
    showActive(&f.w);
    for (const int cursor : {13, 0, 5}) {
        SCOPED_TRACE(cursor);
        f.box->setText(QStringLiteral("9787100077767"));
        f.box->setFocus();
        f.box->setCursorPosition(cursor);
        ASSERT_TRUE(scanKeys(QStringLiteral("9787553612345"), kScanner));
    }
    EXPECT_EQ(f.read, QStringList({"9787553612345", "9787553612345", "9787553612345"}));
    f.w.hide();
}
