#pragma once
#include "inventory/stock_doc_common.h"
#include "platform/db/database.h"
#include "inventory/stock_doc_window.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace db { class DataSet; }
namespace docwin { class PendingTab; }
namespace report { class Report; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// 库存调拨: the entry tab builds one transfer from draft lines, the pending tab
// edits, re-dates and audits saved transfers, the query tab lists audited ones.
class TF_Kcdb : public stockdoc::DocWindow {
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
    void setShspList();
    // Moves a pending transfer to a new number and date (the change-date dialog's result).
    void modiDate(const QString& oldDjh, const QString& newDjh, const QString& newDate);

    // --- query tab ---
    // 0 单据表, 1 汇总表, 2 明细表.
    void setView(int view);
    int view() const { return m_query.view(); }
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
    QString ckOutSn() const;
    QString pendingCkOut() const;
    ui::DateEdit* date1() const { return m_query.date1; }
    ui::DateEdit* date2() const { return m_query.date2; }
    ui::ComboBoxSn* comCkOut() const { return m_ckOut; }
    ui::ComboBoxSn* comCkIn() const { return m_ckIn; }
    QLineEdit* tSptm() const { return m_sptm; }
    QLineEdit* tSearch() const { return m_search; }
    QAction* noRepeatItem() const { return m_noRepeat; }
    QAction* openAfterAddItem() const { return m_openAfterAdd; }
    ui::DataGrid* viewGrid(int view) const;
    ui::DataGrid* viewLineGrid(int view) const;
    static db::DataSet& lines();

private:
    void openDraft() override { openGridViewData(); }
    QWidget* buildEntryTab();
    QWidget* buildPendingTab();
    QWidget* buildQueryTab();
    void fillUsers();
    void newDocument();
    void installPendingRules();
    void showPreview(const QString& djh);
    QString queryConditions(QList<QPair<QString, QVariant>>& params, bool withCx) const;

    QString m_cxOut, m_cxIn, m_cxUser;

    ui::ComboBoxSn* m_ckOut;
    ui::ComboBoxSn* m_ckIn;
    QFrame* m_barPanel;
    QLineEdit* m_sptm;
    QAction* m_noRepeat;
    QAction* m_openAfterAdd;

    QLineEdit* m_search;

    stockdoc::QueryTab m_query;
};

extern TF_Kcdb* F_Kcdb;
