#pragma once
#include "inventory/stock_doc_window.h"

#include <QList>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
namespace db { class DataSet; }
namespace docwin { class PendingTab; }
namespace report { class Report; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; struct ColumnSpec; }

// 库存盘点: the entry tab builds one count sheet of a warehouse from draft lines, the
// pending tab edits, re-dates, deletes and audits saved sheets, the query tab lists
// audited sheets by sheet or by line and takes them back.
class TF_Kcpd : public stockdoc::DocWindow {
    Q_OBJECT
public:
    explicit TF_Kcpd(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- entry tab ---
    // The operator's draft lines of the current number.
    void openGridViewData();
    // Line buttons and the warehouse box follow the draft; totals of every line of the number.
    void updateBottomJe();
    void setButtons();
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnPrinClick();
    // 盘点数据导入 (the button stays hidden).
    void btnInOutClick();
    void btnOKClick();
    // The date changed: the draft moves to a number of the new date.
    void dateCgChange();
    void btnUserSeleClick();
    // The template, its lines and variables: flag "1" from the entry tab, "2" from the stored header.
    void setPrinPara(report::Report& rep, const QString& djh, const QString& flag);

    // --- pending tab (btnCheckOneClick is the list's menu item 审核单据(&Z)) ---
    void btnSearch2Click();
    void setKcpdList();
    void btnViewClick();
    void btnDeleDjClick();
    // The header's totals from the lines of the number.
    static void updatePdsl(const QString& djh);

    // --- query tab ---
    // What opening the tab does: the 单据表 view, an empty key, a search.
    void showQueryTab();
    // 0 单据表, 1 明细表; then search.
    void setView(int view);
    int view() const { return m_view; }
    void btnSearch1Click();
    void setDjbList();
    void setPeriodPreset(int preset);
    void btnView1Click();
    void btnPrin1Click();
    void btnExport1Click();
    // 取消审核: every listed sheet.
    void btnUnCheckClick();
    // The menu item 取消审核(&Z): the selected sheet (or the sheet of the selected line).
    void menuUnCheckClick();

    // State and controls, for the dialogs and tests.
    QString ckSn() const;
    QString pendingCk() const;
    ui::ComboBoxSn* comCk() const { return m_ck; }
    QLineEdit* tKcsl() const { return m_kcsl; }
    QLineEdit* tPdsl() const { return m_pdsl; }
    QPushButton* btnInOut() const { return m_btnInOut; }
    ui::DateEdit* date1() const { return m_date1; }
    ui::DateEdit* date2() const { return m_date2; }
    QLineEdit* tKey() const { return m_key; }
    QLabel* labelKey() const { return m_keyLabel; }
    ui::DataGrid* viewGrid(int view) const { return m_viewGrid[view]; }
    ui::DataGrid* viewLineGrid() const { return m_viewLines; }
    QPushButton* btnUnCheck() const { return m_btnUnCheck; }
    QMenu* queryMenu() const { return m_queryMenu; }
    static db::DataSet& lines();

    // The columns of a grid of sheet lines.
    static QList<ui::ColumnSpec> lineColumns();

private:
    void openDraft() override { openGridViewData(); }
    QWidget* buildEntryTab();
    QWidget* buildPendingTab();
    QWidget* buildQueryTab();
    void installPendingRules();
    void fillUsers();
    void showPreview(const QString& djh);
    // Un-audits one sheet after its gate; false (the refusal shown) when the gate refuses.
    bool unCheckOne(const QString& djh);

    int m_view = 0;

    ui::ComboBoxSn* m_ck;
    QLineEdit* m_kcsl;
    QLineEdit* m_pdsl;
    QPushButton* m_btnInOut;


    ui::DateEdit* m_date1;
    ui::DateEdit* m_date2;
    QLabel* m_keyLabel;
    QLineEdit* m_key;
    QRadioButton* m_radio[2];
    QStackedWidget* m_views;
    ui::DataGrid* m_viewGrid[2];
    ui::DataGrid* m_viewLines;
    QPushButton* m_btnUnCheck;
    QMenu* m_queryMenu;
};

extern TF_Kcpd* F_Kcpd;
