#pragma once
#include "foundation/docwin/doc_query_window.h"

class QComboBox;
namespace chart { class ChartView; }

// 销售退货查询: the audited sales slips and customer returns of a period, as a document
// table with the ledger lines of the current document, a goods summary with the ledger
// rows of the current goods, a table of ledger rows, or a chart of the sales per day.
// From it a document is viewed, un-audited, collected against, its contract shown, or
// a slip returned whole through the customer return window.
class TF_Xsdjcx : public docwin::DocQueryWindow {
public:
    static constexpr View Chart = Extra;

    explicit TF_Xsdjcx(QWidget* parent = nullptr);

    // Ledger lines of the current document under the document table.
    void setLsxsspList() { setLinesList(); }

    QString documentsSql(db::Params& ps) const override;
    QString summarySql(db::Params& ps) const override;
    QString detailSql(db::Params& ps) const override;
    QString goodsRowsSql(const QString& gSn, db::Params& ps) const override;
    QString chartSql(db::Params& ps) const;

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
    void btn_ChaKanClick() override;
    void btn_PrinClick() override;
    // The whole return: the refusals, then the slip handed to the return window.
    void btn_ZdthClick() override;
    // The slip a whole return would take, after its refusals; "" when none.
    QString zdthSlip();
    void btn_SkClick() { payDocument(); }
    void btn_KdClick();

    QRadioButton* rChart;
    QPushButton* btn_Sk;
    QPushButton* btn_Kd;

    // chart view
    QFrame* RzPanel_Chart;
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

protected:
    docwin::DocSearchDialog* searchDialog() override;
    void afterSearchDialog() override;
    void resetSide() override;
    void enableActions() override;
    void applyColumns() override;
    void openExtraView() override;

private:
    void buildChart();
    // The bound values of a statement: a LIKE pattern whose % and _ are taken literally.
    db::Params bound(const QString& sql) const;
};

extern TF_Xsdjcx* F_Xsdjcx;
