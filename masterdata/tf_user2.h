#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// "选择经办人": the staff picker of the document windows. The opener sets openFrom;
// 确定 refills the opener's salesperson combo and selects the chosen person.
class TF_User2 : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_User2(QWidget* parent = nullptr);

    void formActivate() override;
    void btnAddClick();    // 添加(F8)
    void btnModiClick();   // 修改(F9)
    void btnOKClick();     // 确定(F5)

    ui::DataGrid* grid;
    QLineEdit* tkey;
    QPushButton* btnAdd;
    QPushButton* btnModi;
};

extern TF_User2* F_User2;
