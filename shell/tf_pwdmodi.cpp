/*
 * Changes the password of the operator named in loginAName. The button and F5 both lead to
 * btnOKClick, which compares the two new entries, looks up the current password in jxc_admin and
 * then writes the new one. A failed check leaves the window open with the entries in place for
 * correction; success closes it.
 */
#include "shell/tf_pwdmodi.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TF_PwdModi* F_PwdModi = nullptr;

TF_PwdModi::TF_PwdModi(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_PwdModi"));
    setWindowTitle(QStringLiteral("修改密码"));
    lAdmin = new QLabel(this);
    lAdmin->setObjectName(QStringLiteral("lAdmin"));
    toldpwd = new QLineEdit(this);
    toldpwd->setObjectName(QStringLiteral("toldpwd"));
    tnewpwd = new QLineEdit(this);
    tnewpwd->setObjectName(QStringLiteral("tnewpwd"));
    tnewpwd2 = new QLineEdit(this);
    tnewpwd2->setObjectName(QStringLiteral("tnewpwd2"));
    for (QLineEdit* e : {toldpwd, tnewpwd, tnewpwd2})
        e->setEchoMode(QLineEdit::Password);
    // The filter covers the two fields for the new password; the current password is typed without
    // it.
    ui::installCharFilter(tnewpwd);
    ui::installCharFilter(tnewpwd2);
    btnOK = new QPushButton(QStringLiteral("修改(F5)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a password
    // field would then press one of them.
    btnOK->setAutoDefault(false);
    btnExit->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("操  作  员："), this), 0, 0);
    grid->addWidget(lAdmin, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("当前密码："), this), 1, 0);
    grid->addWidget(toldpwd, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("新 密  码："), this), 2, 0);
    grid->addWidget(tnewpwd, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("验证密码："), this), 3, 0);
    grid->addWidget(tnewpwd2, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnExit);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setFixedSize(320, 210);

    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { close(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

// The name is read at each activation because another operator may have logged in since the last
// showing. The fields are emptied so that earlier entries do not reappear.
void TF_PwdModi::formActivate()
{
    lAdmin->setText(loginAName);
    toldpwd->clear();
    tnewpwd->clear();
    tnewpwd2->clear();
    toldpwd->setFocus();
}

void TF_PwdModi::btnOKClick()
{
    const QString newPwd = tnewpwd->text().trimmed();
    // Both sides are trimmed, so blanks around an entry do not count as a difference. This check
    // needs no database and therefore comes first.
    if (newPwd != tnewpwd2->text().trimmed()) {
        ui::showMsg(QStringLiteral("新密码和验证密码不一致，不能修改密码！"));
        return;
    }
    // The value of a_sn is not used; a non-empty result merely shows that a row matches both name
    // and password. The typed text goes through the same trimming and replaceSqlChars2 as a new
    // password does on saving. Changing one side alone would keep stored passwords from matching.
    const QString found = getSqlValue(QStringLiteral("select a_sn from jxc_admin where a_name=? and a_pwd=?"),
                                      {{QString(), loginAName},
                                       {QString(), replaceSqlChars2(toldpwd->text().trimmed())}});
    if (found.isEmpty()) {
        ui::showMsg(QStringLiteral("当前密码错误，不能修改密码！"));
        return;
    }
    // The row is chosen by name alone, so this statement relies on the password check above having
    // passed.
    execSql(QStringLiteral("update jxc_admin set a_pwd=? where a_name=?"),
            {{QString(), replaceSqlChars2(newPwd)}, {QString(), loginAName}});
    ui::showMsg(QStringLiteral("密码修改成功！"));
    close();
}
