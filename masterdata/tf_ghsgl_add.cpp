/*
 * Checks the name of a new supplier and writes it to jxc_ghsxx. The fields and combos come from
 * PartyDialog; formActivate prepares them and saveValue reads them. Validation comes first, then
 * one transaction covers the default flag, the new number, the row and its region, and last the
 * open supplier list is moved to the new row.
 */
#include "masterdata/tf_ghsgl_add.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QLineEdit>

TF_Ghsgl_Add* F_Ghsgl_Add = nullptr;

TF_Ghsgl_Add::TF_Ghsgl_Add(QWidget* parent) : PartyDialog(false, parent)
{
    setObjectName(QStringLiteral("F_Ghsgl_Add"));
    setWindowTitle(QStringLiteral("添加供货商"));
    tag = QStringLiteral("ghsgl_add");
}

void TF_Ghsgl_Add::formActivate()
{
    fillTypeCombo();
    fillWarehouseCombo();
    resetFields();
}

void TF_Ghsgl_Add::saveValue()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("供货商名称必须填写！"));
        return;
    }
    const QString name = replaceSqlChars2(raw);
    // the stored form is compared too: a name typed with a dot or sign is kept sanitised
    if (!getSqlValue(QStringLiteral("select ghs_name from jxc_ghsxx where ghs_name=? or ghs_name=?"),
                     {{QString(), raw}, {QString(), name}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("供货商已经存在！"));
        return;
    }
    // Cleaned once and used twice, so the supplier row and addZone get the same spelling.
    const QString region = replaceSqlChars2(tzone->text().trimmed());
    QString sn;
    {
        // Groups the writes up to commit, so that clearing the old default and inserting the new
        // supplier belong together.
        db::Transaction t(ADOConn());
        // Keeps a single default: the others are cleared before the insert, since doing it
        // afterwards would clear the new row as well. With the box unticked the present default
        // stays.
        if (cbDefault->isChecked())
            execSql(QStringLiteral("update jxc_ghsxx set ghs_default=0"));
        sn = getNewSn(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs_sn"));
        execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lxr,ghs_tele,ghs_address,ghs_note,"
                               "ghs_lwje,ghs_default,ghs_forbid,ghs_pl,gt_name,z_name,ck_sn,ck_name) "
                               "values (?,?,?,?,?,?,?,?,?,?,0,?,?,?,?)"),
                {{QString(), sn},
                 {QString(), name},
                 {QString(), replaceSqlChars2(getPyJm(raw))},
                 {QString(), replaceSqlChars2(tlxr->text().trimmed())},
                 {QString(), replaceSqlChars2(ttele->text().trimmed())},
                 {QString(), taddress->text().trimmed()},
                 {QString(), replaceSqlChars2(tnote->text().trimmed().left(64))},
                 {QString(), tqc->text().toDouble()},
                 {QString(), cbDefault->isChecked() ? 1 : 0},
                 {QString(), cbForbid->isChecked() ? 1 : 0},
                 {QString(), comType->currentText()},
                 {QString(), region},
                 {QString(), comCk->currentSn()},
                 {QString(), comCk->currentText()}});
        addZone(region);
        t.commit();
    }
    // the caller's list shows the new supplier at once
    auto& q = DM().Q(QStringLiteral("Q_Ghsxx"));
    // A closed list is left closed. Otherwise requery fetches the new row and locate finds it by
    // sn, which is declared outside the transaction block for this purpose.
    if (q.active()) {
        q.requery();
        q.locate(QStringLiteral("ghs_sn"), sn);
    }
    accept();
}
