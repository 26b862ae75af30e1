#pragma once
#include "platform/ui/baseform.h"
#include "statistics/ywyxstj_query.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace chart { class ChartView; }
namespace ui { class ComboBoxSn; class DataGrid; }

// Salesman sales statistics ("业务员销售统计"): the audited sales slips and customer returns
// of a period with their lines, the goods sold with their rows and the goods lines one by
// one; the second page gives each salesperson's sales, collections and commission, per
// customer or as a chart. Only reads.
class TF_Ywyxstj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ywyxstj(QWidget* parent = nullptr);

    enum Page { DetailPage = 0, PerformancePage = 1 };
    enum SubPage { DocsTab = 0, GoodsTab = 1, LinesTab = 2 };

    void formActivate() override;
    bool formCloseQuery() override;

    // --- page 业务员销售明细 ---
    // The query of the active sub-page.
    void btnSearch1Click();
    // The lines of the document list's current document.
    void setDjDetail();
    // The ledger rows of the goods summary's current goods.
    void setGoodsDetail();
    // The query dialog; confirmed, its warehouse and kind hold until it is confirmed again.
    void btn_Search1Click();
    void btn_ChaKanClick();
    void btn_PrinClick();
    void btn_ExportClick();
    // 导出为Excel of the context menu: the goods summary's ledger rows.
    void btnRExcelClick();
    void cxPage2Change();
    void showSubPage(SubPage page);

    // --- page 业务员业绩统计 ---
    void btnSearch2Click();
    // The customers of the performance list's current salesperson.
    void setCustomerList();
    void setChartValue();
    void rBgClick();
    void rTbClick();
    void btn_Chakan2Click();
    void btn_Prin2Click();
    void btn_Export2Click();
    // Each change to the page sets it up again and searches.
    void resetPerformancePage();

    void cxPageChange();
    void showPage(Page page);
    // A period preset on the active page's dates, then that page's search.
    void presetClick(lists::Preset preset);
    void applyRights();

    Page page() const;
    SubPage subPage() const;
    lists::PeriodBar* periodBar(Page page) const { return page == DetailPage ? m_period1 : m_period2; }
    // The query dialog's kept choices ("" for none).
    QString dialogWarehouse() const { return m_cxWarehouse; }
    QString dialogKind() const { return m_cxKind; }

    QTabWidget* cxPage;
    QTabWidget* cxPage2;
    // page 1
    ui::ComboBoxSn* comUser;
    QLineEdit* tkey;
    QLabel* lblKey;
    QPushButton* btnSearch1;
    QPushButton* btn_Search1;
    QPushButton* btn_ChaKan;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    QLabel* Label4;
    QLabel* spxsmx;
    ui::DataGrid* cxGrid1;
    ui::DataGrid* cxGrid11;
    ui::DataGrid* cxGrid2;
    ui::DataGrid* cxGrid21;
    ui::DataGrid* cxGrid3;
    // page 2
    ui::ComboBoxSn* comUser1;
    QRadioButton* rBg;
    QRadioButton* rTb;
    QPushButton* btnSearch2;
    QPushButton* btn_Chakan2;
    QPushButton* btn_Prin2;
    QPushButton* btn_Export2;
    QFrame* RzPanel_Bg;
    QFrame* RzPanel_Tx;
    QLabel* ywmx;
    ui::DataGrid* cxGrid4;
    ui::DataGrid* cxGrid5;
    chart::ChartView* DBChart_Tjh;
    QMenu* barPopupMenu;

private:
    QWidget* buildDetailPage();
    QWidget* buildPerformancePage();
    stats::YwyxsFilter filter() const;
    QString userText() const;

    lists::PeriodBar* m_period1;
    lists::PeriodBar* m_period2;
    QString m_cxWarehouse;   // kept between openings until the dialog is confirmed again
    QString m_cxKind;
    bool m_init = false;     // activation: sub-page changes run no query
    bool m_loading = false;  // a list being refilled: its row changes refill nothing
};

extern TF_Ywyxstj* F_Ywyxstj;
