/*
 * Inserts a new operator from the fields shared with the modify dialog. Activation resets the
 * form, btnOKClick checks and stores the input, and accept tells TF_Admin to reload its list.
 */
#include "shell/tf_admin_add.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "platform/ui/widgets.h"

#include <QLineEdit>

TF_Admin_Add* F_Admin_Add = nullptr;

TF_Admin_Add::TF_Admin_Add(QWidget* parent) : AdminEditForm(parent)
{
    setObjectName(QStringLiteral("F_Admin_Add"));
    setWindowTitle(QStringLiteral("增加操作员"));
}

void TF_Admin_Add::formActivate()
{
    // The window is kept between uses and would otherwise show the previous entry.
    tname->clear();
    tpwd->clear();
    tpwd2->clear();
    tzreoje->setText(QStringLiteral("0"));
    fillRoles();
    if (comRole->count() > 0)
        comRole->setCurrentIndex(0);
    tname->setFocus();
}

void TF_Admin_Add::btnOKClick()
{
    // 0 stands where the modify dialog passes the id of its record.
    if (!checkInput(0))
        return;
    execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_zreoje,a_pwd) values (?,?,?,?,?)"),
            {{QString(), getNewSn(QStringLiteral("jxc_admin"), QStringLiteral("a_sn"))},
             {QString(), replaceSqlChars2(tname->text().trimmed())},
             {QString(), comRole->currentSn()},
             {QString(), zreoje()},
             {QString(), replaceSqlChars2(tpwd->text().trimmed())}});
    accept();
}
