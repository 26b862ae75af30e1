#pragma once
#include "customerdocs/goods_pick_form.h"

// 增加借货商品: goods that have stock in the loan's warehouse into the operator's
// basket, then into lines of the entry tab's loan (djKind "khjh") or of the pending
// loan chosen on the pending tab ("khjhsh").
class TF_Khjhgl_Add : public GoodsPickForm {
    Q_OBJECT
public:
    explicit TF_Khjhgl_Add(QWidget* parent = nullptr);

    bool btnOKClick() override;

    // The loan's warehouse and number as djKind names them.
    static QString loanWarehouse();
    static QString loanNumber();

protected:
    void activate() override;
    void openGoods(db::DataSet& ds, bool byClass, const QString& gcSn) override;
    void addGoods(const QString& gSn) override;
    void goodsDoubleClicked() override;
    void modifyBasketRow(const QString& gSn) override;

private:
    QString m_ck;
};

extern TF_Khjhgl_Add* F_Khjhgl_Add;
