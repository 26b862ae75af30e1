#pragma once
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

class QGridLayout;
class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace docwin {

// One history page under a return line's boxes: a grid over a shared query.
struct ReturnHistoryPage {
    QString objectName;   // "cxGridView"
    QString query;        // "Q_JhLs"
    QString caption;      // the tab's
    QList<ui::ColumnSpec> columns;
};

// The frame of a return's line dialog (商品信息): the goods' details above, the
// side's boxes for price, quantity and tax below them, the goods' history and quotes
// on two pages under those, 确定 and 退出 at the bottom. The side builds its boxes
// between goodsGrid() and addHistory(), and writes the line in btnOKClick.
class ReturnLineDialog : public ui::BaseForm {
    Q_OBJECT
public:
    // Checks and writes the line; true when written (the dialog then closes).
    virtual bool btnOKClick() = 0;
    bool formCloseQuery() override;

    QLabel* gsn;
    QLabel* gname;
    QLabel* dwname;
    QLabel* ggname;
    QLabel* colorname;
    QLabel* gkc;
    QLabel* gbz;
    QTabWidget* historyTabs;
    ui::DataGrid* historyGrid;   // the goods' slips with the party
    ui::DataGrid* quoteGrid;     // the party's quotes of the goods

protected:
    ReturnLineDialog(const QString& objectName, const QString& caption, QWidget* parent);
    // The details take the grid's first four rows, two to a row.
    QGridLayout* goodsGrid() const { return m_grid; }
    void addHistory(const ReturnHistoryPage& history, const ReturnHistoryPage& quotes);

private:
    QVBoxLayout* m_root;
    QGridLayout* m_grid;
};

} // namespace docwin
