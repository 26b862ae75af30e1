#pragma once
#include "inventory/stock_doc_sele.h"

// The largest counted quantity a sheet takes: what nine typed digits can hold.
inline constexpr double kMaxPdsl = 999999999;

// 盘点商品设置: the counted quantity of one goods, by editMode: a new basket row of the
// picker ("kcpd_add"), a basket row ("kcpd_modi"), a draft line of the entry tab
// ("kcpd") or a line of a pending sheet ("kcpd_modi2"). The goods is selGSn.
class TF_Kcpd_Sele : public stockdoc::GoodsLineDialog {
    Q_OBJECT
public:
    explicit TF_Kcpd_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    // False when the quantity is refused and the dialog stays open.
    bool btnOKClick();

    QLabel* lbName() const { return m_name; }

private:
    QString m_ck;
    double m_zsl = 0;
};

extern TF_Kcpd_Sele* F_Kcpd_Sele;

// Reads a counted quantity as typed: "" or a refusal message shown by the caller.
QString parsePdsl(const QString& typed, double* value);
