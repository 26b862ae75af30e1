/*
 * Sets a new password for the member on the current row of Q_Hyxx. Activation shows who the member
 * is, remembers the key and empties both password boxes; saving compares the two entries and
 * writes the password under the remembered key. The form closes only after a successful save or on
 * exit.
 */
#include "retail/tf_hygl_pwd.h"
#include "foundation/datamodule.h"
#include "platform/ui/hooks.h"
#include "retail/hy_card.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Hygl_Pwd* F_Hygl_Pwd = nullptr;

TF_Hygl_Pwd::TF_Hygl_Pwd(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl_Pwd"));
    setWindowTitle(QStringLiteral("修改会员密码"));
    hy_bh = new QLabel(this);
    hy_name = new QLabel(this);
    hh_name = new QLabel(this);
    hl_name = new QLabel(this);
    hy_mm = new QLineEdit(this);
    hy_mm1 = new QLineEdit(this);
    // Both boxes get the same length limit; with different ones a long password could be cut in
    // one box and never match the other.
    for (auto* e : {hy_mm, hy_mm1}) {
        e->setMaxLength(kHyPasswordMax);
        e->setEchoMode(QLineEdit::Password);
    }
    hy_mm->setObjectName(QStringLiteral("hy_mm"));
    hy_mm1->setObjectName(QStringLiteral("hy_mm1"));
    btnSave = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员卡号："), hy_bh);
    form->addRow(QStringLiteral("会员姓名："), hy_name);
    form->addRow(QStringLiteral("优惠类型："), hh_name);
    form->addRow(QStringLiteral("会员等级："), hl_name);
    form->addRow(QStringLiteral("新  密  码："), hy_mm);
    form->addRow(QStringLiteral("确认密码："), hy_mm1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Hygl_Pwd::formActivate()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Hyxx"));
    auto f = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asString(); };
    // Kept from activation on, so saving does not depend on which row the data set stands on by
    // then.
    m_hySn = f("hy_sn");
    hy_bh->setText(f("hy_bh"));
    hy_name->setText(f("hy_name"));
    hh_name->setText(f("hh_name"));
    hl_name->setText(f("hl_name"));
    // The form can be opened again for another member, so nothing typed earlier may remain.
    hy_mm->clear();
    hy_mm1->clear();
    hy_mm->setFocus();
}

void TF_Hygl_Pwd::btnSaveClick()
{
    // Spaces at either end are ignored in the comparison: "1234 " and "1234" count as equal. On a
    // difference the form stays open with both entries in place.
    if (hy_mm->text().trimmed() != hy_mm1->text().trimmed()) {
        ui::showMsg(QStringLiteral("两次密码输入不一致！"));
        return;
    }
    hySetPassword(m_hySn, hyStoredText(hy_mm->text()));
    ui::showMsg(QStringLiteral("密码修改成功"));
    accept();
}
