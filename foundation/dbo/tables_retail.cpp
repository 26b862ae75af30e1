// Tables of members and their cards, points and gifts, and the tables shared with
// the point-of-sale program: receipts and returns, lines being rung up, till and
// daily-close records and its settings.
#include "foundation/dbo/tabledef.h"
#include "foundation/para.h"

namespace {

// The card-less customer: every sale without a card is booked to this member.
void defaultsHyxx()
{
    // The class and the deposit rule are links by code: hl_sn "100001" is the row from
    // defaultsHyfl and hh_sn "100001" the one from defaultsHyyh, so all three functions must keep
    // the same codes. hy_sn is the key that receipts store, while hy_bh "0000" is a separate
    // number with its own index. The amounts and points start at 0. Columns not named here, such
    // as hy_mm and hy_dqrq, get no value.
    insertRow("jxc_hyxx", {{"hy_sn", QStringLiteral("100001")},
                           {"hy_bh", QStringLiteral("0000")},
                           {"hy_name", QStringLiteral("无卡客户")},
                           {"hy_status", 0},
                           {"hl_sn", QStringLiteral("100001")},
                           {"hh_sn", QStringLiteral("100001")},
                           {"hy_jf", 0.0},
                           {"hy_zhje", 0.0},
                           {"hy_ye", 0.0},
                           {"hy_zje", 0.0},
                           {"hy_jrrq", QStringLiteral("2010-01-01")},
                           {"hy_sj", 0},
                           {"hy_qx", 0},
                           {"hy_cs", 0},
                           {"hy_syje", 0.0},
                           {"hy_xjsyje", 0.0},
                           {"hy_glnl", 0},
                           {"hy_cg", 0},
                           {"hy_chk", 0}});
}

// The class that the card-less customer belongs to. Its code is repeated in defaultsHyxx, and
// jxc_dxdz stores rates under the same hl_sn, so renumbering it would cut both links.
void defaultsHyfl()
{
    // hl_zk starts at 1.0, unlike the two figures after it, which start at 0.0; do not reset it to
    // 0 as if that meant unset.
    insertRow("jxc_hyfl", {{"hl_sn", QStringLiteral("100001")},
                           {"hl_name", QStringLiteral("普通会员")},
                           {"hl_zk", 1.0},
                           {"hl_jfxx", 0.0},
                           {"hl_jfsx", 0.0}});
}

// The deposit rule that the card-less customer points at through hh_sn. It grants nothing extra:
// the amount credited is the amount paid times 1, so 100 paid in counts as 100.
void defaultsHyyh()
{
    // hh_note spells out in words the factor held in hh_yh1. The text is typed by hand and not
    // built from the number, so a factor of 1.1 would need a note ending in *1.1 as well. hh_zl
    // and hh_zlname go together in the same way, as number and label of one kind.
    insertRow("jxc_hyyh", {{"hh_sn", QStringLiteral("100001")},
                           {"hh_name", QStringLiteral("不优惠")},
                           {"hh_zl", 0},
                           {"hh_yh1", 1.0},
                           {"hh_yh2", 0.0},
                           {"hh_yh3", 0.0},
                           {"hh_zlname", QStringLiteral("存款优惠")},
                           {"hh_note", QStringLiteral("实际款=所付存款*1")}});
}

// Makes the single row of a settings table. jxc_jfsz has neither a code column nor an index, so
// nothing in the row tells it from a second one; calling this again would ask for another row, as
// it does not look for an existing one.
void defaultsJfsz()
{
    // The two dates are given as null strings, not as a blank text or a made-up day, so code that
    // reads them has to cope with no date being set. jf_jfgz is the only setting that does not
    // start at 0 or without a value.
    insertRow("jxc_jfsz", {{"jf_jfgz", 1},
                           {"jf_mfje", 0.0},
                           {"jf_djjf", 0},
                           {"jf_jsrjf", 0},
                           {"jf_jsrjl", 0},
                           {"jf_dbjf", 0},
                           {"jf_dbrq1", QString()},
                           {"jf_dbrq2", QString()},
                           {"jf_srjflx", 0},
                           {"jf_srjfbs", 0},
                           {"jf_srjfts", 0},
                           {"jf_yelj", 0},
                           {"jf_hysk", 0},
                           {"jf_qchy", 0},
                           {"jf_xgxf", 0},
                           {"jf_ick", 0},
                           {"jf_icktype", 0}});
}

// Also a settings table of one row without a key. The row names all ten columns of jxc_poscs, so
// no setting is left to chance on a new database; a column added to the table text wants its start
// value here.
void defaultsPoscs()
{
    // Values are paired with column names, so their order is free: pos_kxjk comes last here but
    // third in the table text. pos_jzqz and pos_jsqz are varchar columns and are therefore given
    // as text, "24" and "25", while the others are numbers.
    insertRow("jxc_poscs", {{"pos_qxjk", 0},
                            {"pos_jkzl", 0},
                            {"pos_dkqx", 1},
                            {"pos_tmlx", 0},
                            {"pos_jzqz", QStringLiteral("24")},
                            {"pos_jsqz", QStringLiteral("25")},
                            {"pos_jews", 2},
                            {"pos_djws", 2},
                            {"pos_zlws", 2},
                            {"pos_kxjk", 0}});
}

// pp_kd stays empty here: the upgrade sets the paper width.
void defaultsPosprint()
{
    // The header line and both footer lines are put together from prodBrand when the row is made,
    // and stored as finished text; a later change of the brand does not alter a row already
    // written. The columns are declared nvarchar (64), and each footer adds 9 characters of its
    // own, which leaves 55 for the brand. pp_khs and pp_fs are text because their columns are
    // varchar.
    insertRow("jxc_posprint", {{"pp_zjdy", 0},
                               {"pp_dkqx", 0},
                               {"pp_zdqz", 0},
                               {"pp_dyfs", 0},
                               {"pp_dyj", 0},
                               {"pp_bt1", prodBrand + QStringLiteral("旗舰店")},
                               {"pp_bt2", QStringLiteral("欢迎惠顾")},
                               {"pp_jz1", QStringLiteral("收银系统由") + prodBrand + QStringLiteral("软件提供")},
                               {"pp_jz2", prodBrand + QStringLiteral("软件，让零售更简单")},
                               {"pp_khs", QStringLiteral("2")},
                               {"pp_fs", QStringLiteral("1")},
                               {"pp_xfjf", 0},
                               {"pp_fkfs", 0},
                               {"pp_jedx", 0},
                               {"pp_bzxx", 1}});
}

// Gives each till function its key number, one row per function. The table has no code column, so
// a function can be recognised only by its gn_name: changing a label here also changes what other
// code would have to look for.
void defaultsGnb()
{
    // The eleven key numbers all differ. Keep it so when adding a function, since a lookup by
    // gn_jz could not tell two functions with the same number apart.
    const struct { const char* name; int key; } rows[] = {
        {"付款结账", 187}, {"修改折扣", 118}, {"修改数量", 115}, {"删除当前", 46}, {"删除全部", 34}, {"选择会员", 113},
        {"打开钱箱", 117}, {"挂单", 119},     {"解挂", 120},     {"锁定屏幕", 121}, {"浏览图片", 122}};
    // The labels are plain char texts in the source and are turned into QString as UTF-8, which
    // fits only while the file itself is compiled as UTF-8; the key number goes in as an int.
    for (const auto& r : rows)
        insertRow("jxc_gnb", {{"gn_name", QString::fromUtf8(r.name)}, {"gn_jz", r.key}});
}

// The size is stored as the text "14", because font_size is a varchar column; code that calculates
// with it has to convert it first.
void defaultsPosfont() { insertRow("jxc_posfont", {{"font_size", QStringLiteral("14")}}); }

} // namespace

// Several tables come in pairs of a document and its lines, joined by gl_djh, which is indexed on
// both sides: jxc_posxsd with jxc_posxssp for receipts, jxc_posthd with jxc_posthsp for returns,
// jxc_rjd with jxc_rjsp for daily closes. jxc_posxsd and jxc_posthd have the same columns in the
// same order, so a column added to one probably belongs in the other; the return lines have
// pos_xssl in addition. No foreign key ties lines to their document, so whoever deletes a document
// must remove its lines too.
void addRetailTables(std::vector<TableDef>& out)
{
    // The column text of a table is one string: the compiler joins neighbouring literals without
    // putting anything between them. So each piece but the last must end in a comma and a blank,
    // or two columns run together. The comma that starts the next line stands outside the quotes
    // and ends the column text; without it the index text would be glued on as if it were more
    // columns. The last two values are the index text and the function for default rows, with
    // nullptr for a table that has none.
    const TableDef defs[] = {
    {"jxc_hyxx",
     "hy_sn varchar (8), hy_fsn varchar (8), hy_bh varchar (32), hy_name nvarchar (32), "
     "hy_jm varchar (32), hy_status bit, hl_sn varchar (8), hh_sn varchar (8), hy_mm varchar (16), "
     "hy_jf numeric(28,6), hy_zhje numeric(28,6), hy_ye numeric(28,6), hy_zje numeric(28,6), "
     "hy_jrrq varchar (16), hy_dqrq varchar (16), hy_sj bit, hy_qx bit, hy_cs int, "
     "hy_syje numeric(28,6), hy_xjsyje numeric(28,6), hy_note nvarchar (200), hy_fd varchar (32), "
     "hy_fdzt varchar (32), hy_hyidkh varchar (32), hy_glnl int, hy_sex nvarchar (2), "
     "hy_sr varchar (16), hy_tele varchar (32), hy_mobile varchar (16), hy_email varchar (64), "
     "hy_zjlx nvarchar (64), hy_zjhm nvarchar (64), hy_dwzy nvarchar (64), hy_address nvarchar (64), "
     "hy_qtxx nvarchar (64), hy_cg bit, hy_chk bit"
     ,"hy_sn; hy_bh", defaultsHyxx},
    {"jxc_hyfl",
     "hl_sn varchar (8), hl_name nvarchar (32), hl_zk numeric(28,6), hl_jfxx numeric(28,6), "
     "hl_jfsx numeric(28,6)"
     ,"hl_sn", defaultsHyfl},
    {"jxc_hyyh",
     "hh_sn varchar (8), hh_name nvarchar (32), hh_zl int, hh_yh1 numeric(28,6), "
     "hh_yh2 numeric(28,6), hh_yh3 numeric(28,6), hh_zlname nvarchar (32), hh_note nvarchar (200)"
     ,"hh_sn", defaultsHyyh},
    {"jxc_hyjbxx",
     "hj_sn varchar (8), hj_jbid varchar (16), hj_jbmc nvarchar (32), hj_zkl numeric(28,6), "
     "hj_jfxx numeric(28,6), hj_jfsx numeric(28,6)"
     ,nullptr, nullptr},
    {"jxc_hyxf",
     "hy_sn varchar (8), xf_rq varchar (32), xf_je numeric(28,6), xf_yhje numeric(28,6), "
     "xf_xj numeric(28,6), xf_czk numeric(28,6), xf_xyk numeric(28,6), xf_djq numeric(28,6), "
     "xf_note nvarchar (200), xf_zt varchar (32), xf_fdzt varchar (32), xf_fd varchar (32), "
     "xf_id varchar (32), a_name nvarchar (32)"
     ,"hy_sn; xf_rq", nullptr},
    {"jxc_czxf",
     "hy_sn varchar (8), xf_je numeric(28,6), hy_rq varchar (32), a_admin nvarchar (32), "
     "hy_bz nvarchar (64)"
     ,"hy_sn", nullptr},
    {"jxc_hyxsd",
     "gl_djh varchar (16), hy_sn varchar (8), hy_xsrq varchar (32), hy_je numeric(28,6), "
     "a_name nvarchar (32), u_sn varchar (8), hy_note nvarchar (200), hy_zffs int, "
     "hy_xj numeric(28,6), hy_czk numeric(28,6), hy_yhk numeric(28,6), hy_djq numeric(28,6), "
     "hy_zfje numeric(28,6), hy_bcjf numeric(28,6), hy_jfye numeric(28,6), hy_zhje numeric(28,6), "
     "hy_zjf numeric(28,6)"
     ,"gl_djh; hy_sn", nullptr},
    {"jxc_hyxssp",
     "gl_djh varchar (16), g_sn varchar (32), hy_dj numeric(28,6), hy_sl numeric(28,6), "
     "hy_zje numeric(28,6), a_name nvarchar (32), hy_dzl numeric(28,6), hy_zhje numeric(28,6)"
     ,"gl_djh; g_sn", nullptr},
    {"jxc_jfsz",
     "jf_jfgz int, jf_mfje numeric(28,6), jf_djjf bit, jf_jsrjf int, jf_jsrjl int, jf_dbjf int, "
     "jf_dbrq1 varchar (32), jf_dbrq2 varchar (32), jf_srjflx int, jf_srjfbs int, jf_srjfts int, "
     "jf_yelj bit, jf_hysk bit, jf_qchy bit, jf_xgxf bit, jf_ick bit, jf_icktype int"
     ,nullptr, defaultsJfsz},
    {"jxc_jfdh",
     "hy_sn varchar (8), jf_xfjf numeric(28,6), jf_rq varchar (32), a_name nvarchar (32), "
     "jf_note nvarchar (200)"
     ,"hy_sn; jf_rq", nullptr},
    {"jxc_dhd",
     "gl_djh varchar (16), hy_sn varchar (8), dh_dhrq varchar (32), dh_sl numeric(28,6), "
     "dh_jf numeric(28,6), dh_note nvarchar (200), a_name nvarchar (32), ck_sn varchar (8)"
     ,"gl_djh; hy_sn; dh_dhrq", nullptr},
    {"jxc_dhzp",
     "gl_djh varchar (16), g_sn varchar (32), dh_zpjf numeric(28,6), dh_sl numeric(28,6), "
     "dh_jf numeric(28,6), a_name nvarchar (32)"
     ,"gl_djh; g_sn", nullptr},
    {"jxc_posxsd",
     "gl_djh varchar (16), hy_sn varchar (8), pos_xsrq varchar (32), kh_sn varchar (8), "
     "ck_sn varchar (8), pos_yfje numeric(28,6), pos_sfje numeric(28,6), pos_mlje numeric(28,6), "
     "a_name nvarchar (32), u_sn varchar (8), pos_note nvarchar (200), pos_zffs int, "
     "pos_xj numeric(28,6), pos_czk numeric(28,6), pos_yhk numeric(28,6), pos_djq numeric(28,6), "
     "pos_yhje numeric(28,6), pos_yhzkje numeric(28,6), pos_rjid varchar (32), "
     "pos_bcjf numeric(28,6), pos_jfye numeric(28,6), pos_zlje numeric(28,6), pos_zjf numeric(28,6)"
     // pos_rjid: the daily close finds the open receipts (no close yet) and its own ones
     ,"gl_djh; pos_xsrq; hy_sn; pos_rjid", nullptr},
    {"jxc_posxssp",
     "gl_djh varchar (16), g_sn varchar (32), pos_dj numeric(28,6), pos_sl numeric(28,6), "
     "pos_zje numeric(28,6), a_name nvarchar (32), pos_dzl numeric(28,6), pos_cbj numeric(28,6), "
     "pos_zcb numeric(28,6), pos_lsj numeric(28,6), pos_zhje numeric(28,6)"
     ,"gl_djh; g_sn", nullptr},
    {"jxc_posthd",
     "gl_djh varchar (16), hy_sn varchar (8), pos_xsrq varchar (32), kh_sn varchar (8), "
     "ck_sn varchar (8), pos_yfje numeric(28,6), pos_sfje numeric(28,6), pos_mlje numeric(28,6), "
     "a_name nvarchar (32), u_sn varchar (8), pos_note nvarchar (200), pos_zffs int, "
     "pos_xj numeric(28,6), pos_czk numeric(28,6), pos_yhk numeric(28,6), pos_djq numeric(28,6), "
     "pos_yhje numeric(28,6), pos_yhzkje numeric(28,6), pos_rjid varchar (32), "
     "pos_bcjf numeric(28,6), pos_jfye numeric(28,6), pos_zlje numeric(28,6), pos_zjf numeric(28,6)"
     // pos_rjid: the daily close finds the open receipts (no close yet) and its own ones
     ,"gl_djh; pos_xsrq; hy_sn; pos_rjid", nullptr},
    {"jxc_posthsp",
     "gl_djh varchar (16), g_sn varchar (32), pos_dj numeric(28,6), pos_xssl numeric(28,6), "
     "pos_sl numeric(28,6), pos_zje numeric(28,6), a_name nvarchar (32), pos_dzl numeric(28,6), "
     "pos_cbj numeric(28,6), pos_zcb numeric(28,6), pos_lsj numeric(28,6), pos_zhje numeric(28,6)"
     ,"gl_djh; g_sn", nullptr},
    {"jxc_lsxssptemp",
     "gl_djh varchar (16), g_sn varchar (32), ls_dj numeric(28,6), ls_sl numeric(28,6), "
     "ls_je numeric(28,6), ls_cbj numeric(28,6), ls_zcb numeric(28,6), ls_tax numeric(28,6), "
     "ls_taxdj numeric(28,6), ls_taxje numeric(28,6), ls_lsj numeric(28,6), ls_zje numeric(28,6), "
     "ls_cksl numeric(28,6), ls_qxsl numeric(28,6), a_name nvarchar (32), ls_dzl numeric(28,6), "
     "id2 int, ls_zhje numeric(28,6), ls_dhdj numeric(28,6), ls_dhbz int, ls_flag varchar (8), "
     "ghs_sn varchar (8), gl_djh2 varchar (16), ls_xsrq varchar (32)"
     ,"gl_djh; g_sn", nullptr},
    {"jxc_crk",
     "gl_djh varchar (16), crk_rq varchar (32), crk_flag varchar (1), crk_je numeric(28,6), "
     "crk_note nvarchar (200), a_name nvarchar (32), a_name2 nvarchar (32)"
     ,"gl_djh; crk_rq", nullptr},
    {"jxc_rjd",
     "gl_djh varchar (16), rj_rq varchar (32), rj_sl numeric(28,6), rj_je numeric(28,6), "
     "a_name nvarchar (32)"
     ,"gl_djh; rj_rq", nullptr},
    {"jxc_rjsp",
     "gl_djh varchar (16), rj_xsrq varchar (32), g_sn varchar (16), rj_sl numeric(28,6), "
     "rj_je numeric(28,6), a_name nvarchar (32)"
     ,"gl_djh; g_sn", nullptr},
    {"jxc_poshb",
     "jb_begintime varchar (32), jb_endtime varchar (32), a_name nvarchar (32), "
     "jb_xjje numeric(28,6), jb_czkje numeric(28,6), jb_yhkje numeric(28,6), jb_djqje numeric(28,6), "
     "jb_mlje numeric(28,6), jb_thje numeric(28,6), jb_rkje numeric(28,6), jb_ckje numeric(28,6), "
     "jb_xsje numeric(28,6), jb_yjje numeric(28,6), jb_sjje numeric(28,6), jb_note nvarchar (64)"
     ,nullptr, nullptr},
    {"jxc_jbgl",
     "jb_time varchar (32), jb_curruser nvarchar (32), jb_nextuser nvarchar (32), "
     "jb_jjzje numeric(28,6), jb_bbskzje numeric(28,6), jb_sjyyk numeric(28,6), "
     "jb_xfyyk numeric(28,6), jb_note nvarchar (200)"
     ,nullptr, nullptr},
    {"jxc_postable",
     "posnumber varchar (16), posname nvarchar (32), posunique varchar (32)"
     ,nullptr, nullptr},
    {"jxc_poscs",
     "pos_qxjk int, pos_jkzl int, pos_kxjk int, pos_dkqx bit, pos_tmlx int, pos_jzqz varchar (4), "
     "pos_jsqz varchar (4), pos_jews int, pos_djws int, pos_zlws int"
     ,nullptr, defaultsPoscs},
    {"jxc_posprint",
     "pp_zjdy bit, pp_dkqx bit, pp_zdqz bit, pp_dyfs int, pp_dyj int, pp_kd int, "
     "pp_bt1 nvarchar (64), pp_bt2 nvarchar (64), pp_jz1 nvarchar (64), pp_jz2 nvarchar (64), "
     "pp_khs varchar (2), pp_fs varchar (4), pp_xfjf bit, pp_fkfs bit, pp_jedx bit, pp_bzxx bit"
     ,nullptr, defaultsPosprint},
    {"jxc_gnb",
     "gn_name nvarchar (32), gn_jz int"
     ,nullptr, defaultsGnb},
    {"jxc_posfont",
     "font_size varchar (32)"
     ,nullptr, defaultsPosfont},
    {"jxc_poskx",
     "pos_com varchar (8)"
     ,nullptr, nullptr},
    };
    // Copies the definitions behind those already in out, in the order written above. The copies
    // are needed because defs is a local array that ends with this function; the string literals
    // they refer to live as long as the program.
    out.insert(out.end(), std::begin(defs), std::end(defs));
}
