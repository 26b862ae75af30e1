/*
 * Asks for a party type and a region to narrow the supplier or customer list. One base dialog
 * serves both: the flag given by the two small subclasses selects the caption and the type table.
 * Activation refills both lists and selects their first entries, so an earlier choice is not
 * carried over. The answer is read through region() and type().
 */
#include "statistics/tf_spxstj_gjcx.h"

#include "foundation/combos.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listmech.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TF_Spxstj_Ghs* F_Spxstj_Ghs = nullptr;
TF_Spxstj_Kh* F_Spxstj_Kh = nullptr;

PartyCriteriaDialog::PartyCriteriaDialog(bool customer, QWidget* parent) : ui::BaseForm(parent), m_customer(customer)
{
    setWindowTitle(QStringLiteral("高级查询"));
    auto* root = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("选择查询条件"), this);
    auto* form = new QFormLayout(group);
    comType = new ui::ComboBoxSn(group);
    comType->setObjectName(QStringLiteral("comType"));
    comType->setMinimumWidth(180);
    form->addRow(customer ? QStringLiteral("客户类型：") : QStringLiteral("供货商类型："), comType);
    comZone = new ui::ComboBoxSn(group);
    comZone->setObjectName(QStringLiteral("comZone"));
    form->addRow(QStringLiteral("所属地区："), comZone);
    root->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = lists::addButton(this, buttons, QStringLiteral("btnOk"), QStringLiteral("确定(F5)"));
    btnExit = lists::addButton(this, buttons, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    root->addLayout(buttons);
    // Both buttons and F5 do the same, and nothing records which was used, so a caller can't tell
    // confirming from leaving.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::close);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { close(); });
}

void PartyCriteriaDialog::formActivate()
{
    if (m_customer)
        fillCxComboBoxSn(*comType, QStringLiteral("jxc_khtype"), QStringLiteral("kt_name"), QStringLiteral("所有类型"),
                         QStringLiteral("id"), QStringLiteral("kt_sn"));
    else
        fillCxComboBoxSn(*comType, QStringLiteral("jxc_ghstype"), QStringLiteral("gt_name"), QStringLiteral("所有类型"),
                         QStringLiteral("id"), QStringLiteral("gt_sn"));
    fillCxComboBoxSn(*comZone, QStringLiteral("jxc_zone"), QStringLiteral("z_name"), QStringLiteral("所有地区"),
                     QStringLiteral("id"), QStringLiteral("z_sn"));
    // Selecting comes after filling, since the index refers to the new entries.
    comType->setCurrentIndex(0);
    comZone->setCurrentIndex(0);
}

// Returns the region's name rather than its code. The text compared must stay identical to the one
// passed in formActivate, or the "all" entry would be returned as if it were a region.
QString PartyCriteriaDialog::region() const
{
    const QString t = comZone->currentText();
    return t == QStringLiteral("所有地区") ? QString() : t;
}

// Follows the same rule as region(): "所有类型" gives an empty string, any other entry its shown name.
QString PartyCriteriaDialog::type() const
{
    const QString t = comType->currentText();
    return t == QStringLiteral("所有类型") ? QString() : t;
}

TF_Spxstj_Ghs::TF_Spxstj_Ghs(QWidget* parent) : PartyCriteriaDialog(false, parent)
{
    setObjectName(QStringLiteral("TF_Spxstj_Ghs"));
}

TF_Spxstj_Kh::TF_Spxstj_Kh(QWidget* parent) : PartyCriteriaDialog(true, parent)
{
    setObjectName(QStringLiteral("TF_Spxstj_Kh"));
}
