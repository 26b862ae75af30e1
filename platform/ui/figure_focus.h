#pragma once
// A figure box the program puts the cursor into has its text selected, as when the
// clerk reaches it with Enter: the figure typed next replaces the one shown, and
// never runs into it ("0.00" and 32 typed at its start made 320.00).
class QFocusEvent;
class QMouseEvent;
class QWidget;

namespace ui {

// Called by the application object after each focus event has reached its widget.
//  - Focus the program gives (setFocus: after a refusal, a question, a save, at a
//    window's opening) selects a figure box's text.
//  - So does focus coming back when the window is active again after a question or a
//    dialog of the program over it, or shown afresh.
//  - A click keeps the cursor where it lands (in a figure other than zero: see
//    figureClicked); Tab and Enter select by themselves; and
//    a window the clerk comes back to from another program keeps its cursor, since
//    the program did not move it.
// Date and time boxes keep their own sections.
void figureFocusChanged(QWidget* widget, const QFocusEvent* event);

// Called by the application object after a mouse button was released or double-clicked
// over a widget: a click into a figure box that holds zero ("0", "0.000") selects it, so
// the first digit typed replaces the zero wherever the click put the cursor ("50" typed
// before the zero of "0.000" made 500.000); so does a double-click, which alone would
// select one word of it. A click into any other figure keeps the cursor where it lands.
void figureClicked(QWidget* widget, const QMouseEvent* event);

// The widget holds a figure the clerk types (a spin box, or a line edit the scanner
// route takes for a figure), and may be typed into now.
bool isTypedFigure(const QWidget* widget);

} // namespace ui
