#pragma once
#include "foundation/period.h"
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

#include <QColor>

struct ReturnRest;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace db { class DataSet; }
namespace ui {
class DataGrid;
class DateEdit;
} // namespace ui

// 进退货查询: the audited purchase receipts and returns of a period, as a document
// table with the lines of the current document, a goods summary with the ledger rows
// of the current goods, or a table of ledger rows. From the document table a
// document is viewed, un-audited, paid, its contract shown, or a receipt returned
// in full through the purchase return window.
class TF_Jthcx : public ui::BaseForm {
    Q_OBJECT
public:
    enum View { Djb = 0, Hzb = 1, Mxb = 2 };

    explicit TF_Jthcx(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- searching ---
    void btnSearch2Click();
    // Lines of the current document under the document table.
    void setJhspList();
    // Ledger rows of the current goods under the summary.
    void setGoodsList();
    // Shows one view's panel and searches.
    void setView(int view);
    int view() const { return m_view; }
    // The data filter: "" all, "cj" receipts, "ct" returns, "qk" documents with a debt; then a search.
    void dataFilter(const QString& type);
    const QString& typeFilter() const { return m_type; }
    // A quick period into the date pickers, then a search.
    void periodPreset(PeriodPreset preset);
    // The advanced search dialog; its choices narrow the searches until the next one.
    void btn_ChaZhaoClick();
    // Conditions of the advanced search (warehouse code, operator name, class code).
    QString ckFilter() const { return m_ck; }
    QString operatorFilter() const { return m_operator; }
    QString classFilter() const { return m_class; }
    // The statements of the three views with the values they bind, as the search runs them.
    QString documentsSql(db::Params& ps) const;
    QString summarySql(db::Params& ps) const;
    QString detailSql(db::Params& ps) const;

    // --- actions ---
    // The number on the current row of the shown view; "" when its grid has no rows.
    QString currentDjh() const;
    void btn_ChaKanClick();
    void btn_PrinClick();
    // The export of the shown view: the detail table at once, the others through their menu.
    void btn_ExportClick();
    // Writes a grid as a workbook after asking for the file; a grid without rows is skipped.
    bool exportGridView(ui::DataGrid* grid);
    void btn_UnChkClick();
    void btn_ZdthClick();
    void btn_FukuanClick();
    void btnRHtClick();
    // Enables the right-click items of the document table and its line grid.
    void updatePopupMenus();

    // Colour of a cell of the document table (data-set row, field); invalid for the default.
    QColor docCellColor(int row, const QString& field) const;

    ui::DateEdit* tdate1;
    ui::DateEdit* tdate2;
    QToolButton* btnMenu;
    QMenu* PopupMenu_Date;
    QLineEdit* tchkKey;
    QToolButton* btn_Filter;
    QMenu* PopupMenu_Filter;
    QRadioButton* rDjb;
    QRadioButton* rHzb;
    QRadioButton* rMxb;
    QPushButton* btnSearch2;
    QPushButton* btn_ChaKan;
    QPushButton* btn_ChaZhao;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    QPushButton* btn_UnChk;
    QPushButton* btn_Zdth;
    QPushButton* btn_Fukuan;
    QPushButton* btn_Exit;
    QMenu* PopupMenu_Export1;   // document table: 采购单据表, 单据的详细信息
    QMenu* PopupMenu_Export2;   // summary: 汇总表, 商品采购明细表

    QFrame* RzPanel_Djb;
    QFrame* RzPanel_Hzb;
    QFrame* RzPanel_Mxb;
    ui::DataGrid* cxGrid2View;   // documents, Q_Jhd
    QLabel* labDjxx;
    ui::DataGrid* cxGrid3View;   // lines of the current document, Q_Jhsp2
    ui::DataGrid* cxGrid4View;   // goods summary, Q_GoodsHZ
    QLabel* labSpxx;
    ui::DataGrid* cxGrid1View;   // ledger rows of the current goods, Q_GoodsList
    ui::DataGrid* cxGrid5View;   // ledger rows, Q_GoodsList

    QMenu* PopupMenu1;   // on the document table
    QAction* btnRUnChk;
    QAction* btnRZdth;
    QAction* btnRSk;
    QAction* btnRHt;
    QMenu* PopupMenu2;   // on its line grid
    QAction* btnRTh;

private:
    void buildGrids();
    void buildMenus();
    void applyColumns();
    void openDocuments();
    void openSummary();
    void openDetail();
    void refreshLedgerGrids();
    QString bindingCondition(const QString& alias) const;
    QString typeCondition(const QString& column) const;
    void showReturnWindow(db::DataSet& receipt, const ReturnRest& rest);

    int m_view = Djb;
    QString m_type;       // T
    QString m_ck;         // W
    QString m_operator;   // O
    QString m_class;      // C
};

extern TF_Jthcx* F_Jthcx;
