/*
 * Turns a current data file back into an older one by removing what later upgrade steps added. A
 * table in the code lists, by step date, the columns or whole tables to take away, and
 * makeLayoutBefore() walks it and drops them through the program's connection. The date stored in
 * the file is handled apart: removing columns does not change it, so a test that needs both must
 * also call setSchemaDate().
 */
#include "old_layout.h"

#include "foundation/dcomm.h"
#include "platform/db/dataset.h"

namespace old_layout {

// Some dates, such as 2013-12-18 and 2015-02-26, have no entry in kAdded, because no column or
// table is listed for them. Going back to before 2015-02-26 therefore gives the same layout as
// before 2015-02-27.
const QStringList kStepDates = {
    "2013-10-31", "2013-12-08", "2013-12-15", "2013-12-18", "2014-01-01", "2014-01-02",
    "2014-01-04", "2014-02-08", "2014-02-09", "2014-02-12", "2014-02-13", "2014-02-14",
    "2014-02-15", "2014-02-18", "2014-02-19", "2015-02-19", "2015-02-20", "2015-02-21",
    "2015-02-24", "2015-02-25", "2015-02-26", "2015-02-27", "2015-02-28", "2015-03-05"};

namespace {

// What each step brings: columns of a table (a null list: the whole table).
struct Added {
    // Written as year-month-day with leading zeros, so that comparing the text also compares the
    // dates.
    const char* date;
    const char* table;
    // Names are parted by exactly one space: the split keeps empty parts, so a double space would
    // ask for a column with no name.
    const char* columns;
};
// An entry is chosen by its own date, so the order of the rows does not decide what is dropped. A
// table dropped whole must not also have columns listed in a later row, since they would be gone
// by then.
const Added kAdded[] = {
    {"2013-10-31", "jxc_jhd", "j_status j_checker j_chkrq j_jsfs j_kmmc"},
    {"2013-10-31", "jxc_thd", "th_status th_checker th_chkrq th_jsfs th_kmmc"},
    {"2013-10-31", "jxc_lsxsd", "ls_status ls_checker ls_chkrq ls_jsfs ls_kmmc"},
    {"2013-10-31", "jxc_xsthd", "th_status th_checker th_chkrq th_jsfs th_kmmc"},
    {"2013-10-31", "jxc_kcdbd", "db_status db_checker db_chkrq"},
    {"2013-10-31", "jxc_bsd", "bs_status bs_checker bs_chkrq"},
    {"2013-10-31", "jxc_byd", "by_status by_checker by_chkrq"},
    {"2013-10-31", "jxc_cfd", "cf_status cf_checker cf_chkrq"},
    {"2013-10-31", "jxc_kbd", "kb_status kb_checker kb_chkrq"},
    {"2013-10-31", "jxc_goodslist", "gl_dzl gl_sqsl gl_sqje gl_pjjj gl_kc gl_kczje gl_checker gl_chkrq gl_note"},
    {"2013-10-31", "jxc_cfsptmp", "a_name"},
    {"2013-10-31", "jxc_dbsp", "db_dj db_zje db_sj"},
    {"2013-12-08", "jxc_skin", "a_name"},
    {"2013-12-08", "jxc_lsxssp", "t_zp"},
    {"2013-12-08", "jxc_tempspxf", "t_zp"},
    {"2013-12-08", "jxc_ckxx", "ck_aname ck_asn"},
    {"2013-12-08", "jxc_khxx", "kh_uname kh_usn"},
    {"2013-12-15", "jxc_khxx", "kt_sn"},
    {"2013-12-15", "jxc_goods", "g_sj1 g_sj2 g_sj3 g_sj4 g_sj5"},
    {"2014-01-01", "jxc_ysyfk_dj", nullptr},
    {"2014-01-01", "jxc_goods", "g_tclb g_tc g_lsj"},
    {"2014-01-01", "jxc_kcsp", "kc_zsl"},
    {"2014-01-01", "jxc_kcpdsp", "kc_zsl"},
    {"2014-01-01", "jxc_ysyfk", "gl_djh2"},
    {"2014-01-01", "jxc_jhd", "j_hkje"},
    {"2014-01-01", "jxc_jhsp", "jh_je jh_tax jh_taxdj jh_taxje jh_rksl"},
    {"2014-01-01", "jxc_thsp", "th_je th_tax th_taxdj th_taxje"},
    {"2014-01-01", "jxc_lsxsd", "ls_hkje"},
    {"2014-01-01", "jxc_lsxssp", "ls_je ls_tax ls_taxdj ls_taxje ls_lsj ls_cksl"},
    {"2014-01-01", "jxc_xsthsp", "th_je th_tax th_taxdj th_taxje"},
    {"2014-01-01", "jxc_goodslist", "gl_je gl_tax gl_taxdj gl_taxje gl_lsj"},
    {"2014-01-01", "jxc_zone", "z_jm"},
    {"2014-01-02", "jxc_jhd", "j_fpno j_fpje"},
    {"2014-01-02", "jxc_jhsp", "jh_dzl id2"},
    {"2014-01-02", "jxc_thd", "th_fpno th_fpje th_hkje"},
    {"2014-01-02", "jxc_thsp", "th_dzl"},
    {"2014-01-02", "jxc_lsxsd", "ls_fpno ls_fpje ls_yf ls_bzf"},
    {"2014-01-02", "jxc_xsthd", "th_fpno th_fpje th_hkje"},
    {"2014-01-02", "jxc_xsthsp", "th_lsj th_cbj th_zcb"},
    {"2014-01-02", "jxc_rkd", "ghs_sn"},
    {"2014-01-02", "jxc_ckd", "kh_sn"},
    {"2014-01-02", "jxc_goods", "g_sy"},
    {"2014-01-02", "jxc_lsxssp", "ls_cbj ls_zcb id2"},
    {"2014-01-02", "jxc_posxssp", "pos_cbj pos_zcb pos_lsj"},
    {"2014-01-02", "jxc_goodslist", "gl_cbj gl_zcb gl_djh2 id2"},
    {"2014-01-02", "jxc_kcpdsp", "id2"},
    {"2014-02-08", "jxc_backup", "back_days"},
    {"2014-02-09", "jxc_poscs", "pos_kxjk"},
    {"2014-02-12", "jxc_yyfy", "gl_djh fy_flag"},
    {"2014-02-13", "jxc_lsxsd", "ls_yffs"},
    {"2014-02-13", "jxc_jhd", "j_yf j_bzf j_yffs"},
    {"2014-02-14", "jxc_xjyh", "xj_ljje xj_chk"},
    {"2014-02-14", "jxc_yyfy", "de_sn fy_kmmc fy_chk"},
    {"2014-02-19", "jxc_jhd", "ht_sn"},
    {"2014-02-19", "jxc_lsxsd", "ht_sn"},
    {"2014-02-19", "jxc_xtcs", "cs_ht"},
    {"2014-02-19", "jxc_htgl", "gl_djh"},
    {"2015-02-19", "jxc_xtcs", "cs_sms cs_tax"},
    {"2015-02-19", "jxc_smscs", "sms_cznote sms_xfnote"},
    {"2015-02-19", "jxc_smshy", "sms_rq sms_note"},
    {"2015-02-19", "jxc_lsxssp", "ls_qxsl"},
    {"2015-02-19", "jxc_jhsp", "jh_qxsl"},
    {"2015-02-19", "jxc_goodslist", "gl_qxsl"},
    {"2015-02-20", "jxc_xtcs", "cs_zdzk"},
    {"2015-02-21", "jxc_xtcs", "cs_djrq"},
    {"2015-02-25", "jxc_posprint", "pp_kd"},
    {"2015-02-27", "jxc_xtcs", "cs_hcj"},
    {"2015-02-28", "jxc_thsp", "id2"},
    {"2015-02-28", "jxc_xsthsp", "id2"},
    {"2015-03-05", "jxc_ghsxx", "ck_sn ck_name"},
    {"2015-03-05", "jxc_khxx", "ck_sn ck_name"},
};

} // namespace

// The indexes are found by the text of their definition, so one that covers several columns goes
// as a whole when any of them is dropped.
void dropColumn(const QString& table, const QString& column)
{
    db::DataSet q(&ADOConn());
    // SQLite keeps no SQL text for the indexes it makes itself for unique and primary keys, so
    // those never match here.
    q.setSql(QStringLiteral("select name from sqlite_master where type='index' and tbl_name=? and sql like ?"));
    q.addParam(table);
    // The brackets keep longer names out: for id2 the pattern is %[id2]%, which does not match
    // [id21]. An index is found only if its definition writes the column in brackets.
    q.addParam(QStringLiteral("%[") + column + QStringLiteral("]%"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        execSql(QStringLiteral("drop index [%1]").arg(q.fieldByName(QStringLiteral("name")).asString()));
    execSql(QStringLiteral("alter table [%1] drop column [%2]").arg(table, column));
}

// The file must still have everything listed from that date on, because SQLite refuses to drop a
// column that is not there; a second call on the same file would meet that. For 2015-02-28 it
// drops id2 from jxc_thsp and jxc_xsthsp, and ck_sn and ck_name from jxc_ghsxx and jxc_khxx, and
// leaves cs_hcj of 2015-02-27 in place.
void makeLayoutBefore(const QString& fromDate)
{
    for (const Added& a : kAdded) {
        // The step dated fromDate itself is undone too; only earlier ones are kept.
        if (QString::fromLatin1(a.date) < fromDate)
            continue;
        const QString table = QString::fromLatin1(a.table);
        // No column list means the step brought the table itself.
        if (!a.columns) {
            dropTable(table);
            continue;
        }
        for (const QString& c : QString::fromLatin1(a.columns).split(QLatin1Char(' ')))
            dropColumn(table, c);
    }
}

// The statement has no condition, so it sets the date in every row of jxc_xtcs.
void setSchemaDate(const QString& date)
{
    execSql(QStringLiteral("update jxc_xtcs set cs_employdate=?"), {{QString(), date}});
}

QString schemaDate() { return getSqlValue(QStringLiteral("select cs_employdate from jxc_xtcs")); }

} // namespace old_layout
