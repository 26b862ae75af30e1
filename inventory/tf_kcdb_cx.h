/*
 * Lets the operator narrow the transfer query by two warehouses and a handler; the codes stay
 * readable after the dialog closes, because the boxes are refilled at the next activation and not
 * on closing.
 */
#pragma once
#include "platform/ui/baseform.h"

namespace ui { class ComboBoxSn; }

// 库存调拨高级查询: out-warehouse, in-warehouse and handler conditions of the query tab.
class TF_Kcdb_Cx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kcdb_Cx(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOKClick();

    QString ckOutSn() const;
    QString ckInSn() const;
    QString userSn() const;
    ui::ComboBoxSn* comCkOut() const { return m_out; }
    ui::ComboBoxSn* comCkIn() const { return m_in; }
    ui::ComboBoxSn* comUser() const { return m_user; }

private:
    ui::ComboBoxSn* m_out;
    ui::ComboBoxSn* m_in;
    ui::ComboBoxSn* m_user;
};

extern TF_Kcdb_Cx* F_Kcdb_Cx;
