/*
 * Edits the name and note of one type, new or existing, on behalf of TF_Fylx. Activation fills the
 * fields from the current row of Q_Fylx when passValue2 is "modi" and blanks them otherwise. OK
 * checks that the name is free and writes to jxc_fylx, but leaves the requery to the calling
 * window. Both globals, passValue2 and openFrom, must keep their values until OK has run.
 */
#include "accounts/tf_fylx_sele.h"
#include "accounts/dialog_buttons.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Fylx_Sele* F_Fylx_Sele = nullptr;

TF_Fylx_Sele::TF_Fylx_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Fylx_Sele"));
    setWindowTitle(QStringLiteral("类型设置"));
    setMinimumWidth(340);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("tname"));
    m_name->setMaxLength(32);
    form->addRow(QStringLiteral("类型名称："), m_name);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("tnote"));
    m_note->setMaxLength(100);
    form->addRow(QStringLiteral("附加说明："), m_note);
    root->addLayout(form);
    addDialogButtons(this, root, [this] { btnOKClick(); });
}

void TF_Fylx_Sele::formActivate()
{
    db::DataSet& list = DM().Q(QStringLiteral("Q_Fylx"));
    if (passValue2 == QLatin1String("modi") && list.active() && !list.isEmpty()) {
        m_name->setText(list.fieldByName(QStringLiteral("fy_lx")).asString());
        m_note->setText(list.fieldByName(QStringLiteral("fy_note")).asString());
    } else {
        m_name->clear();
        m_note->clear();
    }
    m_name->setFocus();
}

bool TF_Fylx_Sele::btnOKClick()
{
    // A name of spaces only counts as empty; the dialog then stays open and nothing is written.
    const QString typed = m_name->text().trimmed();
    if (typed.isEmpty())
        return false;
    // The register names its rows by the stored name, so two types must never end up
    // stored under one name: the check looks for the name as it will be stored.
    const QString name = replaceSqlChars(typed);
    const QString note = replaceSqlChars(m_note->text().trimmed());
    db::DataSet& list = DM().Q(QStringLiteral("Q_Fylx"));
    const bool modi = passValue2 == QLatin1String("modi");
    if (modi && (!list.active() || list.isEmpty()))
        return false;
    // In a change, the row's own id is left out of the check below, so a type can keep its name
    // while only its note is edited. A new type uses 0, which leaves out no row with a positive
    // id.
    const qint64 id = modi ? list.fieldByName(QStringLiteral("id")).asInteger() : 0;
    // There is no condition on fy_fx, so names are unique across both kinds: an income type is
    // refused if an expense type already has that name.
    if (!getSqlValue(QStringLiteral("select fy_lx from jxc_fylx where fy_lx=?1 and id<>?2 limit 1"),
                     {{QString(), name}, {QString(), id}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("类型已经存在，不能加入！"));
        return false;
    }
    // A change leaves fy_fx alone, so a type stays in its kind. A new row gets 1 or 0 by the same
    // openFrom test that TF_Fylx lists by, so it appears in the list it was added from.
    if (modi)
        execSql(QStringLiteral("update jxc_fylx set fy_lx=?1,fy_note=?2 where id=?3"),
                {{QString(), name}, {QString(), note}, {QString(), id}});
    else
        execSql(QStringLiteral("insert into jxc_fylx (fy_lx,fy_note,fy_fx) values (?1,?2,?3)"),
                {{QString(), name}, {QString(), note}, {QString(), openFrom == QLatin1String("add1") ? 1 : 0}});
    close();
    return true;
}
