/*
 * Describes the supplier list as data and leaves its behaviour to PartyList. supplierListSpec
 * supplies the queries, columns, captions and table names, and the constructor hands them to the
 * base class. The four overrides are the points where the base class gets the supplier version of
 * each dialog.
 */
#include "masterdata/tf_ghsgl.h"
#include "masterdata/tf_ghsgl_add.h"
#include "masterdata/tf_ghsgl_copy.h"
#include "masterdata/tf_ghsgl_modi.h"
#include "masterdata/tf_ghsgl_search.h"

TF_Ghsgl* F_Ghsgl = nullptr;

namespace {

// A free function rather than a member, because the result is needed as an argument to the base
// constructor, before the object's own part exists.
PartyListSpec supplierListSpec()
{
    PartyListSpec s;
    s.objectName = QStringLiteral("F_Ghsgl");
    s.caption = QStringLiteral("供货商信息");
    s.word = QStringLiteral("供货商");
    s.query = QStringLiteral("Q_Ghsxx");
    s.table = QStringLiteral("jxc_ghsxx");
    s.prefix = QStringLiteral("ghs");
    s.typeField = QStringLiteral("gt_name");
    s.listSql = QStringLiteral("select * from jxc_ghsxx order by id");
    // Rows with ck_sn '-1' pass whatever condition takes the place of %1.
    s.boundListSql = QStringLiteral("select * from jxc_ghsxx where ck_sn='-1' or %1 order by id");
    s.boundColumn = QStringLiteral("ck_sn");
    s.columns = {{QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), {}, true, 180},
                 {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                 {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                 {QStringLiteral("gt_name"), QStringLiteral("供货商类型")},
                 {QStringLiteral("z_name"), QStringLiteral("所属地区")},
                 {QStringLiteral("ghs_lwje"), QStringLiteral("我方应付金额"), QStringLiteral("0.00"), true, 0,
                  ui::Summary::None, true},
                 {QStringLiteral("ghs_address"), QStringLiteral("联系地址"), {}, true, 180},
                 {QStringLiteral("ghs_default"), QStringLiteral("默认供货商")},
                 {QStringLiteral("ghs_forbid"), QStringLiteral("禁用")},
                 {QStringLiteral("ghs_jm"), QStringLiteral("简码")},
                 {QStringLiteral("ghs_note"), QStringLiteral("备注"), {}, true, 160},
                 {QStringLiteral("ck_name"), QStringLiteral("所属仓库")}};
    s.footerCaption = QStringLiteral("合计：  ");
    // Yields a row if the supplier appears in jxc_jhd or has a non-zero ghs_lwje. A supplier with
    // balance 0 and one jxc_jhd row gives one row; with balance 0 and no such row it gives none.
    // ifnull makes a null balance count as 0, and union merges the hits of both halves.
    s.businessSql = QStringLiteral("select ghs_sn from jxc_jhd where ghs_sn=:sn union select ghs_sn from jxc_ghsxx "
                                   "where ghs_sn=:sn and ifnull(ghs_lwje,0)<>0");
    s.importWindow = QStringLiteral("TF_Ghsgl_Import");
    s.copyButton = true;
    return s;
}

} // namespace

TF_Ghsgl::TF_Ghsgl(QWidget* parent) : PartyList(supplierListSpec(), parent) {}

// Each hook passes the dialog's own global pointer to keptForm and shows the dialog modally.
void TF_Ghsgl::showAddDialog() { ui::keptForm(F_Ghsgl_Add)->showModal(); }
void TF_Ghsgl::showModiDialog() { ui::keptForm(F_Ghsgl_Modi)->showModal(); }
void TF_Ghsgl::showSearchDialog() { ui::keptForm(F_Ghsgl_Search)->showModal(); }
void TF_Ghsgl::showCopyDialog() { ui::keptForm(F_Ghsgl_Copy)->showModal(); }
