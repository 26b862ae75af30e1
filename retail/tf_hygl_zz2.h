#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class DataGrid; }

// "会员转账": moves stored value from the current member's card to another member's
// card taken from the picker. Two journal rows, no cash row.
class TF_Hygl_Zz2 : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hygl_Zz2(QWidget* parent = nullptr);
    void formActivate() override;

    void btnCxClick();      // shows the picker
    void tbhChange();       // filters the picker by the typed text
    void btnOKClick();      // takes the picker's current row as the receiving member
    // Enter in the card box: btnOKClick, or why no member is taken (the giving card
    // itself, or a card no other member holds).
    void tbhEnter();
    void btnExit2Click();   // hides the picker
    void rAllClick();
    void rBfjeClick();
    void btnSaveClick();

    // The receiving member taken from the picker ("" when none).
    QString receivingSn() const { return m_toSn; }

    QLabel *hy_bh, *hy_name, *hy_zhje, *hy_zje;   // giving card
    QLabel *bh, *name, *zhje, *zje;               // receiving card
    QLineEdit* tbh;
    QPushButton* btnCx;
    QDoubleSpinBox* tje;
    QRadioButton *rAll, *rBfje;
    QFrame* RzPanel_Hy;
    ui::DataGrid* cxGrid1;
    QPushButton *btnOK, *btnExit2, *btnSave, *btnExit;

protected:
    void done(int r) override;

private:
    void showReceiving(const QString& sn, const QString& cardNo, const QString& memberName, double balance,
                       double total);
    QString m_fromSn, m_fromBh, m_fromName, m_fromMobile;
    double m_fromBalance = 0;
    QString m_toSn;
};

extern TF_Hygl_Zz2* F_Hygl_Zz2;
