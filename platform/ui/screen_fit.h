#pragma once
#include <QMargins>

class QWidget;

namespace ui {

// A window opening on its screen: first no larger than the screen's free area (the task
// bar left out) less the window's frame, as far as its layout allows (fitToScreen);
// once placed, its contents moved so that the frame around them, title bar first, lies
// inside that area (keepOnScreen). Before the window system has framed a window, a title
// bar's room is assumed.
void fitToScreen(QWidget* window);
void keepOnScreen(QWidget* window);
// The frame around a window's contents as the window system draws it, or as
// fitToScreen and keepOnScreen assume it before the window was first framed. The
// frame's rectangle on the screen is the window's geometry() grown by this.
QMargins windowFrame(const QWidget* window);

} // namespace ui
