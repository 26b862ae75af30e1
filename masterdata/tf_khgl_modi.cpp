/*
 * Loads the current customer of the shared Q_Khxx query into the dialog and writes the changes
 * back. formActivate keeps the customer's code in m_sn, and saveValue goes by that code, not by
 * the row current at the time. A changed name is copied into jxc_goodslist and jxc_xjyh within the
 * same transaction, after which the list is reopened on this customer.
 */
#include "masterdata/tf_khgl_modi.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/lookups.h"
#include "foundation/textutil.h"
#include "masterdata/party_common.h"
#include "masterdata/tf_khgl_add.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QLineEdit>

TF_Khgl_Modi* F_Khgl_Modi = nullptr;

TF_Khgl_Modi::TF_Khgl_Modi(QWidget* parent) : PartyDialog(true, parent)
{
    setObjectName(QStringLiteral("F_Khgl_Modi"));
    setWindowTitle(QStringLiteral("修改客户"));
    tag = QStringLiteral("khgl_modi");
}

void TF_Khgl_Modi::formActivate()
{
    fillTypeCombo();
    fillWarehouseCombo();
    resetFields();
    setTreeValue();
    auto& q = DM().Q(QStringLiteral("Q_Khxx"));
    // The dialog object is reused, so the code of the previous customer is dropped before the
    // check. If no row is current, it stays empty and saveValue writes nothing.
    m_sn.clear();
    if (!q.active() || q.currentRow() < 0)
        return;
    // Q_Khxx can be open with different SQL, so a column missing from the result reads as empty.
    auto f = [&q](const char* name) {
        return q.hasField(QLatin1String(name)) ? q.fieldByName(QLatin1String(name)).asString() : QString();
    };
    m_sn = f("kh_sn");
    tname->setText(f("kh_name"));
    tlxr->setText(f("kh_lxr"));
    ttele->setText(f("kh_tele"));
    taddress->setText(f("kh_address"));
    tnote->setText(f("kh_note"));
    // A null or empty amount is shown as 0. The amount is for display: the update in saveValue
    // does not include kh_lwje.
    tqc->setText(f("kh_lwje").isEmpty() ? QStringLiteral("0") : f("kh_lwje"));
    // the type by its code; lists opened without the joined name still select it
    if (!comType->selectSn(f("kt_sn")))
        comType->selectText(f("ktname"));
    // Signals are held back while the stored region is filled in, so it is not handled like
    // typing; the panel is then filtered once, explicitly.
    tzone->blockSignals(true);
    tzone->setText(f("z_name"));
    tzone->blockSignals(false);
    zonePanel->filterByText();
    cbDefault->setChecked(q.fieldByName(QStringLiteral("kh_default")).asBoolean());
    cbForbid->setChecked(q.fieldByName(QStringLiteral("kh_forbid")).asBoolean());
    comCk->selectText(f("ck_name"));
    // Customer 100001 keeps its warehouse and type: both combos are locked, while name, contacts
    // and the other fields remain editable. The combos are enabled again for the next customer, as
    // the dialog is reused.
    const bool builtIn = m_sn == QLatin1String("100001");
    comCk->setEnabled(!builtIn);
    comType->setEnabled(!builtIn);
    tickSalespersons(f("kh_uname"), f("kh_usn"));
}

void TF_Khgl_Modi::saveValue()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("客户名称必须填写！"));
        return;
    }
    if (m_sn.isEmpty())
        return;
    getTreeValue();
    const QString name = replaceSqlChars2(raw);
    const QString region = replaceSqlChars2(tzone->text().trimmed());
    {
        db::Transaction t(ADOConn());
        // Comes before the update, which then sets the mark on this customer again.
        if (cbDefault->isChecked())
            execSql(QStringLiteral("update jxc_khxx set kh_default=0"));
        // Has to be read before the update overwrites it. It comes from the table, not from the
        // list, whose rows may be older.
        const QString old = getSqlValue(QStringLiteral("select kh_name from jxc_khxx where kh_sn=?"), {{QString(), m_sn}});
        execSql(QStringLiteral("update jxc_khxx set kh_name=?,kh_jm=?,kh_lxr=?,kh_tele=?,kh_address=?,kh_note=?,"
                               "kh_default=?,kh_forbid=?,kt_sn=?,kt_name=?,z_name=?,kh_uname=?,kh_usn=?,ck_sn=?,ck_name=? "
                               "where kh_sn=?"),
                {{QString(), name},
                 {QString(), replaceSqlChars2(getPyJm(raw))},
                 {QString(), replaceSqlChars2(tlxr->text().trimmed())},
                 {QString(), replaceSqlChars2(ttele->text().trimmed())},
                 {QString(), replaceSqlChars2(taddress->text().trimmed())},
                 {QString(), replaceSqlChars2(tnote->text().trimmed())},
                 {QString(), cbDefault->isChecked() ? 1 : 0},
                 {QString(), cbForbid->isChecked() ? 1 : 0},
                 {QString(), comType->currentSn()},
                 {QString(), comType->currentText()},
                 {QString(), region},
                 {QString(), khUname},
                 {QString(), khUsn},
                 {QString(), comCk->currentSn()},
                 {QString(), comCk->currentText()},
                 {QString(), m_sn}});
        addZone(region);
        // Both sides are in stored form, so an unchanged name skips the two ledger updates.
        if (old != name) {
            // The order is new name, old name, code. Renaming A to B changes rows that carry both
            // this code and the name A; rows with the same code under another name keep theirs.
            const Params p{{QString(), name}, {QString(), old}, {QString(), m_sn}};
            execSql(QStringLiteral("update jxc_goodslist set ghs_name=? where ghs_name=? and ghs_sn=?"), p);
            execSql(QStringLiteral("update jxc_xjyh set ghs_name=? where ghs_name=? and ghs_sn=?"), p);
        }
        t.commit();
    }
    // Run after the commit; passing the code puts the list back on this customer.
    reopenKhxx(m_sn);
    accept();
}
