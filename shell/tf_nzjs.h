#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QPushButton;
class QSpinBox;
namespace ui { class DataGrid; }

// Year-end closing "年终结算": the summary rows of the closed years, and the closing
// of a chosen year.
class TF_Nzjs : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Nzjs(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;
    void tyearChange();
    void btn_OKClick();
    void btn_ExportClick();

    QSpinBox* tyear;
    QLabel* ldate;
    ui::DataGrid* grid;
    QPushButton *btn_OK, *btn_Export, *btn_Exit;
};

extern TF_Nzjs* F_Nzjs;
