/*
 * Configures the shared party picker to list suppliers and to hand its choice to the supplier box
 * of the advanced search. The two dialogs meet only through the global F_Cgth_Zdth_Search.
 */
#include "purchasing/tf_cgth_zdth_search_ghssele.h"
#include "purchasing/tf_cgth_zdth_search.h"

#include "foundation/lookups.h"

TF_Cgth_Zdth_Search_GhsSele* F_Cgth_Zdth_Search_GhsSele = nullptr;

namespace {
docwin::PartySearchPickerSpec supplierPickerSpec()
{
    docwin::PartySearchPickerSpec s;
    s.objectName = QStringLiteral("TF_Cgth_Zdth_Search_GhsSele");
    s.caption = QStringLiteral("选择供货商");
    s.searchCaption = QStringLiteral("查找供货商(F2)：");
    s.gridName = QStringLiteral("cxGridGhs");
    s.columns = {{QStringLiteral("ghs_sn"), QStringLiteral("编号")},
                 {QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                 {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                 {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                 {QStringLiteral("ghs_address"), QStringLiteral("联系地址")},
                 {QStringLiteral("gt_name"), QStringLiteral("供货商类型")}};
    s.query = QStringLiteral("Q_Ghsxx");
    // These are dataset fields, not grid columns: ghs_jm can be filtered on although the grid has
    // no column for it.
    s.filterFields = {QStringLiteral("ghs_name"), QStringLiteral("ghs_jm"), QStringLiteral("ghs_sn"),
                      QStringLiteral("ghs_tele"), QStringLiteral("ghs_address")};
    s.nameField = QStringLiteral("ghs_name");
    s.editorWindow = QStringLiteral("TF_Ghsgl_Modi");
    s.openList = &openGhsxxByCk;
    // The pointer is looked up on each call, not when the spec is built, and gives null while no
    // search dialog exists.
    s.target = [] { return F_Cgth_Zdth_Search ? F_Cgth_Zdth_Search->tghs : nullptr; };
    return s;
}
} // namespace

TF_Cgth_Zdth_Search_GhsSele::TF_Cgth_Zdth_Search_GhsSele(QWidget* parent)
    : docwin::PartySearchPicker(supplierPickerSpec(), parent), cxGridGhs(grid)
{
}
