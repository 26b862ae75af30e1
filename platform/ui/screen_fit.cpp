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
    // The frame comes around the contents. A window that exists but is not framed yet
    // (its first showing under X, where a dialog is centred) has its contents put at the
    // point it is moved to, a point meant for its frame's corner: the title bar would go
    // above it. So the contents are placed, with room for the frame around them.
    const QRect outer = window->geometry().marginsAdded(frame);
    QPoint to = outer.topLeft();
    if (outer.right() > free.right())
        to.setX(free.right() - outer.width() + 1);
    if (outer.bottom() > free.bottom())
        to.setY(free.bottom() - outer.height() + 1);
    to.setX(qMax(to.x(), free.left()));
    to.setY(qMax(to.y(), free.top()));
    // move() shifts the contents by as much as the position, framed or not
    if (to != outer.topLeft())
        window->move(window->pos() + (to - outer.topLeft()));
}

} // namespace ui
