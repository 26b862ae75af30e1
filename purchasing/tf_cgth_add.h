#pragma once
#include "foundation/docwin/return_picker.h"

// 增加商品(采购退货): picks goods into the operator's basket and moves the basket
// onto the return being entered ("cgth") or onto a pending return ("cgthsh").
class TF_Cgth_Add : public docwin::ReturnPicker {
    Q_OBJECT
public:
    explicit TF_Cgth_Add(QWidget* parent = nullptr);

    // Adds one goods to the basket at quantity 1, asking about a shortage once per batch.
    void AddGoods(const QString& gSn, double stock);
    QString supplier() const { return m_party; }

protected:
    QString goodsSql(bool byClass) const override;
    void addGoods(const QString& gSn, double stock) override { AddGoods(gSn, stock); }
    void startBatch() override { m_short.clear(); }
    void openLineDialog() override;
    void applyRights() override;

private:
    QString m_short;   // the shortage answer of the batch: "1" refused, "2" accepted
};

extern TF_Cgth_Add* F_Cgth_Add;
