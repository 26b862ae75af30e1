#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;

// 商品信息(商品报损) / 商品信息(商品报溢): quantity and note of a draft line of the
// entry tab, of a basket row of the picker or of a line of a pending report, by
// editMode ("bsby", "bsby_add", "bsby_modi", "bsby_sh").
class TF_Bsby_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Bsby_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    // False when the quantity is refused and the dialog stays open.
    bool btnOKClick();

    QLineEdit* tSl() const { return m_sl; }
    QLineEdit* tNote() const { return m_note; }
    QLabel* lbKc() const { return m_kc; }

private:
    QLabel* m_sn;
    QLabel* m_name;
    QLabel* m_author;
    QLabel* m_unit;
    QLabel* m_publisher;
    QLabel* m_kc;
    QLabel* m_bz;
    QLineEdit* m_sl;
    QLineEdit* m_note;
};

extern TF_Bsby_Sele* F_Bsby_Sele;
