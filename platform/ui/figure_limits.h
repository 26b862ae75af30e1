#pragma once
// A figure never loses a digit without a word. A figure box (a spin box, or a line edit
// with a number validator or a length) refuses a key that would take its figure past
// what it holds: more than its largest or below its smallest value, more decimals than
// it keeps, more characters than it takes. Qt drops such a key without a sound, and
// the rest of the figure typed after it made another figure ("1234567.89" typed into a
// box up to 999,999.99 became 123,456.89). The application object asks here around
// each key it hands a widget: a digit, a sign, a decimal point or a paste a figure box
// refused for that reason is told, naming the box by its caption ("收款金额不能大于
// 999,999,999.99，请重新输入！"), and the figure stays as it was, selected for the clerk
// to type again. A minus sign a box without negative figures would keep for a moment
// (Qt lets "-" stand, drops the digit after it and puts the old figure back when the
// cursor leaves) is taken out again and told as well, as is a paste the box would cut
// to its length. A paste by the box's menu, the middle button or a drop is told the
// same way once the event that made it is done.
#include "platform/ui/widgets.h"   // kMaxAmount

#include <QPointer>
#include <QString>
#include <optional>

class QDoubleSpinBox;
class QKeyEvent;
class QLineEdit;
class QObject;
class QSpinBox;
class QWidget;

namespace ui {

// A key typed at a figure box, and what the box held before it.
struct FigureKey {
    enum Kind { Digit, Sign, Point, Paste, Other };
    QPointer<QWidget> box;
    QString before;      // the box's text
    QString candidate;   // the text the key would make
    Kind kind = Other;
    QString pasted;      // what a paste would put in
    int level = 0;       // the event loop it came in
};

// Before the key reaches its widget: the key and the text it would make, when the
// widget is a figure box the clerk types into and no key is being handled in this event
// loop already (a key a box passes on to its own text is the same key).
std::optional<FigureKey> figureKeyBefore(QObject* receiver, const QKeyEvent* e);
// After it: a refused digit, sign, point or paste is told.
void figureKeyAfter(const FigureKey& key);

// Called by the application object when a widget takes the focus: a figure box then
// tells a paste it refuses that came by no key (its menu, the middle button, a drop).
void watchFigurePastes(QWidget* widget);

// Why the box cannot take the text as a figure ("收款金额不能大于999,999,999.99，请重新
// 输入！"), or empty when it fits or is no figure at all.
QString figureRefusal(QWidget* box, const QString& text);

// The caption the window shows beside a box (its form label, its buddy label or the
// label before it in its row), without the colon; empty when none.
QString captionOf(const QWidget* box);

// Ranges of the program's figure boxes: what the documents and columns hold.
// A money, price or quantity box: from `minimum` to the largest amount (kMaxAmount).
void takeAmounts(QDoubleSpinBox* box, double minimum, int decimals = 2);
// A line edit holding an amount, price or quantity: a number validator from `minimum`
// to the largest amount, with room for every character of it.
void takeAmounts(QLineEdit* box, double minimum, int decimals = 2);
// The largest number of points a member or a gift holds.
inline constexpr int kMaxPoints = 999999999;
void takePoints(QSpinBox* box, int minimum);

} // namespace ui
