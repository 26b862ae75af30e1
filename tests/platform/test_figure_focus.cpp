// Where the program puts the cursor into a figure box, the figure is selected, as when
// the clerk reaches the box with Enter: the figure a person types next replaces it.
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "platform/ui/baseform.h"
#include "platform/ui/figure_limits.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using testing_support::ScriptedHooks;
using testing_support::showActive;
using testing_support::typeAsPerson;

namespace {

// A window with a text box first and the box under test after it; F5 refuses with a
// message and puts the cursor into the box, as the windows' saves do.
struct RefusingForm {
    ui::BaseForm w;
    QLineEdit* first = new QLineEdit(&w);
    QWidget* box = nullptr;
    RefusingForm(QWidget* b)
    {
        box = b;
        b->setParent(&w);
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(first);
        lay->addWidget(b);
        w.bindKey(Qt::Key_F5, [this] {
            ui::showMsg(QStringLiteral("请重新输入！"));
            box->setFocus();
        });
    }
};

QString boxText(QWidget* w)
{
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    return static_cast<QLineEdit*>(w)->text();
}

struct FigureKind {
    const char* what;
    std::function<QWidget*()> make;   // the box, showing 0.00
    bool figure;
};

const FigureKind kFigureKinds[] = {
    {"a price spin box",
     [] {
         auto* s = new QDoubleSpinBox;
         s->setRange(0, 99999999);
         return s;
     },
     true},
    {"a whole-number spin box",
     [] {
         auto* s = new QSpinBox;
         s->setRange(0, 99999);
         return s;
     },
     true},
    {"a box with a number validator",
     [] {
         auto* e = new QLineEdit(QStringLiteral("0.00"));
         e->setValidator(new QDoubleValidator(0, 1e9, 2, e));
         return e;
     },
     true},
    {"a box whose pattern takes a decimal figure (a rate)",
     [] {
         auto* e = new QLineEdit(QStringLiteral("0"));
         e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*\\.?\\d*")), e));
         return e;
     },
     true},
    {"a right-aligned amount box",
     [] {
         auto* e = new QLineEdit(QStringLiteral("0.00"));
         e->setAlignment(Qt::AlignRight);
         return e;
     },
     true},
    {"a box marked as a figure",
     [] {
         auto* e = new QLineEdit(QStringLiteral("0.00"));
         ui::setFigureBox(e);
         return e;
     },
     true},
    {"a text box keeps its cursor", [] { return new QLineEdit(QStringLiteral("0.00")); }, false},   // at the end
};

// After a refusal shown for real (the window inactive meanwhile), and after one the
// script answers at once, the box's text is selected and the 32 typed replaces it.
TEST(FigureFocus, AFigureBoxTheProgramPutsTheCursorIntoIsSelected)
{
    for (bool shownForReal : {true, false}) {
        for (const FigureKind& k : kFigureKinds) {
            SCOPED_TRACE(std::string(k.what) + (shownForReal ? " / box shown" : " / answered at once"));
            RefusingForm f(k.make());
            showActive(&f.w);
            f.first->setFocus();
            ScriptedHooks script;
            script.expectMessage(QStringLiteral("请重新输入！"));
            if (shownForReal)
                script.whileShown([] {});
            QTest::keyClick(f.first, Qt::Key_F5);
            ASSERT_EQ(QApplication::focusWidget(), f.box);
            typeAsPerson(QStringLiteral("32"));
            EXPECT_EQ(boxText(f.box).toStdString(), k.figure ? "32" : "0.0032");
        }
    }
}

// A click into a figure box showing zero, before the zero or after it, then 5 0: the
// figure reads 50 (the click selected the zero). A text box keeps the cursor where the
// click put it.
TEST(FigureFocus, AClickIntoAZeroFigureSelectsIt)
{
    for (const int clickAt : {0, 4}) {
        for (const FigureKind& k : kFigureKinds) {
            SCOPED_TRACE(std::string(k.what) + (clickAt == 0 ? " / before the zero" : " / after it"));
            RefusingForm f(k.make());
            showActive(&f.w);
            f.first->setFocus();
            const int at = std::min<int>(clickAt, int(boxText(f.box).size()));
            testing_support::clickAtCharacter(f.box, at);
            ASSERT_TRUE(f.box->hasFocus());
            typeAsPerson(QStringLiteral("50"));
            if (k.figure)
                EXPECT_EQ(boxText(f.box).toStdString(), "50");
            else
                EXPECT_EQ(boxText(f.box).toStdString(), at == 0 ? "500.00" : "0.0050");
        }
    }
}

// A double-click into a zero, as the window system sends it (a press, a release, a
// press it reads as the second of a double-click, a release), on its integer part, its
// point or its decimals, then 5 0: the figure reads 50, never 0.50 (a double-click
// selects one word of "0.00"). The same with "￥" before the zero.
TEST(FigureFocus, ADoubleClickIntoAZeroFigureSelectsAllOfIt)
{
    struct Yuan {
        const char* what;
        std::function<QWidget*()> make;
        const char* typed;   // 50 typed, as the box shows it
    };
    std::vector<Yuan> kinds;
    for (const FigureKind& k : kFigureKinds)
        if (k.figure)
            kinds.push_back({k.what, k.make, "50"});
    kinds.push_back({"a price spin box with ￥",
                     [] {
                         auto* s = new QDoubleSpinBox;
                         s->setRange(0, 99999999);
                         s->setPrefix(QStringLiteral("￥"));
                         return s;
                     },
                     "￥50"});
    kinds.push_back({"a figure box showing ￥0.00",
                     [] {
                         auto* e = new QLineEdit(QStringLiteral("￥0.00"));
                         ui::setFigureBox(e);
                         return e;
                     },
                     "50"});
    for (const Yuan& k : kinds) {
        RefusingForm f(k.make());
        showActive(&f.w);
        const QString zero = boxText(f.box);
        for (int at = 0; at < zero.size(); ++at) {
            SCOPED_TRACE(std::string(k.what) + " / at character " + std::to_string(at));
            if (auto* d = qobject_cast<QDoubleSpinBox*>(f.box))
                d->setValue(0);
            else if (auto* i = qobject_cast<QSpinBox*>(f.box))
                i->setValue(0);
            else
                static_cast<QLineEdit*>(f.box)->setText(zero);
            f.first->setFocus();
            auto* edit = qobject_cast<QLineEdit*>(f.box) ? static_cast<QLineEdit*>(f.box) : f.box->findChild<QLineEdit*>();
            const QRect r = edit->contentsRect().marginsRemoved(edit->textMargins());
            const int x = r.left() + 4 + edit->fontMetrics().horizontalAdvance(edit->text().left(at));
            const QPoint in = edit->mapTo(&f.w, QPoint(x, r.center().y()));
            QTest::mouseDClick(f.w.windowHandle(), Qt::LeftButton, {}, in);
            ASSERT_TRUE(f.box->hasFocus());
            typeAsPerson(QStringLiteral("50"), 60);
            EXPECT_EQ(boxText(f.box).toStdString(), k.typed);
        }
    }
}

// The program moves the cursor while a question of its own is active over the window
// (as under a window system, where the window is active again only after the box has
// gone): the focus that comes with the window's activation selects the figure.
TEST(FigureFocus, FocusSetWhileAQuestionIsUpSelectsOnReturn)
{
    RefusingForm f(kFigureKinds[0].make());
    showActive(&f.w);
    f.first->setFocus();
    auto box = std::unique_ptr<QMessageBox>(ui::newMessageBox({QStringLiteral("信息提醒"), QStringLiteral("是否继续？")}));
    showActive(box.get());
    f.box->setFocus();
    box->hide();
    showActive(&f.w);
    ASSERT_EQ(QApplication::focusWidget(), f.box);
    typeAsPerson(QStringLiteral("32"));
    EXPECT_EQ(boxText(f.box).toStdString(), "32");
}

// The clerk turns to another program and back: the cursor stays where it was in the
// figure, since the program did not move it.
TEST(FigureFocus, BackFromAnotherProgramTheCursorStaysPut)
{
    auto* price = new QDoubleSpinBox;
    RefusingForm f(price);
    showActive(&f.w);
    f.box->setFocus();
    price->selectAll();
    typeAsPerson(QStringLiteral("12"));
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    showActive(&f.w);
    ASSERT_EQ(QApplication::focusWidget(), f.box);
    EXPECT_EQ(boxText(f.box).toStdString(), "12.00");
    EXPECT_FALSE(price->findChild<QLineEdit*>()->hasSelectedText());
}

// A digit a figure box refuses because the figure would no longer fit it is told, the
// box named by its caption (a form's label, a grid row's, a buddy), and the figure stays
// as it was, selected for the clerk to type again: Qt drops such a key without a word,
// and the digits typed after it made another figure. The program's money, quantity and
// points boxes take every figure the documents hold.
TEST(FigureLimits, ADigitThatDoesNotFitIsRefusedWithAWord)
{
    struct Case {
        const char* what;
        std::function<QWidget*(ui::BaseForm&)> make;   // the box, laid out with its caption
        const char* whole;                              // the largest figure it takes, typed
        double value;
        const char* over;                               // typed after clearing: the last key does not fit
        const char* word;
    };
    const auto formRow = [](ui::BaseForm& w, const char* caption, QWidget* box) {
        auto* form = new QFormLayout;
        form->addRow(QString::fromUtf8(caption), box);
        static_cast<QVBoxLayout*>(w.layout())->addLayout(form);
        return box;
    };
    const Case cases[] = {
        {"a money box as the payment dialog's",
         [&](ui::BaseForm& w) {
             auto* b = new QDoubleSpinBox(&w);
             ui::takeAmounts(b, -ui::kMaxAmount);
             b->setPrefix(QStringLiteral("￥"));
             b->setGroupSeparatorShown(true);
             return formRow(w, "收款金额：", b);
         },
         "999999999.99", 999999999.99, "1234567890", "收款金额不能大于999,999,999.99，请重新输入！"},
        {"a third decimal", [&](ui::BaseForm& w) {
             auto* b = new QDoubleSpinBox(&w);
             ui::takeAmounts(b, 0);
             return formRow(w, "单价：", b);
         },
         "-", 0, "12.345", "单价最多只能输入2位小数，请重新输入！"},
        {"below the smallest", [&](ui::BaseForm& w) {
             auto* b = new QDoubleSpinBox(&w);
             b->setRange(-99.99, 99.99);
             return formRow(w, "差额：", b);
         },
         "-", 0, "-100", "差额不能小于-99.99，请重新输入！"},
        {"points in a grid row",
         [](ui::BaseForm& w) {
             auto* g = new QGridLayout;
             auto* b = new QSpinBox(&w);
             ui::takePoints(b, 0);
             g->addWidget(new QLabel(QStringLiteral("积分："), &w), 0, 0);
             g->addWidget(b, 0, 1);
             static_cast<QVBoxLayout*>(w.layout())->addLayout(g);
             return b;
         },
         "999999999", 999999999, "1000000000", "积分不能大于999,999,999，请重新输入！"},
        {"a quantity text box with a buddy",
         [](ui::BaseForm& w) {
             auto* e = new QLineEdit(&w);
             ui::takeAmounts(e, 0);
             auto* l = new QLabel(QStringLiteral("数量："), &w);
             l->setBuddy(e);
             w.layout()->addWidget(l);
             w.layout()->addWidget(e);
             return e;
         },
         "999999999.99", 999999999.99, "1000000000", "数量不能大于999,999,999.99，请重新输入！"},
        {"an amount in a row of its own with its unit",
         [](ui::BaseForm& w) {
             auto* b = new QDoubleSpinBox(&w);
             ui::takeAmounts(b, 0);
             auto* row = new QHBoxLayout;
             row->addWidget(b, 1);
             row->addWidget(new QLabel(QStringLiteral("元"), &w));
             auto* form = new QFormLayout;
             form->addRow(QStringLiteral("实收金额："), row);
             static_cast<QVBoxLayout*>(w.layout())->addLayout(form);
             return b;
         },
         "-", 0, "1234567890", "实收金额不能大于999,999,999.99，请重新输入！"},
        {"a text box's length",
         [&](ui::BaseForm& w) {
             auto* e = new QLineEdit(&w);
             e->setMaxLength(6);
             e->setAlignment(Qt::AlignRight);
             return formRow(w, "重量：", e);
         },
         "-", 0, "1234567", "重量最多只能输入6个字符，请重新输入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHooks hooks;
        ui::BaseForm w;
        auto* lay = new QVBoxLayout(&w);
        auto* first = new QLineEdit(&w);
        lay->addWidget(first);
        QWidget* box = c.make(w);
        showActive(&w);
        QLineEdit* text = qobject_cast<QLineEdit*>(box) ? static_cast<QLineEdit*>(box) : box->findChild<QLineEdit*>();
        const auto value = [&] {
            if (auto* d = qobject_cast<QDoubleSpinBox*>(box))
                return d->value();
            if (auto* i = qobject_cast<QSpinBox*>(box))
                return double(i->value());
            return text->text().toDouble();
        };
        const auto selectFigure = [&] {
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
                spin->selectAll();
            else
                text->selectAll();
        };
        if (QString::fromUtf8(c.whole) != QLatin1String("-")) {
            box->setFocus();
            text->selectAll();
            typeAsPerson(QString::fromUtf8(c.whole), 60);
            EXPECT_TRUE(hooks.shown().isEmpty()) << hooks.shown().join(QLatin1Char('|')).toStdString();
            EXPECT_DOUBLE_EQ(value(), c.value) << "the largest figure is taken whole";
        }
        box->setFocus();
        selectFigure();
        const QString over = QString::fromUtf8(c.over);
        typeAsPerson(over.left(over.size() - 1), 60);
        const QString before = text->text();
        hooks.expectMessage(QString::fromUtf8(c.word), ui::Ok, true);
        typeAsPerson(over.right(1), 60);
        EXPECT_TRUE(hooks.allDone()) << "told: " << hooks.shown().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(text->text(), before) << "the figure stays as it was";
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_TRUE(text->hasSelectedText()) << "selected for the clerk to type again";
        w.hide();
    }
}

} // namespace

// A minus sign, a decimal point or a paste a figure box cannot take is told as a digit
// is, and leaves the figure as it was: Qt let a "-" stand in a box of figures never
// negative (the next digit then went without a word and leaving the box put the old
// figure back), dropped a point in a box of whole numbers (1.5 became 15), and a paste
// too long for its box changed nothing, or kept only the part that fitted, silently.
TEST(FigureLimits, ASignAPointOrAPasteTheBoxCannotTakeIsRefusedWithAWord)
{
    enum How { Typed, PastedByKey, PastedByMenu };
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
        const char* shown;   // the figure before
        How how;
        const char* input;
        const char* word;    // empty: taken without a word
        const char* after;   // the box's text after
    };
    const auto money = [](double minimum, int decimals = 2) {
        return [=]() -> QWidget* {
            auto* b = new QDoubleSpinBox;
            ui::takeAmounts(b, minimum, decimals);
            b->setGroupSeparatorShown(true);
            return b;
        };
    };
    const auto moneyText = [] {
        auto* e = new QLineEdit;
        ui::takeAmounts(e, 0);
        return static_cast<QWidget*>(e);
    };
    const auto pattern = [] {
        auto* e = new QLineEdit;
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), e));
        ui::setFigureBox(e);
        return static_cast<QWidget*>(e);
    };
    const auto points = [] {
        auto* b = new QSpinBox;
        ui::takePoints(b, 0);
        return static_cast<QWidget*>(b);
    };
    const auto length6 = [] {
        auto* e = new QLineEdit;
        e->setMaxLength(6);
        e->setAlignment(Qt::AlignRight);
        return static_cast<QWidget*>(e);
    };
    const Case cases[] = {
        {"a sign in a money box", money(0), "12.00", Typed, "-", "金额不能为负数，请重新输入！", "12.00"},
        {"a sign and a digit: the digit replaces the figure", money(0), "12.00", Typed, "-5", "金额不能为负数，请重新输入！",
         "5"},
        {"a sign in a text box of amounts", moneyText, "12", Typed, "-", "金额不能为负数，请重新输入！", "12"},
        {"a sign in a box of a digit pattern", pattern, "12", Typed, "-", "金额不能为负数，请重新输入！", "12"},
        {"a sign where negative figures are held", money(-ui::kMaxAmount), "12.00", Typed, "-5", "", "-5"},
        {"a point in a box of whole numbers", points, "12", Typed, "1.", "金额只能输入整数，请重新输入！", "1"},
        {"a third decimal in a digit pattern of two",
         [] {
             auto* e = new QLineEdit;
             e->setValidator(
                 new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d{0,2}")), e));
             return static_cast<QWidget*>(e);
         },
         "0", Typed, "1.234", "金额最多只能输入2位小数，请重新输入！", "1.23"},
        {"a paste too large", money(0), "12.00", PastedByKey, "12345678901", "金额不能大于999,999,999.99，请重新输入！",
         "12.00"},
        {"the largest figure pasted", money(0), "12.00", PastedByKey, "999999999.99", "", "999999999.99"},
        {"a paste too long, cut to the box's length", length6, "1", PastedByKey, "1234567",
         "金额最多只能输入6个字符，请重新输入！", "1"},
        {"a paste with too many decimals", moneyText, "1", PastedByKey, "1.234", "金额最多只能输入2位小数，请重新输入！",
         "1"},
        {"a negative figure pasted", money(0, 3), "1.000", PastedByKey, "-3", "金额不能为负数，请重新输入！", "1.000"},
        {"a paste by the menu too large", money(0), "12.00", PastedByMenu, "12345678901",
         "金额不能大于999,999,999.99，请重新输入！", "12.00"},
        {"a paste by the menu cut to the box's length", length6, "1", PastedByMenu, "1234567",
         "金额最多只能输入6个字符，请重新输入！", "1"},
        {"a paste by the menu of no figure", moneyText, "7", PastedByMenu, "12元", "金额“12元”不是有效的数值，请重新输入！",
         "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHooks hooks;
        ui::BaseForm w;
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(new QLineEdit(&w));
        QWidget* box = c.make();
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("金额："), box);
        lay->addLayout(form);
        QLineEdit* text = qobject_cast<QLineEdit*>(box) ? static_cast<QLineEdit*>(box) : box->findChild<QLineEdit*>();
        if (auto* d = qobject_cast<QDoubleSpinBox*>(box))
            d->setValue(QString::fromUtf8(c.shown).toDouble());
        else if (auto* i = qobject_cast<QSpinBox*>(box))
            i->setValue(QString::fromUtf8(c.shown).toInt());
        else
            text->setText(QString::fromUtf8(c.shown));
        showActive(&w);
        box->setFocus();
        text->selectAll();
        const QString input = QString::fromUtf8(c.input);
        const bool told = *c.word != 0;
        if (told)
            hooks.expectMessage(QString::fromUtf8(c.word), ui::Ok, true);
        if (c.how == Typed) {
            typeAsPerson(input, 60);
        } else {
            QApplication::clipboard()->setText(input);
            if (c.how == PastedByKey)
                QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
            else
                QMetaObject::invokeMethod(text, &QLineEdit::paste);   // as the box's menu does
            QApplication::processEvents();
        }
        EXPECT_TRUE(hooks.allDone()) << "told: " << hooks.shown().join(QLatin1Char('|')).toStdString();
        if (!told) {
            EXPECT_TRUE(hooks.shown().isEmpty()) << hooks.shown().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(text->text().toStdString(), c.after);
        if (told) {
            EXPECT_TRUE(box->hasFocus()) << "the cursor is back in the box";
        }
        w.hide();
    }
}

// A figure the program writes into a box is no paste of the clerk's: it is shown as it
// is, without a word, even where the box would refuse it typed.
TEST(FigureLimits, AFigureTheProgramSetsIsNoRefusedPaste)
{
    ScriptedHooks hooks;
    ui::BaseForm w;
    auto* lay = new QVBoxLayout(&w);
    auto* e = new QLineEdit(&w);
    ui::takeAmounts(e, 0);
    lay->addWidget(e);
    showActive(&w);
    e->setFocus();
    e->setText(QStringLiteral("12345678901"));
    QApplication::processEvents();
    EXPECT_TRUE(hooks.shown().isEmpty()) << hooks.shown().join(QLatin1Char('|')).toStdString();
}

// A line dialog opened by a key (F2 in the window, Enter on a picker's row) runs while
// that key is still being handled: its boxes told no refused digit, so ten digits typed
// into its quantity showed nine, and 1.234 showed 1.23, without a word.
TEST(FigureLimits, ABoxOfADialogAKeyOpenedTellsToo)
{
    ScriptedHooks hooks;
    ui::BaseForm w;
    auto* lay = new QVBoxLayout(&w);
    auto* note = new QLineEdit(&w);
    lay->addWidget(note);
    bool opened = false;
    QString left;
    w.bindKey(Qt::Key_F2, [&] {
        QDialog line(&w);
        auto* form = new QFormLayout(&line);
        auto* count = new QLineEdit(&line);
        count->setMaxLength(16);
        auto* v = new QDoubleValidator(0, 999999999, 2, count);
        v->setNotation(QDoubleValidator::StandardNotation);
        count->setValidator(v);
        form->addRow(QStringLiteral("盘点数量："), count);
        QTimer::singleShot(0, &line, [&] {
            showActive(&line);
            count->setFocus();
            count->selectAll();
            hooks.expectMessage(QStringLiteral("盘点数量不能大于999,999,999.00，请重新输入！"), ui::Ok, true);
            typeAsPerson(QStringLiteral("1234567890"), 60);
            count->selectAll();
            hooks.expectMessage(QStringLiteral("盘点数量最多只能输入2位小数，请重新输入！"), ui::Ok, true);
            typeAsPerson(QStringLiteral("1.234"), 60);
            left = count->text();
            opened = true;
            line.accept();
        });
        line.exec();
    });
    showActive(&w);
    note->setFocus();
    QTest::keyClick(note, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 3000)) << "F2 opened the line dialog";
    EXPECT_TRUE(hooks.allDone()) << "told: " << hooks.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(left.toStdString(), "1.23");
}
