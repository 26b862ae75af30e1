/*
 * Loads the list's current warehouse into the shared CkDialog boxes and writes the changes back.
 * formActivate() fixes the code to edit, and saveValue() uses that code rather than asking the
 * list again.
 */
#include "masterdata/tf_ckgl_modi.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/ui/hooks.h"

#include <QCheckBox>
#include <QLineEdit>

TF_Ckgl_Modi* F_Ckgl_Modi = nullptr;

TF_Ckgl_Modi::TF_Ckgl_Modi(QWidget* parent) : CkDialog(QStringLiteral("选择负责人"), parent)
{
    setObjectName(QStringLiteral("F_Ckgl_Modi"));
    setWindowTitle(QStringLiteral("修改仓库"));
}

void TF_Ckgl_Modi::formActivate()
{
    auto& list = DM().Q(QStringLiteral("Q_Ckxx"));
    // With no current row the code is empty, and when the query below finds nothing the boxes stay
    // blank and the ticks off.
    code = list.active() && list.currentRow() >= 0 ? list.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
    auto& q = DM().QueryTmp;
    openQuerySql(q, QStringLiteral("select * from jxc_ckxx where ck_sn=?"), {{QString(), code}});
    auto f = [&q](const char* name) { return q.isEmpty() ? QString() : q.fieldByName(QString::fromLatin1(name)).asString(); };
    tname->setText(f("ck_name"));
    tfzr->setText(f("ck_fzr"));
    taddress->setText(f("ck_address"));
    ttele->setText(f("ck_tele"));
    tnote->setText(f("ck_note"));
    cbDefault->setChecked(!q.isEmpty() && q.fieldByName(QStringLiteral("ck_default")).asBoolean());
    cbPos->setChecked(!q.isEmpty() && q.fieldByName(QStringLiteral("ck_pos")).asBoolean());
    // Kept aside because the query is closed before the tree is filled, and the names can be
    // ticked only once the tree has its entries.
    const QString names = f("ck_aname");
    q.close();
    setTreeValue();
    tickNames(names);
    tname->setFocus();
}

void TF_Ckgl_Modi::saveValue()
{
    if (tname->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("仓库名称必须填写！"));
        return;
    }
    getTreeValue();
    if (aname.isEmpty()) {
        ui::showMsg(QStringLiteral("必须选择负责人！"));
        return;
    }
    modifyWarehouse(code, input());
    // Unlike adding, this repeats the list's own SQL, so a search in force remains.
    DM().Q(QStringLiteral("Q_Ckxx")).requery();
    accept();
}
