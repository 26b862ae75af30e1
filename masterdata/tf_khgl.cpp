/*
 * Describes the customer list to the shared PartyList through one specification: its SQL, columns,
 * captions and the query that looks for business with a customer. The three overrides open the
 * add, modify and search dialogs. Before the first two, the global openFrom records which one is
 * showing, because the customer type window later uses it to find the dialog to update.
 */
#include "masterdata/tf_khgl.h"
#include "foundation/globals.h"
#include "masterdata/tf_khgl_add.h"
#include "masterdata/tf_khgl_modi.h"
#include "masterdata/tf_khgl_search.h"

TF_Khgl* F_Khgl = nullptr;

namespace {

PartyListSpec customerListSpec()
{
    PartyListSpec s;
    s.objectName = QStringLiteral("F_Khgl");
    s.caption = QStringLiteral("客户信息");
    s.word = QStringLiteral("客户");
    s.query = QStringLiteral("Q_Khxx");
    s.table = QStringLiteral("jxc_khxx");
    s.prefix = QStringLiteral("kh");
    s.typeField = QStringLiteral("kt_name");
    // a customer whose type code has no type row is not listed
    s.listSql = QStringLiteral("select a.*,b.kt_name as ktname from jxc_khxx a,jxc_khtype b where a.kt_sn=b.kt_sn "
                               "order by a.id");
    // Whatever condition replaces %1, customers with ck_sn '-1' stay listed. The parentheses
    // matter: "and" binds tighter than "or", so without them rows meeting %1 would skip the type
    // join and appear once for each type.
    s.boundListSql = QStringLiteral("select a.*,b.kt_name as ktname from jxc_khxx a,jxc_khtype b where a.kt_sn=b.kt_sn "
                                    "and (a.ck_sn='-1' or %1) order by a.id");
    s.boundColumn = QStringLiteral("a.ck_sn");
    // ktname is the name from the type row. The alias keeps it apart from the customer's own
    // kt_name, which a.* already brings in.
    s.columns = {{QStringLiteral("kh_name"), QStringLiteral("客户名称"), {}, true, 180},
                 {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                 {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                 {QStringLiteral("ktname"), QStringLiteral("客户类型")},
                 {QStringLiteral("z_name"), QStringLiteral("所属地区")},
                 {QStringLiteral("kh_lwje"), QStringLiteral("我方应收金额"), QStringLiteral("0.00"), true, 0,
                  ui::Summary::None, true},
                 {QStringLiteral("kh_address"), QStringLiteral("联系地址"), {}, true, 180},
                 {QStringLiteral("kh_default"), QStringLiteral("默认客户")},
                 {QStringLiteral("kh_forbid"), QStringLiteral("禁用")},
                 {QStringLiteral("kh_jm"), QStringLiteral("简码")},
                 {QStringLiteral("kh_note"), QStringLiteral("备注"), {}, true, 160},
                 {QStringLiteral("kh_uname"), QStringLiteral("业务员")},
                 {QStringLiteral("ck_name"), QStringLiteral("所属仓库")}};
    s.width = 1000;
    s.footerCaption = QStringLiteral("合计：");
    // Gives the customer's code if it occurs in jxc_lsxsd or jxc_posxsd, or if kh_lwje is not
    // zero. With no slips, a kh_lwje of null or 0 gives no row, while -5 gives one; union merges
    // repeats into a single row.
    s.businessSql = QStringLiteral("select kh_sn from jxc_lsxsd where kh_sn=:sn union select kh_sn from jxc_posxsd "
                                   "where kh_sn=:sn union select kh_sn from jxc_khxx where kh_sn=:sn and "
                                   "ifnull(kh_lwje,0)<>0");
    s.importWindow = QStringLiteral("TF_Khgl_Import");
    return s;
}

} // namespace

TF_Khgl::TF_Khgl(QWidget* parent) : PartyList(customerListSpec(), parent) {}

void TF_Khgl::showAddDialog()
{
    // Must be set before showModal, which does not return until the dialog closes; the type window
    // reads it in the meantime.
    openFrom = QStringLiteral("khgl_add");
    ui::keptForm(F_Khgl_Add)->showModal();
}

void TF_Khgl::showModiDialog()
{
    openFrom = QStringLiteral("khgl_modi");
    ui::keptForm(F_Khgl_Modi)->showModal();
}

void TF_Khgl::showSearchDialog() { ui::keptForm(F_Khgl_Search)->showModal(); }
