#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
namespace db { class DataSet; }
namespace docwin { class PendingTab; }
namespace report { class Report; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// 库存调拨: the entry tab builds one transfer from draft lines, the pending tab
// edits, re-dates and audits saved transfers, the query tab lists audited ones.
class TF_Kcdb : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kcdb(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- entry tab ---
    void openGridViewData();
    void setButtons();
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    // Enter in the barcode box.
    void tSptmKeyUp();
    // The date picker changed: the draft moves to a number of the new date.
    void dateCgCloseUp();
    void btnOKClick();
    void btnPrintClick();
    void btnPreviewClick();
    void btnUserSeleClick();
    // The picker's confirmation: the draft has lines from the basket.
    void afterPickerConfirm();
    // Loads the template and the variables: flag "1" from the entry tab, "2" from the stored header.
    void setPrinPara(report::Report& rep, const QString& djh, const QString& flag);

    // --- pending tab ---
    void btnSearchClick();
    void setShspList();
    void btnShAddClick();
    void btnShModiClick();
    void btnShDeleClick();
    void btnShViewClick();
    void btnShDeleDjClick();
    void btnCheckAllClick();
    void btnCheckOneClick();
    void btnModiDateClick();
    // Moves a pending transfer to a new number and date (the change-date dialog's result).
    void modiDate(const QString& oldDjh, const QString& newDjh, const QString& newDate);
    void btnShPrinClick();
    void btnShExportClick();

    // --- query tab ---
    // 0 单据表, 1 汇总表, 2 明细表.
    void setView(int view);
    int view() const { return m_view; }
    void btnSearch2Click();
    // The statements of the query tab's views (0..2) and of the rows of one goods in the
    // summary, with their values.
    QString querySql(int view, db::Params& ps) const;
    QString goodsLinesSql(const QString& gSn, db::Params& ps) const;
    void setPeriodPreset(int preset);
    void btnCxClick();
    void setCxConditions(const QString& ckOut, const QString& ckIn, const QString& uSn);
    void setDbdjb2();
    void setDbhzb2();
    void btnView2Click();
    void btnExport2Click();
    void btnPrin2Click();
    void btnUnCheckClick();

    // State and controls, for the dialogs and tests.
    QString djh() const { return m_djh; }
    // The draft moves under another number (another operator took this one).
    void setDjh(const QString& djh);
    QString ckOutSn() const;
    QString pendingDjh() const;
    QString pendingCkOut() const;
    QTabWidget* tabs() const { return m_tabs; }
    ui::DateEdit* dateCg() const { return m_date; }
    ui::DateEdit* date1() const { return m_date1; }
    ui::DateEdit* date2() const { return m_date2; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    ui::ComboBoxSn* comCkOut() const { return m_ckOut; }
    ui::ComboBoxSn* comCkIn() const { return m_ckIn; }
    QLineEdit* tNote() const { return m_note; }
    QLineEdit* tSptm() const { return m_sptm; }
    QLineEdit* tSearch() const { return m_search; }
    QLabel* labelDjh() const { return m_djhLabel; }
    QPushButton* btnOK() const { return m_btnOK; }
    QPushButton* btnModi() const { return m_btnModi; }
    QPushButton* btnDele() const { return m_btnDele; }
    QPushButton* btnPrin() const { return m_btnPrin; }
    QAction* noRepeatItem() const { return m_noRepeat; }
    QAction* openAfterAddItem() const { return m_openAfterAdd; }
    ui::DataGrid* grid() const { return m_grid; }
    docwin::PendingTab* pending() const { return m_pending; }
    ui::DataGrid* shGrid() const { return m_shGrid; }
    ui::DataGrid* shLineGrid() const { return m_shLines; }
    ui::DataGrid* viewGrid(int view) const;
    ui::DataGrid* viewLineGrid(int view) const;
    static db::DataSet& lines();

private:
    QWidget* buildEntryTab();
    QWidget* buildPendingTab();
    QWidget* buildQueryTab();
    void fillUsers();
    void newDocument();
    void installPendingRules();
    void showPreview(const QString& djh);
    QString queryConditions(QList<QPair<QString, QVariant>>& params, bool withCx) const;

    QString m_djh;
    QString m_cxOut, m_cxIn, m_cxUser;
    int m_view = 0;

    QTabWidget* m_tabs;
    ui::DateEdit* m_date;
    ui::ComboBoxSn* m_user;
    ui::ComboBoxSn* m_ckOut;
    ui::ComboBoxSn* m_ckIn;
    QLineEdit* m_note;
    QLabel* m_djhLabel;
    QPushButton* m_btnOK;
    QPushButton* m_btnModi;
    QPushButton* m_btnDele;
    QPushButton* m_btnPrin;
    QFrame* m_barPanel;
    QLineEdit* m_sptm;
    QAction* m_noRepeat;
    QAction* m_openAfterAdd;
    ui::DataGrid* m_grid;

    QLineEdit* m_search;
    docwin::PendingTab* m_pending;
    ui::DataGrid* m_shGrid;
    ui::DataGrid* m_shLines;

    ui::DateEdit* m_date1;
    ui::DateEdit* m_date2;
    QRadioButton* m_radio[3];
    QStackedWidget* m_views;
    QLabel* m_detailLabel[2];
    ui::DataGrid* m_viewGrid[3];
    ui::DataGrid* m_viewLines[2];
    QPushButton* m_btnUnCheck;
    QPushButton* m_btnPrin2;
};

extern TF_Kcdb* F_Kcdb;
