#include "inventory/stockquery_common.h"

#include "inventory/kcdb_common.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/widgets.h"

#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QTreeWidget>

namespace stockquery {

bool warehouseBound() { return kcdbui::boundToWarehouses(); }

QString boundCondition(const QString& column)
{
    return column + QStringLiteral(" like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%'));
}

void fillWarehouses(ui::ComboBoxSn& box, const QString& allItem)
{
    kcdbui::fillWarehouses(box, allItem);
    if (box.count() > 0)
        box.setCurrentIndex(0);
}

void loadClassTree(QTreeWidget* tree, db::DataSet& q)
{
    tree->clear();
    QHash<qint64, QTreeWidgetItem*> byId;
    QList<QPair<qint64, QTreeWidgetItem*>> pending;
    for (q.first(); !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(QStringList{q.fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, kClassCodeRole, q.fieldByName(QStringLiteral("gc_sn")).asString());
        byId.insert(q.fieldByName(QStringLiteral("gc_cid")).asInteger(), item);
        pending.append({q.fieldByName(QStringLiteral("gc_pid")).asInteger(), item});
    }
    for (const auto& [pid, item] : pending) {
        if (QTreeWidgetItem* parent = byId.value(pid, nullptr); parent && parent != item)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
    if (tree->topLevelItemCount() > 0) {
        tree->topLevelItem(0)->setExpanded(true);
        tree->setCurrentItem(tree->topLevelItem(0));
    }
}

QString currentClassCode(const QTreeWidget* tree)
{
    const QTreeWidgetItem* item = tree->currentItem();
    return item ? item->data(0, kClassCodeRole).toString() : QString();
}

ui::ColumnSpec textColumn(const QString& field, const QString& caption, int width)
{
    ui::ColumnSpec c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

ui::ColumnSpec numColumn(const QString& field, const QString& caption, const QString& format, ui::Summary summary)
{
    ui::ColumnSpec c = textColumn(field, caption);
    c.format = format;
    c.numeric = true;
    c.summary = summary;
    return c;
}

ClickFilter::ClickFilter(QLineEdit* edit, std::function<void()> onClick) : QObject(edit), m_onClick(std::move(onClick))
{
    edit->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::MouseButtonPress && m_onClick)
        m_onClick();
    return QObject::eventFilter(obj, ev);
}

} // namespace stockquery
