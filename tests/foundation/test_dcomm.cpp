/*
 * Checks the database helpers that other code calls: reading a single value, dropping a table,
 * appending through a shared query, choosing the Excel connection string and reconnecting. The
 * database tests use a small table, jxc_probe, created after the base set-up for each test.
 * Results are judged by the values read back and by the state left in the shared DM() queries and
 * connections.
 */
#include "../support/program_folder.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/db/dberror.h"

#include <gtest/gtest.h>

using testing_support::DbTest;

namespace {

class DComm : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        execSql(QStringLiteral("create table jxc_probe (id integer primary key autoincrement, p_sn varchar(8), p_je REAL)"));
    }
};

TEST_F(DComm, GetSqlValueOnEmptyMaximumAndNoRow)
{
    // max() over an empty table returns one row holding null, while the next query returns no row
    // at all; both must come back as an empty string.
    EXPECT_EQ(getSqlValue(QStringLiteral("select max(p_sn) from jxc_probe")), QString());
    EXPECT_EQ(getSqlValue(QStringLiteral("select p_sn from jxc_probe where id=7")), QString());
    // The lookup must leave its shared query closed even when it found nothing.
    EXPECT_FALSE(DM().QueryTmp.active());
    execSql(QStringLiteral("insert into jxc_probe (p_sn,p_je) values (?,?)"), {{QString(), "100001"}, {QString(), 20.0}});
    EXPECT_EQ(getSqlValue(QStringLiteral("select p_je from jxc_probe")), QStringLiteral("20"));
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_probe where p_sn=:sn"), {{":sn", "100001"}}),
              QStringLiteral("1"));
}

TEST_F(DComm, DropTableOfMissingTableIsSilent)
{
    dropTable(QStringLiteral("jxc_nothere"));
    dropTable(QStringLiteral("jxc_probe"));
    EXPECT_FALSE(ADOConn().tableExists(QStringLiteral("jxc_probe")));
    // The silence belongs to dropTable: execSql on the table just dropped still throws.
    EXPECT_THROW(execSql(QStringLiteral("select * from jxc_probe")), db::DbError);
}

TEST_F(DComm, OpenSelectAppendsThroughQuerySelect)
{
    // The condition is never true, so the query opens with the table's columns but no rows, ready
    // for an append.
    openSelectSql(QStringLiteral("select * from jxc_probe where 1>2"));
    auto& q = DM().QuerySelect;
    q.append();
    q.fieldByName(QStringLiteral("p_sn")).setValue(QStringLiteral("O'Neil"));
    q.post();
    q.close();
    EXPECT_EQ(getSqlValue(QStringLiteral("select p_sn from jxc_probe where p_sn=") + quotedStr(QStringLiteral("O'Neil"))),
              QStringLiteral("O'Neil"));
}

TEST_F(DComm, ExcelConnectionFollowsTheExtension)
{
    struct Case { const char* file; bool jet; };
    // Only .xls, in either case, takes the Jet string; anything else, even .csv or no extension,
    // takes the other one.
    const Case cases[] = {{"/x/a.xls", true}, {"/x/A.XLS", true}, {"/x/a.xlsx", false},
                          {"/x/a.csv", false}, {"/x/noext", false}};
    for (const auto& c : cases) {
        setExcelConnection(QString::fromUtf8(c.file));
        const auto& s = DM().XLSConn.connectionString;
        EXPECT_EQ(s.startsWith(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;")), c.jet) << c.file;
        EXPECT_EQ(s.contains(QStringLiteral("Excel 12.0;IMEX=1;HDR=YES")), !c.jet) << c.file;
        // Choosing a string must not open the connection.
        EXPECT_FALSE(DM().XLSConn.connected);
    }
}

TEST_F(DComm, ReconnectClosesQueriesAndMissingFileIsAnError)
{
    auto& q = DM().Q(QStringLiteral("Q_Probe"));
    openQuerySql(q, QStringLiteral("select * from jxc_probe"));
    EXPECT_TRUE(q.active());
    // Connecting again, even to the same file name, closes queries that were open; the reference q
    // stays usable.
    connectDatabase(QStringLiteral("jxc.mdb"));
    EXPECT_FALSE(q.active());
    EXPECT_THROW(connectDatabase(QStringLiteral("nothere.mdb")), db::DbError);
    // This statement needs no table, so the error shows that a failed connect leaves no earlier
    // connection to fall back on.
    EXPECT_THROW(getSqlValue(QStringLiteral("select 1")), db::DbError);
}

} // namespace
