#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
namespace docwin { class PendingTab; }
namespace ui {
class ComboBoxSn;
class DataGrid;
class DateEdit;
} // namespace ui

// 商品入库: the goods that arrive against audited purchase receipts when purchasing
// has the goods-in step. Tab one enters a new receipt (drafts in jxc_rksp under the
// window's number and the operator's name; the save writes the header), tab two
// edits and audits the pending receipts, tab three lists the audited ones and
// un-audits them, tab four lists the purchase receipts still waiting for goods, to
// take one whole into tab one or to cancel what will not arrive.
class TF_Cgrk : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgrk(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- the receipt being entered ---
    void btnAddClick();            // 商品添加(F2)
    void btnModiClick();
    void btnDelClick();
    // Saves; false when a check refused or the operator said No.
    bool btnOKClick();
    void btnPrin_WClick();
    void btnPrin_XClick();
    void tSptmKeyDown(int key);
    void dateCgChange();
    void toggleTmPanel();
    // Supplier panel.
    void tghsKeyUp();
    void btnSeleGhsClick();
    void tkeyGhsChange();
    void btnGhsOKClick();
    void btnGhsExitClick();

    // Operations the line dialogs and the other tabs use.
    // Audits a receipt; its refusal is shown. True when nothing refused.
    bool checkDj(const QString& number);
    // Reloads the entry grid with the operator's lines of the number; true when any.
    bool openGridViewData(const QString& number);
    // Totals of the entry lines, and the lock of warehouse and supplier while there are lines.
    void updateBottomJe();
    // Recounts the focused pending receipt.
    void updateCheckShdjYfje();
    // Reloads the lines of the focused pending receipt.
    void setShspList();
    void show_Add_Form();
    void setPrinPara(const QString& number, const QString& flag, bool print);

    QString number() const;
    void setNumber(const QString& number);
    // Replaces the number when another operator holds lines under it.
    void ensureOwnNumber();
    QString dateText() const;
    QString warehouseSn() const;
    int lineCount() const;
    void showLineButtons(bool on);

    // --- pending receipts ---
    void btnSearchChkClick();
    void btn_ChakanClick();
    void btn_DeleClick();
    void btn_CheckClick();     // 审核全部
    void btnRCheckClick();     // 单据审核(&W)
    void btn_PrinClick();
    void btn_ExportClick();
    void btnShAddClick();      // 新增商品
    void btnShModiClick();     // 修改商品
    void btnShDeleClick();     // 删除商品

    // --- audited receipts ---
    void setQueryView(int view);   // 0 单据表, 1 汇总表, 2 明细表
    int queryView() const { return m_view; }
    void btnSearch3Click();
    void setRksp();
    void setRkspList();
    void btnView3Click();
    void btnPrin3Click();
    void btnExport3Click();
    void btnUnCheckClick();
    // The un-audit posting after the refusals: the stock-take gate, then the reversal.
    void unCheck(const QString& number);

    // --- purchase receipts waiting for goods ---
    void btnSearch4Click();
    // The purchase receipts of the period (from, to with its time) with a line still to
    // receive, the key already cleaned by the window; with their values.
    static QString waitingSql(const QString& from, const QString& to, const QString& key, db::Params& ps);
    void setJhsp();
    void btn_Zdrk4Click();
    void btn_QxckClick();
    void btnExport4Click();

    // The period presets of the date menus, for the tab shown (3 or 4).
    void setPeriod(int tab, int preset);

    // Controls, public for the line dialogs and tests.
    QTabWidget* cxPage;
    // entry
    ui::DateEdit* dateCg;
    QLabel* jsn;
    ui::ComboBoxSn* comCk;
    QLineEdit* tghs;
    QPushButton* btnSeleGhs;
    QPushButton* btnAdd;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnPrin;
    QPushButton* btnOK;
    ui::DataGrid* cxGridView;
    QLabel* trksl;
    ui::ComboBoxSn* comUser;
    QLineEdit* tnote;
    QFrame* panelTm;
    QLineEdit* tSptm;
    QAction* actModiAfterTm;   // 添加完商品后打开修改窗口(&Z)
    QFrame* panelGhs;
    QLineEdit* tkeyGhs;
    ui::DataGrid* cxGridGhsView;
    // pending
    docwin::PendingTab* pending;
    QLineEdit* tchkkey2;
    ui::DataGrid* cxGrid6View;
    ui::DataGrid* cxGrid7View;
    QPushButton* btn_Check;
    QPushButton* btnShAdd;
    QPushButton* btnShModi;
    QPushButton* btnShDele;
    // audited
    ui::DateEdit* tdate1;
    ui::DateEdit* tdate2;
    ui::ComboBoxSn* comCk3;
    QLineEdit* tkey3;
    QRadioButton* rbView[3];
    QStackedWidget* views3;
    ui::DataGrid* cxGridRkd;
    ui::DataGrid* cxGridRksp2;
    QLabel* labRkd;
    ui::DataGrid* cxGridRkhz;
    ui::DataGrid* cxGridRkhz2;
    QLabel* labRkhz;
    ui::DataGrid* cxGridRklist;
    QPushButton* btnUnCheck;
    // waiting for goods
    ui::DateEdit* tdate41;
    ui::DateEdit* tdate42;
    QLineEdit* tkey4;
    ui::DataGrid* cxGridJhd;
    ui::DataGrid* cxGridJhsp2;
    QLabel* labJhd;

    // One-shot: the next activation keeps the receipt as it is (after the printer dialog).
    QString prinFlag = QStringLiteral("0");

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void buildEntryTab(QWidget* page);
    void buildPendingTab(QWidget* page);
    void buildQueryTab(QWidget* page);
    void buildWaitingTab(QWidget* page);
    void fillWarehouses(ui::ComboBoxSn& box, bool withAll);
    void placeTmPanel();
    void showGridMenu(const QPoint& pos);
    void tabChanged(int index);
    static bool boundToWarehouses();
    QString m_lastDate;
    int m_view = 0;
    bool m_loading = false;
    QPoint m_dragFrom;
};

extern TF_Cgrk* F_Cgrk;
