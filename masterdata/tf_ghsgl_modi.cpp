/*
 * Edits the supplier that is current in Q_Ghsxx. formActivate copies that row into the PartyDialog
 * fields and remembers its number in m_sn; saveValue writes by that number and no longer depends
 * on the list's position. A changed name is also carried into jxc_goodslist and jxc_xjyh, within
 * the same transaction as the supplier row.
 */
#include "masterdata/tf_ghsgl_modi.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/lookups.h"
#include "foundation/textutil.h"
#include "masterdata/party_common.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QLineEdit>

TF_Ghsgl_Modi* F_Ghsgl_Modi = nullptr;

TF_Ghsgl_Modi::TF_Ghsgl_Modi(QWidget* parent) : PartyDialog(false, parent)
{
    setObjectName(QStringLiteral("F_Ghsgl_Modi"));
    setWindowTitle(QStringLiteral("修改供货商"));
    tag = QStringLiteral("ghsgl_modi");
}

void TF_Ghsgl_Modi::formActivate()
{
    fillTypeCombo();
    fillWarehouseCombo();
    resetFields();
    auto& q = DM().Q(QStringLiteral("Q_Ghsxx"));
    // Cleared ahead of the row test, so that without a current row the number from an earlier use
    // cannot remain and saveValue writes nothing.
    m_sn.clear();
    if (!q.active() || q.currentRow() < 0)
        return;
    auto f = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asString(); };
    m_sn = f("ghs_sn");
    tname->setText(f("ghs_name"));
    tlxr->setText(f("ghs_lxr"));
    ttele->setText(f("ghs_tele"));
    taddress->setText(f("ghs_address"));
    tnote->setText(f("ghs_note"));
    // A type that is not in the list leaves the combo blank instead of showing whichever entry was
    // selected before.
    if (!comType->selectText(f("gt_name")))
        comType->setCurrentIndex(-1);
    // Keeps setText from setting off the handlers for typed input; the zone panel is then filtered
    // once by the explicit call.
    tzone->blockSignals(true);
    tzone->setText(f("z_name"));
    tzone->blockSignals(false);
    zonePanel->filterByText();
    cbDefault->setChecked(q.fieldByName(QStringLiteral("ghs_default")).asBoolean());
    cbForbid->setChecked(q.fieldByName(QStringLiteral("ghs_forbid")).asBoolean());
    comCk->selectText(f("ck_name"));
    // The warehouse of supplier 100001 cannot be changed here. The call also enables the combo
    // again for other suppliers, as the dialog object may be reused. A disabled combo still
    // supplies its value on saving.
    comCk->setEnabled(m_sn != QLatin1String("100001"));
}

void TF_Ghsgl_Modi::saveValue()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("供货商名称必须填写！"));
        return;
    }
    if (m_sn.isEmpty())
        return;
    const QString name = replaceSqlChars2(raw);
    const QString region = replaceSqlChars2(tzone->text().trimmed());
    {
        db::Transaction t(ADOConn());
        // Runs before the supplier's own update, which then sets its flag to 1; in the reverse
        // order no default would remain.
        if (cbDefault->isChecked())
            execSql(QStringLiteral("update jxc_ghsxx set ghs_default=0"));
        // Has to be read before the update below overwrites it, since the ledger rows are found by
        // the old name.
        const QString old = getSqlValue(QStringLiteral("select ghs_name from jxc_ghsxx where ghs_sn=?"), {{QString(), m_sn}});
        // Twelve columns and the key take thirteen parameters in this order. ghs_lwje is not among
        // them, so editing leaves the balance alone.
        execSql(QStringLiteral("update jxc_ghsxx set ghs_name=?,ghs_jm=?,ghs_lxr=?,ghs_tele=?,ghs_address=?,ghs_note=?,"
                               "ghs_default=?,ghs_forbid=?,gt_name=?,z_name=?,ck_sn=?,ck_name=? where ghs_sn=?"),
                {{QString(), name},
                 {QString(), replaceSqlChars2(getPyJm(raw))},
                 {QString(), replaceSqlChars2(tlxr->text().trimmed())},
                 {QString(), replaceSqlChars2(ttele->text().trimmed())},
                 {QString(), replaceSqlChars2(taddress->text().trimmed())},
                 {QString(), replaceSqlChars2(tnote->text().trimmed().left(64))},
                 {QString(), cbDefault->isChecked() ? 1 : 0},
                 {QString(), cbForbid->isChecked() ? 1 : 0},
                 {QString(), comType->currentText()},
                 {QString(), region},
                 {QString(), comCk->currentSn()},
                 {QString(), comCk->currentText()},
                 {QString(), m_sn}});
        addZone(region);
        // Compares the stored forms, so a save that keeps the name skips both ledger tables.
        if (old != name) {
            // Only this supplier's rows: the ledger keeps customers' names in the same
            // column, and a customer may bear the supplier's old name.
            const Params p{{QString(), name}, {QString(), old}, {QString(), m_sn}};
            execSql(QStringLiteral("update jxc_goodslist set ghs_name=? where ghs_name=? and ghs_sn=?"), p);
            execSql(QStringLiteral("update jxc_xjyh set ghs_name=? where ghs_name=? and ghs_sn=?"), p);
        }
        // Commits after the ledger updates, so supplier and ledger change names together.
        t.commit();
    }
    accept();
}
