#pragma once
#include "foundation/docwin/account_panel.h"
#include "foundation/docwin/doc_number.h"
#include "foundation/docwin/line_grid.h"
#include "foundation/docwin/party_panel.h"
#include "foundation/docwin/scan_panel.h"
#include "platform/report/report.h"
#include "platform/ui/baseform.h"

#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace docwin { class PendingTab; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// The sales slip window: a new slip is entered line by line (each line a draft row
// of jxc_lsxssp under the provisional number and the operator), saved as a pending
// slip or audited at once, and printed.
class TF_Spxs : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxs(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void openGridViewData(const QString& djh);
    void updateBottomJe();
    void setButtons();
    void setPrinPara(const QString& djh, const QString& flag);

    void dateCgChange();
    void tTmEnter();                 // Enter in the barcode panel
    void btnAddClick();              // 商品添加(F2)
    void btnAddZpClick();            // 添加赠品
    void btnImportClick();           // 从Excel导入商品销售单
    void btnUserClick();             // the staff picker beside the salesperson box
    void btnDjbzClick();             // the standard remarks beside the note
    void btnHtClick();               // 添加合同
    void btnModiClick();             // 修改 a draft line
    void btnDelClick();              // 删除 a draft line
    // Saves; true when a slip was written.
    bool btnSaveClick();
    void btnPrintClick();            // 打印单据: printer dialog, then print
    void btnPreviewClick();          // 预览单据
    void exportLines();              // 导出商品销售单到Excel
    // Customer panel.
    void showKhPanel();
    void filterKh(const QString& text);
    void btnKhOKClick();

    // The pending slips tab; its handlers are the tab's.
    docwin::PendingTab* pending() const;
    void btnSearch2Click();
    void setShspList();

    // The slip's number, first moved to a fresh one of its date when another
    // operator's drafts hold it (this operator then has no drafts under it).
    QString ensureOwnNumber();

    QString djh() const;
    QString ckSn() const;
    QString dateText() const;

    ui::DateEdit* dateCg() const { return m_date; }
    QLabel* gldjh() const { return m_gldjh; }
    QLineEdit* tkh() const { return m_kh; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    ui::ComboBoxSn* comCk() const { return m_ck; }
    ui::ComboBoxSn* comJsfs() const { return m_jsfs; }
    ui::ComboBoxSn* comYhzh() const { return m_yhzh; }
    QLineEdit* tyfje() const { return m_yfje; }
    QLineEdit* tssje() const { return m_ssje; }
    QLineEdit* tnote() const { return m_note; }
    QLineEdit* tTm() const { return m_tm; }
    QLineEdit* tsn2() const { return m_sn2; }
    QLineEdit* tyf() const { return m_yf; }
    QLineEdit* tbzf() const { return m_bzf; }
    QCheckBox* chkZj() const { return m_zj; }
    QAction* noRepeatBarcode() const { return m_noRepeat; }
    QAction* modiAfterBarcode() const { return m_modiAfter; }
    ui::DataGrid* grid() const { return m_grid; }
    ui::DataGrid* khGrid() const { return m_khGrid; }
    QFrame* khPanel() const { return m_khPanel; }
    QFrame* tmPanel() const { return m_tmPanel; }
    QFrame* accPanel() const { return m_accPanel; }
    QPushButton* btnAddZp() const { return m_addZp; }
    QPushButton* btnAddZp2() const { return m_addGift; }   // the pending tab's
    QPushButton* btnUser() const { return m_btnUser; }
    QPushButton* btnDjbz() const { return m_btnDjbz; }
    QPushButton* btnHt() const { return m_btnHt; }
    QPushButton* btnIo() const { return m_btnIo; }
    QPushButton* btnKhAdd() const { return m_khAdd; }
    QPushButton* btnKhModi() const { return m_khModi; }
    QPushButton* btnSave() const { return m_save; }
    report::Report& report() { return m_report; }

private:
    // What follows a customer put on the slip (its salesmen, when the slip offers them).
    void khChosen();
    bool hasLines() const;
    // The scanned code's line; false when refused (its message shown).
    bool addScannedLine(const QString& code);
    // The typed amounts fit the books; otherwise the first one too large is shown and refused.
    bool amountsInRange();
    void fillUser();
    void buildPendingTab(QWidget* page);
    void applyPendingRights();

    QString m_skip = QStringLiteral("0");   // "1" while the printer dialog is up
    bool m_loading = false;
    bool m_closing = false;   // the close was answered; Qt asks once more while hiding
    report::Report m_report;
    std::unique_ptr<docwin::AccountPanel> m_account;
    std::unique_ptr<docwin::DocNumber> m_number;
    std::unique_ptr<docwin::PartyPanel> m_party;
    std::unique_ptr<docwin::LineGrid> m_lines;
    std::unique_ptr<docwin::ScanPanel> m_scan;

    QTabWidget* m_tabs;
    docwin::PendingTab* m_pending;
    QPushButton* m_addGift;
    QPushButton* m_addZp;
    QPushButton* m_btnUser;
    QPushButton* m_btnDjbz;
    QPushButton* m_btnHt;
    QPushButton* m_btnIo;
    QLabel* m_gldjh;
    ui::DateEdit* m_date;
    QLineEdit* m_kh;
    QFrame* m_khPanel;
    QLineEdit* m_khSearch;
    ui::DataGrid* m_khGrid;
    QPushButton* m_khAdd;
    QPushButton* m_khModi;
    ui::ComboBoxSn* m_user;
    ui::ComboBoxSn* m_ck;
    ui::ComboBoxSn* m_jsfs;
    QLineEdit* m_sn2;
    QLabel* m_sn2Label;
    QLineEdit* m_note;
    ui::DataGrid* m_grid;
    QFrame* m_tmPanel;
    QLineEdit* m_tm;
    QAction* m_noRepeat;
    QAction* m_modiAfter;
    QLineEdit* m_yfje;
    QLineEdit* m_ssje;
    QLineEdit* m_fpno;
    QLineEdit* m_fpje;
    QLineEdit* m_yf;
    QLineEdit* m_bzf;
    QCheckBox* m_wfff;
    QCheckBox* m_zj;
    QFrame* m_accPanel;
    ui::ComboBoxSn* m_yhzh;
    QLabel* m_htMsg;
    QPushButton* m_save;
    QPushButton* m_modi;
    QPushButton* m_del;
    QPushButton* m_print;
    QList<QWidget*> m_kddy, m_kp;
};

extern TF_Spxs* F_Spxs;
