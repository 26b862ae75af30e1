// Tables of settings, operators and system: the one-row settings tables,
// operators and roles, the log, skins, tips, reminders, notes, the year-end
// summary, the branch identity, the import catalogue and the label layout.
#include "foundation/datamodule.h"
#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"

namespace {

// The builders may run before anything else has filled the product texts (tools, upgrade).
void ensureProductInfo()
{
    // Either text being empty triggers the fill, and once both are set the call is skipped, so
    // every builder that needs the texts can call this first at little cost. prodCompanyJc and
    // prodContact are not tested here; companyDefaults relies on them being set together with
    // these two.
    if (prodCompanyName.isEmpty() || prodBrand.isEmpty())
        setProductInfo();
}

// Writes the single settings row into an existing jxc_xtcs. Each pair is a column name and its
// starting number, and fields are found by name, so the order of the pairs is free. Of the columns
// declared in addSettingsTables, just cs_ts and cs_employdate have no pair and are left as append
// gives them.
void xtcsDefaults()
{
    // Appended through the shared select query so that the row is written the way
    // the settings window writes it; cs_employdate stays empty, so the next login
    // runs every upgrade step.
    static const std::pair<const char*, int> values[] = {
        {"cs_cgdj", 0},      {"cs_xsdj", 0},      {"cs_xgdj", 1},       {"cs_kc", 1},
        {"cs_ysdh", 0},      {"cs_spbh", 1},      {"cs_ct", 1},         {"cs_xt", 1},
        {"cs_cgyh", 0},      {"cs_xsyh", 0},      {"cs_shdj", 0},       {"cs_shtc", 0},
        {"cs_xjyh", 0},      {"cs_cbjs", 0},      {"cs_xsws", 2},       {"cs_posdj", 0},
        {"cs_tjcyjf", 0},    {"cs_posfkws", 2},   {"cs_posblur", 1},    {"cs_poshooktoday", 1},
        {"cs_barcode", 0},   {"cs_barunique", 0}, {"cs_zerocost", 0},   {"cs_possk", 0},
        {"cs_xsjgts", 1},    {"cs_djsh", 0},      {"cs_employ", 1},     {"cs_employts", 0},
        {"cs_kp", 0},        {"cs_hs", 0},        {"cs_tax", 0},        {"cs_sms", 0},
        {"cs_hcj", 0},       {"cs_sprk", 0},      {"cs_spck", 0},       {"cs_lsj", 0},
        {"cs_scjh", 0},      {"cs_scrk", 0},      {"cs_spcz", 0},       {"cs_dbdj", 0},
        {"cs_jhzk", 0},      {"cs_zdzk", 0},      {"cs_ht", 0},         {"cs_kddy", 0},
        {"cs_fzdw", 0},      {"cs_cgje", 0},      {"cs_xsje", 0},       {"cs_activate", 1},
        {"cs_activatets", 1}, {"cs_djrq", 0},     {"cs_djzddy", 0},     {"cs_djzddysl", 0},
        {"cs_tmzdsc", 0},    {"cs_tmtype", 0},    {"cs_tmscff", 0},     {"cs_posrq", 0},
    };
    // The condition 1>2 is false for every row, so this fetches no data but still gives the query
    // its columns, which fieldByName needs below. Opening it also closes whatever QuerySelect held
    // before, so a caller must not be in the middle of reading that query.
    openSelectSql(QStringLiteral("select * from jxc_xtcs where 1>2"));
    // This must be a reference to the very data set openSelectSql has just opened; the new row is
    // built in it.
    db::DataSet& q = DM().QuerySelect;
    q.append();
    for (const auto& [field, value] : values)
        q.fieldByName(QString::fromLatin1(field)).setValue(value);
    // The values set above belong to the pending row until post, so post has to come after the
    // loop and before close.
    q.post();
    q.close();
}

void companyDefaults()
{
    // Must come before insertRow, because the product texts are read while its argument list is
    // built; filling them later would leave empty names in the row.
    ensureProductInfo();
    insertRow("jxc_company", {{"c_sn", "100001"},
                              {"c_name", prodCompanyName},
                              {"c_jc", prodCompanyJc},
                              {"c_tele", prodContact},
                              {"c_address", ""}});
}

void adminDefaults()
{
    // r_sn has to equal the r_sn written by roleDefaults, otherwise the first operator would point
    // to a role that does not exist. The name "admin" is likewise repeated in skinDefaults. a_fdmc
    // is not given a value here.
    insertRow("jxc_admin", {{"a_sn", "100001"}, {"a_name", "admin"}, {"r_sn", "100001"}, {"a_pwd", ""}, {"a_zreoje", 0}});
}

void roleDefaults()
{
    // One string of 32 ones serves all seven rights columns of the administrator role. The columns
    // are declared varchar (64), so the string fills half of the declared width.
    const QString all(32, QLatin1Char('1'));
    insertRow("jxc_role", {{"r_sn", "100001"},
                           {"r_name", "系统管理员"},
                           {"cggl", all},
                           {"xsgl", all},
                           {"kcgl", all},
                           {"wlzk", all},
                           {"tjgl", all},
                           {"rcgl", all},
                           {"qtcz", all}});
}

// The row belongs to an operator by name, not by number, so a_name must stay the same text as in
// adminDefaults.
void skinDefaults() { insertRow("jxc_skin", {{"skin_name", "iMaginary"}, {"a_name", "admin"}}); }

void mrytDefaults()
{
    // Each tip becomes one jxc_mryt row and must fit mr_ts, declared as nvarchar (200). The rows
    // carry no sequence number; array order is just the order of insertion.
    static const char* const tips[] = {
        "同一个操作员不可以同时在不同的机器上登录，因为系统要记录正在操作的操作员。保存单据时会保存呢操作员的信息，如果同时登录可能会造成单据信息的重复。",
        "商品的自动编号规则：例如商品编号28000010，其中28是该商品的类别号，000010是该类商品的序号，由000001开始向后排。",
        "把某个常用的仓库、供货商、客户设置为默认的，可以提高工作效率。如：打开商品销售窗口，客户名称显示的将是默认客户，仓库显示的也将是默认仓库。",
        "普通供货商是指那些零散的，或者是因为某种原因不能记录下具体信息的商品供应商，统称为普通供货商。",
        "普通客户是指那些零散的，或者是因为某种原因不能记录下具体信息的客户,统称为普通客户。",
        "经办人和业务员指的是同一类型的员工，都是在员工设置中增加，如果增加了一个员工，在开单窗口的经办人后将会列出该员工。",
        "在程序正式使用前要进行期初建帐，首先确定程序没有进行过采购或销售等业务。在“系统设置”中点击“系统维护”按钮，在出现的窗口中选择期初建帐功能。",
        "在系统设置中点击“系统维护”按钮，在打开的窗口中点击“修改密码”即可修改当前操作员的密码。",
        "系统中默认采用小单位，即以销售时的最小销售单位为准；采购进货时的进货单位也是以最小单位为准。",
        "供货商或客户的期初应付或期初应收金额，可以在往来帐款模块的应付登记和应收登记中输入。",
        "系统对商品成本价，采用加权平均算法! ",
        "各功能中的制单和审核的操作权限是分离的，有审核权限的用户才可以审核单据!",
        "在往来帐款中逐笔记录与供货商或客户之间的往来帐款，可以直观的看出供货商与客户的应付应收款发生情况! ",
        "在\"进销存统计\"功能中，可以查询不同商品的在不同的仓库的发生变化的明细信息，可以准确看出该商品在各个仓库的变化及库存情况! ",
        "单据在未审核状态可以删除，审核过的单据不能删除。单据只有在审核通过之后才会使库存、往来帐款等信息发生变化。已审核的单据可以取消审核!",
        "系统中的商品进价可以屏蔽，使有些用户不能看到进价，确保某些信息的保密与安全。 ",
    };
    // The literals hold UTF-8 bytes, so they are decoded with fromUtf8; reading them as Latin-1
    // would turn each Chinese character into several wrong ones. All tips start with the same
    // state and date.
    for (const char* tip : tips)
        insertRow("jxc_mryt", {{"mr_ts", QString::fromUtf8(tip)}, {"mr_state", "0"}, {"mr_rq", "2011-1-1"}});
}

// Both columns are varchar (1), so the flags are written as the texts "1" and "0", not as numbers.
void txdispDefaults() { insertRow("jxc_txdisp", {{"t_mryt", "1"}, {"t_sjtx", "0"}}); }

void fdDefaults()
{
    // The branch name below is built from prodBrand, so the brand must be filled first or the name
    // would be the bare suffix.
    ensureProductInfo();
    insertRow("jxc_fd", {{"fd_sn", "100001"}, {"fd_name", prodBrand + QStringLiteral("旗舰店")}, {"fd_dcrq", ""}});
}

// Unpacks the field lists into one jxc_import row per field: 17 for jxc_goods, 7 each for
// jxc_ghsxx and jxc_khxx, 16 for jxc_hyxx and 6 for jxc_dbsp, 53 in all. A heading belongs to a
// field within its table: g_name is headed 商品名称 in jxc_goods but 名称 in jxc_dbsp, so a field id
// alone does not identify a row.
void importDefaults()
{
    struct Entry {
        const char* table;
        const char* pairs;   // field:heading;...
    };
    // Pairs are joined by semicolons with none after the last. The split keeps empty parts, so a
    // trailing semicolon would add a row with an empty field id and heading.
    static const Entry entries[] = {
        {"jxc_goods", "g_sn:商品编号;g_name:商品名称;g_sptm:商品条码;dw_name:单位;gg_name:作者;color_name:出版商;"
                      "g_zdkc:最低库存;g_kc:期初库存;g_jj:商品进价;g_sj:预设售价;g_sj1:一级价格;g_sj2:二级价格;"
                      "g_sj3:三级价格;g_sj4:四级价格;g_sj5:五级价格;g_lsj:零售价;g_bz:备注"},
        {"jxc_ghsxx", "ghs_name:供货商名称;ghs_lxr:联系人;ghs_tele:联系电话;gt_name:供货商类型;z_name:所属地区;"
                      "ghs_address:联系地址;ghs_note:备注"},
        {"jxc_khxx", "kh_name:客户名称;kh_lxr:联系人;kh_tele:联系电话;kt_name:客户类型;z_name:所属地区;"
                     "kh_address:联系地址;kh_note:备注"},
        {"jxc_hyxx", "hy_bh:会员卡号;hy_name:会员姓名;hy_mm:会员密码;hy_sex:性别;hy_sr:出生日期;hy_jf:会员积分;"
                     "hy_zhje:卡内金额;hy_zje:累计消费;hy_jrrq:加入日期;hy_dwzy:单位职业;hy_mobile:移动电话;"
                     "hy_tele:固定电话;hy_email:电子邮件;hy_zjlx:证件类型;hy_zjhm:证件号码;hy_address:联系地址"},
        {"jxc_dbsp", "g_sn:商品编号;g_name:名称;dw_name:单位;gg_name:规格型号;color_name:颜色;db_sl:数量"},
    };
    for (const auto& e : entries) {
        for (const QString& pair : QString::fromUtf8(e.pairs).split(QLatin1Char(';'))) {
            // For "g_sn:商品编号" the colon is at 4, so left(4) gives g_sn and mid(5) the heading.
            // Without a colon the index is -1, and both calls return the whole text, which would
            // then land in both columns.
            const int colon = int(pair.indexOf(QLatin1Char(':')));
            insertRow("jxc_import", {{"i_fieldid", pair.left(colon)},
                                     {"i_fieldname", pair.mid(colon + 1)},
                                     {"i_tablename", QString::fromLatin1(e.table)}});
        }
    }
}

// Writes the one label layout row and gives every column of jxc_tmdy a value, so a column added to
// the table needs an entry here too.
void tmdyDefaults()
{
    ensureProductInfo();
    // The vertical values depend on each other: the code starts at 50 and is 50 high, so it ends
    // at 100, which is where tm_foottop puts the footer. Changing one of the three calls for
    // checking the others.
    insertRow("jxc_tmdy", {{"tm_width", 100},        {"tm_height", 30},
                           {"tm_num", 1},            {"tm_padding", 150},
                           {"tm_titledisp", 1},      {"tm_title", prodBrand + QStringLiteral("软件标题")},
                           {"tm_titleleft", 2},      {"tm_titletop", 2},
                           {"tm_titlepadding", 2},   {"tm_titlealign", 0},
                           {"tm_code", "1234567890"}, {"tm_codeleft", 2},
                           {"tm_codetop", 50},       {"tm_codeheight", 50},
                           {"tm_codetype", 14},      {"tm_codedisp", 1},
                           {"tm_footdisp", 1},       {"tm_foot", prodBrand + QStringLiteral("软件脚注")},
                           {"tm_footleft", 2},       {"tm_foottop", 100},
                           {"tm_footpadding", 2},    {"tm_footalign", 0}});
}

} // namespace

// Appends the definitions to the caller's list and keeps what is already in it. An entry holds the
// table name, its column declarations, a semicolon-separated column list or null, and the routine
// for the starting rows or null. The routines are only stored here, not called, so building the
// list touches no database.
void addSettingsTables(std::vector<TableDef>& out)
{
    // These names must match the pairs in xtcsDefaults: a column renamed here must be renamed
    // there, and a new one gets no starting value until a pair is added.
    out.push_back({"jxc_xtcs",
                   "cs_cgdj int, cs_xsdj int, cs_xgdj bit, cs_kc bit, cs_ysdh bit, cs_spbh bit, cs_ct bit, cs_xt bit, "
                   "cs_cgyh int, cs_xsyh int, cs_shdj bit, cs_shtc bit, cs_xjyh bit, cs_cbjs int, cs_xsws int, "
                   "cs_ts varchar (64), cs_posdj bit, cs_tjcyjf bit, cs_posfkws int, cs_posblur bit, cs_poshooktoday bit, "
                   "cs_barcode bit, cs_barunique bit, cs_zerocost bit, cs_possk bit, cs_xsjgts int, cs_djsh int, "
                   "cs_employ bit, cs_employts int, cs_employdate varchar (20), cs_kp bit, cs_hs bit, "
                   "cs_tax numeric(28,6), cs_sms bit, cs_hcj bit, cs_sprk bit, cs_spck bit, cs_lsj bit, cs_scjh bit, "
                   "cs_scrk bit, cs_spcz bit, cs_dbdj int, cs_jhzk bit, cs_zdzk numeric(28,6), cs_ht bit, cs_kddy bit, "
                   "cs_fzdw bit, cs_cgje int, cs_xsje int, cs_activate bit, cs_activatets int, cs_djrq int, "
                   "cs_djzddy bit, cs_djzddysl int, cs_tmzdsc bit, cs_tmtype int, cs_tmscff int, cs_posrq bit",
                   nullptr, xtcsDefaults});
    out.push_back({"jxc_company",
                   "c_sn varchar (8), c_name nvarchar (32), c_jc nvarchar (32), c_tele varchar (32), c_address nvarchar (128)",
                   nullptr, companyDefaults});
    // With no routine in the last place, this table has no starting row, unlike jxc_xtcs or
    // jxc_company, so readers must cope with it being empty.
    out.push_back({"jxc_backup", "back_auto bit, back_sj int, back_days int, back_path nvarchar (200), back_exit bit",
                   nullptr, nullptr});
    out.push_back({"jxc_admin",
                   "a_sn varchar (8), a_name nvarchar (32), r_sn varchar (8), a_zreoje numeric(28,6), a_pwd varchar (32), "
                   "a_fdmc varchar (64)",
                   "a_name; a_sn; r_sn", adminDefaults});
    out.push_back({"jxc_role",
                   "r_sn varchar (8), r_name nvarchar (32), cggl varchar (64), xsgl varchar (64), kcgl varchar (64), "
                   "wlzk varchar (64), tjgl varchar (64), rcgl varchar (64), qtcz varchar (64)",
                   "r_sn", roleDefaults});
    out.push_back({"jxc_log", "log_time varchar (32), a_name nvarchar (32), log_note nvarchar (200)", "log_time; a_name",
                   nullptr});
    out.push_back({"jxc_skin", "skin_name varchar (64), a_name nvarchar (32)", "a_name", skinDefaults});
    out.push_back({"jxc_mryt", "mr_ts nvarchar (200), mr_state varchar (1), mr_rq varchar (32)", nullptr, mrytDefaults});
    out.push_back({"jxc_txdisp", "t_mryt varchar (1), t_sjtx varchar (1)", nullptr, txdispDefaults});
    out.push_back({"jxc_tx",
                   "tx_dx varchar (8), tx_fs int, tx_sj varchar (64), tx_note text, tx_tjsj varchar (32), "
                   "a_name nvarchar (32), tx_lb int, g_sn varchar (32)",
                   "tx_dx; g_sn", nullptr});
    out.push_back({"jxc_bqjl", "bq_txt text, bq_flag varchar (8)", nullptr, nullptr});
    out.push_back({"jxc_nj",
                   "nj_jsrq varchar (16), nj_year varchar (4), nj_xm nvarchar (32), nj_ds int, nj_sl numeric(28,6), "
                   "nj_je numeric(28,6)",
                   nullptr, nullptr});
    out.push_back({"jxc_fd", "fd_sn varchar (8), fd_name varchar (64), fd_dcrq varchar (32)", nullptr, fdDefaults});
    out.push_back({"jxc_lsfdxx",
                   "fd_sn varchar (8), fd_name varchar (64), fd_lxr varchar (32), fd_tele varchar (32), "
                   "fd_address varchar (128), fd_note nvarchar (200)",
                   nullptr, nullptr});
    // The rows of five target tables share this one table, and i_tablename tells them apart.
    out.push_back({"jxc_import", "i_fieldid varchar (32), i_fieldname varchar (32), i_tablename varchar (32)",
                   "i_tablename", importDefaults});
    out.push_back({"jxc_tmdy",
                   "tm_width int, tm_height int, tm_num int, tm_padding int, tm_titledisp bit, tm_title varchar (64), "
                   "tm_titleleft int, tm_titletop int, tm_titlepadding int, tm_titlealign int, tm_code varchar (64), "
                   "tm_codeleft int, tm_codetop int, tm_codeheight int, tm_codetype int, tm_codedisp bit, "
                   "tm_footdisp bit, tm_foot varchar (64), tm_footleft int, tm_foottop int, tm_footpadding int, "
                   "tm_footalign int",
                   nullptr, tmdyDefaults});
}
