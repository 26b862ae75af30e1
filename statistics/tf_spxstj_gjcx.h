#pragma once
#include "platform/ui/baseform.h"

class QPushButton;
namespace ui { class ComboBoxSn; }

// "高级查询" of the supplier and customer pages of the goods sales statistics: a party
// type and a region. Both buttons just close; the window takes what the dialog shows.
class PartyCriteriaDialog : public ui::BaseForm {
    Q_OBJECT
public:
    // customer: the customer types (jxc_khtype) instead of the supplier types (jxc_ghstype).
    PartyCriteriaDialog(bool customer, QWidget* parent);

    void formActivate() override;

    // The shown region and type; "" for "所有地区" and "所有类型".
    QString region() const;
    QString type() const;

    ui::ComboBoxSn* comType;
    ui::ComboBoxSn* comZone;
    QPushButton* btnOk;
    QPushButton* btnExit;

private:
    bool m_customer;
};

class TF_Spxstj_Ghs : public PartyCriteriaDialog {
    Q_OBJECT
public:
    explicit TF_Spxstj_Ghs(QWidget* parent = nullptr);
};

class TF_Spxstj_Kh : public PartyCriteriaDialog {
    Q_OBJECT
public:
    explicit TF_Spxstj_Kh(QWidget* parent = nullptr);
};

extern TF_Spxstj_Ghs* F_Spxstj_Ghs;
extern TF_Spxstj_Kh* F_Spxstj_Kh;
