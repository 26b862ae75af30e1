#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QLabel;
namespace ui { class ComboBoxSn; }

// 库存报损查询 / 库存报溢查询: warehouse, handler and stock-take conditions of the
// loss and overflow window's query tab; its words follow the tab's type box.
class TF_Bsby_Cx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Bsby_Cx(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOKClick();

    QString ckSn() const;
    QString userSn() const;
    bool pdOnly() const;
    ui::ComboBoxSn* comCk() const { return m_ck; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    QCheckBox* cbPd() const { return m_pd; }
    QLabel* lbCk() const { return m_ckLabel; }

private:
    QLabel* m_ckLabel;
    ui::ComboBoxSn* m_ck;
    ui::ComboBoxSn* m_user;
    QCheckBox* m_pd;
};

extern TF_Bsby_Cx* F_Bsby_Cx;
