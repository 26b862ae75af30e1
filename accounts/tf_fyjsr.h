#pragma once
#include "accounts/register_pages.h"

namespace report { class Report; }
namespace ui { class ComboBoxSn; }

// 费用及收入: the expense and income register. The first page lists the pending
// entries with entry, change, delete and audit; the second the audited ones, in
// detail (with un-audit) or summed by type and department.
class TF_Fyjsr : public RegisterPagesForm {
    Q_OBJECT
public:
    explicit TF_Fyjsr(QWidget* parent = nullptr);

    // First page.
    void btnSearch1Click() override;
    void btn_AddFyClick();
    void btn_AddSrClick();
    void btn_ModiClick() override;
    void btn_DeleClick();
    void btn_CheckClick() override;
    // Second page.
    void btnSearch2Click() override;
    void btn_UnChkClick() override;
    // Both pages.
    void btn_CkdjClick();    // 查看单据: the voucher of the current row
    void btn_PrinClick();
    void btn_ExportClick();
    // Fills the voucher variables from the register row of that id; false when the row
    // (or its handler) is gone.
    bool setVoucherVars(report::Report& rep, qint64 id) const;

    // pending() Q_Fysr2, detail() Q_Fysr1, summary() Q_DhxsHZ.
    ui::DataGrid* cxGrid1View() const { return m_pendingGrid; }
    ui::DataGrid* cxGrid2View() const { return m_detailGrid; }
    ui::DataGrid* cxGrid3View() const { return m_summaryGrid; }
    ui::ComboBoxSn* comFylx() const { return m_type[0]; }
    ui::ComboBoxSn* comDept() const { return m_dept[0]; }
    ui::ComboBoxSn* comFylx2() const { return m_type[1]; }
    ui::ComboBoxSn* comDept2() const { return m_dept[1]; }

protected:
    void resetFilters() override;

private:
    // " and ..." conditions of a page's type and department, with their values.
    QString filters(int page, QList<QVariant>& values) const;
    void addEntry(bool income);
    void reopenPending();

    ui::ComboBoxSn* m_type[2];
    ui::ComboBoxSn* m_dept[2];
};

extern TF_Fyjsr* F_Fyjsr;
