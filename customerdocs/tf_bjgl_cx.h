#pragma once
#include "platform/ui/baseform.h"

class PartyPicker;
class QLineEdit;
namespace ui { class ComboBoxSn; }

// 我方报价高级查询: customer, quoting salesperson and goods text for one search of
// the customer quotations; dlgResult "1" when confirmed.
class TF_Bjgl_Cx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Bjgl_Cx(QWidget* parent = nullptr);
    void formActivate() override;

    void btnOKClick();
    void tKhChange();
    void btnSeleKhClick();
    void btnKhOKClick();
    void btnKhExitClick();
    // The chosen salesperson's code, "" for 所有报价人.
    QString userSn() const;

    ui::ComboBoxSn* comUser;
    QLineEdit* tKh;
    QLineEdit* tspxx;
    PartyPicker* panelKh;
};

extern TF_Bjgl_Cx* F_Bjgl_Cx;
