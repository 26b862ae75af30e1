// The month rows (jxc_kcjs) beside the till, which writes stock rows into the same file
// on a connection of its own: each row must hold the warehouse's stock right after its
// own posting and keep whatever went into it straight, whatever the order of postings,
// till writes, busy moments and restarts.
#include "books_fixture.h"

#include "../support/month_rows_wait.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>

using books_test::BooksTest;

namespace month_rows_test {

const QString kMain = QStringLiteral("100001");

// The point-of-sale program: sells from the main warehouse, or holds the file's write
// lock (a receipt under way) until it lets go.
struct Till {
    db::Database c;
    Till() { c.open(ADOConn().path(), false); }
    void sell(const char* g, int n)
    {
        c.exec(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-?1 where g_sn=?2 and ck_sn='100001'"),
               {{QString(), n}, {QString(), g}});
    }
    void hold() { c.exec(QStringLiteral("begin immediate")); }
    void letGo() { c.exec(QStringLiteral("commit")); }
};

class MonthRows : public BooksTest {
protected:
    // The main warehouse holds 10 of 10010001 at 2 and 20 of 10010002 at 4 (30 | 100);
    // a second warehouse holds 1 of 10010001. Their rows of the months given are written.
    static void stock(const QStringList& months)
    {
        execSql(QStringLiteral("insert into jxc_ckxx (ck_sn) values ('100002')"));
        execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_zsl) values "
                               "('10010001','100001',10,2,10),('10010002','100001',20,4,20),('10010001','100002',1,2,1)"));
        for (const QString& m : months) {
            updateKcjs(m);
            updateCkKcjs(kMain, m);
            updateCkKcjs(QStringLiteral("100002"), m);
        }
    }
    // n more titles of one piece at 2 in the main warehouse, written and counted into the
    // month row as the till's moves would be, in one transaction.
    static void addTitles(const QString& month, int n)
    {
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("with recursive c(i) as (select 1 union all select i+1 from c where i<?1) "
                               "insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_zsl) "
                               "select 20000000+i,'100001',1,2,1 from c"),
                {{QString(), n}});
        addToMonthRow(month, kMain, n, 2 * n);
        tr.commit();
    }
    // A posting of the month that takes n of 10010002 out of the warehouse.
    static void post(const QString& month, int n, const QString& ck = kMain)
    {
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-?1 where g_sn=?2 and ck_sn=?3"),
                {{QString(), n}, {QString(), ck == kMain ? "10010002" : "10010001"}, {QString(), ck}});
        updateCkKcjs(ck, month);
        tr.commit();
    }
    // What a document that moves the month row straight does (opening stock, a new title
    // with opening stock): a stock row of 5 at 2, and the row moved by the same.
    static void openingStock(const QString& month)
    {
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_zsl) values ('10010003','100001',5,2,5)"));
        addToMonthRow(month, kMain, 5, 10);
        tr.commit();
    }
    static std::string row(const QString& month, const QString& ck = kMain)
    {
        return val(QStringLiteral("select js_sl||' | '||js_zje from jxc_kcjs where js_rq=?1 and ck_sn=?2"),
                   {{QString(), month}, {QString(), ck}})
            .toStdString();
    }
    static int dueNotes() { return testing_support::dueMonthNotes(); }
    static void idleUntilSettled() { testing_support::idleUntilMonthRowsSettled(); }
    // An idle moment while the till holds the file: returns how long the program hung.
    static qint64 idleOnBusyFile()
    {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return t.elapsed();
    }
    static void killAndStart()
    {
        // no idle moment and no closing step
        ADOConn().close();
        connectDatabase(QStringLiteral("jxc.mdb"));
    }
};

// The correction a busy file put off is tried again, and whatever finally runs it adds
// the till's moves to the row rather than writing a total over what came in meanwhile:
// the opening stock posted after the till's later sale writes the row whole at its end,
// the stock right after it, and its own correction follows the first one.
TEST_F(MonthRows, DueRowAfterABusyFileKeepsWhatWentStraightIntoIt)
{
    const QString month = QStringLiteral("2016-03");
    struct Case {
        const char* settledBy;
        std::function<void()> settle;
    };
    const Case cases[] = {
        {"the next idle moment", [] {}},
        {"a posting in another warehouse", [] { post(QStringLiteral("2016-03"), 1, QStringLiteral("100002")); }},
        {"a back-dated posting", [] { post(QStringLiteral("2016-02"), 0); }},
        {"closing the program", [] { refreshStockTotals(StockRefresh::BeforeClosing); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settledBy);
        TearDown();
        SetUp();
        stock({QStringLiteral("2016-02"), month});
        Till till;
        till.sell("10010001", 1);
        post(month, 3);                            // the stock is now 26 | 86
        EXPECT_EQ(row(month), "27.0 | 88.0");
        till.hold();
        till.sell("10010001", 2);                  // after the posting: never the row's
        EXPECT_LT(idleOnBusyFile(), 1000);
        EXPECT_EQ(row(month), "27.0 | 88.0");
        till.letGo();
        openingStock(month);                       // 5 | 10
        c.settle();
        idleUntilSettled();
        EXPECT_EQ(row(month), "29.0 | 92.0");      // 26 | 86, the till's 2 | 4, the opening
        EXPECT_EQ(dueNotes(), 0);
    }
}

// In an audit-all while the till sells, each month's row takes the till's sales made
// before its own posting, never the later ones, also when the program restarts before
// its idle moment or the warehouse's next posting comes first.
TEST_F(MonthRows, EachRowTakesOnlyTheTillsSalesBeforeItsOwnPosting)
{
    const QStringList months = {QStringLiteral("2016-10"), QStringLiteral("2016-11"), QStringLiteral("2016-12")};
    struct Case {
        const char* after;
        std::function<void()> then;
    };
    const Case cases[] = {
        {"an idle moment", [] { idleUntilSettled(); }},
        {"the warehouse's next posting, then an idle moment", [] {
             post(QStringLiteral("2016-09"), 0);
             idleUntilSettled();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        TearDown();
        SetUp();
        stock(months);
        Till till;
        till.sell("10010001", 1);
        post(months[0], 1);   // 28 | 94
        till.sell("10010001", 2);
        post(months[1], 3);   // 23 | 78
        post(months[1], 1);   // 22 | 74
        till.sell("10010001", 1);
        post(months[2], 2);   // 19 | 64
        c.then();
        EXPECT_EQ(row(months[0]), "28.0 | 94.0");
        EXPECT_EQ(row(months[1]), "22.0 | 74.0");
        EXPECT_EQ(row(months[2]), "19.0 | 64.0");
        // and the rows after it start from the right stock
        till.sell("10010001", 1);
        post(months[2], 1);
        idleUntilSettled();
        EXPECT_EQ(row(months[2]), "17.0 | 58.0");
    }
}

// A clerk's postings never take in what the till did: after a till sale each writes its
// own moves at once, the next one too, and the idle moments add the till's, summing the
// warehouse's stock rows a slice at a time so a key typed meanwhile does not wait for
// all of them.
TEST_F(MonthRows, PostingsLeaveTheTillsMovesToIdleMomentsThatSumASliceAtATime)
{
    const QString month = QStringLiteral("2016-03");
    constexpr int kTitles = 30000;
    stock({month});   // 30 | 100
    addTitles(month, kTitles);
    post(month, 0);   // 30030 | 60100, exact
    ASSERT_EQ(dueNotes(), 0);
    Till till;
    till.sell("10010001", 1);
    post(month, 3);
    post(month, 1);   // the next posting, with no idle moment between
    EXPECT_EQ(row(month), "30026.0 | 60084.0");
    EXPECT_EQ(dueNotes(), 1);
    refreshStockTotals();   // one idle step takes a slice of the 30,000 rows
    EXPECT_EQ(dueNotes(), 1);
    EXPECT_EQ(row(month), "30026.0 | 60084.0");
    idleUntilSettled();
    EXPECT_EQ(row(month), "30025.0 | 60082.0");
    EXPECT_EQ(dueNotes(), 0);
    // and the kept total goes on from there
    post(month, 1);
    EXPECT_EQ(row(month), "30024.0 | 60078.0");
    EXPECT_EQ(dueNotes(), 0);
}

// A posting that pins the file after the till and then fails leaves the row as it was
// and nothing due; the till's sale reaches the row with the next posting.
TEST_F(MonthRows, APostingThatFailsAfterTheTillLeavesTheRowAsItWas)
{
    const QString month = QStringLiteral("2016-03");
    stock({month});   // 30 | 100
    Till till;
    till.sell("10010001", 1);
    {
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-3 where g_sn='10010002' and ck_sn='100001'"));
        updateCkKcjs(kMain, month);
        // no commit: the posting fails after its month row
    }
    EXPECT_EQ(row(month), "30.0 | 100.0");
    EXPECT_EQ(dueNotes(), 0);
    idleUntilSettled();
    EXPECT_EQ(row(month), "30.0 | 100.0");
    post(month, 2);   // 27 | 90
    idleUntilSettled();
    EXPECT_EQ(row(month), "27.0 | 90.0");
}

// Thousands of stock rows written in one go (an import of titles with opening stock)
// leave as many moves for the session's next posting to fold into its kept totals: that
// posting is written whole with the right row, not refused as if the disk were full,
// with or without a till sale before it.
TEST_F(MonthRows, APostingAfterThousandsOfStockMovesIsWrittenWhole)
{
    const QString month = QStringLiteral("2016-03");
    constexpr int kTitles = 20000;
    for (const bool tillSold : {false, true}) {
        SCOPED_TRACE(tillSold ? "the till sold before the posting" : "no till sale");
        TearDown();
        SetUp();
        stock({month});   // 30 | 100
        addTitles(month, kTitles);
        Till till;
        if (tillSold)
            till.sell("10010001", 1);
        try {
            post(month, 3);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        idleUntilSettled();
        const int sold = tillSold ? 1 : 0;
        EXPECT_EQ(row(month), QStringLiteral("%1.0 | %2.0").arg(20027 - sold).arg(40088 - 2 * sold).toStdString());
        EXPECT_EQ(dueNotes(), 0);
    }
}

// Once a posting has set the connection up for the month rows, its commits still copy
// the write-ahead log into the data file as it grows, so the log does not grow with
// every posting of the day.
TEST_F(MonthRows, TheLogStillGoesIntoTheFileAfterPostings)
{
    const QString month = QStringLiteral("2016-03");
    stock({month});
    post(month, 1);
    execSql(QStringLiteral("create table big (id integer primary key, t text)"));
    for (int i = 0; i < 30; ++i) {
        db::Transaction tr(ADOConn());
        // some 400 pages a transaction
        execSql(QStringLiteral("with recursive c(i) as (select 1 union all select i+1 from c where i<1600) "
                               "insert into big (t) select printf('%.900d',i) from c"));
        tr.commit();
    }
    const qint64 log = QFileInfo(ADOConn().path() + QStringLiteral("-wal")).size();
    EXPECT_LT(log, 12 * 1024 * 1024) << log;   // 30 × 400 pages would be 48 MiB
}

// A posting that pinned the file after a till sale and then failed holds no snapshot
// past the next idle moment: the till's log still goes whole into the file, and the
// month row is as the last posting left it.
TEST_F(MonthRows, APostingThatFailsAfterPinningTheFileLetsItGoAtTheNextIdleMoment)
{
    const QString month = QStringLiteral("2016-03");
    stock({month});
    post(month, 1);
    Till till;
    till.sell("10010001", 1);
    // the due note cannot be written (a full disk, an I/O error), after the file is pinned
    execSql(QStringLiteral("create trigger full_disk before insert on jxc_kcjs_due begin "
                           "select raise(abort,'database or disk is full'); end"));
    {
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-1 where g_sn='10010002' and ck_sn='100001'"));
        EXPECT_THROW(updateCkKcjs(kMain, month), db::DbError);
    }
    execSql(QStringLiteral("drop trigger full_disk"));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    till.sell("10010001", 1);
    EXPECT_TRUE(till.c.checkpoint(true));
    EXPECT_EQ(row(month), "29.0 | 96.0");
}

// The statements a session kept are prepared again at the next session's first idle
// moments, after the month rows' temp schema (whose triggers on the stock rows change
// what they compile to): its first posting then compiles and re-prepares none of them.
TEST_F(MonthRows, TheNextSessionsFirstPostingCompilesNothingTheLastOneKept)
{
    const QString month = QStringLiteral("2016-03");
    stock({month});
    ADOConn().close();
    connectDatabase(QStringLiteral("jxc.mdb"));
    post(month, 1);
    ADOConn().close();   // the session's statements go into its book
    connectDatabase(QStringLiteral("jxc.mdb"));
    ASSERT_GT(ADOConn().aheadLeft(), 0);
    QElapsedTimer t;
    t.start();
    while (ADOConn().aheadLeft() > 0 && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(ADOConn().aheadLeft(), 0);
    const auto kept = [] {
        std::pair<int, int> n{0, 0};   // statements prepared, times re-prepared
        for (sqlite3_stmt* st = sqlite3_next_stmt(ADOConn().handle(), nullptr); st;
             st = sqlite3_next_stmt(ADOConn().handle(), st)) {
            ++n.first;
            n.second += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
        }
        return n;
    };
    const auto before = kept();
    post(month, 1);
    EXPECT_EQ(kept(), before);
    EXPECT_EQ(row(month), "28.0 | 92.0");
}

// A program killed before settling its rows leaves its notes; the next start settles them
// from the warehouse's sum as it opened the file, even when the till holds the file then
// and sells more before it lets go.
TEST_F(MonthRows, RowsOfAKilledProgramAreSettledFromTheStartEvenWhenTheFileIsBusyThen)
{
    const QString month = QStringLiteral("2016-03");
    stock({month});
    {
        Till till;
        till.sell("10010001", 1);
    }
    post(month, 3);   // 26 | 86
    openingStock(month);   // 31 | 96
    Till till;
    till.hold();
    killAndStart();
    EXPECT_LT(idleOnBusyFile(), 1000);
    till.sell("10010001", 2);
    till.letGo();
    idleUntilSettled();
    EXPECT_EQ(row(month), "31.0 | 96.0");
    // and nothing more at the start after
    killAndStart();
    EXPECT_EQ(row(month), "31.0 | 96.0");
}

// The note table is the program's own: a file restored from a backup may hold it in
// another layout (or one the program wrote before); postings after a till write go on,
// and the notes it holds are settled as far as they tell.
TEST_F(MonthRows, NoteTableOfAnotherLayoutIsRebuilt)
{
    const QString month = QStringLiteral("2016-03");
    struct Case {
        const char* layout;
        const char* note;       // a note on the month row, written 1 | 2 too high
        const char* settledTo;  // the row once the file is opened again
    };
    const Case cases[] = {
        // no kept total noted: the row takes the warehouse's sum
        {"(ck_sn text,js_rq text)", "('100001','2016-03')", "30.0 | 100.0"},
        // the layout the program wrote before: what the sum shows beyond the kept total
        {"(sess integer,ck_sn text,js_rq text,sl real,zje real)", "(7,'100001','2016-03',31,102)", "30.0 | 100.0"},
        // nothing in it names a row: the row stays as it is
        {"(a text,b integer)", "('x',1)", "31.0 | 102.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        TearDown();
        SetUp();
        stock({month});
        execSql(QStringLiteral("update jxc_kcjs set js_sl=js_sl+1,js_zje=js_zje+2 where js_rq=?1 and ck_sn='100001'"),
                {{QString(), month}});
        execSql(QStringLiteral("drop table if exists jxc_kcjs_due"));
        execSql(QStringLiteral("create table jxc_kcjs_due") + QLatin1String(c.layout));
        execSql(QStringLiteral("insert into jxc_kcjs_due values ") + QLatin1String(c.note));
        killAndStart();
        idleUntilSettled();
        EXPECT_EQ(row(month), c.settledTo);
        post(month, 0);
        Till till;
        till.sell("10010001", 1);
        post(month, 3);
        idleUntilSettled();
        EXPECT_EQ(row(month), "26.0 | 86.0");
        EXPECT_EQ(dueNotes(), 0);
    }
}

// A restore killed half way leaves its checked copy beside the data file, with its log
// files, or (killed while it prepared the copy) with the copy's rollback journal in the
// middle of a write; the next start removes them, and only them.
TEST_F(MonthRows, StartRemovesARestoreCutOffHalfWay)
{
    const QString live = ADOConn().path();
    for (const char* left : {".restore", ".restore-wal", ".restore-shm"}) {
        QFile f(live + QLatin1String(left));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left");
    }
    killAndStart();
    for (const char* left : {".restore", ".restore-wal", ".restore-shm"})
        EXPECT_FALSE(QFile::exists(live + QLatin1String(left))) << left;
    EXPECT_TRUE(QFile::exists(live));

    // A copy in the middle of a write: the pair of files a kill leaves (a hot journal).
    const QString scratch = live + QStringLiteral(".scratch");
    execSql(QStringLiteral("vacuum into ?1"), {{QString(), scratch}});
    {
        db::Database copy;
        copy.open(scratch);
        copy.exec(QStringLiteral("pragma journal_mode=delete"));
        copy.exec(QStringLiteral("begin immediate"));
        copy.exec(QStringLiteral("delete from jxc_goods"));
        ASSERT_TRUE(QFile::exists(scratch + QStringLiteral("-journal")));
        ASSERT_TRUE(QFile::copy(scratch, live + QStringLiteral(".restore")));
        ASSERT_TRUE(QFile::copy(scratch + QStringLiteral("-journal"), live + QStringLiteral(".restore-journal")));
        copy.exec(QStringLiteral("rollback"));
    }
    QFile::remove(scratch);
    const QString goods = getSqlValue(QStringLiteral("select count(*) from jxc_goods"));
    killAndStart();
    EXPECT_FALSE(QFile::exists(live + QStringLiteral(".restore")));
    EXPECT_FALSE(QFile::exists(live + QStringLiteral(".restore-journal")));
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_goods")), goods);
    EXPECT_EQ(getSqlValue(QStringLiteral("pragma quick_check")), QStringLiteral("ok"));
}

} // namespace month_rows_test
