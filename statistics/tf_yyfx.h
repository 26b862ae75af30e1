#pragma once
#include "platform/ui/baseform.h"
#include "statistics/yyfx_query.h"

#include <QMap>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;
namespace chart { class ChartView; }
namespace ui { class ComboBoxSn; class DataGrid; }

// Business analysis ("营业分析"): the key figures of a period with links to the windows
// behind them, and purchases and sales per day and per month as tables or bar charts.
// Only reads.
class TF_Yyfx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Yyfx(QWidget* parent = nullptr);

    enum Page { OverviewPage = 0, DayPage = 1, MonthPage = 2 };
    // The link labels over the overview's blocks, in their order on the page.
    enum Link { LinkCg, LinkXs, LinkDb, LinkBsby, LinkKc, LinkFk, LinkCw };

    void formActivate() override;

    void btnSearch1Click();
    void btnSearch11Click();
    void btnSearch2Click();
    void btnSearch3Click();
    void comCkChange();
    void cxPageChange();
    void showPage(Page page);
    // 表格显示 / 图表显示 of the day and month pages.
    void rBg2Click();
    void rTb2Click();
    void rBg3Click();
    void rTb3Click();
    void setDayChart();
    void setMonthChart();
    void btn_PrinClick();
    void btn_Prin2Click();
    void btn_Prin3Click();
    void btn_Export2Click();
    void btn_Export3Click();
    void linkClick(Link link);
    void presetClick(lists::Preset preset);

    Page page() const;
    lists::PeriodBar* periodBar(Page p) const { return p == DayPage ? m_period2 : m_period1; }
    // The text a figure shows on the overview ("cgds", "cgje", "xsmll" ...).
    QString figure(const QString& name) const;
    QLabel* link(Link l) const { return m_links.value(l); }
    const stats::YyfxFigures& figures() const { return m_figures; }

    QTabWidget* cxPage;
    ui::ComboBoxSn* comCk;
    QLabel* date1;
    QLabel* date2;
    QLabel* date3;
    QLabel* week;
    QPushButton* btn_Prin;
    QPushButton* btn_Prin2;
    QPushButton* btn_Prin3;
    QPushButton* btn_Export2;
    QPushButton* btn_Export3;
    QRadioButton* rBg2;
    QRadioButton* rTb2;
    QRadioButton* rBg3;
    QRadioButton* rTb3;
    QWidget* RzPanel_RBg;
    QWidget* RzPanel_RTb;
    QWidget* RzPanel_YBg;
    QWidget* RzPanel_YTb;
    ui::DataGrid* cxGrid21View;
    ui::DataGrid* cxGrid2View;
    chart::ChartView* DBChart_Tjh;
    chart::ChartView* DBChart3;
    QComboBox* comNr;
    QComboBox* comNr3;
    QSpinBox* nian1;
    QSpinBox* yue1;
    QSpinBox* nian2;
    QSpinBox* yue2;
    QMenu* barPopupMenu;

private:
    QWidget* buildOverview();
    QWidget* buildDayPage();
    QWidget* buildMonthPage();
    void showFigures();
    void setFigure(const QString& name, const QString& text);
    void applySettings();
    QString startMonth() const;
    QString endMonth() const;

    lists::PeriodBar* m_period1;
    lists::PeriodBar* m_period2;
    QMap<QString, QLabel*> m_figureLabels;
    QMap<QString, QLabel*> m_figureCaptions;
    QMap<Link, QLabel*> m_links;
    stats::YyfxFigures m_figures;
    bool m_activating = false;
};

extern TF_Yyfx* F_Yyfx;
