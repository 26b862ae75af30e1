#pragma once
#include "foundation/docwin/account_panel.h"
#include "foundation/docwin/doc_number.h"
#include "foundation/docwin/line_grid.h"
#include "foundation/docwin/party_panel.h"
#include "foundation/docwin/scan_panel.h"
#include "platform/report/report.h"
#include "platform/ui/baseform.h"

#include <memory>

class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace docwin { class PendingTab; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// 采购进货: the purchase receipt being entered. Lines are drafts in jxc_jhsp under the
// provisional number and the operator's name; the save writes the header (pending,
// or audited at once with csShdj) and starts the next receipt.
class TF_Cgjh : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgjh(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Saves; false when a check refused, the operator said No or the save failed.
    bool btnOKClick();
    void dateCgChange();
    void tSptmKeyDown(int key);
    void btnAddOldClick();
    void btnAddNewClick();
    void btnModiClick();
    void btnDelClick();
    void btnImportClick();
    void btnExportClick();
    void btnPrin_WClick();
    void btnPrin_XClick();
    void setPrinPara(const QString& number, const QString& pFlag);
    // Opens the operator's draft lines of the number; true when there are any.
    bool openGridViewData(const QString& number);
    void updateBottomJe();
    void btnUserClick();
    void btnDjbzClick();
    void btnHtClick();

    // The pending receipts tab.
    void btnSearch2Click();
    void setShspList();
    void btnAddClick();
    void btnTab2ModiClick();
    void btnDeleClick();
    void btnRChkClick();
    void btn_CheckClick();
    void btn_DateClick();
    void btn_DeleClick();
    void btn_ChaKanClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void btnCkHtClick();

    // Supplier panel.
    void tghsKeyUp();
    void btnSeleGhsClick();
    void tkeyChange();
    void btnGhsOKClick();
    void btnGhsExitClick();
    void btnGhsAddClick();
    void btnGhsModiClick();

    // State shared with the line dialogs and the pickers.
    QString number() const;
    void setNumber(const QString& jSn);
    // Replaces the number when another operator holds drafts under it.
    void ensureOwnNumber();
    QString dateText() const;
    QString warehouseSn() const;
    int lineCount() const;
    void showLineButtons(bool on);
    void reopenLines(bool last = false);

    // One-shot: the next activation keeps the document as it is.
    QString skipActivate = QStringLiteral("0");

    // Controls, for the pickers that write into the window and for tests.
    QLabel* jsn;
    QLineEdit* tghs;
    ui::ComboBoxSn* comCk;
    ui::DateEdit* dateCg;
    ui::ComboBoxSn* comUser;
    QDoubleSpinBox* tyfje;
    QDoubleSpinBox* tsfje;
    ui::ComboBoxSn* comJsfs;
    ui::ComboBoxSn* comYhzh;
    QLineEdit* tfpno;
    QDoubleSpinBox* tfpje;
    QDoubleSpinBox* tyf;
    QDoubleSpinBox* tbzf;
    QCheckBox* chkYf;
    QLineEdit* tnote;
    QLineEdit* tsn2;
    QLabel* lblSn2;
    QCheckBox* chkZj;
    QLabel* LHtMsg;
    QLineEdit* tSptm;
    QFrame* panelTm;
    QCheckBox* chkNoDupTm;     // 同一条码不能重复添加商品
    QCheckBox* chkModiAfterTm; // 添加完商品后打开修改窗口
    ui::DataGrid* grid;
    QFrame* panelGhs;
    QLineEdit* tkey;
    ui::DataGrid* gridGhs;
    QFrame* panelYhzh;
    QTabWidget* tabs;
    docwin::PendingTab* pending;
    QPushButton* btnOK;
    QPushButton* btnAddNew;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnPrin;
    QPushButton* btnGhsAdd;
    QPushButton* btnGhsModi;
    QPushButton* btnHt;
    QPushButton* btnUser;
    QPushButton* btnDjbz;

    // The document report as last prepared (printing and print-on-save).
    report::Report frxReport;

private:
    void saveDocument(const QString& number);
    void applyRights();
    void buildPendingTab(QWidget* page);
    void applyPendingRights();
    bool m_loading = false;
    std::unique_ptr<docwin::AccountPanel> m_account;
    std::unique_ptr<docwin::DocNumber> m_number;
    std::unique_ptr<docwin::PartyPanel> m_party;
    std::unique_ptr<docwin::LineGrid> m_lines;
    std::unique_ptr<docwin::ScanPanel> m_scan;
};

extern TF_Cgjh* F_Cgjh;
