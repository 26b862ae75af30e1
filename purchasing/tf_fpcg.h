#pragma once
#include "platform/ui/baseform.h"

class PartyPicker;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
namespace db { class DataSet; }
namespace ui {
class DataGrid;
class DateEdit;
} // namespace ui

// 进货发票管理: the suppliers' side of the invoice register. The first tab lists the
// unconfirmed rows, where invoices received are added, modified, deleted and
// confirmed; the second lists the confirmed rows with an opening line and running
// balance per supplier (or one summary line per supplier), sends rows back and
// recomputes the balances.
class TF_Fpcg : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Fpcg(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Searches the tab shown.
    void btnSearchClick();
    void btnSearch1Click();   // first tab, the view chosen there
    void btnSearch2Click();   // second tab
    // Shows the detail (true) or the summary view of a tab and searches it.
    void setView1(bool detail);
    void setView2(bool detail);
    // The date menu: sets the period of the tab shown (preset 0 今天 .. 7 所有时间) and searches.
    void setPeriodPreset(int preset);

    // Supplier panel.
    void ghsFilter();
    void btnGhsOKClick();
    void btnGhsExitClick();
    bool ghsPanelVisible() const;

    // First tab.
    void btn_AddClick();
    void btn_ModiClick();
    void btn_DeleClick();
    void btn_CheckClick();
    void updatePopupMenu();
    // Second tab.
    void btn_PcdjClick();
    void btn_CxjsClick();
    // Both tabs: the current view of the tab shown.
    void btn_PrinClick();
    void btn_ExportClick();

    bool detail1Shown() const;
    bool detail2Shown() const;
    db::DataSet& shdj() const;      // first tab, detail
    db::DataSet& wkp() const;       // first tab, summary
    db::DataSet& ghsFp() const;     // second tab, detail
    db::DataSet& ghsFp2() const;    // second tab, summary
    db::DataSet& ghsxx() const;     // supplier panel

    QTabWidget* cxPage;
    QLineEdit* tkey21;
    QLineEdit* tkey22;
    ui::DateEdit* tdate21;
    ui::DateEdit* tdate22;
    QRadioButton* rMxb1;
    QRadioButton* rHzb1;
    QPushButton* btn_Check;
    ui::DataGrid* cxGrid1;   // Q_Shdj
    ui::DataGrid* cxGrid2;   // unconfirmed per supplier
    QLineEdit* tkey;
    QLineEdit* tkey2;
    ui::DateEdit* tdate11;
    ui::DateEdit* tdate12;
    QRadioButton* rMxb2;
    QRadioButton* rHzb2;
    ui::DataGrid* cxGrid3;   // Q_GhsFP
    ui::DataGrid* cxGrid4;   // Q_GhsFP2
    PartyPicker* picker;
    QAction* popAdd;
    QAction* popModi;
    QAction* popDele;
    QAction* popCheck;
    QAction* popPcdj;

private:
    QWidget* buildTab1(QWidget* page);
    QWidget* buildTab2(QWidget* page);
    // Moves the supplier panel above the grids of the tab shown.
    void placePicker();
    // The focused row of a list, false when it has none.
    static bool hasRow(db::DataSet& ds);

    QVBoxLayout* m_tabLayout[2] = {nullptr, nullptr};
    int m_pickerTab = -1;
    // The supplier each tab's search is limited to: the one picked while that tab was shown.
    QString m_ghs1, m_ghs2;
    QWidget* m_panelMx1;
    QWidget* m_panelHz1;
    QWidget* m_panelMx2;
    QWidget* m_panelHz2;
    QMenu* m_popup1;
    QMenu* m_popup2;
};

extern TF_Fpcg* F_Fpcg;
