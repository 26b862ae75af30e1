// The account lists reach each party's opening balance by one step down the ledger's
// index instead of numbering every earlier row of the side. Their rows must stay those
// of the shape they had: compared here on a small ledger with the awkward cases (rows of
// one date ordered by id, both sides under one code, another handler's later row, a
// disabled party, a code no party has, rows on the period's edges).
#include "money_fixture.h"
#include "accounts/ledger_kind.h"
#include "accounts/ledger_query.h"
#include "platform/db/dataset.h"
#include "../support/query_rows.h"

using money_test::MoneyTest;

namespace {

// The statements as they were: the latest earlier row per party by a window over the side.
QString oldLatestBefore(bool byHandler)
{
    // Numbers the side's rows per party from the latest date back, the higher id first on equal
    // dates, and keeps number 1. The date bound is strict, so a row on the first day of the period
    // is not an opening balance. For customer 100001 and a start of 2016-03-01 both rows of
    // 2016-02-28 qualify and the later id wins, giving 430, not 450. The handler test sits inside
    // the numbering, so it picks that handler's own latest row instead of dropping the party when
    // someone else wrote last.
    return QStringLiteral("select id,k_ghskh,k_ljje from (select id,k_ghskh,k_ljje,row_number() over "
                          "(partition by k_ghskh order by k_rq desc,id desc) as rn from jxc_ysyfk "
                          "where k_type=?1 and k_rq<?2%1) where rn=1")
        .arg(byHandler ? QStringLiteral(" and u_sn=?5") : QString());
}

// A null ?4, ?5 or ?6 switches its condition off, so one text serves each combination of party,
// handler and key. Both date bounds are inclusive, and the key matches inside either the number or
// the note.
const QString kOldInPeriod = QStringLiteral(
    "y.k_type=?1 and y.k_rq>=?2 and y.k_rq<=?3 and (?4 is null or y.k_ghskh=?4) and (?5 is null or y.u_sn=?5) "
    "and (?6 is null or y.gl_djh like '%'||?6||'%' escape '\\' or y.k_note like '%'||?6||'%' escape '\\')");

// Joins two row sets by union all: opening balances, only when no handler is chosen, and the
// period's own rows. Both selects must list the same columns in the same order, since a union
// matches them by position.
QString oldDetail(const LedgerKind& k, bool all)
{
    const QString p = k.partyTable, pk = k.partyKey, pn = k.partyName, pf = k.partyForbid;
    const QString extra = k.customer ? QStringLiteral(",p.kh_tele,p.kh_address") : QString();
    QString sql;
    // An opening row carries the earlier balance with zero amounts and takes the period's start as
    // its date. Its dsort of 1 puts it ahead of a row of that same date, such as XS2 on
    // 2016-03-01, which has 2.
    if (all)
        sql = QStringLiteral("select b.id,b.k_ghskh,'' as a_name,'' as u_sn,'' as u_name,?7 as k_fkfs,0 as k_sfje,"
                             "0 as k_yhje,b.k_ljje as k_qcje,b.k_ljje as k_ljje,0 as k_yfje,'' as k_type,?7 as k_djlx,"
                             "?7 as k_djtxt,'' as k_note,'' as k_flag,?2 as k_rq,'' as gl_djh,p.%2%4,1 as dsort "
                             "from (%5) b inner join %1 p on p.%3=b.k_ghskh where p.%6=0 and (?4 is null or b.k_ghskh=?4) "
                             "union all ")
                  .arg(p, pn, pk, extra, oldLatestBefore(false), pf);
    // The inner join drops rows of a code without a party, here 999999, while the left join keeps
    // a row whose handler has no user record.
    sql += QStringLiteral("select y.id,y.k_ghskh,y.a_name,y.u_sn,u.u_name,y.k_fkfs,y.k_sfje,y.k_yhje,y.k_qcje,y.k_ljje,"
                          "y.k_yfje,y.k_type,y.k_djlx,y.k_djtxt,y.k_note,y.k_flag,y.k_rq,y.gl_djh,p.%2%4,2 as dsort "
                          "from jxc_ysyfk y inner join %1 p on p.%3=y.k_ghskh left join jxc_user u on u.u_sn=y.u_sn "
                          "where p.%5=0 and %6")
               .arg(p, pn, pk, extra, pf, kOldInPeriod);
    // Both values go in by one arg call, so the percent signs of the like patterns in the inner
    // statement are not scanned for place markers.
    return QStringLiteral("select t.*,t.%1 as k_name,t.k_yfje as k_ysje,t.k_ljje as k_ye,t.k_djtxt as k_zy from (%2) t "
                          "order by t.k_ghskh,t.k_rq,t.dsort,t.id")
        .arg(pn, sql);
}

// Sums the period per party and adds the opening balance: customer 100001 with all handlers opens
// at 430, is due 200 and pays 30, which leaves 600, the balance its last row of March holds. A
// party without an earlier row counts as opening at 0 through the coalesce.
QString oldSummary(const LedgerKind& k, bool all, bool withIdle)
{
    const QString p = k.partyTable, pk = k.partyKey, pn = k.partyName, pf = k.partyForbid;
    const QString extra = k.customer ? QStringLiteral(",p.kh_tele,p.kh_address") : QString();
    QString sql = QStringLiteral("select p.%2%4,m.k_ghskh,m.yfje,m.sfje,coalesce(n.k_ljje,0) as qcje,"
                                 "m.yfje+coalesce(n.k_ljje,0)-m.sfje as wfje "
                                 "from (select y.k_ghskh,sum(y.k_yfje) as yfje,sum(y.k_sfje) as sfje from jxc_ysyfk y "
                                 "where %6 group by y.k_ghskh) m inner join %1 p on p.%3=m.k_ghskh "
                                 "left join (%7) n on n.k_ghskh=m.k_ghskh where p.%5=0")
                      .arg(p, pn, pk, extra, pf, kOldInPeriod,
                           oldLatestBefore(!all) + QStringLiteral(" and (?4 is null or k_ghskh=?4)"));
    // Adds parties that have an earlier balance but no row in the period, such as customer 100002
    // with 80. The not exists ignores the key, so a party whose rows the key merely hides is not
    // listed as idle.
    if (all && withIdle)
        sql += QStringLiteral(" union all select p.%2%4,b.k_ghskh,0,0,b.k_ljje,b.k_ljje from (%5) b "
                              "inner join %1 p on p.%3=b.k_ghskh where (?4 is null or b.k_ghskh=?4) and not exists "
                              "(select 1 from jxc_ysyfk z where z.k_type=?1 and z.k_ghskh=b.k_ghskh and z.k_rq>=?2 "
                              "and z.k_rq<=?3)")
                   .arg(p, pn, pk, extra, oldLatestBefore(false));
    return QStringLiteral("select * from (%1) order by k_ghskh").arg(sql);
}

using testing_support::queryRows;

class LedgerQuery : public MoneyTest {
protected:
    void SetUp() override
    {
        MoneyTest::SetUp();
        execSql("insert into jxc_user (u_sn,u_name) values ('100002','小王')");
        execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid) values ('100002','书友会','SYH',0),"
                "('100003','停用客户','TY',1),('100004','无账客户','WZ',0)");
        execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100002','书海','SH',0),"
                "('100003','停用供货商','TY',1)");
        // party, side, date, balance after, amount due, paid, handler, number
        struct Row {
            const char *party, *side, *date;
            double lj, yf, sf;
            const char *user, *djh;
        };
        // Insertion order matters: ids rise with it, which makes SK2 the later of the two rows on
        // 2016-02-28.
        const Row rs[] = {
            {"100001", "kh", "2016-02-10", 500, 500, 0, "100001", "XS1"},
            {"100001", "kh", "2016-02-28", 450, 0, 50, "100001", "SK1"},
            {"100001", "kh", "2016-02-28", 430, 0, 20, "100002", "SK2"},   // same date, later id
            {"100001", "kh", "2016-03-01", 630, 200, 0, "100002", "XS2"},  // first day of the period
            {"100001", "kh", "2016-03-31 18:00:00", 600, 0, 30, "100001", "SK3"},
            {"100001", "kh", "2016-04-01", 700, 100, 0, "100001", "XS3"},  // after the period
            {"100001", "ghs", "2016-01-05", 90, 90, 0, "100001", "CJ1"},   // the supplier of the same code
            {"100001", "ghs", "2016-03-05", 120, 30, 0, "100002", "CJ2"},
            {"100002", "kh", "2016-01-15", 80, 80, 0, "100002", "XS4"},    // a balance only
            {"100002", "ghs", "2016-02-01", 60, 60, 0, "100001", "CJ3"},
            {"100003", "kh", "2016-02-02", 70, 70, 0, "100001", "XS5"},    // disabled
            {"100003", "kh", "2016-03-02", 75, 5, 0, "100001", "XS6"},
            {"100003", "ghs", "2016-02-03", 40, 40, 0, "100001", "CJ4"},
            {"999999", "kh", "2016-02-04", 10, 10, 0, "100001", "XS7"},    // no such customer
            {"999999", "kh", "2016-03-04", 15, 5, 0, "100001", "XS8"},
        };
        for (const Row& r : rs)
            execSql("insert into jxc_ysyfk (gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_qcje,k_yhje,k_ljje,k_flag,k_type,"
                    "k_djlx,k_djtxt,k_note,u_sn,a_name,k_ghskh) values (?1,?2,'现金',?3,?4,0,0,?5,1,?6,'XS','txt',"
                    "'note '||?1,?7,'A',?8)",
                    {{QString(), r.djh}, {QString(), r.date}, {QString(), r.yf}, {QString(), r.sf},
                     {QString(), r.lj}, {QString(), r.side}, {QString(), r.user}, {QString(), r.party}});
    }
};

} // namespace

TEST_F(LedgerQuery, RowsAreThoseOfTheWindowedShape)
{
    int nonEmpty = 0;
    for (const LedgerKind* kind : {&LedgerKind::kh(), &LedgerKind::ghs()})
        for (const char* handler : {"-1", "100002"})
            for (int party = 0; party < 3; ++party)   // none chosen, a party, typed but not picked
                for (const char* key : {"", "SK"}) {
                    LedgerFilter f;
                    f.from = QStringLiteral("2016-03-01");
                    // The time part keeps SK3, at 18:00 on the last day, inside the text
                    // comparison.
                    f.to = QStringLiteral("2016-03-31 23:59:59");
                    f.handler = QLatin1String(handler);
                    f.partyChosen = party != 0;
                    f.party = party == 1 ? QStringLiteral("100001") : QString();
                    f.key = QLatin1String(key);
                    const bool all = f.handler == QLatin1String("-1");
                    const QString what = QStringLiteral("%1 handler %2 party %3 key %4")
                                             .arg(kind->side, f.handler).arg(party).arg(f.key);
                    db::Params ps;
                    const QStringList detail = queryRows(ledgerDetailSql(*kind, f, ps), ps);
                    // Both statements get the same parameters, so the old text has to keep the
                    // numbering the new one binds.
                    EXPECT_EQ(detail, queryRows(oldDetail(*kind, all), ps)) << what.toStdString();
                    nonEmpty += !detail.isEmpty();
                    // With a handler chosen, withIdle stays false in both passes.
                    for (bool idle : {false, true}) {
                        f.withIdle = idle && all;
                        const QStringList summary = queryRows(ledgerSummarySql(*kind, f, ps), ps);
                        EXPECT_EQ(summary, queryRows(oldSummary(*kind, all, f.withIdle), ps)) << what.toStdString();
                        nonEmpty += !summary.isEmpty();
                    }
                }
    // 24 filter combinations with three lists each give 72 comparisons; two empty lists would
    // agree without proving anything.
    EXPECT_GT(nonEmpty, 20);   // the cases list something to compare
}
