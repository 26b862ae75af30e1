// Random postings and un-audits in random date order: the stored running columns
// must always equal a recomputation of every ledger from scratch.
#include "books_fixture.h"

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

using books_test::BooksTest;

namespace {

// One posting as it was inserted. The date is yyyy-MM-dd text, so comparing it as a string gives
// calendar order, and sl keeps the sign it was stored with.
struct Row {
    qint64 id;
    QString flag, date, g, ck;
    double sl, je;
};

// sqsl and sqje hold the balance just before a row; kc, pjjj and kczje hold quantity, average and
// value just after it.
struct Expected {
    double sqsl, sqje, kc, pjjj, kczje;
};

// The ledger rules, written out plainly over rows held in memory.
std::map<qint64, Expected> recompute(std::vector<Row> rows, const std::map<QString, double>& goodsAverage)
{
    // Sorting by goods and store first makes each ledger one contiguous run. The id breaks ties
    // within a day, so same-day rows apply in insertion order.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.g, a.ck, a.date, a.id) < std::tie(b.g, b.ck, b.date, b.id);
    });
    std::map<qint64, Expected> out;
    QString g, ck;
    double q = 0, a = 0, v = 0;
    for (const Row& r : rows) {
        // Quantity and value start at zero for each ledger, but the average starts from the goods'
        // own figure, so a first outgoing row already has a price.
        if (r.g != g || r.ck != ck) {
            g = r.g;
            ck = r.ck;
            q = 0;
            v = 0;
            auto it = goodsAverage.find(g);
            a = it == goodsAverage.end() ? 0 : it->second;
        }
        // The opening balance has to be captured here, before q and v change.
        Expected e{q, v, 0, 0, 0};
        const bool adds = QStringList{"cj", "ct", "db", "pd", "bs", "by", "qc"}.contains(r.flag);
        const bool subtracts = QStringList{"xs", "xt", "dh"}.contains(r.flag);
        const double before = q;
        // The stored sign counts as well as the flag: an xt row of -3 is subtracted and so raises
        // stock by 3, while zz is in neither list and leaves it alone.
        q = db::roundHalfAway(q + (adds ? r.sl : subtracts ? -r.sl : 0), 3);
        // pieces coming in at their own price average; everything else moves at the average
        const bool averaging = (r.flag == "cj" || r.flag == "db") && r.sl > 0;
        a = db::roundHalfAway(a, 3);
        // For example, 10 on hand worth 25 at 2.5, less 4, leaves 6 worth 25 - 10 = 15.
        if (!averaging) {
            // what moves goes at the average; nothing on hand is worth nothing, pieces on hand never less
            v = q == 0 ? 0 : db::roundHalfAway(v + a * (q - before), 6);
            if (q > 0 && v < 0)
                v = 0;
        } else if (before < 0) {
            // pieces short are made good at the incoming price
            const double price = std::max(0.0, r.je / r.sl);
            // The old value is dropped: from -2, a receipt of 5 for 20 gives price 4, quantity 3
            // and value 12.
            a = db::roundHalfAway(price, 3);
            v = db::roundHalfAway(price * q, 6);
        } else {
            const double total = std::max(0.0, v + r.je);
            if (q > 0)
                a = db::roundHalfAway(total / q, 3);
            // The value comes from the total, not from the rounded average: 3 pieces for 10
            // average 3.333 but stay worth 10, not 9.999.
            v = db::roundHalfAway(total, 6);
        }
        e.kc = q;
        e.pjjj = a;
        e.kczje = v;
        out[r.id] = e;
    }
    return out;
}

// Quantity effect of a row by sign alone, kept apart from recompute so that the closing check is
// independent of the averaging rules.
double signedMovement(const Row& r)
{
    if (QStringList{"xs", "xt", "dh"}.contains(r.flag))
        return -r.sl;
    if (r.flag == "zz")
        return 0;
    return r.sl;
}

class LedgerProperty : public BooksTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(LedgerProperty, IncrementalRethreadingEqualsRecomputation)
{
    std::mt19937 rnd(GetParam());
    // Yields 0 to n - 1, so n must be at least 1; the un-audit branch tests for an empty list
    // first.
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rnd)); };
    const QStringList goods = {"10010001", "10010002", "10010003"};
    const QStringList stores = {"100001", "100002"};
    const std::map<QString, double> goodsAverage = {{"10010001", 0}, {"10010002", 2.5}, {"10010003", 0.125}};
    for (const auto& [g, a] : goodsAverage)
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_pjjj) values (?1,?2)"), {{QString(), g}, {QString(), a}});

    std::vector<Row> live;
    // Keeps table and memory in step. The row must be inserted before re-threading, because the
    // call finds it by the new id.
    auto add = [&](const char* flag, const QString& date, const QString& g, const QString& ck, double sl, double je) {
        const qint64 id = insert(flag, date.toUtf8().constData(), sl, je, g.toUtf8().constData(), ck.toUtf8().constData());
        live.push_back({id, QString::fromLatin1(flag), date, g, ck, sl, je});
        resetGoodsListCost(QString::number(id), QStringLiteral("0"));
    };
    // Repeated entries are weights: cj is drawn 3 times in 14, xs twice.
    const char* kinds[] = {"cj", "cj", "cj", "ct", "xs", "xs", "xt", "db", "pd", "bs", "by", "qc", "dh", "zz"};
    for (int step = 0; step < 160; ++step) {
        if (!live.empty() && pick(7) == 0) {
            // un-audit: re-thread without the row, then delete it
            const size_t i = size_t(pick(int(live.size())));
            resetGoodsListCost(QString::number(live[i].id), QStringLiteral("1"));
            execSql(QStringLiteral("delete from jxc_goodslist where id=?1"), {{QString(), live[i].id}});
            live.erase(live.begin() + long(i));
            continue;
        }
        // Only twenty dates serve 160 steps, so many rows share a day or land before rows already
        // posted, which forces later rows to be re-threaded.
        const QString date = QStringLiteral("2016-02-%1").arg(1 + pick(20), 2, 10, QLatin1Char('0'));
        const QString g = goods[pick(3)];
        const QString ck = stores[pick(2)];
        const double sl = 1 + pick(12) + (pick(4) == 0 ? 0.25 * pick(4) : 0);
        const double price = 0.5 + pick(400) / 100.0;
        const QString flag = QString::fromLatin1(kinds[pick(int(std::size(kinds)))]);
        // A db step posts two rows, out of one store and into the other. Either may be un-audited
        // alone later, since each ledger is computed separately.
        if (flag == "db") {
            add("db", date, g, ck, -sl, -sl * price);
            add("db", date, g, stores[ck == stores[0] ? 1 : 0], sl, sl * price);
        } else if (flag == "ct" || flag == "xt" || flag == "bs") {
            add(flag.toLatin1().constData(), date, g, ck, -sl, -sl * price);
        } else if (flag == "pd") {
            add("pd", date, g, ck, pick(2) ? sl : -sl, 0);
        } else {
            add(flag.toLatin1().constData(), date, g, ck, sl, sl * price);
        }
    }

    const auto expected = recompute(live, goodsAverage);
    for (const Row& r : live) {
        SCOPED_TRACE(QStringLiteral("row %1 %2 %3 %4/%5").arg(r.id).arg(r.flag, r.date, r.g, r.ck).toStdString());
        const Running got = running(r.id);
        const Expected& e = expected.at(r.id);
        EXPECT_NEAR(got.sqsl, e.sqsl, 1e-9);
        EXPECT_NEAR(got.sqje, e.sqje, 1e-9);
        EXPECT_NEAR(got.kc, e.kc, 1e-9);
        EXPECT_NEAR(got.pjjj, e.pjjj, 1e-9);
        EXPECT_NEAR(got.kczje, e.kczje, 1e-9);
    }
    // the last row of each ledger holds the signed sum of its movements
    for (const QString& g : goods)
        for (const QString& ck : stores) {
            double sum = 0;
            for (const Row& r : live)
                if (r.g == g && r.ck == ck)
                    sum += signedMovement(r);
            // This ordering is the exact reverse of the sort in recompute, so the first row
            // returned is the ledger's last.
            const QString last = getSqlValue(QStringLiteral("select gl_kc from jxc_goodslist where g_sn=?1 and ck_sn=?2 "
                                                            "order by gl_kdrq desc,id desc limit 1"),
                                             {{QString(), g}, {QString(), ck}});
            EXPECT_NEAR(last.toDouble(), sum, 1e-9) << g.toStdString() << "/" << ck.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LedgerProperty, ::testing::Values(1u, 7u, 42u, 2016u, 99991u));

} // namespace
