#pragma once
// A figure box the program puts the cursor into has its text selected, as when the
// clerk reaches it with Enter: the figure typed next replaces the one shown, and
// never runs into it ("0.00" and 32 typed at its start made 320.00).
class QFocusEvent;
class QWidget;

namespace ui {

// Called by the application object after each focus event has reached its widget.
//  - Focus the program gives (setFocus: after a refusal, a question, a save, at a
//    window's opening) selects a figure box's text.
//  - So does focus coming back when the window is active again after a question or a
//    dialog of the program over it, or shown afresh.
//  - A click keeps the cursor where it lands; Tab and Enter select by themselves; and
//    a window the clerk comes back to from another program keeps its cursor, since
//    the program did not move it.
// Date and time boxes keep their own sections.
void figureFocusChanged(QWidget* widget, const QFocusEvent* event);

// The widget holds a figure the clerk types (a spin box, or a line edit the scanner
// route takes for a figure), and may be typed into now.
bool isTypedFigure(const QWidget* widget);

} // namespace ui
