// A seeded random run of every kind of document through the books: written in
// random order, some back-dated, audited at once or later (stock-takes mostly later,
// so that business of the same day falls between the sheet and its audit), and
// un-audited again where the gates allow. Between them goods arrive and leave by
// goods receipts and issues, the rest of a purchase or slip is cancelled (and its
// document then offered for un-audit), money is registered against documents, and
// the till's receipts are closed by daily closes. The till writes its sales and returns as
// it does into the shop's file: receipts, lines, "99" ledger rows with blank running
// figures and the stock row moved, on the day or dated back; the program threads them
// at its next posting of the goods there, a sale leaving at the average of the row
// before it and a return coming back at it. New titles arrive with their opening
// stock (期初建账, dated today, so that back-dated documents entered later sort before
// it), and costs are set by hand (修改均价) between postings. Receipts, slips and returns
// are dated back before audited slips, purchase returns take most of a warehouse's stock
// back at prices far from its average, and documents are un-audited and audited again
// at once, which must move no figure. After every step the costs of the goods it moved
// are walked again from their own ledger rows (checkCosts), and every warehouse whose
// stock moved has a month row holding it; now and then the books are recomputed from the
// document tables alone and compared with what the postings wrote. Before some of the
// runs of 重新计算 a few slips and transfers are left as an earlier version posted them
// (their costs apart from their rows'), and the walk after it finds them put right.
//
// The program dates a cancellation on the real day, so the run's clock reaches today
// and never passes it (a stock-take after today would stop every audit).
//
// JXC_BOOKS_DOCS (default 2000) and JXC_BOOKS_SEEDS (comma-separated, default a few
// seeds) make a longer run by hand.
#include "books_world.h"
#include "accounts/fyjsr_post.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "inventory/qcjz_post.h"
#include "inventory/stocktools_post.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "purchasing/cgrk_post.h"
#include "retail/posrj_post.h"
#include "sales/spck_post.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

using namespace books_test;

using dmq::p;

using Key = QPair<QString, QString>;   // (goods or party or account, warehouse or side)

QMap<Key, double> sums(QString sql)
{
    sql.replace(QLatin1String("tillMoves"),
                QLatin1String("(select l.g_sn,h.ck_sn,-l.pos_sl as q from jxc_posxssp l join jxc_posxsd h on "
                              "h.gl_djh=l.gl_djh union all select l.g_sn,h.ck_sn,l.pos_sl from jxc_posthsp l join "
                              "jxc_posthd h on h.gl_djh=l.gl_djh)"));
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
        "where h.pd_status=1 "
        "union all select g_sn,ck_sn,q from tillMoves"));
}

// What the till's receipts and returns took from or brought back to each warehouse:
// the till moves the stock row, not the goods total.
QMap<Key, double> expectedTillMoves()
{
    return sums(QStringLiteral("select g_sn,ck_sn,q from tillMoves"));
}

// What audited purchase lines still have to receive, less what audited slip lines
// still have to issue: book stock less current stock.
QMap<Key, double> expectedInTransit()
{
    return sums(QStringLiteral(
        "select l.g_sn,h.ck_sn,coalesce(l.jh_sl,0)-coalesce(l.jh_rksl,0)-coalesce(l.jh_qxsl,0) from jxc_jhsp l "
        "join jxc_jhd h on h.j_sn=l.j_sn where h.j_status=1 "
        "union all select l.g_sn,h.ck_sn,-(coalesce(l.ls_sl,0)-coalesce(l.ls_cksl,0)-coalesce(l.ls_qxsl,0)) "
        "from jxc_lsxssp l join jxc_lsxsd h on h.gl_djh=l.gl_djh where h.ls_status=1"));
}

// What the audited documents owe or are owed, per (party, side). The till's own slips
// carry no money of these books.
QMap<Key, double> expectedBalances()
{
    return sums(QStringLiteral(
        "select ghs_sn,'ghs',iif(j_jsfs=0,0,j_yfje-j_sfje) from jxc_jhd where j_status=1 "
        "union all select ghs_sn,'ghs',th_yfje-th_sfje from jxc_thd where th_status=1 "
        "union all select kh_sn,'kh',iif(ls_jsfs=0,0,ls_yfje-ls_sfje) from jxc_lsxsd where ls_status=1 and "
        "coalesce(ls_dhbz,0)<>1 "
        "union all select kh_sn,'kh',th_yfje-th_sfje from jxc_xsthd where th_status=1 "
        "union all select k_ghskh,k_type,coalesce(k_yfje,0)-coalesce(k_sfje,0) from jxc_ysyfk_dj where k_check=1"));
}

// What the audited documents, expenses and income paid or received, per account.
QMap<Key, double> expectedCash()
{
    return sums(QStringLiteral(
        "select j_kmmc,'',-j_sfje from jxc_jhd where j_status=1 "
        "union all select th_kmmc,'',-th_sfje from jxc_thd where th_status=1 "
        "union all select ls_kmmc,'',ls_sfje from jxc_lsxsd where ls_status=1 and coalesce(ls_dhbz,0)<>1 "
        "union all select th_kmmc,'',th_sfje from jxc_xsthd where th_status=1 "
        "union all select k_fkfs,'',iif(k_type='kh',k_sfje,-k_sfje) from jxc_ysyfk_dj where k_check=1 and "
        "k_djlx in ('SK','FK') "
        "union all select fy_kmmc,'',fy_je from jxc_yyfy where fy_chk='1' and substr(gl_djh,1,2) in ('FY','SR')"));
}

// Every number that is audited now, from the document tables.
QSet<QString> auditedNumbers()
{
    QSet<QString> out;
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral(
        "select j_sn from jxc_jhd where j_status=1 union all select gl_djh from jxc_thd where th_status=1 "
        "union all select gl_djh from jxc_lsxsd where ls_status=1 union all select gl_djh from jxc_xsthd "
        "where th_status=1 union all select gl_djh from jxc_kcdbd where db_status=1 union all select gl_djh "
        "from jxc_bsd where bs_status=1 union all select gl_djh from jxc_byd where by_status=1 union all "
        "select gl_djh from jxc_kcpd where pd_status=1 union all select gl_djh from jxc_ysyfk_dj where k_check=1 "
        "union all select gl_djh from jxc_rkd where rk_status=1 union all select gl_djh from jxc_ckd "
        "where ck_status=1 union all select gl_djh from jxc_yyfy where fy_chk='1'"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        out.insert(q.fields(0).asString());
    return out;
}

// Rows per number of a books table.
QHash<QString, int> rowsByNumber(const char* table)
{
    QHash<QString, int> out;
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select gl_djh,count(*) from %1 group by gl_djh").arg(QLatin1String(table)));
    q.open();
    for (q.first(); !q.eof(); q.next())
        out.insert(q.fields(0).asString(), int(q.fields(1).asInteger()));
    return out;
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

const QString kUnthreaded = tillUnthreadedSql();
const QString kTillPending = tillPendingSql();

class BooksProperty : public BooksWorld {
protected:
    // Stock rows, goods totals and the goods ledger against the documents.
    // Stock rows, goods totals and the goods ledger against the documents; book stock
    // less current stock is what is still to arrive less what is still to leave.
    void checkStock(const QString& when)
    {
        SCOPED_TRACE(when.toStdString());
        const QMap<Key, double> expected = expectedStock();
        const QMap<Key, double> inTransit = expectedInTransit();
        const QMap<Key, double> till = expectedTillMoves();
        int stale = 0;
        for (const QString& g : stocked) {
            double total = 0;
            for (const QString& ck : warehouses()) {
                SCOPED_TRACE((g + QLatin1Char('@') + ck).toStdString());
                const double e = expected.value({g, ck}) + opened.value({g, ck});
                const double current = e - inTransit.value({g, ck});
                // the goods total moves by the till's moves only when the stock check sets it
                // from the stock rows
                total += current - till.value({g, ck}) + tillInTotals.value({g, ck});
                const bool row = !val(QStringLiteral("select 1 from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(ck)}).isEmpty();
                EXPECT_TRUE(row || (e == 0 && current == 0));
                EXPECT_NEAR(num(QStringLiteral("select kc_zsl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(ck)}), e, kEps);
                EXPECT_NEAR(num(QStringLiteral("select kc_zsl-kc_sl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(ck)}),
                            e - current, kEps)
                    << "book less current stock against what is still to arrive less what is still to leave";
                // the ledger walked in date order: each row starts where the one before ended
                db::DataSet l(&ADOConn());
                // (a till's row the program has not threaded yet holds blank figures)
                l.setSql(QStringLiteral("select gl_djh,gl_flag,gl_sl,gl_sqsl,gl_kc,") + kUnthreaded +
                         QStringLiteral(",gl_kdrq,") + kTillPending +
                         QStringLiteral(" from jxc_goodslist a where g_sn=?1 and ck_sn=?2 order by gl_kdrq,id"));
                l.addParam(g);
                l.addParam(ck);
                l.open();
                double running = 0, all = 0;
                int gaps = 0;
                QStringList trail;
                for (l.first(); !l.eof(); l.next()) {
                    const QString flag = l.fields(1).asString();
                    const double sl = l.fields(2).asFloat();
                    const bool blank = l.fields(5).asInteger() != 0;
                    all += (flag == QLatin1String("xs") || flag == QLatin1String("xt")) ? -sl : sl;
                    if (l.fields(7).asInteger() != 0)
                        continue;   // not in the figures after it yet
                    if (blank && stale++ < 3)
                        ADD_FAILURE() << "the till's row of " << l.fields(0).asString().toStdString() << " ("
                                      << l.fields(6).asString().toStdString()
                                      << ") left unthreaded by the program's postings after it";
                    const int before = gaps;
                    trail << QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(l.fields(0).asString(), flag).arg(sl)
                                 .arg(l.fields(3).asFloat()).arg(l.fields(4).asFloat()).arg(blank).arg(l.fields(6).asString());
                    if (trail.size() > 6)
                        trail.removeFirst();
                    gaps += !blank && std::abs(l.fields(3).asFloat() - running) > kEps;
                    running += (flag == QLatin1String("xs") || flag == QLatin1String("xt")) ? -sl : sl;
                    gaps += !blank && std::abs(l.fields(4).asFloat() - running) > kEps;
                    if (before == 0 && gaps > 0)
                        ADD_FAILURE() << "first gap at " << l.fields(0).asString().toStdString() << " " << flag.toStdString()
                                      << " " << sl << ": " << l.fields(3).asFloat() << " -> " << l.fields(4).asFloat()
                                      << ", recomputed " << running - ((flag == QLatin1String("xs") ||
                                                                         flag == QLatin1String("xt")) ? -sl : sl)
                                      << " -> " << running << "\n" << trail.join(QLatin1Char('\n')).toStdString();
                }
                EXPECT_EQ(gaps, 0) << "running columns off the ledger's own sums";
                EXPECT_NEAR(all, e, kEps);
            }
            EXPECT_NEAR(num(QStringLiteral("select g_kc from jxc_goods where g_sn=?1"), {p(g)}), total, kEps) << g.toStdString();
        }
    }

    // Every audited document has its goods-ledger, money-ledger and cash rows, every
    // pending one none; no such row carries a number the run did not make.
    void checkDocumentRows(const std::vector<Doc>& docs)
    {
        const QSet<QString> audited = auditedNumbers();
        const struct {
            const char* table;
            const char* what;
            QHash<QString, int> rows;
        } books[] = {{"jxc_goodslist", "goods-ledger", rowsByNumber("jxc_goodslist")},
                     {"jxc_ysyfk", "money-ledger", rowsByNumber("jxc_ysyfk")},
                     {"jxc_xjyh", "cash", rowsByNumber("jxc_xjyh")}};
        QSet<QString> known = opening;
        // the opening rows carry no number
        known.insert(QString());
        EXPECT_EQ(books[0].rows.value(QString()), unnumberedAtStart + openings) << "unnumbered goods-ledger rows";
        int wrong = 0;
        for (const Doc& d : docs) {
            known.insert(d.djh);
            const bool on = audited.contains(d.djh);
            const int expected[] = {on && hasLedgerRows(d) ? int(d.lines.size()) * (d.kind == Kind::Transfer ? 2 : 1) : 0,
                                    on && hasMoneyRow(d) ? 1 : 0, on && hasCashRow(d) ? 1 : 0};
            for (int t = 0; t < 3 && wrong <= 5; ++t)
                if (books[t].rows.value(d.djh) != expected[t]) {
                    ADD_FAILURE() << d.djh.toStdString() << " (" << (on ? "audited" : "pending") << "): "
                                  << books[t].rows.value(d.djh) << " " << books[t].what << " rows, expected "
                                  << expected[t];
                    ++wrong;
                }
        }
        for (const auto& b : books)
            for (auto it = b.rows.cbegin(); it != b.rows.cend() && wrong <= 5; ++it)
                if (!known.contains(it.key())) {
                    ADD_FAILURE() << it.value() << " " << b.what << " rows of the unknown number " << it.key().toStdString();
                    ++wrong;
                }
    }

    // Each daily close still has the receipts and returns it counted (the returns
    // taken off), and each of the till's audited slips its receipt.
    void checkCloses()
    {
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral(
            "select r.gl_djh,r.rj_sl,r.rj_je,coalesce((select sum(l.pos_sl) from jxc_posxssp l join jxc_posxsd h "
            "on h.gl_djh=l.gl_djh where h.pos_rjid=r.gl_djh),0)-coalesce((select sum(l.pos_sl) from jxc_posthsp l "
            "join jxc_posthd h on h.gl_djh=l.gl_djh where h.pos_rjid=r.gl_djh),0),coalesce((select sum(l.pos_zje) "
            "from jxc_posxssp l join jxc_posxsd h on h.gl_djh=l.gl_djh where h.pos_rjid=r.gl_djh),0)-coalesce(("
            "select sum(l.pos_zje) from jxc_posthsp l join jxc_posthd h on h.gl_djh=l.gl_djh where "
            "h.pos_rjid=r.gl_djh),0) from jxc_rjd r order by r.id"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            SCOPED_TRACE(q.fields(0).asString().toStdString());
            EXPECT_NEAR(q.fields(1).asFloat(), q.fields(3).asFloat(), kEps) << "quantity closed against its receipts";
            EXPECT_NEAR(q.fields(2).asFloat(), q.fields(4).asFloat(), kEps) << "amount closed against its receipts";
        }
        EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_lsxsd s where s.ls_dhbz=1 and s.ls_status=1 and not "
                                     "exists (select 1 from jxc_posxsd h where h.gl_djh=s.gl_djh)")),
                  QStringLiteral("0"));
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

    // Leaves a few audited slips and transfers dated from the day on as an earlier version
    // posted them, before costs followed the ledger: a slip's lines and rows at another cost
    // than its rows left at (its profit reckoned from it); a transfer's lines and both rows
    // at another price, its receiving warehouse threaded with what that brought in. Now and
    // then the rows that carry the cost keep it and only what follows them is left so: the
    // slip's lines, with the return made against the slip (its lines and rows, the slip's
    // warehouse threaded with what they brought back); the transfer's lines and receiving
    // rows. How many it left so.
    int leaveAsAnEarlierVersion(const std::vector<Doc>& docs, const std::vector<size_t>& audited, const QString& from,
                                std::mt19937& rnd)
    {
        int n = 0;
        for (size_t k = audited.size(); k-- > 0 && n < 4;) {
            const Doc& d = docs[audited[k]];
            if (d.date < from || (d.kind != Kind::Slip && d.kind != Kind::Transfer) || !isAudited(d) || rnd() % 3 != 0)
                continue;
            const char* flag = d.kind == Kind::Slip ? "xs" : "db";
            if (val(QStringLiteral("select count(*) from jxc_goodslist where gl_djh=?1 and gl_flag=?2"),
                    {p(d.djh), p(QLatin1String(flag))}) == QLatin1String("0"))
                continue;
            const db::Params ps{p(d.djh), p(0.5 + double(rnd() % 300) / 100)};
            const bool rowsKept = rnd() % 2 == 0;
            db::Transaction tr(ADOConn());
            if (d.kind == Kind::Slip) {
                execSql(QStringLiteral("update jxc_lsxssp set ls_cbj=ls_cbj+?2,ls_zcb=round((ls_cbj+?2)*ls_sl,2) "
                                       "where gl_djh=?1"),
                        ps);
                if (!rowsKept) {
                    execSql(QStringLiteral("update jxc_goodslist set gl_lr=gl_lr+gl_zcb-round((gl_cbj+?2)*gl_sl,2),"
                                           "gl_zcb=round((gl_cbj+?2)*gl_sl,2),gl_cbj=gl_cbj+?2 where gl_djh=?1 and "
                                           "gl_flag='xs'"),
                            ps);
                } else if (const QString back = val(QStringLiteral("select ls_fdmc from jxc_lsxsd where gl_djh=?1 and "
                                                                   "coalesce(ls_fdmc,'')<>''"),
                                                    {p(d.djh)});
                           !back.isEmpty()) {
                    const db::Params bs{p(back), ps[1]};
                    execSql(QStringLiteral("update jxc_xsthsp set th_cbj=th_cbj+?2,th_zcb=round((th_cbj+?2)*th_sl,2) "
                                           "where gl_djh=?1 and coalesce(id2,0)=0"),
                            bs);
                    execSql(QStringLiteral("update jxc_goodslist set gl_lr=gl_lr+gl_zcb-round((gl_cbj+?2)*gl_sl,2),"
                                           "gl_zcb=round((gl_cbj+?2)*gl_sl,2),gl_cbj=gl_cbj+?2 where gl_djh=?1 and "
                                           "gl_flag='xt' and coalesce(id2,0)=0"),
                            bs);
                    const QString on = val(QStringLiteral("select min(gl_kdrq) from jxc_goodslist where gl_djh=?1"), {p(back)});
                    for (const Line& l : d.lines)
                        if (!on.isEmpty())
                            books::rethread(l.g, d.ck, on);
                }
            } else {
                execSql(QStringLiteral("update jxc_dbsp set db_dj=db_dj+?2,db_zje=round((db_dj+?2)*db_sl,6) where gl_djh=?1"),
                        ps);
                execSql(QStringLiteral("update jxc_goodslist set gl_dj=gl_dj+?2,gl_taxdj=gl_dj+?2,gl_je=round((gl_dj+?2)*gl_sl,6),"
                                       "gl_zje=round((gl_dj+?2)*gl_sl,6) where gl_djh=?1 and gl_flag='db'") +
                            (rowsKept ? QStringLiteral(" and gl_sl>0") : QString()),
                        ps);
                for (const Line& l : d.lines)
                    books::rethread(l.g, d.ckIn, d.date);
            }
            tr.commit();
            ++n;
        }
        return n;
    }

    // Each warehouse's stock as its month rows count it: quantity and value of its stock rows.
    static QMap<QString, QPair<double, double>> stockSums()
    {
        QMap<QString, QPair<double, double>> out;
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select ck_sn,total(kc_sl),total(kc_sl*kc_cbj) from jxc_kcsp group by ck_sn"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            out.insert(q.fields(0).asString(), {q.fields(1).asFloat(), q.fields(2).asFloat()});
        return out;
    }

    // Every warehouse whose stock moved since the last look (but by the till's own write,
    // which reaches the month rows with the program's next posting there) has a month row
    // holding its stock: the row its last posting wrote, whatever the walks it set off
    // moved afterwards, in that warehouse or another.
    void checkMonthRows(const QString& tillsWarehouse)
    {
        const QMap<QString, QPair<double, double>> now = stockSums();
        for (auto it = now.begin(); it != now.end(); ++it) {
            const QPair<double, double> was = monthChecked.value(it.key(), {0, 0});
            if (it.key() == tillsWarehouse ||
                (std::abs(was.first - it->first) < kEps && std::abs(was.second - it->second) < kEps))
                continue;
            ++monthRowsChecked;
            db::DataSet q(&ADOConn());
            q.setSql(QStringLiteral("select js_rq,js_sl,js_zje from jxc_kcjs where ck_sn=?1 order by js_rq"));
            q.addParam(it.key());
            q.open();
            QStringList rows;
            bool held = false;
            for (q.first(); !q.eof(); q.next()) {
                held = held || (std::abs(q.fields(1).asFloat() - it->first) < kEps &&
                                std::abs(q.fields(2).asFloat() - it->second) < 0.0005);
                rows << q.fields(0).asString() + QLatin1Char(' ') + q.fields(1).asString() + QLatin1Char('/') +
                            q.fields(2).asString();
            }
            EXPECT_TRUE(held) << "warehouse " << it.key().toStdString() << " holds " << it->first << " worth "
                              << it->second << "; its month rows: " << rows.join(QStringLiteral(", ")).toStdString();
        }
        monthChecked = now;
    }

    // After 重新计算 every warehouse's last month row holds its stock rows' quantity and
    // value, to the cent, as after a posting; each earlier row from the month it started
    // the ledger's quantity and value at that month's end (the last rows of its goods up to
    // then): no row holds pieces of one kind of stock at the value of another.
    void checkMonthRowsRecomputed(const QString& fromMonth)
    {
        const QMap<QString, QPair<double, double>> now = stockSums();
        // the ledger's rows of each goods and warehouse with a stock row, in order
        struct Held {
            QString date;
            double kc, kczje;
        };
        QHash<QPair<QString, QString>, std::vector<Held>> ledger;
        {
            db::DataSet l(&ADOConn());
            l.setSql(QStringLiteral("select g_sn,ck_sn,gl_kdrq,gl_kc,gl_kczje from jxc_goodslist l where g_sn<>'00000000' "
                                    "and exists (select 1 from jxc_kcsp b where b.g_sn=l.g_sn and b.ck_sn=l.ck_sn) "
                                    "order by gl_kdrq,id"));
            l.open();
            for (l.first(); !l.eof(); l.next())
                ledger[{l.fields(0).asString(), l.fields(1).asString()}].push_back(
                    {l.fields(2).asString(), l.fields(3).asFloat(), l.fields(4).asFloat()});
        }
        // the warehouse's pieces and value at the month's end: its goods' last rows before
        // the next month's first day
        const auto atMonthEnd = [&ledger](const QString& ck, const QString& month) {
            const QString next = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"))
                                     .addMonths(1)
                                     .toString(QStringLiteral("yyyy-MM-dd"));
            QPair<double, double> sum{0, 0};
            for (auto it = ledger.cbegin(); it != ledger.cend(); ++it) {
                if (it.key().second != ck)
                    continue;
                const Held* last = nullptr;
                for (const Held& r : it.value()) {
                    if (r.date >= next)
                        break;
                    last = &r;
                }
                if (last) {
                    sum.first += last->kc;
                    sum.second += last->kczje;
                }
            }
            return sum;
        };
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral(
            "select m.ck_sn,m.js_rq,m.js_sl,m.js_zje,m.js_rq=(select max(n.js_rq) from jxc_kcjs n where n.ck_sn=m.ck_sn) "
            "from jxc_kcjs m where m.js_rq>=?1 or m.js_rq=(select max(n.js_rq) from jxc_kcjs n where n.ck_sn=m.ck_sn) "
            "order by m.ck_sn,m.js_rq"));
        q.addParam(fromMonth);
        q.open();
        QSet<QString> last;
        for (q.first(); !q.eof(); q.next()) {
            const QString ck = q.fields(0).asString();
            const bool isLast = q.fields(4).asInteger() != 0;
            const double sl = q.fields(2).asFloat(), zje = q.fields(3).asFloat();
            const QPair<double, double> want = isLast ? now.value(ck, {0, 0}) : atMonthEnd(ck, q.fields(1).asString());
            ++monthRowsChecked;
            if (isLast)
                last.insert(ck);
            EXPECT_TRUE(std::abs(sl - want.first) < kEps && std::abs(zje - want.second) < 0.005)
                << "after 重新计算 the month row " << q.fields(1).asString().toStdString() << " of warehouse "
                << ck.toStdString() << " holds " << sl << " worth " << zje << ", "
                << (isLast ? "its stock rows " : "the ledger at the month's end ") << want.first << " worth "
                << want.second;
        }
        for (auto it = now.begin(); it != now.end(); ++it)
            if (!last.contains(it.key()) && (std::abs(it->first) > kEps || std::abs(it->second) > 0.005))
                ADD_FAILURE() << "after 重新计算 warehouse " << it.key().toStdString() << " holds " << it->first
                              << " worth " << it->second << " in no month row";
        monthChecked = now;
    }

    void checkAll(const std::vector<Doc>& docs, const QString& when)
    {
        checkStock(when);
        checkCosts(stocked, warehouses(), costCounts);
        checkDocumentRows(docs);
        checkParties();
        checkCash();
        checkCloses();
    }

    void run(unsigned seed, int count);

    QSet<QString> opening;   // numbers of the prepared file's own rows
    int unnumberedAtStart = 0;
    QStringList stocked;                 // the goods documents pick from: the shop's and the new titles
    QMap<Key, double> opened;            // opening stock per goods and warehouse
    int openings = 0;
    CostCounts costCounts;
    QMap<Key, double> tillInTotals;      // the till's moves as the last stock check took them into the goods totals
    QMap<QString, QPair<double, double>> monthChecked;   // each warehouse's stock at the last look at its month rows
    int monthRowsChecked = 0;
};

void BooksProperty::run(unsigned seed, int count)
{
    std::mt19937 rnd(seed);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rnd)); };
    auto chance = [&](double x) { return std::uniform_real_distribution<double>(0, 1)(rnd) < x; };
    auto price = [&] { return (100 + pick(4900)) / 100.0; };
    // the costs set by hand and what follows them draw from their own sequence
    std::mt19937 costRnd(seed + 1);
    auto costPick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(costRnd)); };
    auto costChance = [&](double x) { return std::uniform_real_distribution<double>(0, 1)(costRnd) < x; };
    auto costPrice = [&] { return (100 + costPick(4900)) / 100.0; };
    // the documents taken back in the middle of their day, and the till's first rows,
    // from theirs
    std::mt19937 placeRnd(seed + 3);
    auto placeChance = [&](double x) { return std::uniform_real_distribution<double>(0, 1)(placeRnd) < x; };
    auto placePick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(placeRnd)); };
    auto placePrice = [&] { return (100 + placePick(4900)) / 100.0; };
    // and the stock checks from theirs
    std::mt19937 checkRnd(seed + 2);
    auto checkPick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(checkRnd)); };
    auto checkChance = [&](double x) { return std::uniform_real_distribution<double>(0, 1)(checkRnd) < x; };
    // and the slips returned whole from theirs
    std::mt19937 returnRnd(seed + 3);
    auto returnPick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(returnRnd)); };
    auto returnChance = [&](double x) { return std::uniform_real_distribution<double>(0, 1)(returnRnd) < x; };

    // receipts, returns, slips, customer returns, transfers, loss, overflow, stock-takes,
    // collections, payments, goods receipts, goods issues, receivables, payables,
    // expenses, income, the till's slips, collections and payments against documents
    const int weights[kKinds] = {16, 5, 20, 5, 7, 4, 4, 5, 7, 7, 9, 9, 3, 3, 3, 3, 6, 4, 4};
    std::discrete_distribution<int> kindOf(std::begin(weights), std::end(weights));

    opening.clear();
    for (const char* table : {"jxc_goodslist", "jxc_ysyfk", "jxc_xjyh"})
        for (const QString& n : rowsByNumber(table).keys())
            opening.insert(n);
    unnumberedAtStart = rowsByNumber("jxc_goodslist").value(QString());
    stocked = goods();
    opened.clear();
    openings = 0;
    costCounts = {};
    int newTitles = 0, costsSet = 0, reAuditedAfterCost = 0, backDatedAfterCost = 0, tillReturns = 0, recomputes = 0;
    int reAuditedUnchanged = 0, backDatedBeforeSales = 0, farReturns = 0, returnedWhole = 0, backDatedBeforeReturned = 0,
        returnedBeforeSlip = 0;
    // re-audited unchanged with a row of the document not the last of its day, and of
    // those with a cost set by hand before and after it; the till's first rows of a
    // warehouse threaded by a slip of the program right after them
    int reAuditedMidDay = 0, reAuditedBetweenCosts = 0, tillFirstRows = 0, reAuditedFirstRows = 0;
    int reAuditedFirstOfGoods = 0;
    // the goods a step moved: their costs are checked after it
    QSet<QString> touched;
    tillInTotals.clear();
    monthChecked = stockSums();
    monthRowsChecked = 0;
    // documents left as an earlier version posted them, for 重新计算 to put right
    std::mt19937 staleRnd(seed + 3);
    int staled = 0;

    const QDate today = QDate::currentDate();
    // The clock reaches today about half-way: from there on stock-takes of
    // goods whose rest was cancelled (dated today) can be audited again.
    const QDate start = today.addDays(-count / 60);
    QDate clock = start;
    std::vector<Doc> docs;
    QHash<QString, size_t> byNumber;
    std::vector<size_t> pending, audited;
    int backDated = 0, unAudits = 0, refusedUnAudits = 0, lateAudits = 0;
    int cancellations = 0, cancelledUnAudits = 0, refusedCancelledUnAudits = 0, closes = 0;
    int auditedKinds[kKinds] = {}, unAuditedKinds[kKinds] = {};

    // JXC_BOOKS_TRACE=1 prints every step's postings, to follow a seed's failure back
    const bool tracing = qEnvironmentVariableIntValue("JXC_BOOKS_TRACE") != 0;
    int step = 0;
    auto trace = [&](const char* what, const QString& text) {
        if (tracing)
            std::printf("%5d %-10s %s\n", step, what, qPrintable(text));
    };
    auto described = [](const Doc& d) {
        QStringList lines;
        for (const Line& l : d.lines)
            lines << QStringLiteral("%1 %2 at %3").arg(l.g).arg(l.sl).arg(l.dj);
        return QStringLiteral("%1 %2 %3%4%5: %6")
            .arg(d.djh, d.date, d.ck, d.kind == Kind::Transfer ? QStringLiteral("->") + d.ckIn : QString(),
                 d.direct ? QString() : QStringLiteral(" (not at once)"), lines.join(QStringLiteral(", ")));
    };
    auto touch = [&](const Doc& d) {
        for (const Line& l : d.lines)
            touched.insert(l.g);
    };
    auto auditDoc = [&](size_t i) {
        touch(docs[i]);
        audit(docs[i]);
        trace(isAudited(docs[i]) ? "audit" : "refused", described(docs[i]));
        if (isAudited(docs[i])) {
            audited.push_back(i);
            ++auditedKinds[int(docs[i].kind)];
        }
    };
    auto add = [&](const Doc& d) {
        touch(d);
        docs.push_back(d);
        byNumber.insert(d.djh, docs.size() - 1);
        return docs.size() - 1;
    };
    // Un-audits the audited document at that place of the audited list; false when refused.
    auto unAuditAt = [&](size_t at) {
        const size_t i = audited[at];
        touch(docs[i]);
        if (!unAudit(docs[i]) || isAudited(docs[i])) {
            trace("no un-audit", docs[i].djh);
            return false;
        }
        trace("un-audit", described(docs[i]));
        ++unAuditedKinds[int(docs[i].kind)];
        audited.erase(audited.begin() + long(at));
        // the till audits its own slips: one taken back is gone from its count
        if (docs[i].kind != Kind::TillSlip)
            pending.push_back(i);
        return true;
    };
    // A recent audited document of one of the kinds, kept to those whose goods did not
    // arrive or leave at once when `open`; -1 when there is none.
    auto recent = [&](std::initializer_list<Kind> kinds, bool open) -> long {
        std::vector<size_t> found;
        for (size_t k = audited.size(); k-- > 0 && found.size() < 20 && audited.size() - k <= 80;) {
            const Doc& d = docs[audited[k]];
            if (std::find(kinds.begin(), kinds.end(), d.kind) != kinds.end() && (!open || !d.direct))
                found.push_back(audited[k]);
        }
        return found.empty() ? -1 : long(found[size_t(pick(int(found.size())))]);
    };
    // The open lines of an audited purchase receipt or slip: line id, goods, what is open.
    auto openLines = [&](const Doc& d) {
        const bool purchase = d.kind == Kind::Receipt;
        db::DataSet q(&ADOConn());
        q.setSql(purchase ? QStringLiteral("select id,g_sn,round(jh_sl-jh_rksl-jh_qxsl,6) from jxc_jhsp where j_sn=?1 and "
                                           "jh_sl>jh_rksl+jh_qxsl order by id")
                          : QStringLiteral("select id,g_sn,round(coalesce(ls_sl,0)-coalesce(ls_cksl,0)-coalesce(ls_qxsl,0),6) "
                                           "from jxc_lsxssp where gl_djh=?1 and round(coalesce(ls_sl,0),6)>"
                                           "round(coalesce(ls_cksl,0)+coalesce(ls_qxsl,0),6) order by id"));
        q.addParam(d.djh);
        q.open();
        std::vector<Line> out;
        for (q.first(); !q.eof(); q.next())
            out.push_back({q.fields(1).asString(), q.fields(2).asFloat(), 0, q.fields(0).asInteger()});
        return out;
    };

    auto hasStockRow = [&](const QString& g, const QString& ck) {
        return !val(QStringLiteral("select 1 from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(ck)}).isEmpty();
    };
    // Opening stock (期初建账) of the goods in a warehouse that has none of it yet: dated
    // today, so documents dated earlier and entered later sort before it.
    auto openStock = [&](const QString& g, const QString& ck) {
        const double q = 1 + pick(20);
        if (qcjz::addOpening(g, ck, ck == warehouses()[0] ? QStringLiteral("主仓库") : QStringLiteral("分仓库"), q,
                             price())) {
            trace("opening", QStringLiteral("%1 %2: %3").arg(g, ck).arg(q));
            opened[{g, ck}] += q;
            ++openings;
        }
    };
    // 修改均价: right after it the average of each warehouse it reaches is the cost, and
    // the stock row reads it.
    auto setCostByHand = [&](const QString& g, const QString& ck, std::optional<double> given = std::nullopt) {
        const double cost = given ? *given : costPrice();
        stocktools::setAverageCost(g, ck, cost);
        trace("cost", QStringLiteral("%1 %2: %3").arg(g, ck).arg(cost));
        touched.insert(g);
        for (const QString& w : warehouses())
            if ((ck == QLatin1String("-1") || ck == w) && hasStockRow(g, w)) {
                EXPECT_NEAR(num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(w)}),
                            db::roundHalfAway(cost, 3), 0.0005 + kEps)
                    << "the cost set by hand on " << g.toStdString() << "@" << w.toStdString();
            }
        ++costsSet;
    };
    // Un-audits the audited document at that place of the audited list and audits it again
    // at once, unchanged: no figure of the books may move, and each of its ledger rows
    // comes back to its place (its id), wherever it stood in its day, before or after
    // costs set by hand there (a row that is the first of its warehouse too: it leaves at
    // the goods' average of its place, and the first of its goods in every warehouse the
    // cost it left at before). Not where the till has a row waiting for the program's
    // thread in its goods.
    // Not a cancellation of the rest: its un-audit opens the rest again and unlinks it,
    // so what is audited again is a plain return, no longer the same document.
    // False when it was not tried or a gate refused.
    auto reAuditUnchanged = [&](size_t at) {
        const size_t i = audited[at];
        const Doc& d = docs[i];
        const bool cancellation =
            (d.kind == Kind::PurchaseReturn || d.kind == Kind::CustomerReturn) && !d.origin.isEmpty();
        if (!hasLedgerRows(d) || d.kind == Kind::TillSlip || cancellation ||
            val(QStringLiteral("select count(*) from jxc_goodslist a where a.gl_djh=?1"), {p(d.djh)}) == QLatin1String("0") ||
            val(QStringLiteral("select count(*) from jxc_goodslist a where a.gl_djh=?1 and "
                               "exists (select 1 from jxc_goodslist b where b.g_sn=a.g_sn and ") +
                    QString(kUnthreaded).replace(QLatin1String("gl_"), QLatin1String("b.gl_")) + QStringLiteral(")"),
                {p(d.djh)}) != QLatin1String("0"))
            return false;
        // now and then a cost set by hand after it first, in the goods and warehouse of one
        // of its rows
        if (placeChance(0.5)) {
            const QString g = val(QStringLiteral("select g_sn||'|'||ck_sn from jxc_goodslist where gl_djh=?1 and "
                                                 "g_sn<>'00000000' order by id limit 1"),
                                  {p(d.djh)});
            const int bar = int(g.indexOf(QLatin1Char('|')));
            if (bar > 0)
                setCostByHand(g.left(bar), g.mid(bar + 1), placePrice());
        }
        // a row with another after it in its day, and one with a cost set by hand before
        // it and after it in its goods and warehouse
        const bool midDay =
            val(QStringLiteral("select count(*) from jxc_goodslist a where a.gl_djh=?1 and exists (select 1 from "
                               "jxc_goodslist b where b.g_sn=a.g_sn and b.ck_sn=a.ck_sn and b.gl_kdrq=a.gl_kdrq and "
                               "b.id>a.id)"),
                {p(d.djh)}) != QLatin1String("0");
        const bool betweenCosts =
            midDay && !val(QStringLiteral("select 1 from sqlite_master where name='jxc_cbj_set'")).isEmpty() &&
            val(QStringLiteral("select count(*) from jxc_goodslist a where a.gl_djh=?1 and exists (select 1 from "
                               "jxc_cbj_set c where c.g_sn=a.g_sn and c.ck_sn=a.ck_sn and (c.gl_kdrq<a.gl_kdrq or "
                               "(c.gl_kdrq=a.gl_kdrq and c.gl_id<a.id))) and exists (select 1 from jxc_cbj_set c where "
                               "c.g_sn=a.g_sn and c.ck_sn=a.ck_sn and (c.gl_kdrq>a.gl_kdrq or (c.gl_kdrq=a.gl_kdrq and "
                               "c.gl_id>=a.id)))"),
                {p(d.djh)}) != QLatin1String("0");
        const bool firstRow =
            val(QStringLiteral("select count(*) from jxc_goodslist a where a.gl_djh=?1 and not exists (select 1 from "
                               "jxc_goodslist b where b.g_sn=a.g_sn and b.ck_sn=a.ck_sn and (b.gl_kdrq<a.gl_kdrq or "
                               "(b.gl_kdrq=a.gl_kdrq and b.id<a.id)))"),
                {p(d.djh)}) != QLatin1String("0");
        // ...and of its goods in every warehouse
        const bool firstOfGoods =
            val(QStringLiteral("select count(*) from jxc_goodslist a where a.gl_djh=?1 and not exists (select 1 from "
                               "jxc_goodslist b where b.g_sn=a.g_sn and b.gl_djh is not a.gl_djh and "
                               "(b.gl_kdrq<a.gl_kdrq or (b.gl_kdrq=a.gl_kdrq and b.id<a.id)))"),
                {p(d.djh)}) != QLatin1String("0");
        const QString rowsSql = QStringLiteral("select group_concat(id||' '||g_sn||' '||ck_sn||' '||gl_kdrq,', ') from "
                                               "(select * from jxc_goodslist where gl_djh=?1 order by id)");
        const QString places = val(rowsSql, {p(d.djh)});
        const Figures before = figures(d.djh);
        if (!unAuditAt(at))
            return false;
        pending.pop_back();
        auditDoc(i);
        if (!isAudited(d)) {
            pending.push_back(i);
            return false;
        }
        SCOPED_TRACE("un-audited and audited again unchanged: " + d.djh.toStdString());
        expectSameFigures(before, figures(d.djh));
        EXPECT_EQ(val(rowsSql, {p(d.djh)}), places) << "the document's rows came back elsewhere";
        ++reAuditedUnchanged;
        reAuditedMidDay += midDay;
        reAuditedBetweenCosts += betweenCosts;
        reAuditedFirstRows += firstRow;
        reAuditedFirstOfGoods += firstOfGoods;
        return true;
    };
    // The receipt at that place of the audited list taken back and audited again after a
    // cost set by hand in its goods (unchanged, or changed where it could not be tried so);
    // false when a gate refused.
    auto reAuditReceipt = [&](size_t k) {
        const size_t i = audited[k];
        if (reAuditUnchanged(k)) {
            ++reAuditedAfterCost;
            return true;
        }
        if (!isAudited(docs[i]) || !unAuditAt(k))
            return false;
        pending.pop_back();
        auditDoc(i);
        ++reAuditedAfterCost;
        return true;
    };

    for (int n = 0; n < count; ++n) {
        step = n;
        if (chance(1.0 / 30) && clock < today)
            clock = clock.addDays(1);

        // now and then a new title arrives with its opening stock, or a warehouse opens a
        // title it did not hold yet
        if (chance(1.0 / 50)) {
            QString g;
            for (const QString& c : stocked)
                for (const QString& ck : warehouses())
                    if (g.isEmpty() && stocked.indexOf(c) >= goods().size() && !hasStockRow(c, ck) && chance(0.5))
                        g = c;
            if (g.isEmpty()) {
                g = QStringLiteral("1009%1").arg(++newTitles, 4, 10, QLatin1Char('0'));
                execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_kc,g_cgpl,g_xspl,g_pjjj,g_scjj,"
                                       "g_jj,g_sj) values (?1,?2,'JM','本',0,0,0,0,0,?3,?4)"),
                        {p(g), p(QStringLiteral("新书") + QString::number(newTitles)), p(price()), p(price() + 5)});
                stocked << g;
            }
            for (const QString& ck : warehouses())
                if (!hasStockRow(g, ck)) {
                    touched.insert(g);
                    openStock(g, ck);
                    break;
                }
        }
        // and a cost set by hand, in one warehouse or in all; then now and then a receipt of
        // the goods taken back and audited again at once, or one dated back before the cost
        if (costChance(1.0 / 30)) {
            const QString g = stocked[costPick(int(stocked.size()))];
            const QString ck = costChance(0.2) ? QStringLiteral("-1") : warehouses()[costPick(2)];
            if (ck == QLatin1String("-1") || hasStockRow(g, ck)) {
                setCostByHand(g, ck);
                const QString w = ck == QLatin1String("-1") ? warehouses()[costPick(2)] : ck;
                if (costChance(0.4)) {
                    for (size_t k = audited.size(); k-- > 0 && audited.size() - k <= 80;) {
                        const Doc& r = docs[audited[k]];
                        if (r.kind != Kind::Receipt || r.ck != w ||
                            std::none_of(r.lines.begin(), r.lines.end(), [&](const Line& l) { return l.g == g; }))
                            continue;
                        if (reAuditReceipt(k))
                            break;
                        // a gate refused (a stock-take after it): an earlier one
                    }
                }
                if (costChance(0.4)) {
                    Doc d;
                    d.kind = Kind::Receipt;
                    d.date = std::max(start, clock.addDays(-1 - costPick(20))).toString(QStringLiteral("yyyy-MM-dd"));
                    d.ck = w;
                    d.party = suppliers()[costPick(2)];
                    d.account = accounts()[costPick(3)];
                    d.direct = costChance(0.5);
                    d.lines.push_back({g, double(1 + costPick(12)), costPrice()});
                    d.paid = costPick(2) == 0 ? 0 : d.lines[0].sl * d.lines[0].dj;
                    write(d);
                    auditDoc(add(d));
                    ++backDatedAfterCost;
                }
            }
        }

        // a receipt, slip or return of a recent audited slip's goods dated before it: the
        // slip's ledger row leaves at another average, and its line's cost follows
        if (chance(1.0 / 25)) {
            const long o = recent({Kind::Slip}, false);
            if (o >= 0 && QDate::fromString(docs[size_t(o)].date, QStringLiteral("yyyy-MM-dd")) > start) {
                const Doc& s = docs[size_t(o)];
                Doc d;
                const Kind kinds[] = {Kind::Receipt, Kind::Receipt, Kind::Slip, Kind::PurchaseReturn, Kind::CustomerReturn};
                d.kind = kinds[pick(5)];
                d.date = std::max(start, QDate::fromString(s.date, QStringLiteral("yyyy-MM-dd")).addDays(-1 - pick(3)))
                             .toString(QStringLiteral("yyyy-MM-dd"));
                d.ck = s.ck;
                const bool supplier = d.kind == Kind::Receipt || d.kind == Kind::PurchaseReturn;
                d.party = (supplier ? suppliers() : customers())[pick(2)];
                d.account = accounts()[pick(3)];
                d.direct = true;
                d.lines.push_back({s.lines[0].g, double(1 + pick(12)), price()});
                write(d);
                auditDoc(add(d));
                ++backDatedBeforeSales;
            }
        }
        // a recent audited slip returned whole (整单退货), and now and then a receipt of its
        // goods dated back before the slip: the return comes back at the cost the slip's
        // goods left at, and follows it
        if (returnChance(1.0 / 40)) {
            std::vector<size_t> slips;
            for (size_t k = audited.size(); k-- > 0 && audited.size() - k <= 80;) {
                const Doc& s = docs[audited[k]];
                if (s.kind == Kind::Slip && s.direct &&
                    val(QStringLiteral("select coalesce(ls_th,0) from jxc_lsxsd where gl_djh=?1"), {p(s.djh)}) == QLatin1String("0"))
                    slips.push_back(audited[k]);
            }
            // mostly on a later day, now and then on the slip's day or before it: a return
            // standing before its slip comes back at the average
            const Doc s = slips.empty() ? Doc() : docs[slips[size_t(returnPick(int(slips.size())))]];
            const QDate sold = QDate::fromString(s.date, QStringLiteral("yyyy-MM-dd"));
            if (!slips.empty() && sold < clock) {
                const QDate on = std::max(start, std::min(clock, sold.addDays(returnPick(7) - 2)));
                const Doc back = returnWhole(s, on.toString(QStringLiteral("yyyy-MM-dd")), false);
                if (!back.djh.isEmpty()) {
                    auditDoc(add(back));
                    ++returnedWhole;
                    if (on < sold)
                        ++returnedBeforeSlip;
                    if (returnChance(0.5) && sold > start) {
                        Doc d;
                        d.kind = Kind::Receipt;
                        d.date = std::max(start, sold.addDays(-1 - returnPick(3))).toString(QStringLiteral("yyyy-MM-dd"));
                        d.ck = s.ck;
                        d.party = suppliers()[returnPick(2)];
                        d.account = accounts()[returnPick(3)];
                        d.lines.push_back({s.lines[0].g, double(1 + returnPick(12)), (100 + returnPick(4900)) / 100.0});
                        write(d);
                        auditDoc(add(d));
                        ++backDatedBeforeReturned;
                    }
                }
            }
        }
        // a purchase return of most of what a warehouse holds at a price far from its
        // average: what stays keeps the average
        if (chance(1.0 / 40)) {
            const QString g = stocked[pick(int(stocked.size()))];
            const QString ck = warehouses()[pick(2)];
            const double onHand = num(QStringLiteral("select kc_sl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(ck)});
            const double cost = num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(ck)});
            if (onHand >= 3 && cost > 0.05) {
                Doc d;
                d.kind = Kind::PurchaseReturn;
                d.date = (chance(0.3) ? std::max(start, clock.addDays(-1 - pick(5))) : clock).toString(QStringLiteral("yyyy-MM-dd"));
                d.ck = ck;
                d.party = suppliers()[pick(2)];
                d.account = accounts()[pick(3)];
                const double far = chance(0.5) ? cost * (4 + pick(7)) : cost / (5 + pick(6));
                d.lines.push_back({g, std::floor(onHand) - 1 - pick(2), std::max(0.01, db::roundHalfAway(far, 2))});
                write(d);
                auditDoc(add(d));
                ++farReturns;
            }
        }
        // an audited document taken back and audited again unchanged
        if (!audited.empty() && chance(1.0 / 30)) {
            const size_t from = audited.size() - 1 - size_t(pick(int(qMin<size_t>(audited.size(), 40))));
            for (size_t k = from + 1; k-- > 0 && from - k < 10;)
                if (reAuditUnchanged(k))
                    break;
        }

        // now and then a document in the middle of its day between costs set by hand: a cost
        // set, the document and a receipt of its goods after it on its day, a cost set
        // again, and the document taken back and audited again unchanged
        if (placeChance(1.0 / 40)) {
            const QString g = stocked[placePick(int(stocked.size()))];
            const QString w = warehouses()[placePick(2)];
            if (hasStockRow(g, w) &&
                num(QStringLiteral("select kc_sl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(g), p(w)}) > 4) {
                setCostByHand(g, w, placePrice());
                auto posted = [&](Kind kind, double sl) {
                    Doc m;
                    m.kind = kind;
                    m.date = clock.toString(QStringLiteral("yyyy-MM-dd"));
                    m.ck = w;
                    m.ckIn = warehouses()[w == warehouses()[0] ? 1 : 0];
                    m.party = (kind == Kind::Receipt ? suppliers() : customers())[0];
                    m.account = accounts()[0];
                    m.lines.push_back({g, sl, placePrice()});
                    write(m);
                    const size_t k = add(m);
                    auditDoc(k);
                    if (!isAudited(docs[k]))
                        pending.push_back(k);
                    return isAudited(docs[k]);
                };
                const Kind kinds[] = {Kind::Slip, Kind::Receipt, Kind::Transfer, Kind::Loss};
                if (posted(kinds[placePick(4)], 1 + placePick(3))) {
                    const size_t at = audited.size() - 1;
                    if (posted(Kind::Receipt, 1 + placePick(5))) {
                        setCostByHand(g, w, placePrice());
                        reAuditUnchanged(at);
                    }
                }
            }
        }

        // now and then an un-audit of a recent document, or the audit of one left pending
        if (!audited.empty() && chance(0.08)) {
            const size_t at = audited.size() - 1 - size_t(pick(int(qMin<size_t>(audited.size(), 30))));
            if (unAuditAt(at))
                ++unAudits;
            else
                ++refusedUnAudits;
        }
        if (!pending.empty() && chance(0.12)) {
            const size_t at = size_t(pick(int(pending.size())));
            const size_t i = pending[at];
            pending.erase(pending.begin() + long(at));
            ++lateAudits;
            auditDoc(i);
        }

        // the rest of a purchase or slip cancelled, and its document offered for un-audit
        if (chance(0.015)) {
            const long o = recent({Kind::Receipt, Kind::Slip}, true);
            if (o >= 0) {
                const Doc origin = docs[size_t(o)];
                const bool purchase = origin.kind == Kind::Receipt;
                Doc c;
                c.kind = purchase ? Kind::PurchaseReturn : Kind::CustomerReturn;
                c.djh = purchase ? cancelCgjhRest(origin.djh) : cancelSlipRest(origin.djh);
                if (!c.djh.isEmpty()) {
                    ++cancellations;
                    c.date = today.toString(QStringLiteral("yyyy-MM-dd"));
                    c.ck = origin.ck;
                    c.party = origin.party;
                    c.origin = origin.djh;
                    db::DataSet q(&ADOConn());
                    q.setSql(purchase ? QStringLiteral("select g_sn,th_sl,th_dj from jxc_thsp where gl_djh=?1 order by id")
                                      : QStringLiteral("select g_sn,th_sl,th_dj from jxc_xsthsp where gl_djh=?1 order by id"));
                    q.addParam(c.djh);
                    q.open();
                    for (q.first(); !q.eof(); q.next())
                        c.lines.push_back({q.fields(0).asString(), q.fields(1).asFloat(), q.fields(2).asFloat()});
                    q.close();
                    audited.push_back(add(c));
                    if (chance(0.5)) {
                        const auto at = std::find(audited.begin(), audited.end(), byNumber.value(origin.djh));
                        if (at != audited.end() && unAuditAt(size_t(at - audited.begin())))
                            ++cancelledUnAudits;
                        else
                            ++refusedCancelledUnAudits;
                    }
                }
            }
        }
        // 库存核对 → 重新计算 of every warehouse from a day of the run: the ledger threaded
        // again from there, the goods totals set from the stock rows
        if (checkChance(1.0 / 150)) {
            const int days = int(start.daysTo(clock));
            const QString from = start.addDays(checkPick(days + 1)).toString(QStringLiteral("yyyy-MM-dd"));
            if (std::uniform_int_distribution<int>(0, 1)(staleRnd) == 0)
                staled += leaveAsAnEarlierVersion(docs, audited, from, staleRnd);
            stocktools::recompute(from, QString());
            trace("recompute", from);
            checkMonthRowsRecomputed(from.left(7));
            tillInTotals = expectedTillMoves();
            ++recomputes;
            for (const QString& g : stocked)
                touched.insert(g);
        }
        // the till's receipts closed for the day
        if (chance(1.0 / 60) && hasOpenPosDocs()) {
            postPosDailyClose(getNewDjh(QStringLiteral("jxc_rjd"), QStringLiteral("gl_djh"), QStringLiteral("RJ")),
                              QStringLiteral("admin"), today.toString(QStringLiteral("yyyy-MM-dd")));
            ++closes;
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
        const bool supplierSide = d.kind == Kind::Receipt || d.kind == Kind::PurchaseReturn || d.kind == Kind::Payment ||
                                  d.kind == Kind::Payable;
        d.party = (supplierSide ? suppliers() : customers())[pick(2)];
        d.account = accounts()[pick(3)];
        d.jsfs = chance(0.1) ? 0 : 1;
        d.direct = chance(0.5);
        switch (d.kind) {
        case Kind::GoodsReceipt:
        case Kind::GoodsIssue: {
            const long o = recent({d.kind == Kind::GoodsReceipt ? Kind::Receipt : Kind::Slip}, true);
            if (o < 0)
                continue;
            d.origin = docs[size_t(o)].djh;
            for (Line l : openLines(docs[size_t(o)]))
                if (d.lines.empty() || chance(0.7)) {
                    l.sl = 1 + pick(int(l.sl));   // part or all of what is open
                    d.lines.push_back(l);
                }
            if (d.lines.empty())
                continue;
            break;
        }
        case Kind::DocCollection:
        case Kind::DocPayment: {
            const long o = d.kind == Kind::DocCollection ? recent({Kind::Slip, Kind::CustomerReturn}, false)
                                                         : recent({Kind::Receipt, Kind::PurchaseReturn}, false);
            if (o < 0 || !isAudited(docs[size_t(o)]))
                continue;
            d.origin = docs[size_t(o)].djh;
            d.paid = price() * (1 + pick(5));
            break;
        }
        case Kind::Collection:
        case Kind::Payment:
        case Kind::Receivable:
        case Kind::Payable:
            d.paid = price() * (1 + pick(10));
            break;
        case Kind::Expense:
        case Kind::Income: {
            d.paid = price() * (1 + pick(5));
            if (chance(0.25))
                d.account = fyjsr::kNoAccount;
            // the shop's own entry may name a document it belongs with
            const long o = recent({Kind::Receipt, Kind::PurchaseReturn, Kind::Slip, Kind::CustomerReturn}, false);
            if (o >= 0 && chance(0.5))
                d.note = QStringLiteral("补记") + docs[size_t(o)].djh + QStringLiteral("的差额");
            break;
        }
        default: {
            // the till's own goods table knows only the shop's titles, and it sells from
            // the stock rows it has; now and then it takes goods back
            QStringList chosen = stocked;
            if (d.kind == Kind::TillSlip) {
                chosen.clear();
                for (const QString& g : goods())
                    if (hasStockRow(g, d.ck))
                        chosen << g;
                d.direct = chance(0.75);
            }
            std::shuffle(chosen.begin(), chosen.end(), rnd);
            const int lines = std::min<int>(1 + pick(3), int(chosen.size()));
            if (lines == 0)
                continue;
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
        }
        // now and then the till's sale is dated the day before the first row of its first
        // goods in the warehouse, so that its row is the first there
        const bool tillFirst = d.kind == Kind::TillSlip && d.direct && placeChance(0.3);
        QString firstDay;   // the day of the first row there before the till's
        if (tillFirst) {
            firstDay = val(QStringLiteral("select min(gl_kdrq) from jxc_goodslist where g_sn=?1 and ck_sn=?2"),
                           {p(d.lines[0].g), p(d.ck)})
                           .left(10);
            if (!firstDay.isEmpty())
                d.date = QDate::fromString(firstDay, QStringLiteral("yyyy-MM-dd"))
                             .addDays(-1)
                             .toString(QStringLiteral("yyyy-MM-dd"));
        }
        write(d);
        const size_t i = add(d);
        const double auditNow = d.kind == Kind::StockTake ? 0.3 : 0.85;
        if (d.kind == Kind::TillSlip) {
            trace("till", described(d));
            audited.push_back(i);
            tillReturns += !d.direct;
            ++auditedKinds[int(d.kind)];
        } else if (chance(auditNow)) {
            auditDoc(i);
        } else {
            pending.push_back(i);
        }
        // The till's sale the first row of its goods in the warehouse, with no cost set by
        // hand there before it: the program's slip of the goods there on the next day (the
        // day of the row that was first) threads it, and it leaves at the goods' average
        // (before any row the walk has no other).
        if (tillFirst && !firstDay.isEmpty()) {
            const QString g = d.lines[0].g;
            const bool first =
                val(QStringLiteral("select count(*) from jxc_goodslist a where a.gl_djh=?1 and a.g_sn=?2 and a.ck_sn=?3 "
                                   "and not exists (select 1 from jxc_goodslist b where b.g_sn=a.g_sn and "
                                   "b.ck_sn=a.ck_sn and (b.gl_kdrq<a.gl_kdrq or (b.gl_kdrq=a.gl_kdrq and b.id<a.id)))"),
                    {p(d.djh), p(g), p(d.ck)}) != QLatin1String("0");
            const bool handCost =
                !val(QStringLiteral("select 1 from sqlite_master where name='jxc_cbj_set'")).isEmpty() &&
                !val(QStringLiteral("select 1 from jxc_cbj_set where g_sn=?1 and ck_sn=?2 and gl_kdrq<?3"),
                     {p(g), p(d.ck), p(firstDay)})
                     .isEmpty();
            const qint64 tillRow =
                val(QStringLiteral("select id from jxc_goodslist where gl_djh=?1 and g_sn=?2 and ck_sn=?3"),
                    {p(d.djh), p(g), p(d.ck)})
                    .toLongLong();
            if (first && !handCost) {
                // where no other warehouse had the goods before it, the goods' average of now
                const double now = std::max(0.0, num(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?1"), {p(g)}));
                Doc s;
                s.kind = Kind::Slip;
                s.date = firstDay;
                s.ck = d.ck;
                s.party = customers()[0];
                s.account = accounts()[0];
                s.lines.push_back({g, 1, placePrice()});
                write(s);
                const size_t k = add(s);
                auditDoc(k);
                if (!isAudited(docs[k])) {
                    pending.push_back(k);
                } else {
                    // of its place as the other warehouses' rows before it stand once the
                    // slip's walk threaded them too (a till's row of theirs waiting there)
                    const std::optional<double> ofItsPlace = goodsAverageBefore(tillRow);
                    const double average = ofItsPlace ? *ofItsPlace : now;
                    EXPECT_NEAR(num(QStringLiteral("select gl_pjjj from jxc_goodslist where gl_djh=?1 and g_sn=?2"),
                                    {p(d.djh), p(g)}),
                                db::roundHalfAway(average, 3), kEps)
                        << "the till's first row of " << g.toStdString() << "@" << d.ck.toStdString() << " in "
                        << d.djh.toStdString() << " left at another cost than the goods' average of its place";
                    ++tillFirstRows;
                }
            }
        }

        // the costs of the goods the step moved, whatever order it came in
        checkCosts(QStringList(touched.begin(), touched.end()), warehouses(), costCounts);
        // traced, a failure prints the ledgers of the goods the step moved and the costs set by hand
        if (HasFailure() && tracing) {
            for (const QString& g : touched)
                for (const QString& w : warehouses())
                    std::printf("== %s@%s\n%s", qPrintable(g), qPrintable(w),
                                qPrintable(val(QStringLiteral("select group_concat(id||' '||gl_kdrq||' '||gl_flag||' '||"
                                                              "gl_djh||' '||gl_sl||' '||gl_je||': '||gl_sqsl||' '||gl_sqje||"
                                                              "' -> '||gl_kc||' '||gl_kczje||' at '||gl_pjjj||' cost '||"
                                                              "coalesce(gl_cbj,'')||' '||coalesce(gl_fdmc,''),char(10))||"
                                                              "char(10) from (select * from jxc_goodslist where g_sn=?1 "
                                                              "and ck_sn=?2 order by gl_kdrq,id)"),
                                               {p(g), p(w)})));
            std::printf("costs set by hand: %s\n",
                        qPrintable(val(QStringLiteral("select group_concat(g_sn||'@'||ck_sn||' '||gl_kdrq||' after '||"
                                                      "gl_id||': '||cbj,'; ') from jxc_cbj_set"))));
        }
        touched.clear();
        checkMonthRows(d.kind == Kind::TillSlip ? d.ck : QString());
        if (HasFailure())
            return;
        if ((n + 1) % 500 == 0 && n + 1 < count) {
            checkAll(docs, QStringLiteral("after %1 documents").arg(n + 1));
            if (HasFailure())
                return;
        }
    }
    // Every kind is taken back at least once whatever the draw: the latest audited
    // document of a kind the run never un-audited is taken back now (an earlier one where
    // a gate refuses), and the books are checked after it.
    // Where a stock-take after every audited one refuses them all, one left pending is
    // audited now, after the stock-takes, and taken back; the till's slips are never
    // pending, so the till sells once more now and that sale is taken back.
    for (int k = 0; k < kKinds; ++k) {
        for (size_t at = audited.size(); unAuditedKinds[k] == 0 && at-- > 0;)
            if (docs[audited[at]].kind == Kind(k))
                unAuditAt(at);
        for (size_t at = pending.size(); unAuditedKinds[k] == 0 && at-- > 0;) {
            const size_t i = pending[at];
            if (docs[i].kind != Kind(k))
                continue;
            pending.erase(pending.begin() + long(at));
            auditDoc(i);
            if (isAudited(docs[i]))
                unAuditAt(audited.size() - 1);
        }
        if (unAuditedKinds[k] == 0 && Kind(k) == Kind::TillSlip) {
            Doc d;
            d.kind = Kind::TillSlip;
            d.date = today.toString(QStringLiteral("yyyy-MM-dd"));
            d.ck = warehouses()[0];
            d.party = customers()[0];
            d.account = accounts()[0];
            for (const QString& g : goods())
                if (d.lines.empty() && hasStockRow(g, d.ck))
                    d.lines.push_back({g, 1, price()});
            if (!d.lines.empty()) {
                d.paid = d.lines[0].dj;
                write(d);
                audited.push_back(add(d));
                unAuditAt(audited.size() - 1);
            }
        }
    }
    // Likewise a receipt taken back and audited again after a cost set by hand in its goods:
    // where a stock-take after every one tried refused it, one left pending is audited now.
    for (size_t at = pending.size(); reAuditedAfterCost == 0 && at-- > 0;) {
        const size_t i = pending[at];
        if (docs[i].kind != Kind::Receipt)
            continue;
        pending.erase(pending.begin() + long(at));
        auditDoc(i);
        if (!isAudited(docs[i]))
            continue;
        setCostByHand(docs[i].lines[0].g, docs[i].ck);
        reAuditReceipt(audited.size() - 1);
    }
    checkCosts(QStringList(touched.begin(), touched.end()), warehouses(), costCounts);
    touched.clear();
    checkAll(docs, QStringLiteral("at the end"));

    // the run did what it is meant to exercise
    for (int k = 0; k < kKinds; ++k) {
        EXPECT_GT(auditedKinds[k], 0) << k << " " << prefixOf(Kind(k)).toStdString();
        EXPECT_GT(unAuditedKinds[k], 0) << k << " " << prefixOf(Kind(k)).toStdString();
    }
    EXPECT_GT(unAudits, count / 50);
    EXPECT_GT(backDated, count / 10);
    EXPECT_GT(lateAudits, count / 20);
    EXPECT_GT(cancellations, 0);
    EXPECT_GT(refusedCancelledUnAudits + cancelledUnAudits, 0);
    EXPECT_GT(closes, 0);
    // openings that sit after earlier rows of their warehouse, and costs set by hand
    const int openingsAfterRows = val(QStringLiteral(
        "select count(*) from jxc_goodslist o where o.gl_flag='qc' and o.ghs_name=?1 and exists (select 1 from "
        "jxc_goodslist e where e.g_sn=o.g_sn and e.ck_sn=o.ck_sn and (e.gl_kdrq<o.gl_kdrq or (e.gl_kdrq=o.gl_kdrq and "
        "e.id<o.id)))"), {p(QStringLiteral("期初建账"))}).toInt();
    EXPECT_GT(openingsAfterRows, 0);
    EXPECT_GT(costsSet, 0);
    EXPECT_GT(reAuditedAfterCost, 0);
    EXPECT_GT(backDatedAfterCost, 0);
    // the till's rows threaded by the program's postings after them
    EXPECT_GT(tillReturns, 0);
    const int tillThreaded =
        val(QStringLiteral("select count(*) from jxc_goodslist where gl_fdmc='99' and not ") + kUnthreaded).toInt();
    EXPECT_GT(tillThreaded, 0);
    EXPECT_GT(recomputes, 0);
    EXPECT_GT(staled, 0);
    EXPECT_GT(monthRowsChecked, count / 4);
    EXPECT_GT(reAuditedUnchanged, 0);
    EXPECT_GT(reAuditedMidDay, 0);
    EXPECT_GT(reAuditedBetweenCosts, 0);
    EXPECT_GT(tillFirstRows, 0);
    EXPECT_GT(backDatedBeforeSales, 0);
    EXPECT_GT(farReturns, 0);
    EXPECT_GT(returnedWhole, 0);
    EXPECT_GT(backDatedBeforeReturned, 0);
    EXPECT_GT(costCounts.returnLines, 0);
    EXPECT_GT(costCounts.handCosts, 0);
    EXPECT_GT(costCounts.slipLines, 0);
    EXPECT_GT(costCounts.transferOutLines, 0);
    EXPECT_GT(costCounts.transferInLines, 0);
    EXPECT_GT(costCounts.lossLines, 0);
    EXPECT_GT(costCounts.stockTakeLines, 0);
    EXPECT_TRUE(answers->errors.isEmpty()) << answers->errors.join(QLatin1Char('\n')).toStdString();
    std::printf("seed %u: %d documents, %zu audited, %zu pending, %d un-audits (%d refused by a gate), %d back-dated, "
                "%d audited late, %d cancellations (their documents un-audited %d, refused %d), %d daily closes, "
                "%d openings (%d after earlier rows of their warehouse), %d costs set by hand (%d receipts re-audited and "
                "%d dated back after them), %d till returns, %d till rows threaded, %d stock checks, %d documents "
                "re-audited unchanged (%d not the last of their day, %d of them between costs set by hand, %d first "
                "rows of their warehouse, %d of their goods in every warehouse), %d till "
                "sales threaded as their warehouse's first row, %d dated back before audited slips, %d purchase returns "
                "far from the average, %d slips returned whole (%d dated before the slip, %d receipts dated back before "
                "them); "
                "%d ledger rows walked (%d from negative stock), lines at their rows' cost: %d slip, %d transfer out, "
                "%d transfer in, %d loss, %d stock-take, %d returned against a slip; %d documents left as an earlier "
                "version and recomputed, %d looks at the month rows\n",
                seed, count, audited.size(), pending.size(), unAudits, refusedUnAudits, backDated, lateAudits,
                cancellations, cancelledUnAudits, refusedCancelledUnAudits, closes, openings, openingsAfterRows,
                costsSet, reAuditedAfterCost, backDatedAfterCost, tillReturns, tillThreaded, recomputes, reAuditedUnchanged,
                reAuditedMidDay, reAuditedBetweenCosts, reAuditedFirstRows, reAuditedFirstOfGoods, tillFirstRows, backDatedBeforeSales, farReturns, returnedWhole,
                returnedBeforeSlip, backDatedBeforeReturned, costCounts.rows, costCounts.unruled, costCounts.slipLines,
                costCounts.transferOutLines, costCounts.transferInLines, costCounts.lossLines, costCounts.stockTakeLines,
                costCounts.returnLines, staled, monthRowsChecked);
}

TEST_F(BooksProperty, EveryKindOfDocumentInAnyOrderKeepsTheBooksEqualToTheDocuments)
{
    const int count = qEnvironmentVariableIsSet("JXC_BOOKS_DOCS") ? qEnvironmentVariableIntValue("JXC_BOOKS_DOCS") : 2000;
    QStringList seeds = qEnvironmentVariable("JXC_BOOKS_SEEDS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // besides the first, seeds that once found a fault: a walk counting a row an un-audit
    // was taking out, a cost set by hand losing its place or a first row its cost, the
    // goods' average not following
    if (seeds.isEmpty())
        seeds = {QStringLiteral("20160102"), QStringLiteral("6"), QStringLiteral("106"), QStringLiteral("135"),
                 QStringLiteral("174"), QStringLiteral("424242")};
    for (int i = 0; i < seeds.size(); ++i) {
        if (i > 0) {
            TearDown();
            SetUp();
        }
        SCOPED_TRACE("seed " + seeds[i].toStdString());
        ASSERT_NO_FATAL_FAILURE((run(seeds[i].toUInt(), count)));
        if (HasFailure())
            break;
    }
}

} // namespace
