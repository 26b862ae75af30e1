#include "books_fixture.h"

#include "../support/month_rows_wait.h"
#include "../support/scripted_hooks.h"
#include "foundation/books_stmt.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <cmath>
#include <random>
#include <utility>

using books_test::BooksTest;

namespace {

class Ledger : public BooksTest {
protected:
    // Warehouse 100001 holds 10 of 10010001 at 2 and 20 of 10010002 at 4, its month row
    // written from them.
    static void stockTwoGoods(const QString& month)
    {
        execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_zsl) values "
                               "('10010001','100001',10,2,10),('10010002','100001',20,4,20)"));
        updateKcjs(month);
        updateCkKcjs(QStringLiteral("100001"), month);
    }
    // Warehouse 100001's month row as "quantity/amount".
    static QString monthRow(const QString& month)
    {
        return val(QStringLiteral("select js_sl||'/'||js_zje from jxc_kcjs where js_rq=?1 and ck_sn='100001'"),
                   {{QString(), month}});
    }
};

void expectRunning(const BooksTest::Running& r, double sqsl, double sqje, double kc, double pjjj, double kczje)
{
    EXPECT_DOUBLE_EQ(r.sqsl, sqsl);
    EXPECT_DOUBLE_EQ(r.sqje, sqje);
    EXPECT_DOUBLE_EQ(r.kc, kc);
    EXPECT_DOUBLE_EQ(r.pjjj, pjjj);
    EXPECT_DOUBLE_EQ(r.kczje, kczje);
}

TEST_F(Ledger, MovingAverageThroughReceiptsSaleAndReturn)
{
    const qint64 a = post("cj", "2016-01-01", 10, 20);
    const qint64 b = post("cj", "2016-01-02", 10, 30);
    const qint64 c = post("xs", "2016-01-03", 5, 60);     // a sale's amount never moves the average
    const qint64 d = post("ct", "2016-01-04", -5, -15);    // a purchase return leaves at the average too
    const qint64 e = post("xt", "2016-01-05", -2, -9);     // a customer return adds back at the average
    expectRunning(running(a), 0, 0, 10, 2, 20);
    expectRunning(running(b), 10, 20, 20, 2.5, 50);
    expectRunning(running(c), 20, 50, 15, 2.5, 37.5);
    expectRunning(running(d), 15, 37.5, 10, 2.5, 25);
    expectRunning(running(e), 10, 25, 12, 2.5, 30);
}

TEST_F(Ledger, AverageRoundsToThreeDecimalsAndStartsFromTheGoods)
{
    const qint64 r = post("cj", "2016-01-01", 3, 1);
    expectRunning(running(r), 0, 0, 3, 0.333, 1);

    // unit receipts at 1.00 from nothing keep an average of 1
    for (const char* day : {"2016-01-01", "2016-01-02", "2016-01-03"})
        EXPECT_DOUBLE_EQ(running(post("cj", day, 1, 1, "10010002")).pjjj, 1);

    // a first movement that does not average takes the goods' own average
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_pjjj) values ('10010003',4)"));
    expectRunning(running(post("xs", "2016-01-01", 5, 50, "10010003")), 0, 0, -5, 4, -20);
}

TEST_F(Ledger, PiecesShortAreMadeGoodAtTheNextReceiptsPrice)
{
    post("cj", "2016-01-01", 2, 10);
    const qint64 sale = post("xs", "2016-01-02", 5, 40);
    expectRunning(running(sale), 2, 10, -3, 5, -15);
    // the 3 short and the 7 left are valued at the receipt's 1.00, never below 0
    const qint64 cheap = post("cj", "2016-01-03", 10, 10);
    expectRunning(running(cheap), -3, -15, 7, 1, 7);
    const qint64 next = post("cj", "2016-01-04", 7, 30);
    expectRunning(running(next), 7, 7, 14, 2.643, 37);
    // still short after the receipt: the average is its price, the value below 0 with it
    const qint64 big = post("xs", "2016-01-05", 20, 200);
    expectRunning(running(big), 14, 37, -6, 2.643, -15.86);   // 37 less 20 at 2.643
    const qint64 some = post("cj", "2016-01-06", 2, 8);
    expectRunning(running(some), -6, -15.86, -4, 4, -16);
}

TEST_F(Ledger, OnlyTheIncomingTransferRowAverages)
{
    post("cj", "2016-01-01", 10, 20, "10010001", "100001");
    post("cj", "2016-01-01", 10, 50, "10010001", "100002");
    const qint64 out = post("db", "2016-01-02", -4, -8, "10010001", "100001");
    const qint64 in = post("db", "2016-01-02", 4, 8, "10010001", "100002");
    expectRunning(running(out), 10, 20, 6, 2, 12);
    expectRunning(running(in), 10, 50, 14, 4.143, 58);
}

TEST_F(Ledger, BackDatedRowRethreadsLaterRowsAndSameDateRowsBeforeIt)
{
    const qint64 x = post("cj", "2016-01-05", 10, 20);
    const qint64 y = post("xs", "2016-01-10", 3, 30);
    const qint64 w = post("cj", "2016-01-10", 2, 10);
    // dated on x's day but entered last: it follows x and comes before y and w
    const qint64 z = post("cj", "2016-01-05", 10, 40);
    expectRunning(running(x), 0, 0, 10, 2, 20);
    expectRunning(running(z), 10, 20, 20, 3, 60);
    expectRunning(running(y), 20, 60, 17, 3, 51);
    expectRunning(running(w), 17, 51, 19, 3.211, 61);

    // leaving z out threads the rest as if it never was, before it is deleted
    resetGoodsListCost(QString::number(z), QStringLiteral("1"));
    execSql(QStringLiteral("delete from jxc_goodslist where id=?1"), {{QString(), z}});
    expectRunning(running(y), 10, 20, 7, 2, 14);
    expectRunning(running(w), 7, 14, 9, 2.667, 24);
}

// A transfer's receiving row takes its new price when the walk reaches it; when its
// warehouse is walked again before that, the price is not lost: both sides of the
// transfer and its line stand at the cost its leaving row left at. Here h's part starts
// again when x joins the walk on the day and its transfer to h, written before, moves
// the cost h already took in.
TEST_F(Ledger, AReceivingRowKeepsItsNewPriceWhenItsWarehouseIsWalkedAgainFirst)
{
    const char* y = "100001";
    const char* h = "100002";
    const char* x = "100003";
    // a transfer's row as a posting writes it, not walked yet (its figures blank)
    auto transferRow = [](const char* djh, const char* date, double sl, const char* ck) {
        const qint64 id = insert("db", date, sl, sl * 2, "10010001", ck);
        execSql(QStringLiteral("update jxc_goodslist set gl_djh=?2,gl_kc=null where id=?1"),
                {{QString(), id}, {QString(), QString::fromLatin1(djh)}});
        return id;
    };
    for (const char* djh : {"DB0", "DBL", "DBP", "DBX"}) {
        execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh) values (?1)"), {{QString(), QString::fromLatin1(djh)}});
        execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl) values (?1,'10010001',1)"),
                {{QString(), QString::fromLatin1(djh)}});
    }
    post("cj", "2016-01-01", 10, 20, "10010001", y);
    post("cj", "2016-01-01", 10, 40, "10010001", h);
    post("cj", "2016-01-01", 10, 60, "10010001", x);
    // 01-01: y to h; 01-02, in the order written: x to h's receiving row, y to h's and
    // y to x's leaving rows, x to h's leaving row, y to h's receiving row, y to x's
    transferRow("DB0", "2016-01-01", -1, y);
    transferRow("DB0", "2016-01-01", 1, h);
    transferRow("DBL", "2016-01-02", 1, h);
    const qint64 out = transferRow("DBP", "2016-01-02", -2, y);
    transferRow("DBX", "2016-01-02", -1, y);
    transferRow("DBL", "2016-01-02", -1, x);
    const qint64 in = transferRow("DBP", "2016-01-02", 2, h);
    transferRow("DBX", "2016-01-02", 1, x);
    // a receipt dated back before them all into y
    post("cj", "2015-12-31", 10, 160, "10010001", y);
    const double cost = num(QStringLiteral("select gl_dj from jxc_goodslist where id=?1"), {{QString(), out}});
    EXPECT_NE(cost, 2);
    const double je = books::round6(cost * 2);
    for (const auto& [id, sign] : {std::pair{out, -1.0}, std::pair{in, 1.0}}) {
        db::DataSet& q = DM().QueryTmp2;
        setSql(q, QStringLiteral("select gl_dj,gl_taxdj,gl_zje,gl_je from jxc_goodslist where id=?1"));
        q.addParam(id);
        q.open();
        EXPECT_DOUBLE_EQ(q.fields(0).asFloat(), cost) << id;
        EXPECT_DOUBLE_EQ(q.fields(1).asFloat(), cost) << id;
        EXPECT_DOUBLE_EQ(q.fields(2).asFloat(), sign * je) << id;
        EXPECT_DOUBLE_EQ(q.fields(3).asFloat(), sign * je) << id;
        q.close();
    }
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select db_dj from jxc_dbsp where gl_djh='DBP'")), cost);
    // h's walk took the receiving row in at that amount
    const Running r = running(in);
    EXPECT_DOUBLE_EQ(r.kczje, books::round6(r.sqje + je));
}

TEST_F(Ledger, UnknownKindsLeaveTheQuantityAndValueItAtTheAverage)
{
    post("cj", "2016-01-01", 10, 25);
    const qint64 pd = post("pd", "2016-01-02", -1, 0);
    const qint64 odd = post("zz", "2016-01-03", 5, 99);
    expectRunning(running(pd), 10, 25, 9, 2.5, 22.5);
    expectRunning(running(odd), 9, 22.5, 9, 2.5, 22.5);
}

TEST_F(Ledger, ResetWritesNothingOutsideItsGoodsAndWarehouse)
{
    const qint64 other = insert("cj", "2016-01-01", 5, 5, "10010001", "100002");
    post("cj", "2016-01-01", 10, 20);
    post("cj", "2016-01-01", 10, 20, "10010009");
    expectRunning(running(other), 0, 0, 0, 0, 0);
}

// A posting rounds the rows its insert just added, and no other row: not the rows
// inserted before, nor anything when its insert added none.
TEST_F(Ledger, NewRowsAreRoundedAloneAfterTheirInsert)
{
    const auto insert = [](const char* djh, const char* from) {
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_lr) "
                               "select 'xs',?1,'2015-12-01',g_sn,'100001',1,0.1+0.2 from (select '10010001' g_sn union all "
                               "select '10010002') where g_sn%1 order by g_sn")
                    .arg(QLatin1String(from)),
                {{QString(), QLatin1String(djh)}});
        roundNewLedgerRows(QStringLiteral("gl_lr=round3(gl_lr,2)"));
    };
    insert("A", " like 'nothing%'");   // no row: nothing before it to round either
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_lr) "
                           "values ('xs','OLD','2015-12-01','10010001','100001',1,0.1+0.2)"));
    insert("B", " in ('10010001','10010002')");
    insert("C", " like 'nothing%'");   // after an insert of none, B's and OLD's rows stay as they are
    EXPECT_EQ(val(QStringLiteral("select group_concat(gl_djh||':'||(gl_lr=0.3),' ') from (select gl_djh,gl_lr "
                                 "from jxc_goodslist where gl_djh in ('OLD','B') order by id)")),
              QStringLiteral("OLD:0 B:1 B:1"));
}

TEST_F(Ledger, MonthRowsAreMadeOnceAndFilledWithCurrentStock)
{
    // the prepared file's main warehouse 100001, and one more
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn) values ('100002')"));
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_zsl) values "
                           "('10010001','100001',10,2.5,10),('10010002','100001',4,1,4),('10010001','100002',3,2,3)"));
    updateKcjs(QStringLiteral("2016-01"));
    auto month = [](const char* ck) {
        return getSqlValue(QStringLiteral("select js_sl||'/'||js_zje from jxc_kcjs where js_rq='2016-01' and ck_sn=?1"),
                           {{QString(), ck}});
    };
    EXPECT_EQ(month("100001"), QStringLiteral("14.0/29.0"));
    EXPECT_EQ(month("100002"), QStringLiteral("3.0/6.0"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcsp where g_sn='00000000'")), QStringLiteral("2"));

    // rows of the month exist: only the missing discount-goods row is made again
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=20 where g_sn='10010001' and ck_sn='100001'"));
    execSql(QStringLiteral("delete from jxc_kcsp where g_sn='00000000' and ck_sn='100002'"));
    updateKcjs(QStringLiteral("2016-01"));
    EXPECT_EQ(month("100001"), QStringLiteral("14.0/29.0"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcsp where g_sn='00000000'")), QStringLiteral("2"));

    // a new warehouse makes a month row, which refreshes every warehouse's row
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn) values ('100003')"));
    updateKcjs(QStringLiteral("2016-01"));
    EXPECT_EQ(month("100001"), QStringLiteral("24.0/54.0"));
    EXPECT_EQ(month("100003"), QStringLiteral("0.0/0.0"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcjs")), QStringLiteral("3"));

    execSql(QStringLiteral("update jxc_kcsp set kc_sl=1 where ck_sn='100002' and g_sn='10010001'"));
    updateCkKcjs(QStringLiteral("100002"), QStringLiteral("2016-01"));
    EXPECT_EQ(month("100002"), QStringLiteral("1.0/2.0"));
    updateCkKcjs(QStringLiteral("100003"), QStringLiteral("2016-01"));
    EXPECT_EQ(month("100003"), QStringLiteral("0.0/0.0"));
}

// The month row is moved by each posting's own stock rows; after any mix of
// postings, a posting rolled back, and a write by another connection, it must
// still hold exactly what a full re-sum of the warehouse gives once the program idled.
TEST_F(Ledger, MonthRowMovedByPostingsMatchesTheFullSum)
{
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn) values ('100002')"));
    std::mt19937 rnd(11);
    auto thousandths = [&](int range) { return double(int(rnd() % range) - range / 4) / 1000.0; };
    for (int g = 0; g < 200; ++g)
        execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_zsl) values (?1,?2,?3,?4,0)"),
                {{QString(), QString::number(10020000 + g)}, {QString(), g % 2 ? "100001" : "100002"},
                 {QString(), thousandths(400000)}, {QString(), std::abs(thousandths(90000))}});
    // rows the stock total reads past or must not miss: no stock (with a cost, with a
    // negative one), no quantity or cost written, stock of a warehouse since deleted
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_zsl) values "
                           "('10030001','100001',0,7.5,0),('10030002','100002',0,-2,0),('10030003','100001',null,3,0),"
                           "('10030004','100002',4.5,null,0),('10030005','100001',-3,null,0),('10030006','100009',5,2,5),"
                           "('10030007','100002',0.0,0,0)"));
    const QString month = QStringLiteral("2016-01");
    updateKcjs(month);
    auto expectFullSum = [&](const char* ck, int step) {
        const QString full = val(QStringLiteral("select round3(coalesce(sum(kc_sl),0),6)||'/'||"
                                                "round3(coalesce(sum(kc_sl*kc_cbj),0),6) from jxc_kcsp where ck_sn=?1"),
                                 {{QString(), ck}});
        const QString row = val(QStringLiteral("select js_sl||'/'||js_zje from jxc_kcjs where js_rq=?1 and ck_sn=?2"),
                                {{QString(), month}, {QString(), ck}});
        EXPECT_EQ(row.toStdString(), full.toStdString()) << "warehouse " << ck << " after step " << step;
    };
    db::Database other;
    other.open(ADOConn().path(), false);
    for (int step = 0; step < 300; ++step) {
        const char* ck = rnd() % 2 ? "100001" : "100002";
        const QString g = QString::number(10020000 + int(rnd() % 220));   // some goods have no row yet
        const Params p{{QString(), g}, {QString(), ck}, {QString(), thousandths(20000)}, {QString(), std::abs(thousandths(90000))}};
        const int kind = int(rnd() % 10);
        auto move = [&] {
            if (kind < 6)
                execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+?3,kc_cbj=?4 where g_sn=?1 and ck_sn=?2"), p);
            else if (kind < 8)
                execSql(QStringLiteral("insert or ignore into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_zsl) values (?1,?2,?3,?4,0)"), p);
            else if (kind < 9)
                execSql(QStringLiteral("delete from jxc_kcsp where g_sn=?1 and ck_sn=?2"), p.mid(0, 2));
            else  // a sale that takes the last of the stock
                execSql(QStringLiteral("update jxc_kcsp set kc_sl=0 where g_sn=?1 and ck_sn=?2"), p.mid(0, 2));
            updateCkKcjs(QLatin1String(ck), month);
        };
        if (step % 37 == 5) {
            // a posting that fails half-way leaves the books as they were
            db::Transaction tr(ADOConn());
            move();
        } else if (step % 53 == 7) {
            // the point-of-sale program sells from the same file, to the last of some goods
            other.exec(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-1 where ck_sn=?1"), {{QString(), ck}});
            other.exec(QStringLiteral("update jxc_kcsp set kc_sl=0 where ck_sn=?1 and g_sn=?2"), {{QString(), ck}, {QString(), g}});
            move();
        } else {
            db::Transaction tr(ADOConn());
            move();
            tr.commit();
        }
        updateCkKcjs(QLatin1String(ck), month);
        testing_support::idleUntilMonthRowsSettled();
        expectFullSum(ck, step);
    }
    for (const char* ck : {"100001", "100002"}) {
        updateCkKcjs(QLatin1String(ck), month);
        testing_support::idleUntilMonthRowsSettled();
        expectFullSum(ck, -1);
    }
}

// After the till wrote to the file, a posting writes its month row at once from the
// kept total moved by its own rows; the warehouse's full sum, which takes in the
// till's stock moves, follows at the idle moments, also when the warehouse's next
// postings come first. A posting rolled back leaves nothing to follow.
TEST_F(Ledger, MonthRowAfterAnotherProgramsWriteReachesTheFullSumWhenIdle)
{
    const QString month = QStringLiteral("2016-01");
    stockTwoGoods(month);
    auto row = [&] { return monthRow(month); };
    auto idle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    auto sell = [&](const char* g, int n) {
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-?2 where g_sn=?1 and ck_sn='100001'"),
                {{QString(), g}, {QString(), n}});
        updateCkKcjs(QStringLiteral("100001"), month);
    };
    ASSERT_EQ(row(), QStringLiteral("30.0/100.0"));

    db::Database till;
    till.open(ADOConn().path(), false);
    till.exec(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-1 where g_sn='10010001' and ck_sn='100001'"));
    {
        db::Transaction tr(ADOConn());
        sell("10010002", 3);
        tr.commit();
    }
    EXPECT_EQ(row(), QStringLiteral("27.0/88.0"));   // the posting's own move, at once
    idle();
    EXPECT_EQ(row(), QStringLiteral("26.0/86.0"));   // and the till's, when idle

    // no idle moment in between: each posting writes its own moves at once, and the
    // idle moment adds the till's
    till.exec(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-1 where g_sn='10010001' and ck_sn='100001'"));
    sell("10010002", 1);
    EXPECT_EQ(row(), QStringLiteral("25.0/82.0"));
    till.exec(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-2 where g_sn='10010001' and ck_sn='100001'"));
    sell("10010002", 1);
    sell("10010002", 1);
    EXPECT_EQ(row(), QStringLiteral("23.0/74.0"));
    idle();
    EXPECT_EQ(row(), QStringLiteral("20.0/68.0"));

    // a posting rolled back leaves the row, and no refresh, behind
    till.exec(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-1 where g_sn='10010001' and ck_sn='100001'"));
    {
        db::Transaction tr(ADOConn());
        sell("10010002", 5);
    }
    idle();
    EXPECT_EQ(row(), QStringLiteral("20.0/68.0"));
    sell("10010002", 0);
    EXPECT_EQ(row(), QStringLiteral("20.0/68.0"));
    idle();
    EXPECT_EQ(row(), QStringLiteral("19.0/66.0"));
    till.close();

    // a stock row moved to another warehouse leaves one total and joins the other
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn) values ('100002')"));
    updateKcjs(month);
    updateCkKcjs(QStringLiteral("100002"), month);
    execSql(QStringLiteral("update jxc_kcsp set ck_sn='100002' where g_sn='10010001' and ck_sn='100001'"));
    updateCkKcjs(QStringLiteral("100001"), month);
    updateCkKcjs(QStringLiteral("100002"), month);
    EXPECT_EQ(row(), QStringLiteral("14.0/56.0"));
    EXPECT_EQ(val(QStringLiteral("select js_sl||'/'||js_zje from jxc_kcjs where js_rq=?1 and ck_sn='100002'"),
                  {{QString(), month}}),
              QStringLiteral("5.0/10.0"));
}

// A posting after the till's write commits its month row from the kept total; when the
// program dies before its idle moment (killed, power lost, logged off), the file itself
// tells the next start which rows still want their warehouse's full sum. A back-dated
// month may never see another posting, so nothing else would mend it.
TEST_F(Ledger, MonthRowOfAProgramKilledBeforeItsIdleMomentIsRightAfterTheNextStart)
{
    const QString month = QStringLiteral("2016-03");
    stockTwoGoods(month);
    auto row = [&] { return monthRow(month); };
    auto tillSells = [] {
        db::Database till;
        till.open(ADOConn().path(), false);
        till.exec(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-1 where g_sn='10010001' and ck_sn='100001'"));
    };
    auto post = [&](int n) {
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-?1 where g_sn='10010002' and ck_sn='100001'"),
                {{QString(), n}});
        updateCkKcjs(QStringLiteral("100001"), month);
        tr.commit();
    };
    auto killAndStart = [] {
        // no idle moment and no closing step
        ADOConn().close();
        connectDatabase(QStringLiteral("jxc.mdb"));
    };
    tillSells();
    post(3);
    killAndStart();
    EXPECT_EQ(row(), QStringLiteral("26.0/86.0"));

    // settled at its idle moment instead, the row is not taken again at the next start
    updateCkKcjs(QStringLiteral("100001"), month);
    tillSells();
    post(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(row(), QStringLiteral("24.0/80.0"));
    tillSells();
    killAndStart();
    EXPECT_EQ(row(), QStringLiteral("24.0/80.0"));
}

TEST_F(Ledger, StockAndCostLookups)
{
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj) values ('10010001','100001',7.5,2.25)"));
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_jj) values ('10010001',3),('10010002',1.5),('10010003',null)"));
    EXPECT_EQ(getKcsl(QStringLiteral("100001"), QStringLiteral("10010001")), QStringLiteral("7.5"));
    EXPECT_EQ(getKcsl(QStringLiteral("100002"), QStringLiteral("10010001")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(getCbj(QStringLiteral("10010001"), QStringLiteral("100001")), 2.25);
    EXPECT_DOUBLE_EQ(getCbj(QStringLiteral("10010001"), QStringLiteral("100002")), 3);   // purchase price
    EXPECT_DOUBLE_EQ(getCbj(QStringLiteral("10010003"), QStringLiteral("100001")), 0);
    EXPECT_DOUBLE_EQ(getCbj(QStringLiteral("99999999"), QStringLiteral("100001")), 0);
}

TEST_F(Ledger, ShortageTextsByKindAndSetting)
{
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl) values ('10010001','100001',9,5),"
                           "('10010002','100001',9,9)"));
    const QString head = QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001");
    struct Case {
        const char* kind;
        const char* table;
        const char* number;
        const char* qty;
        const char* ask;
        const char* refuse;
    };
    const Case cases[] = {
        {"XS", "jxc_lsxssp", "gl_djh", "ls_sl", "”：销售将会出现负库存，是否继续？", "”：不能销售！"},
        {"CT", "jxc_thsp", "gl_djh", "th_sl", "”：退货将会出现负库存，是否继续？", "”：不能退货！"},
        {"CJ", "jxc_jhsp", "j_sn", "jh_sl", "”：出库将会出现负库存，是否继续？", "”：不能出库！"},
        {"XT", "jxc_xsthsp", "gl_djh", "th_sl", "”：出库将会出现负库存，是否继续？", "”：不能出库！"},
        {"DB", "jxc_dbsp", "gl_djh", "db_sl", "”：出库将会出现负库存，是否继续？", "”：不能出库！"},
        {"JH", "jxc_khjhsp", "gl_djh", "jh_sl", "”：出库将会出现负库存，是否继续？", "”：不能出库！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // two lines of 3 against a book stock of 5; the discount goods never counts
        execSql(QStringLiteral("insert into %1 (%2,g_sn,%3) values ('D1','10010001',3),('D1','10010001',3),"
                               "('D1','10010002',9),('D1','00000000',100)")
                    .arg(QLatin1String(c.table), QLatin1String(c.number), QLatin1String(c.qty)));
        csKc = QStringLiteral("1");
        EXPECT_EQ(checkFkc(QStringLiteral("D1"), QStringLiteral("100001"), QLatin1String(c.kind)), head + QString::fromUtf8(c.ask));
        csKc = QStringLiteral("0");
        EXPECT_EQ(checkFkc(QStringLiteral("D1"), QStringLiteral("100001"), QLatin1String(c.kind)), head + QString::fromUtf8(c.refuse));
        EXPECT_EQ(checkFkc(QStringLiteral("D2"), QStringLiteral("100001"), QLatin1String(c.kind)), QString());
    }
    EXPECT_EQ(checkFkc(QStringLiteral("D1"), QStringLiteral("100001"), QStringLiteral("BS")), QString());
}

TEST_F(Ledger, ShortageOfGoodsNeverStockedInTheWarehouse)
{
    // a sale from a warehouse that never held the goods has nothing to take from
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl) values ('10010001','100001',50,50)"));
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl) values ('S1','10010001',1)"));
    EXPECT_EQ(checkFkc(QStringLiteral("S1"), QStringLiteral("100002"), QStringLiteral("XS")),
              QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001”：不能销售！"));
    EXPECT_EQ(checkFkc(QStringLiteral("S1"), QStringLiteral("100001"), QStringLiteral("XS")), QString());
}

TEST_F(Ledger, ShortageIsAskedOrRefusedAndGatesRefuse)
{
    testing_support::ScriptedHooks hooks;
    const QString text = QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001”：不能销售！");
    hooks.expectMessage(text, ui::Ok, true).answerYes(text).answerNo(text).expectMessage(QStringLiteral("盘点"));
    EXPECT_TRUE(confirmFkc(QString()));
    EXPECT_FALSE(confirmFkc(text));
    csKc = QStringLiteral("1");
    EXPECT_TRUE(confirmFkc(text));
    EXPECT_FALSE(confirmFkc(text));
    EXPECT_TRUE(passPdGate(QStringLiteral("ok")));
    EXPECT_FALSE(passPdGate(QStringLiteral("在单据‘X’之后已做过盘点，")));
    ASSERT_EQ(hooks.messages().size(), 4);
    EXPECT_EQ(hooks.messages()[0].caption, QStringLiteral("系统提示"));
    EXPECT_EQ(hooks.messages()[1].caption, QStringLiteral("信息提醒"));
}

TEST_F(Ledger, RethreadingIsUndoneWithTheCallersTransaction)
{
    const qint64 a = post("cj", "2016-01-02", 10, 20);
    {
        db::Transaction posting(ADOConn());
        post("cj", "2016-01-01", 10, 40);
        EXPECT_DOUBLE_EQ(running(a).kc, 20);
    } // not committed: the whole posting goes
    expectRunning(running(a), 0, 0, 10, 2, 20);
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_goodslist")), QStringLiteral("1"));
}

TEST_F(Ledger, StockTakeGates)
{
    const QDate today = QDate::currentDate();
    auto day = [&](int offset) { return today.addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); };
    execSql(QStringLiteral("insert into jxc_kcpd (pd_rq,pd_status) values (?1,0),(?2,1)"),
            {{QString(), day(0)}, {QString(), day(-3)}});
    EXPECT_EQ(checkPdBeforeAudit(QStringLiteral("XS16010110001")), QStringLiteral("ok"));
    execSql(QStringLiteral("insert into jxc_kcpd (pd_rq,pd_status) values (?1,1)"), {{QString(), day(1)}});
    EXPECT_EQ(checkPdBeforeAudit(QStringLiteral("XS16010110001")),
              QStringLiteral("在单据‘XS16010110001’之后已做过盘点，\r\n\r\n在盘点日期之前不能审核任何单据！"));
    execSql(QStringLiteral("insert into jxc_kcpd (pd_rq,pd_status) values (?1,0)"), {{QString(), day(2)}});
    EXPECT_EQ(checkPdBeforeAudit(QStringLiteral("XS16010110001")),
              QStringLiteral("还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！"));

    // un-audit: a stock-take row after the document's last ledger row blocks it
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq) values "
                           "('pd','PD1','2016-01-04'),('xs','XS1','2016-01-05'),('xs','XS1','2016-01-05'),"
                           "('pd','PD2','2016-01-05'),('xs','XS2','2016-01-06')"));
    EXPECT_EQ(checkPdBeforeUnAudit(QStringLiteral("XS1")),
              QStringLiteral("在此单据‘XS1’之后已做过库存盘点单，\r\n\r\n单号为：【PD2】，\r\n\r\n在库存盘点单之前的单据不能取消审核！"));
    EXPECT_EQ(checkPdBeforeUnAudit(QStringLiteral("XS2")), QStringLiteral("ok"));
    EXPECT_EQ(checkPdBeforeUnAudit(QStringLiteral("NONE")), QStringLiteral("ok"));
}

TEST_F(Ledger, SalespersonCountersAndBasket)
{
    execSql(QStringLiteral("insert into jxc_user (u_sn,u_cgpl,u_xspl) values ('200001',null,4),('200002',1,1)"));
    addUserCgpl(QStringLiteral("200001"));
    addUserXspl(QStringLiteral("200001"));
    EXPECT_EQ(val(QStringLiteral("select u_cgpl||'/'||u_xspl from jxc_user where u_sn='200001'")), QStringLiteral("1/5"));
    EXPECT_EQ(val(QStringLiteral("select u_cgpl||'/'||u_xspl from jxc_user where u_sn='200002'")), QStringLiteral("1/1"));

    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,a_name) values ('1','admin'),('2','O''Neil'),('3','admin')"));
    clearTempSpxf();
    EXPECT_EQ(val(QStringLiteral("select group_concat(g_sn) from jxc_tempspxf")), QStringLiteral("2"));
}

} // namespace
