// A seeded random run of every kind of document through the books: written in
// random order, some back-dated, audited at once or later (stock-takes mostly later,
// so that business of the same day falls between the sheet and its audit), and
// un-audited again where the gates allow. Afterwards the books are recomputed from
// the document tables alone and compared with what the postings wrote.
//
// JXC_BOOKS_DOCS (default 2000) and JXC_BOOKS_SEEDS (comma-separated, default one
// seed) make a longer run by hand.
#include "books_world.h"
#include "foundation/dcomm.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QPair>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace books_test;

db::Param p(const QVariant& v) { return {QString(), v}; }

using Key = QPair<QString, QString>;   // (goods or party or account, warehouse or side)

QMap<Key, double> sums(const QString& sql)
{
    QMap<Key, double> out;
    db::DataSet q(&ADOConn());
    q.setSql(sql);
    q.open();
    for (q.first(); !q.eof(); q.next())
        out[{q.fields(0).asString(), q.fields(1).asString()}] += q.fields(2).asFloat();
    return out;
}

// What the audited documents put into each warehouse, from their lines.
QMap<Key, double> expectedStock()
{
    return sums(QStringLiteral(
        "select l.g_sn,h.ck_sn,l.jh_sl from jxc_jhsp l join jxc_jhd h on h.j_sn=l.j_sn where h.j_status=1 "
        "union all select l.g_sn,h.ck_sn,-l.th_sl from jxc_thsp l join jxc_thd h on h.gl_djh=l.gl_djh where h.th_status=1 "
        "union all select l.g_sn,h.ck_sn,-l.ls_sl from jxc_lsxssp l join jxc_lsxsd h on h.gl_djh=l.gl_djh "
        "where h.ls_status=1 "
        "union all select l.g_sn,h.ck_sn,l.th_sl from jxc_xsthsp l join jxc_xsthd h on h.gl_djh=l.gl_djh "
        "where h.th_status=1 "
        "union all select l.g_sn,h.ck_out,-l.db_sl from jxc_dbsp l join jxc_kcdbd h on h.gl_djh=l.gl_djh "
        "where h.db_status=1 "
        "union all select l.g_sn,h.ck_in,l.db_sl from jxc_dbsp l join jxc_kcdbd h on h.gl_djh=l.gl_djh where h.db_status=1 "
        "union all select l.g_sn,h.ck_sn,-l.bs_sl from jxc_bssp l join jxc_bsd h on h.gl_djh=l.gl_djh where h.bs_status=1 "
        "union all select l.g_sn,h.ck_sn,l.by_sl from jxc_bysp l join jxc_byd h on h.gl_djh=l.gl_djh where h.by_status=1 "
        "union all select l.g_sn,h.ck_sn,l.pd_sl-l.kc_sl from jxc_kcpdsp l join jxc_kcpd h on h.gl_djh=l.gl_djh "
        "where h.pd_status=1"));
}

// What the audited documents owe or are owed, per (party, side).
QMap<Key, double> expectedBalances()
{
    return sums(QStringLiteral(
        "select ghs_sn,'ghs',iif(j_jsfs=0,0,j_yfje-j_sfje) from jxc_jhd where j_status=1 "
        "union all select ghs_sn,'ghs',th_yfje-th_sfje from jxc_thd where th_status=1 "
        "union all select kh_sn,'kh',iif(ls_jsfs=0,0,ls_yfje-ls_sfje) from jxc_lsxsd where ls_status=1 "
        "union all select kh_sn,'kh',th_yfje-th_sfje from jxc_xsthd where th_status=1 "
        "union all select k_ghskh,k_type,-k_sfje from jxc_ysyfk_dj where k_check=1"));
}

// What the audited documents paid or received, per account.
QMap<Key, double> expectedCash()
{
    return sums(QStringLiteral(
        "select j_kmmc,'',-j_sfje from jxc_jhd where j_status=1 "
        "union all select th_kmmc,'',-th_sfje from jxc_thd where th_status=1 "
        "union all select ls_kmmc,'',ls_sfje from jxc_lsxsd where ls_status=1 "
        "union all select th_kmmc,'',th_sfje from jxc_xsthd where th_status=1 "
        "union all select k_fkfs,'',iif(k_type='kh',k_sfje,-k_sfje) from jxc_ysyfk_dj where k_check=1"));
}

// The value of the stock differences booked as expense or income.
double expectedDifferences()
{
    return getSqlValue(QStringLiteral(
                           "select coalesce((select sum(-l.bs_zje) from jxc_bssp l join jxc_bsd h on h.gl_djh=l.gl_djh "
                           "where h.bs_status=1),0)+coalesce((select sum(l.by_zje) from jxc_bysp l join jxc_byd h "
                           "on h.gl_djh=l.gl_djh where h.by_status=1),0)+coalesce((select sum(l.pd_zje) from jxc_kcpdsp l "
                           "join jxc_kcpd h on h.gl_djh=l.gl_djh where h.pd_status=1),0)"))
        .toDouble();
}

constexpr double kEps = 1e-6;

class BooksProperty : public BooksWorld {
protected:
    // Stock rows, goods totals and the goods ledger against the documents.
    void checkStock(const QString& when)
    {
        SCOPED_TRACE(when.toStdString());
        const QMap<Key, double> expected = expectedStock();
        for (const QString& g : goods()) {
            double total = 0;
            for (const QString& ck : warehouses()) {
                SCOPED_TRACE((g + QLatin1Char('@') + ck).toStdString());
                const double e = expected.value({g, ck});
                total += e;
                const bool row = !val(QStringLiteral("select 1 from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(ck)}).isEmpty();
                EXPECT_TRUE(row || e == 0);
                EXPECT_NEAR(num(QStringLiteral("select kc_sl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(ck)}), e, kEps);
                EXPECT_NEAR(num(QStringLiteral("select kc_zsl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(ck)}), e, kEps);
                // the ledger walked in date order: each row starts where the one before ended
                db::DataSet l(&ADOConn());
                l.setSql(QStringLiteral("select gl_djh,gl_flag,gl_sl,gl_sqsl,gl_kc from jxc_goodslist where g_sn=?1 and "
                                        "ck_sn=?2 order by gl_kdrq,id"));
                l.addParam(g);
                l.addParam(ck);
                l.open();
                double running = 0;
                int gaps = 0;
                for (l.first(); !l.eof(); l.next()) {
                    const QString flag = l.fields(1).asString();
                    const double sl = l.fields(2).asFloat();
                    gaps += std::abs(l.fields(3).asFloat() - running) > kEps;
                    running += (flag == QLatin1String("xs") || flag == QLatin1String("xt")) ? -sl : sl;
                    gaps += std::abs(l.fields(4).asFloat() - running) > kEps;
                }
                EXPECT_EQ(gaps, 0) << "running columns off the ledger's own sums";
                EXPECT_NEAR(running, e, kEps);
            }
            EXPECT_NEAR(num(QStringLiteral("select g_kc from jxc_goods where g_sn=?1"), {p(g)}), total, kEps) << g.toStdString();
        }
    }

    // Every audited document has its ledger rows, every pending one none.
    void checkLedgerRows(const std::vector<Doc>& docs)
    {
        QHash<QString, int> rows;
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select gl_djh,count(*) from jxc_goodslist group by gl_djh"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            rows.insert(q.fields(0).asString(), int(q.fields(1).asInteger()));
        int wrong = 0;
        for (const Doc& d : docs) {
            if (d.kind == Kind::Collection || d.kind == Kind::Payment)
                continue;
            const int expected = isAudited(d) ? int(d.lines.size()) * (d.kind == Kind::Transfer ? 2 : 1) : 0;
            if (rows.value(d.djh) != expected) {
                ADD_FAILURE() << d.djh.toStdString() << ": " << rows.value(d.djh) << " ledger rows, expected " << expected;
                if (++wrong > 5)
                    break;
            }
        }
    }

    // Party balances: the money ledger runs without a gap and ends at what the
    // documents say; the balance kept on the party row agrees.
    void checkParties()
    {
        const QMap<Key, double> expected = expectedBalances();
        const struct {
            const char* side;
            const QStringList& parties;
            const char* stored;
        } sides[] = {{"ghs", suppliers(), "select ghs_lwje from jxc_ghsxx where ghs_sn=?1"},
                     {"kh", customers(), "select kh_lwje from jxc_khxx where kh_sn=?1"}};
        for (const auto& s : sides)
            for (const QString& party : s.parties) {
                SCOPED_TRACE((party + QLatin1Char('/') + QLatin1String(s.side)).toStdString());
                db::DataSet q(&ADOConn());
                q.setSql(QStringLiteral("select coalesce(k_qcje,0)+coalesce(k_yfje,0)-coalesce(k_sfje,0),k_ljje from jxc_ysyfk "
                                        "where k_type=?1 and k_ghskh=?2 order by k_rq,id"));
                q.addParam(QString::fromLatin1(s.side));
                q.addParam(party);
                q.open();
                double running = 0;
                int gaps = 0;
                for (q.first(); !q.eof(); q.next()) {
                    running += q.fields(0).asFloat();
                    gaps += std::abs(q.fields(1).asFloat() - running) > kEps;
                }
                EXPECT_EQ(gaps, 0);
                const double e = expected.value({party, QString::fromLatin1(s.side)});
                EXPECT_NEAR(running, e, kEps);
                EXPECT_NEAR(num(QString::fromLatin1(s.stored), {p(party)}), e, 0.005 + kEps);
            }
    }

    // Each account's audited journal runs without a gap and ends at what the documents
    // paid and received.
    void checkCash()
    {
        const QMap<Key, double> expected = expectedCash();
        for (const QString& account : accounts()) {
            SCOPED_TRACE(account.toStdString());
            db::DataSet q(&ADOConn());
            q.setSql(QStringLiteral("select xj_je,xj_ljje from jxc_xjyh where xj_chk='1' and xj_kmmc=?1 order by xj_rq,id"));
            q.addParam(account);
            q.open();
            double running = 0;
            int gaps = 0;
            for (q.first(); !q.eof(); q.next()) {
                running += q.fields(0).asFloat();
                gaps += std::abs(q.fields(1).asFloat() - running) > kEps;
            }
            EXPECT_EQ(gaps, 0);
            EXPECT_NEAR(running, expected.value({account, QString()}), kEps);
        }
        EXPECT_NEAR(num(QStringLiteral("select coalesce(sum(fy_je),0) from jxc_yyfy where substr(gl_djh,1,2) in ('BS','BY','PD')")),
                    expectedDifferences(), kEps);
    }

    void checkAll(const std::vector<Doc>& docs, const QString& when)
    {
        checkStock(when);
        checkLedgerRows(docs);
        checkParties();
        checkCash();
    }

    void run(unsigned seed, int count);
};

void BooksProperty::run(unsigned seed, int count)
{
    std::mt19937 rnd(seed);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rnd)); };
    auto chance = [&](double x) { return std::uniform_real_distribution<double>(0, 1)(rnd) < x; };
    auto price = [&] { return (100 + pick(4900)) / 100.0; };

    // receipts, returns, slips, customer returns, transfers, loss, overflow,
    // stock-takes, collections, payments
    const int weights[kKinds] = {18, 6, 24, 6, 8, 5, 5, 6, 11, 11};
    std::discrete_distribution<int> kindOf(std::begin(weights), std::end(weights));

    const QDate start(2016, 1, 1);
    QDate clock = start;
    std::vector<Doc> docs;
    std::vector<size_t> pending, audited;
    int backDated = 0, unAudits = 0, refusedUnAudits = 0, lateAudits = 0;
    int auditedKinds[kKinds] = {}, unAuditedKinds[kKinds] = {};

    auto auditDoc = [&](size_t i) {
        audit(docs[i]);
        if (isAudited(docs[i])) {
            audited.push_back(i);
            ++auditedKinds[int(docs[i].kind)];
        }
    };

    for (int n = 0; n < count; ++n) {
        if (chance(1.0 / 30))
            clock = clock.addDays(1);

        // now and then an un-audit of a recent document, or the audit of one left pending
        if (!audited.empty() && chance(0.08)) {
            const size_t at = audited.size() - 1 - size_t(pick(int(qMin<size_t>(audited.size(), 30))));
            const size_t i = audited[at];
            if (unAudit(docs[i]) && !isAudited(docs[i])) {
                ++unAudits;
                ++unAuditedKinds[int(docs[i].kind)];
                audited.erase(audited.begin() + long(at));
                pending.push_back(i);
            } else {
                ++refusedUnAudits;
            }
        }
        if (!pending.empty() && chance(0.12)) {
            const size_t at = size_t(pick(int(pending.size())));
            const size_t i = pending[at];
            pending.erase(pending.begin() + long(at));
            ++lateAudits;
            auditDoc(i);
        }

        Doc d;
        d.kind = Kind(kindOf(rnd));
        QDate date = clock;
        if (d.kind != Kind::StockTake && chance(0.15)) {
            date = clock.addDays(-1 - pick(20));
            if (date < start)
                date = start;
            ++backDated;
        }
        d.date = date.toString(QStringLiteral("yyyy-MM-dd"));
        d.ck = warehouses()[pick(2)];
        d.ckIn = warehouses()[d.ck == warehouses()[0] ? 1 : 0];
        const bool supplierSide = d.kind == Kind::Receipt || d.kind == Kind::PurchaseReturn || d.kind == Kind::Payment;
        d.party = (supplierSide ? suppliers() : customers())[pick(2)];
        d.account = accounts()[pick(3)];
        d.jsfs = chance(0.1) ? 0 : 1;
        if (d.kind == Kind::Collection || d.kind == Kind::Payment) {
            d.paid = price() * (1 + pick(10));
        } else {
            QStringList chosen = goods();
            std::shuffle(chosen.begin(), chosen.end(), rnd);
            const int lines = 1 + pick(3);
            double total = 0;
            for (int k = 0; k < lines; ++k) {
                Line l{chosen[k], double(1 + pick(12)), price()};
                if (d.kind == Kind::StockTake)
                    l.sl = pick(7) - 3;   // counted this far from the recorded stock
                d.lines.push_back(l);
                total += l.sl * l.dj;
            }
            if (d.kind != Kind::StockTake)
                d.paid = d.jsfs == 0 ? total : pick(3) == 0 ? 0 : double(pick(int(total) + 1));
        }
        write(d);
        docs.push_back(d);
        const double auditNow = d.kind == Kind::StockTake ? 0.3 : 0.85;
        if (chance(auditNow))
            auditDoc(docs.size() - 1);
        else
            pending.push_back(docs.size() - 1);

        if (HasFailure())
            return;
        if ((n + 1) % 500 == 0 && n + 1 < count) {
            checkAll(docs, QStringLiteral("after %1 documents").arg(n + 1));
            if (HasFailure())
                return;
        }
    }
    checkAll(docs, QStringLiteral("at the end"));

    // the run did what it is meant to exercise
    for (int k = 0; k < kKinds; ++k) {
        EXPECT_GT(auditedKinds[k], 0) << prefixOf(Kind(k)).toStdString();
        EXPECT_GT(unAuditedKinds[k], 0) << prefixOf(Kind(k)).toStdString();
    }
    EXPECT_GT(unAudits, count / 50);
    EXPECT_GT(backDated, count / 10);
    EXPECT_GT(lateAudits, count / 20);
    EXPECT_TRUE(answers->errors.isEmpty()) << answers->errors.join(QLatin1Char('\n')).toStdString();
    std::printf("seed %u: %d documents, %zu audited, %zu pending, %d un-audits (%d refused by a gate), %d back-dated, "
                "%d audited late\n",
                seed, count, audited.size(), pending.size(), unAudits, refusedUnAudits, backDated, lateAudits);
}

TEST_F(BooksProperty, EveryKindOfDocumentInAnyOrderKeepsTheBooksEqualToTheDocuments)
{
    const int count = qEnvironmentVariableIsSet("JXC_BOOKS_DOCS") ? qEnvironmentVariableIntValue("JXC_BOOKS_DOCS") : 2000;
    QStringList seeds = qEnvironmentVariable("JXC_BOOKS_SEEDS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (seeds.isEmpty())
        seeds << QStringLiteral("20160101");
    for (int i = 0; i < seeds.size(); ++i) {
        if (i > 0) {
            TearDown();
            SetUp();
        }
        SCOPED_TRACE("seed " + seeds[i].toStdString());
        run(seeds[i].toUInt(), count);
        if (HasFailure())
            break;
    }
}

} // namespace
