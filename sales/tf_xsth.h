#pragma once
#include "platform/report/report.h"
#include "platform/ui/baseform.h"

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace docwin { class PendingTab; }
namespace ui {
class ComboBoxSn;
class DataGrid;
class DateEdit;
} // namespace ui

// 顾客退货: goods customers bring back. A new return is entered on the first tab, its
// lines written at once as drafts (jxc_xsthsp under the window's number and the
// operator); the save writes the pending header, or audits it at once. The second
// tab lists the pending returns with their editing and audit.
class TF_Xsth : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Xsth(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- the new return ---
    void openGridViewData(const QString& djh);
    void updateBottomJe();
    void setButtons();
    // Staff, warehouse and account boxes of a new return: the staff shown before
    // stays chosen, the default warehouse and the first account are chosen.
    void fillHeaderCombos();
    void dateCgChange();
    void btnAddOldClick();
    void btnModiClick();
    void btnDelClick();
    // 整单退货: the sales query picks a slip and fills this window.
    void btnZdthClick();
    // Takes the whole slip the sales query handed over (xsthHandover, selDjh set):
    // number, customer, warehouse, staff, amounts, note and invoice; the slip's lines
    // are the drafts under the number. False when no hand-over waits for selDjh.
    bool takeHandover();
    // True when the return was saved.
    bool btnOKClick();
    // The audit of one pending return without a dialog (audit on save, audit all).
    bool checkDj(const QString& djh);
    void btnPrin_WClick();   // 打印单据: printer dialog, then print
    void btnPrin_XClick();   // 预览单据
    // Loads the return report: flag "1" the header as entered here, "2" as stored.
    void setPrinPara(const QString& djh, const QString& flag);
    void btnUserClick();
    // The line grid's right-click menu: the items that need a line follow the lines.
    void cxGridViewMouseUp();
    // Customer lookup panel.
    void tkhKeyUp();
    void khFilter(const QString& text);
    void btnSeleGhsClick();
    void btnKhOKClick();
    void btnKhModiClick();
    void btnKhExitClick();

    QString djh() const;
    QString ckSn() const;

    // --- the pending returns ---
    docwin::PendingTab* pending;
    void btnSearch2Click();
    void setShspList();
    void btn_ChaKanClick();
    void btn_DeleClick();
    void btn_CheckClick();
    void btnRCheckClick();   // 审核单据(&W)
    void btn_DateClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void btnAddClick();
    void btnTab2ModiClick();
    void btnDeleClick();

    // Controls, public for the dialogs and the sales query that fill them.
    QTabWidget* cxPage;
    QLabel* gldjh;
    QLineEdit* tkh;
    QPushButton* btnSeleGhs;
    ui::ComboBoxSn* comCk;
    ui::DateEdit* dateCg;
    QPushButton* btnAddOld;
    QPushButton* btnZdth;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QToolButton* btnPrin;
    ui::DataGrid* cxGridView;
    QDoubleSpinBox* tyfje;
    QDoubleSpinBox* tssje;
    ui::ComboBoxSn* comUser;
    QPushButton* btnUser;
    QLineEdit* tnote;
    QLabel* lFp;
    QLineEdit* tfpno;
    QDoubleSpinBox* tfpje;
    QPushButton* btnOK;
    QFrame* RzPanel_Yhzh;
    ui::ComboBoxSn* comYhzh;
    QFrame* RzPanelKh;
    QLineEdit* tkey;
    ui::DataGrid* cxGridKhView;
    QPushButton* btnKhModi;
    QMenu* PopupMenu1;   // on the line grid
    QAction* btnRModi;
    QAction* btnRDel;
    QMenu* btnRPrin;
    report::Report& report() { return m_report; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    bool hasLines() const;
    void buildTab1(QWidget* page);
    void buildTab2(QWidget* page);
    void applyRights();

    QString m_keep = QStringLiteral("0");   // "1": the next activation follows the printer dialog
    QString m_lastDate;
    bool m_closing = false;                 // the close was answered; Qt asks once more while hiding
    report::Report m_report;
    QList<QWidget*> m_amountWidgets;
};

extern TF_Xsth* F_Xsth;
