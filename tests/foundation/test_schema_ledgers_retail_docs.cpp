// The tables of ledgers, retail and customer documents as the prepared data file
// holds them, and the clearing drivers that rebuild them.
#include "../support/program_folder.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using testing_support::DbTest;

namespace {

// Runs a query on the program's connection and flattens each row into one string with a bar
// between the cells, so a result can be compared with a literal list. A row of 1, 100001 and 现金
// becomes "1|100001|现金". An empty cell leaves nothing between its bars, and a query without rows
// gives an empty list.
QStringList rowsOf(const QString& sql)
{
    db::DataSet ds(&ADOConn());
    ds.setSql(sql);
    ds.open();
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ds.fieldCount(); ++c)
            cells << ds.cellText(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Every table of the file: its create statement and indexes, then its rows in id order.
QMap<QString, QString> dumpFile()
{
    // The map sorts by table name, so two dumps compare equal even when the tables were created in
    // a different order.
    QMap<QString, QString> out;
    // The list includes SQLite's own tables. One of them, sqlite_sequence, holds the last id
    // handed out by each autoincrement table, so comparing two whole dumps also compares where the
    // id counters stand, not just the visible rows.
    for (const QString& t : rowsOf(QStringLiteral("select name from sqlite_master where type='table'"))) {
        // In descending order of type, "table" comes before "index", which puts the create
        // statement ahead of the indexes. The indexes follow by name, so the order they were
        // created in does not matter. An index that SQLite makes by itself has a null statement,
        // and coalesce turns that into an empty line that still counts in the comparison.
        QStringList parts = rowsOf(QStringLiteral("select coalesce(sql,'') from sqlite_master where tbl_name='%1' "
                                                  "order by type desc,name").arg(t));
        // For the tables with an integer primary key, rowid is the id. Sorting by rowid rather
        // than id lets the same query read SQLite's own tables too, which have no id column.
        parts += rowsOf(QStringLiteral("select * from [%1] order by rowid").arg(t));
        out.insert(t, parts.join(QLatin1Char('\n')));
    }
    return out;
}

// Compares two dumps table by table, so a failure names the table that differs.
void expectSameFile(const QMap<QString, QString>& actual, const QMap<QString, QString>& expected)
{
    // This catches a table that exists on one side alone. The loop below walks the expected names,
    // so a surplus table in the actual dump would not show up there. The check does not stop the
    // function, and the differing tables are still named afterwards.
    EXPECT_EQ(actual.keys(), expected.keys());
    // A table missing from the actual dump yields an empty text here, which differs from the
    // expected one and is reported under its name.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(actual.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
}

// Tables of the other half of the schema that these tests write into. When their
// builders are not in this build yet, a stand-in holds just the columns used here.
void ensureTable(const QString& table, const QString& columns)
{
    // A table that is already there stays untouched, whatever its columns are, so the real one
    // wins over the small one and repeated calls do no harm. A test that needs a further column
    // has to add it to the list passed in, which has an effect only when the table is created
    // here.
    if (!ADOConn().tableExists(table))
        execSql(QStringLiteral("create table [%1] ([id] integer primary key autoincrement, %2)").arg(table, columns));
}

void ensureMasterTables()
{
    // The columns named here are those that the business rows and the stock total test fill in or
    // read. Code that inserts into these three tables calls this function first, so that the
    // insert finds a table in either kind of build.
    ensureTable(QStringLiteral("jxc_goods"), QStringLiteral("g_sn varchar(32), g_name nvarchar(64), g_kc REAL"));
    ensureTable(QStringLiteral("jxc_khxx"), QStringLiteral("kh_sn varchar(8), kh_name nvarchar(64)"));
    ensureTable(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs_sn varchar(8), ghs_name nvarchar(128)"));
}

bool masterBuildersPresent()
{
    // The question is whether a builder is registered, not whether the table exists. After
    // ensureMasterTables the goods, customer and supplier tables exist in any case, but without a
    // builder a driver could not bring them back to their default rows. The first missing builder
    // settles the answer.
    for (const char* t : {"jxc_goods", "jxc_ghsxx", "jxc_ghstype", "jxc_zone", "jxc_khxx", "jxc_khtype"})
        if (!hasTableBuilder(QString::fromLatin1(t)))
            return false;
    return true;
}

// The default cash rows carry the day on which they were written, so their expected texts need the
// current date in the same year-month-day form. It is the local date, not UTC.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Adds nothing to the base fixture and gives these tests their suite name. The folder member that
// the last test replaces is inherited.
class Schema : public DbTest {};

// Each table: its columns after id, in order, with the type each is stored with.
TEST_F(Schema, EveryTableHasItsColumnsInOrder)
{
    // The leading id column is left out because it is checked separately. The rest is compared as
    // one text, so order, type, length and the comma with one space all count, while upper and
    // lower case do not. Neighbouring literals are glued together, which is why each continued
    // line ends with a comma and a space. A new column belongs at its real position: appending it
    // here while the builder puts it in the middle fails the test.
    const struct { const char* table; const char* columns; } cases[] = {
    {"jxc_goodslist",
     "gl_flag varchar(8), gl_djh varchar(16), gl_kdrq varchar(32), g_sn varchar(32), "
     "g_name nvarchar(64), g_jm varchar(32), dw_name nvarchar(64), gl_dj REAL, gl_cbj REAL, "
     "gl_zcb REAL, gl_sl REAL, gl_dzl REAL, gl_zje REAL, gl_je REAL, gl_tax REAL, "
     "gl_taxdj REAL, gl_taxje REAL, gl_lsj REAL, gl_lr REAL, gl_qxsl REAL, "
     "gl_checker nvarchar(32), gl_chkrq varchar(16), gl_sqsl REAL, gl_sqje REAL, "
     "gl_pjjj REAL, gl_kc REAL, gl_kczje REAL, gl_note nvarchar(200), u_name nvarchar(32), "
     "a_name nvarchar(32), ck_sn varchar(8), ck_name nvarchar(64), ghs_sn varchar(8), "
     "ghs_name nvarchar(128), gg_name nvarchar(64), color_name nvarchar(64), gl_sysl REAL, "
     "id2 int, gl_djh2 varchar(16), gl_fdmc varchar(64), gl_dqkc REAL"},
    {"jxc_kcsp",
     "kc_sl REAL, kc_cbj REAL, kc_zsl REAL, kc_xssl REAL, g_sn varchar(32), ck_sn varchar(8)"},
    {"jxc_kcjs",
     "js_rq varchar(16), js_sl REAL, js_zje REAL, js_xssl REAL, js_xsje REAL, js_cgsl REAL, "
     "js_cgje REAL, js_xslr REAL, js_xscb REAL, ck_sn varchar(8)"},
    {"jxc_ckjth",
     "g_sn varchar(32), jt_sl REAL, ghs_name nvarchar(128), jt_flag varchar(1), "
     "jt_rq varchar(32)"},
    {"jxc_ysyfk",
     "gl_djh varchar(16), k_rq varchar(32), k_fkfs varchar(32), k_yfje REAL, k_sfje REAL, "
     "k_qcje REAL, k_yhje REAL, k_ljje REAL, k_flag int, k_type varchar(4), "
     "k_djlx varchar(4), k_djtxt nvarchar(16), gl_djh2 varchar(16), k_note nvarchar(200), "
     "u_sn varchar(8), a_name nvarchar(32), k_ghskh varchar(8)"},
    {"jxc_ysyfk_dj",
     "gl_djh varchar(16), k_rq varchar(32), k_fkfs varchar(32), k_yfje REAL, k_sfje REAL, "
     "k_qcje REAL, k_yhje REAL, k_ljje REAL, k_flag int, k_type varchar(4), "
     "k_djlx varchar(4), k_djtxt nvarchar(16), gl_djh2 varchar(16), k_note nvarchar(200), "
     "k_check bit, k_checker nvarchar(32), k_chkrq varchar(16), u_sn varchar(8), "
     "a_name nvarchar(32), k_ghskh varchar(8)"},
    {"jxc_ghsfk",
     "gf_sn varchar(16), gf_fkrq varchar(32), gf_fkfs varchar(32), gf_fkje REAL, "
     "gf_note nvarchar(200), gl_djh varchar(16), gf_je REAL, u_sn varchar(8), "
     "a_name nvarchar(32), ghs_sn varchar(8)"},
    {"jxc_khfk",
     "kf_sn varchar(16), kf_fkrq varchar(32), kf_fkfs varchar(32), kf_fkje REAL, "
     "kf_note nvarchar(200), gl_djh varchar(16), kf_je REAL, kf_fdmc varchar(32), "
     "u_sn varchar(8), a_name nvarchar(32), kh_sn varchar(8)"},
    {"jxc_fpdjb",
     "gl_djh varchar(16), fp_rq varchar(32), fp_no varchar(32), fp_yfje REAL, fp_sfje REAL, "
     "fp_kpje REAL, fp_qcje REAL, fp_ljje REAL, fp_flag int, fp_type varchar(4), "
     "fp_djlx varchar(4), fp_djtxt nvarchar(16), fp_note nvarchar(200), fp_ghskh varchar(8), "
     "fp_check bit, fp_checker nvarchar(32), fp_chkrq varchar(16), u_sn varchar(8), "
     "a_name nvarchar(32)"},
    {"jxc_xjyh",
     "xj_rq varchar(32), gl_djh varchar(16), xj_dlx nvarchar(32), xj_je REAL, xj_ljje REAL, "
     "xj_chk varchar(1), u_name nvarchar(32), ghs_name nvarchar(128), ghs_sn varchar(8), "
     "ck_name nvarchar(64), xj_kmmc nvarchar(32), xj_note nvarchar(200), a_name nvarchar(32)"},
    {"jxc_yhzh",
     "yh_sn varchar(8), yh_type varchar(32), yh_name nvarchar(32), yh_zje REAL, "
     "yh_note nvarchar(200)"},
    {"jxc_fkfs",
     "fk_sn varchar(8), fk_name nvarchar(32)"},
    {"jxc_fkmx",
     "fk_sn varchar(16), gl_djh varchar(16), fk_je REAL, fk_lx bit"},
    {"jxc_yyfy",
     "fy_rq varchar(32), gl_djh varchar(16), fy_lx nvarchar(64), fy_je REAL, "
     "fy_flag varchar(1), u_sn varchar(8), de_sn varchar(8), fy_kmmc nvarchar(32), "
     "fy_chk varchar(1), fy_note nvarchar(200), a_name nvarchar(32), fy_sc nvarchar(16)"},
    {"jxc_fylx",
     "fy_lx nvarchar(64), fy_fx int, fy_note nvarchar(200)"},
    {"jxc_gdzc",
     "zc_qcje REAL, zc_ljje REAL"},
    {"jxc_zcmx",
     "zc_rq varchar(32), zc_je REAL, zc_lx nvarchar(32), zc_note nvarchar(200), "
     "u_name nvarchar(32), a_name nvarchar(32)"},
    {"jxc_hyxx",
     "hy_sn varchar(8), hy_fsn varchar(8), hy_bh varchar(32), hy_name nvarchar(32), "
     "hy_jm varchar(32), hy_status bit, hl_sn varchar(8), hh_sn varchar(8), "
     "hy_mm varchar(16), hy_jf REAL, hy_zhje REAL, hy_ye REAL, hy_zje REAL, "
     "hy_jrrq varchar(16), hy_dqrq varchar(16), hy_sj bit, hy_qx bit, hy_cs int, "
     "hy_syje REAL, hy_xjsyje REAL, hy_note nvarchar(200), hy_fd varchar(32), "
     "hy_fdzt varchar(32), hy_hyidkh varchar(32), hy_glnl int, hy_sex nvarchar(2), "
     "hy_sr varchar(16), hy_tele varchar(32), hy_mobile varchar(16), hy_email varchar(64), "
     "hy_zjlx nvarchar(64), hy_zjhm nvarchar(64), hy_dwzy nvarchar(64), "
     "hy_address nvarchar(64), hy_qtxx nvarchar(64), hy_cg bit, hy_chk bit"},
    {"jxc_hyfl",
     "hl_sn varchar(8), hl_name nvarchar(32), hl_zk REAL, hl_jfxx REAL, hl_jfsx REAL"},
    {"jxc_hyyh",
     "hh_sn varchar(8), hh_name nvarchar(32), hh_zl int, hh_yh1 REAL, hh_yh2 REAL, "
     "hh_yh3 REAL, hh_zlname nvarchar(32), hh_note nvarchar(200)"},
    {"jxc_hyjbxx",
     "hj_sn varchar(8), hj_jbid varchar(16), hj_jbmc nvarchar(32), hj_zkl REAL, hj_jfxx REAL, "
     "hj_jfsx REAL"},
    {"jxc_hyxf",
     "hy_sn varchar(8), xf_rq varchar(32), xf_je REAL, xf_yhje REAL, xf_xj REAL, xf_czk REAL, "
     "xf_xyk REAL, xf_djq REAL, xf_note nvarchar(200), xf_zt varchar(32), "
     "xf_fdzt varchar(32), xf_fd varchar(32), xf_id varchar(32), a_name nvarchar(32)"},
    {"jxc_czxf",
     "hy_sn varchar(8), xf_je REAL, hy_rq varchar(32), a_admin nvarchar(32), "
     "hy_bz nvarchar(64)"},
    {"jxc_hyxsd",
     "gl_djh varchar(16), hy_sn varchar(8), hy_xsrq varchar(32), hy_je REAL, "
     "a_name nvarchar(32), u_sn varchar(8), hy_note nvarchar(200), hy_zffs int, hy_xj REAL, "
     "hy_czk REAL, hy_yhk REAL, hy_djq REAL, hy_zfje REAL, hy_bcjf REAL, hy_jfye REAL, "
     "hy_zhje REAL, hy_zjf REAL"},
    {"jxc_hyxssp",
     "gl_djh varchar(16), g_sn varchar(32), hy_dj REAL, hy_sl REAL, hy_zje REAL, "
     "a_name nvarchar(32), hy_dzl REAL, hy_zhje REAL"},
    {"jxc_jfsz",
     "jf_jfgz int, jf_mfje REAL, jf_djjf bit, jf_jsrjf int, jf_jsrjl int, jf_dbjf int, "
     "jf_dbrq1 varchar(32), jf_dbrq2 varchar(32), jf_srjflx int, jf_srjfbs int, "
     "jf_srjfts int, jf_yelj bit, jf_hysk bit, jf_qchy bit, jf_xgxf bit, jf_ick bit, "
     "jf_icktype int"},
    {"jxc_jfdh",
     "hy_sn varchar(8), jf_xfjf REAL, jf_rq varchar(32), a_name nvarchar(32), "
     "jf_note nvarchar(200)"},
    {"jxc_dhd",
     "gl_djh varchar(16), hy_sn varchar(8), dh_dhrq varchar(32), dh_sl REAL, dh_jf REAL, "
     "dh_note nvarchar(200), a_name nvarchar(32), ck_sn varchar(8)"},
    {"jxc_dhzp",
     "gl_djh varchar(16), g_sn varchar(32), dh_zpjf REAL, dh_sl REAL, dh_jf REAL, "
     "a_name nvarchar(32)"},
    {"jxc_posxsd",
     "gl_djh varchar(16), hy_sn varchar(8), pos_xsrq varchar(32), kh_sn varchar(8), "
     "ck_sn varchar(8), pos_yfje REAL, pos_sfje REAL, pos_mlje REAL, a_name nvarchar(32), "
     "u_sn varchar(8), pos_note nvarchar(200), pos_zffs int, pos_xj REAL, pos_czk REAL, "
     "pos_yhk REAL, pos_djq REAL, pos_yhje REAL, pos_yhzkje REAL, pos_rjid varchar(32), "
     "pos_bcjf REAL, pos_jfye REAL, pos_zlje REAL, pos_zjf REAL"},
    {"jxc_posxssp",
     "gl_djh varchar(16), g_sn varchar(32), pos_dj REAL, pos_sl REAL, pos_zje REAL, "
     "a_name nvarchar(32), pos_dzl REAL, pos_cbj REAL, pos_zcb REAL, pos_lsj REAL, "
     "pos_zhje REAL"},
    {"jxc_posthd",
     "gl_djh varchar(16), hy_sn varchar(8), pos_xsrq varchar(32), kh_sn varchar(8), "
     "ck_sn varchar(8), pos_yfje REAL, pos_sfje REAL, pos_mlje REAL, a_name nvarchar(32), "
     "u_sn varchar(8), pos_note nvarchar(200), pos_zffs int, pos_xj REAL, pos_czk REAL, "
     "pos_yhk REAL, pos_djq REAL, pos_yhje REAL, pos_yhzkje REAL, pos_rjid varchar(32), "
     "pos_bcjf REAL, pos_jfye REAL, pos_zlje REAL, pos_zjf REAL"},
    {"jxc_posthsp",
     "gl_djh varchar(16), g_sn varchar(32), pos_dj REAL, pos_xssl REAL, pos_sl REAL, "
     "pos_zje REAL, a_name nvarchar(32), pos_dzl REAL, pos_cbj REAL, pos_zcb REAL, "
     "pos_lsj REAL, pos_zhje REAL"},
    {"jxc_lsxssptemp",
     "gl_djh varchar(16), g_sn varchar(32), ls_dj REAL, ls_sl REAL, ls_je REAL, ls_cbj REAL, "
     "ls_zcb REAL, ls_tax REAL, ls_taxdj REAL, ls_taxje REAL, ls_lsj REAL, ls_zje REAL, "
     "ls_cksl REAL, ls_qxsl REAL, a_name nvarchar(32), ls_dzl REAL, id2 int, ls_zhje REAL, "
     "ls_dhdj REAL, ls_dhbz int, ls_flag varchar(8), ghs_sn varchar(8), gl_djh2 varchar(16), "
     "ls_xsrq varchar(32)"},
    {"jxc_crk",
     "gl_djh varchar(16), crk_rq varchar(32), crk_flag varchar(1), crk_je REAL, "
     "crk_note nvarchar(200), a_name nvarchar(32), a_name2 nvarchar(32)"},
    {"jxc_rjd",
     "gl_djh varchar(16), rj_rq varchar(32), rj_sl REAL, rj_je REAL, a_name nvarchar(32)"},
    {"jxc_rjsp",
     "gl_djh varchar(16), rj_xsrq varchar(32), g_sn varchar(16), rj_sl REAL, rj_je REAL, "
     "a_name nvarchar(32)"},
    {"jxc_poshb",
     "jb_begintime varchar(32), jb_endtime varchar(32), a_name nvarchar(32), jb_xjje REAL, "
     "jb_czkje REAL, jb_yhkje REAL, jb_djqje REAL, jb_mlje REAL, jb_thje REAL, jb_rkje REAL, "
     "jb_ckje REAL, jb_xsje REAL, jb_yjje REAL, jb_sjje REAL, jb_note nvarchar(64)"},
    {"jxc_jbgl",
     "jb_time varchar(32), jb_curruser nvarchar(32), jb_nextuser nvarchar(32), jb_jjzje REAL, "
     "jb_bbskzje REAL, jb_sjyyk REAL, jb_xfyyk REAL, jb_note nvarchar(200)"},
    {"jxc_postable",
     "posnumber varchar(16), posname nvarchar(32), posunique varchar(32)"},
    {"jxc_poscs",
     "pos_qxjk int, pos_jkzl int, pos_kxjk int, pos_dkqx bit, pos_tmlx int, "
     "pos_jzqz varchar(4), pos_jsqz varchar(4), pos_jews int, pos_djws int, pos_zlws int"},
    {"jxc_posprint",
     "pp_zjdy bit, pp_dkqx bit, pp_zdqz bit, pp_dyfs int, pp_dyj int, pp_kd int, "
     "pp_bt1 nvarchar(64), pp_bt2 nvarchar(64), pp_jz1 nvarchar(64), pp_jz2 nvarchar(64), "
     "pp_khs varchar(2), pp_fs varchar(4), pp_xfjf bit, pp_fkfs bit, pp_jedx bit, pp_bzxx bit"},
    {"jxc_gnb",
     "gn_name nvarchar(32), gn_jz int"},
    {"jxc_posfont",
     "font_size varchar(32)"},
    {"jxc_poskx",
     "pos_com varchar(8)"},
    {"jxc_khjh",
     "kh_sn varchar(8), jh_rq varchar(16), gl_djh varchar(16), ck_sn varchar(8), "
     "u_sn varchar(8), jh_status int, jh_checker nvarchar(32), jh_chkrq varchar(16), "
     "a_name nvarchar(32), jh_note nvarchar(200)"},
    {"jxc_khjhsp",
     "gl_djh varchar(16), g_sn varchar(32), jh_dj REAL, jh_sl REAL, jh_hhsl REAL, "
     "jh_xssl REAL, gl_djh2 varchar(16), jh_flag varchar(4), t_ph varchar(64), "
     "t_mjph varchar(64), t_scrq varchar(16), t_yxq varchar(16), g_xlh text, "
     "a_name nvarchar(32)"},
    {"jxc_jhgl",
     "kh_sn varchar(8), jh_rq varchar(32), gl_djh varchar(16), g_sn varchar(32), jh_dj REAL, "
     "jh_sl REAL, ck_sn varchar(8), u_sn varchar(8), a_name nvarchar(32), "
     "jh_note nvarchar(200), jh_flag varchar(2)"},
    {"jxc_htgl",
     "gl_djh varchar(16), ht_sn varchar(8), ht_rq varchar(16), ht_name nvarchar(64), "
     "ht_jm varchar(32), ht_note text, ht_path nvarchar(128), ht_fujian varchar(32), "
     "ht_fjname nvarchar(64), ht_type varchar(4), u_sn varchar(8), ghs_sn varchar(8)"},
    {"jxc_khhtgl",
     "ht_sn varchar(8), ht_rq varchar(32), ht_name nvarchar(64), ht_path nvarchar(128), "
     "ht_jm varchar(32), u_sn varchar(8), kh_sn varchar(8)"},
    {"jxc_ftpcs",
     "ftp_ip varchar(32), ftp_user varchar(32), ftp_pwd varchar(32), ftp_port varchar(8), "
     "ftp_folder nvarchar(32)"},
    {"jxc_kdd",
     "kd_dh varchar(32), kg_sn varchar(8), kd_rq varchar(32), kd_zl REAL, kd_je REAL, "
     "kd_jjr nvarchar(32), kd_src nvarchar(32), kd_dwmc nvarchar(64), "
     "kd_address nvarchar(200), kd_tele varchar(32), kd_mobile varchar(32), "
     "kd_zip varchar(8), kd_sjr nvarchar(32), kd_dest nvarchar(32), kd_dwmc2 nvarchar(64), "
     "kd_address2 nvarchar(200), kd_tele2 varchar(32), kd_mobile2 varchar(32), "
     "kd_zip2 varchar(8), kd_note nvarchar(200), gl_djh varchar(16), a_name nvarchar(32)"},
    {"jxc_sms",
     "gl_djh varchar(16), sms_rq varchar(16), sms_note nvarchar(250), a_name nvarchar(32)"},
    {"jxc_smshy",
     "gl_djh varchar(16), hy_sn varchar(8), hy_mobile varchar(16), sms_rq varchar(32), "
     "sms_note nvarchar(250), a_name nvarchar(32)"},
    {"jxc_smscs",
     "sms_sign varchar(32), sms_user varchar(32), sms_pwd varchar(32), "
     "sms_cznote nvarchar(250), sms_xfnote nvarchar(250)"},
    {"jxc_tempspxf",
     "g_sn varchar(32), ts_dj REAL, ts_cbj REAL, ts_zcb REAL, ts_sl REAL, ts_je REAL, "
     "ts_tax REAL, ts_taxdj REAL, ts_taxje REAL, ts_lsj REAL, ts_zje REAL, "
     "a_name nvarchar(32), ts_dzl REAL, ts_note nvarchar(200), t_zp nvarchar(16), "
     "ghs_sn varchar(8)"},
    {"jxc_tempspbd",
     "t_rq varchar(32), g_sn varchar(32), g_name nvarchar(64), t_cg REAL, t_ct REAL, "
     "t_cj REAL, t_xs REAL, t_xt REAL, t_xj REAL, a_name nvarchar(32)"},
    {"jxc_tempyyfx",
     "yy_rq varchar(32), yy_cgsl REAL, yy_cgje REAL, yy_xssl REAL, yy_xsje REAL, "
     "yy_xscb REAL, yy_xslr REAL, a_name nvarchar(32)"},
    {"jxc_jxchz",
     "g_sn varchar(32), hz_kc REAL, hz_kczje REAL, hz_rksl REAL, hz_rkzje REAL, hz_cksl REAL, "
     "hz_ckzje REAL, hz_glkc REAL, hz_glkczje REAL, a_name nvarchar(32)"},
    {"jxc_sptjtmp",
     "hl_sn varchar(8), hl_name nvarchar(32), g_name varchar(32), sp_sj REAL, sp_dzll REAL, "
     "sp_zk REAL, sp_dxdz varchar(8), sp_zzzk REAL, sp_tjsp varchar(8), sp_tj REAL, "
     "sp_zzdj REAL, a_name nvarchar(32)"},
    {"jxc_cfsptmp",
     "g_sn varchar(32), g_name nvarchar(64), tmp_cksl REAL, tmp_ckje REAL, tmp_rksl REAL, "
     "tmp_rkje REAL, tmp_currkc REAL, tmp_kc REAL, a_name nvarchar(32)"},
    {"jxc_kcpdtemp",
     "gl_djh varchar(16), pd_sl REAL, sp_sl REAL, ck_name varchar(32), pd_rq varchar(32), "
     "pd_status bit, a_name nvarchar(32)"},
    {"jxc_goodstmp",
     "g_sn varchar(32), g_sptm varchar(64), a_name nvarchar(32)"},
    {"jxc_importchk",
     "i_fieldid varchar(32), i_excelfield varchar(64), i_sele bit, i_image int, "
     "a_name nvarchar(32)"},
    {"jxc_importdata",
     "id_exceldata varchar(128), id_status varchar(64), id_sele bit, id_image int, "
     "a_name nvarchar(32)"},
    {"jxc_tm",
     "g_sn varchar(32), tm_sl REAL"},
    {"jxc_txm",
     "tm_code varchar(64)"},
    };
    // Collects distinct names, so that a table entered twice, in place of one that was dropped
    // from the list, makes the count at the end come out short.
    QSet<QString> seen;
    for (const auto& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        seen.insert(table);
        // Having a builder and being in the prepared file are two separate facts, and both are
        // required. A table could be present in the file and still be unknown to the code that
        // rebuilds it.
        EXPECT_TRUE(hasTableBuilder(table)) << c.table;
        const QStringList cols =
            rowsOf(QStringLiteral("select name||' '||type from pragma_table_info('%1') order by cid").arg(table));
        // An empty answer means that the table is absent. The test has to stop at this point,
        // because the next line takes the first element, which an empty list does not have.
        ASSERT_FALSE(cols.isEmpty()) << c.table << " is missing from the prepared file";
        // The id must come first and be declared as integer. In SQLite that is the type name
        // which, together with primary key, makes a column the row's own rowid.
        EXPECT_EQ(cols.first().toLower().toStdString(), "id integer") << c.table;
        // SQLite reports the built-in type words in capitals
        EXPECT_EQ(QStringList(cols.mid(1)).join(QStringLiteral(", ")).toLower().toStdString(),
                  QString::fromLatin1(c.columns).toLower().toStdString())
            << c.table;
    }
    // The same total is used in the default rows test, where the tables with default rows and the
    // empty ones must add up to it. Adding a table to these areas means changing both numbers and
    // both lists.
    EXPECT_EQ(seen.size(), 67);
}

// Default rows in order, with ids from 1; the other tables of these areas start empty.
TEST_F(Schema, DefaultRowsInOrder)
{
    // Taken once, so the three cash rows expect the same day.
    const QString d = today();
    // The expected rows are written the way rowsOf returns them. Bit columns read as True or
    // False, whole reals have no decimals, and a closing bar stands for an empty last column. The
    // jxc_poscs row, for example, is id 1, then three zeros, True for pos_dkqx, 0 for pos_tmlx,
    // the texts 24 and 25, and three times 2. The space after 现金 in jxc_yhzh is part of the stored
    // text. For pp_jz1 and pp_jz2 the query asks whether they differ from empty, so their wording
    // can change without touching this test.
    const struct { const char* sql; QStringList rows; } cases[] = {
        {"select * from jxc_xjyh order by id",
         {"1|" + d + "||期初金额|0|0|1|||||现金|现金期初数|admin", "2|" + d + "||期初金额|0|0|1|||||工行帐号|工行期初数|admin",
          "3|" + d + "||期初金额|0|0|1|||||建行帐号|建行期初数|admin"}},
        {"select * from jxc_yhzh order by id",
         {"1|100001|现金 |现金|0|", "2|100002|工行合计 |工行帐号|0|", "3|100003|建行合计 |建行帐号|0|"}},
        {"select * from jxc_fkfs order by id", {"1|100001|现金", "2|100002|银行转帐"}},
        {"select * from jxc_fylx order by id",
         {"1|费用|0|费用支出", "2|运费|0|运费支出", "3|包装费|0|包装费支出", "4|收入|1|收入类型"}},
        {"select * from jxc_gdzc order by id", {"1|0|0"}},
        {"select id,hy_sn,hy_bh,hy_name,hy_status,hl_sn,hh_sn,hy_jf,hy_zhje,hy_ye,hy_zje,hy_cs,hy_glnl,hy_jrrq,"
         "hy_sj,hy_qx,hy_cg,hy_chk from jxc_hyxx order by id",
         {"1|100001|0000|无卡客户|False|100001|100001|0|0|0|0|0|0|2010-01-01|False|False|False|False"}},
        {"select * from jxc_hyfl order by id", {"1|100001|普通会员|1|0|0"}},
        {"select * from jxc_hyyh order by id", {"1|100001|不优惠|0|1|0|0|存款优惠|实际款=所付存款*1"}},
        {"select * from jxc_jfsz order by id", {"1|1|0|False|0|0|0|||0|0|0|False|False|False|False|False|0"}},
        {"select * from jxc_poscs order by id", {"1|0|0|0|True|0|24|25|2|2|2"}},
        {"select id,pp_zjdy,pp_dkqx,pp_zdqz,pp_dyfs,pp_dyj,pp_kd,pp_bt1,pp_bt2,pp_khs,pp_fs,pp_xfjf,pp_fkfs,pp_jedx,"
         "pp_bzxx,pp_jz1<>'',pp_jz2<>'' from jxc_posprint order by id",
         {"1|False|False|False|0|0||" + prodBrand + "旗舰店|欢迎惠顾|2|1|False|False|False|True|1|1"}},
        {"select * from jxc_gnb order by id",
         {"1|付款结账|187", "2|修改折扣|118", "3|修改数量|115", "4|删除当前|46", "5|删除全部|34", "6|选择会员|113",
          "7|打开钱箱|117", "8|挂单|119", "9|解挂|120", "10|锁定屏幕|121", "11|浏览图片|122"}},
        {"select * from jxc_posfont order by id", {"1|14"}},
    };
    // Gathers the tables covered by the queries above, so the list of empty tables can be checked
    // against it and the two can be counted together.
    QSet<QString> withDefaults;
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        // Cuts the table name out of the query: first everything after " from ", then the first
        // word of that. "select * from jxc_fkfs order by id" becomes "jxc_fkfs order by id" and
        // then "jxc_fkfs". A new query must therefore name its table directly after the first "
        // from ".
        withDefaults.insert(sql.section(QStringLiteral(" from "), 1).section(QLatin1Char(' '), 0, 0));
        // Comparing whole lists checks the number of rows and their order as well as the texts, so
        // one surplus default row fails the case.
        EXPECT_EQ(rowsOf(sql), c.rows) << c.sql;
    }
    // the grade and scheme of the default member exist
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_hyxx a,jxc_hyfl b,jxc_hyyh c "
                                         "where a.hl_sn=b.hl_sn and a.hh_sn=c.hh_sn and a.hy_sn='100001'")),
              QStringLiteral("1"));
    // These 54 tables and the 13 queried above make up the 67 of the area. When a table gains
    // default rows, its name moves from this list to a query with the expected rows.
    const char* empty[] = {"jxc_goodslist", "jxc_kcsp", "jxc_kcjs", "jxc_ckjth", "jxc_ysyfk", "jxc_ysyfk_dj",
                           "jxc_ghsfk", "jxc_khfk", "jxc_fpdjb", "jxc_fkmx", "jxc_yyfy", "jxc_zcmx", "jxc_hyjbxx",
                           "jxc_hyxf", "jxc_czxf", "jxc_hyxsd", "jxc_hyxssp", "jxc_jfdh", "jxc_dhd", "jxc_dhzp",
                           "jxc_posxsd", "jxc_posxssp", "jxc_posthd", "jxc_posthsp", "jxc_lsxssptemp", "jxc_crk",
                           "jxc_rjd", "jxc_rjsp", "jxc_poshb", "jxc_jbgl", "jxc_postable", "jxc_poskx", "jxc_khjh",
                           "jxc_khjhsp", "jxc_jhgl", "jxc_htgl", "jxc_khhtgl", "jxc_ftpcs", "jxc_kdd", "jxc_sms",
                           "jxc_smshy", "jxc_smscs", "jxc_tempspxf", "jxc_tempspbd", "jxc_tempyyfx", "jxc_jxchz",
                           "jxc_sptjtmp", "jxc_cfsptmp", "jxc_kcpdtemp", "jxc_goodstmp", "jxc_importchk",
                           "jxc_importdata", "jxc_tm", "jxc_txm"};
    for (const char* t : empty) {
        // A table that stands in both lists would be counted twice in the sum below and could hide
        // one that stands in neither.
        EXPECT_FALSE(withDefaults.contains(QString::fromLatin1(t))) << t;
        // The count comes back as text, hence the comparison with "0" and not with a number.
        EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from [%1]").arg(QString::fromLatin1(t))), QStringLiteral("0")) << t;
    }
    // Because the two groups do not overlap, their sizes can simply be added. A shortfall means
    // that a table of the area has no statement here about its starting rows.
    EXPECT_EQ(int(std::size(empty)) + withDefaults.size(), 67);
}

// The walks that re-thread running balances (latest row before a date, per goods
// and warehouse, per party, per account) are served by an index, without sorting.
TEST_F(Schema, BalanceWalksUseAnIndex)
{
    // Only the query plans matter, so the codes and dates need not exist in the file. The id in
    // the order settles rows that share one date, and it costs no extra sort: SQLite ends each
    // index entry with the rowid, which is the id here. An index on the equality columns followed
    // by the date therefore already delivers the rows in this order, forwards or backwards.
    const char* walks[] = {
        "select gl_kc from jxc_goodslist where g_sn='1' and ck_sn='1' and gl_kdrq<'2026-01-01' "
        "order by gl_kdrq desc,id desc limit 1",
        "select gl_kc from jxc_goodslist where g_sn='1' and ck_sn='1' and gl_kdrq>='2026-01-01' order by gl_kdrq,id",
        "select k_ljje from jxc_ysyfk where k_type='kh' and k_ghskh='100001' and k_rq<='2026-01-01' "
        "order by k_rq desc,id desc limit 1",
        "select fp_ljje from jxc_fpdjb where fp_type='ghs' and fp_ghskh='100001' order by fp_rq desc,id desc limit 1",
        "select xj_ljje from jxc_xjyh where xj_chk='1' and xj_kmmc='现金' order by xj_rq desc,id desc limit 1",
        "select * from jxc_kcsp where ck_sn='100001' and g_sn='1'",
        "select * from jxc_tempspxf where a_name='admin'",
    };
    for (const char* w : walks) {
        // A plan has one row for each step. They are joined into one text so that the checks below
        // cover the steps together.
        const QString plan = rowsOf(QStringLiteral("explain query plan ") + QString::fromUtf8(w)).join(QLatin1Char(' '));
        // SQLite words it differently when the index holds every column the query needs and the
        // table itself is not read. Either wording is accepted.
        EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX")) || plan.contains(QStringLiteral("USING COVERING INDEX")))
            << w << "\n" << plan.toStdString();
        // "TEMP B-TREE" is how a plan reports a separate sorting step. Such a step has to read
        // every matching row before it can give the first one, which would defeat the "limit 1" of
        // the walks that look for the latest row.
        EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << w << "\n" << plan.toStdString();
    }
}

// The till's daily close finds the open receipts and returns, and its own ones,
// through an index instead of reading a year of receipts.
TEST_F(Schema, DailyCloseUsesAnIndex)
{
    // An open receipt has either null or empty text in pos_rjid, so both forms are in the
    // condition and both have to be reachable through the index. Receipts and returns are separate
    // tables, each with an index of its own. The index is named in full because another index on
    // the same table would not answer this question cheaply.
    const struct {
        const char* sql;
        const char* wanted;
    } cases[] = {
        {"select gl_djh from jxc_posxsd where pos_rjid is null or pos_rjid=''", "INDEX ix_jxc_posxsd_4"},
        {"select gl_djh from jxc_posthd where pos_rjid is null or pos_rjid=''", "INDEX ix_jxc_posthd_4"},
        {"select 1 from jxc_posxsd where pos_rjid='RJ1612310001'", "INDEX ix_jxc_posxsd_4"},
    };
    for (const auto& c : cases) {
        const QString plan = rowsOf(QStringLiteral("explain query plan ") + QString::fromUtf8(c.sql)).join(QLatin1Char(' '));
        // The wanted text starts at the word INDEX, so it fits a plain index step as well as a
        // covering one.
        EXPECT_TRUE(plan.contains(QLatin1String(c.wanted))) << c.sql << "\n" << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << c.sql << "\n" << plan.toStdString();
    }
}

// A warehouse's stock total is summed from the index of the rows with stock alone.
// The lists of a warehouse's stock rows (pickers, stock queries, reminders) carry
// no order that settles every row, so they must keep reading the warehouse index in
// id order, and the sums over all stock rows their table order: the index of part
// of the rows must never serve them, not even where they filter on the quantity,
// whether or not the file has planner statistics.
TEST_F(Schema, StockTotalReadsItsIndexAndListsKeepTheWarehouseIndex)
{
    // Rows with zero stock add nothing to either sum, so leaving them out does not change the
    // total. The condition on kc_sl has to stay in the query all the same: SQLite considers an
    // index over part of the rows only when the query's own conditions imply the condition of that
    // index. With coalesce, a warehouse without stock rows gives 0 and not null.
    const char* total = "select coalesce(sum(kc_sl),0),coalesce(sum(kc_sl*kc_cbj),0) from jxc_kcsp "
                        "where ck_sn='100001' and kc_sl<>0";
    // The flag is false for the joins, where the planner may start from either table, and for the
    // two sums that have no warehouse condition. Those are held to the ban on the partial index
    // alone. The function round3 is not built into SQLite, so its query can be planned only on a
    // connection that provides it.
    const struct {
        const char* sql;
        bool byWarehouse;  // reads jxc_kcsp alone: by the warehouse index while there are no statistics
    } lists[] = {
        {"select g_sn,kc_sl as kcsl from jxc_kcsp  where ck_sn='100001'", true},
        {"select g_sn,kc_sl as kcsl,kc_zsl as kczsl,kc_xssl as xssl,kc_cbj as cbjj from jxc_kcsp where ck_sn='100001'", true},
        {"select distinct g_sn from jxc_kcsp where ck_sn='100001'", true},
        {"select g_sn,kc_sl from jxc_kcsp where ck_sn='100001' and kc_sl>0", true},
        {"select ck_sn,round3(coalesce(sum(kc_sl),0),6),round3(coalesce(sum(kc_sl*kc_cbj),0),6) from jxc_kcsp "
         "group by ck_sn", false},
        {"select coalesce(sum(kc_sl*kc_cbj),0) from jxc_kcsp", false},
        {"select a.*,b.kc_sl from jxc_goods a join jxc_kcsp b on a.g_sn=b.g_sn where b.ck_sn='100001' and b.kc_sl>0 "
         "and a.g_sn<>'00000000' and coalesce(a.g_jy,0)=0", false},
        {"select a.*,b.kc_sl from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and coalesce(a.g_jy,0)=0 and a.g_iszp<>0 "
         "and b.ck_sn='100001' and b.kc_sl>0 order by a.g_xspl desc", false},
        {"select distinct a.*,d.kc_sl from jxc_goods a,jxc_kcsp d where a.g_sn=d.g_sn and a.g_jy=0 "
         "and a.g_sn<>'00000000' and d.ck_sn='100001' and d.kc_sl>0 order by a.g_cgpl desc", false},
        {"select a.*,b.kc_sl,b.kc_cbj from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and b.ck_sn='100001' "
         "and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000'", false},
        {"select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_zdkc,b.kc_sl as kc from jxc_goods a,jxc_kcsp b "
         "where a.g_sn=b.g_sn and b.ck_sn='100001' and b.kc_sl<a.g_zdkc order by b.kc_sl", false},
    };
    // Returns the plan of a query as one line of text. The query itself is not run, so this works
    // on empty tables too.
    auto planOf = [](const char* sql) {
        return rowsOf(QStringLiteral("explain query plan ") + QString::fromUtf8(sql)).join(QLatin1Char(' '));
    };
    // Goes through the same queries in both states of the file. The state text only labels a
    // failure, while the statistics flag decides whether the stricter check on the warehouse index
    // applies.
    auto check = [&](const char* state, bool statistics) {
        const QString t = planOf(total);
        // Covering means that the sums are computed from the index entries without a visit to the
        // table rows. The index must therefore carry the quantity and the cost price as well as
        // the warehouse. Were one of them dropped from it, the word COVERING would vanish from the
        // plan.
        EXPECT_TRUE(t.contains(QStringLiteral("COVERING INDEX ix_jxc_kcsp_3"))) << state << "\n" << t.toStdString();
        for (const auto& l : lists) {
            const QString plan = planOf(l.sql);
            // Holds for each query in both states, with or without statistics.
            EXPECT_FALSE(plan.contains(QStringLiteral("ix_jxc_kcsp_3"))) << state << ": " << l.sql << "\n" << plan.toStdString();
            // Once statistics exist, the planner may prefer another way to the rows, such as
            // reading the whole table, so the warehouse index is demanded only before that. The
            // text "(ck_sn=?)" asks for a search by warehouse and nothing more; a step that used a
            // second column of an index would be worded differently.
            if (l.byWarehouse && !statistics) {
                EXPECT_TRUE(plan.contains(QStringLiteral("INDEX ix_jxc_kcsp_2 (ck_sn=?)")))
                    << state << ": " << l.sql << "\n" << plan.toStdString();
            }
        }
    };
    // This has to run before the rows and the analyze below, because the statistics stay in the
    // file once they are gathered.
    check("no statistics", false);
    // three warehouses of stock rows, goods in several classes, then the statistics
    // the program's own optimize would gather
    ensureMasterTables();
    // Makes goods 20000001 to 20000600. The remainders spread them over seven classes, two values
    // of g_iszp and stock figures from 0 to 8. The goods with i=10, for instance, gets class 1003,
    // g_iszp 0 and g_kc 1.
    execSql(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<600) "
                           "insert into jxc_goods (g_sn,g_name,gc_sn,g_jy,g_iszp,g_zdkc,g_kc) "
                           "select 20000000+i,'书'||i,1000+i%7,0,i%2,5,i%9 from n"));
    // Each goods row is paired with the three warehouses, which makes 1800 stock rows for the 600
    // goods made above. The quantity is g_kc-2 and runs from -2 to 6, so negative, zero and
    // positive stock all occur: the 67 goods with g_kc 2 give 201 rows of zero stock. The random
    // order keeps the ids from following the goods or the warehouses.
    execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_zsl,kc_xssl,g_sn,ck_sn) "
                           "select g_kc-2,1+g_kc%4,g_kc,0,g_sn,w from jxc_goods,"
                           "(select '100001' as w union all select '100002' union all select '100003') "
                           "where g_sn<>'00000000' order by random()"));
    // Writes the statistics tables that the planner reads when it weighs one index against
    // another. Without this step the second check would merely repeat the first on more rows.
    execSql(QStringLiteral("analyze"));
    check("analysed", true);
}

// Spoils the fresh file in three different ways and rebuilds it. A surplus row in a table that
// starts empty, a missing default row and an extra row beside a default one must all be gone
// afterwards, which a builder that only creates missing tables would not achieve. The second call
// then starts from an already clean file and must not double the default rows.
TEST_F(Schema, CreateAllTablesTwiceEqualsOnce)
{
    // The reference is the prepared file itself, so it has to be taken before the first change.
    const auto fresh = dumpFile();
    execSql(QStringLiteral("insert into jxc_hyxf (hy_sn,xf_je) values ('100001',10)"));
    execSql(QStringLiteral("delete from jxc_xjyh where id=2"));
    execSql(QStringLiteral("insert into jxc_posfont (font_size) values ('18')"));
    createAllTables();
    expectSameFile(dumpFile(), fresh);
    createAllTables();
    expectSameFile(dumpFile(), fresh);
}

// Master data, people, members, settings and the stock rows survive; everything
// else is back to its default rows.
const QSet<QString>& keptByClearing()
{
    // Built once, on the first call, and handed out by reference. The clearing test uses the set
    // to choose what each table is compared with, its state before the clearing or its defaults,
    // and the reinit test reads it as well. A change in what clearing keeps therefore has to be
    // made here.
    static const QSet<QString> kept = {
        "jxc_goods", "jxc_goodsclass", "jxc_dw",     "jxc_ggxh",    "jxc_color",  "jxc_ckxx",    "jxc_ghsxx",
        "jxc_ghstype", "jxc_khxx",     "jxc_khtype", "jxc_zone",    "jxc_user",   "jxc_admin",   "jxc_role",
        "jxc_skin",  "jxc_hyxx",       "jxc_hyfl",   "jxc_hyjbxx",  "jxc_xtcs",   "jxc_company", "jxc_backup",
        "jxc_mryt",  "jxc_import",     "jxc_posprint", "jxc_gnb",   "jxc_posfont", "jxc_kcsp"};
    return kept;
}

// A day of business in the tables of both kinds.
void writeBusiness()
{
    // Comes first, since the inserts below go into goods, customers and suppliers.
    ensureMasterTables();
    // The total of 7 for the first goods equals its stock rows below, 3 in one warehouse and 4 in
    // the other, and the second has neither total nor stock rows. The match is needed: clearing
    // brings the goods totals into line with the stock rows, and a total that disagreed would
    // change a table that the clearing test expects to find unaltered.
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_kc) values ('20000001','书一',7),('20000002','书二',0)"));
    execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_zsl,kc_xssl,g_sn,ck_sn) values "
                           "(3,10,3,0,'20000001','100001'),(4,12,4,0,'20000001','100002')"));
    // The codes 100002 follow the default parties with 100001, so a test can tell the added party
    // from the default one.
    execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name) values ('100002','客户二')"));
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name) values ('100002','供货商二')"));
    // The member starts with 50 in hy_jf and 80 in hy_zhje. Both figures must outlive the drivers,
    // although the matching 80 in jxc_hyxf below is removed.
    execSql(QStringLiteral("insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hl_sn,hh_sn,hy_jf,hy_zhje) values "
                           "('100002','0001','会员二','100002','100002',50,80)"));
    execSql(QStringLiteral("insert into jxc_hyfl (hl_sn,hl_name,hl_zk) values ('100002','金卡',0.9)"));
    // These three tables are kept but also have default rows. They are altered here because an
    // unaltered table would look the same whether it was kept or rebuilt.
    execSql(QStringLiteral("update jxc_posfont set font_size='18'"));
    execSql(QStringLiteral("insert into jxc_gnb (gn_name,gn_jz) values ('测试',50)"));
    execSql(QStringLiteral("update jxc_posprint set pp_kd=1"));
    // business rows
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,g_sn,ck_sn,gl_sl) values ('cj','JH26010110001','20000001','100001',3)"));
    execSql(QStringLiteral("insert into jxc_xjyh (xj_rq,xj_je,xj_ljje,xj_chk,xj_kmmc) values ('2026-01-01',100,100,'1','现金')"));
    // The next code after the three default accounts, 100001 to 100003.
    execSql(QStringLiteral("insert into jxc_yhzh (yh_sn,yh_name) values ('100004','农行帐号')"));
    execSql(QStringLiteral("insert into jxc_hyxf (hy_sn,xf_je,xf_zt) values ('100002',80,'充值')"));
    execSql(QStringLiteral("insert into jxc_hyyh (hh_sn,hh_name) values ('100002','充一百送十')"));
    // Alters the one default row instead of adding another, so deleting surplus rows is not enough
    // to pass: the original value 0 has to come back.
    execSql(QStringLiteral("update jxc_jfsz set jf_mfje=10"));
    execSql(QStringLiteral("insert into jxc_posxsd (gl_djh,hy_sn,pos_yfje) values ('XS26010110001','100002',20)"));
    // The failure test blocks the rebuilding of this same table, so the row also shows there that
    // its contents return.
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,a_name) values ('20000001',1,'admin')"));
    execSql(QStringLiteral("insert into jxc_khjh (kh_sn,gl_djh) values ('100002','JH26010110002')"));
    execSql(QStringLiteral("insert into jxc_poskx (pos_com) values ('COM1')"));
    execSql(QStringLiteral("insert into jxc_smscs (sms_sign) values ('书店')"));
}

TEST_F(Schema, ClearBusinessDataKeepsExactlyItsTables)
{
    // Three dumps are needed: the defaults before any business, the state with business, and the
    // state after clearing. Kept tables are compared with the second and rebuilt ones with the
    // first.
    const auto defaults = dumpFile();
    writeBusiness();
    const auto before = dumpFile();
    clearBusinessData();
    const auto after = dumpFile();
    const QStringList names = allTableNames();
    // A set of the names that have a builder, used by the last loop to pick out the tables that
    // have none.
    const QSet<QString> built(names.begin(), names.end());
    for (const QString& t : names) {
        if (keptByClearing().contains(t)) {
            // The dump includes the create statement and the indexes, so a kept table must not
            // lose an index either.
            EXPECT_EQ(after.value(t).toStdString(), before.value(t).toStdString()) << t.toStdString() << " should be kept";
        } else {
            // Returning to the defaults means more than being empty: a table such as jxc_yhzh must
            // have its three accounts again and no fourth one.
            EXPECT_EQ(after.value(t).toStdString(), defaults.value(t).toStdString())
                << t.toStdString() << " should be back to its defaults";
        }
    }
    // stand-ins of tables without a builder here are left alone too
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!built.contains(it.key()) && !it.key().startsWith(QStringLiteral("sqlite_"))) {
            // SQLite's own tables are passed over, because the id counters in them rightly change
            // when tables are rebuilt.
            EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
        }
}

// The per-warehouse stock rows survive clearing, and the goods totals agree with them.
TEST_F(Schema, ClearBusinessDataKeepsGoodsTotalsEqualToTheStockRows)
{
    ensureMasterTables();
    // The totals are wrong on purpose. They claim 99, 5 and 0, while the stock rows below add up
    // to 7.5, nothing and -2, so totals that were merely left alone would fail the test.
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_kc) values ('20000001',99),('20000002',5),('20000003',0)"));
    execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_zsl,kc_xssl,g_sn,ck_sn) values "
                           "(3,10,3,0,'20000001','100001'),(4.5,12,4.5,0,'20000001','100002'),"
                           "(-2,8,-2,0,'20000003','100001')"));
    clearBusinessData();
    // The first total is 3 plus 4.5 from two warehouses. The second has no stock rows and must
    // become 0 instead of keeping its 5, and the third shows that negative stock is carried over
    // and not cut off at zero. The filter on a leading 2 restricts the check to the goods inserted
    // here.
    EXPECT_EQ(rowsOf(QStringLiteral("select g_sn,g_kc from jxc_goods where g_sn like '2%' order by g_sn")),
              QStringList({"20000001|7.5", "20000002|0", "20000003|-2"}));
    // The totals follow the stock rows and not the reverse, so the three rows must still be there.
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_kcsp")), QStringLiteral("3"));
}

TEST_F(Schema, ReinitBasicDataRemovesStockPartiesAndCardMovements)
{
    // The skip also leaves the test body, so nothing below runs without the builders that reset
    // the goods and party tables.
    if (!masterBuildersPresent())
        GTEST_SKIP() << "the master-data builders are not in this build yet";
    writeBusiness();
    const auto before = dumpFile();
    reinitBasicData();
    // This is where the driver goes further than clearing, which keeps the stock rows. With the
    // stock gone, the goods totals have to be zero as well.
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_kcsp")), QStringLiteral("0"));
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_goods where g_kc<>0")), QStringLiteral("0"));
    // The party 100002 from writeBusiness is gone and the default one is back. The same holds for
    // the customers on the next line.
    EXPECT_EQ(rowsOf(QStringLiteral("select ghs_sn from jxc_ghsxx")), QStringList({"100001"}));
    EXPECT_EQ(rowsOf(QStringLiteral("select kh_sn from jxc_khxx")), QStringList({"100001"}));
    // The member keeps both balances even though the movements behind them are deleted.
    EXPECT_EQ(rowsOf(QStringLiteral("select hy_jf,hy_zhje from jxc_hyxx where hy_sn='100002'")), QStringList({"50|80"}));
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_hyxf")), QStringLiteral("0"));
    // The tables that this driver changes although clearing keeps them. The goods table is among
    // them because its totals drop to zero, from 7 for the first goods, so it cannot equal its
    // earlier dump.
    const QSet<QString> rebuilt = {"jxc_kcsp", "jxc_ghsxx", "jxc_ghstype", "jxc_zone", "jxc_khxx", "jxc_khtype", "jxc_goods"};
    const auto after = dumpFile();
    for (const QString& t : keptByClearing())
        if (!rebuilt.contains(t)) {
            // What is left of the kept set, such as members, users and settings, must be the same
            // as before the call, with its definition and indexes.
            EXPECT_EQ(after.value(t).toStdString(), before.value(t).toStdString()) << t.toStdString();
        }
}

// A table that cannot be rebuilt stops the driver late in its work, and every table
// rebuilt before it is restored: the file is as it was. The obstacle: an index of
// another table holds the name the rebuilt table's first index needs.
TEST_F(Schema, FailureInTheMiddleLeavesTheFileAsItWas)
{
    // The blocked table must be one that the driver rebuilds. jxc_tempspxf is rebuilt by clearing
    // as well as by a full creation, so it serves for the first two. Clearing keeps jxc_kcsp, so
    // for the third driver the clearing gets through and the failure comes afterwards, when work
    // has already been done that must be undone too.
    const struct { const char* name; void (*driver)(); const char* blocked; } cases[] = {
        {"createAllTables", createAllTables, "jxc_tempspxf"},
        {"clearBusinessData", clearBusinessData, "jxc_tempspxf"},
        {"reinitBasicData", reinitBasicData, "jxc_kcsp"},  // its own first step, after the clearing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old folder is destroyed before the new one is made. Assigning the new one directly
        // would construct it while the old one still exists. The fresh start is needed because the
        // obstacle of the previous case would otherwise remain in the file.
        folder.reset();
        folder = std::make_unique<testing_support::ProgramFolder>();
        // Without changed rows, a file that was half rebuilt could look the same as one that was
        // restored.
        writeBusiness();
        // For jxc_tempspxf this gives ix_jxc_tempspxf_1.
        const QString index = QStringLiteral("ix_%1_1").arg(QString::fromLatin1(c.blocked));
        // Index names are unique across the whole database, not per table, so the real index has
        // to go before another table can take its name.
        execSql(QStringLiteral("drop index [%1]").arg(index));
        // The obstacle sits on a table of its own. Had the index been put on the blocked table,
        // dropping that table during the rebuild would remove the index with it, and nothing would
        // fail.
        execSql(QStringLiteral("create table jxc_probe (id integer primary key autoincrement, p_sn varchar(8))"));
        execSql(QStringLiteral("create index [%1] on jxc_probe (p_sn)").arg(index));
        // Taken after the obstacle is in place, so the expected state includes the probe table and
        // the missing index. Restoring means returning to this state, not to a working file.
        const auto before = dumpFile();
        // The error has to reach the caller. A driver that swallowed it would leave the program
        // believing that the work was done.
        EXPECT_THROW(c.driver(), db::DbError);
        // A transaction left open would take in the statements that follow, and later work could
        // be lost with it.
        EXPECT_FALSE(ADOConn().inTransaction());
        // The whole file is compared, including the id counters and the tables that had been
        // rebuilt before the failure.
        expectSameFile(dumpFile(), before);
    }
}

} // namespace
