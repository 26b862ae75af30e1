#pragma once
#include "foundation/invoice_register.h"
#include "platform/report/listlayout.h"
#include "platform/ui/baseform.h"

class PartyPicker;
class QAction;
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

namespace docwin {

class InvoiceDialog;
class InvoiceRecomputeDialog;

// What one side's invoice window shows and says.
struct InvoiceWindowSpec {
    QString objectName;           // "TF_Fpcg"
    QString caption;              // window and first tab: "进货发票管理"
    QString statsCaption;         // second tab: "进货发票统计"
    FpSide side;
    QString periodCaption;        // "开单日期：", "查询日期："
    int checkRight = 0;           // wlzk position that enables "审核"
    QString noParty;              // "请选择供货商！"
    // Refusals of the row actions in the summary view.
    QString modiNeedsDetail, deleNeedsDetail;
    QString popCheckCaption;      // "单据审核(&W)"
    QString popExcludeCaption;    // "排除单据(&Z)"
    // Prints: the pending detail and both summaries are built in code, the confirmed
    // detail comes from a template in the program folder ("report/fpcgmxb.fr3").
    QString pendingReportTitle;
    QList<report::ListColumn> pendingReport, pendingSummaryReport, statsSummaryReport;
    QString statsTemplate;
};

// An invoice window of either side of the invoice register. The first tab lists the
// unconfirmed rows, where invoices are added, modified, deleted and confirmed; the
// second lists the confirmed rows with an opening line and running balance per party
// (or one summary line per party), sends rows back and recomputes the balances.
// The side's window supplies its words and its two dialogs.
class InvoiceWindow : public ui::BaseForm {
    Q_OBJECT
public:
    InvoiceWindow(InvoiceWindowSpec spec, QWidget* parent = nullptr);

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

    // Party panel.
    void partyFilter();
    void btnPartyOKClick();
    void btnPartyExitClick();
    bool partyPanelVisible() const;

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
    db::DataSet& parties() const;   // party panel

    const InvoiceWindowSpec& spec() const { return m_spec; }

    QTabWidget* cxPage;
    QLineEdit* tkey21;
    QLineEdit* tkey22;
    ui::DateEdit* tdate21;
    ui::DateEdit* tdate22;
    QRadioButton* rMxb1;
    QRadioButton* rHzb1;
    QPushButton* btn_Check;
    ui::DataGrid* cxGrid1;   // Q_Shdj
    ui::DataGrid* cxGrid2;   // unconfirmed per party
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

protected:
    // The side's kept dialogs, created on first use.
    virtual InvoiceDialog* invoiceDialog() = 0;
    virtual InvoiceRecomputeDialog* recomputeDialog() = 0;

private:
    QWidget* buildTab1(QWidget* page);
    QWidget* buildTab2(QWidget* page);
    // Moves the party panel above the grids of the tab shown.
    void placePicker();
    // The focused row of a list, false when it has none.
    static bool hasRow(db::DataSet& ds);
    // The focused pending row is an invoice entered by hand (the only rows changed or deleted).
    bool invoiceRowFocused() const;
    // The party chosen in the panel: the shared selGhsSn or selKhSn.
    QString& chosenParty() const;

    InvoiceWindowSpec m_spec;
    QVBoxLayout* m_tabLayout[2] = {nullptr, nullptr};
    int m_pickerTab = -1;
    // The party each tab's search is limited to: the one picked while that tab was shown.
    QString m_party1, m_party2;
    QWidget* m_panelMx1;
    QWidget* m_panelHz1;
    QWidget* m_panelMx2;
    QWidget* m_panelHz2;
    QMenu* m_popup1;
    QMenu* m_popup2;
};

} // namespace docwin
