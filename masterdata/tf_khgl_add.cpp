/*
 * Saves a new customer and makes it the current row of the shared Q_Khxx query. saveValue refuses
 * an empty or existing name, writes the customer in one transaction, then sets seleFlag for the
 * caller and reopens the list. reopenKhxx is also used by the modify dialog and the type rename,
 * so that the list shows their changes.
 */
#include "masterdata/tf_khgl_add.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QLineEdit>

TF_Khgl_Add* F_Khgl_Add = nullptr;

void reopenKhxx(const QString& khSn)
{
    auto& q = DM().Q(QStringLiteral("Q_Khxx"));
    // A query that has not been given SQL yet has nothing to reopen.
    if (q.sql().isEmpty())
        return;
    // The code passed in wins, then that of the current row. It has to be read before close, after
    // which the row is gone.
    const QString keep = !khSn.isEmpty() ? khSn
                         : q.active() && q.currentRow() >= 0 ? q.fieldByName(QStringLiteral("kh_sn")).asString()
                                                              : QString();
    q.close();
    q.open();
    if (!keep.isEmpty())
        q.locate(QStringLiteral("kh_sn"), keep);
}

TF_Khgl_Add::TF_Khgl_Add(QWidget* parent) : PartyDialog(true, parent)
{
    setObjectName(QStringLiteral("F_Khgl_Add"));
    setWindowTitle(QStringLiteral("增加客户"));
    tag = QStringLiteral("khgl_add");
}

void TF_Khgl_Add::formActivate()
{
    fillTypeCombo();
    fillWarehouseCombo();
    resetFields();
    setTreeValue();
}

void TF_Khgl_Add::saveValue()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("客户名称必须填写！"));
        return;
    }
    // The name is stored in this converted form, while the short code is built from the text as
    // typed.
    const QString name = replaceSqlChars2(raw);
    // the stored form is compared too: a name typed with a dot or sign is kept sanitised
    if (!getSqlValue(QStringLiteral("select kh_name from jxc_khxx where kh_name=? or kh_name=?"),
                     {{QString(), raw}, {QString(), name}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("客户已经存在！"));
        return;
    }
    getTreeValue();
    const QString region = replaceSqlChars2(tzone->text().trimmed());
    // Declared outside the block because the reopened list needs it after the commit.
    QString sn;
    {
        db::Transaction t(ADOConn());
        // Clears the default mark everywhere before the insert; done afterwards, it would also
        // wipe the mark of the new customer. An unticked box leaves the present default in place.
        if (cbDefault->isChecked())
            execSql(QStringLiteral("update jxc_khxx set kh_default=0"));
        sn = getNewSn(QStringLiteral("jxc_khxx"), QStringLiteral("kh_sn"));
        // Values bind by position: kh_pl is the literal 0, so 17 parameters fill 18 columns. The
        // type and warehouse are each stored as code and name, which is why renaming a type has to
        // update customers too.
        execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_address,kh_note,kh_lwje,"
                               "kh_default,kh_forbid,kt_sn,kt_name,z_name,kh_uname,kh_usn,kh_pl,ck_sn,ck_name) "
                               "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,?,?)"),
                {{QString(), sn},
                 {QString(), name},
                 {QString(), replaceSqlChars2(getPyJm(raw))},
                 {QString(), replaceSqlChars2(tlxr->text().trimmed())},
                 {QString(), replaceSqlChars2(ttele->text().trimmed())},
                 {QString(), taddress->text().trimmed()},
                 {QString(), replaceSqlChars2(tnote->text().trimmed())},
                 {QString(), tqc->text().toDouble()},
                 {QString(), cbDefault->isChecked() ? 1 : 0},
                 {QString(), cbForbid->isChecked() ? 1 : 0},
                 {QString(), comType->currentSn()},
                 {QString(), comType->currentText()},
                 {QString(), region},
                 {QString(), khUname},
                 {QString(), khUsn},
                 {QString(), comCk->currentSn()},
                 {QString(), comCk->currentText()}});
        addZone(region);
        t.commit();
    }
    // Reached only after the commit, so a refused name leaves the flag as it was.
    seleFlag = QStringLiteral("xs9");
    reopenKhxx(sn);
    accept();
}
