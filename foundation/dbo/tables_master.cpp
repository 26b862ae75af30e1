// Tables of master data: goods with classes and prices, publishers, units,
// warehouses, suppliers, customers, regions, staff, departments, remarks and
// express companies. Rows with the code "100001" made here are built in: the
// master-data windows refuse to delete them.
#include "foundation/dbo/tabledef.h"

namespace {

// Makes the two rows from which the class tree grows. A class names its parent by holding the
// parent's gc_cid in its own gc_pid, so the numbers of both rows have to change together.
void goodsclassDefaults()
{
    // The root of the tree: its gc_pid of 0 matches neither gc_cid made here, and its gc_cid of 1
    // is what the next row points at.
    insertRow("jxc_goodsclass", {{"gc_sn", ""}, {"gc_name", "所有类别"}, {"gc_jm", "SYLB"}, {"gc_pid", 0}, {"gc_cid", 1}});
    // gc_pid 1 hangs this class under the root. The discount goods made by goodsDefaults carries
    // gc_cid 2 and so belongs here; renumbering this row alone would leave that goods pointing at
    // no class.
    insertRow("jxc_goodsclass", {{"gc_sn", "1000"}, {"gc_name", "默认类别"}, {"gc_jm", "MRLB"}, {"gc_pid", 1}, {"gc_cid", 2}});
}

// The row gives a value for each column in the jxc_goods text of addMasterTables, so nothing
// depends on what an insert does with an omitted column; a column added there wants a value here
// too. It leans on two other default rows: gc_cid 2 is the class 默认类别 from goodsclassDefaults, and
// ghs_sn "100001" is the supplier from ghsxxDefaults.
void goodsDefaults()
{
    // The discount goods: it balances document totals against what was paid and
    // is hidden from goods lists and stock.
    insertRow("jxc_goods", {{"g_sn", "00000000"},
                            {"g_name", "优惠商品"},
                            {"g_jm", "YHSP"},
                            {"g_jj", 0},
                            {"g_sj", 0},
                            {"g_sj1", 0},
                            {"g_sj2", 0},
                            {"g_sj3", 0},
                            {"g_sj4", 0},
                            {"g_sj5", 0},
                            {"g_lsj", 0},
                            {"g_zdkc", 0},
                            {"g_tjsp", 0},
                            {"g_sccs", ""},
                            {"g_bz", "在销售或进货有优惠时,平衡商品总额!"},
                            {"g_kc", 0},
                            {"g_scjj", 0},
                            {"g_cbj", 0},
                            {"g_cgpl", 0},
                            {"g_xspl", 0},
                            {"g_jy", 1},
                            {"bl", 0},
                            {"g_sy", 0},
                            {"g_tclb", 0},
                            {"g_tc", 0},
                            {"g_sptm", ""},
                            {"g_pjjj", 0},
                            {"g_zbq", ""},
                            {"g_dzll", 1},
                            {"g_hyj", 0},
                            {"g_tj", 0},
                            {"g_tjqx", 0},
                            {"g_ks", ""},
                            {"g_js", ""},
                            {"g_dxdz", 0},
                            {"g_updatepos", ""},
                            {"g_iszp", 0},
                            {"g_zpjf", 0},
                            {"gc_cid", 2},
                            {"gc_sn", ""},
                            {"dw_name", ""},
                            {"gg_name", ""},
                            {"color_name", ""},
                            {"gg_jm", ""},
                            {"color_jm", ""},
                            {"ghs_sn", "100001"}});
}

// Fills jxc_color with publishers: whatever the table is called, its rows are publishing houses.
// color_jm holds the pinyin initials of the name, typed by hand, so a changed name needs a changed
// color_jm as well.
void colorDefaults()
{
    static const char* const rows[][3] = {
        {"100001", "人民文学出版社", "RMWXCBS"},
        {"100002", "商务印书馆", "SWYSG"},
        {"100003", "中华书局", "ZHSJ"},
        {"100004", "三联书店", "SLSD"},
    };
    // The fixed day is written year first, so that comparing such texts also puts the dates in
    // order.
    for (const auto& r : rows)
        insertRow("jxc_color", {{"color_sn", r[0]}, {"color_name", r[1]}, {"color_jm", r[2]},
                                {"color_date", "2012-01-01"}, {"color_click", 0}});
}

// Goods keep the unit as text in dw_name and have no column for dw_sn, so renaming a unit in
// jxc_dw does not by itself reach the goods that use it.
void dwDefaults()
{
    static const char* const rows[][2] = {
        {"100001", "张"}, {"100002", "盒"}, {"100003", "袋"}, {"100004", "箱"}, {"100005", "册"}};
    for (const auto& r : rows)
        insertRow("jxc_dw", {{"dw_sn", r[0]}, {"dw_name", r[1]}});
}

// Goods refer to these rows by gg_name, not by gg_sn. The name is free text: "100g*24袋" is stored
// as it stands and nothing here splits it into a size and a count.
void ggxhDefaults()
{
    static const char* const rows[][2] = {{"100001", "500ml"}, {"100002", "100ml"}, {"100003", "100g*24袋"}};
    for (const auto& r : rows)
        insertRow("jxc_ggxh", {{"gg_sn", r[0]}, {"gg_name", r[1]}});
}

void ckxxDefaults()
{
    // ck_aname and ck_asn each hold a list in one text, with a comma after the last entry too:
    // "admin," is a list of one name. Without that comma, an entry appended later would run into
    // this one. ck_tele and ck_address get no value here.
    insertRow("jxc_ckxx", {{"ck_sn", "100001"},
                           {"ck_name", "主仓库"},
                           {"ck_jm", "ZCK"},
                           {"ck_fzr", "仓管员"},
                           {"ck_aname", "admin,"},
                           {"ck_asn", "100001,"},
                           {"ck_note", "各种商品"},
                           {"ck_default", 1},
                           {"ck_pos", 1}});
}

void ghsxxDefaults()
{
    // ck_sn "-1" with the name 所有仓库 means all warehouses. ckxxDefaults makes no warehouse with
    // that code, so an inner join on ck_sn would drop this supplier. The empty gt_name and z_name
    // leave it without a class and a region.
    insertRow("jxc_ghsxx", {{"ghs_sn", "100001"},
                            {"ghs_name", "普通供货商"},
                            {"ghs_jm", "PTGHS"},
                            {"ghs_note", "普通供货商为一些零碎的,不固定的商品供货商"},
                            {"ghs_lwje", 0},
                            {"ghs_default", 1},
                            {"ghs_pl", 0},
                            {"ck_sn", "-1"},
                            {"ck_name", "所有仓库"},
                            {"ghs_forbid", 0},
                            {"gt_name", ""},
                            {"z_name", ""}});
}

// A supplier refers to its class by gt_name alone, since jxc_ghsxx has no gt_sn column. Renaming a
// class therefore means renaming it in its suppliers too. None of the three is marked as default.
void ghstypeDefaults()
{
    static const char* const rows[][2] = {{"100001", "A级供货商"}, {"100002", "B级供货商"}, {"100003", "C级供货商"}};
    for (const auto& r : rows)
        insertRow("jxc_ghstype", {{"gt_sn", r[0]}, {"gt_name", r[1]}, {"gt_default", 0}});
}

void khxxDefaults()
{
    // Three links here are plain text that must agree with other default rows: kt_sn "1000" and
    // kt_name with the first row of khtypeDefaults, and kh_usn "100001," and kh_uname with the
    // employee from userDefaults. The staff lists end in a comma, like those of the warehouse, and
    // ck_sn "-1" again stands for all warehouses.
    insertRow("jxc_khxx", {{"kh_sn", "100001"},
                           {"kh_name", "普通客户"},
                           {"kh_jm", "PTKH"},
                           {"kh_lwje", 0},
                           {"kh_default", 1},
                           {"kh_pl", 0},
                           {"ck_sn", "-1"},
                           {"ck_name", "所有仓库"},
                           {"kh_forbid", 0},
                           {"kh_uname", "默认员工,"},
                           {"kh_usn", "100001,"},
                           {"kt_sn", "1000"},
                           {"kt_name", "零售客户"},
                           {"z_name", ""}});
}

// The codes start at 1000, not at 100001. The first row has to keep its code and name in step with
// khxxDefaults, because a customer stores both kt_sn and kt_name.
void khtypeDefaults()
{
    static const char* const rows[][2] = {{"1000", "零售客户"}, {"1001", "一级"}, {"1002", "二级"},
                                          {"1003", "三级"},     {"1004", "四级"}, {"1005", "五级"}};
    for (const auto& r : rows)
        insertRow("jxc_khtype", {{"kt_sn", r[0]}, {"kt_name", r[1]}, {"kt_default", 0}});
}

// No region is marked as default, and the default supplier and customer have an empty z_name, so
// none of these rows is in use at the start.
void zoneDefaults()
{
    static const char* const rows[][3] = {
        {"100001", "省会地区", "SHDQ"}, {"100002", "地市区域", "DSDQ"}, {"100003", "其他区域", "QTDQ"}};
    for (const auto& r : rows)
        insertRow("jxc_zone", {{"z_sn", r[0]}, {"z_name", r[1]}, {"z_jm", r[2]}, {"z_default", 0}});
}

void userDefaults()
{
    // The code and name appear again, each followed by a comma, in kh_usn and kh_uname of the
    // default customer; change them in both places. u_note and u_fdmc get no value here.
    insertRow("jxc_user", {{"u_sn", "100001"},
                           {"u_name", "默认员工"},
                           {"u_jm", "MRYG"},
                           {"u_duty", ""},
                           {"u_tele", ""},
                           {"u_address", ""},
                           {"u_tc", 0},
                           {"u_cgpl", 0},
                           {"u_xspl", 0},
                           {"u_cg", 1},
                           {"u_xs", 1},
                           {"u_kc", 1}});
}

void deptDefaults() { insertRow("jxc_dept", {{"de_sn", "100001"}, {"de_name", "默认部门"}}); }

// The codes are not written in the list but counted from the position: the first name gets 1001
// and the seventeenth 1017. Add new names at the end, since one put in the middle would shift the
// codes of those after it.
void kdgsDefaults()
{
    static const char* const names[] = {"EMS",      "顺丰快递", "中通快递", "申通快递", "天天快递", "星晨急便",
                                        "圆通速递", "韵达快运", "宅急送",   "中铁快运", "汇通快运", "信丰物流",
                                        "快捷快递", "德邦快递", "百世快运", "优速快递", "速腾快递"};
    int code = 1001;
    for (const char* name : names)
        insertRow("jxc_kdgs", {{"kg_sn", QString::number(code++)}, {"kg_name", QString::fromUtf8(name)}});
}

} // namespace

// Appends the definitions to out and leaves what is already there. Each one gives the table name,
// the column text, the index text and the function that makes the default rows, or nullptr for
// none. In the index text a semicolon separates indexes and a comma joins the columns of one:
// "gc_sn; gc_cid; gc_pid" is three indexes, "g_sn,hl_sn" is one. The functions are only handed
// over here, not called. No column text declares a foreign key, so links between tables hold only
// while the codes or names agree.
void addMasterTables(std::vector<TableDef>& out)
{
    out.push_back({"jxc_goodsclass",
                   "gc_sn varchar (16), gc_name nvarchar (64), gc_jm varchar (32), gc_pid int, gc_cid int",
                   "gc_sn; gc_cid; gc_pid", goodsclassDefaults});
    // Unit, specification and publisher are stored by name, the class by gc_cid and gc_sn, the
    // supplier by ghs_sn. The four indexes serve lookups by code, by g_sptm, by g_jm and by class;
    // a search by g_name has none.
    out.push_back({"jxc_goods",
                   "g_sn varchar (32), g_name nvarchar (64), g_jm varchar (32), g_jj numeric(28,6), g_sj numeric(28,6), "
                   "g_sj1 numeric(28,6), g_sj2 numeric(28,6), g_sj3 numeric(28,6), g_sj4 numeric(28,6), "
                   "g_sj5 numeric(28,6), g_lsj numeric(28,6), g_zdkc int, g_tjsp bit, g_sccs nvarchar (200), "
                   "g_bz nvarchar (200), g_kc numeric(28,6), g_scjj numeric(28,6), g_cbj numeric(28,6), g_cgpl int, "
                   "g_xspl int, g_jy bit, bl int, g_sy bit, g_tclb int, g_tc numeric(28,6), g_sptm varchar (64), "
                   "g_pjjj numeric(28,6), g_zbq varchar (64), g_dzll numeric(28,6), g_hyj numeric(28,6), "
                   "g_tj numeric(28,6), g_tjqx bit, g_ks varchar (32), g_js varchar (32), g_dxdz bit, "
                   "g_updatepos varchar (64), g_iszp bit, g_zpjf numeric(28,6), gc_cid int, gc_sn varchar (16), "
                   "dw_name nvarchar (64), gg_name nvarchar (64), color_name nvarchar (64), gg_jm varchar (64), "
                   "color_jm varchar (64), ghs_sn varchar (8)",
                   "g_sn; g_sptm; g_jm; gc_cid", goodsDefaults});
    out.push_back({"jxc_goodsprice", "gp_name varchar (32), gp_price numeric(28,6), g_sn varchar (32)", "g_sn", nullptr});
    out.push_back({"jxc_goodsremind",
                   "gr_mode varchar (1), gr_date varchar (64), gr_note text, gr_time varchar (32), gr_obj varchar (8), "
                   "a_name nvarchar (32), g_sn varchar (32)",
                   "g_sn", nullptr});
    out.push_back({"jxc_sptjb", "g_sn varchar (16), tj_rq varchar (32), tj_nr varchar (255), a_name nvarchar (32)",
                   "g_sn; tj_rq", nullptr});
    // One rate per goods and member class, hl_sn being the code used in jxc_hyfl. The joint index
    // also serves a search by g_sn alone, but not one by hl_sn alone.
    out.push_back({"jxc_dxdz", "g_sn varchar (32), hl_sn varchar (8), hl_dxzk numeric(28,6)", "g_sn,hl_sn", nullptr});
    // color_name has its own index besides the code, as goods carry the name and not color_sn.
    out.push_back({"jxc_color",
                   "color_sn varchar (8), color_name nvarchar (64), color_jm varchar (64), color_date varchar (32), "
                   "color_click int",
                   "color_sn; color_name", colorDefaults});
    out.push_back({"jxc_dw", "dw_sn varchar (8), dw_name nvarchar (64)", "dw_sn", dwDefaults});
    out.push_back({"jxc_ggxh", "gg_sn varchar (8), gg_name nvarchar (64)", "gg_sn", ggxhDefaults});
    out.push_back({"jxc_ckxx",
                   "ck_sn varchar (8), ck_name nvarchar (64), ck_jm varchar (32), ck_fzr varchar (32), "
                   "ck_aname nvarchar (200), ck_asn varchar (200), ck_tele varchar (32), ck_address nvarchar (64), "
                   "ck_note nvarchar (200), ck_default bit, ck_pos bit",
                   "ck_sn; ck_name", ckxxDefaults});
    out.push_back({"jxc_ghsxx",
                   "ghs_sn varchar (8), ghs_name nvarchar (128), ghs_jm varchar (128), ghs_lxr nvarchar (32), "
                   "ghs_tele varchar (64), ghs_address nvarchar (128), ghs_note nvarchar (200), "
                   "ghs_lwje numeric(28,6), ghs_default bit, ghs_pl int, ck_sn varchar (8), ck_name nvarchar (64), "
                   "ghs_forbid bit, gt_name nvarchar (32), z_name nvarchar (32)",
                   "ghs_sn; ghs_name; ck_sn", ghsxxDefaults});
    out.push_back({"jxc_ghstype", "gt_sn varchar (8), gt_name nvarchar (32), gt_default bit", "gt_sn", ghstypeDefaults});
    out.push_back({"jxc_ghslx", "lx_rq varchar (32), lx_note text, u_sn varchar (8), ghs_sn varchar (8)",
                   "ghs_sn; lx_rq; u_sn", nullptr});
    // ghs_sn needs the second index because it comes last in the first one, which therefore cannot
    // serve a search for all quotations of one supplier.
    out.push_back({"jxc_ghsbj",
                   "g_sn varchar (32), gb_bj numeric(28,6), ghs_sn varchar (8), gb_bjrq varchar (32), u_sn varchar (8), "
                   "a_name nvarchar (32), gb_note nvarchar (200)",
                   "g_sn,ghs_sn; ghs_sn; gb_bjrq", nullptr});
    out.push_back({"jxc_khxx",
                   "kh_sn varchar (8), kh_name nvarchar (128), kh_jm varchar (128), kh_lxr nvarchar (32), "
                   "kh_tele varchar (64), kh_address nvarchar (128), kh_note nvarchar (200), kh_lwje numeric(28,6), "
                   "kh_default bit, kh_pl int, ck_sn varchar (8), ck_name nvarchar (64), kh_forbid bit, "
                   "kh_uname nvarchar (200), kh_usn varchar (200), kt_sn varchar (8), kt_name nvarchar (32), "
                   "z_name nvarchar (32)",
                   "kh_sn; kh_name; ck_sn", khxxDefaults});
    out.push_back({"jxc_khtype", "kt_sn varchar (8), kt_name nvarchar (32), kt_default bit", "kt_sn", khtypeDefaults});
    out.push_back({"jxc_khlx", "lx_rq varchar (32), lx_note text, u_sn varchar (8), kh_sn varchar (8)",
                   "kh_sn; lx_rq; u_sn", nullptr});
    // Mirrors jxc_ghsbj with the customer in place of the supplier, down to the three indexes; the
    // column prefix changes from gb_ to kb_.
    out.push_back({"jxc_khbj",
                   "g_sn varchar (32), kb_bj numeric(28,6), kh_sn varchar (8), kb_bjrq varchar (32), u_sn varchar (8), "
                   "a_name nvarchar (32), kb_note nvarchar (200)",
                   "g_sn,kh_sn; kh_sn; kb_bjrq", nullptr});
    out.push_back({"jxc_zone", "z_sn varchar (8), z_name nvarchar (32), z_jm varchar (32), z_default bit",
                   "z_sn; z_name", zoneDefaults});
    out.push_back({"jxc_user",
                   "u_sn varchar (8), u_name nvarchar (32), u_jm varchar (32), u_duty nvarchar (32), u_tele varchar (32), "
                   "u_address nvarchar (128), u_note nvarchar (200), u_tc numeric(28,6), u_cgpl int, u_xspl int, "
                   "u_cg bit, u_xs bit, u_kc bit, u_fdmc varchar (64)",
                   "u_sn; u_name", userDefaults});
    out.push_back({"jxc_ywyrz", "rz_rq varchar (32), rz_note text, u_sn varchar (8)", "u_sn; rz_rq", nullptr});
    out.push_back({"jxc_dept", "de_sn varchar (8), de_name nvarchar (16)", "de_sn", deptDefaults});
    out.push_back({"jxc_djbz", "dj_sn varchar (8), dj_name nvarchar (32), dj_pl integer", "dj_sn", nullptr});
    out.push_back({"jxc_kdgs", "kg_sn varchar (8), kg_name nvarchar (64)", "kg_sn", kdgsDefaults});
}
