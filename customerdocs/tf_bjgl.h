#pragma once
#include "platform/ui/baseform.h"

class PartyPicker;
class QCheckBox;
class QLineEdit;
class QMenu;
class QTabWidget;
namespace ui { class DataGrid; class DateEdit; }

// 报价管理: the prices quoted to customers (page 我方报价, jxc_khbj) and quoted by
// suppliers (page 供货商报价, jxc_ghsbj, shown only with the cost-price right).
class TF_Bjgl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Bjgl(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Page index: 0 我方报价, 1 供货商报价.
    int page() const;
    void btnSearch1Click();
    void btnSearch2Click();
    void setPeriodPreset(int page, int preset);
    void btnAddClick();          // 增加报价
    void btnModiClick();         // 修改
    void btnDeleClick();         // 删除单据
    void btnCxClick();           // 高级查询
    void btnPrinClick();
    void btnExportClick();
    // The party picker of a page.
    void tnameChange(int page);
    void btnSeleClick(int page);
    void btnPartyOKClick(int page);
    void btnPartyExitClick(int page);
    void chkAllClick(int page);
    bool partyPanelShown() const;
    // Entering page 供货商报价: its period, party and search start afresh.
    void enterSupplierPage();

    QTabWidget* cxPage;
    ui::DateEdit* tdate11;
    ui::DateEdit* tdate12;
    QLineEdit* tname1;
    QLineEdit* tsp1;
    ui::DataGrid* cxGrid1;
    ui::DateEdit* tdate21;
    ui::DateEdit* tdate22;
    QLineEdit* tname2;
    QLineEdit* tsp2;
    ui::DataGrid* cxGrid2;
    PartyPicker* panel[2];
    QCheckBox* chkAll[2];
    QMenu* popup;

private:
    QWidget* buildPage(int page);
    QLineEdit* nameBox(int page) const { return page == 0 ? tname1 : tname2; }
    ui::DataGrid* grid(int page) const { return page == 0 ? cxGrid1 : cxGrid2; }
    bool hasRows(int page) const;
    // Criteria of the advanced search, used by the next search of page 我方报价 only.
    QString m_cxUser, m_cxGoods;
    bool m_cxPending = false;
};

extern TF_Bjgl* F_Bjgl;
