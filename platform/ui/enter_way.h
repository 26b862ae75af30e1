#pragma once
// Enter never presses a button. Its way from field to field through a window of the
// program passes over the push and tool buttons, and Return or Enter on a button the
// clerk reached by Tab moves on as in a box, whatever the window binds to Return: a
// person walking a dialog with Enter, or a scanner's Return, never saves or closes it.
// Space or a click presses a button, F5 saves (ui::BaseForm).
class QKeyEvent;
class QObject;
class QWidget;

namespace ui {

// Whether Enter's way through a window's fields stops on the widget: not on a push or
// tool button.
bool isOnEntersWay(const QWidget* w);

// The window that takes a plain Return or Enter pressed on a push button of one of the
// program's windows (it moves on there, as on any field), else null: the application
// object hands the key there instead of to the button, so an auto-default button does
// not take it either.
QWidget* formTakingReturnAt(QObject* receiver, const QKeyEvent* e);

} // namespace ui
