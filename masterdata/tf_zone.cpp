/*
 * Describes the region list as data and leaves the behaviour to CodeListWindow. zoneListSpec
 * gathers the query, table, field prefix, columns, captions and messages in one CodeListSpec,
 * which the constructor hands to the base class.
 */
#include "masterdata/tf_zone.h"

TF_Zone* F_Zone = nullptr;

namespace {

CodeListSpec zoneListSpec()
{
    CodeListSpec s;
    s.objectName = QStringLiteral("F_Zone");
    s.query = QStringLiteral("Q_Zone");
    s.table = QStringLiteral("jxc_zone");
    s.prefix = QStringLiteral("z");
    s.columns = {{QStringLiteral("z_sn"), QStringLiteral("编号")},
                 {QStringLiteral("z_name"), QStringLiteral("所属地区")},
                 {QStringLiteral("z_jm"), QStringLiteral("简码")},
                 {QStringLiteral("z_default"), QStringLiteral("默认选择")}};
    s.tabCaption = QStringLiteral("所属地区设置");
    s.searchCaption = QStringLiteral("输入地区信息查询：");
    s.nameCaption = QStringLiteral("所属地区：");
    s.maxLength = 16;
    s.withJm = true;
    s.size = QSize(560, 420);
    s.nameRequired = QStringLiteral("地区名称必须填写！");
    // Regions are looked up by name, not by code, in both tables. The nested selects give each
    // table its own limit, so each lookup stops at its first match.
    s.inUseSql = QStringLiteral("select z_name from (select z_name from jxc_ghsxx where z_name=:n limit 1) "
                                "union select z_name from (select z_name from jxc_khxx where z_name=:n limit 1)");
    s.inUseMessage = QStringLiteral("该地区供货商在使用，不能删除！");
    s.deleteQuestion = QStringLiteral("您确定要删除当前地区吗！");
    s.deleteCaption = QStringLiteral("系统提示");
    return s;
}

} // namespace

TF_Zone::TF_Zone(QWidget* parent) : CodeListWindow(zoneListSpec(), parent) {}
