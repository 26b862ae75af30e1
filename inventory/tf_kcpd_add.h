#pragma once
#include "inventory/stock_doc_add.h"

// 盘点商品添加: collects goods of the counted warehouse in the operator's basket
// (jxc_tempspxf), each counted at first at its current stock, and turns the basket
// into sheet lines. djKind "kcpd" adds to the entry tab's draft, "kcpd_wsh" to the
// pending sheet selected on the pending tab.
class TF_Kcpd_Add : public stockdoc::GoodsPickerDialog {
    Q_OBJECT
public:
    explicit TF_Kcpd_Add(QWidget* parent = nullptr);
    void formActivate() override;

    // 加入所选商品: several selected goods at once, or the one through the quantity dialog.
    void btnAddSelectedClick() override;
    // Double-click with csTmzdsc on: the focused goods at once.
    void autoSelect() override;
    void btnOKClick() override;

    QLineEdit* tKey() const { return m_search; }

private:
    bool toPending() const;
    QString sheetNumber() const;
    QString warehouse() const override;
    void showLineDialog() override;
    // True when the goods is in the basket or on the sheet already.
    bool alreadyAdded(const QString& gSn) const;
    // Adds the goods without the dialog, counted at its current stock; the
    // already-added message once per batch.
    void addGoods(const QString& gSn);

    bool m_shown = false;
};

extern TF_Kcpd_Add* F_Kcpd_Add;
