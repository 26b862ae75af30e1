#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace docwin { class PendingTab; }
namespace ui {
class ComboBoxSn;
class DataGrid;
class DateEdit;
} // namespace ui

// 采购退货: a new return to a supplier on the first tab, the pending returns with
// their editing and audit on the second.
class TF_Cgth : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgth(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- the new return ---
    void openGridViewData(const QString& number);
    void dateCgChange();
    void updateBottomJe();
    void setButtons();
    // Staff, warehouse and account combos of a new return (also for a whole return).
    void fillHeaderCombos();
    // The right-click menu of the line grid: the items that need a line follow the lines.
    void cxGridViewMouseUp();
    void btnAddOldClick();
    void btnModiClick();
    void btnDelClick();
    void btnZdthClick();
    // True when the return was saved.
    bool btnOKClick();
    void btnPrin_WClick();
    void btnPrin_XClick();
    void btnUserClick();
    void btnDjbzClick();
    // Supplier lookup panel.
    void tghsKeyUp();
    void tkeyChange();
    void ghsFilter(const QString& text);
    void btnSeleGhsClick();
    void btnGhsOKClick();
    void btnGhsModiClick();
    void btnGhsExitClick();
    // Audits one pending return without a dialog; false when refused or declined.
    bool checkDj(const QString& number);

    // --- the pending returns ---
    void btnSearchChkClick();
    void setShspList();
    void btn_Chakan2Click();
    void btn_DeleClick();
    void btn_DateClick();
    void btn_CheckClick();
    void btnRCheckClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void btnAddClick();
    void btnTab2ModiClick();
    void btnDeleClick();
    void btnGhs2Click();
    void btnGhs2OKClick();

    // Controls, public for the pickers and the whole-return query that fill them.
    QTabWidget* cxPage;
    QLabel* jsn;
    QLineEdit* tghs;
    ui::ComboBoxSn* comCk;
    ui::ComboBoxSn* comUser;
    ui::DateEdit* dateCg;
    QDoubleSpinBox* tyfje;
    QDoubleSpinBox* tsfje;
    QLineEdit* tnote;
    QLineEdit* tfpno;
    QDoubleSpinBox* tfpje;
    ui::ComboBoxSn* comYhzh;
    QFrame* RzPanel_Yhzh;
    QFrame* RzPanelGhs;
    QLineEdit* tkey;
    ui::DataGrid* cxGridView;
    ui::DataGrid* cxGridGhsView;
    QPushButton* btnAddOld;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnZdth;
    QPushButton* btnOK;
    QToolButton* btnPrin;
    QPushButton* btnSeleGhs;
    QPushButton* btnUser;
    QPushButton* btnDjbz;
    QPushButton* btnGhsModi;
    QList<QWidget*> invoiceWidgets;
    QMenu* PopupMenu1;   // on the line grid
    QAction* btnRAddOld;
    QAction* btnRModi;
    QAction* btnRDel;
    QMenu* btnRPrin;     // 打印单据 / 预览单据

    docwin::PendingTab* pending;
    QLineEdit* tGhsName;
    QLineEdit* tchkkey2;
    ui::DataGrid* cxGrid6View;
    ui::DataGrid* cxGrid7View;
    QLabel* labGhs2;
    QFrame* RzPanel_Ghs2;
    QCheckBox* chkAllGhs;
    ui::DataGrid* cxGridGhs2View;
    QPushButton* btn_Date;
    QPushButton* btn_Check;
    QPushButton* btnRCheck;
    QPushButton* btnAdd;
    QPushButton* btnTab2Modi;
    QPushButton* btnDele;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void buildTab1(QWidget* page);
    void buildTab2(QWidget* page);
    void setPrinPara(const QString& number, const QString& flag, bool print);
    QString currentPending() const;
    QString m_lastDate;   // the date the window last numbered for
};

extern TF_Cgth* F_Cgth;
