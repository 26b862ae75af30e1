#include "platform/ui/figure_focus.h"
#include "platform/ui/figure_limits.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>

namespace ui {

namespace {

// Where the cursor was in a window when the clerk turned to another program.
struct LeftFor {
    QPointer<QWidget> window;
    QPointer<QWidget> widget;
};
QList<LeftFor>& leftForAnotherProgram()
{
    static QList<LeftFor> left;
    return left;
}

// The figure box holds zero, as it shows it ("0", "0.00", "￥0.00").
bool holdsZero(QWidget* box)
{
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(box))
        return spin->value() == 0;
    if (auto* spin = qobject_cast<QSpinBox*>(box))
        return spin->value() == 0;
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit)
        return false;
    QString digits;
    for (const QChar c : edit->text())
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'))
            digits += c;
        else if (c != QLatin1Char(',') && !c.isSpace() && c != QChar(0xffe5) && c != QChar(0xa5))
            return false;   // words or a code, not a figure shown
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok && v == 0;
}

// The text a figure box shows: a spin box's own line edit, or the box itself.
QLineEdit* figureText(QWidget* box)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        return spin->findChild<QLineEdit*>();
    return static_cast<QLineEdit*>(box);
}

void selectFigure(QWidget* box)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        spin->selectAll();
    else
        static_cast<QLineEdit*>(box)->selectAll();
}

} // namespace

bool isTypedFigure(const QWidget* widget)
{
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly() && !qobject_cast<const QDateTimeEdit*>(spin);
    auto* e = qobject_cast<const QLineEdit*>(widget);
    if (!e || e->isReadOnly() || isScanBox(e))
        return false;
    if (QWidget* p = e->parentWidget(); p && (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)))
        return false;
    return holdsFigure(e);
}

void figureFocusChanged(QWidget* widget, const QFocusEvent* event)
{
    QWidget* window = widget->window();
    auto& left = leftForAnotherProgram();
    // Back from another program, the box that kept the cursor meanwhile keeps it where
    // it was; a box the program moved it to is selected.
    bool backWhereItWas = false;
    for (const LeftFor& l : left)
        if (l.window == window && l.widget == widget)
            backWhereItWas = true;
    left.removeIf([window](const LeftFor& l) { return !l.window || l.window == window; });
    if (event->type() == QEvent::FocusOut) {
        // Another program took the keyboard: no window of ours is active after the focus
        // went (a question or dialog of the program would be active itself).
        if (event->reason() == Qt::ActiveWindowFocusReason && !QApplication::activeWindow() && window->isVisible())
            left.append(LeftFor{window, widget});
        return;
    }
    if (event->type() != QEvent::FocusIn)
        return;
    watchFigurePastes(widget);
    const Qt::FocusReason reason = event->reason();
    const bool byProgram =
        reason == Qt::OtherFocusReason || (reason == Qt::ActiveWindowFocusReason && !backWhereItWas);
    if (!byProgram || !isTypedFigure(widget) || !widget->hasFocus())
        return;
    selectFigure(widget);
}

void figureClicked(QWidget* widget, const QMouseEvent* event)
{
    // A double-click selects the word under it, one part of the zero ("0", ".", "00"):
    // the digits typed then ran into the rest ("0.50", "05000"). It selects the whole zero.
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if ((event->type() != QEvent::MouseButtonRelease && !doubleClick) || event->button() != Qt::LeftButton)
        return;
    // a click into a spin box lands on its own text box
    QWidget* box = widget;
    if (QWidget* p = widget->parentWidget(); p && qobject_cast<QAbstractSpinBox*>(p))
        box = p;
    if (!isTypedFigure(box) || !box->hasFocus() || !holdsZero(box))
        return;
    if (const QLineEdit* text = figureText(box); text && (doubleClick || !text->hasSelectedText()))
        selectFigure(box);
}

} // namespace ui
