#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// Regions "基本资料设置": the list of regions with an edit panel for adding and renaming.
class TF_Zone : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Zone(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;
    void tkeyChange();
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnOkClick();         // 确定 of the edit panel
    void btnCancelClick();     // 退出 of the edit panel
    void setBtnStatus(bool panelOpen);
    void setModiValue();

    ui::DataGrid* grid;
    QLineEdit* tkey;
    QFrame* RzPanel_Operate;
    QLineEdit* tname;
    QCheckBox* cbDefault;
    QPushButton* btnAdd;
    QPushButton* btnModi;
    QString mode() const { return m_mode; }

private:
    QString m_mode;
};

extern TF_Zone* F_Zone;
