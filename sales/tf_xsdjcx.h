#pragma once
#include "foundation/period.h"
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

#include <QColor>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace chart { class ChartView; }
namespace db { class DataSet; }
namespace ui {
class DataGrid;
class DateEdit;
} // namespace ui

// 销售退货查询: the audited sales slips and customer returns of a period, as a document
// table with the ledger lines of the current document, a goods summary with the ledger
// rows of the current goods, a table of ledger rows, or a chart of the sales per day.
// From it a document is viewed, un-audited, collected against, its contract shown, or
// a slip returned whole through the customer return window.
class TF_Xsdjcx : public ui::BaseForm {
    Q_OBJECT
public:
    enum View { Djb = 0, Hzb = 1, Mxb = 2, Chart = 3 };

    explicit TF_Xsdjcx(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- searching ---
    void btnSearch2Click();
    // Ledger lines of the current document under the document table.
    void setLsxsspList();
    // Ledger rows of the current goods under the summary.
    void setGoodsList();
    // Shows one view's panel and searches.
    void setView(int view);
    int view() const { return m_view; }
    // The data filter: "" all, "xs" slips, "xt" returns, "qk" documents in arrears; then a search.
    void dataFilter(const QString& type);
    const QString& typeFilter() const { return m_type; }
    void periodPreset(PeriodPreset preset);
    // The advanced search dialog; its choices narrow the searches until the next activation.
    void btn_ChaZhaoClick();
    QString ckFilter() const { return m_ck; }
    QString operatorFilter() const { return m_operator; }
    QString classFilter() const { return m_class; }
    // The statements of the four views with the values they bind, as the search runs them.
    QString documentsSql(db::Params& ps) const;
    QString summarySql(db::Params& ps) const;
    QString detailSql(db::Params& ps) const;
    QString chartSql(db::Params& ps) const;
    // The ledger rows of one goods under the summary, by the same conditions.
    QString goodsRowsSql(const QString& gSn, db::Params& ps) const;

    // --- chart ---
    // Redraws the chart from Q_ChartXsdjcs by 显示内容 and the series kind.
    void setChartValue();
    // The goods panel, filtered by the goods box; its 确定 charts the chosen goods.
    void tgoodsKeyUp();
    void btnGoodsClick();
    void btnGoodsOKClick();
    void btnGoodsExitClick();
    // The values the chart shows, by day label (for the tests and the picture).
    QList<QPair<QString, double>> chartValues() const;

    // --- actions ---
    // The number on the current row of the document table, the summary's lower list or
    // the line view; "" when that grid has no rows or the chart is shown.
    QString currentDjh() const;
    void btn_ChaKanClick();
    void btn_PrinClick();
    void btn_ExportClick();
    bool exportGridView(ui::DataGrid* grid);
    void btn_UnChkClick();
    // The whole return: the refusals, then the slip handed to the return window.
    void btn_ZdthClick();
    // The slip a whole return would take, after its refusals; "" when none.
    QString zdthSlip();
    void btn_SkClick();
    void btn_KdClick();
    void btnRHtClick();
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
    QRadioButton* rChart;
    QPushButton* btnSearch2;
    QPushButton* btn_ChaKan;
    QPushButton* btn_UnChk;
    QPushButton* btn_Zdth;
    QPushButton* btn_Sk;
    QPushButton* btn_Kd;
    QPushButton* btn_ChaZhao;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    QPushButton* btn_Exit;
    QMenu* PopupMenu_Export1;
    QMenu* PopupMenu_Export2;

    QFrame* RzPanel_Djb;
    QFrame* RzPanel_Hzb;
    QFrame* RzPanel_Mxb;
    QFrame* RzPanel_Chart;
    ui::DataGrid* cxGrid2View;   // documents, Q_Lsxsd
    QLabel* labDjxx;
    ui::DataGrid* cxGrid3View;   // ledger lines of the current document, Q_Lsxssp2
    ui::DataGrid* cxGrid4View;   // goods summary, Q_GXsHZ
    QLabel* labSpxx;
    ui::DataGrid* cxGrid1View;   // ledger rows of the current goods, Q_GList
    ui::DataGrid* cxGrid5View;   // ledger rows, Q_GList2

    // chart view
    QComboBox* comXsnr;          // 显示内容
    QRadioButton* rBar;          // 以柱形图显示
    QRadioButton* rLine;         // 以曲线图显示
    QLineEdit* tgoods;           // 统计商品：
    QPushButton* btnGoods;
    QFrame* RzPanel_Goods;
    ui::DataGrid* cxGridGoods;   // Q_GoodsCX
    QPushButton* btnGoodsOK;
    QPushButton* btnGoodsExit;
    chart::ChartView* chartView;

    QMenu* PopupMenu1;
    QAction* btnRUnChk;
    QAction* btnRZdth;
    QAction* btnRSk;
    QAction* btnRHt;

private:
    void buildGrids();
    void buildChart();
    void buildMenus();
    void applyColumns();
    void openDocuments();
    void openSummary();
    void openDetail();
    void openChart();
    QString bindingCondition(const QString& alias) const;
    QString typeCondition(const QString& column) const;
    void reloadDocuments();

    int m_view = Djb;
    QString m_type;       // kept for the life of the window
    QString m_ck;         // advanced conditions, cleared at activation
    QString m_operator;
    QString m_class;
};

extern TF_Xsdjcx* F_Xsdjcx;
