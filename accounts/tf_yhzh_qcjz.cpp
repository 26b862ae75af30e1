/*
 * Shows the name and opening amount of the current row of Q_Yhzh and writes the changed amount
 * back by the row's id. The list has to be open and on the right account before the dialog is
 * shown, because both activation and OK read that row.
 */
#include "accounts/tf_yhzh_qcjz.h"
#include "accounts/dialog_buttons.h"
#include "accounts/cash_post.h"
#include "accounts/xjyh_entry.h"

#include "foundation/datamodule.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Yhzh_Qcjz* F_Yhzh_Qcjz = nullptr;

TF_Yhzh_Qcjz::TF_Yhzh_Qcjz(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Yhzh_Qcjz"));
    setWindowTitle(QStringLiteral("期初金额"));
    setMinimumWidth(300);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("yhzh"));
    form->addRow(QStringLiteral("银行账户："), m_name);
    m_amount = makeXjyhAmountBox(this, QStringLiteral("tfyje"));
    m_amount->setPrefix(QStringLiteral("￥"));
    form->addRow(QStringLiteral("期初金额："), m_amount);
    root->addLayout(form);
    addDialogButtons(this, root, [this] { btnOKClick(); });
}

void TF_Yhzh_Qcjz::formActivate()
{
    db::DataSet& list = DM().Q(QStringLiteral("Q_Yhzh"));
    if (!list.active() || list.isEmpty())
        return;
    m_name->setText(list.fieldByName(QStringLiteral("yh_name")).asString());
    m_amount->setValue(list.fieldByName(QStringLiteral("yh_zje")).asFloat());
}

// The id is read at this point, not remembered from activation, so the current row must not move
// while the dialog is up. With no row it returns false and stays open.
bool TF_Yhzh_Qcjz::btnOKClick()
{
    db::DataSet& list = DM().Q(QStringLiteral("Q_Yhzh"));
    if (!list.active() || list.isEmpty())
        return false;
    cash::setOpeningAmount(list.fieldByName(QStringLiteral("id")).asInteger(), m_amount->value());
    list.requery();
    close();
    return true;
}
