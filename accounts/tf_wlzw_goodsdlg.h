#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;

// The advanced search of a statement tab: shows the tab's period and party and asks
// for a goods text; "确定(F5)" hands back dlgResult "1".
class WlzwGoodsDialog : public ui::BaseForm {
    Q_OBJECT
public:
    WlzwGoodsDialog(const QString& name, const QString& caption, const QString& partyLabel, QWidget* parent);

    // The period ("from 至 to") and the party shown.
    void setQuery(const QString& period, const QString& party);
    QString goodsText() const;
    void formActivate() override;
    void btnOKClick();

    QLabel* labDate;
    QLabel* labParty;
    QLineEdit* tGoods;
};
