// A data file of the oldest layout, full of a shop's rows, brought to the current
// layout: every row kept, every new column filled, the layout that of the prepared file.
#include "../support/program_folder.h"
#include "../support/old_layout.h"

#include "../support/shorthands.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/sysupdate.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using namespace old_layout;

namespace {

using testing_support::sql;
using testing_support::value;

// Both fields hold the text as the table declares it. Code that compares layouts lowers the case
// first, while dumpQuoted and fillRow put the name into their SQL as it stands.
struct Column {
    QString name;
    QString type;
};

// Lists a table's columns in declaration order. Callers depend on that order: fillRow derives its
// numbers from a column's position, and dumpQuoted joins its cells in it. A table the schema does
// not have yields an empty list, not an error, and the upgrade test asserts on that.
QList<Column> columnsOf(const QString& schema, const QString& table)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select name,type from pragma_table_info(?,?) order by cid"));
    q.addParam(table);
    q.addParam(schema);
    q.open();
    QList<Column> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.fieldByName(QStringLiteral("name")).asString(), q.fieldByName(QStringLiteral("type")).asString()});
    return out;
}

// Lower case on both sides lets the old and the upgraded layout be matched by name even if a step
// declares a column in another case. The column names in kExpect are written in lower case for the
// same reason.
QStringList namesOf(const QList<Column>& cols)
{
    QStringList out;
    for (const Column& c : cols)
        out << c.name.toLower();
    return out;
}

// The schema is main or the name of an attached database. It is spliced into the text because SQL
// cannot bind an identifier. The filter leaves out SQLite's own tables such as sqlite_sequence.
QStringList tablesOf(const QString& schema)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select name from %1.sqlite_master where type='table' and name not like 'sqlite%' "
                            "order by name").arg(schema));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(QStringLiteral("name")).asString();
    return out;
}

// Tables, columns with their types, and indexes with their columns, one line each.
QSet<QString> layoutOf(const QString& schema)
{
    // A set, because a column that a step adds with "alter table" lands at the end of its table
    // while the builder may declare it earlier. Such a difference in order does not count.
    // Defaults, constraints and the condition of a partial index are not part of the lines either.
    QSet<QString> out;
    for (const QString& t : tablesOf(schema)) {
        out << QStringLiteral("table %1").arg(t);
        for (const Column& c : columnsOf(schema, t))
            out << QStringLiteral("column %1.%2 %3").arg(t, c.name.toLower(), c.type.toLower());
        db::DataSet q(&ADOConn());
        // The join yields one row per index column, and the grouping folds them into one line per
        // index. The three placeholders take the table, the schema for the index list, and the
        // schema again for the index's columns.
        q.setSql(QStringLiteral("select l.name as ix,group_concat(i.name) as cols from pragma_index_list(?,?) l "
                                "join pragma_index_info(l.name,?) i group by l.name"));
        q.addParam(t);
        q.addParam(schema);
        q.addParam(schema);
        q.open();
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("index %1 %2 (%3)")
                       .arg(t, q.fieldByName(QStringLiteral("ix")).asString(), q.fieldByName(QStringLiteral("cols")).asString());
    }
    return out;
}

// Every row of a table with the value and storage type of every cell.
QString dumpQuoted(const QString& table, const QString& schema = QStringLiteral("main"))
{
    // quote() turns a cell into an SQL literal, so the number 5, the text '5', an empty text and
    // NULL all come out different. It gives the word NULL for a null cell, which keeps the ||
    // chain below from turning the whole row into NULL.
    QStringList cells;
    for (const Column& c : columnsOf(schema, table))
        cells << QStringLiteral("quote([%1])").arg(c.name);
    db::DataSet q(&ADOConn());
    // Cells carry no column names here, so two dumps are equal just when the columns also stand in
    // the same order. The table needs an id column for the sorting.
    q.setSql(QStringLiteral("select %1 from %2.[%3] order by id").arg(cells.join(QStringLiteral("||'|'||")), schema, table));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.fields(0).asString();
    return rows.join(QLatin1Char('\n'));
}

// Keyed by table name, so comparing two of these maps also shows a table that appeared or went
// away between them.
QMap<QString, QString> dumpAllQuoted(const QStringList& except = {})
{
    QMap<QString, QString> out;
    for (const QString& t : tablesOf(QStringLiteral("main")))
        if (!except.contains(t))
            out[t] = dumpQuoted(t);
    return out;
}

// One row per column of a table as a shop may have typed it: texts carry the
// column's name (so codes of the same name meet across tables), numbers differ per column.
void fillRow(const QString& table, int r, bool update)
{
    // names and params grow together: the n-th placeholder of the statement below gets the n-th
    // value.
    QStringList names;
    db::Params params;
    int i = 0;
    for (const Column& c : columnsOf(QStringLiteral("main"), table)) {
        // Counted before the skip below, so a number depends on the column's place in the table
        // and not on which columns are filled.
        ++i;
        const QString type = c.type.toLower();
        // The database hands out id itself. cs_employdate is where the upgrade ends up with its
        // last step's date (see kExpect), so a made-up text there would disturb the version the
        // test starts from.
        if (c.name == QLatin1String("id") || c.name == QLatin1String("cs_employdate"))
            continue;
        QVariant v;
        if (type.contains(QLatin1String("int")))
            v = qlonglong(1000 * r + i);
        else if (type == QLatin1String("bit"))
            v = (r + i) % 2;
        else if (type == QLatin1String("real"))
            v = r + (i + 1) / 64.0;
        else
            v = QStringLiteral("%1-%2书").arg(c.name).arg(r);
        // A text in column g_sn of row 1 becomes "g_sn-1书" in whichever table has that column.
        // This is what lets the steps' joins on codes find partners.
        names << c.name;
        params.append({QString(), v});
    }
    if (update) {
        // There is no where clause, so this overwrites all rows of the table. The test uses it for
        // the settings tables, which hold one row.
        QStringList sets;
        for (const QString& n : names)
            sets << QStringLiteral("[%1]=?").arg(n);
        execSql(QStringLiteral("update [%1] set %2").arg(table, sets.join(QLatin1Char(','))), params);
    } else {
        execSql(QStringLiteral("insert into [%1] ([%2]) values (%3)")
                    .arg(table, names.join(QStringLiteral("],[")), QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                params);
    }
}

// The one-row settings tables the steps rebuild: the shop's values go into their one row.
const QStringList kSettings = {"jxc_xtcs", "jxc_jfsz", "jxc_poscs", "jxc_ftpcs", "jxc_smscs"};
// Catalogue and scratch tables the steps rebuild from their builders.
const QStringList kRebuilt = {"jxc_jxchz", "jxc_tempspxf", "jxc_import", "jxc_importchk", "jxc_importdata"};

// What a cell of a kept row holds after the upgrade, as SQL over the old row o, the
// upgraded row n and the upgraded tables. Cells not listed keep their old value,
// new columns not listed are NULL, and new settings columns take the prepared default.
struct Expect {
    // Spelled as in the file, because the test looks it up without changing its case.
    const char* table;
    // In lower case, to match the names that namesOf returns.
    const char* column;
    // An SQL expression, not a plain value, so texts need their own quotes inside the string. A
    // null pointer takes the column out of the generic comparison.
    const char* value;
};
// Tables named without a schema inside these expressions are the upgraded ones, since SQLite
// searches main before attached databases. An entry takes precedence over the old value: a receipt
// with payable 100, paid 100 and discount 5 must end with a payable of 105, whereas one whose
// payable and paid sums differ keeps its own.
const Expect kExpect[] = {
    // documents of the old layout count as audited by their author, settled in cash
    {"jxc_jhd", "j_status", "1"}, {"jxc_jhd", "j_checker", "o.a_name"}, {"jxc_jhd", "j_chkrq", "o.j_jhrq"},
    {"jxc_jhd", "j_jsfs", "0"}, {"jxc_jhd", "j_kmmc", "'现金'"}, {"jxc_jhd", "j_hkje", "0"},
    {"jxc_jhd", "j_fpno", "''"}, {"jxc_jhd", "j_fpje", "0"}, {"jxc_jhd", "j_yf", "0"}, {"jxc_jhd", "j_bzf", "0"},
    {"jxc_jhd", "j_yffs", "''"}, {"jxc_jhd", "ht_sn", "''"},
    {"jxc_jhd", "j_yfje", "case when o.j_yfje=o.j_sfje and o.j_yhje<>0 then o.j_yfje+o.j_yhje else o.j_yfje end"},
    {"jxc_thd", "th_status", "1"}, {"jxc_thd", "th_checker", "o.a_name"}, {"jxc_thd", "th_chkrq", "o.th_thrq"},
    {"jxc_thd", "th_jsfs", "0"}, {"jxc_thd", "th_kmmc", "'现金'"}, {"jxc_thd", "th_fpno", "''"},
    {"jxc_thd", "th_fpje", "0"}, {"jxc_thd", "th_hkje", "o.th_sfje"},
    {"jxc_lsxsd", "ls_status", "1"}, {"jxc_lsxsd", "ls_checker", "o.a_name"},
    {"jxc_lsxsd", "ls_chkrq", "substr(o.ls_xsrq,1,10)"}, {"jxc_lsxsd", "ls_jsfs", "0"},
    {"jxc_lsxsd", "ls_kmmc", "'现金'"}, {"jxc_lsxsd", "ls_dhbz", "0"}, {"jxc_lsxsd", "ls_hkje", "0"},
    {"jxc_lsxsd", "ls_fpno", "''"}, {"jxc_lsxsd", "ls_fpje", "0"}, {"jxc_lsxsd", "ls_yf", "0"},
    {"jxc_lsxsd", "ls_bzf", "0"}, {"jxc_lsxsd", "ls_yffs", "''"}, {"jxc_lsxsd", "ht_sn", "''"},
    {"jxc_lsxsd", "ls_yfje", "case when o.ls_yfje=o.ls_sfje and o.ls_yhje<>0 then o.ls_yfje+o.ls_yhje else o.ls_yfje end"},
    {"jxc_xsthd", "th_status", "1"}, {"jxc_xsthd", "th_checker", "o.a_name"},
    {"jxc_xsthd", "th_chkrq", "substr(o.th_xsrq,1,10)"}, {"jxc_xsthd", "th_jsfs", "0"},
    {"jxc_xsthd", "th_kmmc", "'现金'"}, {"jxc_xsthd", "th_fpno", "''"}, {"jxc_xsthd", "th_fpje", "0"},
    {"jxc_xsthd", "th_hkje", "o.th_sfje"},
    {"jxc_kcdbd", "db_status", "1"}, {"jxc_kcdbd", "db_checker", "o.a_name"}, {"jxc_kcdbd", "db_chkrq", "o.db_dbrq"},
    {"jxc_bsd", "bs_status", "1"}, {"jxc_bsd", "bs_checker", "o.a_name"}, {"jxc_bsd", "bs_chkrq", "o.bs_bsrq"},
    {"jxc_byd", "by_status", "1"}, {"jxc_byd", "by_checker", "o.a_name"}, {"jxc_byd", "by_chkrq", "o.by_byrq"},
    {"jxc_cfd", "cf_status", "1"}, {"jxc_cfd", "cf_checker", "o.a_name"}, {"jxc_cfd", "cf_chkrq", "o.cf_cfrq"},
    {"jxc_kbd", "kb_status", "1"}, {"jxc_kbd", "kb_checker", "o.a_name"}, {"jxc_kbd", "kb_chkrq", "o.kb_kbrq"},
    // ledger rows: running columns, tax, cost at the goods' average cost, link to their line
    {"jxc_goodslist", "gl_dzl", "1"}, {"jxc_goodslist", "gl_sqsl", "0"}, {"jxc_goodslist", "gl_sqje", "0"},
    {"jxc_goodslist", "gl_pjjj", "o.gl_dj"}, {"jxc_goodslist", "gl_kc", "0"}, {"jxc_goodslist", "gl_kczje", "0"},
    {"jxc_goodslist", "gl_checker", "o.a_name"}, {"jxc_goodslist", "gl_chkrq", "substr(o.gl_kdrq,1,10)"},
    {"jxc_goodslist", "gl_note", "'[-前期数据-]'"}, {"jxc_goodslist", "gl_je", "o.gl_zje"},
    {"jxc_goodslist", "gl_tax", "0"}, {"jxc_goodslist", "gl_taxdj", "o.gl_dj"}, {"jxc_goodslist", "gl_taxje", "0"},
    {"jxc_goodslist", "gl_lsj", "o.gl_dj"}, {"jxc_goodslist", "gl_qxsl", "0"},
    {"jxc_goodslist", "gl_cbj", "(select g_pjjj from jxc_goods g where g.g_sn=o.g_sn)"},
    {"jxc_goodslist", "gl_zcb", "round(o.gl_sl*(select g_pjjj from jxc_goods g where g.g_sn=o.g_sn),6)"},
    {"jxc_goodslist", "id2",
     "coalesce((select s.id2 from jxc_kcpdsp s where s.gl_djh=o.gl_djh and s.g_sn=o.g_sn),"
     "(select s.id2 from jxc_lsxssp s where s.gl_djh=o.gl_djh and s.g_sn=o.g_sn),"
     "(select s.id2 from jxc_jhsp s where s.j_sn=o.gl_djh and s.g_sn=o.g_sn))"},
    {"jxc_dbsp", "db_dj", "coalesce((select g_pjjj from jxc_goods g where g.g_sn=o.g_sn),0)"},
    {"jxc_dbsp", "db_sj", "coalesce((select g_pjjj from jxc_goods g where g.g_sn=o.g_sn),0)"},
    {"jxc_dbsp", "db_zje", "round(o.db_sl*n.db_dj,6)"},
    // payments are outgoing cash
    {"jxc_xjyh", "xj_je", "case when substr(o.gl_djh,1,2)='FK' and o.xj_je>0 then -o.xj_je else o.xj_je end"},
    {"jxc_xjyh", "xj_ljje", "n.xj_je"}, {"jxc_xjyh", "xj_chk", "'1'"},
    {"jxc_skin", "a_name", "'admin'"},
    {"jxc_goods", "g_iszp", "0"}, {"jxc_goods", "g_sj1", "o.g_sj"}, {"jxc_goods", "g_sj2", "o.g_sj"},
    {"jxc_goods", "g_sj3", "o.g_sj"}, {"jxc_goods", "g_sj4", "o.g_sj"}, {"jxc_goods", "g_sj5", "o.g_sj"},
    {"jxc_goods", "g_tclb", "0"}, {"jxc_goods", "g_tc", "0"}, {"jxc_goods", "g_lsj", "o.g_sj"}, {"jxc_goods", "g_sy", "0"},
    {"jxc_lsxssp", "t_zp", "''"}, {"jxc_lsxssp", "ls_je", "o.ls_zje"}, {"jxc_lsxssp", "ls_tax", "0"},
    {"jxc_lsxssp", "ls_taxdj", "o.ls_dj"}, {"jxc_lsxssp", "ls_taxje", "0"}, {"jxc_lsxssp", "ls_lsj", "o.ls_dj"},
    {"jxc_lsxssp", "ls_cksl", "o.ls_sl"}, {"jxc_lsxssp", "id2", "o.id"}, {"jxc_lsxssp", "ls_qxsl", "0"},
    {"jxc_lsxssp", "ls_cbj", "(select g_pjjj from jxc_goods g where g.g_sn=o.g_sn)"},
    {"jxc_lsxssp", "ls_zcb", "round(o.ls_sl*(select g_pjjj from jxc_goods g where g.g_sn=o.g_sn),6)"},
    {"jxc_ckxx", "ck_aname", "'admin,'"}, {"jxc_ckxx", "ck_asn", "'100001,'"},
    {"jxc_user", "u_name", "case when o.u_sn='100001' and o.u_name is null then '默认员工' else o.u_name end"},
    {"jxc_user", "u_jm", "case when o.u_sn='100001' and o.u_name is null then 'MRYG' else o.u_jm end"},
    {"jxc_user", "u_duty", "case when o.u_sn='100001' and o.u_name is null then '' else o.u_duty end"},
    {"jxc_user", "u_tele", "case when o.u_sn='100001' and o.u_name is null then '' else o.u_tele end"},
    {"jxc_user", "u_address", "case when o.u_sn='100001' and o.u_name is null then '' else o.u_address end"},
    {"jxc_goodsclass", "gc_sn", "coalesce(o.gc_sn,'')"},
    {"jxc_goodsclass", "gc_jm", "case when o.gc_sn is null then '' else o.gc_jm end"},
    {"jxc_khxx", "kh_uname", "(select u_name from jxc_user order by id limit 1)||','"},
    {"jxc_khxx", "kh_usn", "'100001,'"}, {"jxc_khxx", "kt_sn", "'1000'"}, {"jxc_khxx", "kt_name", "'零售客户'"},
    {"jxc_khxx", "ck_sn", "'-1'"}, {"jxc_khxx", "ck_name", "'所有仓库'"},
    {"jxc_ghsxx", "ck_sn", "'-1'"}, {"jxc_ghsxx", "ck_name", "'所有仓库'"},
    {"jxc_kcsp", "kc_zsl", "o.kc_sl"},
    {"jxc_kcpdsp", "kc_zsl", "o.kc_sl"}, {"jxc_kcpdsp", "id2", "o.id"},
    {"jxc_ysyfk", "gl_djh2", "''"},
    {"jxc_jhsp", "jh_je", "o.jh_zje"}, {"jxc_jhsp", "jh_tax", "0"}, {"jxc_jhsp", "jh_taxdj", "o.jh_dj"},
    {"jxc_jhsp", "jh_taxje", "0"}, {"jxc_jhsp", "jh_rksl", "o.jh_sl"}, {"jxc_jhsp", "jh_dzl", "1"},
    {"jxc_jhsp", "id2", "o.id"}, {"jxc_jhsp", "jh_qxsl", "0"},
    {"jxc_thsp", "th_je", "o.th_zje"}, {"jxc_thsp", "th_tax", "0"}, {"jxc_thsp", "th_taxdj", "o.th_dj"},
    {"jxc_thsp", "th_taxje", "0"}, {"jxc_thsp", "th_dzl", "1"},
    {"jxc_xsthsp", "th_je", "o.th_zje"}, {"jxc_xsthsp", "th_tax", "0"}, {"jxc_xsthsp", "th_taxdj", "o.th_dj"},
    {"jxc_xsthsp", "th_taxje", "0"}, {"jxc_xsthsp", "th_lsj", "o.th_dj"},
    {"jxc_xsthsp", "th_cbj", "(select g_pjjj from jxc_goods g where g.g_sn=o.g_sn)"},
    {"jxc_xsthsp", "th_zcb", "round(o.th_sl*(select g_pjjj from jxc_goods g where g.g_sn=o.g_sn),6)"},
    {"jxc_zone", "z_jm", nullptr},  // the short code of the name: checked below
    // goods receipts take the supplier of their purchase receipt, goods issues the customer of their sales slip
    {"jxc_rkd", "ghs_sn",
     "case when exists (select 1 from jxc_rksp r where r.gl_djh=o.gl_djh) then coalesce((select j.ghs_sn from "
     "jxc_rksp r join jxc_jhd j on j.j_sn=r.j_sn where r.gl_djh=o.gl_djh),'') end"},
    {"jxc_ckd", "kh_sn",
     "case when exists (select 1 from jxc_cksp c where c.gl_djh=o.gl_djh) then coalesce((select l.kh_sn from "
     "jxc_cksp c join jxc_lsxsd l on l.gl_djh=c.gl_djh2 where c.gl_djh=o.gl_djh),'') end"},
    {"jxc_backup", "back_days", "0"},
    {"jxc_yyfy", "fy_flag", "case o.fy_sc when '费用' then '1' when '收入' then '2' end"},
    {"jxc_yyfy", "de_sn", "'100001'"}, {"jxc_yyfy", "fy_kmmc", "'现金'"}, {"jxc_yyfy", "fy_chk", "'1'"},
    {"jxc_htgl", "gl_djh", "''"},
    {"jxc_posprint", "pp_kd", "1"},
    {"jxc_role", "cggl", "case when o.r_sn<>'100001' then o.cggl||'1' else o.cggl end"},
    {"jxc_role", "xsgl", "case when o.r_sn<>'100001' then o.xsgl||'1' else o.xsgl end"},
    {"jxc_xtcs", "cs_employdate", "'2015-03-05'"}, {"jxc_xtcs", "cs_xsjgts", "1"}, {"jxc_xtcs", "cs_activatets", "0"},
};

class OldVersionFile : public testing_support::DbTest {
protected:
    // loginAName is a global that outlives the test. TearDown also runs when an ASSERT ends the
    // test early, so the name does not leak into tests that run later in the same process.
    void TearDown() override
    {
        loginAName.clear();
        DbTest::TearDown();
    }
};

TEST_F(OldVersionFile, UpgradeKeepsEveryRowFillsTheNewColumnsAndEndsInThePreparedLayout)
{
    // The copy named fresh is the yardstick for the final layout, for the rebuilt tables and for
    // the defaults of new settings columns. It has to be written before makeLayoutBefore changes
    // the open file.
    const QString fresh = folder->path() + QStringLiteral("fresh.mdb");
    const QString old = folder->path() + QStringLiteral("old.mdb");
    execSql(QStringLiteral("vacuum into ?"), {{QString(), fresh}});

    // the oldest layout with an empty schema date, and a column the current layout no longer has
    makeLayoutBefore(kStepDates.first());
    ASSERT_EQ(schemaDate(), QString());
    // The cell comparison walks the upgraded table's columns and so does not look at this one. The
    // layout check near the end is what requires it to be gone.
    sql("alter table jxc_hyxx add column hy_old varchar (16)");

    // a shop's rows in every table
    for (const QString& t : tablesOf(QStringLiteral("main"))) {
        if (kSettings.contains(t)) {
            // A settings table must stay at one row, so an existing row is overwritten and a new
            // one is inserted just where the table is empty.
            fillRow(t, 1, value(QStringLiteral("select count(*) from [%1]").arg(t)) != QLatin1String("0"));
            continue;
        }
        // Two rows give each bit column both of its values, and let a join that mixes up rows show
        // as a wrong number.
        fillRow(t, 1, false);
        fillRow(t, 2, false);
    }
    // and rows the steps treat specially
    sql("insert into jxc_jhd (j_sn,j_jhrq,a_name,j_yfje,j_sfje,j_yhje) values ('CJ13090110001','2013-09-01','王五',100,100,5)");
    // Payable equals paid and there is a discount, so the expected payable is 80 + 2 = 82. The
    // sale date carries a time, of which the audit date keeps the first ten characters,
    // 2013-09-02.
    sql("insert into jxc_lsxsd (gl_djh,ls_xsrq,a_name,ls_yfje,ls_sfje,ls_yhje) "
        "values ('XS13090210001','2013-09-02 10:11:12','王五',80,80,2)");
    // One row for each branch of the sign rule: the FK payment of 30 becomes -30, the FK payment
    // already at -20 stays, and the SK receipt of 50 stays.
    sql("insert into jxc_xjyh (gl_djh,xj_je) values ('FK13090110001',30),('FK13090110002',-20),('SK13090110001',50)");
    // The two kinds map to different flags: 费用 gives fy_flag 1 and 收入 gives 2. Any other text,
    // such as the one fillRow typed, is expected to give NULL.
    sql("insert into jxc_yyfy (fy_sc,fy_je) values ('费用',12),('收入',8)");
    // Three kinds of document, of which the register is expected to take FK and SK and leave out
    // QT.
    sql("insert into jxc_ysyfk (gl_djh,k_djlx,k_rq,k_yfje,a_name) values ('FK13090110001','FK','2013-09-01',30,'王五'),"
        "('SK13090110001','SK','2013-09-03',50,'王五'),('QT13090110001','QT','2013-09-04',9,'王五')");
    // The blanks around the name must survive in z_name, while the short code is formed from the
    // trimmed name.
    sql("insert into jxc_zone (z_name) values (' 北京 ')");
    // Has no gc_sn, so both the number and the short code are expected to become empty texts
    // instead of NULL.
    sql("insert into jxc_goodsclass (gc_name) values ('未编号类别')");
    // The unnamed user with number 100001 is expected to receive the default name 默认员工 and its
    // short code MRYG, with empty texts for the duty, phone and address.
    sql("insert into jxc_user (u_sn,u_name) values ('100001',null)");
    // Taken after the last insert and before the first step. A row added below this line would be
    // missing from the old side and reported as added by the upgrade.
    execSql(QStringLiteral("vacuum into ?"), {{QString(), old}});

    // Must be set before the steps run, because the opening ledger rows are checked further down
    // for this name as their author.
    loginAName = QStringLiteral("店长");
    EXPECT_EQ(updateDatabaseSteps(), kStepDates);
    EXPECT_EQ(schemaDate(), kStepDates.last());

    // Attached after the upgrade on purpose to keep the steps to one database: with these two
    // attached, an unqualified name that main lacks would resolve to a table in one of them.
    execSql(QStringLiteral("attach database ? as old"), {{QString(), old}});
    execSql(QStringLiteral("attach database ? as fresh"), {{QString(), fresh}});

    QMap<QPair<QString, QString>, QString> expected;
    // Values hold Chinese text and are decoded as UTF-8. A null value becomes an empty string,
    // which the loop below takes as "do not compare".
    for (const Expect& e : kExpect)
        expected[{QString::fromLatin1(e.table), QString::fromLatin1(e.column)}] = e.value ? QString::fromUtf8(e.value) : QString();

    for (const QString& t : tablesOf(QStringLiteral("main"))) {
        SCOPED_TRACE(t.toStdString());
        // The whole content must equal the prepared file's, ids included, so rows that fillRow put
        // into such a table have to be gone.
        if (kRebuilt.contains(t)) {
            EXPECT_EQ(dumpQuoted(t), dumpQuoted(t, QStringLiteral("fresh")));
            continue;
        }
        if (t == QLatin1String("jxc_ysyfk_dj"))
            continue;  // below
        const QStringList oldCols = namesOf(columnsOf(QStringLiteral("old"), t));
        // Empty means the old file had no such table. A table that a new step creates therefore
        // stops the test here until it is listed in kRebuilt or gets a check of its own.
        ASSERT_FALSE(oldCols.isEmpty());
        // no row lost, none added but the opening ledger rows
        EXPECT_EQ(value(QStringLiteral("select count(*) from old.[%1] where id not in (select id from main.[%1])").arg(t)),
                  QStringLiteral("0"));
        // Together with the check above this makes the two sets of ids equal. The ledger is left
        // out because the upgrade adds opening rows to it, which are counted separately below.
        if (t != QLatin1String("jxc_goodslist")) {
            EXPECT_EQ(value(QStringLiteral("select count(*) from main.[%1] where id not in (select id from old.[%1])").arg(t)),
                      QStringLiteral("0"));
        }
        for (const QString& c : namesOf(columnsOf(QStringLiteral("main"), t))) {
            // The expected value comes from the first source that applies: an entry in kExpect,
            // the old cell, the prepared file's default for a settings table, and NULL for the
            // rest. A step that fills a new column thus needs an entry, or the column is reported.
            const auto it = expected.constFind({t, c});
            QString want;
            if (it != expected.constEnd()) {
                if (it->isEmpty())
                    continue;
                want = *it;
            } else if (oldCols.contains(c)) {
                want = QStringLiteral("o.[%1]").arg(c);
            } else if (kSettings.contains(t)) {
                want = QStringLiteral("(select [%1] from fresh.[%2] order by id limit 1)").arg(c, t);
            } else {
                want = QStringLiteral("null");
            }
            // an unchanged cell keeps its storage type too
            const QString differs = it == expected.constEnd() && oldCols.contains(c)
                                        ? QStringLiteral("typeof(n.[%1]) is not typeof(o.[%1]) or n.[%1] is not o.[%1]").arg(c)
                                        : QStringLiteral("n.[%1] is not (%2)").arg(c, want);
            // Rows are paired by id, which the two count checks have shown to match. The
            // comparison uses "is not" because "<>" yields NULL when one side is NULL and would
            // hide a lost or unexpected value. Since 5 and 5.0 compare equal, unchanged cells are
            // also compared by typeof.
            const QString from = QStringLiteral(" from main.[%1] n join old.[%1] o on o.id=n.id where %2").arg(t, differs);
            // Counts the differing rows. The streamed message runs a second query, which gtest
            // evaluates on failure, to show a row's id with the value found and the value wanted.
            EXPECT_EQ(value(QStringLiteral("select count(*)") + from), QStringLiteral("0"))
                << c.toStdString() << ": row "
                << value(QStringLiteral("select n.id||': '||quote(n.[%1])||' wanted '||quote(%2)").arg(c, want) + from).toStdString();
        }
    }

    // the generic rows met across tables, so the joins of the steps had rows to fill
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_rkd where ghs_sn like 'ghs_sn-%'")), QStringLiteral("2"));
    // Without a matching goods row both the cell and the expression in kExpect would be NULL and
    // the loop above would pass without testing anything. The two rows from fillRow find their
    // goods; the counts after this one guard other joins in the same way.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_lsxssp where ls_cbj is not null")), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_goodslist where id2 is not null")), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_dbsp where db_dj<>0")), QStringLiteral("2"));

    // the opening ledger rows, one per stock row whose goods and warehouse exist
    EXPECT_EQ(value(QStringLiteral("select count(*) from main.jxc_goodslist where id not in (select id from old.jxc_goodslist) "
                                   "and gl_flag='qc' and a_name='店长'")),
              value(QStringLiteral("select count(*) from old.jxc_goods a,old.jxc_kcsp b,old.jxc_ckxx c "
                                   "where a.g_sn=b.g_sn and b.ck_sn=c.ck_sn")));
    // Rules out that the two counts just compared are equal because both are 0.
    EXPECT_NE(value(QStringLiteral("select count(*) from main.jxc_goodslist where gl_flag='qc'")), QStringLiteral("0"));
    // the payment register holds the payables, payments, receivables and collections, audited by their author
    EXPECT_EQ(dumpQuoted(QStringLiteral("jxc_ysyfk_dj")).count(QLatin1Char('\n')) + 1, 2);
    // The inner select fixes the order in which the rows are joined. Besides the codes it shows
    // that the audit columns take the document's a_name and k_rq.
    EXPECT_EQ(value(QStringLiteral("select group_concat(gl_djh||','||k_djlx||','||k_yfje||','||k_check||','||k_checker||','||k_chkrq,';') "
                                   "from (select * from jxc_ysyfk_dj order by id)")),
              QStringLiteral("FK13090110001,FK,30.0,1,王五,2013-09-01;SK13090110001,SK,50.0,1,王五,2013-09-03"));
    // The short code comes from a C++ function that SQL cannot call, which is why z_jm has a null
    // entry in kExpect and is compared here row by row.
    db::DataSet zones(&ADOConn());
    zones.setSql(QStringLiteral("select z_name,z_jm from main.jxc_zone"));
    zones.open();
    for (zones.first(); !zones.eof(); zones.next())
        EXPECT_EQ(zones.fields(1).asString(), getPyJm(zones.fields(0).asString().trimmed()));
    // A fixed result, so that a fault in getPyJm cannot cancel itself out by appearing on both
    // sides of the loop above.
    EXPECT_EQ(value(QStringLiteral("select z_jm from jxc_zone where z_name=' 北京 '")), QStringLiteral("BJ"));

    // the layout is the prepared file's: tables, columns and indexes
    const QSet<QString> have = layoutOf(QStringLiteral("main"));
    const QSet<QString> want = layoutOf(QStringLiteral("fresh"));
    // Taken in both directions: extra lists what the upgrade left over or made differently,
    // missing what it failed to build. A column of the wrong type shows up in both.
    QStringList extra = (have - want).values(), missing = (want - have).values();
    // A QSet has no fixed order, so sorting keeps the failure message the same from run to run.
    extra.sort();
    missing.sort();
    EXPECT_EQ(extra.join(QLatin1Char('\n')).toStdString(), "") << "not in the prepared file";
    EXPECT_EQ(missing.join(QLatin1Char('\n')).toStdString(), "") << "missing";

    // a second login changes nothing
    execSql(QStringLiteral("detach database old"));
    // The second run should see just the shop's file, as a login does, without the two copies on
    // the connection.
    execSql(QStringLiteral("detach database fresh"));
    // Includes the settings table, so a repeated run may not touch even the recorded schema date.
    const QMap<QString, QString> upgraded = dumpAllQuoted();
    EXPECT_EQ(updateDatabaseSteps(), QStringList());
    EXPECT_EQ(dumpAllQuoted(), upgraded);

    // nor does a login after the settings row was lost
    const QMap<QString, QString> business = dumpAllQuoted({QStringLiteral("jxc_xtcs")});
    sql("delete from jxc_xtcs");
    // With no date to go by, the layout has to show that all steps were done. A step wrongly run
    // again would alter these rows, for example by adding the discount to the payable a second
    // time.
    EXPECT_EQ(updateDatabaseSteps(), QStringList());
    EXPECT_EQ(dumpAllQuoted({QStringLiteral("jxc_xtcs")}), business);
    // The date is there again although the row was deleted, so the run must have written a new
    // settings row.
    EXPECT_EQ(schemaDate(), kStepDates.last());
}

} // namespace
