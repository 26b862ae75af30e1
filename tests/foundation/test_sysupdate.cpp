#include "../support/program_folder.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/sysupdate.h"
#include "platform/db/dberror.h"

#include <QDate>
#include <QMap>
#include <gtest/gtest.h>

using testing_support::DbTest;

namespace {

const QStringList kAllDates = {
    "2013-10-31", "2013-12-08", "2013-12-15", "2013-12-18", "2014-01-01", "2014-01-02",
    "2014-01-04", "2014-02-08", "2014-02-09", "2014-02-12", "2014-02-13", "2014-02-14",
    "2014-02-15", "2014-02-18", "2014-02-19", "2015-02-19", "2015-02-20", "2015-02-21",
    "2015-02-24", "2015-02-25", "2015-02-26", "2015-02-27", "2015-02-28", "2015-03-05"};

QString value(const QString& sql) { return getSqlValue(sql); }
QString schemaDate() { return value(QStringLiteral("select cs_employdate from jxc_xtcs")); }
void setSchemaDate(const QString& d)
{
    execSql(QStringLiteral("update jxc_xtcs set cs_employdate=?"), {{QString(), d}});
}
void sql(const char* s) { execSql(QString::fromUtf8(s)); }

// SQLite refuses to drop an indexed column: the index goes first.
void dropColumn(const QString& table, const QString& column)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select name from sqlite_master where type='index' and tbl_name=? and sql like ?"));
    q.addParam(table);
    q.addParam(QStringLiteral("%[") + column + QStringLiteral("]%"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        execSql(QStringLiteral("drop index [%1]").arg(q.fieldByName(QStringLiteral("name")).asString()));
    execSql(QStringLiteral("alter table [%1] drop column [%2]").arg(table, column));
}

bool hasColumn(const QString& table, const QString& column)
{
    return ADOConn().columnNames(table).contains(column, Qt::CaseInsensitive);
}

QMap<QString, QString> rowCounts()
{
    QMap<QString, QString> out;
    for (const QString& t : allTableNames())
        out[t] = value(QStringLiteral("select count(*) from [%1]").arg(t));
    return out;
}

// A readable dump of a table's rows (every column), for comparing before and after.
QString dump(const QString& table, const QString& cols = QStringLiteral("*"))
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select %1 from [%2] order by id").arg(cols, table));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next()) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << q.fieldNameAt(c) + QLatin1Char('=') + q.fields(c).asString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

using SysUpdate = DbTest;

TEST_F(SysUpdate, FreshFileRunsEveryStepOnceAndKeepsItsContent)
{
    ASSERT_EQ(schemaDate(), QString());
    const auto before = rowCounts();
    const QString kdgs = dump(QStringLiteral("jxc_kdgs"));

    EXPECT_EQ(updateDatabaseSteps(), kAllDates);
    EXPECT_EQ(schemaDate(), QStringLiteral("2015-03-05"));
    EXPECT_EQ(rowCounts(), before);
    EXPECT_EQ(dump(QStringLiteral("jxc_kdgs")), kdgs);

    // the next login finds nothing to do
    EXPECT_EQ(updateDatabaseSteps(), QStringList());
    EXPECT_EQ(schemaDate(), QStringLiteral("2015-03-05"));
}

TEST_F(SysUpdate, OnlyStepsAfterTheSchemaDateRun)
{
    struct Case { const char* date; int first; };
    const Case cases[] = {
        {"2014-02-14", 12}, {"2014-02-13", 11}, {"2015-02-28", 23}, {"2015-03-05", 24}, {"2099-12-31", 24}};
    for (const Case& c : cases) {
        folder.reset();
        folder = std::make_unique<testing_support::ProgramFolder>();
        setSchemaDate(QString::fromLatin1(c.date));
        EXPECT_EQ(updateDatabaseSteps(), kAllDates.mid(c.first)) << c.date;
        EXPECT_EQ(schemaDate(), c.first == 24 ? QString::fromLatin1(c.date) : kAllDates.last()) << c.date;
    }
}

TEST_F(SysUpdate, ProbesRunOnlyForStepsDueByDate)
{
    // a file dated after the price levels came in keeps its layout even when a column is missing,
    // while the express companies are rebuilt by both later steps that re-create them
    setSchemaDate(QStringLiteral("2014-02-14"));
    dropColumn(QStringLiteral("jxc_goods"), QStringLiteral("g_sj1"));
    sql("insert into jxc_kdgs (kg_sn,kg_name) values ('1018','本地快递')");
    EXPECT_EQ(updateDatabaseSteps(), kAllDates.mid(12));
    EXPECT_FALSE(hasColumn(QStringLiteral("jxc_goods"), QStringLiteral("g_sj1")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_kdgs")), QStringLiteral("17"));
    EXPECT_EQ(value(QStringLiteral("select kg_name from jxc_kdgs where kg_sn='1017'")), QStringLiteral("速腾快递"));
}

TEST_F(SysUpdate, MissingSettingsRowIsAppendedSoTheDateSticks)
{
    sql("delete from jxc_xtcs");
    EXPECT_EQ(updateDatabaseSteps().size(), 24);
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_xtcs")), QStringLiteral("1"));
    EXPECT_EQ(schemaDate(), QStringLiteral("2015-03-05"));
    EXPECT_EQ(updateDatabaseSteps(), QStringList());
}

TEST_F(SysUpdate, FailedStepLeavesFileAsItWasAndRunsAgainLater)
{
    // step 2015-03-05 adds warehouse columns to suppliers, then to customers, whose table is gone
    setSchemaDate(QStringLiteral("2015-02-27"));
    dropColumn(QStringLiteral("jxc_ghsxx"), QStringLiteral("ck_sn"));
    dropColumn(QStringLiteral("jxc_ghsxx"), QStringLiteral("ck_name"));
    sql("insert into jxc_ghsxx (ghs_sn,ghs_name) values ('100002','书商')");
    sql("drop table jxc_khxx");
    const QString suppliers = dump(QStringLiteral("jxc_ghsxx"));

    EXPECT_THROW(updateDatabaseSteps(), db::DbError);
    // the step before it is done and recorded; the failed one left nothing behind
    EXPECT_EQ(schemaDate(), QStringLiteral("2015-02-28"));
    EXPECT_EQ(dump(QStringLiteral("jxc_ghsxx")), suppliers);
    EXPECT_FALSE(hasColumn(QStringLiteral("jxc_ghsxx"), QStringLiteral("ck_sn")));
    EXPECT_FALSE(ADOConn().inTransaction());

    buildTable(QStringLiteral("jxc_khxx"));
    dropColumn(QStringLiteral("jxc_khxx"), QStringLiteral("ck_sn"));
    dropColumn(QStringLiteral("jxc_khxx"), QStringLiteral("ck_name"));
    EXPECT_EQ(updateDatabaseSteps(), QStringList{QStringLiteral("2015-03-05")});
    EXPECT_EQ(schemaDate(), QStringLiteral("2015-03-05"));
    EXPECT_EQ(value(QStringLiteral("select ck_name from jxc_ghsxx where ghs_sn='100002'")), QStringLiteral("所有仓库"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ghsxx where ck_sn='-1'")),
              value(QStringLiteral("select count(*) from jxc_ghsxx")));
}

TEST_F(SysUpdate, FailureAfterATableIsRecreatedRestoresItsRows)
{
    // step 2014-02-18 re-creates the contracts, then sorts expenses: with no expense table it fails
    setSchemaDate(QStringLiteral("2014-02-15"));
    sql("insert into jxc_htgl (ht_sn,ht_name,gl_djh) values ('100001','年度采购合同','CJ14010110001')");
    const QString contracts = dump(QStringLiteral("jxc_htgl"));
    sql("drop table jxc_yyfy");

    EXPECT_THROW(updateDatabaseSteps(), db::DbError);
    EXPECT_EQ(schemaDate(), QStringLiteral("2014-02-15"));
    EXPECT_EQ(dump(QStringLiteral("jxc_htgl")), contracts);
    EXPECT_FALSE(ADOConn().tableExists(QStringLiteral("jxc_htgl_upgrade_old")));
}

// Rows a shop entered into tables that steps re-create: forced by removing the probed columns.
TEST_F(SysUpdate, RecreatedTablesKeepTheShopsRows)
{
    dropColumn(QStringLiteral("jxc_kcsp"), QStringLiteral("kc_zsl"));        // 2014-01-01: settings, receipts, issues
    dropColumn(QStringLiteral("jxc_jhd"), QStringLiteral("j_fpno"));         // 2014-01-02: members, cards, invoices, settings
    dropColumn(QStringLiteral("jxc_jhd"), QStringLiteral("ht_sn"));          // 2014-02-19: SMS
    dropColumn(QStringLiteral("jxc_lsxssp"), QStringLiteral("ls_qxsl"));     // 2015-02-19: goods loans
    dropColumn(QStringLiteral("jxc_xtcs"), QStringLiteral("cs_djrq"));       // 2015-02-21: shift hand-overs

    sql("update jxc_xtcs set cs_kc=0,cs_tax=13,cs_shdj=1,cs_ts='自定义'");
    sql("update jxc_jfsz set jf_mfje=10,jf_dbrq1='2014-05-01'");
    sql("insert into jxc_hyxx (hy_sn,hy_bh,hy_name) values ('100001','8800001','张三')");
    sql("insert into jxc_hyxx (hy_sn,hy_bh,hy_name) values ('100002','8800002','李四')");
    sql("insert into jxc_hyxx (hy_sn,hy_bh,hy_name) values ('100003','8800003','王五')");
    sql("delete from jxc_hyxx where hy_sn in ('100001','100003')");  // ids are not handed out again
    sql("insert into jxc_hyxf (hy_sn,xf_rq,xf_je,xf_note) values ('100002','2014-03-01',200,'充值')");
    sql("insert into jxc_fpdjb (gl_djh,fp_no,fp_kpje) values ('CJ14010110001','No.778',1234.5)");
    sql("insert into jxc_htgl (ht_sn,ht_name) values ('100001','年度采购合同')");
    sql("insert into jxc_smscs (sms_sign,sms_user) values ('【书店】','shop')");
    sql("insert into jxc_ftpcs (ftp_ip,ftp_user) values ('127.0.0.1','ftp')");
    sql("insert into jxc_khjh (gl_djh) values ('JH14010110001')");
    sql("insert into jxc_zone (z_name,z_jm) values (' 北京 ','')");
    sql("insert into jxc_ysyfk (gl_djh,gl_djh2,k_djlx) values ('SK14010110001','XS14010110001','SK')");

    const qint64 nextMember = value(QStringLiteral("select seq from sqlite_sequence where name='jxc_hyxx'")).toLongLong() + 1;
    const QStringList kept = {"jxc_hyxx", "jxc_hyxf", "jxc_fpdjb", "jxc_htgl", "jxc_smscs", "jxc_ftpcs", "jxc_khjh",
                              "jxc_ysyfk"};
    QMap<QString, QString> before;
    for (const QString& t : kept)
        before[t] = dump(t);
    const QString settingsCols = QStringLiteral("cs_kc,cs_tax,cs_shdj,cs_ts,cs_xsdj,cs_posfkws");
    const QString settings = dump(QStringLiteral("jxc_xtcs"), settingsCols);
    const QString points = dump(QStringLiteral("jxc_jfsz"));

    EXPECT_EQ(updateDatabaseSteps(), kAllDates);
    for (const QString& t : kept)
        EXPECT_EQ(dump(t), before[t]) << t.toStdString();
    EXPECT_EQ(dump(QStringLiteral("jxc_xtcs"), settingsCols), settings);
    EXPECT_EQ(dump(QStringLiteral("jxc_jfsz")), points);
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_xtcs")), QStringLiteral("1"));
    EXPECT_EQ(schemaDate(), QStringLiteral("2015-03-05"));
    EXPECT_TRUE(hasColumn(QStringLiteral("jxc_kcsp"), QStringLiteral("kc_zsl")));
    EXPECT_TRUE(hasColumn(QStringLiteral("jxc_xtcs"), QStringLiteral("cs_djrq")));
    EXPECT_EQ(value(QStringLiteral("select z_jm from jxc_zone where z_name=' 北京 '")), QStringLiteral("BJ"));

    // ids go on where the old table's counter stood
    sql("insert into jxc_hyxx (hy_sn) values ('100004')");
    EXPECT_EQ(value(QStringLiteral("select id from jxc_hyxx where hy_sn='100004'")).toLongLong(), nextMember);
}

TEST_F(SysUpdate, FileBeforeTheAuditGetsOpeningLedgerRows)
{
    loginAName = QStringLiteral("店长");
    struct Restore { ~Restore() { loginAName.clear(); } } restore;
    dropColumn(QStringLiteral("jxc_jhd"), QStringLiteral("j_checker"));
    sql("insert into jxc_jhd (j_sn,j_jhrq,a_name) values ('CJ13090110001','2013-09-01','王五')");
    sql("insert into jxc_ckxx (ck_sn,ck_name) values ('200001','二号库')");
    sql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_pjjj) values ('10010001','论语','LY','本',12.5)");
    sql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_pjjj) values ('10010002','孟子','MZ','本',0.1)");
    sql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl) values ('10010002','200001',3)");
    sql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl) values ('10010001','200001',4)");
    sql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl) values ('99999999','200001',7)");  // goods gone
    sql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl) values ('10010001','299999',9)");  // warehouse gone

    EXPECT_EQ(updateDatabaseSteps(), kAllDates);

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(dump(QStringLiteral("jxc_goodslist"),
                   QStringLiteral("gl_flag,gl_kdrq,g_sn,g_name,gl_dj,gl_sl,gl_zje,gl_sqsl,gl_sqje,gl_kc,gl_kczje,"
                                  "ck_sn,ck_name,ghs_name,a_name,gl_chkrq,gl_note")),
              QStringLiteral("gl_flag=qc|gl_kdrq=%1|g_sn=10010001|g_name=论语|gl_dj=12.5|gl_sl=4|gl_zje=50|gl_sqsl=4|"
                             "gl_sqje=50|gl_kc=4|gl_kczje=50|ck_sn=200001|ck_name=二号库|ghs_name=期初结转|a_name=店长|"
                             "gl_chkrq=%1|gl_note=期初结转\n"
                             "gl_flag=qc|gl_kdrq=%1|g_sn=10010002|g_name=孟子|gl_dj=0.1|gl_sl=3|gl_zje=0.3|gl_sqsl=3|"
                             "gl_sqje=0.3|gl_kc=3|gl_kczje=0.3|ck_sn=200001|ck_name=二号库|ghs_name=期初结转|a_name=店长|"
                             "gl_chkrq=%1|gl_note=期初结转")
                  .arg(today));
    // documents of that time count as audited by their author
    EXPECT_EQ(dump(QStringLiteral("jxc_jhd"), QStringLiteral("j_status,j_checker,j_chkrq,j_kmmc")),
              QStringLiteral("j_status=1|j_checker=王五|j_chkrq=2013-09-01|j_kmmc=现金"));
}

TEST_F(SysUpdate, LinesBeforeTheInvoiceStepGetCostsAndLedgerLinks)
{
    dropColumn(QStringLiteral("jxc_jhd"), QStringLiteral("j_fpno"));
    sql("insert into jxc_goods (g_sn,g_name,g_pjjj) values ('10010001','论语',12.5)");
    sql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl) values ('XS13120110001','10010001',3)");
    sql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl) values ('XS13120110001','99999999',1)");
    sql("insert into jxc_goodslist (gl_djh,g_sn,gl_sl,gl_flag) values ('XS13120110001','10010001',-3,'xs')");

    EXPECT_EQ(updateDatabaseSteps(), kAllDates);
    EXPECT_EQ(dump(QStringLiteral("jxc_lsxssp"), QStringLiteral("g_sn,ls_cbj,ls_zcb,id2=id")),
              QStringLiteral("g_sn=10010001|ls_cbj=12.5|ls_zcb=37.5|id2=id=1\n"
                             "g_sn=99999999|ls_cbj=|ls_zcb=|id2=id=1"));
    EXPECT_EQ(dump(QStringLiteral("jxc_goodslist"), QStringLiteral("gl_cbj,gl_zcb,id2")),
              QStringLiteral("gl_cbj=12.5|gl_zcb=-37.5|id2=1"));
}

} // namespace
