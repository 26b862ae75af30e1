#pragma once
#include "inventory/stock_doc_common.h"
#include "platform/db/database.h"
#include "inventory/stock_doc_window.h"
#include "platform/ui/datagrid.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
namespace bsby { struct Kind; }
namespace db { class DataSet; }
namespace docwin { class PendingTab; }
namespace report { class Report; }
namespace ui { class ComboBoxSn; class DateEdit; }

// 商品报损/报溢: the entry tab builds one loss or overflow report from draft lines,
// the pending tab edits, re-dates and audits saved reports of both kinds, the query
// tab lists audited reports of one kind and takes them back.
class TF_Bsby : public stockdoc::DocWindow {
    Q_OBJECT
public:
    explicit TF_Bsby(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- entry tab ---
    // The kind chosen in the kind box.
    const bsby::Kind& kind() const;
    // The kind box changed: a new number of today for that kind, its draft lines.
    void comKindChange();
    // The operator's draft lines of the current number (openBssp / openBysp).
    void openLines();
    void setButtons();
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    // The date picker changed: the draft moves to a number of the new date.
    void dateCgCloseUp();
    void btnOKClick();
    void btnPrintClick();
    void btnPreviewClick();
    void btnUserSeleClick();
    // Report variables from the entry tab, or from the stored header of a number.
    void setPrinPara(report::Report& rep);
    void setPrinPara2(report::Report& rep, const QString& djh);

    // --- pending tab ---
    void setBsbyshList();

    // --- query tab ---
    // What showing the tab does: this month, loss reports, 单据表, no conditions.
    void showQueryTab();
    // 0 loss reports, 1 overflow reports; then search.
    void setQueryType(int type);
    int queryType() const;
    // 0 单据表, 1 汇总表, 2 明细表; then search.
    void setView(int view);
    int view() const { return m_query.view(); }
    void btnSearch1Click();
    // The statements of the query tab's views (0..2) and of the rows of one goods in the
    // summary, with their values.
    QString querySql(int view, db::Params& ps) const;
    QString goodsLinesSql(const QString& gSn, db::Params& ps) const;
    void setPeriodPreset(int preset);
    void btnCxClick();
    // Codes "-1" or empty mean no condition; pdFlag "1" counts only stock-take losses.
    void setCxConditions(const QString& ckSn, const QString& uSn, const QString& pdFlag);
    void setBsbyDjb();
    void setBsbyHzb();
    void btnView1Click();
    void btnExport1Click();
    void btnPrin1Click();
    void btnUnChkClick();

    // State and controls, for the dialogs and tests.
    QString ckSn() const;
    QString pendingCk() const;
    QComboBox* comKind() const { return m_kind; }
    QLabel* labelTitle() const { return m_title; }
    QLabel* labelDate() const { return m_dateLabel; }
    ui::ComboBoxSn* comCk() const { return m_ck; }
    QMenu* entryMenu() const { return m_popup; }
    ui::DateEdit* date1() const { return m_query.date1; }
    ui::DateEdit* date2() const { return m_query.date2; }
    QComboBox* comType() const { return m_type; }
    ui::DataGrid* viewGrid(int view) const { return m_query.grid[view]; }
    ui::DataGrid* viewLineGrid(int view) const { return view < 2 ? m_query.lines[view] : nullptr; }
    QPushButton* btnUnChk() const { return m_query.btnUnCheck; }
    QPushButton* btnPrin1() const { return m_query.btnPrin; }
    static db::DataSet& lines();

private:
    void openDraft() override { openLines(); }
    QWidget* buildEntryTab();
    QWidget* buildPendingTab();
    QWidget* buildQueryTab();
    void installPendingRules();
    void fillUsers();
    void newNumber();
    void showPreview(const QString& djh);
    void setQueryColumns();
    void setPriceColumns();
    QString queryConditions(QList<QPair<QString, QVariant>>& params) const;

    QString m_cxCk, m_cxUser, m_cxPd = QStringLiteral("0");

    QLabel* m_title;
    QComboBox* m_kind;
    QLabel* m_dateLabel;
    ui::ComboBoxSn* m_ck;
    QMenu* m_popup;


    QComboBox* m_type;
    stockdoc::QueryTab m_query;
};

extern TF_Bsby* F_Bsby;

namespace bsbyui {
// The select of report lines with their goods: the kind's quantity, price, amount and
// note as sl, dj, zje and dnote; the caller adds its where and order.
QString lineSelect(const bsby::Kind& k);
// The columns of a grid of report lines, the quantity under the given caption.
QList<ui::ColumnSpec> lineColumns(const QString& qtyCaption = QStringLiteral("数量"));
} // namespace bsbyui
