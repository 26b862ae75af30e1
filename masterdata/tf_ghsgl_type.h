#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// Supplier types "基本资料设置": the list with an edit panel for adding and renaming.
class TF_Ghsgl_Type : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Type(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnOkClick();         // 确定 of the edit panel
    void btnCancelClick();     // 退出 of the edit panel
    void btnExitClick();       // 退出 of the list: refills the opener's type combo
    void setBtnStatus(bool enabled);
    void setModiValue();

    ui::DataGrid* grid;
    QFrame* RzPanel_Operate;
    QLineEdit* tname;
    QCheckBox* cbDefault;
    QPushButton* btnAdd;
    QPushButton* btnModi;
    QString mode() const { return m_mode; }

private:
    QString m_mode;
};

extern TF_Ghsgl_Type* F_Ghsgl_Type;
