/*
 * Checks how a member card is put back when a till document is un-audited, how points map to a
 * grade and leave a remainder, and what deleting a contract removes from disk. Each test starts
 * with card 900001 at known figures and two grades, inserts the documents it needs, calls the
 * function and reads the card or the files back. The remainder depends on the globals jfYelj and
 * jfMfje, which the fixture sets before and clears after each test. The contract tests work in
 * folders below the test's own program folder.
 */
#include "../support/program_folder.h"
#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "foundation/members.h"
#include "foundation/settings.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::DbTest;

namespace {

class Members : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // With these two values the remainder is switched off, so hy_ye stays at 7 unless a test
        // turns it on.
        jfYelj = "False";
        jfMfje = "0";
        // Leaves only the two bands below, 0-299 and 300-999, so 1000 points fall in no grade.
        execSql("delete from jxc_hyfl");
        insertRow("jxc_hyfl", {{"hl_sn", "100001"}, {"hl_jfxx", 0.0}, {"hl_jfsx", 299.0}});
        insertRow("jxc_hyfl", {{"hl_sn", "100002"}, {"hl_jfxx", 300.0}, {"hl_jfsx", 999.0}});
        insertRow("jxc_hyxx", {{"hy_sn", "900001"}, {"hl_sn", "100001"}, {"hy_jf", 12.0}, {"hy_zje", 1000.0},
                               {"hy_cs", 3}, {"hy_zhje", 100.0}, {"hy_ye", 7.0}});
    }
    // The column name is pasted into the SQL, so pass only literal column names. Values come back
    // as text, hence the string comparisons.
    QString member(const char* col)
    {
        return getSqlValue(QStringLiteral("select %1 from jxc_hyxx where hy_sn='900001'").arg(col));
    }
    // The settings are globals and would otherwise carry over into later tests.
    void tearDownSettings()
    {
        jfYelj.clear();
        jfMfje.clear();
    }
    void TearDown() override
    {
        tearDownSettings();
        DbTest::TearDown();
    }
};

TEST_F(Members, UnAuditingAReceiptTakesItBackFromTheCard)
{
    insertRow("jxc_posxsd", {{"gl_djh", "LS1"}, {"hy_sn", "900001"}, {"pos_bcjf", 12.0}, {"pos_yfje", 120.0},
                             {"pos_czk", 50.0}, {"pos_jfye", 5.0}});
    updateHyByPosDj("LS1", "900001", "unXS");
    // Un-auditing subtracts what the receipt added: 12 - 12 points here, and 1000 - 120 = 880 and
    // 3 - 1 = 2 below.
    EXPECT_EQ(member("hy_jf"), "0");
    EXPECT_EQ(member("hy_zje"), "880");
    EXPECT_EQ(member("hy_cs"), "2");
    // pos_czk is given back and pos_jfye taken off again: 100 + 50 - 5 = 145.
    EXPECT_EQ(member("hy_zhje"), "145");
    EXPECT_EQ(member("hl_sn"), "100001");   // with 0 points the grade stays
    EXPECT_EQ(member("hy_ye"), "7");        // the remainder is not kept: untouched
}

// Returns are read from the return table; a receipt of the same number is not used.
TEST_F(Members, UnAuditingAReturnReadsTheReturnTable)
{
    // A decoy under the same number; if it were read, its 999s would show in the points and the
    // total.
    insertRow("jxc_posxsd", {{"gl_djh", "LT1"}, {"pos_bcjf", 999.0}, {"pos_yfje", 999.0}});
    // Returns are stored with negative figures, so subtracting them raises the card: 12 + 338 =
    // 350 points and 1000 + 200 = 1200.
    insertRow("jxc_posthd", {{"gl_djh", "LT1"}, {"hy_sn", "900001"}, {"pos_bcjf", -338.0}, {"pos_yfje", -200.0},
                             {"pos_czk", -20.0}, {"pos_jfye", -4.0}});
    updateHyByPosDj("LT1", "900001", "unXT");
    EXPECT_EQ(member("hy_jf"), "350");
    EXPECT_EQ(member("hy_zje"), "1200");
    // Taking back a return raises the count by one, where taking back a receipt lowers it.
    EXPECT_EQ(member("hy_cs"), "4");
    // Only pos_jfye counts here: 100 - (-4) = 104. The pos_czk of -20 takes no part, unlike with a
    // receipt.
    EXPECT_EQ(member("hy_zhje"), "104");
    EXPECT_EQ(member("hl_sn"), "100002");   // 350 points lie in 300-999
}

TEST_F(Members, UnknownDocumentOrKindChangesNothing)
{
    updateHyByPosDj("NONE", "900001", "unXS");
    insertRow("jxc_posxsd", {{"gl_djh", "LS1"}, {"pos_bcjf", 1.0}});
    // The receipt exists this time, so it is the unknown kind alone that stops the update.
    updateHyByPosDj("LS1", "900001", "other");
    EXPECT_EQ(member("hy_jf"), "12");
    EXPECT_EQ(member("hy_cs"), "3");
}

TEST_F(Members, GradeByPoints)
{
    // Both ends of a band are inclusive. Points above the last band, or text that is no number,
    // give an empty grade.
    const struct { const char* points; const char* grade; } cases[] = {
        {"0", "100001"}, {"299", "100001"}, {"300", "100002"}, {"999", "100002"}, {"1000", ""}, {"abc", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(getHyflByJf(c.points), c.grade) << c.points;
}

TEST_F(Members, PointsRemainder)
{
    // The remainder is taken from the whole part of the total and keeps its sign: 1234.5 with 100
    // per point leaves 34, and -1234.5 leaves -34. Both "True" and "1" switch it on; an amount of
    // "0" or an empty one leaves the old 7.
    const struct { const char* yelj; const char* mfje; double total; const char* ye; } cases[] = {
        {"True", "100", 1234.5, "34"}, {"1", "100", -1234.5, "-34"}, {"False", "100", 1234.5, "7"},
        {"True", "0", 1234.5, "7"}, {"True", "", 1234.5, "7"}};
    for (const auto& c : cases) {
        jfYelj = c.yelj;
        jfMfje = c.mfje;
        // hy_ye goes back to 7 each round, so a case that must not write can be told from one that
        // does.
        execSql("update jxc_hyxx set hy_zje=?,hy_ye=7 where hy_sn='900001'", {{QString(), c.total}});
        updateHyYe("900001");
        EXPECT_EQ(member("hy_ye"), c.ye) << c.yelj << " " << c.mfje << " " << c.total;
    }
}

// An amount per point that is not whole is an error, and the card is left as it was.
TEST_F(Members, BadAmountPerPointRollsTheCardBack)
{
    jfYelj = "True";
    jfMfje = "2.5";
    insertRow("jxc_posxsd", {{"gl_djh", "LS1"}, {"pos_bcjf", 2.0}, {"pos_yfje", 20.0}});
    EXPECT_THROW(updateHyByPosDj("LS1", "900001", "unXS"), db::DbError);
    // A half-done update would show as 10 points or a total of 980.
    EXPECT_EQ(member("hy_jf"), "12");
    EXPECT_EQ(member("hy_zje"), "1000");
}

TEST_F(Members, DeletingAContractRemovesItsLocalCopyOnly)
{
    // The name is appended without a separator, so the folder path must already end in a slash.
    const QString dir = folder->path() + "ghsht/";
    QDir().mkpath(dir);
    auto touch = [](const QString& f) { QFile file(f); file.open(QIODevice::WriteOnly); file.write("x"); };
    touch(dir + "20261212103000123.pdf");   // the stored copy
    touch(dir + "合同.pdf");                // a file that happens to carry the chosen name
    // ht_fujian is the name the copy is stored under and ht_fjname the one the user chose;
    // deletion has to go by the first.
    insertRow("jxc_htgl", {{"ht_sn", "100001"}, {"ht_path", dir}, {"ht_fujian", "20261212103000123.pdf"}, {"ht_fjname", "合同.pdf"}});
    // Names the same stored file as 100001, so deleting this row first shows that the local file
    // survives.
    insertRow("jxc_htgl", {{"ht_sn", "100002"}, {"ht_path", "远程FTP服务器"}, {"ht_fujian", "20261212103000123.pdf"}, {"ht_fjname", "合同.pdf"}});
    touch(dir + "20261212103000999.pdf");
    insertRow("jxc_htgl", {{"ht_sn", "100003"}, {"ht_path", ""}, {"ht_fujian", ""}});

    deleteHt("100002");   // kept only on the FTP server: the row goes, no file is touched
    EXPECT_EQ(getSqlValue("select count(*) from jxc_htgl where ht_sn='100002'"), "0");
    EXPECT_TRUE(QFile::exists(dir + "20261212103000123.pdf"));

    deleteHt("100001");
    EXPECT_EQ(getSqlValue("select count(*) from jxc_htgl where ht_sn='100001'"), "0");
    EXPECT_FALSE(QFile::exists(dir + "20261212103000123.pdf"));
    EXPECT_TRUE(QFile::exists(dir + "合同.pdf"));

    deleteHt("100003");   // no attachment
    deleteHt("100001");   // already gone
    EXPECT_EQ(getSqlValue("select count(*) from jxc_htgl"), "0");
    // No contract names this file, and an empty attachment name must not make the deletion reach
    // others in the folder.
    EXPECT_TRUE(QFile::exists(dir + "20261212103000999.pdf"));
}

// A contract whose file went on to the server still has copies on this computer: the
// one kept at its save and the viewer's downloads. They go with it; another
// contract's stay, also when the files carry the same chosen name.
TEST_F(Members, DeletingAContractOnTheServerRemovesItsCopiesHere)
{
    const QString dir = folder->path() + "khht/";
    QDir().mkpath(dir);
    // Creates the parent folder first, because downloads lie in subfolders and QFile does not
    // create them.
    auto touch = [](const QString& f) {
        QDir().mkpath(QFileInfo(f).path());
        QFile file(f);
        file.open(QIODevice::WriteOnly);
        file.write("x");
    };
    insertRow("jxc_htgl", {{"ht_sn", "100001"}, {"ht_type", "kh"}, {"ht_path", "远程FTP服务器"}, {"ht_fujian", "20261212103000123.pdf"}, {"ht_fjname", "合同.pdf"}});
    insertRow("jxc_htgl", {{"ht_sn", "100002"}, {"ht_type", "kh"}, {"ht_path", "远程FTP服务器"}, {"ht_fujian", "20261212103000456.pdf"}, {"ht_fjname", "合同.pdf"}});
    // The path is built from the contract number, the stored name without its extension and the
    // chosen name, giving 100001/20261212103000123/合同.pdf under the folder.
    const QString down1 = contractDownloadFile(true, "100001", "20261212103000123.pdf", "合同.pdf");
    const QString down2 = contractDownloadFile(true, "100002", "20261212103000456.pdf", "合同.pdf");
    // Stops the test here, since with equal paths the later checks could not tell the two
    // contracts apart.
    ASSERT_NE(down1, down2);
    for (const QString& f : {dir + "20261212103000123.pdf", dir + "20261212103000456.pdf", down1, down2})
        touch(f);
    deleteHt("100001");
    EXPECT_FALSE(QFile::exists(dir + "20261212103000123.pdf"));
    // The contract's whole download folder goes, not just the file in it.
    EXPECT_FALSE(QFileInfo::exists(dir + "100001"));
    EXPECT_TRUE(QFile::exists(dir + "20261212103000456.pdf"));
    EXPECT_TRUE(QFile::exists(down2));

    // names from the data file never lead out of the folder
    EXPECT_TRUE(contractDownloadFile(true, "..", "../../x.pdf", "../合同.pdf").startsWith(dir + "_../"));
    // Slashes and backslashes in the number and the stored name become underscores, while the
    // chosen name keeps only its last part: c/d.pdf gives d.pdf.
    EXPECT_EQ(contractDownloadFile(true, "1/2", "a\\b.pdf", "c/d.pdf"), dir + "1_2/a_b/d.pdf");
}

TEST_F(Members, ContractIsTiedToItsDocument)
{
    insertRow("jxc_htgl", {{"ht_sn", "100001"}});
    // The quote in the supplier code must reach the column unchanged.
    updateHtDj("100001", "O'K", "CJ26121210001");
    EXPECT_EQ(getSqlValue("select ghs_sn||'/'||gl_djh from jxc_htgl where ht_sn='100001'"), "O'K/CJ26121210001");
}

} // namespace
