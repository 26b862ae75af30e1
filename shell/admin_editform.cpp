/*
 * Builds the form for a user's name, role, password and tzreoje amount, and checks the entries
 * before they are saved. The constructor lays out the fields and leads both the OK button and F5
 * to btnOKClick; fillRoles loads the role list separately. checkInput shows the message itself, so
 * a caller only has to stop when it returns false.
 */
#include "shell/admin_editform.h"
#include "foundation/combos.h"
#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AdminEditForm::AdminEditForm(QWidget* parent) : ui::BaseForm(parent)
{
    tname = new QLineEdit(this);
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(16);
    ui::installCharFilter(tname);
    comRole = new ui::ComboBoxSn(this);
    comRole->setObjectName(QStringLiteral("comRole"));
    tpwd = new QLineEdit(this);
    tpwd->setObjectName(QStringLiteral("tpwd"));
    tpwd2 = new QLineEdit(this);
    tpwd2->setObjectName(QStringLiteral("tpwd2"));
    for (QLineEdit* e : {tpwd, tpwd2}) {
        e->setMaxLength(16);
        e->setEchoMode(QLineEdit::Password);
    }
    tzreoje = new QLineEdit(this);
    tzreoje->setObjectName(QStringLiteral("tzreoje"));
    tzreoje->setMaxLength(6);
    auto* v = new QDoubleValidator(0, 999999, 2, tzreoje);
    v->setNotation(QDoubleValidator::StandardNotation);
    v->setLocale(QLocale::c());
    tzreoje->setValidator(v);
    btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // In a dialog, Enter in a text field would otherwise press an auto-default button.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    const char* const labels[] = {"用户名称：", "所属角色：", "用户密码：", "验证密码：", "抹零金额："};
    QWidget* const fields[] = {tname, comRole, tpwd, tpwd2, tzreoje};
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
        grid->addWidget(fields[i], i, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setFixedSize(320, 250);

    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

// The constructor does not call this, so the role list is empty until it has run.
void AdminEditForm::fillRoles()
{
    fillComboBoxSn(*comRole, QStringLiteral("jxc_role"), QStringLiteral("r_name"), QStringLiteral("id"),
                   QStringLiteral("r_sn"));
}

// Stops at the first failed check, the database query last. excludeId is the id of the record
// being edited, so that keeping its own name is no duplicate; for a new user it must be an id that
// no row has.
bool AdminEditForm::checkInput(qint64 excludeId)
{
    const QString name = tname->text().trimmed();
    if (name.isEmpty()) {
        ui::showMsg(QStringLiteral("用户名称必须填写！"));
        return false;
    }
    // Compared without outer spaces, so "abc" and "abc " count as equal; code that stores the
    // password has to trim it likewise.
    if (tpwd->text().trimmed() != tpwd2->text().trimmed()) {
        ui::showMsg(QStringLiteral("两次密码输入不一致！"));
        return false;
    }
    // Names are told apart without regard to case, as the login list shows them.
    const QString dup = getSqlValue(QStringLiteral("select a_name from jxc_admin where a_name=? collate nocase and id<>?"),
                                    {{QString(), replaceSqlChars2(name)}, {QString(), excludeId}});
    // With collate nocase "Admin" clashes with "admin"; SQLite folds only the ASCII letters this
    // way.
    if (!dup.isEmpty()) {
        ui::showMsg(QStringLiteral("用户名称不能重复！"));
        return false;
    }
    return true;
}

double AdminEditForm::zreoje() const { return tzreoje->text().trimmed().toDouble(); }
