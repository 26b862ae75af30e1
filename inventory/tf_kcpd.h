#pragma once
#include "platform/ui/baseform.h"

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
class TF_Kcpd : public ui::BaseForm {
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

    // --- pending tab ---
    void btnSearch2Click();
    void setKcpdList();
    void btnShAddClick();
    void btnShModiClick();
    void btnShDeleClick();
    void btnViewClick();
    void btnDeleDjClick();
    void btnShPrinClick();
    void btnShExportClick();
    void btnCheckAllClick();
    // The list's menu item 审核单据(&Z).
    void btnCheckOneClick();
    void btnModiDateClick();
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
    QString djh() const { return m_djh; }
    // The draft moves under another number (another operator took this one).
    void setDjh(const QString& djh);
    QString ckSn() const;
    QString pendingDjh() const;
    QString pendingCk() const;
    QTabWidget* tabs() const { return m_tabs; }
    ui::DateEdit* dateCg() const { return m_date; }
    QLabel* labelDjh() const { return m_djhLabel; }
    ui::ComboBoxSn* comCk() const { return m_ck; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    QLineEdit* tNote() const { return m_note; }
    QLineEdit* tKcsl() const { return m_kcsl; }
    QLineEdit* tPdsl() const { return m_pdsl; }
    QPushButton* btnOK() const { return m_btnOK; }
    QPushButton* btnModi() const { return m_btnModi; }
    QPushButton* btnDele() const { return m_btnDele; }
    QPushButton* btnPrin() const { return m_btnPrin; }
    QPushButton* btnInOut() const { return m_btnInOut; }
    ui::DataGrid* grid() const { return m_grid; }
    docwin::PendingTab* pending() const { return m_pending; }
    ui::DataGrid* shGrid() const;
    ui::DataGrid* shLineGrid() const;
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
    QWidget* buildEntryTab();
    QWidget* buildPendingTab();
    QWidget* buildQueryTab();
    void installPendingRules();
    void fillUsers();
    void showPreview(const QString& djh);
    // Un-audits one sheet after its gate; false (the refusal shown) when the gate refuses.
    bool unCheckOne(const QString& djh);

    QString m_djh;
    int m_view = 0;

    QTabWidget* m_tabs;
    ui::DateEdit* m_date;
    QLabel* m_djhLabel;
    ui::ComboBoxSn* m_ck;
    ui::ComboBoxSn* m_user;
    QLineEdit* m_note;
    QLineEdit* m_kcsl;
    QLineEdit* m_pdsl;
    QPushButton* m_btnOK;
    QPushButton* m_btnModi;
    QPushButton* m_btnDele;
    QPushButton* m_btnPrin;
    QPushButton* m_btnInOut;
    ui::DataGrid* m_grid;

    docwin::PendingTab* m_pending;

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
