/*
 * Checks against a test database how codes and document numbers are handed out, how a number in
 * use is recognised and how duplicates are split up. The tests put rows straight into the tables,
 * call the numbering functions and compare the returned text or the rows left behind. They share
 * the database, the query DM().QueryTmp and loginAName, which decides whose rows count as one's
 * own. Steps within a test build on each other: rows added for one expectation stay and can raise
 * the maximum seen by the next, so reordering them changes the expected numbers.
 */
#include "../support/program_folder.h"
#include "../support/shorthands.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "platform/db/dberror.h"

#include "platform/ui/baseform.h"

#include <QDate>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using testing_support::DbTest;

namespace {

using testing_support::u;

class Numbering : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The same name is addLine's default operator, so a line added without naming one belongs
        // to the user who is logged in. IsDjhUsed depends on the two staying equal.
        loginAName = u("甲");
    }
    // The table name is joined into the SQL because a placeholder can stand for a value but not
    // for a table. The table must have the columns gl_djh and a_name; purchase receipts use j_sn
    // and are inserted separately.
    static void addLine(const char* table, const char* djh, const char* op = "甲")
    {
        execSql(u("insert into ") + u(table) + u(" (gl_djh,a_name) values (?,?)"), {{QString(), u(djh)}, {QString(), u(op)}});
    }
    // Adds a sales slip header without lines. The date goes in as unchecked text, which
    // FixDupDjhIsAllOrNothing needs to store one that cannot be read.
    static void addSlip(const char* djh, const char* op, int status, const char* date)
    {
        execSql(u("insert into jxc_lsxsd (gl_djh,a_name,ls_status,ls_xsrq) values (?,?,?,?)"),
                {{QString(), u(djh)}, {QString(), u(op)}, {QString(), status}, {QString(), u(date)}});
    }
    // The inner select sorts by id before group_concat joins the numbers with commas, so the
    // result has one number per line of the operator and a line left under its old number shows
    // up.
    static QString slipLinesOf(const char* op)
    {
        return getSqlValue(u("select group_concat(gl_djh) from (select gl_djh from jxc_lsxssp where a_name=? order by id)"),
                           {{QString(), u(op)}});
    }
};

TEST_F(Numbering, MasterCodes)
{
    EXPECT_EQ(getNewSn(u("jxc_sms"), u("gl_djh")), u("100001"));   // empty table
    // Relies on a user row that the prepared database brings along; the 100009 added next becomes
    // the new maximum and gives 100010.
    EXPECT_EQ(getNewSn(u("jxc_user"), u("u_sn")), u("100002"));
    execSql(u("insert into jxc_user (u_sn) values ('100009')"));
    EXPECT_EQ(getNewSn(u("jxc_user"), u("u_sn")), u("100010"));
    execSql(u("insert into jxc_user (u_sn) values (null)"));
    // SQL's max skips NULL, so a row without a code changes nothing.
    EXPECT_EQ(getNewSn(u("jxc_user"), u("u_sn")), u("100010"));
    // Four-digit default codes continue with four digits.
    EXPECT_EQ(getNewSn(u("jxc_khtype"), u("kt_sn")), u("1006"));
    EXPECT_EQ(getNewSn(u("jxc_kdgs"), u("kg_sn")), u("1018"));
    // Text order: a shorter text can be the maximum.
    execSql(u("insert into jxc_user (u_sn) values ('99')"));
    // Compared as text, '99' beats '100010' because '9' sorts after '1'; 99 + 1 then gives 100.
    EXPECT_EQ(getNewSn(u("jxc_user"), u("u_sn")), u("100"));
    execSql(u("insert into jxc_user (u_sn) values ('X1')"));
    // 'X1' sorts after all the digits and becomes the maximum. It cannot be counted on from, so
    // the call throws instead of starting the numbering again.
    EXPECT_THROW(getNewSn(u("jxc_user"), u("u_sn")), db::DbError);
    // The query is shared, so the exception must not leave it open for its next user.
    EXPECT_FALSE(DM().QueryTmp.active());
}

// A number an entry tab shows is the document being entered there: while its window is
// shown, no number source of any kind hands it out, whatever table it numbers against;
// the box itself may take it again (its own date change), and a closed window holds none.
TEST_F(Numbering, ANumberAnOpenEntryTabShowsIsTaken)
{
    ui::BaseForm window;
    auto* box = new QLabel(&window);
    (new QVBoxLayout(&window))->addWidget(box);
    // From here the label's text counts as a taken number as long as its window is shown, which is
    // why the test drives the number sources through setText, show and hide.
    showsDocNumber(box);
    const QString day = u("2016-03-05");
    const struct {
        const char* table;
        const char* column;
        const char* prefix;
    } sources[] = {{"jxc_jhd", "j_sn", "CJ"},         {"jxc_jhsp", "j_sn", "CJ"},       {"jxc_thsp", "gl_djh", "CT"},
                   {"jxc_lsxssp", "gl_djh", "XS"},    {"jxc_xsthsp", "gl_djh", "XT"},   {"jxc_rksp", "gl_djh", "RK"},
                   {"jxc_cksp", "gl_djh", "CK"},      {"jxc_bsd", "gl_djh", "BS"},      {"jxc_byd", "gl_djh", "BY"},
                   {"jxc_kcdbd", "gl_djh", "DB"},     {"jxc_kcpdsp", "gl_djh", "PD"},   {"jxc_khjhsp", "gl_djh", "JH"}};
    for (const auto& s : sources) {
        SCOPED_TRACE(s.table);
        // A number is the prefix, the date as yyMMdd and a five-digit serial that starts at 10001:
        // CJ + 160305 + 10001. jxc_jhd and jxc_jhsp share CJ, yet the second still starts at 10001
        // after the first has saved a row, so its search does not look into jxc_jhd.
        const QString first = u(s.prefix) + u("16030510001");
        box->setText(first);
        window.show();
        EXPECT_EQ(getNewDjhByDate(u(s.table), u(s.column), u(s.prefix), day), u(s.prefix) + u("16030510002"));
        {
            // The label's number is set aside for the life of this object. The block ends it
            // before the next step, where the label has to count again.
            const OwnNumberAside aside(box);
            EXPECT_EQ(getNewDjhByDate(u(s.table), u(s.column), u(s.prefix), day), first);
        }
        box->setText(u(s.prefix) + u("16030510002"));   // past the numbers saved: the next one is skipped too
        execSql(u("insert into ") + u(s.table) + u(" (") + u(s.column) + u(") values (?)"), {{QString(), first}});
        EXPECT_EQ(getNewDjhByDate(u(s.table), u(s.column), u(s.prefix), day), u(s.prefix) + u("16030510003"));
        window.hide();
        // With the window hidden the label's 10002 is free again, and the saved 10001 alone
        // decides the result. Hiding it also lets the next table start from a clean state.
        EXPECT_EQ(getNewDjhByDate(u(s.table), u(s.column), u(s.prefix), day), u(s.prefix) + u("16030510002"));
    }
}

TEST_F(Numbering, DocumentNumbersAcrossPointOfSaleTables)
{
    const QString day = u("2016-03-05");
    EXPECT_EQ(getNewDjhByDate(u("jxc_lsxssp"), u("gl_djh"), u("XS"), day), u("XS16030510001"));

    addLine("jxc_lsxssp", "XS16030510007");
    addLine("jxc_posxssp", "XS16030510012");
    addLine("jxc_posxssp", "XS16030610099");   // another day
    // The highest serial of the day across both tables counts: 10007 and 10012 give 10013. The
    // 10099 belongs to March 6 and is left out.
    EXPECT_EQ(getNewDjhByDate(u("jxc_lsxssp"), u("gl_djh"), u("XS"), day), u("XS16030510013"));
    addLine("jxc_lsxssptemp", "XS16030510020");
    // Lines in jxc_lsxssptemp hold their numbers too, so 10020 there gives 10021.
    EXPECT_EQ(getNewDjhByDate(u("jxc_lsxssp"), u("gl_djh"), u("XS"), day), u("XS16030510021"));

    // Other prefixes look only at the table named.
    addLine("jxc_posthsp", "XT16030510050");
    addLine("jxc_xsthsp", "XT16030510003");
    // For XT the search also covers jxc_posthsp: its 10050 beats the 10003 of the table named.
    EXPECT_EQ(getNewDjhByDate(u("jxc_xsthsp"), u("gl_djh"), u("XT"), day), u("XT16030510051"));
    addLine("jxc_thsp", "CT16030510004");
    addLine("jxc_posthsp", "CT16030510090");
    // CT does not read jxc_posthsp, so the 10090 there is ignored and 10004 gives 10005.
    EXPECT_EQ(getNewDjhByDate(u("jxc_thsp"), u("gl_djh"), u("CT"), day), u("CT16030510005"));
    execSql(u("insert into jxc_ysyfk_dj (gl_djh) values ('SK16030510031')"));
    // The number is asked for against jxc_xjyh, but the SK number found in jxc_ysyfk_dj counts as
    // well.
    EXPECT_EQ(getNewDjhByDate(u("jxc_xjyh"), u("gl_djh"), u("SK"), day), u("SK16030510032"));

    EXPECT_EQ(getNewDjh(u("jxc_jhsp"), u("j_sn"), u("CJ")), u("CJ") + QDate::currentDate().toString(u("yyMMdd")) + u("10001"));
    // Month 13 cannot be turned into the yyMMdd part, so the call throws instead of building a
    // number.
    EXPECT_THROW(getNewDjhByDate(u("jxc_jhsp"), u("j_sn"), u("CJ"), u("2016-13-45")), db::DbError);
}

TEST_F(Numbering, HandTypedNumbers)
{
    const QString day = u("2016-03-05");
    addLine("jxc_thsp", "CT16030500005");   // serial below 10000
    // Serial 00005 is below the starting range and does not pull the numbering down to 00006.
    EXPECT_EQ(getNewDjhByDate(u("jxc_thsp"), u("gl_djh"), u("CT"), day), u("CT16030510001"));
    addLine("jxc_bssp", "BS160305");         // 12 characters or fewer: ignored
    EXPECT_EQ(getNewDjhByDate(u("jxc_bssp"), u("gl_djh"), u("BS"), day), u("BS16030510001"));
    addLine("jxc_bysp", "BY160305ABCDE");    // a serial that is no number
    EXPECT_THROW(getNewDjhByDate(u("jxc_bysp"), u("gl_djh"), u("BY"), day), db::DbError);
    addLine("jxc_dbsp", "DB16030599999");    // the day's last serial is not handed out twice
    // Serial 99999 leaves no room in five digits, so the call fails rather than growing to a
    // sixth.
    EXPECT_THROW(getNewDjhByDate(u("jxc_dbsp"), u("gl_djh"), u("DB"), day), db::DbError);
}

TEST_F(Numbering, IsDjhUsed)
{
    addLine("jxc_lsxssp", "XS16030510001", "甲");
    addLine("jxc_thsp", "CT16030510001", "乙");
    addLine("jxc_thsp", "CT16030510002", "甲");
    addLine("jxc_thsp", "CT16030510002", "乙");
    struct Case { const char* table; const char* djh; bool used; };
    // A number is used when rows carry it and none of them is the current operator's. One row of
    // one's own is enough to make it free to keep, even beside another operator's.
    const Case cases[] = {
        {"jxc_lsxssp", "XS16030510001", false},   // only mine
        {"jxc_thsp", "CT16030510001", true},      // another operator's
        {"jxc_thsp", "CT16030510002", false},     // mine among others
        {"jxc_thsp", "CT16030510009", false},     // nobody's
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDjhUsed(u(c.table), u("gl_djh"), u(c.djh)), c.used) << c.djh;

    // The point-of-sale tables hold XS and XT numbers too.
    addLine("jxc_posxssp", "XS16030510001");
    // The new row is the current operator's own by default, and so is the one in jxc_lsxssp, yet
    // the number now counts as used: in the point-of-sale table ownership is no excuse.
    EXPECT_TRUE(isDjhUsed(u("jxc_lsxssp"), u("gl_djh"), u("XS16030510001")));
    addLine("jxc_posthsp", "XT16030510001");
    EXPECT_TRUE(isDjhUsed(u("jxc_xsthsp"), u("gl_djh"), u("XT16030510001")));
    addLine("jxc_lsxssptemp", "XS16030510002");
    EXPECT_TRUE(isDjhUsed(u("jxc_lsxssp"), u("gl_djh"), u("XS16030510002")));
}

TEST_F(Numbering, FixDupDjhRenumbersTheOtherOperatorsSlip)
{
    const char* no = "XS16030510001";
    addSlip(no, "bob", 0, "2016-03-07 10:20:00");
    addSlip(no, "amy", 0, "2016-03-05");
    addLine("jxc_lsxssp", no, "bob");
    addLine("jxc_lsxssp", no, "bob");
    addLine("jxc_lsxssp", no, "amy");
    addLine("jxc_lsxssp", "XS16030710004", "carl");
    // Two more slips without lines: each still needs a number of its own.
    addSlip(no, "cat", 0, "2016-03-07");
    addSlip(no, "dan", 0, "2016-03-07");

    // Headers and lines are paired by number and operator. Bob's date falls on March 7, where
    // carl's line holds 10004, so he gets 10005. Cat and dan have no lines, so a search of the
    // line table alone would give both 10006; the numbers given to headers must count too.
    fixDupDjh(u(no), u("XS"));

    // amy sorts first and keeps the number; bob's slip moves to a number of its own date.
    EXPECT_EQ(getSqlValue(u("select gl_djh from jxc_lsxsd where a_name='amy'")), u(no));
    EXPECT_EQ(slipLinesOf("amy"), u(no));
    EXPECT_EQ(getSqlValue(u("select gl_djh from jxc_lsxsd where a_name='bob'")), u("XS16030710005"));
    EXPECT_EQ(slipLinesOf("bob"), u("XS16030710005,XS16030710005"));
    EXPECT_EQ(getSqlValue(u("select gl_djh from jxc_lsxsd where a_name='cat'")), u("XS16030710006"));
    EXPECT_EQ(getSqlValue(u("select gl_djh from jxc_lsxsd where a_name='dan'")), u("XS16030710007"));

    fixDupDjh(u(no), u("XS"));   // one header left: nothing more to do
    EXPECT_EQ(getSqlValue(u("select count(*) from jxc_lsxsd where gl_djh=?"), {{QString(), u(no)}}), u("1"));
}

TEST_F(Numbering, FixDupDjhAfterAnAudit)
{
    // Static, so that the lambda below can use it without a capture.
    static const char* const no = "CJ16030510001";
    auto addReceipt = [](const char* op, int status) {
        execSql(u("insert into jxc_jhd (j_sn,a_name,j_status,j_jhrq) values (?,?,?,'2016-03-05')"),
                {{QString(), u(no)}, {QString(), u(op)}, {QString(), status}});
        execSql(u("insert into jxc_jhsp (j_sn,a_name) values (?,?)"), {{QString(), u(no)}, {QString(), u(op)}});
    };
    addReceipt("amy", 1);   // audited
    addReceipt("amy", 0);   // her stale pending copy
    addReceipt("bob", 0);
    addReceipt("carl", 0);
    addReceipt("carl", 0);

    fixDupDjh(u(no), u("CJ"));

    // The audited receipt keeps the number; every pending one moves, each to its own.
    EXPECT_EQ(getSqlValue(u("select count(*) from jxc_jhd where j_sn=?"), {{QString(), u(no)}}), u("1"));
    EXPECT_EQ(getSqlValue(u("select j_sn from jxc_jhd where a_name='bob'")), u("CJ16030510002"));
    // Carl entered the receipt twice, but his lines carry just number and operator and cannot be
    // told apart by header. One number comes out for his headers and both lines follow it.
    EXPECT_EQ(getSqlValue(u("select group_concat(j_sn) from jxc_jhd where a_name='carl'")), u("CJ16030510003"));
    EXPECT_EQ(getSqlValue(u("select group_concat(j_sn) from jxc_jhsp where a_name='carl'")), u("CJ16030510003,CJ16030510003"));
    // Of five lines, bob's one and carl's two have moved. Both of amy's stay with her audited
    // receipt.
    EXPECT_EQ(getSqlValue(u("select count(*) from jxc_jhsp where j_sn=?"), {{QString(), u(no)}}), u("2"));

    // Unknown kinds are left alone.
    addSlip("XS16030510001", "amy", 0, "2016-03-05");
    addSlip("XS16030510001", "bob", 0, "2016-03-05");
    fixDupDjh(u("XS16030510001"), u("YS"));
    EXPECT_EQ(getSqlValue(u("select count(*) from jxc_lsxsd where gl_djh='XS16030510001'")), u("2"));
}

TEST_F(Numbering, FixDupDjhIsAllOrNothing)
{
    addSlip("XS16030510001", "amy", 0, "2016-03-05");
    addSlip("XS16030510001", "bob", 0, "not a date");
    addLine("jxc_lsxssp", "XS16030510001", "bob");
    // Bob's unreadable date stops the renumbering with an exception. Both headers and his line
    // must still have the old number afterwards, so no half-moved slip remains.
    EXPECT_THROW(fixDupDjh(u("XS16030510001"), u("XS")), db::DbError);
    EXPECT_EQ(getSqlValue(u("select count(*) from jxc_lsxsd where gl_djh='XS16030510001'")), u("2"));
    EXPECT_EQ(slipLinesOf("bob"), u("XS16030510001"));
}

TEST_F(Numbering, GoodsClassCodes)
{
    // The prepared file has the root (cid 1) and class 1000 (cid 2).
    auto addClass = [](const char* sn, int pid, int cid, const char* name = "类") {
        execSql(u("insert into jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) values (?,?,?,?)"),
                {{QString(), u(sn)}, {QString(), u(name)}, {QString(), pid}, {QString(), cid}});
    };
    addClass("1003", 1, 3);
    addClass("", 1, 4);
    // Class 4 hangs under the root, whose children go up to 1003, so the next code is 1004.
    EXPECT_EQ(getNewGcSn(u("4")), u("1004"));
    addClass("", 3, 5);
    // The first child takes its parent's code and adds 100: 1003 + 100. Further children count up
    // from there, which gives 1003101 below.
    EXPECT_EQ(getNewGcSn(u("5")), u("1003100"));
    addClass("1003100", 3, 6);
    addClass("1003100200", 6, 7);   // a grandchild is not a sibling
    EXPECT_EQ(getNewGcSn(u("5")), u("1003101"));


    // setGoodsClassSn and setGoodsClassName work on the query's current record.
    db::DataSet q(&ADOConn());
    q.setSql(u("select * from jxc_goodsclass where gc_cid=5"));
    q.open();
    q.edit();
    q.fieldByName(u("gc_name")).setValue(u("文学 小说"));
    q.post();
    setGoodsClassSn(q);
    // Besides the code, gc_jm is filled with the initials of the name's pinyin; the space in the
    // name is skipped.
    EXPECT_EQ(getSqlValue(u("select gc_sn||'/'||gc_jm from jxc_goodsclass where gc_cid=5")), u("1003101/WXXS"));
    // A new name must refresh gc_jm as well, or it would still hold the initials of the old one.
    setGoodsClassName(q, u("童书"));
    EXPECT_EQ(getSqlValue(u("select gc_name||'/'||gc_jm from jxc_goodsclass where gc_cid=5")), u("童书/TS"));
    execSql(u("delete from jxc_goodsclass where length(gc_sn)=4"));
    // Without any four-character code left, top-level classes start again at 1000.
    EXPECT_EQ(getNewGcSn(u("4")), u("1000"));
}

TEST_F(Numbering, GoodsNumbers)
{
    auto addGoods = [](const char* sn) { execSql(u("insert into jxc_goods (g_sn) values (?)"), {{QString(), u(sn)}}); };
    struct Case { const char* cid; const char* first; };
    // The class id is followed by a serial padded to eight characters in all: 123 leaves five
    // digits, 00001, and 1234567 leaves just one.
    const Case firsts[] = {{"7", "70000001"}, {"15", "15000001"}, {"123", "12300001"}, {"1234567", "12345671"}};
    for (const auto& c : firsts)
        EXPECT_EQ(getNewGoodsSn(u(c.cid)), u(c.first)) << c.cid;

    addGoods("70000041");
    addGoods("7000005A");   // not numeric
    addGoods("700000999");  // not eight characters
    EXPECT_EQ(getNewGoodsSn(u("7")), u("70000042"));
    addGoods("21000003");   // class 2 sees the codes of class 21
    // Existing codes are matched by their leading text, not by class, so 21000003 also starts with
    // 2 and sets the maximum.
    EXPECT_EQ(getNewGoodsSn(u("2")), u("21000004"));
}

TEST_F(Numbering, MemberNumbers)
{
    EXPECT_EQ(getNewHyBh(u("jxc_hyxx"), u("hy_bh")), u("HY100001"));   // "0000" is no HY number
    for (const char* bh : {"HY100001", "HY100002", "HYX1"})
        execSql(u("insert into jxc_hyxx (hy_bh) values (?)"), {{QString(), u(bh)}});
    // 'HYX1' sorts after 'HY100002' as text but has no number after HY, so it must be passed over
    // for 100003 to come out.
    EXPECT_EQ(getNewHyBh(u("jxc_hyxx"), u("hy_bh")), u("HY100003"));
}

} // namespace
