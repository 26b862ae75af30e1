/*
 * Loads the goods classes into a tree in two passes, one creating the items and one nesting them,
 * then selects the first leaf and highlights it. It can be called again on the same tree to refill
 * it.
 */
#include "purchasing/class_tree.h"

#include "foundation/dcomm.h"
#include "platform/db/dataset.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
void markCurrent(QTreeWidget& tree)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const bool current = *it == tree.currentItem();
        QFont f = (*it)->font(0);
        f.setBold(current);
        (*it)->setFont(0, f);
        (*it)->setForeground(0, current ? QBrush(Qt::red) : QBrush(Qt::black));
    }
}
} // namespace

void openGoodsClassTree(QTreeWidget& tree)
{
    // Signals are blocked while refilling, so the highlight has to be set by hand at the end.
    const QSignalBlocker block(&tree);
    tree.clear();
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select gc_sn,gc_name,gc_pid,gc_cid from jxc_goodsclass where gc_pid<>0 order by id"));
    q.open();
    QHash<qint64, QTreeWidgetItem*> byCid;
    QList<QPair<qint64, QTreeWidgetItem*>> items;
    for (q.first(); !q.eof(); q.next()) {
        auto* it = new QTreeWidgetItem(QStringList{q.fields(1).asString()});
        it->setData(0, Qt::UserRole, q.fields(0).asString());
        byCid.insert(q.fields(3).asInteger(), it);
        items.append({q.fields(2).asInteger(), it});
    }
    q.close();
    for (const auto& [pid, it] : items) {
        // A class whose parent was not loaded, or that names itself as parent, goes to the top
        // level.
        if (QTreeWidgetItem* parent = byCid.value(pid); parent && parent != it)
            parent->addChild(it);
        else
            tree.addTopLevelItem(it);
    }
    tree.expandAll();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->childCount() == 0) {
            tree.setCurrentItem(*it);
            break;
        }
    markCurrent(tree);
    // The property remembers the connection, so a refill does not connect the handler twice.
    if (!tree.property("classMarks").toBool()) {
        tree.setProperty("classMarks", true);
        QObject::connect(&tree, &QTreeWidget::currentItemChanged, &tree, [&tree] { markCurrent(tree); });
    }
}
