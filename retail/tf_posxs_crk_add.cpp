/*
 * Takes one cash-in or cash-out entry for a till and posts it. formActivate fixes the direction
 * from djKind in m_flag, proposes a number and resets the amount; confirming checks the amount,
 * renews the number if it has been used meanwhile, asks the operator and posts. A failed check or
 * a refused question leaves the dialog open with its input.
 */
#include "retail/tf_posxs_crk_add.h"

#include "foundation/globals.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/pos_list.h"
#include "retail/posxs_crk_post.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Posxs_Crk_Add* F_Posxs_Crk_Add = nullptr;

TF_Posxs_Crk_Add::TF_Posxs_Crk_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Posxs_Crk_Add"));
    setWindowTitle(QStringLiteral("入款"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    gldjh = new QLabel(this);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    form->addRow(QStringLiteral("单据号："), gldjh);
    tje = new QLineEdit(this);
    tje->setObjectName(QStringLiteral("tje"));
    tje->setAlignment(Qt::AlignRight);
    tje->setMaxLength(20);
    form->addRow(QStringLiteral("金额："), tje);
    comAdmin = new ui::ComboBoxSn(this);
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    form->addRow(QStringLiteral("收银员："), comAdmin);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOK, btnCancel}) {
        // In a dialog Qt otherwise lets Enter press an auto-default button, so Enter in the amount
        // field could start the confirmation.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    resize(320, 170);

    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnOKClick(); }); });
    bindKey(Qt::Key_Escape, [this] { btnCancelClick(); });
}

void TF_Posxs_Crk_Add::formActivate()
{
    // Anything but "c" counts as cash-in. The field keeps the direction for the whole entry, as
    // the title, the number and the posted record must agree on it.
    m_flag = djKind == QLatin1String("c") ? QStringLiteral("c") : QStringLiteral("r");
    setWindowTitle(m_flag == QLatin1String("c") ? QStringLiteral("出款") : QStringLiteral("入款"));
    gldjh->setText(newCrkNumber(m_flag));
    pos::fillCashiers(*comAdmin, false);
    tje->setText(QStringLiteral("0.00"));
    tje->setFocus();
    tje->selectAll();
}

void TF_Posxs_Crk_Add::btnOKClick()
{
    double amount = 0;
    // The text is parsed here, not restricted while typing; amount is used further on only when
    // the check is Ok.
    const CrkAmountCheck check = readCrkAmount(tje->text(), amount);
    if (check != CrkAmountCheck::Ok) {
        ui::showMsg(crkAmountMessage(check));
        tje->setFocus();
        return;
    }
    // The till writes entries too: a number taken since the dialog opened is not used twice.
    if (crkNumberUsed(gldjh->text()))
        gldjh->setText(newCrkNumber(m_flag));
    // Read after the possible renewal, so the question and the entry carry the same number.
    const QString number = gldjh->text();
    const QString question = m_flag == QLatin1String("c")
                                 ? QStringLiteral("您确认生成出款单 ") + number + QStringLiteral(" 吗？")
                                 : QStringLiteral("您确认生成入款单吗 ") + number + QStringLiteral("？");
    if (!ui::askYesNo(question))
        return;
    CrkEntry e;
    e.flag = m_flag;
    e.number = number;
    e.amount = amount;
    e.cashier = pos::chosenCashier(*comAdmin);
    // The label takes the number text that postCrkEntry returns, and the dialog is accepted only
    // after the posting has returned.
    gldjh->setText(postCrkEntry(e));
    accept();
}

void TF_Posxs_Crk_Add::btnCancelClick() { reject(); }
