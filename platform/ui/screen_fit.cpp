#include "platform/ui/screen_fit.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace ui {

QMargins windowFrame(const QWidget* window)
{
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
    if (!m.isNull() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return m;
    // not framed yet (or a platform that draws no frame): a title bar and thin borders
    return QMargins(4, 32, 4, 4);
}

static bool placedByUs(const QWidget* window)
{
    return window->screen() && window->isWindow() && !window->isMaximized() && !window->isFullScreen();
}

void fitToScreen(QWidget* window)
{
    if (!placedByUs(window))
        return;
    const QRect free = window->screen()->availableGeometry();
    const QMargins frame = windowFrame(window);
    const QSize room(free.width() - frame.left() - frame.right(), free.height() - frame.top() - frame.bottom());
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));   // never below the layout's minimum
}

void keepOnScreen(QWidget* window)
{
    if (!placedByUs(window))
        return;
    const QRect free = window->screen()->availableGeometry();
    const QMargins frame = windowFrame(window);
    // The frame as the window system will draw it: a window's position is its frame's
    // top-left corner (before the window is framed too: the frame is put there).
    const QRect outer(window->pos(), window->size().grownBy(frame));
    QPoint to = outer.topLeft();
    if (outer.right() > free.right())
        to.setX(free.right() - outer.width() + 1);
    if (outer.bottom() > free.bottom())
        to.setY(free.bottom() - outer.height() + 1);
    to.setX(qMax(to.x(), free.left()));
    to.setY(qMax(to.y(), free.top()));
    if (to != outer.topLeft())
        window->move(to);
}

} // namespace ui
