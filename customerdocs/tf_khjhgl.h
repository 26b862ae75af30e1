#pragma once
#include "platform/ui/baseform.h"

class PartyPicker;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
namespace docwin { class PendingTab; }
namespace report { class Report; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// 客户借货管理: goods lent to customers. The entry tab builds a loan from draft lines
// (jxc_khjhsp under the window's number and the operator's name; the save appends the
// header), the pending tab edits, re-dates, audits and deletes saved loans, the query
// tab lists audited loans with their returns and sales, takes goods back, turns the
// rest of a line into a sale, and un-audits a loan nothing has come back from.
class TF_Khjhgl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Khjhgl(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- entry tab ---
    void openGridViewData();
    void setButtons();
    void btnAddClick();             // 添加商品(F2)
    void btnModiClick();
    void btnDeleClick();
    void btnPrinClick();
    // Saves; false when a check refused or the operator said No.
    bool btnSaveClick();
    // The date picker changed: the draft moves to a number of the new date.
    void dateCgChange();
    void tkhKeyUp();
    void btnSeleGhsClick();
    void btnKhOKClick();
    void btnKhExitClick();
    // Audits one pending loan; true when it was audited.
    bool checkDj(const QString& djh);
    // Loads khjh.fr3 with its variables: flag "1" from the entry tab, "2" from the saved header.
    void setPrinPara(report::Report& rep, const QString& djh, const QString& flag);

    // What the goods picker and the line dialog read and set.
    QString number() const;
    void setNumber(const QString& djh);
    QString dateText() const;
    QString warehouseSn() const;
    QString pendingDjh() const;
    QString pendingCkSn() const;
    void afterPickerConfirm();

    // --- pending tab ---
    void btnSearch2Click();
    void setShspList();
    void btnShAddClick();
    void btnShModiClick();
    void btnShDeleClick();
    void btnShViewClick();
    void btnShDeleDjClick();
    void btnCheckAllClick();
    void btnRCheckClick();          // 审核单据(&X)
    void btnModiDateClick();
    void btnShExportClick();

    // --- query tab ---
    // 0 单据表, 1 明细表.
    void setQueryView(int view);
    int queryView() const { return m_view; }
    void btnSearch3Click();
    void setPeriodPreset(int preset);
    void setKhjh6Value();
    void btnView3Click();
    void btnPrin3Click();
    void btnExport3Click();
    void btnHhClick();              // 客户还货
    void btnXsClick();              // 借转销售
    void btnUnCheckClick();         // 取消审核
    void tKhName1Change();
    void btnKh1Click();
    void btnKh1OKClick();
    void btnKh1ExitClick();
    void chkAllKhClick();

    // Controls, public for the dialogs and tests.
    QTabWidget* cxPage;
    // entry
    QLineEdit* tkh;
    QPushButton* btnSeleGhs;
    ui::ComboBoxSn* comCk;
    ui::DateEdit* dateCg;
    QLabel* gldjh;
    ui::ComboBoxSn* comUser;
    QLineEdit* tnote;
    QPushButton* btnModi;
    QPushButton* btnDele;
    QPushButton* btnPrin;
    QPushButton* btnSave;
    PartyPicker* RzPanelKh;
    ui::DataGrid* cxGridView;
    // pending
    docwin::PendingTab* pending;
    QLineEdit* tKhName2;
    // query
    ui::DateEdit* tdate31;
    ui::DateEdit* tdate32;
    QLineEdit* tKhName1;
    QLineEdit* tKhName3;
    QLabel* labKey3;
    QRadioButton* rbView[2];
    QStackedWidget* views3;
    ui::DataGrid* cxGridKhjh5;
    ui::DataGrid* cxGridKhjh6;
    QLabel* labKhjh6;
    ui::DataGrid* cxGridKhjh3;
    PartyPicker* RzPanel_Kh;
    QCheckBox* chkAllKh;

private:
    QWidget* buildEntryTab();
    QWidget* buildPendingTab();
    QWidget* buildQueryTab();
    void installPendingRules();
    void fillUsers();
    void fillWarehouses();
    void tabChanged(int index);
    void showPreview(const QString& djh);
    // The focused loan line of the detail list when it may be returned or sold; the
    // refusals are shown. Empty when none.
    bool openLoanLine(const QString& closedText);
    QString queryWhere(QList<QPair<QString, QVariant>>& params) const;
    int m_view = 0;
};

extern TF_Khjhgl* F_Khjhgl;
