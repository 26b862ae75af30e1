#pragma once
#include "platform/ui/baseform.h"
#include "retail/hy_post.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The payment window "收费窗口": shows the amount due (editMode), takes the tender and
// the amount tendered and refuses a short payment. On confirm editMode becomes "1"
// and payment() tells how the member paid. For an opening deposit (djKind the new
// member's code) the add dialog books the payment together with the member, so that
// the deposit is never written without its member.
class TF_Hygl_Sf : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hygl_Sf(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick();
    void btnExitClick();
    // Chooses a tender and recomputes the change.
    void chooseTender(HyTender t);
    void recompute();

    double amountDue() const { return m_due; }
    // Change of the panel shown; below 0 when the payment is short.
    double change() const;
    HyPayment payment() const;

    QRadioButton *rXj, *rCzk, *rYhk, *rDjq, *rLhjz;
    QWidget *RzPanel_Fk, *RzPanel_Fk2;
    QLabel *yfje, *lzffs, *yfje2, *zlje, *zhje;
    QLineEdit *tfkje, *tmlje, *tzlje;
    QLineEdit *tfkje2, *tyhk, *tdjq, *tczk, *tmlje2;
    QPushButton *btnSave, *btnExit;

private:
    double m_due = 0;
    bool m_init = false;
    HyTender m_tender = HyTender::Cash;
};

extern TF_Hygl_Sf* F_Hygl_Sf;
