#pragma once
#include "inventory/stock_doc_sele.h"

// 商品信息(商品报损) / 商品信息(商品报溢): quantity and note of a draft line of the
// entry tab, of a basket row of the picker or of a line of a pending report, by
// editMode ("bsby", "bsby_add", "bsby_modi", "bsby_sh").
class TF_Bsby_Sele : public stockdoc::GoodsLineDialog {
    Q_OBJECT
public:
    explicit TF_Bsby_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    // False when the quantity is refused and the dialog stays open.
    bool btnOKClick();

    QLineEdit* tNote() const { return m_note; }

private:
    QLineEdit* m_note;
};

extern TF_Bsby_Sele* F_Bsby_Sele;
