/*
 * Gives the shared return window its purchase side: overrides supply the steps that differ, short
 * handlers pass clicks on to the base class or the pending tab, and pointer members give inherited
 * controls the names used for suppliers. Those pointers are filled after the base class is built
 * and before the constructor body runs.
 */
#pragma once
#include "foundation/docwin/return_window.h"

class QCheckBox;

// 采购退货: a new return to a supplier on the first tab, the pending returns with
// their editing and audit on the second.
class TF_Cgth : public docwin::ReturnWindow {
    Q_OBJECT
public:
    explicit TF_Cgth(QWidget* parent = nullptr);

    void fillHeaderCombos() override;
    void btnZdthClick() override;
    void btnPrin_WClick() override;
    void btnPrin_XClick() override;
    // Supplier lookup panel.
    void tghsKeyUp() { partyKeyUp(); }
    void tkeyChange();
    void ghsFilter(const QString& text) { partyFilter(text); }
    void btnGhsOKClick() { btnPartyOKClick(); }
    void btnGhsModiClick() { btnPartyModiClick(); }
    void btnGhsExitClick() { btnPartyExitClick(); }

    // --- the pending returns ---
    void btnSearchChkClick() { pending->search(); }
    void btn_Chakan2Click() { pending->showDocument(); }
    void btnGhs2Click() { pending->showPartyPanel(); }
    void btnGhs2OKClick() { pending->partyPanelOk(); }

    // The names the pickers, the purchase query and the tests know the controls by.
    QLabel* jsn = number;
    QLineEdit* tghs = partyBox;
    QDoubleSpinBox* tsfje = paidBox;
    QFrame* RzPanelGhs = partyPanel;
    ui::DataGrid* cxGridGhsView = partyGrid;
    QPushButton* btnGhsModi = btnPartyModi;
    // From here on the initialisers read through pending, so the base constructor must already
    // have made the tab and its controls. They are copies of the pointers: if the tab replaced a
    // control later, the name here would still point to the old one.
    QLineEdit* tGhsName = pending->tPartyName;
    QLineEdit* tchkkey2 = pending->tchkKey;
    ui::DataGrid* cxGrid6View = pending->listGrid;
    ui::DataGrid* cxGrid7View = pending->lineGrid;
    QLabel* labGhs2 = pending->labParty;
    QFrame* RzPanel_Ghs2 = pending->partyPanel;
    QCheckBox* chkAllGhs = pending->chkAllParties;
    ui::DataGrid* cxGridGhs2View = pending->partyGrid;
    QPushButton* btn_Date = pending->btnDate;
    // Both audit buttons are enabled by the same right in applyRights.
    QPushButton* btn_Check = pending->btnAuditAll;
    QPushButton* btnRCheck = pending->btnAuditOne;
    QPushButton* btnAdd = pending->btnLineAdd;
    QPushButton* btnTab2Modi = pending->btnLineModify;
    QPushButton* btnDele = pending->btnLineDelete;

protected:
    bool takeOver() override;
    void applyRights() override;
    bool mayReturn(const QString& number) override;
    void openPicker() override;
    void openLineDialog() override;
    void auditDialog() override;
    void viewReturn(const QString& number) override;

private:
    // With print false the report is only previewed.
    void setPrinPara(const QString& number, const QString& flag, bool print);
};

extern TF_Cgth* F_Cgth;
