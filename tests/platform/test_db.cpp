#include "platform/db/busy.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/optimize.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

struct Db : ::testing::Test {
    QTemporaryDir dir;
    Database d;
    void SetUp() override
    {
        d.open(dir.path() + QStringLiteral("/t.db"), true);
        d.exec(QStringLiteral("create table [jxc_t] ([id] integer primary key autoincrement, [g_sn] varchar(32), "
                              "[g_name] nvarchar(100), [g_sj] REAL, [g_flag] bit, [g_n] int)"));
    }
};

TEST(Value, TextForms)
{
    struct Case { QVariant v; bool bit; const char* want; };
    const Case cases[] = {
        {QVariant(), false, ""},
        {QVariant(20.0), false, "20"},
        {QVariant(0.1 + 0.2), false, "0.3"},
        {QVariant(1.0 / 3.0), false, "0.333333333333333"},
        {QVariant(-12.5), false, "-12.5"},
        {QVariant(123456789.123), false, "123456789.123"},
        {QVariant(1e-7), false, "0.0000001"},
        {QVariant(-0.0), false, "0"},
        {QVariant(qlonglong(42)), false, "42"},
        {QVariant(qlonglong(1)), true, "True"},
        {QVariant(qlonglong(0)), true, "False"},
        {QVariant(QStringLiteral("abc")), false, "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueToText(c.v, c.bit).toStdString(), c.want) << c.v.toString().toStdString();
}

TEST(Value, RoundHalfAwayFromZero)
{
    EXPECT_DOUBLE_EQ(roundHalfAway(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundHalfAway(-2.5, 0), -3);
    EXPECT_DOUBLE_EQ(roundHalfAway(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(roundHalfAway(1.005, 2), 1.01);
}

TEST_F(Db, ReadsTextFormsThroughFields)
{
    d.exec(QStringLiteral("insert into jxc_t (g_sn,g_sj,g_flag,g_n) values ('001',20.0,1,NULL)"));
    DataSet q(&d);
    q.setSql(QStringLiteral("select * from jxc_t"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("G_SJ")).asString(), QStringLiteral("20"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("g_flag")).asString(), QStringLiteral("True"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("g_n")).asString(), QString());
    EXPECT_TRUE(q.fieldByName(QStringLiteral("g_n")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("g_name")).asFloat(), 0.0);
    EXPECT_THROW(q.fieldByName(QStringLiteral("nope")), DbError);
}

TEST_F(Db, AppendPostEditAndParametersKeepQuotes)
{
    DataSet q(&d);
    q.setSql(QStringLiteral("select * from jxc_t where 1>2"));
    q.open();
    q.append();
    q.fieldByName(QStringLiteral("g_sn")).setValue(QStringLiteral("100001"));
    q.fieldByName(QStringLiteral("g_name")).setValue(QStringLiteral("O'Neil (A&B) 书"));
    q.fieldByName(QStringLiteral("g_sj")).setValue(12.5);
    q.post();
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).asInteger(), 1);

    DataSet r(&d);
    r.setSql(QStringLiteral("select * from jxc_t where g_name=:name"));
    r.setParam(QStringLiteral("name"), QStringLiteral("O'Neil (A&B) 书"));
    r.open();
    ASSERT_EQ(r.recordCount(), 1);
    r.edit();
    r.fieldByName(QStringLiteral("g_sj")).setValue(13.25);
    r.post();

    DataSet s(&d);
    s.setSql(QStringLiteral("select g_sj, g_name from jxc_t"));
    s.open();
    EXPECT_EQ(s.fieldByName(QStringLiteral("g_sj")).asString(), QStringLiteral("13.25"));
    EXPECT_EQ(s.fieldByName(QStringLiteral("g_name")).asString(), QStringLiteral("O'Neil (A&B) 书"));
}

TEST_F(Db, NavigationAndLocate)
{
    for (int i = 1; i <= 3; ++i)
        d.exec(QStringLiteral("insert into jxc_t (g_sn) values (?)"), {{QString(), QString::number(i)}});
    DataSet q(&d);
    q.setSql(QStringLiteral("select * from jxc_t order by id"));
    q.open();
    QStringList seen;
    for (q.first(); !q.eof(); q.next())
        seen << q.fieldByName(QStringLiteral("g_sn")).asString();
    EXPECT_EQ(seen, QStringList({"1", "2", "3"}));
    EXPECT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("2")));
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_FALSE(q.locate(QStringLiteral("g_sn"), QStringLiteral("9")));

    DataSet empty(&d);
    empty.setSql(QStringLiteral("select * from jxc_t where 1>2"));
    empty.open();
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.fieldByName(QStringLiteral("g_sn")).isNull());
}

TEST_F(Db, TransactionRollsBackOnError)
{
    try {
        Transaction t(d);
        d.exec(QStringLiteral("insert into jxc_t (g_sn) values ('a')"));
        d.exec(QStringLiteral("insert into no_such_table values (1)"));
        t.commit();
        FAIL() << "expected an error";
    } catch (const DbError&) {
    }
    DataSet q(&d);
    q.setSql(QStringLiteral("select count(*) from jxc_t"));
    q.open();
    EXPECT_EQ(q.fields(0).asInteger(), 0);
    EXPECT_FALSE(d.inTransaction());

    // an inner guard that fails leaves the outer work in place
    Transaction outer(d);
    d.exec(QStringLiteral("insert into jxc_t (g_sn) values ('outer')"));
    {
        Transaction inner(d);
        d.exec(QStringLiteral("insert into jxc_t (g_sn) values ('inner')"));
    }
    outer.commit();
    q.open();
    EXPECT_EQ(q.fields(0).asInteger(), 1);
}

// Work a whole transaction asks to finish once runs right before the outermost commit,
// inside it (what it writes commits, a throw takes everything back), is told of a rollback
// instead, and outside a transaction runs at once; an inner guard's end runs nothing.
TEST_F(Db, WorkAskedForTheTransactionsEndRunsOnceBeforeItsCommit)
{
    auto count = [this] {
        DataSet q(&d);
        q.setSql(QStringLiteral("select count(*) from jxc_t"));
        q.open();
        return q.fields(0).asInteger();
    };
    QStringList ends;
    auto asking = [&](const char* name) {
        return [&ends, this, name](bool committing) {
            ends << QLatin1String(name) + (committing ? QStringLiteral(":commit") : QStringLiteral(":rollback"));
            if (committing)
                d.exec(QStringLiteral("insert into jxc_t (g_sn) values ('end')"));
        };
    };
    {
        Transaction outer(d);
        {
            Transaction inner(d);
            Transaction::whenOutermostEnds(d, asking("a"));
            inner.commit();
        }
        EXPECT_TRUE(ends.isEmpty()) << "an inner guard's end";
        Transaction::whenOutermostEnds(d, asking("b"));
        outer.commit();
    }
    EXPECT_EQ(ends, QStringList({QStringLiteral("a:commit"), QStringLiteral("b:commit")}));
    EXPECT_EQ(count(), 2);
    ends.clear();
    {
        Transaction outer(d);
        Transaction::whenOutermostEnds(d, asking("c"));
    }
    EXPECT_EQ(ends, QStringList({QStringLiteral("c:rollback")}));
    EXPECT_EQ(count(), 2);
    ends.clear();
    try {
        Transaction outer(d);
        d.exec(QStringLiteral("insert into jxc_t (g_sn) values ('work')"));
        Transaction::whenOutermostEnds(d, [](bool committing) {
            if (committing)
                throw DbError(QStringLiteral("refused"));
        });
        Transaction::whenOutermostEnds(d, asking("d"));
        outer.commit();
        FAIL() << "expected the refusal";
    } catch (const DbError&) {
    }
    EXPECT_EQ(ends, QStringList({QStringLiteral("d:rollback")}));
    EXPECT_EQ(count(), 2) << "the work and the callback's rows taken back";
    EXPECT_FALSE(d.inTransaction());
    ends.clear();
    Transaction::whenOutermostEnds(d, asking("e"));
    EXPECT_EQ(ends, QStringList({QStringLiteral("e:commit")}));
    EXPECT_EQ(count(), 3);
}

// The journals SQLite asks its file layer to open: a statement's journal or the temp
// schema's rollback journal, each a temporary file.
int s_journalFiles = 0;
sqlite3_vfs s_countingVfs;
sqlite3_vfs* s_realVfs = nullptr;

int countingOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out)
{
    if (flags & (SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_TEMP_JOURNAL))
        ++s_journalFiles;
    return s_realVfs->xOpen(s_realVfs, name, f, flags, out);
}

// A statement inside a transaction keeps what it changes in a statement journal (the
// temp schema's statements in that schema's journal), held in memory. Whatever the size,
// a statement that changes far more than SQLite's default spill size (a large import,
// the notes of thousands of stock moves folded at once) is written whole, its rows read
// back as written, and no journal goes to a temporary file (which a fifty-line posting
// spread over an index opened for its ledger rows).
TEST_F(Db, LargeStatementsInsideATransactionAreWrittenWhole)
{
    s_realVfs = sqlite3_vfs_find(nullptr);
    s_countingVfs = *s_realVfs;
    s_countingVfs.zName = "counting";
    s_countingVfs.xOpen = countingOpen;
    ASSERT_EQ(sqlite3_vfs_register(&s_countingVfs, 1), SQLITE_OK);
    struct Restore {
        ~Restore()
        {
            sqlite3_vfs_register(s_realVfs, 1);
            sqlite3_vfs_unregister(&s_countingVfs);
        }
    } restore;
    d.open(dir.path() + QStringLiteral("/t.db"));
    s_journalFiles = 0;

    struct Case {
        const char* what;
        const char* table;
        bool savepoint;   // inside a guard nested in the transaction
    };
    const Case cases[] = {
        {"a table of the file", "main.big", false},
        {"a table of the temp schema", "temp.big", false},
        {"a table of the file, in a nested guard", "main.big", true},
    };
    constexpr int kRows = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString t = QString::fromLatin1(c.table);
        d.exec(QStringLiteral("drop table if exists %1").arg(t));
        d.exec(QStringLiteral("create table %1 (id integer primary key, k text unique, n real)").arg(t));
        d.exec(QStringLiteral("with recursive c(i) as (select 1 union all select i+1 from c where i<%2) "
                              "insert into %1 select i,'key of row '||i,i from c")
                   .arg(t)
                   .arg(kRows));
        try {
            Transaction tr(d);
            d.exec(QStringLiteral("update %1 set n=n+1").arg(t));
            std::optional<Transaction> inner;
            if (c.savepoint)
                inner.emplace(d);
            // every page the first statement changed is journalled again by this one
            d.exec(QStringLiteral("update %1 set n=n*2,k=k||'.'").arg(t));
            d.exec(QStringLiteral("delete from %1 where id%2=0").arg(t));
            if (inner)
                inner->commit();
            tr.commit();
        } catch (const DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        DataSet q(&d);
        q.setSql(QStringLiteral("select count(*),sum(n),min(k) from %1").arg(t));
        q.open();
        EXPECT_EQ(q.fields(0).asInteger(), kRows / 2);
        EXPECT_DOUBLE_EQ(q.fields(1).asFloat(), 2.0 * (kRows / 2) * (kRows / 2 + 1));   // (i+1)*2 over odd i
        EXPECT_EQ(q.fields(2).asString(), QStringLiteral("key of row 1."));
        EXPECT_FALSE(d.inTransaction());
    }
    EXPECT_EQ(s_journalFiles, 0);
    d.close();
}

// SQLite ends the whole transaction itself on some errors (a trigger's
// raise(rollback), a full disk, some I/O and memory errors). However the caller
// goes on (ending the inner guard by its scope, committing it or rolling it back,
// tolerating the failure as the upgrade's optional groups do), every guard that
// finds its transaction gone refuses at once, and nothing written after the
// failure reaches the file.
TEST_F(Db, AGuardWhoseTransactionSqliteEndedWritesNothingMore)
{
    d.exec(QStringLiteral("create trigger stop_all before insert on jxc_t when new.g_sn='stop' "
                          "begin select raise(rollback,'stopped'); end"));
    const QString lost = QStringLiteral("数据库事务已被中止，本次操作的修改均未保存，请重新操作！");
    auto insert = [this](const char* sn) {
        d.exec(QStringLiteral("insert into jxc_t (g_sn) values (?)"), {{QString(), QString::fromLatin1(sn)}});
    };
    auto count = [this] {
        DataSet q(&d);
        q.setSql(QStringLiteral("select count(*) from jxc_t"));
        q.open();
        return q.fields(0).asInteger();
    };
    auto expectLost = [&](const std::function<void()>& step, const char* what) {
        try {
            step();
            ADD_FAILURE() << what << ": expected the guard to refuse";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), lost) << what;
        }
    };
    const struct {
        const char* name;
        std::function<void(Transaction&)> end;
    } endings[] = {
        {"scope", [](Transaction&) {}},
        {"commit", [&](Transaction& inner) { expectLost([&] { inner.commit(); }, "inner commit"); }},
        {"rollback", [&](Transaction& inner) { expectLost([&] { inner.rollback(); }, "inner rollback"); }},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        {
            Transaction outer(d);
            insert("outer");
            {
                Transaction middle(d);
                insert("middle");
                {
                    Transaction inner(d);
                    insert("inner");
                    EXPECT_THROW(insert("stop"), DbError);
                    e.end(inner);
                }
                insert("later");
                expectLost([&] { Transaction again(d); }, "a new guard");
                expectLost([&] { middle.commit(); }, "middle commit");
            }
            insert("late");
            expectLost([&] { outer.commit(); }, "outer commit");
        }
        EXPECT_FALSE(d.inTransaction());
        EXPECT_EQ(count(), 0);
    }
    // A statement of the outermost guard's own ends it: a guard opened after that
    // refuses too, rather than starting a transaction of its own.
    {
        Transaction outer(d);
        insert("outer");
        EXPECT_THROW(insert("stop"), DbError);
        expectLost([&] {
            Transaction again(d);
            insert("again");
            again.commit();
        }, "a guard after the outer one ended");
        expectLost([&] { outer.commit(); }, "outer commit");
    }
    EXPECT_EQ(count(), 0);
    // the connection is sound again: the next posting commits as usual
    Transaction t(d);
    insert("after");
    {
        Transaction inner(d);
        insert("inner");
        inner.commit();
    }
    t.commit();
    EXPECT_EQ(count(), 2);
}

// A guard joined to the transaction around it (an audit's posting) commits with that
// transaction; ended without its commit, it leaves that transaction unable to commit
// anything, even when the caller catches the failure and goes on. Alone it is a
// transaction of its own.
TEST_F(Db, AJoinedGuardCommitsWithTheTransactionAroundItOrNothingDoes)
{
    const QString lost = QStringLiteral("数据库事务已被中止，本次操作的修改均未保存，请重新操作！");
    auto insert = [this](const char* sn) {
        d.exec(QStringLiteral("insert into jxc_t (g_sn) values (?)"), {{QString(), QString::fromLatin1(sn)}});
    };
    auto names = [this] {
        DataSet q(&d);
        q.setSql(QStringLiteral("select group_concat(g_sn,',') from (select g_sn from jxc_t order by id)"));
        q.open();
        const QString all = q.fields(0).asString();
        d.exec(QStringLiteral("delete from jxc_t"));
        return all;
    };
    const struct {
        const char* name;
        bool innerCommits;
        bool outerCommits;   // false: its scope ends it
        const char* written;
    } cases[] = {
        {"both commit", true, true, "outer,inner"},
        {"the joined guard fails, the caller goes on", false, true, ""},
        {"the outer guard ends without its commit", true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Transaction outer(d);
            insert("outer");
            try {
                Transaction inner(d, Nesting::Join);
                insert("inner");
                if (!c.innerCommits)
                    throw DbError(QStringLiteral("refused"));
                inner.commit();
            } catch (const DbError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("refused"));
            }
            EXPECT_TRUE(d.inTransaction());   // no commit of its own
            if (c.outerCommits) {
                if (c.innerCommits) {
                    outer.commit();
                } else {
                    insert("after");
                    try {
                        outer.commit();
                        ADD_FAILURE() << "expected the outer commit to refuse";
                    } catch (const DbError& e) {
                        EXPECT_EQ(e.message(), lost);
                    }
                }
            }
        }
        EXPECT_FALSE(d.inTransaction());
        EXPECT_EQ(names(), QString::fromLatin1(c.written));
    }
    // alone, a joined guard is the transaction
    {
        Transaction alone(d, Nesting::Join);
        insert("rolled back");
    }
    EXPECT_FALSE(d.inTransaction());
    {
        Transaction alone(d, Nesting::Join);
        insert("alone");
        alone.commit();
    }
    EXPECT_FALSE(d.inTransaction());
    EXPECT_EQ(names(), QStringLiteral("alone"));
}

// Another program holding the write lock past the busy timeout: a transaction, a
// single statement and a write through a data set each fail with the busy message
// (told by SQLite's code, not its English text), nothing of theirs is written, and
// the same work goes through once the lock is let go.
TEST_F(Db, AFileHeldByAnotherProgramSaysSoAndWritesNothing)
{
    setBusyTimeout(d, 100);
    Database other;
    other.open(d.path());
    other.exec(QStringLiteral("begin immediate"));
    other.exec(QStringLiteral("insert into jxc_t (g_sn) values ('pos')"));
    const std::function<void()> writes[] = {
        [this] {
            Transaction t(d);
            d.exec(QStringLiteral("insert into jxc_t (g_sn) values ('a')"));
            t.commit();
        },
        [this] { d.exec(QStringLiteral("insert into jxc_t (g_sn) values ('b')")); },
        [this] {
            DataSet q(&d);
            q.setSql(QStringLiteral("select * from jxc_t"));
            q.open();
            q.append();
            q.fieldByName(QStringLiteral("g_sn")).setValue(QStringLiteral("c"));
            q.post();
        },
    };
    for (const auto& w : writes) {
        try {
            w();
            ADD_FAILURE() << "expected the write to fail while the file is held";
        } catch (const DbError& e) {
            EXPECT_TRUE(isBusy(e)) << e.code();
            EXPECT_EQ(e.message(), "数据文件正被其他程序使用，请稍后再试！");
        }
        EXPECT_FALSE(d.inTransaction());
    }
    other.exec(QStringLiteral("commit"));
    DataSet q(&d);
    q.setSql(QStringLiteral("select group_concat(g_sn) from jxc_t"));
    q.open();
    EXPECT_EQ(q.fields(0).asString(), "pos");
    writes[0]();
    q.open();
    EXPECT_EQ(q.fields(0).asString(), "pos,a");
    setBusyTimeout(d, 5000);
}

// Commits that leave the write-ahead log long have it copied into the data file: the log
// stays bounded over many large postings, and the till (a plain connection that would
// be told at once of any wait: no busy timeout, no copies of its own) writes and reads
// right after each of them, while the copy may be under way. A copy of the program's
// own right after a posting (at closing, before a backup) still empties the log, and
// closing leaves no log behind: no connection of the copy's outlives the program's.
TEST_F(Db, TheLogIsCopiedIntoTheFileWhileTheTillWritesBeside)
{
    const QString path = d.path();
    sqlite3* till = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &till, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(till, "pragma wal_autocheckpoint=0", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto posting = [this] {
        // some 300 pages: one row of about 3 KB a page
        Transaction t(d);
        d.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<300) "
                              "insert into jxc_t (g_name) select hex(randomblob(1500)) from n"));
        t.commit();
    };
    const auto logPages = [&] { return QFileInfo(path + QStringLiteral("-wal")).size() / (4096 + 24); };
    const auto filePages = [&] { return QFileInfo(path).size() / 4096; };
    qint64 longest = 0;
    for (int i = 0; i < 40; ++i) {
        posting();
        for (const char* sql : {"begin immediate; insert into jxc_t (g_sn) values ('pos'); commit",
                                "select count(*) from jxc_t"})
            ASSERT_EQ(sqlite3_exec(till, sql, nullptr, nullptr, nullptr), SQLITE_OK) << i << sqlite3_errmsg(till);
        longest = std::max(longest, logPages());
    }
    // never copied, the log would hold all 12,000 pages; copied within two marks of 1,000
    EXPECT_LT(longest, 2000 + 2 * 300);

    // from an empty log, the posting that passes the mark has every page reach the file
    // without anything else written or asked
    EXPECT_TRUE(d.checkpoint());
    for (int i = 0; i < 4; ++i)
        posting();
    QVariant pages;
    bool isBit = false;
    ASSERT_TRUE(d.firstValue(QStringLiteral("pragma page_count"), {}, pages, isBit));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (filePages() < pages.toLongLong() && std::chrono::steady_clock::now() < until)
        QThread::msleep(5);
    EXPECT_EQ(filePages(), pages.toLongLong());

    for (int i = 0; i < 4; ++i)   // the last asks for a copy again
        posting();
    EXPECT_TRUE(d.checkpoint(true));
    EXPECT_EQ(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
    posting();
    sqlite3_close(till);
    d.close();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    d.open(path);
    ASSERT_TRUE(d.firstValue(QStringLiteral("select count(*) from jxc_t"), {}, pages, isBit));
    EXPECT_EQ(pages.toInt(), 49 * 300 + 40);
}

TEST_F(Db, ClosingTheConnectionClosesItsDataSets)
{
    DataSet q(&d);
    q.setSql(QStringLiteral("select * from jxc_t"));
    q.open();
    EXPECT_TRUE(q.active());
    d.open(d.path());
    EXPECT_FALSE(q.active());
}

// A list that reads its rows as they are reached: the rows are one snapshot of the
// moment of opening, whatever this connection or another writes afterwards, and the
// snapshot is let go once every row is read or the list closes.
TEST_F(Db, RowsReadOnDemandAreOneSnapshot)
{
    {
        Transaction t(d);
        for (int i = 0; i < 5000; ++i)
            d.exec(QStringLiteral("insert into jxc_t (g_sn,g_name,g_sj) values (?,?,?)"),
                   {{QString(), QString::number(10000 + i)}, {QString(), QStringLiteral("书%1").arg(i)}, {QString(), i * 0.5}});
        t.commit();
    }
    Database other;
    other.open(d.path());
    DataSet q(&d);
    q.setFetchOnDemand(true);
    q.setSql(QStringLiteral("select id,g_sn,g_name,g_sj from jxc_t where g_sj>=? -- the cheap ones stay out\n"
                            "order by g_sn desc"));
    q.addParam(1.0);
    q.open();
    ASSERT_TRUE(q.fetchPending());
    EXPECT_EQ(q.recordCount(), 4998);
    EXPECT_EQ(q.cellText(0, 1), QStringLiteral("14999"));
    // written after the opening, by this connection and by another program
    d.exec(QStringLiteral("update jxc_t set g_name='改' where g_sn='10002'"));
    d.exec(QStringLiteral("insert into jxc_t (g_sn,g_name,g_sj) values ('20000','新',9)"));
    other.exec(QStringLiteral("delete from jxc_t where g_sn in ('10003','14000')"));
    EXPECT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10002")));
    EXPECT_EQ(q.recNo(), 4998);
    EXPECT_EQ(q.fieldByName(QStringLiteral("g_name")).asString(), QStringLiteral("书2"));
    EXPECT_FALSE(q.fetchPending());
    EXPECT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("14000")));
    EXPECT_FALSE(q.locate(QStringLiteral("g_sn"), QStringLiteral("20000")));
    // the snapshot no longer holds the log: all of it reaches the file
    EXPECT_TRUE(other.checkpoint(true));

    // reading ahead, then writing through the list, then closing half way
    q.requery();
    EXPECT_EQ(q.recordCount(), 4997);
    q.fetchMore(100);
    EXPECT_TRUE(q.fetchPending());
    q.append();
    q.fieldByName(QStringLiteral("g_sn")).setValue(QStringLiteral("30000"));
    q.post();
    EXPECT_FALSE(q.fetchPending());
    EXPECT_EQ(q.recordCount(), 4998);
    EXPECT_EQ(q.cellText(4997, 1), QStringLiteral("30000"));
    q.requery();
    q.fetchMore(10);
    q.close();
    EXPECT_TRUE(other.checkpoint(true));

    // a sorted count keeps its order by, a limit its rows; inside a transaction the rows are read at once
    q.setSql(QStringLiteral("select g_sn from jxc_t order by g_sn limit 3"));
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.cellText(2, 0), QStringLiteral("10002"));
    Transaction t(d);
    d.exec(QStringLiteral("delete from jxc_t where g_sn<'12000'"));
    q.setSql(QStringLiteral("select g_sn from jxc_t order by g_sn"));
    q.open();
    EXPECT_FALSE(q.fetchPending());
    EXPECT_EQ(q.cellText(0, 0), QStringLiteral("12000"));
}

// Every cell of a result larger than many chunks and text blocks reads back what the
// file holds, at once or on demand, through a copy, after deleting and posting rows
// and after the data set is opened again on a smaller result.
TEST_F(Db, LargeResultsReadBackEveryCellAsStored)
{
    const QByteArray longText(3 << 20, 'x');   // longer than a text block
    {
        Transaction t(d);
        for (int i = 0; i < 30000; ++i) {
            QVariant name;
            if (i % 5 == 1)
                name = QStringLiteral("书名%1").arg(i);
            else if (i % 5 == 2)
                name = QString();   // empty text, not NULL
            else if (i % 5 == 3)
                name = QVariant(QByteArray("\0\1blob", 6));
            d.exec(QStringLiteral("insert into jxc_t (g_sn,g_name,g_sj,g_flag,g_n) values (?,?,?,?,?)"),
                   {{QString(), QString::number(100000 + i)},
                    {QString(), name},
                    {QString(), i % 3 ? QVariant(i * 0.25) : QVariant()},
                    {QString(), i % 2},
                    {QString(), i % 7 ? QVariant(qlonglong(i) << 33) : QVariant(QStringLiteral("文%1").arg(i))}});
        }
        d.exec(QStringLiteral("update jxc_t set g_name=? where id=20000"), {{QString(), QString::fromLatin1(longText)}});
        t.commit();
    }
    const QString sql = QStringLiteral("select * from jxc_t order by id");
    std::vector<std::vector<QVariant>> want;
    {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(d.handle(), sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            want.emplace_back();
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                want.back().push_back(columnValue(st, c));
        }
        sqlite3_finalize(st);
    }
    auto same = [&](const DataSet& q, const std::vector<std::vector<QVariant>>& rows) {
        if (q.rowCount() != int(rows.size()))
            return ::testing::AssertionFailure() << q.rowCount() << " rows";
        for (int r = 0; r < q.rowCount(); ++r)
            for (int c = 0; c < q.fieldCount(); ++c) {
                const QVariant got = q.cell(r, c);
                const QVariant& w = rows[size_t(r)][size_t(c)];
                if (got.typeId() != w.typeId() || got != w)
                    return ::testing::AssertionFailure() << "row " << r << " col " << c << ": "
                                                         << got.toString().left(20).toStdString();
            }
        return ::testing::AssertionSuccess();
    };
    for (const bool onDemand : {false, true}) {
        DataSet q(&d);
        q.setFetchOnDemand(onDemand);
        q.setSql(sql);
        q.open();
        EXPECT_EQ(q.fetchPending(), onDemand);
        EXPECT_TRUE(same(q, want)) << onDemand;
        QByteArrayView bytes;
        ASSERT_TRUE(q.locate(QStringLiteral("id"), 20000));
        ASSERT_TRUE(q.cellUtf8(q.currentRow(), 2, bytes));
        EXPECT_EQ(bytes.size(), longText.size());
        EXPECT_FALSE(q.cellUtf8(3, 2, bytes));   // a blob is no text
        DataSet copy(q);
        const int rows = q.rowCount();
        const QString sn = q.cellText(8191, 1);
        EXPECT_TRUE(same(copy, want));

        // a row deleted at a chunk's edge and in the middle, a row posted at the end
        for (const int row : {8191, 100, 8191}) {
            q.setRecNo(row + 1);
            q.deleteRecord();
            want.erase(want.begin() + row);
        }
        q.append();
        q.fieldByName(QStringLiteral("g_sn")).setValue(QStringLiteral("新"));
        q.fieldByName(QStringLiteral("g_sj")).setValue(1.5);
        q.post();
        want.push_back({q.cell(q.rowCount() - 1, 0), QStringLiteral("新"), QVariant(), 1.5, QVariant(), QVariant()});
        EXPECT_TRUE(same(q, want));
        EXPECT_EQ(copy.rowCount(), rows);   // the copy keeps its own rows
        EXPECT_EQ(copy.cellText(8191, 1), sn);
        q.requery();
        EXPECT_TRUE(same(q, want));
        // opened again on a few rows, in the memory the large result left
        q.setSql(QStringLiteral("select g_sn,g_name from jxc_t where id<=4 order by id"));
        q.open();
        ASSERT_EQ(q.rowCount(), 4);
        EXPECT_EQ(q.cellText(1, 1), QStringLiteral("书名1"));
        EXPECT_EQ(q.cell(3, 1).toByteArray(), QByteArray("\0\1blob", 6));
        want.clear();
        {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(d.handle(), sql.toUtf8().constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                want.emplace_back();
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    want.back().push_back(columnValue(st, c));
            }
            sqlite3_finalize(st);
        }
    }
}

// The second connection a list reads on demand through is kept for the next list, and
// goes when its connection closes: a list opened after the connection was opened on
// another file reads that file, and one opened after a write sees the write.
TEST_F(Db, ListsReadOnDemandFollowTheConnectionsFile)
{
    for (int i = 0; i < 600; ++i)
        d.exec(QStringLiteral("insert into jxc_t (g_sn) values (?)"), {{QString(), QString::number(i)}});
    DataSet q(&d);
    q.setFetchOnDemand(true);
    q.setSql(QStringLiteral("select g_sn from jxc_t order by id"));
    q.open();
    ASSERT_TRUE(q.fetchPending());
    q.close();
    d.exec(QStringLiteral("delete from jxc_t where id>550"));
    q.open();
    EXPECT_EQ(q.recordCount(), 550);
    q.close();

    const QString first = d.path();
    const QString second = dir.path() + QStringLiteral("/t2.db");
    d.close();
    ASSERT_TRUE(QFile::copy(first, second));
    d.open(second);
    d.exec(QStringLiteral("delete from jxc_t where id>520"));
    d.close();
    d.open(first);
    d.exec(QStringLiteral("delete from jxc_t where id>510"));
    d.close();
    // the first file moved aside and the second put in its place, as a restore does
    ASSERT_TRUE(QFile::rename(first, first + QStringLiteral(".old")));
    ASSERT_TRUE(QFile::rename(second, first));
    d.open(first);
    q.open();
    EXPECT_EQ(q.recordCount(), 520);
    EXPECT_TRUE(q.fetchPending());
}

// Single statements run on statements the connection keeps: they follow a changed
// table, leave no read open behind them, and several statements still run in turn.
TEST_F(Db, KeptStatementsFollowTheSchemaAndLeaveNoReadOpen)
{
    const QString ins = QStringLiteral("insert into jxc_t (g_sn,g_sj) values (?,?)");
    const QString sel = QStringLiteral("select g_sj from jxc_t where g_sn=?");
    QVariant v;
    bool bit = true;
    for (int i = 0; i < 3; ++i)
        d.exec(ins, {{QString(), QStringLiteral("A%1").arg(i)}, {QString(), i + 0.5}});
    ASSERT_TRUE(d.firstValue(sel, {{QString(), QStringLiteral("A2")}}, v, bit));
    EXPECT_EQ(v.toDouble(), 2.5);
    EXPECT_FALSE(bit);
    // another program can fold the whole log in: the kept select holds no read
    Database other;
    other.open(d.path());
    other.exec(QStringLiteral("insert into jxc_t (g_sn,g_sj) values ('B',1)"));
    EXPECT_TRUE(other.checkpoint(true));
    ASSERT_TRUE(d.firstValue(QStringLiteral("select count(*) from jxc_t"), {}, v, bit));
    EXPECT_EQ(v.toInt(), 4);

    d.exec(QStringLiteral("drop table jxc_t"));
    d.exec(QStringLiteral("create table jxc_t (id integer primary key, g_sj REAL, g_sn varchar(32), g_flag bit)"));
    d.exec(ins, {{QString(), QStringLiteral("C")}, {QString(), 7.0}});
    ASSERT_TRUE(d.firstValue(sel, {{QString(), QStringLiteral("C")}}, v, bit));
    EXPECT_EQ(v.toDouble(), 7.0);
    ASSERT_TRUE(d.firstValue(QStringLiteral("select g_flag from jxc_t"), {}, v, bit));
    EXPECT_TRUE(bit);
    EXPECT_FALSE(v.isValid());

    EXPECT_FALSE(d.firstValue(QStringLiteral("select 1; select 2"), {}, v, bit));
    d.exec(QStringLiteral("create table x (a); insert into x values (1); insert into x values (2)"));
    ASSERT_TRUE(d.firstValue(QStringLiteral("select sum(a) from x"), {}, v, bit));
    EXPECT_EQ(v.toInt(), 3);
    EXPECT_THROW(d.exec(QStringLiteral("insert into nowhere values (1)")), DbError);
}

// The texts of the statements prepared on a connection now (SQLite's own list).
QStringList preparedTexts(sqlite3* h)
{
    QStringList out;
    for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
        out << QString::fromUtf8(sqlite3_sql(st));
    return out;
}

// What one session kept prepared, the next prepares ahead, so its first postings
// compile nothing of it; a text that no longer prepares is dropped, a session that ends
// before preparing its book passes it on whole, and a book that is not one is no book.
TEST_F(Db, TheStatementsASessionKeptArePreparedAheadByTheNext)
{
    const QString book = dir.path() + QStringLiteral("/t.stmts");
    const QString ins = QStringLiteral("insert into jxc_t (g_sn,g_sj) values (?,?)");
    const QString sel = QStringLiteral("select g_sj from jxc_t where g_sn=?");
    const QString gone = QStringLiteral("select count(*) from jxc_gone");
    d.exec(QStringLiteral("create table jxc_gone (a)"));
    d.setStatementBook(book);
    for (int i = 0; i < 3; ++i)
        d.exec(ins, {{QString(), QStringLiteral("A%1").arg(i)}, {QString(), i + 0.5}});
    QVariant v;
    bool bit = false;
    ASSERT_TRUE(d.firstValue(sel, {{QString(), QStringLiteral("A1")}}, v, bit));
    sqlite3_reset(d.prepareCached(gone));
    d.close();
    {
        Database other;
        other.open(dir.path() + QStringLiteral("/t.db"));
        other.exec(QStringLiteral("drop table jxc_gone"));
    }

    d.open(dir.path() + QStringLiteral("/t.db"));
    d.setStatementBook(book);
    const int inBook = d.aheadLeft();
    ASSERT_GE(inBook, 3);
    // a session closed before its idle moments keeps the whole book for the next
    d.close();
    d.open(dir.path() + QStringLiteral("/t.db"));
    d.setStatementBook(book);
    EXPECT_EQ(d.aheadLeft(), inBook);

    EXPECT_FALSE(d.prepareAhead(QDeadlineTimer(QDeadlineTimer::Forever)));
    EXPECT_EQ(d.aheadLeft(), 0);
    const QStringList ahead = preparedTexts(d.handle());
    EXPECT_TRUE(ahead.contains(ins));
    EXPECT_TRUE(ahead.contains(sel));
    EXPECT_FALSE(ahead.contains(gone));
    d.exec(ins, {{QString(), QStringLiteral("B")}, {QString(), 9.0}});
    ASSERT_TRUE(d.firstValue(sel, {{QString(), QStringLiteral("B")}}, v, bit));
    EXPECT_EQ(v.toDouble(), 9.0);
    EXPECT_EQ(preparedTexts(d.handle()).size(), ahead.size());   // nothing compiled afresh
    d.close();

    QByteArray written;
    {
        QFile f(book);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        written = f.readAll();
    }
    const struct {
        const char* name;
        std::optional<QByteArray> content;   // none: no file
    } books[] = {
        {"no book", std::nullopt},
        {"empty", QByteArray()},
        {"another file", QByteArray("SQLite format 3").repeated(40)},
        {"cut short", written.left(written.size() / 2)},
    };
    for (const auto& b : books) {
        SCOPED_TRACE(b.name);
        QFile::remove(book);
        if (b.content) {
            QFile f(book);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*b.content);
        }
        d.open(dir.path() + QStringLiteral("/t.db"));
        d.setStatementBook(book);
        EXPECT_EQ(d.aheadLeft(), 0);
        d.exec(ins, {{QString(), QStringLiteral("C")}, {QString(), 1.0}});
        d.close();   // and a sound book is written again
        d.open(dir.path() + QStringLiteral("/t.db"));
        d.setStatementBook(book);
        EXPECT_GE(d.aheadLeft(), 1);
        d.close();
    }
}

// A reader kept from before the program gathered the planner's statistics would go on
// planning without them (a connection reads them only with its schema): the readers
// taken afterwards plan as a connection opened afterwards does, also where a reader was
// under way during the optimize.
TEST_F(Db, ReadersTakenAfterAnOptimizePlanWithItsStatistics)
{
    d.exec(QStringLiteral("create table g (id integer primary key, gc text, x int); create index g_gc on g(gc);"
                          "create table c (id integer primary key, gc text); create index c_gc on c(gc)"));
    {
        Transaction tr(d);
        for (int i = 0; i < 20000; ++i)
            d.exec(QStringLiteral("insert into g (gc,x) values (?,?)"), {{QString(), QString::number(i % 20)}, {QString(), i}});
        for (int i = 0; i < 20; ++i)
            d.exec(QStringLiteral("insert into c (gc) values (?)"), {{QString(), QString::number(i)}});
        tr.commit();
    }
    const QByteArray count = "select count(*) from (select g.*,c.gc from g,c where g.gc=c.gc)";
    auto plan = [&](Database& r) {
        QString out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(r.handle(), "explain query plan " + count, -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + QLatin1Char(';');
        sqlite3_finalize(st);
        return out;
    };
    auto read = [&](Database& r) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(r.handle(), count.constData(), -1, &st, nullptr);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 20000);
        sqlite3_finalize(st);
    };
    auto kept = d.takeReader();
    auto underWay = d.takeReader();
    read(*kept);
    read(*underWay);
    const QString before = plan(*kept);
    Database::giveBackReader(d.readerPool(), std::move(kept));
    read(d);   // what the optimize looks at
    ASSERT_TRUE(optimize(d));
    Database fresh;
    fresh.open(d.path());
    const QString after = plan(fresh);
    ASSERT_NE(after, before);   // else the statistics change nothing here
    Database::giveBackReader(d.readerPool(), std::move(underWay));
    for (int i = 0; i < 2; ++i) {
        auto r = d.takeReader();
        EXPECT_EQ(plan(*r), after) << i;
        read(*r);
        Database::giveBackReader(d.readerPool(), std::move(r));
    }
}

TEST(DbOpen, MissingOrBadFileIsAnError)
{
    QTemporaryDir dir;
    Database d;
    EXPECT_THROW(d.open(dir.path() + QStringLiteral("/missing.mdb")), DbError);
    QFile f(dir.path() + QStringLiteral("/bad.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_THROW(d.open(f.fileName()), DbError);
    EXPECT_FALSE(d.isOpen());
}

TEST_F(Db, SqlFunctions)
{
    DataSet q(&d);
    q.setSql(QStringLiteral("select mid('书店管理',2,2), len('书店'), round3(2.675,2), iif(1>0,'y','n'), nz(null), val('12.5abc')"));
    q.open();
    EXPECT_EQ(q.fields(0).asString(), QStringLiteral("店管"));
    EXPECT_EQ(q.fields(1).asInteger(), 2);
    EXPECT_EQ(q.fields(2).asString(), QStringLiteral("2.68"));
    EXPECT_EQ(q.fields(3).asString(), QStringLiteral("y"));
    EXPECT_EQ(q.fields(4).asString(), QStringLiteral("0"));
    EXPECT_EQ(q.fields(5).asString(), QStringLiteral("12.5"));
}

} // namespace
