#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// "批量续费": credits the same amount, paid in cash, to every ticked member. The
// ticks are the members' hy_chk flags, set in the table as the operator clicks the tick
// column (or presses Space on a row).
class TF_Hyxf_pl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hyxf_pl(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOKClick();
    void chkAllClick();
    // Ticks or clears the member of a list row (data-set row, 0-based).
    void toggleTick(int row);
    void openList();

    ui::DataGrid* cxGrid1;
    QCheckBox* chkAll;
    QDoubleSpinBox *tje, *tsjje;
    QLineEdit* tnote;
    QPushButton *btnOK, *btnExit;

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

extern TF_Hyxf_pl* F_Hyxf_pl;
