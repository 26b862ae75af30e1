#pragma once
#include "platform/ui/baseform.h"
#include "foundation/lists/listmech.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// "日结管理": the daily-close documents of a period, and the close itself, which sums
// every till receipt and return not yet closed into one "RJ" document.
class TF_Posxs_Rj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Posxs_Rj(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearchClick();
    // The daily close: refused when nothing is open, asked, then posted.
    void btn_RjClick();
    void btn_ChakanClick();
    void cxGridViewCellDblClick() { btn_ChakanClick(); }
    void btn_PrinClick();
    void btn_ExportClick();
    void presetClick(lists::Preset preset) { m_period->applyPreset(preset); }

    lists::PeriodBar* periodBar() const { return m_period; }

    QLineEdit* tkey;
    QPushButton *btnSearch, *btn_Rj, *btn_Chakan, *btn_Prin, *btn_Export;
    ui::DataGrid* cxGrid1;

private:
    lists::PeriodBar* m_period;
};

// "日结单明细信息": the lines of the close djKind and, for the chosen line, the receipt
// and return lines behind it (returns negative).
class TF_Posxs_Rjmx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Posxs_Rjmx(QWidget* parent = nullptr);

    void formActivate() override;

    void setDjDetail();
    void cxGridViewCellClick() { setDjDetail(); }
    void btn_ChakanClick();
    void cxGrid2ViewCellDblClick() { btn_ChakanClick(); }
    bool printPos(const QString& djh);
    void btnHz1Click();
    void btnMx1Click();
    void btnHz2Click();
    void btnMx2Click();

    QLabel* lMsg;
    QPushButton *btn_Chakan, *btn_Prin, *btn_Export;
    QAction *btnHz1, *btnMx1, *btnHz2, *btnMx2;
    ui::DataGrid* cxGrid1;
    ui::DataGrid* cxGrid2;

private:
    bool m_init = false;
};

extern TF_Posxs_Rj* F_Posxs_Rj;
extern TF_Posxs_Rjmx* F_Posxs_Rjmx;
