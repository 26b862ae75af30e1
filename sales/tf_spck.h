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
namespace docwin { class PendingTab; }
namespace ui {
class ComboBoxSn;
class DataGrid;
class DateEdit;
} // namespace ui

// 商品出库: the goods that leave the warehouse against audited sales slips when sales
// has the goods-out step. Tab one enters a new issue (drafts in jxc_cksp under the
// window's number and the operator's name; the save writes the header), tab two
// edits and audits the pending issues, tab three lists the audited ones and
// un-audits them, tab four lists the slips still waiting to be issued, to take one
// whole into tab one or to cancel what will not be issued.
class TF_Spck : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spck(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- the issue being entered ---
    void btnAddClick();            // 商品添加(F2)
    void btnModiClick();
    void btnDelClick();
    // Saves; false when a check refused or the operator said No.
    bool btnOKClick();
    void btnPrin_WClick();         // 打印单据
    void btnPrin_XClick();         // 预览单据
    void tSptmKeyDown();           // Enter in the barcode box
    void dateCgChange();
    void toggleTmPanel();
    // Customer panel.
    void tkhKeyUp();
    void btnSeleKhClick();
    void tkeyKhChange();
    void btnKhOKClick();
    void btnKhExitClick();

    // Operations the dialogs and the other tabs use.
    // Audits an issue; its refusal is shown. True when nothing refused.
    bool checkDj(const QString& number);
    // Reloads the entry grid with the operator's lines of the number; true when any.
    bool openGridViewData(const QString& number);
    // The total of the entry lines, and the lock of warehouse and customer while there are lines.
    void updateBottomJe();
    // Loads spck.fr3 and its variables: flag "1" from the window, otherwise from the stored issue.
    void setPrinPara(const QString& number, const QString& flag, bool print);

    QString number() const;
    void setNumber(const QString& number);
    // Replaces the number when another operator holds lines under it.
    void ensureOwnNumber();
    QString dateText() const;
    QString warehouseSn() const;
    int lineCount() const;
    void showLineButtons(bool on);

    // --- pending issues ---
    void btnSearchChkClick();
    void setShspList();
    void btn_ChakanClick();
    void btn_DeleClick();
    void btn_CheckClick();     // 审核全部
    void btnRCheckClick();     // 单据审核(&W)
    void btn_PrinClick();
    void btn_ExportClick();
    void btnShAddClick();      // 新增商品
    void btnShModiClick();     // 修改商品
    void btnShDeleClick();     // 删除商品

    // --- audited issues ---
    void setQueryView(int view);   // 0 单据表, 1 汇总表, 2 明细表
    int queryView() const { return m_view; }
    void btnSearch3Click();
    void setCksp();
    void setCkspList();
    void btnView3Click();
    void btnPrin3Click();
    void btnExport3Click();
    void btnUnCheckClick();
    // The un-audit after the refusals: the stock-take gate, then the reversal.
    void unCheck(const QString& number);

    // --- sales slips waiting to be issued ---
    void btnSearch4Click();
    // The slips of the period (from, to with its time) with a line still to issue, the key
    // already cleaned by the window; with their values.
    static QString waitingSql(const QString& from, const QString& to, const QString& key, db::Params& ps);
    void setLsxssp();
    void btn_Zdck4Click();         // 整单出库
    void btn_QxckClick();          // 取消出库
    void btnExport4Click();

    // The period presets of the date menus, for the tab shown (2 or 3).
    void setPeriod(int tab, int preset);

    // Controls, public for the dialogs and tests.
    QTabWidget* cxPage;
    // entry
    ui::DateEdit* dateCg;
    QLabel* jsn;
    ui::ComboBoxSn* comCk;
    QLineEdit* tkh;
    QPushButton* btnSeleKh;
    QPushButton* btnAdd;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnPrin;
    QPushButton* btnOK;
    ui::DataGrid* cxGridView;
    QLabel* tcksl;              // 出库数量：
    ui::ComboBoxSn* comUser;
    QLineEdit* tnote;
    QFrame* panelTm;
    QLineEdit* tSptm;
    QAction* actModiAfterTm;    // 添加完商品后打开修改窗口(&Z)
    QFrame* panelKh;
    QLineEdit* tkeyKh;
    ui::DataGrid* cxGridKhView;
    // pending
    docwin::PendingTab* pending;
    QLineEdit* tchkKey;
    ui::DataGrid* cxGrid6View;
    ui::DataGrid* cxGrid7View;
    // audited
    ui::DateEdit* tdate1;
    ui::DateEdit* tdate2;
    ui::ComboBoxSn* comCk3;
    QLineEdit* tKey;
    QRadioButton* rbView[3];
    QStackedWidget* views3;
    ui::DataGrid* cxGridCkd;
    ui::DataGrid* cxGridCksp2;
    QLabel* labCkd;
    ui::DataGrid* cxGridCkhz;
    ui::DataGrid* cxGridCkhz2;
    QLabel* labCkhz;
    ui::DataGrid* cxGridCklist;
    QPushButton* btnUnCheck;
    // waiting slips
    ui::DateEdit* tdate41;
    ui::DateEdit* tdate42;
    QLineEdit* tKey4;
    ui::DataGrid* cxGridLsxsd;
    ui::DataGrid* cxGridLsxssp2;
    QLabel* labLsxsd;

    // One-shot: the next activation keeps the issue as it is (after the printer dialog).
    QString prinFlag = QStringLiteral("0");

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void buildEntryTab(QWidget* page);
    void buildPendingTab(QWidget* page);
    void buildQueryTab(QWidget* page);
    void buildWaitingTab(QWidget* page);
    void fillWarehouses(ui::ComboBoxSn& box, bool withAll);
    void fillUsers();
    void placeTmPanel();
    void showGridMenu(const QPoint& pos);
    void tabChanged(int index);
    static bool boundToWarehouses();
    QString m_lastDate;
    int m_view = 0;
    bool m_loading = false;
    QPoint m_dragFrom;
};

extern TF_Spck* F_Spck;
