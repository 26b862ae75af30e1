#pragma once
#include "accounts/dj_skfk_form.h"

// 单据付款: pays the supplier of one purchase receipt or purchase return. The
// supplier's code is kept in selGhsSn, so the opener's next search by a filled
// supplier box lists the supplier just paid.
class TF_Yfkgl_Fk : public DjMoneyForm {
    Q_OBJECT
public:
    explicit TF_Yfkgl_Fk(QWidget* parent = nullptr);

protected:
    QString& partyCode() override;
};

extern TF_Yfkgl_Fk* F_Yfkgl_Fk;
