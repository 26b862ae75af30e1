#pragma once
#include "foundation/docwin/return_window.h"
#include "platform/report/report.h"

// 顾客退货: goods customers bring back. A new return is entered on the first tab, its
// lines written at once as drafts (jxc_xsthsp under the window's number and the
// operator); the save writes the pending header, or audits it at once. The second
// tab lists the pending returns with their editing and audit.
class TF_Xsth : public docwin::ReturnWindow {
    Q_OBJECT
public:
    explicit TF_Xsth(QWidget* parent = nullptr);

    // Staff, warehouse and account boxes of a new return: the staff shown before
    // stays chosen, the default warehouse and the first account are chosen.
    void fillHeaderCombos() override;
    // 整单退货: the sales query picks a slip and fills this window.
    void btnZdthClick() override;
    // Takes the whole slip the sales query handed over (xsthHandover, selDjh set):
    // number, customer, warehouse, staff, amounts, note and invoice; the slip's lines
    // are the drafts under the number. False when no hand-over waits for selDjh.
    bool takeHandover();
    void btnPrin_WClick() override;   // 打印单据: printer dialog, then print
    void btnPrin_XClick() override;   // 预览单据
    // Loads the return report: flag "1" the header as entered here, "2" as stored.
    void setPrinPara(const QString& djh, const QString& flag);
    // Customer lookup panel.
    void tkhKeyUp() { partyKeyUp(); }
    void khFilter(const QString& text) { partyFilter(text); }
    void btnKhOKClick() { btnPartyOKClick(); }
    void btnKhModiClick() { btnPartyModiClick(); }
    void btnKhExitClick() { btnPartyExitClick(); }

    // --- the pending returns ---
    void btnSearch2Click() { pending->search(); }
    void btn_ChaKanClick() { pending->showDocument(); }

    // The names the dialogs, the sales query and the tests know the controls by.
    QLabel* gldjh = number;
    QLineEdit* tkh = partyBox;
    QDoubleSpinBox* tssje = paidBox;
    QFrame* RzPanelKh = partyPanel;
    ui::DataGrid* cxGridKhView = partyGrid;
    QPushButton* btnKhModi = btnPartyModi;
    report::Report& report() { return m_report; }

protected:
    bool takeOver() override;
    void applyRights() override;
    void afterPartyChosen() override;
    void openPicker() override;
    void openLineDialog() override;
    void auditDialog() override;
    void viewReturn(const QString& number) override;

private:
    report::Report m_report;
};

extern TF_Xsth* F_Xsth;
