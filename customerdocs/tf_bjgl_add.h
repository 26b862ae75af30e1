#pragma once
#include "customerdocs/goods_pick_form.h"

class PartyPicker;
class QLineEdit;
namespace ui { class ComboBoxSn; }

// 添加报价商品: goods with the prices quoted, collected in the operator's basket and
// saved as quotations for one party. The customer side (TF_Bjgl_Add) also names the
// quoting salesperson; the supplier side (TF_Bjgl_Add2) does not.
class BjglAddForm : public GoodsPickForm {
    Q_OBJECT
public:
    BjglAddForm(bool supplier, QWidget* parent);

    bool btnOKClick() override;
    void btnSeleClick();         // the party picker
    void tPartyChange();
    void btnPartyOKClick();
    void btnPartyExitClick();
    bool partyPanelShown() const;

    QLineEdit* tParty;           // tKh / tGhs
    PartyPicker* partyPanel;
    ui::ComboBoxSn* comUser;     // 报  价  人： (customer side only)
    QLineEdit* tnote;

protected:
    void activate() override;
    void openGoods(db::DataSet& ds, bool byClass, const QString& gcSn) override;
    void addGoods(const QString& gSn) override;
    void modifyBasketRow(const QString& gSn) override;

private:
    QString priceCaption() const;
    bool m_supplier;
    QString m_partySn, m_partyName;   // the party last picked in this dialog
};

class TF_Bjgl_Add : public BjglAddForm {
    Q_OBJECT
public:
    explicit TF_Bjgl_Add(QWidget* parent = nullptr) : BjglAddForm(false, parent) {}
};

extern TF_Bjgl_Add* F_Bjgl_Add;
