// The statistics' statements read the ledger by an index (its date, or a document or goods
// code) and reach goods, parties and warehouses by their codes: no pass over the whole
// ledger, no pass over a party table for every ledger row.
#include "../support/program_folder.h"
#include "accounts/ledger_kind.h"
#include "accounts/ledger_query.h"
#include "accounts/regs_kind.h"
#include "accounts/regs_list.h"
#include "accounts/tf_cwbb.h"
#include "accounts/tf_cwbb_build.h"
#include "accounts/tf_wlzwghs.h"
#include "accounts/tf_wlzwkh.h"
#include "inventory/tf_bsby.h"
#include "inventory/tf_kccb.h"
#include "inventory/tf_kcdb.h"
#include "purchasing/tf_cgrk.h"
#include "purchasing/tf_jthcx.h"
#include "retail/hy_post.h"
#include "retail/tf_posxs_tj.h"
#include "sales/tf_spck.h"
#include "sales/tf_xsdjcx.h"
#include "statistics/tf_djcx.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "statistics/jxctj_query.h"
#include "statistics/spcgtj_query.h"
#include "statistics/spxsph_query.h"
#include "statistics/rbyb_query.h"
#include "statistics/spxstj_query.h"
#include "statistics/yyfx_query.h"
#include "statistics/ywycgtj_query.h"
#include "statistics/ywyxstj_query.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class QueryPlans : public testing_support::DbTest {
protected:
    static QStringList plan(const QString& sql, const db::Params& ps)
    {
        db::DataSet q(&ADOConn());
        openQuerySql(q, QStringLiteral("explain query plan ") + sql, ps);
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("detail")).asString();
        return out;
    }
    // Every step that reads the ledger or a party table searches it by an index; the
    // party list that is itself the result (the supplier list) may be read whole once.
    static void expectIndexed(const QString& what, const QString& sql, const db::Params& ps, const QString& scannedList = {})
    {
        const QStringList steps = plan(sql, ps);
        for (const QString& s : steps) {
            // "SCAN t" of a grouped sub-result and "SCAN h" of the supplier list itself are fine
            if (s.startsWith(QLatin1String("SCAN"))) {
                const QString table = s.section(QLatin1Char(' '), 1, 1);
                EXPECT_TRUE(table != QLatin1String("l") && table != QLatin1String("s") && table != QLatin1String("d") &&
                            table != QLatin1String("k") && table != QLatin1String("gh") && table != QLatin1String("y") &&
                            table != QLatin1String("p") &&
                            (table != QLatin1String("h") || table == scannedList))
                    << what.toStdString() << ": " << s.toStdString() << "\n" << steps.join(QLatin1Char('\n')).toStdString();
            }
        }
    }
    // No step reads any of the named tables (by alias, or by name where it has none) whole.
    static void expectNoScan(const QString& what, const QString& sql, const db::Params& ps, const QStringList& tables)
    {
        const QStringList steps = plan(sql, ps);
        for (const QString& s : steps) {
            if (s.startsWith(QLatin1String("SCAN"))) {
                EXPECT_FALSE(tables.contains(s.section(QLatin1Char(' '), 1, 1)))
                    << what.toStdString() << ": " << s.toStdString() << "\n" << steps.join(QLatin1Char('\n')).toStdString();
            }
        }
    }
};

} // namespace

TEST_F(QueryPlans, StatementsSearchTheLedgerAndPartiesByIndex)
{
    for (bool bound : {false, true}) {
        csCgyh = bound ? QStringLiteral("1") : QStringLiteral("0");
        loginRSn = QStringLiteral("100002");
        loginASn = QStringLiteral("100002");
        db::Params ps;
        stats::SptjFilter f;
        f.begin = QStringLiteral("2016-03-01");
        f.end = QStringLiteral("2016-03-31");
        f.classCode = QStringLiteral("1001");
        f.text = QStringLiteral("abc");
        f.customer = QStringLiteral("100002");
        for (stats::SptjPage p : {stats::SptjPage::Detail, stats::SptjPage::Goods, stats::SptjPage::Class})
            expectIndexed(QStringLiteral("spxstj %1").arg(int(p)), stats::spxstjSql(p, f, ps), ps);
        stats::SptjPartyFilter pf;
        pf.begin = f.begin;
        pf.end = f.end;
        pf.region = QStringLiteral("省会地区");
        expectIndexed(QStringLiteral("suppliers"), stats::sptjSupplierListSql(pf, ps), ps, QStringLiteral("h"));
        expectIndexed(QStringLiteral("supplier rows"), stats::sptjSupplierRowsSql(QStringLiteral("100002"), pf, ps), ps);
        expectIndexed(QStringLiteral("customers"), stats::sptjCustomerListSql(pf, ps), ps);
        expectIndexed(QStringLiteral("customer rows"), stats::sptjCustomerRowsSql(QStringLiteral("100002"), pf, ps), ps);
        expectIndexed(QStringLiteral("customer goods"), stats::sptjCustomerGoodsSql(QStringLiteral("100002"), pf, ps), ps);
        stats::SpcgFilter cf;
        cf.begin = f.begin;
        cf.end = f.end;
        cf.supplierText = QStringLiteral("书海");
        for (stats::SpcgPage p : {stats::SpcgPage::Detail, stats::SpcgPage::Goods, stats::SpcgPage::Class})
            expectIndexed(QStringLiteral("spcgtj %1").arg(int(p)), stats::spcgtjSql(p, cf, ps), ps);
        stats::XsphFilter xf;
        xf.begin = f.begin;
        xf.end = f.end;
        xf.text = QStringLiteral("红楼梦");
        for (int p = 0; p <= int(stats::XsphPage::SlowSellers); ++p)
            expectIndexed(QStringLiteral("spxsph %1").arg(p), stats::spxsphSql(stats::XsphPage(p), xf, ps), ps);
        // the purchase-sales-stock statistics, with and without a warehouse and "统计本期"
        for (const char* ck : {"", "100002"})
            for (bool current : {true, false}) {
                stats::JxcFilter jf;
                jf.begin = f.begin;
                jf.end = f.end;
                jf.text = QStringLiteral("abc");
                jf.classCode = QStringLiteral("1001");
                jf.warehouse = QLatin1String(ck);
                jf.currentOnly = current;
                expectIndexed(QStringLiteral("jxcmx"), stats::jxcmxSql(jf, ps), ps);
                for (const auto& st : stats::jxchzStatements(jf, QStringLiteral("admin")))
                    expectIndexed(QStringLiteral("jxchz fill"), st.sql, st.params);
                // one sort, of the period's rows per goods: the goods and warehouse pairs
                // are summed as the goods' code index brings them
                const stats::Statement pairs = stats::jxchzStatements(jf, QStringLiteral("admin")).last();
                const QStringList steps = plan(pairs.sql, pairs.params);
                EXPECT_EQ(steps.filter(QStringLiteral("B-TREE FOR GROUP BY")).size(), 1) << steps.join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(steps.filter(QStringLiteral("SCAN g USING COVERING INDEX")).size(), 1) << steps.join(QLatin1Char('\n')).toStdString();
                expectIndexed(QStringLiteral("jxchz"), stats::jxchzSql(jf, QStringLiteral("admin"), ps), ps);
                // the operator's rows come in goods code order from their index: nothing to sort
                jf.text.clear();
                jf.classCode.clear();
                const QStringList shown = plan(stats::jxchzSql(jf, QStringLiteral("admin"), ps), ps);
                EXPECT_TRUE(shown.filter(QStringLiteral("TEMP B-TREE")).isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
            }
        stats::YwyxsFilter yf;
        yf.begin = f.begin;
        yf.end = f.end;
        yf.salesperson = QStringLiteral("李四");
        yf.customer = QStringLiteral("100002");
        yf.warehouse = QStringLiteral("主仓库");
        yf.kind = QStringLiteral("销售单");
        yf.key = QStringLiteral("红楼梦");
        expectIndexed(QStringLiteral("ywyxs documents"), stats::ywyxsDocsSql(yf, ps), ps);
        expectIndexed(QStringLiteral("ywyxs goods"), stats::ywyxsGoodsSql(yf, ps), ps);
        expectIndexed(QStringLiteral("ywyxs goods rows"), stats::ywyxsGoodsRowsSql(QStringLiteral("10010001"), yf, ps), ps);
        expectIndexed(QStringLiteral("ywyxs lines"), stats::ywyxsLinesSql(yf, ps), ps);
        // the staff and customer lists are the results themselves, read once
        expectIndexed(QStringLiteral("ywyxs performance"), stats::ywyxsPerformanceSql(f.begin, f.end, QString(), ps), ps);
        expectIndexed(QStringLiteral("ywyxs customers"),
                      stats::ywyxsCustomersSql(QStringLiteral("100001"), f.begin, f.end, ps), ps, QStringLiteral("h"));
        stats::YwycgFilter gf;
        gf.begin = f.begin;
        gf.end = f.end;
        gf.user = QStringLiteral("李四");
        gf.supplier = QStringLiteral("100002");
        gf.warehouse = QStringLiteral("100001");
        expectIndexed(QStringLiteral("ywycg documents"), stats::ywycgDocsSql(gf, ps), ps);
        expectIndexed(QStringLiteral("ywycg lines"), stats::ywycgLinesSql(gf, ps), ps);
        expectIndexed(QStringLiteral("ywycg goods"), stats::ywycgGoodsSql(gf, ps), ps);
    }
}

// The business analysis and the daily and monthly reports: documents by their date and
// their lines by number, the ledgers by date, parties by code.
TEST_F(QueryPlans, AnalysisAndDailyReportsSearchByIndex)
{
    for (bool bound : {false, true}) {
        csCgyh = bound ? QStringLiteral("1") : QStringLiteral("0");
        loginRSn = QStringLiteral("100002");
        loginASn = QStringLiteral("100002");
        for (const QString& ck : {QString(), QStringLiteral("100002")})
            for (const stats::YyfxStatement& st : stats::yyfxOverviewStatements(QStringLiteral("2016-03-01"), QStringLiteral("2016-03-31"), ck))
                expectIndexed(QStringLiteral("overview"), st.sql, st.params);
        db::Params ps;
        expectIndexed(QStringLiteral("days"), stats::yyfxDaySql(QStringLiteral("2016-03-01"), QStringLiteral("2016-03-31"), ps), ps);
        expectIndexed(QStringLiteral("months"), stats::yyfxMonthSql(QStringLiteral("2016-01"), QStringLiteral("2016-12"), ps), ps);
        for (bool out : {false, true}) {
            for (bool monthly : {false, true}) {
                stats::RbybFilter f;
                f.outbound = out;
                f.monthly = monthly;
                f.begin = monthly ? QStringLiteral("2016-01") : QStringLiteral("2016-03-01");
                f.end = monthly ? QStringLiteral("2016-12") : QStringLiteral("2016-03-31");
                f.goodsKey = QStringLiteral("hlm");
                f.partyFiltered = true;
                f.party = QStringLiteral("100002");
                expectIndexed(QStringLiteral("rbyb"), stats::rbybSql(f, ps), ps);
                expectIndexed(QStringLiteral("rbyb rows"),
                              stats::rbybDetailSql(out, monthly, monthly ? QStringLiteral("2016-03") : QStringLiteral("2016-03-05"),
                                                   QStringLiteral("100002"), QStringLiteral("10010001"), ps),
                              ps);
            }
        }
    }
}

// The query windows search a period by the date indexes of the documents and the ledger,
// the document query lists the documents without sorting them, and the account lists
// reach each party's opening row by the ledger's party index.
TEST_F(QueryPlans, QueryWindowsSearchThePeriodByIndex)
{
    auto* jthcx = ui::keptForm(F_Jthcx);
    auto* xsdjcx = ui::keptForm(F_Xsdjcx);
    for (bool bound : {false, true}) {
        csCgyh = bound ? QStringLiteral("1") : QStringLiteral("0");
        loginRSn = QStringLiteral("100002");
        loginASn = QStringLiteral("100002");
        db::Params ps;
        for (const char* type : {"", "cj", "ct", "qk"}) {
            jthcx->dataFilter(QLatin1String(type));
            const QString what = QStringLiteral("jthcx ") + QLatin1String(type);
            // a: the receipts and returns, then the ledger rows; c: the ledger rows summed
            expectNoScan(what, jthcx->documentsSql(ps), ps, {QStringLiteral("a")});
            expectNoScan(what, jthcx->summarySql(ps), ps, {QStringLiteral("c")});
            expectNoScan(what, jthcx->detailSql(ps), ps, {QStringLiteral("a")});
        }
        for (const char* type : {"", "xs", "xt", "qk"}) {
            xsdjcx->dataFilter(QLatin1String(type));
            const QString what = QStringLiteral("xsdjcx ") + QLatin1String(type);
            expectNoScan(what, xsdjcx->documentsSql(ps), ps, {QStringLiteral("a")});
            expectNoScan(what, xsdjcx->summarySql(ps), ps, {QStringLiteral("c")});
            expectNoScan(what, xsdjcx->detailSql(ps), ps, {QStringLiteral("a")});
            expectNoScan(what, xsdjcx->chartSql(ps), ps, {QStringLiteral("a")});
            expectNoScan(what, xsdjcx->goodsRowsSql(QStringLiteral("10010001"), ps), ps, {QStringLiteral("a")});
        }
    }
    // The document query reads each header table once, in its order, and sorts nothing.
    for (bool bound : {false, true}) {
        db::Params ps;
        if (bound)
            ps.append({QStringLiteral(":asn"), QStringLiteral("100002")});
        for (const QString& step : plan(TF_Djcx::listSql(bound), ps))
            EXPECT_FALSE(step.contains(QLatin1String("TEMP B-TREE"))) << step.toStdString();
    }
    // The registration lists read their period by date.
    for (const RegKind* kind : {&RegKind::ys(), &RegKind::yf(), &RegKind::sk(), &RegKind::fk()})
        for (bool party : {false, true}) {
            db::Params ps;
            const QString sql = RegListForm::listSql(*kind, QStringLiteral("2016-03-01"), QStringLiteral("2016-03-31"),
                                                     party, QStringLiteral("100001"), QStringLiteral("abc"), ps);
            expectNoScan(QStringLiteral("registrations ") + kind->djlx, sql, ps, {QStringLiteral("d")});
        }
    // The member manager's card movements read their period by date.
    expectNoScan(QStringLiteral("card movements"), hyxfListSql(),
                 {{QString(), QStringLiteral("2016-03-01")}, {QString(), QStringLiteral("2016-03-31 23:59:59")},
                  {QString(), QStringLiteral("%")}},
                 {QStringLiteral("a")});
    // The party table itself is read once; the ledger never whole.
    const QStringList ledger{QStringLiteral("jxc_ysyfk"), QStringLiteral("y"), QStringLiteral("x"), QStringLiteral("z"),
                             QStringLiteral("n"), QStringLiteral("b")};
    for (const LedgerKind* kind : {&LedgerKind::kh(), &LedgerKind::ghs()})
        for (const char* handler : {"-1", "100002"})
            for (bool idle : {false, true}) {
                LedgerFilter f;
                f.from = QStringLiteral("2016-03-01");
                f.to = QStringLiteral("2016-03-31 23:59:59");
                f.handler = QLatin1String(handler);
                f.withIdle = idle;
                db::Params ps;
                expectNoScan(QStringLiteral("ledger detail"), ledgerDetailSql(*kind, f, ps), ps, ledger);
                expectNoScan(QStringLiteral("ledger summary"), ledgerSummarySql(*kind, f, ps), ps, ledger);
            }
}

// The document windows' query tabs, the lists of documents waiting for goods or for their
// issue, the till's goods totals and the financial report's ledger rows: the period is
// read by the date index, the lines by their document's number or the goods code.
TEST_F(QueryPlans, DocumentQueryTabsSearchThePeriodByIndex)
{
    auto* kcdb = ui::keptForm(F_Kcdb);
    auto* bsby = ui::keptForm(F_Bsby);
    const QStringList docsAndLines{QStringLiteral("a"), QStringLiteral("l")};
    for (bool bound : {false, true}) {
        csCgyh = bound ? QStringLiteral("1") : QStringLiteral("0");
        loginRSn = QStringLiteral("100002");
        loginASn = QStringLiteral("100002");
        for (int view = 0; view < 3; ++view) {
            db::Params ps;
            expectNoScan(QStringLiteral("transfers %1").arg(view), kcdb->querySql(view, ps), ps, docsAndLines);
            for (int type : {0, 1}) {
                bsby->comType()->setCurrentIndex(type);
                db::Params bs;
                expectNoScan(QStringLiteral("loss and overflow %1 %2").arg(type).arg(view), bsby->querySql(view, bs), bs,
                             docsAndLines);
            }
        }
        db::Params ps;
        expectNoScan(QStringLiteral("transfer lines of a goods"), kcdb->goodsLinesSql(QStringLiteral("10010001"), ps), ps,
                     docsAndLines);
        ps.clear();
        expectNoScan(QStringLiteral("loss lines of a goods"), bsby->goodsLinesSql(QStringLiteral("10010001"), ps), ps,
                     docsAndLines);
        for (const char* key : {"", "abc"}) {
            ps.clear();
            expectNoScan(QStringLiteral("slips waiting"),
                         TF_Spck::waitingSql(QStringLiteral("2016-03-01"), QStringLiteral("2016-03-31 23:59:59"),
                                             QLatin1String(key), ps),
                         ps, {QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("jxc_lsxssp")});
            ps.clear();
            expectNoScan(QStringLiteral("receipts waiting"),
                         TF_Cgrk::waitingSql(QStringLiteral("2016-03-01"), QStringLiteral("2016-03-31 23:59:59"),
                                             QLatin1String(key), ps),
                         ps, {QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("jxc_jhsp")});
        }
    }
    db::Params ps;
    expectNoScan(QStringLiteral("till goods totals"),
                 TF_Posxs_Tj::totalsSql(QStringLiteral("2016-03-01"), QStringLiteral("2016-03-31 23:59:59"),
                                        QStringLiteral("%"), ps),
                 ps, {QStringLiteral("a"), QStringLiteral("b")});
    for (const char* kinds : {"'XS','XT','YS'", "'CJ','CT','YF'"})
        expectNoScan(QStringLiteral("report ledger rows"), TF_Cwbb::ledgerRowsSql(QLatin1String(kinds)),
                     {{QString(), QStringLiteral("2016-03-01")}, {QString(), QStringLiteral("2016-03-31")}},
                     {QStringLiteral("y")});
}

// The statement windows' goods pages read the period's ledger rows by date (or a supplier's
// goods' rows by the goods index), never every goods with all its rows nor the whole ledger.
TEST_F(QueryPlans, StatementGoodsPagesSearchThePeriodByIndex)
{
    auto* ghs = ui::keptForm(F_WlzwGhs);
    auto* kh = ui::keptForm(F_WlzwKh);
    const QStringList ledgerAndGoods{QStringLiteral("l"), QStringLiteral("g")};
    for (const char* name : {"", "书"}) {
        ghs->tName2->setText(QString::fromUtf8(name));
        ghs->tName3->setText(QStringLiteral("书"));
        for (bool flow : {false, true}) {
            db::Params ps;
            expectNoScan(QStringLiteral("supplier purchases"), ghs->ghSql(flow, ps), ps, ledgerAndGoods);
            ps.clear();
            // per goods, the supplier's goods are found in one pass over the goods, then
            // their rows by the ledger's goods index
            expectNoScan(QStringLiteral("supplier goods sold"), ghs->xsSql(flow, ps), ps,
                         flow ? ledgerAndGoods : QStringList{QStringLiteral("l")});
        }
        for (bool party : {false, true}) {
            // the fee summaries: a party's documents by the party index, else the period's by date
            const QStringList docs{QStringLiteral("a")};
            db::Params ps{{QStringLiteral(":d1"), QStringLiteral("2016-03-01")}, {QStringLiteral(":d2"), QStringLiteral("2016-03-31")}};
            if (party)
                ps.append({QStringLiteral(":p"), QStringLiteral("100001")});
            expectNoScan(QStringLiteral("supplier fees"), static_cast<WlzwForm*>(ghs)->feeSql(party, false), ps, docs);
            expectNoScan(QStringLiteral("customer fees"), static_cast<WlzwForm*>(kh)->feeSql(party, false), ps, docs);
        }
        kh->tName2->setText(name[0] ? QString::fromUtf8(name) : QStringLiteral("客户"));
        for (int mode : {int(TF_WlzwKh::XfHz), int(TF_WlzwKh::XfLs), int(TF_WlzwKh::XfChart)}) {
            kh->setXfMode(mode);
            db::Params ps;
            expectNoScan(QStringLiteral("customer goods bought"), kh->xfSql(ps), ps, ledgerAndGoods);
        }
    }
}

// Months over the ledger ("yyyy-MM") are a range on its date index.
TEST_F(QueryPlans, MonthlyLedgerSumsSearchByIndex)
{
    for (const char* ck : {"", "100002"}) {
        db::Params ps;
        expectNoScan(QStringLiteral("stock cost"),
                     TF_Kccb::searchSql(QStringLiteral("2016-01"), QStringLiteral("2016-06"), QLatin1String(ck),
                                        QStringLiteral("主仓库"), ps),
                     ps, {QStringLiteral("x")});
    }
    db::Params ps;
    expectNoScan(QStringLiteral("monthly profit"), cwbb::monthlySql(true, QStringLiteral("2016-01"), QStringLiteral("2016-06"), ps),
                 ps, {QStringLiteral("g")});
}
