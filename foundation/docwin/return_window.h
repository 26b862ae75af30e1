#pragma once
#include "foundation/doc_limits.h"
#include "foundation/docwin/account_panel.h"
#include "foundation/docwin/doc_number.h"
#include "foundation/docwin/line_grid.h"
#include "foundation/docwin/party_panel.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/docwin/return_entry.h"
#include "platform/ui/baseform.h"

#include <memory>

class QAction;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace report { class Report; }
namespace ui {
class ComboBoxSn;
class DataGrid;
class DateEdit;
} // namespace ui

namespace docwin {

// What one side's return window shows, says and writes.
struct ReturnWindowSpec {
    QString objectName;            // "TF_Cgth"
    QString caption;               // "采购退货"
    QString entryTab;              // the first tab's caption
    QString kind;                  // djKind and editMode of the entry tab: "cgth"; its pending one adds "sh"
    QString prefix;                // document numbers: "CT"
    QString headTable, lineTable;  // "jxc_thd", "jxc_thsp"
    QString linesQuery;            // the drafts of the entry tab: "Q_Thsp"
    QString partyQuery;            // the party panel's list: "Q_Ghsxx"
    // Object names of the controls whose names follow the side.
    QString numberName, partyBoxName, paidName, partyTag;   // "jsn", "tghs", "tsfje", "Ghs"
    // The customer's layout: amounts, staff, note and invoice under the lines with the
    // save and exit buttons beside them; the supplier's has them all above the lines.
    bool amountsBelow = false;
    QString zdthCaption;           // "整单退货"
    bool zdthKey = false;          // F7 runs the whole return
    QString partyCaption, ckCaption, dateCaption, restText, accountCaption, findCaption;
    QList<ui::ColumnSpec> partyColumns;
    QStringList partyFilterFields;
    QList<ui::ColumnSpec> lineColumns;
    QString partyModiWindow;       // "TF_Ghsgl_Modi"
    void (*openPartyList)() = nullptr;     // on activation, and when the panel finds it closed
    void (*reopenPartyList)() = nullptr;   // after the party was modified
    QString* partySn = nullptr;            // the global the chosen party is kept in
    QString (*defaultPartyName)() = nullptr;
    QString (*defaultPartySn)() = nullptr;
    const QString* paidFollows = nullptr;  // the setting that, "0", sets the paid amount to the payable
    bool sumSkipsDiscount = false;         // the payable leaves the discount goods out
    bool lockedSeleHides = false;          // with lines the party button hides rather than greys
    QString noWarehouseMsg;                // asked before adding goods without warehouses ("" none)
    QString noPartyMsg;                    // "请选择供货商！"
    QString savePendingQuestion, saveAuditQuestion;
    QString openFrom;                      // what the staff picker is told: "th"
    bool searchOnActivate = false;         // the pending list is searched on each activation
    // Writes.
    void (*saveHeader)(const ReturnEntry& e, const QString& wholeFrom, int logLines) = nullptr;
    bool (*checkDj)(const QString& number) = nullptr;
    void (*deletePending)(const QString& number) = nullptr;
    bool (*deletePendingLine)(qint64 lineId, const QString& number) = nullptr;
    void (*afterLinesChanged)(const QString& number) = nullptr;
    PendingTabSpec pending;
    doclimits::Doc limitsDoc = doclimits::Doc::Xsth;   // the bounds its lines keep
};

// A return window of either side: a new return on the first tab, its lines written at
// once as the operator's drafts under the window's number (the goods picker and the
// line dialog of the side add and edit them); the save writes the pending header, or
// audits it at once. The second tab lists the pending returns with their editing and
// audit. The side's window gives its words, its writes and what is its own (the
// header's combos, the whole return, printing, rights, the audit dialog).
class ReturnWindow : public ui::BaseForm {
    Q_OBJECT
public:
    ReturnWindow(ReturnWindowSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- the new return ---
    QString djh() const;
    QString ckSn() const;
    void openGridViewData(const QString& number = QString());
    void dateCgChange();
    void updateBottomJe();
    void setButtons();
    // Staff, warehouse and account boxes of a new return (also for a whole return).
    virtual void fillHeaderCombos() = 0;
    // The right-click menu of the line grid: the items that need a line follow the lines.
    void cxGridViewMouseUp();
    void btnAddOldClick();
    void btnModiClick();
    void btnDelClick();
    virtual void btnZdthClick() = 0;
    // True when the return was saved.
    bool btnOKClick();
    // Audits one pending return without a dialog; false when refused or declined.
    bool checkDj(const QString& number);
    virtual void btnPrin_WClick() = 0;
    virtual void btnPrin_XClick() = 0;
    void btnUserClick();
    void btnDjbzClick();
    // Party lookup panel.
    void partyKeyUp();
    void partyFilter(const QString& text);
    void btnSeleGhsClick();
    void btnPartyOKClick();
    void btnPartyModiClick();
    void btnPartyExitClick();

    // --- the pending returns ---
    PendingTab* pending = nullptr;
    void setShspList();
    void btn_DeleClick();
    void btn_DateClick();
    void btn_CheckClick();
    void btnRCheckClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void btnAddClick();
    void btnTab2ModiClick();
    void btnDeleClick();

    // Controls, public for the pickers and the queries that fill a whole return.
    QTabWidget* cxPage;
    QLabel* number;
    std::unique_ptr<DocNumber> docNumber;   // the number shown in `number`
    QLineEdit* partyBox;
    QPushButton* btnSeleGhs;
    ui::ComboBoxSn* comCk;
    ui::ComboBoxSn* comUser;
    QPushButton* btnUser;
    ui::DateEdit* dateCg;
    QDoubleSpinBox* tyfje;
    QDoubleSpinBox* paidBox;
    QLineEdit* tnote;
    QPushButton* btnDjbz = nullptr;   // the note picker of the supplier's layout
    QLineEdit* tfpno;
    QDoubleSpinBox* tfpje;
    QList<QWidget*> invoiceWidgets;
    QList<QWidget*> amountWidgets;    // the amounts with their captions
    QFrame* RzPanel_Yhzh;
    ui::ComboBoxSn* comYhzh;
    std::unique_ptr<AccountPanel> account;
    std::unique_ptr<PartyPanel> party;
    QFrame* partyPanel;
    QLineEdit* tkey;
    ui::DataGrid* partyGrid;
    QPushButton* btnPartyModi;
    ui::DataGrid* cxGridView;
    std::unique_ptr<LineGrid> lineGrid;   // the drafts shown in cxGridView
    QPushButton* btnAddOld;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnZdth;
    QPushButton* btnOK;
    QToolButton* btnPrin;
    QMenu* PopupMenu1;   // on the line grid
    QAction* btnRAddOld;
    QAction* btnRModi;
    QAction* btnRDel;
    QMenu* btnRPrin;     // 打印单据 / 预览单据

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    // What the side does on activation: a whole return handed over is taken (true)
    // instead of starting a new one.
    virtual bool takeOver() = 0;
    virtual void applyRights() = 0;
    // A refusal before the save question (false stops the save).
    virtual bool mayReturn(const QString&) { return true; }
    virtual void afterPartyChosen() {}
    // The pending tab's actions that belong to the side.
    virtual void openPicker() = 0;
    virtual void openLineDialog() = 0;
    virtual void auditDialog() = 0;
    virtual void viewReturn(const QString& number) = 0;
    bool hasLines() const;
    // The report variables of the return as entered here, but the party's.
    void setEntryVariables(report::Report& rep);

    const ReturnWindowSpec m_spec;

private:
    void buildEntry(QWidget* page);
    QGridLayout* headRow(QWidget* page);
    QLayout* staffBox(QWidget* page);
    QLayout* supplierHead(QWidget* page);
    QLayout* customerFoot(QWidget* page);
    QFrame* accountPanel(QWidget* page);
    QFrame* partyPanelOf(QWidget* page);
    void showPartyPanel();   // typing in the party box shows it too, and keeps the cursor there
    void connectEntry();
    void buildPending(QWidget* page);
    QList<QWidget*> m_accountBoxes;   // the boxes that show the account panel
    bool m_closing = false;           // the close was answered; Qt asks once more while hiding
};

} // namespace docwin
