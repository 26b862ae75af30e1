#pragma once
#include "accounts/tf_wlzw.h"

class QComboBox;
class QSpinBox;
namespace chart { class ChartView; }
namespace ui { class ComboBoxSn; }

// 往来账务(客户): the customer statement (客户所有单据), what one customer bought
// (客户消费情况表: per goods with its lines, as a flow with profit, or by month in a
// chart) and the comparison of customers by type, by region and of those who stopped
// buying (客户消费分析).
class TF_WlzwKh : public WlzwForm {
    Q_OBJECT
public:
    enum Tab { TabDocs = 0, TabXf = 1, TabFx = 2 };
    enum XfMode { XfHz = 0, XfLs = 1, XfChart = 2 };
    enum FxTab { FxType = 0, FxZone = 1, FxLs = 2 };

    explicit TF_WlzwKh(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- 客户消费情况表 ---
    void enterXfTab();
    void btnSearchXfClick();
    // The goods sold page's statement in its present mode, with its values.
    QString xfSql(db::Params& ps);
    void setXfMode(int mode);
    int xfMode() const { return m_xfMode; }
    // The ledger rows of the current goods under the summary.
    void loadXfLines();
    void drawXfChart();
    void btn_GjcxClick();
    // The ten entries of this tab's own period menu.
    void xfPeriodPreset(int preset);
    void btn_PrinXfClick();
    void btn_ExportXfClick();
    // The goods key of the advanced search, in force until the window is shown again.
    const QString& goodsKey() const { return m_goods; }

    // --- 客户消费分析 ---
    void enterFxTab();
    void enterFxSubTab(int sub);
    // The statistics by customer type (zone false) or region, and the customers of one of
    // their rows, with their values.
    QString groupStatsSql(bool zone, db::Params& ps) const;
    QString groupDetailSql(bool zone, const QString& group, db::Params& ps) const;
    void btnTypeTjClick();
    void btnZoneTjClick();
    void loadTypeDetail();
    void loadZoneDetail();
    // The customers without a sale or return in the last tDays days, with their totals.
    QString churnSql(db::Params& ps) const;
    void btnLsTjClick();
    void loadLsHistory();
    void drawFxChart(bool zone);
    void btn_PrinFxClick();
    void btn_ExportFxClick();

    // 客户消费情况表
    QWidget* tabXf;
    ui::DateEdit* tdate3;
    ui::DateEdit* tdate4;
    QLineEdit* tName2;
    QPushButton* btnSearch2;
    QRadioButton* rHzb;
    QRadioButton* rLsb;
    QRadioButton* rChart;
    QPushButton* btn_Gjcx;
    QPushButton* btn_Export2;
    QPushButton* btn_Prin2;
    QFrame* RzPanel_Hz;
    ui::DataGrid* cxGridHz;       // per goods, Q_GXsHZ3
    QLabel* labGoods;
    ui::DataGrid* cxGridHzList;   // lines of the current goods, Q_GList3
    QFrame* RzPanel_Ls;
    ui::DataGrid* cxGridLs;       // ledger rows, Q_Glist4
    QFrame* RzPanel_Chart;
    QRadioButton* rLine;
    QRadioButton* rBar;
    QComboBox* comXsnr;
    chart::ChartView* chartXf;

    // 客户消费分析
    QWidget* tabFx;
    QTabWidget* pcFx;
    ui::DateEdit* tdate5;
    ui::DateEdit* tdate6;
    ui::ComboBoxSn* comType;
    QRadioButton* rTypeTable;
    QRadioButton* rTypeChart;
    QComboBox* comTypeNr;
    QPushButton* btnTypeTj;
    ui::DataGrid* cxGridType;     // Q_Khlxtj
    QLabel* labType;
    ui::DataGrid* cxGridType2;    // customers of the current type, Q_Khlxtj2
    chart::ChartView* chartType;
    ui::DateEdit* tdate7;
    ui::DateEdit* tdate8;
    ui::ComboBoxSn* comZone;
    QRadioButton* rZoneTable;
    QRadioButton* rZoneChart;
    QComboBox* comZoneNr;
    QPushButton* btnZoneTj;
    ui::DataGrid* cxGridZone;     // Q_KhZone
    QLabel* labZone;
    ui::DataGrid* cxGridZone2;    // customers of the current region, Q_KhZone2
    chart::ChartView* chartZone;
    QSpinBox* tDays;
    QPushButton* btnLsTj;
    ui::DataGrid* cxGridLs1;      // Q_Khlsfx
    QLabel* labLs;
    ui::DataGrid* cxGridLs2;      // history of the current customer, Q_Khlsfx1
    QPushButton* btn_Export3;
    QPushButton* btn_Prin3;

protected:
    QLineEdit* activeNameBox() const override;
    void searchTab(int tab) override;
    bool setTabPeriod(int tab, const QDate& from, const QDate& to) override;
    void partyPicked(int tab) override;
    void applyDocColumns() override;
    QString docsSql(bool party, bool key) const override;
    QString linesSql() const override;
    QList<ui::ColumnSpec> lineColumns() const override;
    void viewDocument(const QString& djh) override;
    bool meansAll(const QString& name) const override;

private:
    void buildXfTab();
    void buildFxTab();
    void applyXfColumns();
    // The customer text of the purchases tab: the default customer's name for an empty box.
    QString xfName();
    QString goodsCondition(const QString& alias) const;
    QList<QPair<QString, QVariant>> xfValues(const QString& name) const;
    // Statistics by customer type (zone false) or region, then the detail of the current row.
    void runGroupStats(bool zone);
    void loadGroupDetail(bool zone);

    int m_xfMode = XfHz;
    QString m_goods;   // G
    bool m_entering = false;
};

extern TF_WlzwKh* F_WlzwKh;
