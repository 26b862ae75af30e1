#pragma once
#include <QString>
#include <QStringList>

class QTableView;
class QWidget;

namespace testing_support {

// Faults of a window as it is shown now, one line each:
//  - two visible sibling widgets whose rectangles overlap (a composite widget's own
//    parts, such as a spin box's editor or a grid's scroll bars, are not compared, nor
//    is a panel the operator drags over its page, ui::setFloatingPanel);
//  - a visible widget that sticks out of its visible parent, so part of it is cut off;
//  - a visible check box or radio button whose indicator has no size;
//  - a visible push button too narrow for its text (a "…" that shows as one dot);
//  - a form row whose caption or hint shows while its boxes are hidden;
//  - a list cell holding a number, a date or a code (a value with a digit and no
//    Chinese) too narrow for its value, so the value is cut;
//  - a list that has room for fewer than three rows.
QStringList layoutFaults(QWidget* window);

// The same checks at the window's designed size, at its smallest size and at a
// larger one (the window keeps its designed size afterwards).
QStringList layoutFaultsWhenResized(QWidget* window);

// Texts a window shows cut, one a line: a list heading narrower than its caption, a
// label narrower than its one line of text, a box narrower than the date it holds,
// the choice it shows or the hint it shows while empty; a list whose columns run past
// its right edge though its figures and headings would fit; a list cell whose text is
// cut while the list has room to spare at its right or in columns wider than their
// contents need, or, in a list too wide for any screen, cut short of 360 px; a figure of a
// row or of the footer shown cut by the list's left or right edge; a chart's label cut.
QStringList cutTextFaults(QWidget* window);

// Boxes whose shown text is cut, one a line: a text box (a name, a number, a code the
// window wrote there or the clerk chose) narrower than the text it holds, so only its
// end or its start shows; a choice box narrower than the choice it shows. A text longer
// than the longest name (a note, a message) scrolls in its box and is not read, but a long
// name that cannot fit shows its start wherever the clerk is not typing.
QStringList boxTextFaults(QWidget* window);

// A cell's text narrower than its column that goes on, whole, over the lines its row
// is tall enough for (a name or a note the list narrowed to keep its figures in sight).
bool wrapsWhole(const QTableView* view, int row, int col, const QString& text);

// Lets a window just shown or resized settle: on a real window system the window
// manager frames, places and may resize it after the program asked, so the sizes read
// at once are not yet those the clerk sees (a window shown maximised is waited for until
// it fills the screen's free area). Off-screen it only runs the events due, and those
// they post in turn.
void settle(QWidget* window);

// A readable name of a widget for the fault lines: object name, else class name.
QString widgetName(const QWidget* w);

// Where the frame around a shown window's contents stands ("frame x,y wxh on WxH"), if it
// is not inside its screen's free area; "" when it is.
QString frameOffScreen(const QWidget* w);

} // namespace testing_support
