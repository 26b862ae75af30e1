#pragma once
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
namespace db { class DataSet; }

// A read-only goods-class tree over a query of jxc_goodsclass: each node carries its
// class id (gc_cid) and code (gc_sn); nodes with children show the folder image.
// The root is selected and expanded.
void loadGoodsClassTree(QTreeWidget* tree, db::DataSet& classes);
int nodeClassCid(const QTreeWidgetItem* node);
QString nodeClassSn(const QTreeWidgetItem* node);
QTreeWidgetItem* classNodeOf(QTreeWidget* tree, int cid);
// The first node whose caption is that name (tree order), or nullptr.
QTreeWidgetItem* classNodeNamed(QTreeWidget* tree, const QString& name);
