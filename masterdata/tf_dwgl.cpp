/*
 * Lists the units in jxc_dw and keeps the unit combo of the goods dialog that opened it in step.
 * setComValue is the link between them: it finds the opener through openFrom, refills its combo
 * and selects the list's current unit. It runs after an add, a delete and 确定, each time on the
 * dataset as it then stands.
 */
#include "masterdata/tf_dwgl.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QLineEdit>

TF_Dwgl* F_Dwgl = nullptr;
TF_Dwgl_Add* F_Dwgl_Add = nullptr;

namespace {
db::DataSet& dw() { return DM().Q(QStringLiteral("Q_Dw")); }
}

TF_Dwgl::TF_Dwgl(QWidget* parent)
    : NameListWindow({QStringLiteral("F_Dwgl"), QStringLiteral("单位管理"), QStringLiteral("Q_Dw"),
                      QStringLiteral("select * from jxc_dw order by id desc"),
                      {{QStringLiteral("dw_sn"), QStringLiteral("编号")}, {QStringLiteral("dw_name"), QStringLiteral("单位名称")}},
                      QSize(380, 380), false},
                     parent)
{
}

void TF_Dwgl::setComValue()
{
    QString form;
    if (openFrom == QLatin1String("spxxgl_add"))
        form = QStringLiteral("F_Spxxgl_Add");
    else if (openFrom == QLatin1String("spxxgl_modi"))
        form = QStringLiteral("F_Spxxgl_Modi");
    // An openFrom other than the two goods dialogs has no combo to update, so the list works on
    // its own.
    if (form.isEmpty())
        return;
    QComboBox* box = openerCombo(form, QStringLiteral("ComDw"));
    if (!box)
        return;
    // The refill comes before the selection, because a unit added a moment ago would not yet be
    // among the old entries.
    fillComboBox(*box, QStringLiteral("jxc_dw"), QStringLiteral("dw_name"), QStringLiteral("增加新单位..."), QString(),
                 QStringLiteral("id desc"));
    // A name missing from the combo makes findText return -1, which leaves nothing selected.
    if (dw().active() && !dw().isEmpty())
        box->setCurrentIndex(box->findText(dw().fieldByName(QStringLiteral("dw_name")).asString()));
}

// Nothing follows here, as the add dialog itself reopens the list and updates the combo.
void TF_Dwgl::btnAddClick() { ui::keptForm(F_Dwgl_Add)->showModal(); }

void TF_Dwgl::btnDelClick()
{
    auto& q = dw();
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除该单位信息吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_dw where dw_sn=?"), {{QString(), q.fieldByName(QStringLiteral("dw_sn")).asString()}});
    // The list is reopened first so that setComValue selects a unit that still exists, not the
    // deleted one.
    reopen();
    setComValue();
}

void TF_Dwgl::btnOkClick()
{
    setComValue();
    accept();
}

TF_Dwgl_Add::TF_Dwgl_Add(QWidget* parent)
    : NameEntryDialog(QStringLiteral("F_Dwgl_Add"), QStringLiteral("增加单位"), QStringLiteral("单位名称："), parent)
{
}

// Removes the name left from the previous use of the dialog.
void TF_Dwgl_Add::formActivate() { tname->clear(); }

void TF_Dwgl_Add::saveValue()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("单位名称必须填写！"));
        return;
    }
    execSql(QStringLiteral("insert into jxc_dw (dw_sn,dw_name) values (?,?)"),
            {{QString(), getNewSn(QStringLiteral("jxc_dw"), QStringLiteral("dw_sn"))}, {QString(), replaceSqlChars(raw)}});
    // Saving also works while no list window exists; then just the table changes.
    if (F_Dwgl) {
        F_Dwgl->reopen();   // the new unit is the first row
        F_Dwgl->setComValue();
    }
    accept();
}
