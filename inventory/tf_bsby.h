#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
namespace bsby { struct Kind; }
namespace db { class DataSet; }
namespace docwin { class PendingTab; }
namespace report { class Report; }
namespace ui { class ComboBoxSn; class DateEdit; }

// 商品报损/报溢: the entry tab builds one loss or overflow report from draft lines,
// the pending tab edits, re-dates and audits saved reports of both kinds, the query
// tab lists audited reports of one kind and takes them back.
class TF_Bsby : public ui::BaseForm {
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
    void btnSearchClick();
    void setBsbyshList();
    void btnShAddClick();
    void btnShModiClick();
    void btnShDeleClick();
    void btnShViewClick();
    void btnShDeleDjClick();
    void btnCheckAllClick();
    void btnCheckOneClick();
    void btnModiDateClick();
    void btnShPrinClick();
    void btnShExportClick();

    // --- query tab ---
    // What showing the tab does: this month, loss reports, 单据表, no conditions.
    void showQueryTab();
    // 0 loss reports, 1 overflow reports; then search.
    void setQueryType(int type);
    int queryType() const;
    // 0 单据表, 1 汇总表, 2 明细表; then search.
    void setView(int view);
    int view() const { return m_view; }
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
    QString djh() const { return m_djh; }
    // The draft moves under another number (another operator took this one).
    void setDjh(const QString& djh);
    QString ckSn() const;
    QString pendingDjh() const;
    QString pendingCk() const;
    QTabWidget* tabs() const { return m_tabs; }
    QComboBox* comKind() const { return m_kind; }
    QLabel* labelTitle() const { return m_title; }
    QLabel* labelDate() const { return m_dateLabel; }
    QLabel* labelDjh() const { return m_djhLabel; }
    ui::DateEdit* dateCg() const { return m_date; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    ui::ComboBoxSn* comCk() const { return m_ck; }
    QLineEdit* tNote() const { return m_note; }
    QPushButton* btnOK() const { return m_btnOK; }
    QPushButton* btnModi() const { return m_btnModi; }
    QPushButton* btnDele() const { return m_btnDele; }
    QPushButton* btnPrin() const { return m_btnPrin; }
    QMenu* entryMenu() const { return m_popup; }
    ui::DataGrid* grid() const { return m_grid; }
    docwin::PendingTab* pending() const { return m_pending; }
    ui::DataGrid* shGrid() const;
    ui::DataGrid* shLineGrid() const;
    ui::DateEdit* date1() const { return m_date1; }
    ui::DateEdit* date2() const { return m_date2; }
    QComboBox* comType() const { return m_type; }
    ui::DataGrid* viewGrid(int view) const { return m_viewGrid[view]; }
    ui::DataGrid* viewLineGrid(int view) const { return view < 2 ? m_viewLines[view] : nullptr; }
    QPushButton* btnUnChk() const { return m_btnUnChk; }
    QPushButton* btnPrin1() const { return m_btnPrin1; }
    static db::DataSet& lines();

private:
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

    QString m_djh;
    QString m_cxCk, m_cxUser, m_cxPd = QStringLiteral("0");
    int m_view = 0;

    QTabWidget* m_tabs;
    QLabel* m_title;
    QComboBox* m_kind;
    QLabel* m_dateLabel;
    ui::DateEdit* m_date;
    ui::ComboBoxSn* m_user;
    ui::ComboBoxSn* m_ck;
    QLineEdit* m_note;
    QLabel* m_djhLabel;
    QPushButton* m_btnOK;
    QPushButton* m_btnModi;
    QPushButton* m_btnDele;
    QPushButton* m_btnPrin;
    QMenu* m_popup;
    ui::DataGrid* m_grid;

    docwin::PendingTab* m_pending;

    ui::DateEdit* m_date1;
    ui::DateEdit* m_date2;
    QComboBox* m_type;
    QRadioButton* m_radio[3];
    QStackedWidget* m_views;
    QLabel* m_detailLabel[2];
    ui::DataGrid* m_viewGrid[3];
    ui::DataGrid* m_viewLines[2];
    QPushButton* m_btnUnChk;
    QPushButton* m_btnPrin1;
};

extern TF_Bsby* F_Bsby;

namespace bsbyui {
// The select of report lines with their goods: the kind's quantity, price, amount and
// note as sl, dj, zje and dnote; the caller adds its where and order.
QString lineSelect(const bsby::Kind& k);
// The columns of a grid of report lines, the quantity under the given caption.
QList<ui::ColumnSpec> lineColumns(const QString& qtyCaption = QStringLiteral("数量"));
} // namespace bsbyui
