/*
 * Edits the operator at the current record of Q_Admin, which TF_Admin has to position before
 * showing the dialog. formActivate loads the fields and remembers the id and old name; btnOKClick
 * compares against that name to decide whether the warehouses and the login name must follow. The
 * account and the warehouse lists are written in one transaction.
 */
#include "shell/tf_admin_modi.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/widgets.h"

#include <QLineEdit>

TF_Admin_Modi* F_Admin_Modi = nullptr;

TF_Admin_Modi::TF_Admin_Modi(QWidget* parent) : AdminEditForm(parent)
{
    setObjectName(QStringLiteral("F_Admin_Modi"));
    setWindowTitle(QStringLiteral("修改操作员"));
}

void TF_Admin_Modi::formActivate()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Admin"));
    m_id = q.fieldByName(QStringLiteral("id")).asInteger();
    m_oldName = q.fieldByName(QStringLiteral("a_name")).asString();
    tname->setText(m_oldName);
    fillRoles();
    // By code: role names need not be unique, and the operator must keep the role it has.
    comRole->selectSn(q.fieldByName(QStringLiteral("r_sn")).asString());
    // The role of the built-in administrator cannot be changed here.
    comRole->setEnabled(q.fieldByName(QStringLiteral("a_sn")).asString() != QLatin1String("100001"));
    tzreoje->setText(q.fieldByName(QStringLiteral("a_zreoje")).asString());
    tpwd->setText(q.fieldByName(QStringLiteral("a_pwd")).asString());
    tpwd2->setText(tpwd->text());
    tname->setFocus();
}

void TF_Admin_Modi::btnOKClick()
{
    if (!checkInput(m_id))
        return;
    const QString newName = replaceSqlChars2(tname->text().trimmed());
    const QString pwd = tpwd->text().trimmed();
    {
        db::Transaction t(ADOConn());
        Params p = {{QString(), newName}, {QString(), comRole->currentSn()}, {QString(), zreoje()}};
        QString sql = QStringLiteral("update jxc_admin set a_name=?,r_sn=?,a_zreoje=?");
        // An emptied password field keeps the stored password.
        if (!pwd.isEmpty()) {
            sql += QStringLiteral(",a_pwd=?");
            p.append({QString(), replaceSqlChars2(pwd)});
        }
        // Placeholders are filled in order, so the id comes last: fifth with a new password,
        // fourth without.
        p.append({QString(), m_id});
        execSql(sql + QStringLiteral(" where id=?"), p);
        if (newName != m_oldName)
            renameInWarehouses(m_oldName, newName);
        // loginAName is changed after this, so a failed update leaves it at the stored name.
        t.commit();
    }
    // The operator on duty renamed: the lock and the password change look the
    // operator up by this name.
    if (newName != m_oldName && loginAName == m_oldName)
        loginAName = newName;
    accept();
}

void TF_Admin_Modi::renameInWarehouses(const QString& oldName, const QString& newName)
{
    db::DataSet q(&ADOConn());
    openQuerySql(q, QStringLiteral("select id,ck_aname from jxc_ckxx where ck_aname is not null and ck_aname<>''"));
    for (q.first(); !q.eof(); q.next()) {
        // "张三,李四," splits into 张三, 李四 and an empty piece. Renaming 张三 to 王五 and joining gives
        // "王五,李四,": the empty piece restores the final comma.
        QStringList names = q.fieldByName(QStringLiteral("ck_aname")).asString().split(QLatin1Char(','));
        bool changed = false;
        // The last piece is what follows the final ",": not an entry.
        for (int i = 0; i + 1 < names.size(); ++i) {
            // Whole entries are compared, so renaming 张三 leaves 张三丰 alone.
            if (names[i].compare(oldName, Qt::CaseInsensitive) == 0) {
                names[i] = newName;
                changed = true;
            }
        }
        if (changed)
            execSql(QStringLiteral("update jxc_ckxx set ck_aname=? where id=?"),
                    {{QString(), names.join(QLatin1Char(','))},
                     {QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    }
}
