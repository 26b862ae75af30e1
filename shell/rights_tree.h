#pragma once
#include <QString>
#include <QStringList>

class QTreeWidget;

// The rights of a role as a check tree: one top item per right group (a column of
// jxc_role), one child per right; a child's place in its group is the 1-based
// position of its character in the group's string.
namespace rights_tree {

struct Group {
    QString column;       // cggl, xsgl ...
    QString caption;      // 采购管理 ...
    QStringList items;    // the rights, in string order
};

// The groups in tree order. The modify dialog's tree names two statistics items
// after the parties they count.
const QList<Group>& groups(bool modifyCaptions = false);

// Builds the tree: every item unchecked.
void build(QTreeWidget* tree, bool modifyCaptions = false);
// Checks each child whose character in its group's string is "1"; a missing
// character leaves it unchecked. strings: one per group, in tree order.
void load(QTreeWidget* tree, const QStringList& strings);
// One string per group, in tree order: "1" per checked child, "0" otherwise.
QStringList save(const QTreeWidget* tree);
// Checks or clears every item ("全选").
void setAll(QTreeWidget* tree, bool checked);
// The columns in tree order.
QStringList columns();

} // namespace rights_tree
