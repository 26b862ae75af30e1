#pragma once
// Pieces the stock windows share: the warehouse boxes under operator binding, the
// goods-class tree and a click on a read-only box.
#include "platform/ui/datagrid.h"

#include <QObject>
#include <QString>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;
namespace db { class DataSet; }
namespace ui { class BaseForm; class ComboBoxSn; }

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
// A text column of width 90 whose footer counts the rows after its label.
inline ui::ColumnSpec countedColumn(const QString& field, const QString& caption, const QString& label)
{
    ui::ColumnSpec c = textColumn(field, caption, 90);
    c.summary = ui::Summary::Count;
    c.label = label;
    return c;
}

// The filter row of a stock list: the warehouse, the class box (read-only, the class
// panel's choice), the goods key and the two goods switches. `makeExtra` makes a widget
// after the boxes that stands at the row's end.
struct StockFilters {
    ui::ComboBoxSn* ck;
    QLineEdit* classBox;
    QLineEdit* key;
    QCheckBox* hideZero;
    QCheckBox* showDisabled;
};
StockFilters addStockFilters(QWidget* parent, QBoxLayout* lay, const std::function<QWidget*()>& makeExtra = {});

// The class panel over the window, hidden: the goods-class tree with 确定 and 退出.
// `namedButtons` names them btnClassOk / btnClassExit; `markSelection` draws the chosen
// class red and bold. 确定 and a double click run `ok`, 退出 runs `exit`.
struct ClassPanel {
    QFrame* frame;
    QTreeWidget* tree;
};
ClassPanel addClassPanel(ui::BaseForm* form, bool namedButtons, bool markSelection, std::function<void()> ok,
                         std::function<void()> exit);
// Shows the panel under the box.
void showClassPanel(QFrame* panel, QWidget* window, QLineEdit* box);
// Reloads the tree with every goods class (Q_GClass5).
void reloadClassTree(QTreeWidget* tree);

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
