#pragma once
#include "platform/ui/baseform.h"

class QAction;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace db { class DataSet; }
namespace report { class Report; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// 费用及收入: the expense and income register. The first page lists the pending
// entries with entry, change, delete and audit; the second the audited ones, in
// detail (with un-audit) or summed by type and department.
class TF_Fyjsr : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Fyjsr(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // First page.
    void btnSearch1Click();
    void btn_AddFyClick();
    void btn_AddSrClick();
    void btn_ModiClick();
    void btn_DeleClick();
    void btn_CheckClick();
    // Second page.
    void btnSearch2Click();
    void btn_UnChkClick();
    // 汇总表 (true) or 明细表 (false): shows the matching grid and searches.
    void setSummaryView(bool summary);
    bool summaryView() const;
    // Both pages.
    void btn_CkdjClick();    // 查看单据: the voucher of the current row
    void btn_PrinClick();
    void btn_ExportClick();
    // Shows a page (0 pending, 1 audited) and runs its search.
    void showPage(int page);
    // Period presets of the shown page: 0 今天 .. 7 所有时间.
    void setPeriodPreset(int preset);
    // Fills the voucher variables from the register row of that id; false when the row
    // (or its handler) is gone.
    bool setVoucherVars(report::Report& rep, qint64 id) const;

    db::DataSet& pending() const;   // Q_Fysr2
    db::DataSet& detail() const;    // Q_Fysr1
    db::DataSet& summary() const;   // Q_DhxsHZ
    QTabWidget* cxPage() const { return m_page; }
    ui::DataGrid* cxGrid1View() const { return m_grid1; }
    ui::DataGrid* cxGrid2View() const { return m_grid2; }
    ui::DataGrid* cxGrid3View() const { return m_grid3; }
    ui::DateEdit* tdate11() const { return m_d11; }
    ui::DateEdit* tdate12() const { return m_d12; }
    ui::DateEdit* tdate21() const { return m_d21; }
    ui::DateEdit* tdate22() const { return m_d22; }
    ui::ComboBoxSn* comFylx() const { return m_type1; }
    ui::ComboBoxSn* comDept() const { return m_dept1; }
    ui::ComboBoxSn* comFylx2() const { return m_type2; }
    ui::ComboBoxSn* comDept2() const { return m_dept2; }
    QPushButton* btnCheck() const { return m_btnCheck; }
    QPushButton* btnUnChk() const { return m_btnUnChk; }
    QAction* btnRChk() const { return m_rChk; }
    QAction* btnRUnChk() const { return m_rUnChk; }

private:
    // " and ..." conditions of a page's type and department, with their values.
    QString filters(const ui::ComboBoxSn* type, const ui::ComboBoxSn* dept, QList<QVariant>& values) const;
    void addEntry(bool income);
    void reopenPending();

    QTabWidget* m_page;
    ui::DateEdit *m_d11, *m_d12, *m_d21, *m_d22;
    ui::ComboBoxSn *m_type1, *m_dept1, *m_type2, *m_dept2;
    QRadioButton *m_rHzb, *m_rMxb;
    QPushButton *m_btnCheck, *m_btnUnChk;
    ui::DataGrid *m_grid1, *m_grid2, *m_grid3;
    QMenu *m_pop1, *m_pop2;
    QAction *m_rChk, *m_rUnChk;
    bool m_activating = false;
};

extern TF_Fyjsr* F_Fyjsr;
