/*
 * Takes the two accounts, amount, staff member, note and date of a transfer and posts them in one
 * call. Each activation refills the boxes and resets the fields, so nothing carries over from the
 * last use. OK runs its checks in turn, stops at the first that fails with the dialog still open,
 * and otherwise posts, refreshes the pending list and closes.
 */
#include "accounts/tf_xjyh_zz.h"
#include "accounts/dialog_buttons.h"
#include "accounts/cash_post.h"
#include "accounts/xjyh_entry.h"

#include "foundation/balances.h"
#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Xjyh_Zz* F_Xjyh_Zz = nullptr;

TF_Xjyh_Zz::TF_Xjyh_Zz(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Xjyh_Zz"));
    setWindowTitle(QStringLiteral("转账"));
    setMinimumWidth(360);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_from = new ui::ComboBoxSn(this);
    m_from->setObjectName(QStringLiteral("comYhzh"));
    form->addRow(QStringLiteral("转出账户："), m_from);
    m_to = new ui::ComboBoxSn(this);
    m_to->setObjectName(QStringLiteral("comYhzh1"));
    form->addRow(QStringLiteral("转入账户："), m_to);
    m_amount = makeXjyhAmountBox(this, QStringLiteral("tfyje"));
    form->addRow(QStringLiteral("出款金额："), m_amount);
    addXjyhStaffRows(this, form, m_user, m_note, m_date);
    root->addLayout(form);

    addDialogButtons(this, root, [this] { btnOKClick(); });
}

// Both account boxes start on the first account, so OK is refused until one of them is changed.
void TF_Xjyh_Zz::formActivate()
{
    fillXjyhAccounts(*m_from);
    fillXjyhAccounts(*m_to);
    fillXjyhStaff(*m_user);
    m_from->setCurrentIndex(m_from->count() > 0 ? 0 : -1);
    m_to->setCurrentIndex(m_to->count() > 0 ? 0 : -1);
    m_user->setCurrentIndex(m_user->count() > 0 ? 0 : -1);
    m_note->clear();
    m_amount->setValue(0);
    m_date->setDate(QDate::currentDate());
}

bool TF_Xjyh_Zz::btnOKClick()
{
    const QString from = m_from->currentText();
    const double amount = m_amount->value();
    // Two empty account lists also end here, since both texts are then empty.
    if (from == m_to->currentText()) {
        ui::showMsg(QStringLiteral("出款、入款不能为同一个账户！"));
        return false;
    }
    if (amount <= 0) {
        ui::showMsg(QStringLiteral("金额必须大于0！"));
        return false;
    }
    if (m_user->currentIndex() < 0 || m_user->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return false;
    }
    // The balance is read afresh on each OK, and the whole of it may go: with 500 in the account,
    // 500 passes and 500.01 is refused.
    if (amount > getXjyhYe(from).toDouble()) {
        ui::showMsg(QStringLiteral("转出的金额不能大于出款账户中的金额！"));
        return false;
    }
    // The note is handed over in two forms: trimmed and passed through replaceSqlChars2, and
    // exactly as typed.
    editMode = cash::addTransfer(m_date->text(), from, m_to->currentText(), m_user->currentText(), amount,
                                 replaceSqlChars2(m_note->text().trimmed()), m_note->text());
    db::DataSet& list = DM().Q(QStringLiteral("Q_Xjyh2"));
    // The dialog also works while the pending list is closed; there is then nothing to refresh.
    if (list.active())
        list.requery();
    close();
    return true;
}
