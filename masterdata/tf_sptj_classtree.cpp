/*
 * Turns class rows into a tree and answers lookups on it. load stores each row's id and code on
 * its node; cid and sn read them back, and nodeOf and nodeNamed walk the whole tree for the first
 * match.
 */
#include "masterdata/tf_sptj_classtree.h"

#include "platform/db/dataset.h"

#include <QHash>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
constexpr int kCidRole = Qt::UserRole;
constexpr int kSnRole = Qt::UserRole + 1;
} // namespace

namespace classtree {

void load(QTreeWidget* tree, db::DataSet& classes)
{
    tree->clear();
    QHash<qint64, QTreeWidgetItem*> byCid;
    // Nodes are linked only after every row is read, so a child may come before its parent in the
    // query.
    QList<QPair<qint64, QTreeWidgetItem*>> pending;   // (parent cid, node)
    for (classes.first(); !classes.eof(); classes.next()) {
        auto* it = new QTreeWidgetItem(QStringList{classes.fieldByName(QStringLiteral("gc_name")).asString()});
        const qint64 id = classes.fieldByName(QStringLiteral("gc_cid")).asInteger();
        it->setData(0, kCidRole, id);
        it->setData(0, kSnRole, classes.fieldByName(QStringLiteral("gc_sn")).asString());
        byCid.insert(id, it);
        pending.append({classes.fieldByName(QStringLiteral("gc_pid")).asInteger(), it});
    }
    for (const auto& [pid, it] : pending) {
        // A parent id without a row, or a class naming itself as parent, puts the node at the top
        // level instead of losing it.
        if (QTreeWidgetItem* parent = byCid.value(pid); parent && parent != it)
            parent->addChild(it);
        else
            tree->addTopLevelItem(it);
    }
    const QIcon leaf = tree->style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon folder = tree->style()->standardIcon(QStyle::SP_DirIcon);
    // Icons wait until linking is done, because childCount() is 0 before that.
    for (QTreeWidgetItem* it : std::as_const(byCid))
        it->setIcon(0, it->childCount() ? folder : leaf);
    if (tree->topLevelItemCount() > 0) {
        tree->topLevelItem(0)->setExpanded(true);
        tree->setCurrentItem(tree->topLevelItem(0));
    }
}

// A null node gives 0 here and empty text in sn, so callers may pass currentItem() unchecked.
int cid(const QTreeWidgetItem* node) { return node ? node->data(0, kCidRole).toInt() : 0; }
QString sn(const QTreeWidgetItem* node) { return node ? node->data(0, kSnRole).toString() : QString(); }

QTreeWidgetItem* nodeOf(QTreeWidget* tree, int classId)
{
    for (QTreeWidgetItemIterator i(tree); *i; ++i)
        if (cid(*i) == classId)
            return *i;
    return nullptr;
}

QTreeWidgetItem* nodeNamed(QTreeWidget* tree, const QString& name)
{
    for (QTreeWidgetItemIterator i(tree); *i; ++i)
        if ((*i)->text(0) == name)
            return *i;
    return nullptr;
}

} // namespace classtree
