#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace ui { class ComboBoxSn; class DataGrid; }

// "兑换赠品": a member exchanges points for gifts. The lines are kept as the
// operator's draft under the number shown until the exchange is saved, which
// posts it at once. djKind may hand in the member's card number.
class TF_Dhzp : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Dhzp(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    // Looks the member of the card in the member entry up (Enter in it).
    void thybhEnter();
    void chkGkClick();
    void btnGoodsClick();     // shows the gift picker
    void tzpmcChange();       // filters the picker
    // Return in the gift entry: the gift whose code or barcode was typed or scanned is
    // added at once; a name or short code shows the picker on the gifts holding it; a
    // code that names no gift of the warehouse is refused, saying why.
    void tzpmcEnter();
    void btnKhOKClick();      // takes the picker's gift and adds it
    void btnKhExitClick();
    void addGoods();
    void btnDelClick();
    void btnSlClick();        // shows the quantity panel
    void btnOk2Click();
    void btnExit2Click();
    void btnOkClick();        // saves
    // The save itself; false when refused or when there was nothing to save.
    bool save();

    QString number() const;

    QLabel* gldjh;
    QLineEdit* thybh;
    QCheckBox* chkGk;
    QLabel *hy_bh, *hy_name, *hl_name, *hy_jf;
    QLineEdit* tzpmc;
    QPushButton* btnGoods;
    ui::ComboBoxSn* comCk;
    QPushButton *btnDel, *btnSl, *btnOk, *btnExit;
    ui::DataGrid* cxGridView;
    QFrame* RzPanel_Goods;
    ui::DataGrid* cxGrid6View;
    QPushButton *btnKhOK, *btnKhExit;
    QFrame* RzPanel_Sl;
    QLabel *slName, *slOld;
    QSpinBox* txsl;
    QPushButton *btnOk2, *btnExit2;

protected:
    void done(int r) override;

private:
    void loadLines();
    void clearMember();
    bool hasLine() const;
    void openGifts();   // the chosen warehouse's gifts, into the picker's list
    QString m_hySn;
    QString m_picked;   // gift chosen in the picker
};

extern TF_Dhzp* F_Dhzp;
