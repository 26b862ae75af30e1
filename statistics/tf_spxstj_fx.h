#pragma once
#include "platform/ui/baseform.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
namespace chart { class ChartView; }
namespace ui { class DataGrid; class DateEdit; }

// Single-goods analysis ("单品分析") of the goods in selGSn (its name in spmc): its sales
// this year, month and day against all goods and its class, with cost and gross profit,
// and its sold quantity charted by day or by month.
class TF_Spxstj_Fx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxstj_Fx(QWidget* parent = nullptr);

    enum Page { TablePage = 0, ChartPage = 1 };

    void formActivate() override;
    bool formCloseQuery() override;

    // Computes the table for today into the operator's scratch rows and shows it.
    void initFxValue();
    void btnSearch1Click();   // the day chart over tdate11 .. tdate12
    void btnSearch2Click();   // the month chart over nian1/yue1 .. nian2/yue2
    void setRChartValue();
    void setYChartValue();
    void cxPageChange();
    void rRfxClick();
    void rYfxClick();
    void showPage(Page page);

    QLabel* spmc;
    QTabWidget* cxPage;
    ui::DataGrid* cxGrid1;
    QRadioButton* rRfx;
    QRadioButton* rYfx;
    QFrame* RzPanel_Rfx;
    QFrame* RzPanel_Yfx;
    ui::DateEdit* tdate11;
    ui::DateEdit* tdate12;
    QSpinBox* nian1;
    QSpinBox* yue1;
    QSpinBox* nian2;
    QSpinBox* yue2;
    QPushButton* btnSearch1;
    QPushButton* btnSearch2;
    chart::ChartView* DBChart_Tjh;

private:
    bool m_init = false;
};

extern TF_Spxstj_Fx* F_Spxstj_Fx;
