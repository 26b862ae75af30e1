/*
 * Checks a window the way a person would see it: it is shown, its texts are gathered from the
 * visible widgets, and missing captions, empty grids and layout faults are collected into one
 * report. A picture is saved while the window is still up, and a window that came hidden is hidden
 * again.
 */
#include "window_look.h"
#include "layout_check.h"
#include "program_folder.h"
#include "platform/ui/datagrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>

namespace testing_support {

namespace {

bool shown(const QWidget* w)
{
    // isVisible is false when a parent is hidden, so widgets on a tab page not in front do not
    // count.
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

QString plain(QString text)
{
    // Shortcut marks and line breaks go, so "&Save\nall" becomes "Save all". Expected captions are
    // not treated this way and must be written in the plain form.
    text.remove(QLatin1Char('&'));
    return text.simplified();
}

} // namespace

QStringList visibleTexts(QWidget* window)
{
    QStringList out{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shown(w))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            out << plain(l->text());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            out << plain(b->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            out << plain(g->title());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    out << plain(t->tabText(i));
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            // Headers are child widgets of their grid and are met on their own here, so the grid
            // branch below adds only its band texts.
            if (h->orientation() == Qt::Horizontal && h->model())
                for (int i = 0; i < h->count(); ++i)
                    if (!h->isSectionHidden(i))
                        out << plain(h->model()->headerData(i, Qt::Horizontal).toString());
        } else if (auto* g = qobject_cast<ui::DataGrid*>(w)) {
            out << g->bandTexts();
        }
    }
    out.removeAll(QString());
    return out;
}

std::string lookFaults(QWidget* window, const QString& picture, const QStringList& captions,
                       const QList<const ui::DataGrid*>& filled)
{
    const bool wasHidden = !window->isVisible();
    window->show();
    settle(window);
    QStringList faults;
    const QStringList texts = visibleTexts(window);
    for (const QString& c : captions) {
        bool seen = false;
        for (const QString& t : texts)
            seen = seen || t.contains(c);
        if (!seen)
            faults << QStringLiteral("no visible \"") + c + QStringLiteral("\"");
    }
    for (const ui::DataGrid* g : filled) {
        if (!g || !shown(g))
            faults << QStringLiteral("grid not shown: ") + widgetName(g);
        else if (g->visibleRowCount() == 0)
            faults << QStringLiteral("grid without rows: ") + widgetName(g);
    }
    faults << layoutFaults(window);
    saveScreenshot(window, picture);
    if (wasHidden)
        window->hide();
    // A missing caption also brings the list of all texts found, so a reworded one can be spotted
    // from the failure alone.
    if (!faults.filter(QStringLiteral("no visible")).isEmpty())
        faults << QStringLiteral("(shown: ") + texts.join(QStringLiteral(" | ")) + QStringLiteral(")");
    if (faults.isEmpty())
        return {};
    return (widgetName(window) + QStringLiteral(" [") + picture + QStringLiteral("]: ") +
            faults.join(QStringLiteral("\n")))
        .toStdString();
}

} // namespace testing_support
