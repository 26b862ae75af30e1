#pragma once
#include "masterdata/goods_form.h"

// "增加商品": a new goods item, optionally with its opening stock in one warehouse.
// From the goods list (djKind "spxxgl") it stays open for the next item; from a
// purchase line (djKind "cgjh") it hands the new code back in selGSn and the
// opening quantity in dlgResult, and closes.
class TF_Spxxgl_Add : public GoodsForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Add(QWidget* parent = nullptr);

    void formActivate() override;
    // Clears the form for the next goods item.
    void initForm();
    void btnSaveClick() override;   // "保存(F5)"

    // The activation stopped (no class or no warehouse).
    bool initialised() const { return m_ready; }

protected:
    void classTaken() override;
    QString tag() const override { return QStringLiteral("spxxgl_add"); }

private:
    bool m_ready = false;
};

extern TF_Spxxgl_Add* F_Spxxgl_Add;
