#pragma once
// Small pieces the inventory document windows (transfers, loss and overflow
// reports) and their dialogs share.
#include "platform/ui/datagrid.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
namespace ui { class BaseForm; class ComboBoxSn; }

namespace kcdbui {

// Negative stock is refused outright ("0" or "False"; an empty flag allows it).
bool negativeStockRefused();
// Transfers are valued at the sale price.
bool valuedAtSalePrice();
// Operators are bound to warehouses and this one is no administrator.
bool boundToWarehouses();
// The SQL condition that keeps the warehouse column `ckColumn`'s rows the operator
// is bound to; binds the operator code as parameter ?n. "" when not bound.
QString bindingCondition(const QString& asnColumn, int n);

// Refills a warehouse box with all warehouses by id (only the bound ones when bound),
// with an "all" item first when given and not bound.
void fillWarehouses(ui::ComboBoxSn& box, const QString& allItem = QString());
// Refills an operator box with the operators who handle stock; the operator shown stays
// chosen (none when gone), an empty box takes the first.
void fillStockUsers(ui::ComboBoxSn& box);

// Price columns of a line grid: 单价/总金额 at cost only with the cost right, or 售价.
void setPriceColumns(ui::DataGrid& grid, const QString& djField, const QString& sjField, const QString& zjeField);

// Period presets of the query tab, in menu order (今天 ... 所有时间).
void periodPresetDates(int preset, QDate& from, QDate& to);
// The small button beside a period: its menu of presets runs `chosen`(preset) in the form.
QToolButton* periodMenuButton(ui::BaseForm* form, QWidget* parent, std::function<void(int preset)> chosen);

// A tool-bar button with its object name, appended to the row.
QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& name, const QString& text);
// A list grid whose rows keep the statement's order until the operator sorts by a heading.
ui::DataGrid* makeGrid(QWidget* parent, const QString& name, const QList<ui::ColumnSpec>& cols);

// The goods-class tree of a goods picker (every class below the root); the first
// class without children is selected.
void fillClassTree(QTreeWidget* tree);
// Filters a goods grid in memory to the rows whose name, short code, code or author
// contains the key, or whose barcode is the key, ignoring case; an empty key shows
// every row.
void filterGoods(ui::DataGrid* grid, const QString& key);

// The parts of a goods picker dialog: the search box, the tabs of the whole list and of
// the class chosen in the tree, their goods grids, and the dialog's own handlers.
struct GoodsPicker {
    QLineEdit* search;
    QTabWidget* tabs;
    QTreeWidget* tree;
    QList<ui::DataGrid*> goods;
    QPushButton* addSelectedButton;
    std::function<void()> filter;
    std::function<void()> openGoods1;
    std::function<void()> openGoods2;
    std::function<void()> addSelected;
    std::function<void()> autoSelect;
};
// Wires the picker in the form: typing filters at once unless the search waits for
// Enter, Enter filters (and takes the goods when one is left), a double click or Return
// on a row adds the goods (straight away when picking by double click is set), and a
// new tab or class reloads its list while the form shows. `goods` are in tab order.
void wireGoodsPicker(ui::BaseForm* form, const GoodsPicker& picker);
// Empties the search box without filtering, gives it the focus and words its label for
// the way the search runs.
void resetGoodsSearch(QLineEdit* search, QLabel* label);
// The code of the class chosen in the picker's tree ("" when none).
QString chosenClass(const QTreeWidget* tree);

// The change-date dialog on a pending document of the number and date; true when the
// operator saved, with the new number and date.
bool askNewDate(const QString& djh, const QString& date, QString& newDjh, QString& newDate);

} // namespace kcdbui
