#pragma once
#include "platform/ui/baseform.h"
#include "statistics/ywycgtj_query.h"

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
namespace ui { class ComboBoxSn; class DataGrid; }

// Salesman purchase statistics ("业务员采购统计"): the audited purchase receipts and returns
// of a period with their lines, the purchase rows of the goods ledger and a summary per
// goods. The query dialog's salesperson, kind and warehouse hold until it is confirmed
// again. Only reads.
class TF_Ywycgtj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ywycgtj(QWidget* parent = nullptr);

    enum Page { DocsPage = 0, LinesPage = 1, GoodsPage = 2 };

    void formActivate() override;
    bool formCloseQuery() override;

    // The active page's query.
    void btnSearch1Click();
    // The lines of the document list's current document.
    void setDjDetail();
    void btn_Search1Click();
    void btn_ChaKanClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void cxPageChange();
    void showPage(Page page);
    void presetClick(lists::Preset preset);
    void applyRights();

    Page page() const;
    lists::PeriodBar* periodBar() const { return m_period; }
    stats::YwycgFilter filter() const;

    QTabWidget* cxPage;
    ui::ComboBoxSn* comUser;
    QPushButton* btnSearch1;
    QPushButton* btn_Search1;
    QPushButton* btn_ChaKan;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    QLabel* Label4;
    ui::DataGrid* cxGrid1;
    ui::DataGrid* cxGrid11;
    ui::DataGrid* cxGrid2;
    ui::DataGrid* cxGrid3;
    QMenu* barPopupMenu;

private:
    lists::PeriodBar* m_period;
    // the query dialog's choices, kept between openings until it is confirmed again
    QString m_cxUser, m_cxKind, m_cxWarehouse;
    bool m_init = false;
    bool m_loading = false;
};

extern TF_Ywycgtj* F_Ywycgtj;
