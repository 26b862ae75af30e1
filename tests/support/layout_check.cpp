#include "layout_check.h"
#include "platform/ui/widgets.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QWidget>

namespace testing_support {

QString widgetName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? cls : w->objectName() + QStringLiteral(" (") + cls + QStringLiteral(")");
}

static QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Widgets made of parts of their own: their children are laid out by Qt itself.
static bool isComposite(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w)) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

static QList<QWidget*> shownChildren(QWidget* parent)
{
    QList<QWidget*> out;
    for (QObject* o : parent->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (c && !c->isWindow() && c->isVisible() && c->width() > 0 && c->height() > 0)
            out << c;
    }
    return out;
}

static void indicatorFault(QWidget* w, QStringList& faults)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    if (!b || (!check && !qobject_cast<QRadioButton*>(w)))
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QRect r =
        b->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, b);
    if (r.width() < 8 || r.height() < 8)
        faults << widgetName(w) + QStringLiteral(": indicator without size ") + rectText(r);
    else if (!b->rect().contains(r))
        faults << widgetName(w) + QStringLiteral(": indicator cut off ") + rectText(r) + QStringLiteral(" in ") +
                      rectText(b->rect());
}

static void walk(QWidget* container, QStringList& faults)
{
    const QList<QWidget*> kids = shownChildren(container);
    for (int i = 0; i < kids.size(); ++i) {
        QWidget* a = kids[i];
        indicatorFault(a, faults);
        if (!container->rect().contains(a->geometry()))
            faults << widgetName(a) + QStringLiteral(" sticks out of ") + widgetName(container) + QStringLiteral(": ") +
                          rectText(a->geometry()) + QStringLiteral(" in ") + rectText(container->rect());
        for (int j = i + 1; j < kids.size(); ++j) {
            QWidget* b = kids[j];
            // a panel the operator drags over the page covers it on purpose
            if (ui::isFloatingPanel(a) || ui::isFloatingPanel(b))
                continue;
            if (a->geometry().intersects(b->geometry()))
                faults << widgetName(a) + QStringLiteral(" overlaps ") + widgetName(b) + QStringLiteral(": ") +
                              rectText(a->geometry()) + QStringLiteral(" / ") + rectText(b->geometry());
        }
        if (auto* sa = qobject_cast<QScrollArea*>(a)) {
            if (sa->widget() && sa->widget()->isVisible())
                walk(sa->widget(), faults);
        } else if (!isComposite(a)) {
            walk(a, faults);
        }
    }
}

QStringList layoutFaults(QWidget* window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList faults;
    walk(window, faults);
    return faults;
}

QStringList layoutFaultsWhenResized(QWidget* window)
{
    const QSize designed = window->size();
    QStringList faults;
    auto at = [&](const QSize& s, const QString& what) {
        window->resize(s);
        for (const QString& f : layoutFaults(window))
            faults << what + QStringLiteral(" ") + QString::number(window->width()) + QStringLiteral("x") +
                          QString::number(window->height()) + QStringLiteral(": ") + f;
    };
    at(designed, QStringLiteral("designed"));
    at(window->minimumSize().expandedTo(QSize(1, 1)), QStringLiteral("smallest"));
    at(designed * 13 / 10, QStringLiteral("larger"));
    window->resize(designed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    faults.removeDuplicates();
    return faults;
}

} // namespace testing_support
