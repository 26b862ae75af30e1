/*
 * Checks one member's card password before the caller goes on. formActivate copies the member from
 * the current row of Q_Hyxx, so that query must stand on the right member when the dialog opens.
 * The button or F5 then tests the typed text, and a match sets editMode and closes with accept().
 */
#include "retail/tf_hygl_zz.h"
#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "platform/ui/hooks.h"
#include "retail/hy_card.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Hygl_Zz* F_Hygl_Zz = nullptr;

TF_Hygl_Zz::TF_Hygl_Zz(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl_Zz"));
    setWindowTitle(QStringLiteral("输入密码"));
    hy_bh = new QLabel(this);
    hy_name = new QLabel(this);
    tmm = new QLineEdit(this);
    tmm->setObjectName(QStringLiteral("tmm"));
    tmm->setMaxLength(kHyPasswordMax);
    tmm->setEchoMode(QLineEdit::Password);
    btnSave = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员卡号："), hy_bh);
    form->addRow(QStringLiteral("会员姓名："), hy_name);
    form->addRow(QStringLiteral("输入密码："), tmm);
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

// hy_sn is kept aside, so the check stays with the member shown even if the row of Q_Hyxx moves.
// Clearing the box drops a password left from an earlier showing.
void TF_Hygl_Zz::formActivate()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Hyxx"));
    m_hySn = q.fieldByName(QStringLiteral("hy_sn")).asString();
    hy_bh->setText(q.fieldByName(QStringLiteral("hy_bh")).asString());
    hy_name->setText(q.fieldByName(QStringLiteral("hy_name")).asString());
    tmm->clear();
    tmm->setFocus();
}

void TF_Hygl_Zz::btnSaveClick()
{
    // A mismatch leaves the dialog open and editMode untouched, so the user can type again.
    if (!hyPasswordMatches(m_hySn, tmm->text())) {
        ui::showMsg(QStringLiteral("密码不正确，请重新输入！"));
        return;
    }
    editMode = QStringLiteral("1");
    accept();
}
