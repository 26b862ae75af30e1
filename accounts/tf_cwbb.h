#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QWidget;
namespace chart { class ChartView; }
namespace db { class DataSet; }
namespace ui { class DataGrid; class DateEdit; }

// 财务报表管理: four read-only statements. 应收应付表 lists the parties with a balance
// and the money-ledger rows of one of them; 经营情况表 sums income, costs and profit
// for a period and since the beginning; 资产负债表 shows assets and liabilities at the
// end of a day; 财务图表 draws two pies and two monthly charts. Only the operator's
// scratch rows are written.
class TF_Cwbb : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cwbb(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // 应收应付表.
    void btnSearch1Click();     // parties with a balance, then the current party's rows
    void btnSearch2Click();     // the current party's rows
    void btn_PrinMxClick();     // 打印明细
    // 经营情况表.
    void btnSearch3Click();
    // Fills 经营情况明细表 for the statement row at that data-set row.
    void businessRowClick(int row);
    // The money ledger rows of the kinds (a quoted list: 'XS','XT','YS') between ?1 and ?2.
    static QString ledgerRowsSql(const QString& kinds);
    // 资产负债表.
    void btnSearch4Click();
    // 财务图表: 0 收入类饼图, 1 支出类饼图, 2 按月的利润图, 3 按月的费用图.
    void showChart(int item);
    void btnTjClick();          // 统计(F2) of the monthly charts
    void setBarStyle(bool bars);
    // Toolbar.
    void btn_ExportClick();
    void btn_PrinClick();
    // Shows a page and runs what switching to it runs.
    void showPage(int page);
    // Period presets of the shown page: 0 今天 .. 7 所有时间.
    void setPeriodPreset(int preset);

    db::DataSet& parties() const;    // Q_Cwbb1
    db::DataSet& partyRows() const;  // Q_Cwbb2
    db::DataSet& business() const;   // Q_Cwbb3
    db::DataSet& businessRows() const;   // Q_Cwbb4
    db::DataSet& balance() const;    // Q_Cwbb5
    db::DataSet& pie() const;        // Q_ChartCwbb
    db::DataSet& monthly() const;    // Q_ChartCwbb2
    QTabWidget* cxPage() const { return m_page; }
    QLineEdit* tKey() const { return m_key; }
    QLabel* lblDw() const { return m_dwName; }
    QComboBox* comDjgl() const { return m_filter; }
    ui::DateEdit* tdate11() const { return m_d11; }
    ui::DateEdit* tdate12() const { return m_d12; }
    ui::DateEdit* tdate21() const { return m_d21; }
    ui::DateEdit* tdate22() const { return m_d22; }
    ui::DateEdit* tdate31() const { return m_d31; }
    QLabel* lblDay() const { return m_dayLabel; }
    ui::DataGrid* cxGrid1View() const { return m_grid1; }
    ui::DataGrid* cxGrid2View() const { return m_grid2; }
    ui::DataGrid* cxGrid3View() const { return m_grid3; }
    ui::DataGrid* cxGrid4View() const { return m_grid4; }
    ui::DataGrid* cxGrid5View() const { return m_grid5; }
    QTreeWidget* chartTree() const { return m_tree; }
    chart::ChartView* pieChart() const { return m_pieChart; }
    chart::ChartView* monthChart() const { return m_monthChart; }
    QWidget* monthPanel() const { return m_monthPanel; }
    QSpinBox* year1() const { return m_year1; }
    QSpinBox* year2() const { return m_year2; }
    QComboBox* month1() const { return m_month1; }
    QComboBox* month2() const { return m_month2; }

private:
    void resetBusinessPeriod();
    void openScratch(db::DataSet& ds);

    QTabWidget* m_page;
    QLineEdit* m_key;
    QLabel* m_dwName;
    QComboBox* m_filter;
    ui::DateEdit *m_d11, *m_d12, *m_d21, *m_d22, *m_d31;
    QLabel* m_dayLabel;
    ui::DataGrid *m_grid1, *m_grid2, *m_grid3, *m_grid4, *m_grid5;
    QTreeWidget* m_tree;
    chart::ChartView* m_pieChart;
    chart::ChartView* m_monthChart;
    QWidget* m_monthPanel;
    QSpinBox *m_year1, *m_year2;
    QComboBox *m_month1, *m_month2;
    QRadioButton *m_rBar, *m_rLine;
    int m_chartItem = 0;
    bool m_activating = false;
};

extern TF_Cwbb* F_Cwbb;
