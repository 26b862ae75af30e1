#pragma once
// What the goods pickers and line dialogs of the sales slip share: the slip they work
// for, the operator's basket, and the customer's history of the goods.
#include <QString>

#include "platform/ui/datagrid.h"

#include <QList>

class QPushButton;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;
class QWidget;
namespace db { class DataSet; }

namespace spxs {

// The pending slip chosen in the pending tab (djKind "spxssh"), or else the slip being
// entered in the sales window.
bool forPendingSlip();
QString slipNumber();
QString slipWarehouse();
QString slipCustomer();

// The data set holding the row a line dialog's mode edits: "spxs_modi" a basket row,
// "spxs_modish" a line of the pending slip, else a draft line of the slip entered.
db::DataSet& lineSource(const QString& mode);

// The operator's basket (jxc_tempspxf, Q_Tempspxf), newest first, into the grid.
void openBasket(ui::DataGrid* grid);
// Copies the basket into the slip's lines and empties it, in one transaction (the
// entered slip first moves to a number of the operator's own); then the slip's lines
// are shown again where they are listed.
void basketToSlip();

// The body of a slip's goods picker under its search row: the goods list and the
// goods of a class in two tabs over the basket with its buttons, then "确定(F5)" and
// "取消(Esc)". "删除全部" only where the picker offers it.
struct PickerBody {
    QTabWidget* tabs;
    ui::DataGrid* goods;
    QTreeWidget* tree;
    ui::DataGrid* classGoods;
    QPushButton* modi;
    QPushButton* del;
    QPushButton* delAll = nullptr;
    ui::DataGrid* basket;
    QPushButton* ok;
    QPushButton* cancel;
};
PickerBody buildPickerBody(QWidget* dialog, QVBoxLayout* root, const QList<ui::ColumnSpec>& goodsColumns,
                           const QList<ui::ColumnSpec>& basketColumns, bool deleteAll);

// The tabs under a line dialog: the customer's last sales of the goods (every
// customer's when the setting asks) and, only while there are any, the customer's
// quotes for it.
class HistoryTabs {
public:
    explicit HistoryTabs(QWidget* parent);
    QTabWidget* tabs() const { return m_tabs; }
    ui::DataGrid* history() const { return m_history; }
    ui::DataGrid* quotes() const { return m_quotes; }
    void load(const QString& gSn, const QString& khSn) const;
    // Lets go of the grids' data as the dialog closes.
    void release() const;

private:
    QTabWidget* m_tabs;
    ui::DataGrid* m_history;
    ui::DataGrid* m_quotes;
};

} // namespace spxs
