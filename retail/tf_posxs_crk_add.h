#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class ComboBoxSn; }

// A till cash-in ("入款") or cash-out ("出款") entry for a cashier; djKind holds "r" or
// "c" while it is open. Its number is taken when it opens.
class TF_Posxs_Crk_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Posxs_Crk_Add(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOKClick();
    void btnCancelClick();

    QLabel* gldjh;
    QLineEdit* tje;
    ui::ComboBoxSn* comAdmin;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    QString m_flag;
};

extern TF_Posxs_Crk_Add* F_Posxs_Crk_Add;
