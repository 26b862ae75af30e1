#pragma once
#include "accounts/dj_skfk_form.h"

// 单据收款: collects from the customer of one sales slip or customer return.
class TF_Yskgl_Sk : public DjMoneyForm {
    Q_OBJECT
public:
    explicit TF_Yskgl_Sk(QWidget* parent = nullptr);

protected:
    QString& partyCode() override { return m_khSn; }

private:
    QString m_khSn;
};

extern TF_Yskgl_Sk* F_Yskgl_Sk;
