// The statistics windows on the file of a year of ledger_file.h, made once and kept.
//
// For one month, each window's query is read through a data set, beside the same SQL
// stepped on the bare sqlite3 C API with every column read once:
//  - the purchase-sales-stock statistics: detail, and summary (its scratch statements
//    and the summed rows);
//  - the goods sales statistics: detail and per goods;
//  - the goods purchase statistics: detail and per goods;
//  - the sales ranking per goods.
// The goods sales statistics per goods over the whole year, and over a quarter, are timed
// beside the best plain statement for the same rows too (one pass over the ledger, the
// goods and suppliers by their codes), and the summary's scratch statements for the
// year. JXC_EQP=1 prints each statement's query plan; JXC_OPTIMIZE=1 runs the program's
// own optimize after a first pass, as at closing.
#include "bench/interleave.h"
#include "bench/ledger_file.h"
#include "statistics/jxctj_query.h"
#include "statistics/spcgtj_query.h"
#include "statistics/spxsph_query.h"
#include "statistics/spxstj_query.h"
#include "random_ledger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

using namespace benchfile;

// The layout of the generated file; a new one is made when this changes.
const char* kVersion = "stats-bench-2";
const QString kBegin = QStringLiteral("2016-06-01");
const QString kEnd = QStringLiteral("2016-06-30");
const QString kOperator = QStringLiteral("bench");
const QString kYearBegin = QStringLiteral("2016-01-01");
const QString kYearEnd = QStringLiteral("2016-12-31");
const QString kQuarterEnd = QStringLiteral("2016-03-31");

} // namespace

void benchfile::openBenchFile() { openFile("jxc_bench_stats.mdb", kVersion); }

namespace {

stats::JxcFilter jxcFilter()
{
    stats::JxcFilter f;
    f.begin = kBegin;
    f.end = kEnd;
    return f;
}

QString jxcDetail(db::Params& ps) { return stats::jxcmxSql(jxcFilter(), ps); }
QString jxcSummary(db::Params& ps) { return stats::jxchzSql(jxcFilter(), kOperator, ps); }

QString salesGoods(db::Params& ps, stats::SptjPage page, const QString& begin = kBegin, const QString& end = kEnd)
{
    stats::SptjFilter f;
    f.begin = begin;
    f.end = end;
    return stats::spxstjSql(page, f, ps);
}

// The same rows as the goods page in plain SQL: one pass over the ledger in its stored
// order summing each goods code's sales, then each goods and its supplier found once.
QString salesGoodsPlain(db::Params& ps, const QString& begin, const QString& end)
{
    ps = {{QString(), begin}, {QString(), end + QStringLiteral(" 23:59:59")}};
    return QStringLiteral(
        "select t.g_sn,max(t.gname) as gname,max(h.ghs_name) as ghsname,sum(t.sl) as sl,sum(t.zje) as zje,"
        "sum(t.lr) as lr,sum(t.je) as je,sum(t.taxje) as taxje,"
        "iif(ifnull(sum(t.je),0)=0,0,round(sum(t.lr)*100/sum(t.je),2)) as lrl "
        "from (select g_sn,max(g_name) as gname,sum(gl_sl) as sl,sum(gl_zje) as zje,sum(gl_lr) as lr,sum(gl_je) as je,"
        "sum(gl_taxje) as taxje from jxc_goodslist not indexed "
        "where gl_flag in ('xs','xt') and gl_kdrq>=? and gl_kdrq<=? group by g_sn) t "
        "cross join jxc_goods g on g.g_sn=t.g_sn left join jxc_ghsxx h on g.ghs_sn=h.ghs_sn group by t.g_sn");
}

// The goods page over a year, a quarter and June in interleaved rounds (interleave.h):
// the page as its search reads it (the statement made, with its choice of reading, and
// the rows read into a data set) beside the two plain forms for the same rows, its ratio
// taken to the better of them each round: one pass over the ledger ("onepass", as
// salesGoodsPlain) or the period through the date index ("bydate"). With JXC_DIAG=1 the
// page's statement stepped bare runs beside them ("pagebare", not a baseline).
interleave::Contender bareContender(const std::string& name, const QString& sql, const db::Params& ps,
                                    bool baseline = true)
{
    printPlan(sql);
    return {name, [sql, ps] { stepBare(sql, ps); }, baseline};
}
void salesGoodsRounds(benchmark::State& s, const QString& begin, const QString& end)
{
    openBenchFile();
    int rows = 0;
    db::Params onePs, datePs, pagePs;
    const QString onePass = salesGoodsPlain(onePs, begin, end);
    QString byDate = salesGoodsPlain(datePs, begin, end);
    byDate.replace(QStringLiteral("jxc_goodslist not indexed"), QStringLiteral("jxc_goodslist indexed by ix_jxc_goodslist_3"));
    const QString page = salesGoods(pagePs, stats::SptjPage::Goods, begin, end);
    std::vector<interleave::Contender> cs{{"page",
                                           [&] {
                                               db::Params ps;
                                               const QString sql = salesGoods(ps, stats::SptjPage::Goods, begin, end);
                                               db::DataSet q(&ADOConn());
                                               openQuerySql(q, sql, ps);
                                               rows = q.recordCount();
                                           }},
                                          bareContender("onepass", onePass, onePs),
                                          bareContender("bydate", byDate, datePs)};
    if (qEnvironmentVariableIsSet("JXC_DIAG"))
        cs.push_back(bareContender("pagebare", page, pagePs, false));
    interleave::run(s, cs);
    s.counters["rows"] = rows;
}
void BM_Spxstj_GoodsRounds_Year(benchmark::State& s) { salesGoodsRounds(s, kYearBegin, kYearEnd); }
void BM_Spxstj_GoodsRounds_Quarter(benchmark::State& s) { salesGoodsRounds(s, kYearBegin, kQuarterEnd); }
void BM_Spxstj_GoodsRounds_June(benchmark::State& s) { salesGoodsRounds(s, kBegin, kEnd); }

QString purchaseGoods(db::Params& ps, stats::SpcgPage page)
{
    stats::SpcgFilter f;
    f.begin = kBegin;
    f.end = kEnd;
    return stats::spcgtjSql(page, f, ps);
}

QString ranking(db::Params& ps)
{
    stats::XsphFilter f;
    f.begin = kBegin;
    f.end = kEnd;
    return stats::spxsphSql(stats::XsphPage::Goods, f, ps);
}

void BM_Jxctj_Detail(benchmark::State& s) { runDataSet(s, jxcDetail); }
void BM_Jxctj_Detail_Bare(benchmark::State& s) { runBare(s, jxcDetail); }

// The summary: the scratch statements in their transaction, then the summed rows.
void BM_Jxctj_Summary(benchmark::State& state)
{
    openBenchFile();
    optimizeAfter([] { stats::fillJxchz(jxcFilter(), kOperator); });
    for (const auto& st : stats::jxchzStatements(jxcFilter(), kOperator)) {
        printPlan(st.sql);
        if (qEnvironmentVariableIsSet("JXC_EQP")) {
            QElapsedTimer t;
            t.start();
            stepBare(st.sql, st.params);
            fprintf(stderr, "   %lld ms\n", t.elapsed());
        }
    }
    int rows = 0;
    for (auto _ : state) {
        stats::fillJxchz(jxcFilter(), kOperator);
        db::Params ps;
        db::DataSet q(&ADOConn());
        openQuerySql(q, jxcSummary(ps), ps);
        rows = q.recordCount();
    }
    state.counters["rows"] = rows;
}

void BM_Jxctj_Summary_Bare(benchmark::State& state)
{
    openBenchFile();
    optimizeAfter([] { stats::fillJxchz(jxcFilter(), kOperator); });
    const auto statements = stats::jxchzStatements(jxcFilter(), kOperator);
    db::Params ps;
    const QString show = jxcSummary(ps);
    sqlite3* h = ADOConn().handle();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr);
        for (const auto& st : statements)
            stepBare(st.sql, st.params);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
        rows = stepBare(show, ps);
    }
    state.counters["rows"] = rows;
}

// The summed rows alone, read from scratch rows filled once: what the data set adds.
void fillOnce()
{
    static bool filled = false;
    if (!filled) {
        openBenchFile();
        stats::fillJxchz(jxcFilter(), kOperator);
    }
    filled = true;
}
void BM_Jxctj_Show(benchmark::State& s)
{
    fillOnce();
    runDataSet(s, jxcSummary);
}
void BM_Jxctj_Show_Bare(benchmark::State& s)
{
    fillOnce();
    runBare(s, jxcSummary);
}

void BM_Spxstj_Detail(benchmark::State& s) { runDataSet(s, [](db::Params& p) { return salesGoods(p, stats::SptjPage::Detail); }); }
void BM_Spxstj_Detail_Bare(benchmark::State& s) { runBare(s, [](db::Params& p) { return salesGoods(p, stats::SptjPage::Detail); }); }
void BM_Spxstj_Goods(benchmark::State& s) { runDataSet(s, [](db::Params& p) { return salesGoods(p, stats::SptjPage::Goods); }); }
void BM_Spxstj_Goods_Bare(benchmark::State& s) { runBare(s, [](db::Params& p) { return salesGoods(p, stats::SptjPage::Goods); }); }
void BM_Spxstj_Goods_Year(benchmark::State& s)
{
    runDataSet(s, [](db::Params& p) { return salesGoods(p, stats::SptjPage::Goods, kYearBegin, kYearEnd); });
}
void BM_Spxstj_Goods_Year_Bare(benchmark::State& s)
{
    runBare(s, [](db::Params& p) { return salesGoods(p, stats::SptjPage::Goods, kYearBegin, kYearEnd); });
}
void BM_Spxstj_Goods_Year_Plain(benchmark::State& s)
{
    runBare(s, [](db::Params& p) { return salesGoodsPlain(p, kYearBegin, kYearEnd); });
}
void BM_Spxstj_Goods_Quarter(benchmark::State& s)
{
    runDataSet(s, [](db::Params& p) { return salesGoods(p, stats::SptjPage::Goods, kYearBegin, kQuarterEnd); });
}
void BM_Spxstj_Goods_Quarter_Plain(benchmark::State& s)
{
    runBare(s, [](db::Params& p) { return salesGoodsPlain(p, kYearBegin, kQuarterEnd); });
}
void BM_Spcgtj_Detail(benchmark::State& s) { runDataSet(s, [](db::Params& p) { return purchaseGoods(p, stats::SpcgPage::Detail); }); }
void BM_Spcgtj_Detail_Bare(benchmark::State& s) { runBare(s, [](db::Params& p) { return purchaseGoods(p, stats::SpcgPage::Detail); }); }
void BM_Spcgtj_Goods(benchmark::State& s) { runDataSet(s, [](db::Params& p) { return purchaseGoods(p, stats::SpcgPage::Goods); }); }
void BM_Spcgtj_Goods_Bare(benchmark::State& s) { runBare(s, [](db::Params& p) { return purchaseGoods(p, stats::SpcgPage::Goods); }); }
void BM_Spxsph_Goods(benchmark::State& s) { runDataSet(s, ranking); }
void BM_Spxsph_Goods_Bare(benchmark::State& s) { runBare(s, ranking); }

} // namespace

BENCHMARK(BM_Jxctj_Detail)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Jxctj_Detail_Bare)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Jxctj_Summary)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Jxctj_Summary_Bare)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Jxctj_Show)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Jxctj_Show_Bare)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxstj_Detail)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxstj_Detail_Bare)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxstj_Goods)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxstj_Goods_Bare)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxstj_Goods_Year)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxstj_Goods_Year_Bare)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxstj_Goods_Year_Plain)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxstj_Goods_Quarter)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxstj_Goods_Quarter_Plain)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxstj_GoodsRounds_Year)->Apply(interleave::roundsOf<7>);
BENCHMARK(BM_Spxstj_GoodsRounds_Quarter)->Apply(interleave::roundsOf<9>);
BENCHMARK(BM_Spxstj_GoodsRounds_June)->Apply(interleave::roundsOf<15>);
BENCHMARK(BM_Spcgtj_Detail)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spcgtj_Detail_Bare)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spcgtj_Goods)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spcgtj_Goods_Bare)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxsph_Goods)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);
BENCHMARK(BM_Spxsph_Goods_Bare)->Unit(benchmark::kMillisecond)->Apply(benchfile::forTwoSeconds);

int main(int argc, char** argv)
{
    interleave::startBusy();
    return bench::runBenchmarks(argc, argv);
}
