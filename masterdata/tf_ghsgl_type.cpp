/*
 * Configures the shared code-list window for supplier types and, on leaving, brings the supplier
 * dialog that opened it up to date. The global openFrom decides which dialog that is; other values
 * leave both dialogs alone.
 */
#include "masterdata/tf_ghsgl_type.h"
#include "foundation/globals.h"
#include "masterdata/tf_ghsgl_add.h"
#include "masterdata/tf_ghsgl_modi.h"
#include "platform/db/dataset.h"
#include "platform/ui/widgets.h"

TF_Ghsgl_Type* F_Ghsgl_Type = nullptr;

namespace {

CodeListSpec supplierTypeListSpec()
{
    CodeListSpec s;
    s.objectName = QStringLiteral("F_Ghsgl_Type");
    s.query = QStringLiteral("Q_GhsType");
    s.table = QStringLiteral("jxc_ghstype");
    s.prefix = QStringLiteral("gt");
    s.columns = {{QStringLiteral("gt_sn"), QStringLiteral("编号")},
                 {QStringLiteral("gt_name"), QStringLiteral("供货商类型"), {}, true, 180},
                 {QStringLiteral("gt_default"), QStringLiteral("默认选择")}};
    s.nameCaption = QStringLiteral("供货商类型：");
    s.size = QSize(480, 380);
    s.nameRequired = QStringLiteral("供货商类型名称必须填写！");
    // Suppliers are matched by type name, not by code, so :n has to be the name as jxc_ghsxx
    // stores it.
    s.inUseSql = QStringLiteral("select gt_name from jxc_ghsxx where gt_name=:n");
    s.inUseMessage = QStringLiteral("该类型供货商在使用，不能删除！");
    s.deleteQuestion = QStringLiteral("您确定要删除当前类型吗！");
    return s;
}

} // namespace

TF_Ghsgl_Type::TF_Ghsgl_Type(QWidget* parent) : CodeListWindow(supplierTypeListSpec(), parent) {}

void TF_Ghsgl_Type::btnExitClick()
{
    PartyDialog* dlg = nullptr;
    if (openFrom == QLatin1String("ghsgl_add"))
        dlg = F_Ghsgl_Add;
    else if (openFrom == QLatin1String("ghsgl_modi"))
        dlg = F_Ghsgl_Modi;
    auto& q = codes();
    // dlg is null for another opener or a dialog not yet created; then the window only closes.
    if (dlg && q.active()) {
        // Read before accept; without a current row there is no name to reselect.
        const QString current = q.currentRow() >= 0 ? q.fieldByName(QStringLiteral("gt_name")).asString() : QString();
        dlg->fillTypeCombo();
        dlg->comType->selectText(current);
    }
    accept();
}
