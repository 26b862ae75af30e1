#pragma once
#include "platform/ui/baseform.h"
#include "statistics/spcgtj_query.h"

class ClassPicker;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace chart { class ChartView; }
namespace ui { class DataGrid; }

// Goods purchase statistics ("商品采购统计"): purchase receipts and returns of a period
// read from the goods ledger, as rows, per goods, per goods class or a chart of the
// classes. Its "高级查找" filter holds for the one query it triggers. Only reads.
class TF_Spcgtj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spcgtj(QWidget* parent = nullptr);

    enum Page { DetailPage = 0, GoodsPage = 1, ClassPage = 2, ChartPage = 3 };

    void formActivate() override;
    bool formCloseQuery() override;

    // The active page's query; the filter of the last confirmed dialog is spent by it.
    void btnSearch1Click();
    void setChartValue();
    void btn_ChaKanClick();
    void btn_ExportClick();
    void btn_PrinClick();
    // "高级查找", on the detail and goods pages only.
    void btn_Search1Click();
    void cxPageChange();
    void showPage(Page page);
    void tsplbClick();
    void btnOk2Click();
    void btnExit2Click();
    void presetClick(lists::Preset preset);
    void applyRights();

    Page page() const;
    lists::PeriodBar* periodBar() const { return m_period; }
    QString classCode() const { return m_classCode; }

    QTabWidget* cxPage;
    QLineEdit* tName;
    QLineEdit* tsplb;
    QPushButton* btnSearch1;
    QPushButton* btn_Search1;
    QPushButton* btn_ChaKan;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    ui::DataGrid* cxGrid1;
    ui::DataGrid* cxGrid2;
    ui::DataGrid* cxGrid3;
    QRadioButton* rZxt;
    QRadioButton* rBzt;
    chart::ChartView* DBChart_Tjh;
    ClassPicker* classPicker;
    QMenu* popupMenu;

private:
    lists::PeriodBar* m_period;
    QString m_classCode;
    stats::SpcgFilter m_filter;   // the confirmed dialog's values, for the next query only
    bool m_init = false;
};

extern TF_Spcgtj* F_Spcgtj;
