// One value for each stock, whatever the order of work: after every posting, un-audit,
// cost set by hand and recompute, a warehouse's stock row shows the cost and value of
// its last ledger row and the goods' average follows from the stock rows; goods that
// leave (purchase returns too) never revalue what stays; a cost set by hand starts the
// average again at its place.
#include "books_world.h"
#include "../support/pos_rows.h"
#include "foundation/dcomm.h"
#include "foundation/ledger.h"
#include "inventory/stocktools_post.h"
#include "inventory/tf_kccb.h"
#include "inventory/tf_kccx.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "statistics/yyfx_query.h"

#include <QDate>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace one_value_test {

using namespace books_test;

const QString kBook = QStringLiteral("10010001");
const QString kMain = QStringLiteral("100001");
const QString kBranch = QStringLiteral("100002");

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
db::Params gw(const QString& ck) { return {{QString(), kBook}, {QString(), ck}}; }

struct Figures {
    double qty, avg, value;
};

class BooksOneValue : public BooksWorld {
protected:
    Doc post(Kind kind, const QString& date, const QString& ck, double sl, double dj)
    {
        return postLine(kind, date, ck, ck == kMain ? kBranch : kMain, kBook, sl, dj);
    }

    // every ledger row of the warehouse: kind, before, after
    static QString thread(const QString& ck) { return ledgerThread(kBook, ck); }
    static QString stockRows()
    {
        return val(QStringLiteral("select group_concat(ck_sn||':'||kc_sl||'/'||kc_cbj,' ') from (select * from jxc_kcsp "
                                  "where g_sn=?1 order by ck_sn)"),
                   {{QString(), kBook}});
    }

    // The warehouse's last ledger row holds the figures; its stock row the cost of them
    // (the value over the quantity, the average with nothing on hand).
    static void expectFigures(const QString& ck, const Figures& e)
    {
        SCOPED_TRACE(ck.toStdString());
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=?1 and ck_sn=?2 "
                                "order by gl_kdrq desc,id desc limit 1"));
        q.addParam(kBook);
        q.addParam(ck);
        q.open();
        // no row left: nothing on hand, the stock row keeps its cost
        if (!q.isEmpty() || e.qty != 0 || e.value != 0) {
            ASSERT_FALSE(q.isEmpty());
            EXPECT_NEAR(q.fields(0).asFloat(), e.qty, 1e-9);
            EXPECT_NEAR(q.fields(1).asFloat(), e.avg, 1e-9);
            EXPECT_NEAR(q.fields(2).asFloat(), e.value, 1e-6);
        }
        const double cost = e.qty != 0 ? db::roundHalfAway(e.value / e.qty, 6) : e.avg;
        EXPECT_NEAR(num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), gw(ck)), cost, 1e-9)
            << "the stock row's cost";
        if (e.qty > 0) {
            EXPECT_GE(e.value, 0);
            EXPECT_GE(e.avg, 0);
        }
    }

    // The first row's column of a window's query.
    static double shown(const QString& sql, const db::Params& ps, const char* column)
    {
        db::DataSet q(&ADOConn());
        openQuerySql(q, sql, ps);
        EXPECT_FALSE(q.isEmpty()) << sql.toStdString();
        return q.isEmpty() ? 0 : q.fieldByName(QLatin1String(column)).asFloat();
    }
    static double cents(double v) { return db::roundHalfAway(v, 2); }

    // The warehouse's value of the book as the windows show it, to the cent: 当前库存查询,
    // 历史库存查询 at today and 营业分析's 库存总价 (the shop holds nothing else).
    static void expectShownValue(const QString& ck, double value)
    {
        SCOPED_TRACE(ck.toStdString());
        // the book as the goods window keeps it: in a class, not disabled
        execSql(QStringLiteral("update jxc_goods set gc_sn=coalesce(gc_sn,(select min(gc_sn) from jxc_goodsclass)),"
                               "g_jy=coalesce(g_jy,0) where g_sn=?1"),
                {{QString(), kBook}});
        db::Params ps;
        QString sql = TF_Kccx::tab1Sql(ck, true, true, ps, QString(), kBook);
        EXPECT_DOUBLE_EQ(cents(shown(sql, ps, "kczje")), value) << "当前库存查询";
        sql = TF_Kccx::tab2Sql(ps, today(), ck, QString(), kBook);
        EXPECT_DOUBLE_EQ(cents(shown(sql, ps, "gl_kczje")), value) << "历史库存查询";
        EXPECT_DOUBLE_EQ(stats::yyfxOverview(QStringLiteral("2016-01-01"), today(), ck).kczj, value) << "营业分析";
    }

    // The warehouse's row of the month as 库存成本统计 shows it: quantity and value.
    static void expectMonthRow(const QString& month, const QString& ck, double qty, double value)
    {
        SCOPED_TRACE((month + QLatin1Char(' ') + ck).toStdString());
        db::Params ps;
        const QString sql = TF_Kccb::searchSql(month, month, ck, QString(), ps);
        EXPECT_NEAR(shown(sql, ps, "sl"), qty, 1e-9) << "库存成本统计";
        EXPECT_DOUBLE_EQ(shown(sql, ps, "zje"), value) << "库存成本统计";
    }

    // The previous version's rule for a warehouse's first row, applied to the branch's
    // rows: what it took out left at 0, and each row after it at the average that left;
    // the till's sale and the slip cost nothing (their whole price profit), the transfer
    // moved nothing of value into the main, which was threaded with it.
    static void postedByThePreviousVersion(const QString& slip, const QString& transfer)
    {
        execSql(QStringLiteral("update jxc_goodslist set gl_sqje=0,gl_pjjj=0,gl_kczje=0 where g_sn=?1 and ck_sn=?2"),
                gw(kBranch));
        execSql(QStringLiteral("update jxc_goodslist set gl_cbj=0,gl_zcb=0,gl_lr=gl_je where g_sn=?1 and ck_sn=?2 and "
                               "gl_flag='xs'"),
                gw(kBranch));
        execSql(QStringLiteral("update jxc_lsxssp set ls_cbj=0,ls_zcb=0 where gl_djh=?1"), {{QString(), slip}});
        execSql(QStringLiteral("update jxc_dbsp set db_dj=0,db_zje=0 where gl_djh=?1"), {{QString(), transfer}});
        execSql(QStringLiteral("update jxc_goodslist set gl_dj=0,gl_taxdj=0,gl_je=0,gl_zje=0 where gl_djh=?1"),
                {{QString(), transfer}});
        execSql(QStringLiteral("update jxc_goodslist set gl_pjjj=round3(gl_sqje/gl_kc,3),gl_kczje=gl_sqje "
                               "where gl_djh=?1 and gl_sl>0"),
                {{QString(), transfer}});
        // the stock rows at their last rows' cost, the goods' average from them
        execSql(QStringLiteral("update jxc_kcsp set kc_cbj=(select iif(l.gl_kc<>0,round3(l.gl_kczje/l.gl_kc,6),l.gl_pjjj) "
                               "from jxc_goodslist l where l.g_sn=jxc_kcsp.g_sn and l.ck_sn=jxc_kcsp.ck_sn "
                               "order by l.gl_kdrq desc,l.id desc limit 1) where g_sn=?1"),
                {{QString(), kBook}});
        books::followGoodsAverage(kBook);
    }
};

struct Step {
    const char* what;
    std::function<void()> act;
    Figures main;
    double goodsAverage;
    std::optional<Figures> branch = {};
    const char* sameThreadAs = nullptr;   // the ledger reads as it did after that step
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Each sequence from an empty shop; after every step the figures are checked, and the
// recompute from the start changes no ledger row nor stock row.
TEST_F(BooksOneValue, TheStockRowIsTheLedgersLastRowInEveryOrderOfWork)
{
    std::map<QString, Doc> docs;
    auto doc = [&](const char* name, Kind kind, const QString& date, double sl, double dj) {
        return [=, &docs, this] { docs[QLatin1String(name)] = post(kind, date, kMain, sl, dj); };
    };
    auto receipt = [&](const char* name, const char* date, double sl, double dj) {
        return doc(name, Kind::Receipt, QLatin1String(date), sl, dj);
    };
    auto unAuditDoc = [&](const char* name) {
        return [=, &docs, this] { ASSERT_TRUE(unAudit(docs[QLatin1String(name)])) << name; };
    };
    auto reAudit = [&](const char* name) {
        return [=, &docs, this] {
            ASSERT_TRUE(audit(docs[QLatin1String(name)])) << name;
            ASSERT_TRUE(isAudited(docs[QLatin1String(name)])) << name;
        };
    };
    auto setCost = [](double price, const QString& ck = kMain) {
        return [price, ck] { stocktools::setAverageCost(kBook, ck, price); };
    };
    auto at = [&](const char* name, Kind kind, const char* date, const QString& ck, double sl, double dj) {
        return [=, &docs, this] { docs[QLatin1String(name)] = post(kind, QLatin1String(date), ck, sl, dj); };
    };
    auto slipCost = [&](const char* name, double cost) {
        return [=, &docs] {
            EXPECT_NEAR(num(QStringLiteral("select ls_cbj from jxc_lsxssp where gl_djh=?1"),
                            {{QString(), docs[QLatin1String(name)].djh}}),
                        cost, 1e-9);
        };
    };
    // a sale of the till, written as the till writes it: its row waits for the program's thread
    auto tillSale = [this](const QString& date, const QString& ck, double sl) {
        Doc d;
        d.kind = Kind::TillSlip;
        d.date = date;
        d.ck = ck;
        d.party = customers()[0];
        d.lines.push_back({kBook, sl, 20});
        write(d);
    };
    // the cost the till's row (its only one, or the warehouse's) left at, as its ledger row keeps it
    auto tillRowCost = [](double cost, const QString& ck = QString()) {
        return [cost, ck] {
            EXPECT_NEAR(num(QStringLiteral("select gl_cbj from jxc_goodslist where gl_fdmc='99' and (?1='' or ck_sn=?1)"),
                            {{QString(), ck}}),
                        cost, 1e-9);
        };
    };
    auto returnWhole = [&](const char* name, const char* slip, const char* date) {
        return [=, &docs, this] {
            docs[QLatin1String(name)] = BooksWorld::returnWhole(docs[QLatin1String(slip)], QLatin1String(date));
            ASSERT_TRUE(isAudited(docs[QLatin1String(name)])) << name;
        };
    };
    // The slip and its whole return at one cost: 营业分析 over the run shows no cost of
    // the sales, and the stock is worth what the receipts brought in.
    auto returnedInFull = [&](const char* slip, const char* back, double cost, double stockValue) {
        return [=, &docs] {
            EXPECT_NEAR(num(QStringLiteral("select ls_cbj from jxc_lsxssp where gl_djh=?1"),
                            {{QString(), docs[QLatin1String(slip)].djh}}),
                        cost, 1e-9);
            EXPECT_NEAR(num(QStringLiteral("select th_cbj from jxc_xsthsp where gl_djh=?1"),
                            {{QString(), docs[QLatin1String(back)].djh}}),
                        cost, 1e-9);
            const stats::YyfxFigures f = stats::yyfxOverview(QStringLiteral("2016-01-01"), today(), QString());
            EXPECT_NEAR(f.xscb, 0, 1e-9) << "营业分析's cost of a slip returned in full";
            EXPECT_NEAR(num(QStringLiteral("select round(total(kc_sl*kc_cbj),2) from jxc_kcsp where g_sn=?1"),
                            {{QString(), kBook}}),
                        stockValue, 1e-9)
                << "the stock's value against what came in less the cost booked";
        };
    };
    // The slip's and its return's costs, each on its line and ledger row.
    auto slipAndReturn = [&](const char* slip, double slipCost, const char* back, double backCost) {
        return [=, &docs] {
            const db::Params s{{QString(), docs[QLatin1String(slip)].djh}};
            const db::Params b{{QString(), docs[QLatin1String(back)].djh}};
            EXPECT_NEAR(num(QStringLiteral("select ls_cbj from jxc_lsxssp where gl_djh=?1"), s), slipCost, 1e-9);
            EXPECT_NEAR(num(QStringLiteral("select gl_cbj from jxc_goodslist where gl_djh=?1"), s), slipCost, 1e-9);
            EXPECT_NEAR(num(QStringLiteral("select th_cbj from jxc_xsthsp where gl_djh=?1"), b), backCost, 1e-9);
            EXPECT_NEAR(num(QStringLiteral("select gl_cbj from jxc_goodslist where gl_djh=?1"), b), backCost, 1e-9);
        };
    };
    const QString t = today();
    const QString thisMonth = t.left(7);
    auto monthRows = [&](const QString& month, Figures main, std::optional<Figures> branch = {}) {
        return [=] {
            expectMonthRow(month, kMain, main.qty, main.value);
            if (branch)
                expectMonthRow(month, kBranch, branch->qty, branch->value);
        };
    };
    auto shownValue = [](double main, std::optional<double> branch = {}) {
        return [=] {
            expectShownValue(kMain, main);
            if (branch)
                expectShownValue(kBranch, *branch);
        };
    };
    // What an earlier version left: the slip's line and row at another cost than the row
    // left at, its profit reckoned from it.
    auto staleSlip = [&](const char* name, double cost) {
        return [=, &docs] {
            const db::Params d{{QString(), docs[QLatin1String(name)].djh}, {QString(), cost}};
            execSql(QStringLiteral("update jxc_lsxssp set ls_cbj=?2,ls_zcb=round(?2*ls_sl,2) where gl_djh=?1"), d);
            execSql(QStringLiteral("update jxc_goodslist set gl_lr=gl_lr+gl_zcb-round(?2*gl_sl,2),gl_cbj=?2,"
                                   "gl_zcb=round(?2*gl_sl,2) where gl_djh=?1"),
                    d);
        };
    };
    // ...or only the slip's line, its row standing at the cost it left at
    auto staleSlipLine = [&](const char* name, double cost) {
        return [=, &docs] {
            execSql(QStringLiteral("update jxc_lsxssp set ls_cbj=?2,ls_zcb=round(?2*ls_sl,2) where gl_djh=?1"),
                    {{QString(), docs[QLatin1String(name)].djh}, {QString(), cost}});
        };
    };
    // ...the same, the line and its row linked by another number than the line's own id
    // (the program's audit links them by it)
    auto staleSlipLineLinkedApart = [&](const char* name, double cost) {
        return [=, &docs] {
            const db::Params d{{QString(), docs[QLatin1String(name)].djh}, {QString(), cost}};
            execSql(QStringLiteral("update jxc_lsxssp set id2=id2+1000,ls_cbj=?2,ls_zcb=round(?2*ls_sl,2) where gl_djh=?1"), d);
            execSql(QStringLiteral("update jxc_goodslist set id2=id2+1000 where gl_djh=?1"), {d[0]});
        };
    };
    // ...a return made against a slip whose line and row came back at another cost than
    // the slip's row left at, the warehouse threaded with it
    auto staleReturn = [&](const char* name, double cost) {
        return [=, &docs] {
            const Doc& doc = docs[QLatin1String(name)];
            const db::Params d{{QString(), doc.djh}, {QString(), cost}};
            execSql(QStringLiteral("update jxc_xsthsp set th_cbj=?2,th_zcb=round(?2*th_sl,2) where gl_djh=?1"), d);
            execSql(QStringLiteral("update jxc_goodslist set gl_lr=gl_lr+gl_zcb-round(?2*gl_sl,2),gl_cbj=?2,"
                                   "gl_zcb=round(?2*gl_sl,2) where gl_djh=?1"),
                    d);
            db::Transaction tr(ADOConn());
            books::rethread(kBook, kMain, doc.date);
            tr.commit();
        };
    };
    // ...and a transfer whose line and rows (both, or the receiving one only) carry another
    // price than its leaving row left at, the receiving warehouse threaded with that amount
    auto staleTransfer = [&](const char* name, double price, bool leavingRowToo = true) {
        return [=, &docs] {
            const Doc& doc = docs[QLatin1String(name)];
            const db::Params d{{QString(), doc.djh}, {QString(), price}};
            execSql(QStringLiteral("update jxc_dbsp set db_dj=?2,db_zje=round(?2*db_sl,6) where gl_djh=?1"), d);
            execSql(QStringLiteral("update jxc_goodslist set gl_dj=?2,gl_taxdj=?2,gl_je=round(?2*gl_sl,6),"
                                   "gl_zje=round(?2*gl_sl,6) where gl_djh=?1") +
                        (leavingRowToo ? QString() : QStringLiteral(" and gl_sl>0")),
                    d);
            db::Transaction tr(ADOConn());
            books::rethread(kBook, doc.ckIn, doc.date);
            tr.commit();
        };
    };
    // a receipt or slip of the main audited with its goods still to arrive or leave (the
    // goods-in or goods-out step to come)
    auto waiting = [&](Kind kind, const char* name, const char* date, double sl, double dj) {
        return [=, &docs, this] {
            Doc d;
            d.kind = kind;
            d.date = QLatin1String(date);
            d.ck = kMain;
            d.party = kind == Kind::Receipt ? suppliers()[0] : customers()[0];
            d.account = accounts()[0];
            d.direct = false;
            d.lines.push_back({kBook, sl, dj});
            write(d);
            ASSERT_TRUE(audit(d)) << name;
            docs[QLatin1String(name)] = d;
        };
    };
    auto recomputed = [](std::function<void()> before) {
        return [before] {
            before();
            stocktools::recompute(QStringLiteral("2016-01-01"), QString());
        };
    };
    // the slip's line, its row's cost and its profit at the cost its row left at
    auto slipFollows = [&](const char* name, double cost) {
        return [=, &docs] {
            const db::Params d{{QString(), docs[QLatin1String(name)].djh}};
            EXPECT_NEAR(num(QStringLiteral("select ls_cbj from jxc_lsxssp where gl_djh=?1"), d), cost, 1e-9);
            EXPECT_EQ(val(QStringLiteral("select ls_zcb=round(ls_cbj*ls_sl,2) from jxc_lsxssp where gl_djh=?1"), d),
                      QStringLiteral("1"));
            EXPECT_EQ(val(QStringLiteral("select (gl_cbj=?2)||(gl_zcb=round(?2*gl_sl,2))||(abs(gl_lr-(gl_je-gl_zcb))<0.000001) "
                                         "from jxc_goodslist where gl_djh=?1"),
                          d + db::Params{{QString(), cost}}),
                      QStringLiteral("111"));
        };
    };
    // both sides of the transfer move the line's amount, at its price
    auto transferMoves = [&](const char* name, double price, double amount) {
        return [=, &docs] {
            const db::Params d{{QString(), docs[QLatin1String(name)].djh}};
            EXPECT_NEAR(num(QStringLiteral("select db_dj from jxc_dbsp where gl_djh=?1"), d), price, 1e-9);
            EXPECT_NEAR(num(QStringLiteral("select db_zje from jxc_dbsp where gl_djh=?1"), d), amount, 1e-9);
            for (const char* side : {"gl_sl<0", "gl_sl>0"}) {
                SCOPED_TRACE(side);
                const QString row = QStringLiteral(" from jxc_goodslist where gl_djh=?1 and ") + QLatin1String(side);
                EXPECT_NEAR(num(QStringLiteral("select gl_dj") + row, d), price, 1e-9);
                EXPECT_NEAR(std::abs(num(QStringLiteral("select gl_je") + row, d)), amount, 1e-9);
            }
        };
    };
    // a posting and then a look at what it left, in one step (the recompute after each
    // step would put the month rows right itself)
    auto then = [](std::function<void()> act, std::function<void()> look) {
        return [act, look] {
            act();
            look();
        };
    };

    const std::vector<Sequence> sequences = {
        {"a slip dated between two receipts, then a transfer",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"receipt 10 at 7 of 01-12", receipt("R2", "2016-01-12", 10, 7), {20, 6, 120}, 6},
          {"slip of 2 dated 01-11", doc("S1", Kind::Slip, QStringLiteral("2016-01-11"), 2, 40), {18, 6.111, 110}, 6.111},
          {"transfer of 3 to the branch",
           [&, this] {
               docs[QStringLiteral("T1")] = post(Kind::Transfer, t, kMain, 3,
                                                 num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"),
                                                     gw(kMain)));
           },
           {15, 6.111, 91.667}, 6.111, Figures{3, 6.111, 18.333}}}},
        // The return brings the slip's pieces back at what they left at, and follows it
        // when a receipt dated back before the slip moves that; a receipt between the two
        // is not what comes back.
        {"a slip returned whole, then a receipt dated back before the slip and taken back",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"slip of 4 of 01-11", doc("S1", Kind::Slip, QStringLiteral("2016-01-11"), 4, 40), {6, 5, 30}, 5},
          {"receipt 10 at 9 of 01-12", receipt("R3", "2016-01-12", 10, 9), {16, 7.5, 120}, 7.5},
          {"the slip returned whole on 01-13", returnWhole("X1", "S1", "2016-01-13"), {20, 7, 140}, 7},
          {"the return came back at the slip's 5", returnedInFull("S1", "X1", 5, 140), {20, 7, 140}, 7},
          {"receipt 10 at 8 dated 01-09", receipt("R2", "2016-01-09", 10, 8), {30, 7.333, 220}, 7.333},
          {"slip and return at 6.5", returnedInFull("S1", "X1", 6.5, 220), {30, 7.333, 220}, 7.333},
          {"the receipt of 01-09 un-audited", unAuditDoc("R2"), {20, 7, 140}, 7, {}, "the slip returned whole on 01-13"},
          {"slip and return at 5 again", returnedInFull("S1", "X1", 5, 140), {20, 7, 140}, 7},
          {"the return un-audited", unAuditDoc("X1"), {16, 7.5, 120}, 7.5, {}, "receipt 10 at 9 of 01-12"},
          {"the return audited again", reAudit("X1"), {20, 7, 140}, 7, {}, "the slip returned whole on 01-13"},
          {"the return at 9 as an earlier version left it, the slip's row at 5, recomputed",
           recomputed(staleReturn("X1", 9)), {20, 7, 140}, 7, {}, "the slip returned whole on 01-13"},
          {"slip and return at 5 once more", returnedInFull("S1", "X1", 5, 140), {20, 7, 140}, 7}}},
        // A return dated before its slip cannot come back at what the slip's pieces left at
        // (that takes the return's own pieces in): it comes back at the average of its
        // place, as a return without a slip, and the slip leaves after it.
        {"a slip returned whole on a day before the slip",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"slip of 4 of 01-12", doc("S1", Kind::Slip, QStringLiteral("2016-01-12"), 4, 40), {6, 5, 30}, 5},
          {"the slip returned whole on 01-11", returnWhole("X1", "S1", "2016-01-11"), {10, 5, 50}, 5},
          {"slip and return at 5", slipAndReturn("S1", 5, "X1", 5), {10, 5, 50}, 5},
          {"receipt 10 at 8 of 01-11, after the return", receipt("R2", "2016-01-11", 10, 8), {20, 6.25, 125}, 6.25},
          {"the return at 5, the slip at 6.25", slipAndReturn("S1", 6.25, "X1", 5), {20, 6.25, 125}, 6.25},
          {"receipt 10 at 9 dated 01-09", receipt("R3", "2016-01-09", 10, 9), {30, 7.294, 218.824}, 7.294},
          {"the return at 7, the slip at 7.294", slipAndReturn("S1", 7.294, "X1", 7), {30, 7.294, 218.824}, 7.294},
          {"the receipt of 01-09 un-audited", unAuditDoc("R3"), {20, 6.25, 125}, 6.25, {},
           "receipt 10 at 8 of 01-11, after the return"},
          {"the slip un-audited: the return comes back at the average", unAuditDoc("S1"), {24, 6.25, 150}, 6.25},
          {"the slip audited again", reAudit("S1"), {20, 6.25, 125}, 6.25, {}, "receipt 10 at 8 of 01-11, after the return"},
          {"costs as before", slipAndReturn("S1", 6.25, "X1", 5), {20, 6.25, 125}, 6.25}}},
        {"a receipt dated back before a slip, an older file's stock row recomputed",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"slip of 2 of 01-12", doc("S1", Kind::Slip, QStringLiteral("2016-01-12"), 2, 40), {8, 5, 40}, 5},
          {"receipt 10 at 7 dated 01-11", receipt("R2", "2016-01-11", 10, 7), {18, 6, 108}, 6},
          {"the stock row parted as an older version left it, recomputed from today",
           [t] {
               execSql(QStringLiteral("update jxc_kcsp set kc_cbj=6.111 where g_sn=?1 and ck_sn=?2"), gw(kMain));
               stocktools::recompute(t, QString());
           },
           {18, 6, 108}, 6}}},
        {"a purchase return far above the average",
         {{"receipt 10 at 3 of 01-10", receipt("R1", "2016-01-10", 10, 3), {10, 3, 30}, 3},
          {"2 returned at 29.49", doc("C1", Kind::PurchaseReturn, QStringLiteral("2016-01-11"), 2, 29.49), {8, 3, 24}, 3},
          {"receipt 10 at 6 of 01-12", receipt("R2", "2016-01-12", 10, 6), {18, 4.667, 84}, 4.667},
          {"the return un-audited", unAuditDoc("C1"), {20, 4.5, 90}, 4.5}}},
        {"a warehouse short of pieces",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"slip of 18 of 01-11", doc("S1", Kind::Slip, QStringLiteral("2016-01-11"), 18, 40), {-8, 5, -40}, 5},
          // the 8 short are made good at the receipt's own price
          {"receipt 10 at 3 of 01-12", receipt("R2", "2016-01-12", 10, 3), {2, 3, 6}, 3},
          {"receipt 10 at 4 dated 01-09", receipt("R0", "2016-01-09", 10, 4), {12, 3.25, 39}, 3.25}}},
        {"a cost set by hand, one of two receipts taken back",
         {{"receipt 10 at 5", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"receipt 10 at 5", receipt("R2", "2016-01-12", 10, 5), {20, 5, 100}, 5},
          {"修改均价 9", setCost(9), {20, 9, 180}, 9},
          {"the second un-audited", unAuditDoc("R2"), {10, 9, 90}, 9}}},
        {"the only receipt taken back after a cost set by hand",
         {{"receipt 10 at 5", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"修改均价 9", setCost(9), {10, 9, 90}, 9},
          {"the receipt un-audited", unAuditDoc("R1"), {0, 9, 0}, 9},
          {"receipt 10 at 7 today", doc("R2", Kind::Receipt, t, 10, 7), {10, 7, 70}, 7}}},
        {"a receipt taken back and audited again unchanged",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"receipt 10 at 7 of 01-12", receipt("R2", "2016-01-12", 10, 7), {20, 6, 120}, 6},
          {"修改均价 9", setCost(9), {20, 9, 180}, 9},
          {"01-12 un-audited", unAuditDoc("R2"), {10, 9, 90}, 9},
          {"01-12 audited again", reAudit("R2"), {20, 9, 180}, 9, {}, "修改均价 9"},
          {"修改均价 6", setCost(6), {20, 6, 120}, 6},
          {"01-12 un-audited again", unAuditDoc("R2"), {10, 6, 60}, 6}}},
        // The cost was set right after the second slip: each slip taken back comes back
        // to its own place, before the cost, and leaves at the average there.
        {"two slips of a day, the cost set after them, both taken back in turn",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"slip A of 2 of 01-11", doc("A", Kind::Slip, QStringLiteral("2016-01-11"), 2, 40), {8, 5, 40}, 5},
          {"slip B of 3 of 01-11", doc("B", Kind::Slip, QStringLiteral("2016-01-11"), 3, 40), {5, 5, 25}, 5},
          {"修改均价 9", setCost(9), {5, 9, 45}, 9},
          {"slip B un-audited", unAuditDoc("B"), {8, 9, 72}, 9},
          {"slip A un-audited", unAuditDoc("A"), {10, 9, 90}, 9},
          {"slip A audited again", reAudit("A"), {8, 9, 72}, 9, {}, "slip B un-audited"},
          {"slip A left at 5", slipCost("A", 5), {8, 9, 72}, 9},
          {"slip B audited again", reAudit("B"), {5, 9, 45}, 9, {}, "修改均价 9"},
          {"slip B left at 5", slipCost("B", 5), {5, 9, 45}, 9},
          {"slip B un-audited again", unAuditDoc("B"), {8, 9, 72}, 9},
          {"slip B audited again at once", reAudit("B"), {5, 9, 45}, 9, {}, "修改均价 9"},
          {"slip B left at 5 still", slipCost("B", 5), {5, 9, 45}, 9}}},
        // Two receipts of a day, the second posted first; the cost set after both. Each
        // taken back and audited again unchanged returns to its place: nothing moves.
        {"receipts of a day taken back and audited again in turn around a cost set by hand",
         {{"receipt R3 10 at 5 of 01-12", receipt("R3", "2016-01-12", 10, 5), {10, 5, 50}, 5},
          {"receipt R2 10 at 5 of 01-12", receipt("R2", "2016-01-12", 10, 5), {20, 5, 100}, 5},
          {"修改均价 9", setCost(9), {20, 9, 180}, 9},
          {"R3 un-audited", unAuditDoc("R3"), {10, 9, 90}, 9},
          {"R3 audited again", reAudit("R3"), {20, 9, 180}, 9, {}, "修改均价 9"},
          {"R2 un-audited", unAuditDoc("R2"), {10, 9, 90}, 9},
          {"R2 audited again", reAudit("R2"), {20, 9, 180}, 9, {}, "修改均价 9"},
          {"修改均价 6", setCost(6), {20, 6, 120}, 6},
          {"R3 un-audited again", unAuditDoc("R3"), {10, 6, 60}, 6},
          {"receipt 10 at 8 of 01-12 meanwhile", receipt("R4", "2016-01-12", 10, 8), {20, 7, 140}, 7},
          // R3 returns before R2 and both costs; the receipt of meanwhile stays after them
          {"R3 audited again after it", reAudit("R3"), {30, 6.667, 200}, 6.667}}},
        // A slip in the middle of its day, costs set by hand before and after it.
        {"a slip between costs set by hand in its day taken back and audited again",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"修改均价 6", setCost(6), {10, 6, 60}, 6},
          {"slip of 2 of 01-10", doc("S1", Kind::Slip, QStringLiteral("2016-01-10"), 2, 40), {8, 6, 48}, 6},
          {"receipt 10 at 8 of 01-10", receipt("R2", "2016-01-10", 10, 8), {18, 7.111, 128}, 7.111},
          {"修改均价 9", setCost(9), {18, 9, 162}, 9},
          {"the slip un-audited", unAuditDoc("S1"), {20, 9, 180}, 9},
          {"the slip audited again", reAudit("S1"), {18, 9, 162}, 9, {}, "修改均价 9"},
          {"the slip left at 6", slipCost("S1", 6), {18, 9, 162}, 9}}},
        // A transfer before a receipt of its day and a cost set by hand after both.
        {"a transfer not the last of its day taken back and audited again",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"transfer of 4 to the branch of 01-11", at("T1", Kind::Transfer, "2016-01-11", kMain, 4, 5), {6, 5, 30}, 5,
           Figures{4, 5, 20}},
          {"receipt 10 at 8 of 01-11", receipt("R2", "2016-01-11", 10, 8), {16, 6.875, 110}, 6.5, Figures{4, 5, 20}},
          {"修改均价 7 in the main", setCost(7), {16, 7, 112}, 6.6, Figures{4, 5, 20}},
          {"the transfer un-audited", unAuditDoc("T1"), {20, 7, 140}, 7, Figures{0, 5, 0}},
          {"the transfer audited again", reAudit("T1"), {16, 7, 112}, 6.6, Figures{4, 5, 20}, "修改均价 7 in the main"}}},
        // The till sells from a warehouse that holds none of the goods, dated before the
        // back office's first row there: its row is threaded by the slip after it and
        // leaves at the goods' average, and so do the slip and a transfer after them.
        {"the till's sale as a warehouse's first row",
         {{"receipt 10 at 10 in the main", at("RA", Kind::Receipt, "2016-01-07", kMain, 10, 10), {10, 10, 100}, 10},
          {"the till sells 2 from the branch on 01-08, a slip of 1 there on 01-09",
           [&, this] {
               tillSale(QStringLiteral("2016-01-08"), kBranch, 2);
               docs[QStringLiteral("S1")] = post(Kind::Slip, QStringLiteral("2016-01-09"), kBranch, 1, 30);
           },
           {10, 10, 100}, 10, Figures{-3, 10, -30}},
          {"the slip left at 10", slipCost("S1", 10), {10, 10, 100}, 10, Figures{-3, 10, -30}},
          {"the till's row left at 10", tillRowCost(10), {10, 10, 100}, 10, Figures{-3, 10, -30}},
          {"transfer of 1 from the branch to the main", at("T1", Kind::Transfer, "2016-01-10", kBranch, 1, 10),
           {11, 10, 110}, 10, Figures{-4, 10, -40}}}},
        // goods that came in at no cost: the till's row threaded at 0 keeps no cost of its own
        {"the till's sale threaded at no cost",
         {{"receipt 10 at 0", receipt("R1", "2016-01-07", 10, 0), {10, 0, 0}, 0},
          {"the till sells 2 on 01-08, a slip of 1 on 01-09",
           [&, this] {
               tillSale(QStringLiteral("2016-01-08"), kMain, 2);
               post(Kind::Slip, QStringLiteral("2016-01-09"), kMain, 1, 30);
           },
           {7, 0, 0}, 0},
          {"the till's row left at 0", tillRowCost(0), {7, 0, 0}, 0}}},
        {"receipts after a cost set by hand and dated back before it",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"receipt 10 at 7 of 01-12", receipt("R2", "2016-01-12", 10, 7), {20, 6, 120}, 6},
          {"修改均价 9", setCost(9), {20, 9, 180}, 9},
          {"receipt 10 at 11 of 01-12", receipt("R3", "2016-01-12", 10, 11), {30, 9.667, 290}, 9.667},
          {"receipt 10 at 3 of 01-11", receipt("R4", "2016-01-11", 10, 3), {40, 9.5, 380}, 9.5},
          {"slip of 4 of 01-11", doc("S1", Kind::Slip, QStringLiteral("2016-01-11"), 4, 40), {36, 9.556, 344}, 9.556}}},
        // the slip's row holds the cost set after it, which is also what it now leaves at
        {"a receipt dated back before a slip leaves it at the very cost set by hand after it",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"slip of 2 of 01-12", doc("S1", Kind::Slip, QStringLiteral("2016-01-12"), 2, 40), {8, 5, 40}, 5},
          {"修改均价 7", setCost(7), {8, 7, 56}, 7},
          {"receipt 10 at 9 dated 01-11", receipt("R2", "2016-01-11", 10, 9), {18, 7, 126}, 7},
          {"the slip left at 7", slipCost("S1", 7), {18, 7, 126}, 7}}},
        // The branch's first row left at the goods' average of its day; taking back and
        // auditing again the receipt after it must not reprice it at today's average.
        {"a warehouse's first slip keeps the cost it left at",
         {{"receipt 10 at 42.31 in the main", at("RA", Kind::Receipt, "2016-11-10", kMain, 10, 42.31), {10, 42.31, 423.1},
           42.31},
          {"slip of 8 from the branch", at("S1", Kind::Slip, "2016-11-11", kBranch, 8, 50), {10, 42.31, 423.1}, 42.31,
           Figures{-8, 42.31, -338.48}},
          {"receipt 12 at 43.47 in the branch", at("RB", Kind::Receipt, "2016-11-12", kBranch, 12, 43.47),
           {10, 42.31, 423.1}, 42.641, Figures{4, 43.47, 173.88}},
          {"receipt 10 at 6 in the main", at("RA2", Kind::Receipt, "2016-11-12", kMain, 10, 6), {20, 24.155, 483.1}, 27.374,
           Figures{4, 43.47, 173.88}},
          {"修改均价 21 in the branch", setCost(21, kBranch), {20, 24.155, 483.1}, 23.629, Figures{4, 21, 84}},
          // the branch short of pieces counts for nothing in the goods' average
          {"the branch's receipt un-audited", unAuditDoc("RB"), {20, 24.155, 483.1}, 24.155, Figures{-8, 21, -168}},
          {"the slip still left at 42.31", slipCost("S1", 42.31), {20, 24.155, 483.1}, 24.155, Figures{-8, 21, -168}},
          {"the branch's receipt audited again", reAudit("RB"), {20, 24.155, 483.1}, 23.629, Figures{4, 21, 84},
           "修改均价 21 in the branch"},
          {"the slip left at 42.31 still", slipCost("S1", 42.31), {20, 24.155, 483.1}, 23.629, Figures{4, 21, 84}}}},
        // The branch's first row, a return from nothing, left at the goods' average of its
        // day. Its receipt taken back puts the cost set right after it, in its figures; the
        // receipt audited again comes between them, and the return leaves at its own cost.
        {"a receipt into a warehouse short of pieces taken back and audited again",
         {{"receipt 10 at 42.31 in the main", at("RA", Kind::Receipt, "2016-11-10", kMain, 10, 42.31), {10, 42.31, 423.1},
           42.31},
          {"4 returned from the branch", at("C1", Kind::PurchaseReturn, "2016-11-11", kBranch, 4, 44.92),
           {10, 42.31, 423.1}, 42.31, Figures{-4, 42.31, -169.24}},
          // the 4 short are made good at the receipt's own price
          {"receipt 12 at 8.51 in the branch", at("RB", Kind::Receipt, "2016-11-12", kBranch, 12, 8.51),
           {10, 42.31, 423.1}, 27.288, Figures{8, 8.51, 68.08}},
          {"修改均价 34.83 in the branch", setCost(34.83, kBranch), {10, 42.31, 423.1}, 38.986, Figures{8, 34.83, 278.64}},
          {"the branch's receipt un-audited", unAuditDoc("RB"), {10, 42.31, 423.1}, 42.31, Figures{-4, 34.83, -139.32}},
          {"the branch's receipt audited again", reAudit("RB"), {10, 42.31, 423.1}, 38.986, Figures{8, 34.83, 278.64},
           "修改均价 34.83 in the branch"}}},
        // each line's row is taken out before the next line's re-thread, which would count it
        {"a receipt with two lines of the goods taken back",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"receipt of 4 at 7 and 6 at 9 of 01-11",
           [&, this] {
               Doc d;
               d.kind = Kind::Receipt;
               d.date = QStringLiteral("2016-01-11");
               d.ck = kMain;
               d.party = suppliers()[0];
               d.account = accounts()[0];
               d.lines = {{kBook, 4, 7}, {kBook, 6, 9}};
               write(d);
               ASSERT_TRUE(audit(d));
               docs[QStringLiteral("R2")] = d;
           },
           {20, 6.6, 132}, 6.6},
          {"slip of 2 of 01-12", doc("S1", Kind::Slip, QStringLiteral("2016-01-12"), 2, 40), {18, 6.6, 118.8}, 6.6},
          {"the two-line receipt un-audited", unAuditDoc("R2"), {8, 5, 40}, 5},
          {"the slip left at 5", slipCost("S1", 5), {8, 5, 40}, 5}}},
        {"the goods' average with one warehouse short of pieces",
         {{"receipt 3 at 10 in the main", at("RA", Kind::Receipt, "2016-11-01", kMain, 3, 10), {3, 10, 30}, 10},
          {"slip of 5 from the branch", at("S1", Kind::Slip, "2016-11-02", kBranch, 5, 50), {3, 10, 30}, 10,
           Figures{-5, 10, -50}},
          {"receipt 3 at 30 in the main", at("RA2", Kind::Receipt, "2016-11-03", kMain, 3, 30), {6, 20, 120}, 20,
           Figures{-5, 10, -50}}}},
        // with no pieces anywhere the average is read from the stock rows all the same, so
        // a slip taken back and audited again leaves it where it was
        {"the goods' average with no pieces anywhere",
         {{"receipt 10 at 5 in the main", at("RA", Kind::Receipt, "2016-11-01", kMain, 10, 5), {10, 5, 50}, 5},
          {"receipt 10 at 9 in the branch", at("RB", Kind::Receipt, "2016-11-01", kBranch, 10, 9), {10, 5, 50}, 7,
           Figures{10, 9, 90}},
          {"slip of 10 from the main", at("SA", Kind::Slip, "2016-11-02", kMain, 10, 50), {0, 5, 0}, 9, Figures{10, 9, 90}},
          {"slip of 10 from the branch", at("SB", Kind::Slip, "2016-11-02", kBranch, 10, 50), {0, 5, 0}, 7,
           Figures{0, 9, 0}},
          {"the main's slip un-audited", unAuditDoc("SA"), {10, 5, 50}, 5, Figures{0, 9, 0}},
          {"the main's slip audited again", reAudit("SA"), {0, 5, 0}, 7, Figures{0, 9, 0}, "slip of 10 from the branch"}}},
        // the branch's only row taken back leaves its stock row as it was but empty, and
        // the goods' average follows it all the same
        {"a warehouse's only receipt taken back",
         {{"receipt 10 at 5 in the main", at("RA", Kind::Receipt, "2016-11-01", kMain, 10, 5), {10, 5, 50}, 5},
          {"receipt 10 at 9 in the branch", at("RB", Kind::Receipt, "2016-11-02", kBranch, 10, 9), {10, 5, 50}, 7,
           Figures{10, 9, 90}},
          {"the branch's receipt un-audited", unAuditDoc("RB"), {10, 5, 50}, 5, Figures{0, 9, 0}}}},
        // the receipt's row is gone before any walk: the transfer back into the main,
        // re-costed by the walk of the branch, walks the main again without it
        {"a receipt taken back before transfers there and back",
         {{"receipt 10 at 5 in the main", at("R1", Kind::Receipt, "2016-11-01", kMain, 10, 5), {10, 5, 50}, 5},
          {"receipt 4 at 8 in the main", at("R2", Kind::Receipt, "2016-11-02", kMain, 4, 8), {14, 5.857, 82}, 5.857},
          {"transfer of 6 to the branch", at("T1", Kind::Transfer, "2016-11-03", kMain, 6, 6), {8, 5.857, 46.858}, 5.857,
           Figures{6, 5.857, 35.142}},
          {"transfer of 3 back to the main", at("T2", Kind::Transfer, "2016-11-03", kBranch, 3, 6), {11, 5.857, 64.429},
           5.857, Figures{3, 5.857, 17.571}},
          {"the receipt of 4 un-audited", unAuditDoc("R2"), {7, 5, 35}, 5, Figures{3, 5, 15}}}},
        // The transfer follows the receipt dated back before it to 6: the branch's value
        // moves with it, and so does the month row 库存成本统计 shows.
        {"a transfer followed to a new cost moves the receiving warehouse's month row",
         {{"receipt 10 at 3 of 01-10", receipt("R1", "2016-01-10", 10, 3), {10, 3, 30}, 3},
          {"transfer of 2 to the branch of 01-12, the month rows of 01",
           then(at("T1", Kind::Transfer, "2016-01-12", kMain, 2, 3),
                monthRows(QStringLiteral("2016-01"), {8, 3, 24}, Figures{2, 3, 6})),
           {8, 3, 24}, 3, Figures{2, 3, 6}},
          {"receipt 10 at 9 dated 01-11, the month rows of 01 following",
           then(receipt("R2", "2016-01-11", 10, 9), monthRows(QStringLiteral("2016-01"), {18, 6, 108}, Figures{2, 6, 12})),
           {18, 6, 108}, 6, Figures{2, 6, 12}},
          {"the receipt un-audited, the month rows following back",
           then(unAuditDoc("R2"), monthRows(QStringLiteral("2016-01"), {8, 3, 24}, Figures{2, 3, 6})), {8, 3, 24}, 3,
           Figures{2, 3, 6}},
          {"this month opened as the login opens it, 修改均价 7 in the branch",
           [&] {
               updateKcjs(thisMonth);
               setCost(7, kBranch)();
               monthRows(thisMonth, {8, 3, 24}, Figures{2, 7, 14})();
           },
           {8, 3, 24}, 3.8, Figures{2, 7, 14}},
          {"the windows show the stock rows' value", shownValue(24, 14), {8, 3, 24}, 3.8, Figures{2, 7, 14}}}},
        // A month row a re-pricing left apart from the stock rows (an earlier version) is
        // the ledger's again after 重新计算.
        {"重新计算 rebuilds the month rows' value from the ledger",
         {{"receipt 10 at 3 of 01-10", receipt("R1", "2016-01-10", 10, 3), {10, 3, 30}, 3},
          {"transfer of 2 to the branch of 01-12", at("T1", Kind::Transfer, "2016-01-12", kMain, 2, 3), {8, 3, 24}, 3,
           Figures{2, 3, 6}},
          {"receipt 10 at 9 of 02-01", receipt("R2", "2016-02-01", 10, 9), {18, 6.333, 114}, 6, Figures{2, 3, 6}},
          {"the month rows apart, recomputed",
           recomputed([] { execSql(QStringLiteral("update jxc_kcjs set js_zje=js_zje+7")); }), {18, 6.333, 114}, 6,
           Figures{2, 3, 6}},
          {"each month at its end", [&] {
               monthRows(QStringLiteral("2016-01"), {8, 0, 24}, Figures{2, 0, 6})();
               monthRows(QStringLiteral("2016-02"), {18, 0, 114}, Figures{2, 0, 6})();
           },
           {18, 6.333, 114}, 6, Figures{2, 3, 6}}}},
        // Documents an earlier version audited before costs followed the ledger: 重新计算
        // puts them at the cost their rows left at.
        {"an earlier version's slip at a stale cost, put right by 重新计算",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"receipt 10 at 7 of 01-12", receipt("R2", "2016-01-12", 10, 7), {20, 6, 120}, 6},
          {"slip of 4 of 01-13", doc("S1", Kind::Slip, QStringLiteral("2016-01-13"), 4, 40), {16, 6, 96}, 6},
          {"the slip at 5 as an earlier version left it, recomputed", recomputed(staleSlip("S1", 5)), {16, 6, 96}, 6},
          {"the slip at 6 again", slipFollows("S1", 6), {16, 6, 96}, 6},
          {"only the slip's line at 5, its row at 6, recomputed", recomputed(staleSlipLine("S1", 5)), {16, 6, 96}, 6},
          {"the slip's line at 6 again", slipFollows("S1", 6), {16, 6, 96}, 6},
          {"only the slip's line at 5, linked apart from its id, recomputed",
           recomputed(staleSlipLineLinkedApart("S1", 5)), {16, 6, 96}, 6},
          {"that line at 6 again", slipFollows("S1", 6), {16, 6, 96}, 6}}},
        {"an earlier version's transfer moving another value than its row took out, put right by 重新计算",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"transfer of 4 to the branch of 01-11", at("T1", Kind::Transfer, "2016-01-11", kMain, 4, 5), {6, 5, 30}, 5,
           Figures{4, 5, 20}},
          {"slip of 1 from the branch of 01-12", at("S1", Kind::Slip, "2016-01-12", kBranch, 1, 40), {6, 5, 30}, 5,
           Figures{3, 5, 15}},
          {"the transfer at 2.5 as an earlier version left it, recomputed", recomputed(staleTransfer("T1", 2.5)),
           {6, 5, 30}, 5, Figures{3, 5, 15}},
          {"both sides move 20 again", transferMoves("T1", 5, 20), {6, 5, 30}, 5, Figures{3, 5, 15}},
          {"the branch's slip left at 5", slipFollows("S1", 5), {6, 5, 30}, 5, Figures{3, 5, 15}},
          {"only the line and the receiving row at 2.5, the leaving row at 5, recomputed",
           recomputed(staleTransfer("T1", 2.5, false)), {6, 5, 30}, 5, Figures{3, 5, 15}},
          {"both sides move 20 once more", transferMoves("T1", 5, 20), {6, 5, 30}, 5, Figures{3, 5, 15}},
          {"the branch's slip at 5 once more", slipFollows("S1", 5), {6, 5, 30}, 5, Figures{3, 5, 15}}}},
        // With goods still to arrive and to leave, the stock rows hold other pieces than the
        // ledger: after 重新计算 the last month row holds the stock rows' pieces at their
        // value, as a posting writes it, and a past month the ledger's pieces at theirs.
        {"重新计算 with a receipt waiting for its goods-in step and a slip for its goods-out step",
         {{"receipt 10 at 5 of 01-10", receipt("R1", "2016-01-10", 10, 5), {10, 5, 50}, 5},
          {"receipt 10 at 7 of 01-11 audited, its goods still to arrive",
           then(waiting(Kind::Receipt, "R2", "2016-01-11", 10, 7), monthRows(QStringLiteral("2016-01"), {10, 0, 60})),
           {20, 6, 120}, 6},
          {"slip of 4 of 01-12 audited, its goods still to leave",
           then(waiting(Kind::Slip, "S1", "2016-01-12", 4, 40), monthRows(QStringLiteral("2016-01"), {10, 0, 60})),
           {16, 6, 96}, 6},
          {"this month opened as the login opens it, recomputed",
           [&] {
               updateKcjs(thisMonth);
               stocktools::recompute(QStringLiteral("2016-01-01"), QString());
               monthRows(thisMonth, {10, 0, 60})();
               monthRows(QStringLiteral("2016-01"), {16, 0, 96})();
           },
           {16, 6, 96}, 6},
          {"recomputed from this month", then([&] { stocktools::recompute(t, QString()); }, monthRows(thisMonth, {10, 0, 60})),
           {16, 6, 96}, 6}}},
        // The previous version left a warehouse's first rows (the till's sale from a
        // warehouse that held none, then a slip and a transfer from there) at no cost, and
        // what followed them at what that left: 重新计算 posts them as this version does.
        {"a file the previous version posted with first rows at no cost, recomputed",
         {{"receipt 10 at 10 in the main", at("RA", Kind::Receipt, "2016-01-07", kMain, 10, 10), {10, 10, 100}, 10},
          {"the till sells 2 from the branch on 01-08, a slip of 1 and a transfer of 1 from there on 01-09",
           [&, this] {
               tillSale(QStringLiteral("2016-01-08"), kBranch, 2);
               docs[QStringLiteral("S1")] = post(Kind::Slip, QStringLiteral("2016-01-09"), kBranch, 1, 30);
               docs[QStringLiteral("T1")] = post(Kind::Transfer, QStringLiteral("2016-01-09"), kBranch, 1, 10);
           },
           {11, 10, 110}, 10, Figures{-4, 10, -40}},
          {"the branch's rows as the previous version posted them, recomputed",
           [&] {
               postedByThePreviousVersion(docs[QStringLiteral("S1")].djh, docs[QStringLiteral("T1")].djh);
               expectFigures(kMain, {11, 9.091, 100});
               expectFigures(kBranch, {-4, 0, 0});
               stocktools::recompute(QStringLiteral("2016-01-01"), QString());
           },
           {11, 10, 110}, 10, Figures{-4, 10, -40}},
          {"the slip left at 10", slipFollows("S1", 10), {11, 10, 110}, 10, Figures{-4, 10, -40}},
          {"the transfer moved 10", transferMoves("T1", 10, 10), {11, 10, 110}, 10, Figures{-4, 10, -40}},
          {"the till's row left at 10", tillRowCost(10), {11, 10, 110}, 10, Figures{-4, 10, -40}}}},
        // The branch's first row (the till's sale) is walked from the main's rows before it,
        // which still lack the main's own sale of the till dated before them; the transfer
        // after it, re-priced, brings the main into the walk from that sale, which moves the
        // main's average of the branch's first day: the branch is walked from its first row
        // again, its sale leaving at the main's 16.667 of that day.
        {"a warehouse's first row walked before another warehouse's rows before it moved",
         {{"receipt 10 at 10 in the main of 01-05", at("RA", Kind::Receipt, "2016-01-05", kMain, 10, 10), {10, 10, 100}, 10},
          {"receipt 10 at 20 in the main of 01-06", at("RB", Kind::Receipt, "2016-01-06", kMain, 10, 20), {20, 15, 300}, 15},
          {"receipts 3 at 30 and 3 at 10 in the branch of 01-08",
           [&] {
               at("RC", Kind::Receipt, "2016-01-08", kBranch, 3, 30)();
               at("RD", Kind::Receipt, "2016-01-08", kBranch, 3, 10)();
           },
           {20, 15, 300}, 16.154, Figures{6, 20, 120}},
          {"transfer of 2 from the branch to the main of 01-09", at("T1", Kind::Transfer, "2016-01-09", kBranch, 2, 20),
           {22, 15.455, 340}, 16.154, Figures{4, 20, 80}},
          {"the till sells 5 from the main on 01-04 and 2 from the branch on 01-07, a slip of 1 from the branch on 01-10",
           [&, this] {
               tillSale(QStringLiteral("2016-01-04"), kMain, 5);
               tillSale(QStringLiteral("2016-01-07"), kBranch, 2);
               docs[QStringLiteral("S1")] = post(Kind::Slip, QStringLiteral("2016-01-10"), kBranch, 1, 30);
           },
           {17, 16.471, 280}, 16.389, Figures{1, 15, 15}},
          {"the branch's till row left at the main's 16.667 of its day", tillRowCost(16.667, kBranch), {17, 16.471, 280},
           16.389, Figures{1, 15, 15}},
          {"the transfer moved 30", transferMoves("T1", 15, 30), {17, 16.471, 280}, 16.389, Figures{1, 15, 15}},
          {"the slip left at 15", slipFollows("S1", 15), {17, 16.471, 280}, 16.389, Figures{1, 15, 15}}}},
        // The branch's first row, a transfer, left at 10; the cost set by hand right after it
        // in every warehouse, 4, stands in its average. A receipt dated back before it in the
        // main makes the goods' average of its place 4: the transfer leaves at 4, though the
        // average its row holds read 4 already.
        {"a warehouse's first row with a cost set by hand right after it, a receipt dated back before it elsewhere",
         {{"receipt 10 at 10 in the main of 01-10", at("RA", Kind::Receipt, "2016-01-10", kMain, 10, 10), {10, 10, 100}, 10},
          {"transfer of 2 from the branch to the main of 01-08", at("T1", Kind::Transfer, "2016-01-08", kBranch, 2, 10),
           {12, 10, 120}, 10, Figures{-2, 10, -20}},
          {"修改均价 4 in every warehouse", setCost(4, QStringLiteral("-1")), {12, 4, 48}, 4, Figures{-2, 4, -8}},
          {"receipt 5 at 4 in the main dated 01-07", at("R0", Kind::Receipt, "2016-01-07", kMain, 5, 4), {17, 4, 68}, 4,
           Figures{-2, 4, -8}},
          {"the transfer moved 8", transferMoves("T1", 4, 8), {17, 4, 68}, 4, Figures{-2, 4, -8}}}},
        // The cost set by hand in the branch after a receipt since taken back stands right
        // after the branch's first receipt, in its figures: the main's first row, dated
        // between them, leaves at 30. A slip of the branch dated between that receipt and the
        // cost takes the cost from the receipt's figures: the main's slip leaves at the 5
        // they hold now, though the branch's walk started after its day.
        {"a slip dated back before a cost set by hand moves the figures another warehouse's first row left at",
         {{"receipt 10 at 10 in the branch of 01-15", at("RX", Kind::Receipt, "2016-01-15", kBranch, 10, 10), {0, 0, 0}, 10,
           Figures{10, 10, 100}},
          {"修改均价 30 in the branch", setCost(30, kBranch), {0, 0, 0}, 30, Figures{10, 30, 300}},
          {"receipt 6 at 5 in the branch dated 01-08", at("R0", Kind::Receipt, "2016-01-08", kBranch, 6, 5), {0, 0, 0}, 30,
           Figures{16, 30, 480}},
          {"the receipt of 01-15 un-audited", unAuditDoc("RX"), {0, 0, 0}, 30, Figures{6, 30, 180}},
          {"slip of 2 from the main of 01-10", at("S1", Kind::Slip, "2016-01-10", kMain, 2, 40), {-2, 30, -60}, 30,
           Figures{6, 30, 180}},
          {"slip of 1 from the branch of 01-12", at("S2", Kind::Slip, "2016-01-12", kBranch, 1, 40), {-2, 5, -10}, 30,
           Figures{5, 30, 150}},
          {"the main's slip left at 5", slipFollows("S1", 5), {-2, 5, -10}, 30, Figures{5, 30, 150}}}},
        // The branch's slip is the goods' first row in every warehouse: it left at the goods'
        // average of the moment it was posted, 20, which its own un-audit and a receipt since
        // moved; audited again unchanged, it leaves at 20 again.
        {"the goods' first row in every warehouse taken back and audited again unchanged",
         {{"receipt 10 at 20 in the main of 01-09", at("RA", Kind::Receipt, "2016-01-09", kMain, 10, 20), {10, 20, 200}, 20},
          {"slip of 2 from the branch of 01-05", at("S1", Kind::Slip, "2016-01-05", kBranch, 2, 30), {10, 20, 200}, 20,
           Figures{-2, 20, -40}},
          {"receipt 10 at 10 in the main of 01-10", at("RB", Kind::Receipt, "2016-01-10", kMain, 10, 10), {20, 15, 300}, 15,
           Figures{-2, 20, -40}},
          {"the slip un-audited", unAuditDoc("S1"), {20, 15, 300}, 15, Figures{0, 20, 0}},
          {"the slip audited again", reAudit("S1"), {20, 15, 300}, 15, Figures{-2, 20, -40},
           "receipt 10 at 10 in the main of 01-10"},
          {"the slip left at 20", slipFollows("S1", 20), {20, 15, 300}, 15, Figures{-2, 20, -40}}}},
        // The branch's first row left at the goods' average of its day, 20; a receipt since
        // moved the goods' average: taken back and audited again unchanged, it leaves at 20.
        {"a warehouse's first row taken back and audited again unchanged",
         {{"receipt 10 at 20 in the main of 01-05", at("RA", Kind::Receipt, "2016-01-05", kMain, 10, 20), {10, 20, 200}, 20},
          {"transfer of 2 from the branch to the main of 01-08", at("T1", Kind::Transfer, "2016-01-08", kBranch, 2, 20),
           {12, 20, 240}, 20, Figures{-2, 20, -40}},
          {"receipt 10 at 10 in the main of 01-09", at("RB", Kind::Receipt, "2016-01-09", kMain, 10, 10),
           {22, 15.455, 340}, 15.455, Figures{-2, 20, -40}},
          {"the transfer un-audited", unAuditDoc("T1"), {20, 15, 300}, 15, Figures{0, 20, 0}},
          {"the transfer audited again", reAudit("T1"), {22, 15.455, 340}, 15.455, Figures{-2, 20, -40},
           "receipt 10 at 10 in the main of 01-09"},
          {"the transfer moved 40", transferMoves("T1", 20, 40), {22, 15.455, 340}, 15.455, Figures{-2, 20, -40}}}},
        // 470.00 came in, a slip took out 47.00 (7 at 6.714): 423.00 stay, not 63 × 6.714
        {"the stock's value is what came in less what left, to the cent",
         {{"receipt 30 at 7 of 01-10", receipt("R1", "2016-01-10", 30, 7), {30, 7, 210}, 7},
          {"receipt 40 at 6.5 of 01-11", receipt("R2", "2016-01-11", 40, 6.5), {70, 6.714, 470}, 6.714},
          {"slip of 7 of 01-12, 库存成本统计 showing 423.00",
           then(doc("S1", Kind::Slip, QStringLiteral("2016-01-12"), 7, 40), monthRows(QStringLiteral("2016-01"), {63, 0, 423})),
           {63, 6.714, 423.002}, 6.714},
          {"the windows show 423.00", shownValue(423), {63, 6.714, 423.002}, 6.714},
          {"transfer of 10 to the branch of 01-13", at("T1", Kind::Transfer, "2016-01-13", kMain, 10, 6.714),
           {53, 6.714, 355.862}, 6.714, Figures{10, 6.714, 67.14}},
          {"the windows show 355.86 and 67.14", shownValue(355.86, 67.14), {53, 6.714, 355.862}, 6.714,
           Figures{10, 6.714, 67.14}},
          {"the last 53 sold", doc("S2", Kind::Slip, QStringLiteral("2016-01-14"), 53, 40), {0, 6.714, 0}, 6.714,
           Figures{10, 6.714, 67.14}}}},
    };

    for (size_t s = 0; s < sequences.size(); ++s) {
        if (s > 0) {
            TearDown();
            SetUp();
        }
        docs.clear();
        std::map<std::string, QString> threads;
        SCOPED_TRACE(sequences[s].name);
        for (const Step& step : sequences[s].steps) {
            SCOPED_TRACE(step.what);
            ASSERT_NO_FATAL_FAILURE(step.act());
            expectFigures(kMain, step.main);
            if (step.branch)
                expectFigures(kBranch, *step.branch);
            EXPECT_NEAR(num(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?1"), {{QString(), kBook}}),
                        step.goodsAverage, 1e-9);
            const QString ledger = thread(kMain) + thread(kBranch);
            if (step.sameThreadAs) {
                EXPECT_EQ(ledger, threads[step.sameThreadAs]);
            }
            threads[step.what] = ledger;
            const QString stock = stockRows();
            stocktools::recompute(QStringLiteral("2016-01-01"), QString());
            EXPECT_EQ(thread(kMain) + thread(kBranch), ledger) << "the recompute from the start changed the ledger";
            EXPECT_EQ(stockRows(), stock) << "the recompute from the start changed a stock row";
        }
    }
}

// A purchase return leaves at the average, and its document and ledger row keep the
// price the supplier owes back.
TEST_F(BooksOneValue, APurchaseReturnKeepsTheSuppliersPrice)
{
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 10, 3);
    const Doc back = post(Kind::PurchaseReturn, QStringLiteral("2016-01-11"), kMain, 2, 29.49);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select gl_je from jxc_goodslist where gl_djh=?1"), {{QString(), back.djh}}), -58.98);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select gl_kczje-gl_sqje from jxc_goodslist where gl_djh=?1"), {{QString(), back.djh}}),
                     -6);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select th_dj from jxc_thsp where gl_djh=?1"), {{QString(), back.djh}}), 29.49);
}

// The till writes its sales into the ledger unthreaded and reads its cost from the
// stock row: once a posting threads them, the stock row holds the average by date.
TEST_F(BooksOneValue, TheTillsSaleDatedBetweenReceiptsIsThreadedIntoTheStockRow)
{
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 10, 5);
    pos_rows::Doc sale = tillSaleOnTheEleventh(kBook);
    pos_rows::writeAsTill(sale);
    post(Kind::Receipt, QStringLiteral("2016-01-12"), kMain, 10, 7);
    EXPECT_EQ(thread(kMain), QStringLiteral("cj 10.0: 0.0/0.0 -> 10.0/5.0/50.0\n"
                                            "xs 4.0: 10.0/50.0 -> 6.0/5.0/30.0\n"
                                            "cj 10.0: 6.0/30.0 -> 16.0/6.25/100.0\n"));
    expectFigures(kMain, {16, 6.25, 100});
}

// The back office takes back a slip of the till while another sale of the till waits
// for the program's thread behind it: the waiting sale's row holds no figures yet, so
// the stock row keeps the cost of the last threaded row, as the till will sell at it.
TEST_F(BooksOneValue, TheTillsSlipTakenBackBeforeItsWaitingSaleKeepsTheStockRowsCost)
{
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 10, 5);
    auto tillSale = [this](double sl) {
        Doc d;
        d.kind = Kind::TillSlip;
        d.date = QStringLiteral("2016-01-11");
        d.ck = kMain;
        d.party = customers()[0];
        d.lines.push_back({kBook, sl, 20});
        write(d);
        return d;
    };
    tillSale(2);
    const Doc taken = tillSale(3);
    ASSERT_TRUE(unAudit(taken));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), gw(kMain)), 5);
    post(Kind::Receipt, QStringLiteral("2016-01-12"), kMain, 10, 7);
    EXPECT_EQ(thread(kMain), QStringLiteral("cj 10.0: 0.0/0.0 -> 10.0/5.0/50.0\n"
                                            "xs 2.0: 10.0/50.0 -> 8.0/5.0/40.0\n"
                                            "cj 10.0: 8.0/40.0 -> 18.0/6.111/110.0\n"));
    expectFigures(kMain, {18, 6.111, 110});
}

// A cost noted by the previous version with the amount it moved the value by reads as
// the cost set at its place: the amount is not carried.
TEST_F(BooksOneValue, ACostNotedWithItsAmountReadsAsTheCostSet)
{
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 10, 5);
    const Doc r2 = post(Kind::Receipt, QStringLiteral("2016-01-12"), kMain, 10, 7);
    const QString r2Row = val(QStringLiteral("select id from jxc_goodslist where gl_djh=?1"), {{QString(), r2.djh}});
    execSql(QStringLiteral("create table jxc_cbj_set (id integer primary key autoincrement,g_sn varchar (32),"
                           "ck_sn varchar (8),gl_kdrq varchar (32),gl_id integer,cbj real,a_name nvarchar (32),"
                           "set_time varchar (32),cbj_je real)"));
    execSql(QStringLiteral("insert into jxc_cbj_set (g_sn,ck_sn,gl_kdrq,gl_id,cbj,a_name,set_time,cbj_je) values "
                           "(?1,?2,'2016-01-12',?3,9,'admin','2016-01-12 10:00:00',60)"),
            {{QString(), kBook}, {QString(), kMain}, {QString(), r2Row}});
    post(Kind::Receipt, QStringLiteral("2016-01-11"), kMain, 10, 3);
    expectFigures(kMain, {30, 9, 270});
    post(Kind::Receipt, QStringLiteral("2016-01-12"), kMain, 10, 13);
    expectFigures(kMain, {40, 10, 400});
}

} // namespace one_value_test
