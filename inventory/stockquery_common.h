#pragma once
// Pieces the stock windows share: the warehouse boxes under operator binding, the
// goods-class tree and a click on a read-only box.
#include "platform/ui/datagrid.h"

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QTreeWidget;
namespace db { class DataSet; }
namespace ui { class ComboBoxSn; }

namespace stockquery {

// Operators see only their own warehouses: binding on and not the administrator role.
bool warehouseBound();
// The SQL condition "<column> like '%<operator code>%'" with the code quoted.
QString boundCondition(const QString& column);

// Fills a warehouse box by id. Unbound: allItem first (code "-1") when given, then every
// warehouse; bound: only the operator's warehouses and no "all" item. Selects the first.
void fillWarehouses(ui::ComboBoxSn& box, const QString& allItem);

// Loads a class tree over a query of jxc_goodsclass (gc_cid key, gc_pid parent,
// gc_name text); each node keeps its gc_sn. The first node (the root class) is selected.
void loadClassTree(QTreeWidget* tree, db::DataSet& q);
// gc_sn of the tree's current node; "" for the root or no node.
QString currentClassCode(const QTreeWidget* tree);
inline constexpr int kClassCodeRole = 0x0100 + 1;   // Qt::UserRole + 1

// Grid columns: text as stored, or a right-aligned number with its format and footer.
ui::ColumnSpec textColumn(const QString& field, const QString& caption, int width = 0);
ui::ColumnSpec numColumn(const QString& field, const QString& caption, const QString& format,
                         ui::Summary summary = ui::Summary::None);

// Runs a handler when the read-only box is clicked.
class ClickFilter : public QObject {
public:
    ClickFilter(QLineEdit* edit, std::function<void()> onClick);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    std::function<void()> m_onClick;
};

} // namespace stockquery
