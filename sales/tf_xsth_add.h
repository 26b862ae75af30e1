#pragma once
#include "foundation/docwin/return_picker.h"

// 增加商品(销售退货): picks goods into the operator's basket (jxc_tempspxf) and moves
// the basket onto the return being entered (djKind "xsth") or onto the current
// pending return ("xsthsh"). With csXt on only goods the customer bought from the
// warehouse on audited slips are offered.
class TF_Xsth_Add : public docwin::ReturnPicker {
    Q_OBJECT
public:
    explicit TF_Xsth_Add(QWidget* parent = nullptr);

    // One basket row of the goods at quantity 1 without the line dialog.
    void AddGoods(const QString& gSn);
    QString customer() const { return m_party; }

protected:
    QString goodsSql(bool byClass) const override;
    void addGoods(const QString& gSn, double) override { AddGoods(gSn); }
    void openLineDialog() override;
    void applyRights() override;
};

extern TF_Xsth_Add* F_Xsth_Add;
