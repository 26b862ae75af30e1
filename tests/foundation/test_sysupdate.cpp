#include "../support/program_folder.h"
#include "../support/old_layout.h"

#include "../support/shorthands.h"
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

const QStringList& kAllDates = old_layout::kStepDates;
using old_layout::dropColumn;
using old_layout::makeLayoutBefore;
using old_layout::schemaDate;
using old_layout::setSchemaDate;

using testing_support::sql;
using testing_support::value;

bool hasColumn(const QString& table, const QString& column)
{
    return ADOConn().columnNames(table).contains(column, Qt::CaseInsensitive);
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

QMap<QString, QString> dumpAll(const QString& except = QString())
{
    QMap<QString, QString> out;
    for (const QString& t : allTableNames())
        if (t != except && ADOConn().tableExists(t))
            out[t] = dump(t);
    return out;
}

using SysUpdate = DbTest;

// The prepared file has the current layout: its empty schema date takes the last
// step's date and no step runs.
TEST_F(SysUpdate, FreshFileNeedsNoStepAndKeepsItsContent)
{
    ASSERT_EQ(schemaDate(), QString());
    const auto before = dumpAll(QStringLiteral("jxc_xtcs"));

    EXPECT_EQ(updateDatabaseSteps(), QStringList());
    EXPECT_EQ(schemaDate(), QStringLiteral("2015-03-05"));
    EXPECT_EQ(dumpAll(QStringLiteral("jxc_xtcs")), before);
    EXPECT_EQ(updateDatabaseSteps(), QStringList());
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
    // a file dated after the price levels came in keeps its layout even when a column is missing
    setSchemaDate(QStringLiteral("2014-02-14"));
    dropColumn(QStringLiteral("jxc_goods"), QStringLiteral("g_sj1"));
    EXPECT_EQ(updateDatabaseSteps(), kAllDates.mid(12));
    EXPECT_FALSE(hasColumn(QStringLiteral("jxc_goods"), QStringLiteral("g_sj1")));
}

// The steps that bring the default express companies keep the shop's own: added,
// renamed, and the waybills pointing at them. Only a default company no row has
// (by code or by name) is added.
TEST_F(SysUpdate, ExpressCompaniesTheShopEnteredAreKept)
{
    makeLayoutBefore(QStringLiteral("2014-01-02"));  // the three steps that rebuild the list are due
    sql("insert into jxc_kdgs (kg_sn,kg_name) values ('1018','本地快递')");
    sql("update jxc_kdgs set kg_name='顺丰速运' where kg_sn='1002'");
    sql("insert into jxc_kdgs (kg_sn,kg_name) values ('1019','EMS')");
    sql("delete from jxc_kdgs where kg_sn in ('1001','1016')");
    sql("insert into jxc_kdd (kg_sn,kd_dh) values ('1018','SF0001')");
    const QString shop = dump(QStringLiteral("jxc_kdgs"));
    const QString last = value(QStringLiteral("select max(id) from jxc_kdgs"));

    EXPECT_EQ(updateDatabaseSteps(), kAllDates.mid(5));
    const QString added = QStringLiteral("select group_concat(kg_sn||kg_name) from jxc_kdgs where id>") + last;
    EXPECT_EQ(value(added), QStringLiteral("1016优速快递"));
    execSql(QStringLiteral("delete from jxc_kdgs where id>") + last);
    EXPECT_EQ(dump(QStringLiteral("jxc_kdgs")), shop);
    EXPECT_EQ(value(QStringLiteral("select b.kg_name from jxc_kdd a,jxc_kdgs b where a.kg_sn=b.kg_sn")),
              QStringLiteral("本地快递"));
}

// Without a settings row the schema date is unknown: the file's layout tells which
// steps it has had, and none of those runs again. Steps that only correct data
// would change current rows: a discount added to the payable once more, a payment
// turned into a receipt, one more right in each role.
TEST_F(SysUpdate, FileWithoutSettingsRowTakesItsVersionFromItsLayout)
{
    struct Case {
        const char* layoutBefore;  // null: the current layout
        int firstStep;
        const char* rights;
    };
    const Case cases[] = {{nullptr, 24, "1111"}, {"2015-02-25", 19, "1111"}, {"2014-02-08", 7, "11111"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layoutBefore ? c.layoutBefore : "current");
        folder.reset();
        folder = std::make_unique<testing_support::ProgramFolder>();
        if (c.layoutBefore)
            makeLayoutBefore(QString::fromLatin1(c.layoutBefore));
        sql("insert into jxc_role (r_sn,r_name,cggl,xsgl) values ('200001','店员','1111','1111')");
        sql("insert into jxc_jhd (j_sn,j_status,j_yfje,j_sfje,j_yhje) values ('CJ15010110001',1,100,100,5)");
        sql("insert into jxc_lsxsd (gl_djh,ls_status,ls_yfje,ls_sfje,ls_yhje) values ('XS15010110001',1,80,80,2)");
        sql("insert into jxc_xjyh (gl_djh,xj_je) values ('FK15010110001',30)");
        sql("insert into jxc_kdgs (kg_sn,kg_name) values ('1018','本地快递')");
        sql("delete from jxc_xtcs");
        const auto before = dumpAll(QStringLiteral("jxc_xtcs"));

        EXPECT_EQ(updateDatabaseSteps(), kAllDates.mid(c.firstStep));
        EXPECT_EQ(schemaDate(), kAllDates.last());
        EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_xtcs")), QStringLiteral("1"));
        EXPECT_EQ(value(QStringLiteral("select j_yfje from jxc_jhd where j_sn='CJ15010110001'")), QStringLiteral("100"));
        EXPECT_EQ(value(QStringLiteral("select ls_yfje from jxc_lsxsd where gl_djh='XS15010110001'")), QStringLiteral("80"));
        EXPECT_EQ(value(QStringLiteral("select xj_je from jxc_xjyh where gl_djh='FK15010110001'")), QStringLiteral("30"));
        EXPECT_EQ(value(QStringLiteral("select cggl||','||xsgl from jxc_role where r_sn='200001'")),
                  QStringLiteral("%1,%1").arg(QString::fromLatin1(c.rights)));
        EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_kdgs")), QStringLiteral("18"));
        if (!c.layoutBefore) {
            EXPECT_EQ(dumpAll(QStringLiteral("jxc_xtcs")), before);
        }
        EXPECT_EQ(updateDatabaseSteps(), QStringList());
    }
}

// A layout that fits no version (a later step's column there, an earlier one's
// missing) cannot tell which steps are due: the file is left alone.
TEST_F(SysUpdate, FileWithoutDateWhoseLayoutFitsNoVersionIsRefused)
{
    dropColumn(QStringLiteral("jxc_backup"), QStringLiteral("back_days"));
    sql("insert into jxc_role (r_sn,r_name,cggl,xsgl) values ('200001','店员','1111','1111')");
    sql("delete from jxc_xtcs");
    const auto before = dumpAll();
    try {
        updateDatabaseSteps();
        ADD_FAILURE() << "no refusal";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("数据文件没有记录其版本，其结构又与任何版本都不相符，"
                                              "无法确定需要哪些升级，系统未升级数据文件。"));
    }
    EXPECT_EQ(dumpAll(), before);
    EXPECT_FALSE(ADOConn().inTransaction());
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

// Rows a shop entered into tables that steps re-create, in a file of the layout
// before the register of payments came in.
TEST_F(SysUpdate, RecreatedTablesKeepTheShopsRows)
{
    makeLayoutBefore(QStringLiteral("2014-01-01"));

    sql("update jxc_xtcs set cs_kc=0,cs_shdj=1,cs_ts='自定义'");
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
    sql("insert into jxc_zone (z_name) values (' 北京 ')");

    const qint64 nextMember = value(QStringLiteral("select seq from sqlite_sequence where name='jxc_hyxx'")).toLongLong() + 1;
    const QStringList kept = {"jxc_hyxx", "jxc_hyxf", "jxc_fpdjb", "jxc_htgl", "jxc_smscs", "jxc_ftpcs", "jxc_khjh", "jxc_jfsz"};
    QMap<QString, QString> columns, before;
    for (const QString& t : kept) {
        columns[t] = ADOConn().columnNames(t).join(QLatin1Char(','));
        before[t] = dump(t, columns[t]);
    }
    const QString settingsCols = QStringLiteral("cs_kc,cs_shdj,cs_ts,cs_xsdj,cs_posfkws");
    const QString settings = dump(QStringLiteral("jxc_xtcs"), settingsCols);

    EXPECT_EQ(updateDatabaseSteps(), kAllDates.mid(4));
    for (const QString& t : kept)
        EXPECT_EQ(dump(t, columns[t]), before[t]) << t.toStdString();
    EXPECT_EQ(dump(QStringLiteral("jxc_xtcs"), settingsCols), settings);
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_xtcs")), QStringLiteral("1"));
    EXPECT_EQ(schemaDate(), QStringLiteral("2015-03-05"));
    EXPECT_TRUE(hasColumn(QStringLiteral("jxc_kcsp"), QStringLiteral("kc_zsl")));
    EXPECT_TRUE(hasColumn(QStringLiteral("jxc_xtcs"), QStringLiteral("cs_djrq")));
    EXPECT_EQ(value(QStringLiteral("select z_jm from jxc_zone where z_name=' 北京 '")), QStringLiteral("BJ"));

    // ids go on where the old table's counter stood
    sql("insert into jxc_hyxx (hy_sn) values ('100004')");
    EXPECT_EQ(value(QStringLiteral("select id from jxc_hyxx where hy_sn='100004'")).toLongLong(), nextMember);
}

// Kept rows of a table whose old layout lacks a column that a later step fills
// get the step's value, though that step finds the column already there.
TEST_F(SysUpdate, KeptRowsGetTheValuesOfColumnsTheirLayoutLacked)
{
    makeLayoutBefore(kAllDates.first());
    sql("insert into jxc_kcpdsp (gl_djh,g_sn,kc_sl,pd_sl) values ('PD13090110001','10010001',7,5)");
    sql("insert into jxc_htgl (ht_sn,ht_name) values ('100001','年度采购合同')");

    EXPECT_EQ(updateDatabaseSteps(), kAllDates);
    EXPECT_EQ(dump(QStringLiteral("jxc_kcpdsp"), QStringLiteral("kc_sl,kc_zsl,typeof(kc_zsl),id2")),
              QStringLiteral("kc_sl=7|kc_zsl=7|typeof(kc_zsl)=real|id2=1"));
    EXPECT_EQ(dump(QStringLiteral("jxc_htgl"), QStringLiteral("ht_sn,quote(gl_djh)")), QStringLiteral("ht_sn=100001|quote(gl_djh)=''"));
}

// Columns added to a table come without the builders' indexes: each login makes
// sure the file has them, also a file upgraded before without them.
TEST_F(SysUpdate, UpgradedFileHasTheIndexesOfANewOne)
{
    const auto indexes = [] {
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select name,sql from sqlite_master where type='index' order by name"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fields(0).asString() + QLatin1Char(' ') + q.fields(1).asString();
        return out;
    };
    const QStringList prepared = indexes();

    // an old file
    makeLayoutBefore(kAllDates.first());
    EXPECT_EQ(updateDatabaseSteps(), kAllDates);
    EXPECT_EQ(indexes(), prepared);

    // a file already at the last step, without the indexes of the columns steps add, and with one
    // of the names taken by an index on another column
    for (const char* ix : {"ix_jxc_jhsp_4", "ix_jxc_thsp_4", "ix_jxc_lsxssp_4", "ix_jxc_xsthsp_4", "ix_jxc_ghsxx_3",
                           "ix_jxc_khxx_3", "ix_jxc_skin_1", "ix_jxc_cfsptmp_1", "ix_jxc_yyfy_1"})
        execSql(QStringLiteral("drop index %1").arg(QString::fromLatin1(ix)));
    sql("create index ix_jxc_skin_1 on jxc_skin (skin_name)");
    // an index of part of the rows is not stood in for by one of all rows on its columns
    execSql(QStringLiteral("drop index ix_jxc_kcsp_3"));
    sql("create index ix_jxc_kcsp_3 on jxc_kcsp (ck_sn,kc_cbj,kc_sl)");
    EXPECT_EQ(updateDatabaseSteps(), QStringList());
    EXPECT_EQ(indexes(), prepared);

    // a file with all its indexes is left as it is
    const QString schema = getSqlValue(QStringLiteral("pragma schema_version"));
    EXPECT_EQ(updateDatabaseSteps(), QStringList());
    EXPECT_EQ(getSqlValue(QStringLiteral("pragma schema_version")), schema);
}

TEST_F(SysUpdate, FileBeforeTheAuditGetsOpeningLedgerRows)
{
    loginAName = QStringLiteral("店长");
    struct Restore { ~Restore() { loginAName.clear(); } } restore;
    makeLayoutBefore(kAllDates.first());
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
    makeLayoutBefore(QStringLiteral("2014-01-02"));
    sql("insert into jxc_goods (g_sn,g_name,g_pjjj) values ('10010001','论语',12.5)");
    sql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl) values ('XS13120110001','10010001',3)");
    sql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl) values ('XS13120110001','99999999',1)");
    sql("insert into jxc_goodslist (gl_djh,g_sn,gl_sl,gl_flag) values ('XS13120110001','10010001',-3,'xs')");

    EXPECT_EQ(updateDatabaseSteps(), kAllDates.mid(5));
    EXPECT_EQ(dump(QStringLiteral("jxc_lsxssp"), QStringLiteral("g_sn,ls_cbj,ls_zcb,id2=id")),
              QStringLiteral("g_sn=10010001|ls_cbj=12.5|ls_zcb=37.5|id2=id=1\n"
                             "g_sn=99999999|ls_cbj=|ls_zcb=|id2=id=1"));
    EXPECT_EQ(dump(QStringLiteral("jxc_goodslist"), QStringLiteral("gl_cbj,gl_zcb,id2")),
              QStringLiteral("gl_cbj=12.5|gl_zcb=-37.5|id2=1"));
}

} // namespace
