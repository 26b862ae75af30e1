#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QSpinBox;
namespace ui { class ComboBoxSn; class DataGrid; }

// Find dialog of the stock query ("查找"): goods of one supplier by warehouse and
// stock level, written into the stock query's list.
class TF_Kccx_Cx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kccx_Cx(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOkClick();             // 确定(F5): the find query, then close
    void tGhsChanged();            // filters the supplier panel by the typed text
    void btnGhsOkClick();          // takes the panel's supplier
    void btnGhsExitClick();

    ui::ComboBoxSn* comCk = nullptr;
    QLineEdit* tGhs = nullptr;
    QComboBox* comOp = nullptr;
    QSpinBox* eSl = nullptr;
    QFrame* ghsPanel = nullptr;
    ui::DataGrid* ghsGrid = nullptr;

private:
    void showGhsPanel();
    // Hides the supplier panel and gives the dialog back the height it had without it,
    // rather than leaving the panel's room empty under the boxes.
    void hideGhsPanel();
    int m_heightWithoutPanel = -1;
};

extern TF_Kccx_Cx* F_Kccx_Cx;
