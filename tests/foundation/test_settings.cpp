/*
 * Checks how the operator's rights and the stored settings turn into the answers and globals the
 * rest of the program uses. A fixture signs in a clerk by setting the login globals and writes the
 * role row that the checks read. Rights are looked up in the tables at the moment of the check,
 * while settings reach their globals, and the report template names derived from them, only
 * through loadSysPara(). Tests therefore change the tables first, reload where a setting is
 * involved, and then look at the result. The last part covers failing loads and the operation log.
 */
#include "../support/program_folder.h"
#include "../support/shorthands.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/oplog.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/dberror.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using testing_support::DbTest;

namespace {

using testing_support::u;

// A clerk of role 100002 with code 100005; rights strings set per test.
class Settings : public DbTest {
protected:
    // The base class goes first, since the statements below need its data file.
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = u("小王");
        loginASn = u("100005");
        loginRSn = u("100002");
        // A global that could still hold "1" from an earlier test, which would bind the clerk to a
        // warehouse and refuse every right.
        csCgyh.clear();
        execSql(u("insert into jxc_admin (a_sn,a_name,r_sn) values ('100005','小王','100002')"));
        setRole(u("11111111111"));
    }
    // Only qtcz varies; the others stay fixed, with cggl at "11010" and kcgl empty. The old row is
    // deleted first so that the role has exactly one.
    void setRole(const QString& qtcz)
    {
        execSql(u("delete from jxc_role where r_sn='100002'"));
        execSql(u("insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,wlzk,tjgl,rcgl,qtcz) values ('100002','店员',?,?,'','','','',?)"),
                {{QString(), u("11010")}, {QString(), u("11111111110")}, {QString(), qtcz}});
    }
    // Changes the table only; the globals follow at the next loadSysPara().
    static void setXtcs(const char* assignments) { execSql(u("update jxc_xtcs set ") + u(assignments)); }
};

TEST(ParaFlags, IsParaTrue)
{
    struct Case { const char* text; bool on; };
    const Case cases[] = {{"", false}, {"0", false}, {"False", false},
                          {"false", true}, {"True", true}, {"1", true}, {"2", true}, {" ", true}};
    // Only the empty text, "0" and "False" in exactly this spelling mean off, so even "false" and
    // a lone blank are on.
    for (const auto& c : cases)
        EXPECT_EQ(isParaTrue(u(c.text)), c.on) << '"' << c.text << '"';
}

TEST_F(Settings, CheckQxReadsThePositionFromOne)
{
    EXPECT_TRUE(checkQx(qx::cggl, 1));
    EXPECT_TRUE(checkQx(qx::cggl, 4));
    EXPECT_FALSE(checkQx(qx::cggl, 5));
    EXPECT_FALSE(checkQx(qx::cggl, 6));   // past the end of "11010"
    EXPECT_FALSE(checkQx(qx::cggl, 0));
    EXPECT_FALSE(checkQx(qx::kcgl, 1));   // empty string

    loginRSn = u("100099");   // no such role
    EXPECT_FALSE(checkQx(qx::cggl, 1));
    // An unknown role is merely refused, but an unknown group is a column that does not exist and
    // raises the database error.
    EXPECT_THROW(checkQx(u("nosuch"), 1), db::DbError);
}

TEST_F(Settings, WarehouseBindingTakesEveryRightFromAnUnboundOperator)
{
    setXtcs("cs_cgyh=1");
    loadSysPara();
    // The role grants this position; the refusal comes from the binding alone.
    EXPECT_FALSE(checkQx(qx::cggl, 1));
    EXPECT_FALSE(qxShowCbj);
    EXPECT_FALSE(qxModiDate);
    EXPECT_FALSE(qxShowSj);
    EXPECT_EQ(fr3Spxs, u("spxs4.fr3"));

    // Listed in a warehouse's operators: the role decides again.
    execSql(u("update jxc_ckxx set ck_asn='100001,100005,'"));
    // No reload in between: the operator list is read at each check. Its codes each end in a
    // comma.
    EXPECT_TRUE(checkQx(qx::cggl, 1));
    EXPECT_FALSE(checkQx(qx::cggl, 5));

    // The administrator passes the binding though no warehouse lists it.
    execSql(u("update jxc_ckxx set ck_asn='100005,'"));
    loginRSn = adminRoleSn();
    loginASn = u("100001");
    EXPECT_TRUE(checkQx(qx::qtcz, 17));

    // A binding value other than exactly "1" is off.
    setXtcs("cs_cgyh=2");
    loginRSn = u("100002");
    loadSysPara();
    EXPECT_TRUE(checkQx(qx::cggl, 1));
}

TEST_F(Settings, AdminQxAndParaQx)
{
    // Asks about a named operator instead of the one signed in. The clerk's xsgl is "11111111110",
    // so 10 is granted and 11 refused.
    EXPECT_TRUE(checkAdminQx(qx::xsgl, 10, u("小王")));
    EXPECT_FALSE(checkAdminQx(qx::xsgl, 11, u("小王")));
    EXPECT_TRUE(checkAdminQx(qx::xsgl, 11, u("admin")));
    EXPECT_FALSE(checkAdminQx(qx::xsgl, 1, u("nobody")));

    // qtcz: cost (7) granted, sale (9) refused.
    setRole(u("11111110011"));
    struct Case { const char* flag; const char* kind; bool on; };
    // "cj" follows the cost right, "xs" the sale right, and "all" fails here as one of them is
    // refused. An empty flag counts as on, unlike in isParaTrue().
    const Case cases[] = {
        {"", "other", true}, {"1", "cj", true}, {"True", "xs", false}, {"1", "all", false},
        {"0", "other", false}, {"False", "cj", false}, {"", "cj", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkParaQx(u(c.flag), u(c.kind)), c.on) << c.flag << "/" << c.kind;

    loginRSn = adminRoleSn();
    EXPECT_TRUE(checkParaQx(u(""), u("all")));
    // A flag that is off refuses even the administrator.
    EXPECT_FALSE(checkParaQx(u("0"), u("all")));
}

TEST_F(Settings, TemplateChoices)
{
    struct Case {
        const char* lsj; const char* dbdj; const char* qtcz; const char* spxs; const char* xsth; const char* kcdb;
        // Cases that leave out the last value get this name.
        const char* kcpd = "kcpdd.fr3";
    };
    const Case cases[] = {
        {"0", "0", "111111111", "spxs.fr3", "xsth.fr3", "kcdbd.fr3"},
        {"1", "0", "111111111", "spxs2.fr3", "xsth2.fr3", "kcdbd.fr3"},
        {"1", "1", "111111110", "spxs4.fr3", "xsth4.fr3", "kcdbd2.fr3"},   // no sale-price right wins
        {"0", "0", "11111111", "spxs4.fr3", "xsth4.fr3", "kcdbd.fr3"},     // position 9 missing
        {"0", "2", "111111111", "spxs.fr3", "xsth.fr3", "kcdbd.fr3"},      // transfer price only for "1"
        // without the cost right (position 7): no cost printed, a transfer at sale price keeps its prices
        {"0", "0", "111111011", "spxs.fr3", "xsth.fr3", "kcdbd3.fr3", "kcpdd2.fr3"},
        {"0", "1", "111111011", "spxs.fr3", "xsth.fr3", "kcdbd2.fr3", "kcpdd2.fr3"},
    };
    for (const auto& c : cases) {
        setXtcs(QStringLiteral("cs_lsj=%1,cs_dbdj=%2").arg(u(c.lsj), u(c.dbdj)).toUtf8().constData());
        setRole(u(c.qtcz));
        // Needed after both changes, because the template names are worked out during loading. In
        // "111111011" position 7 is 0 and position 9 is 1: cost is hidden, sale prices stay.
        loadSysPara();
        EXPECT_EQ(fr3Spxs, u(c.spxs)) << c.lsj << c.dbdj << c.qtcz;
        EXPECT_EQ(fr3Xsth, u(c.xsth)) << c.lsj << c.dbdj << c.qtcz;
        EXPECT_EQ(fr3Kcdb, u(c.kcdb)) << c.lsj << c.dbdj << c.qtcz;
        EXPECT_EQ(fr3Kcpd, u(c.kcpd)) << c.lsj << c.dbdj << c.qtcz;
    }
}

TEST_F(Settings, LoadReadsTheFirstRowsAsText)
{
    setXtcs("cs_zdzk=null,cs_djrq=null,cs_tax=17,cs_kc=1");
    execSql(u("insert into jxc_backup (back_auto,back_sj,back_exit) values (1,4,0)"));
    execSql(u("insert into jxc_smscs (sms_sign,sms_cznote,sms_xfnote) values ('书店','充值','消费')"));
    loadSysPara();
    EXPECT_EQ(curZtName, u("雁栖账簿通"));
    EXPECT_EQ(companyName, u("衡舟软件科技有限公司"));
    EXPECT_EQ(csZdzk, u("0"));   // empty becomes "0"
    EXPECT_EQ(csDjrq, u("0"));
    EXPECT_EQ(csTax, u("17"));
    EXPECT_EQ(csKc, u("True"));
    EXPECT_EQ(backSj, 4);
    EXPECT_EQ(backAuto, u("1"));       // "True" becomes "1"
    EXPECT_EQ(backExit, u("False"));   // other texts are kept
    EXPECT_EQ(jfJfgz, u("1"));
    EXPECT_EQ(jfYelj, u("False"));
    EXPECT_EQ(smsSign, u("书店"));
    EXPECT_EQ(smsCzNote, u("充值"));
    EXPECT_EQ(smsXfNote, u("消费"));

    // Rows gone: every global of those tables becomes empty.
    execSql(u("delete from jxc_backup"));
    execSql(u("delete from jxc_smscs"));
    execSql(u("delete from jxc_company"));
    // The second load has to overwrite the values of the first, not keep them when a table has no
    // row.
    loadSysPara();
    EXPECT_EQ(backSj, 0);
    EXPECT_EQ(backAuto, QString());
    EXPECT_EQ(smsSign, QString());
    EXPECT_EQ(companyName, QString());
}

TEST_F(Settings, MissingColumnIsAnErrorAndKeepsWhatWasLoaded)
{
    // The points table is rebuilt with a single column, so loading fails when it asks for another
    // one.
    execSql(u("drop table jxc_jfsz"));
    execSql(u("create table jxc_jfsz (id integer primary key autoincrement, jf_jfgz int)"));
    execSql(u("insert into jxc_jfsz (jf_jfgz) values (0)"));
    // Cleared so that the 13 below can only come from the load that fails.
    csTax.clear();
    setXtcs("cs_tax=13");
    EXPECT_THROW(loadSysPara(), db::DbError);
    EXPECT_EQ(csTax, u("13"));
    // The shared query must be closed even when loading ends in an exception.
    EXPECT_FALSE(DM().QuerySelect.active());
}

TEST_F(Settings, WriteLogAppendsStampedLines)
{
    writeLog(u("登录系统"));
    writeLog(u("退出系统"));
    db::DataSet q(&ADOConn());
    q.setSql(u("select * from jxc_log order by id"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    // Anchored at both ends: date and time padded with zeros, and nothing after the seconds.
    const QRegularExpression stamp(u("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    EXPECT_TRUE(stamp.match(q.fieldByName(u("log_time")).asString()).hasMatch()) << q.fieldByName(u("log_time")).asString().toStdString();
    EXPECT_EQ(q.fieldByName(u("a_name")).asString(), u("小王"));
    EXPECT_EQ(q.fieldByName(u("log_note")).asString(), u("登录系统"));
    q.next();
    EXPECT_EQ(q.fieldByName(u("log_note")).asString(), u("退出系统"));
    EXPECT_FALSE(DM().QuerySelect.active());
}

} // namespace
