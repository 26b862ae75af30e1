#pragma once
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
namespace db { class DataSet; }

// A read-only goods-class tree over a query of jxc_goodsclass: each node carries its
// class id (gc_cid) and code (gc_sn); nodes with children show the folder image.
// The root is selected and expanded.
namespace classtree {

void load(QTreeWidget* tree, db::DataSet& classes);
int cid(const QTreeWidgetItem* node);
QString sn(const QTreeWidgetItem* node);
QTreeWidgetItem* nodeOf(QTreeWidget* tree, int classId);
// The first node whose caption is that name (tree order), or nullptr.
QTreeWidgetItem* nodeNamed(QTreeWidget* tree, const QString& name);

} // namespace classtree
