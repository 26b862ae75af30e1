// The statement windows' goods pages over the year of ledger_file.h (the file the
// statistics benchmark makes and keeps), for one supplier or one customer:
//  - 供货商商品销售情况 per goods (TF_WlzwGhs::xsSql), and with a text every supplier's
//    name holds (beside the old statement only); and at shares of the suppliers from one
//    to all, over the year and over June, beside both plain forms (SoldShare);
//  - 供货商供货情况 per goods (TF_WlzwGhs::ghSql);
//  - 客户消费情况表 per goods (TF_WlzwKh::xfSql);
//  - 客户消费分析 of every customer by type (TF_WlzwKh::groupStatsSql), and the customers
//    of the type (groupDetailSql);
//  - 客户流失分析, the customers without a sale in 60 days, over the whole ledger (churnSql);
//  - the three goods pages over June, beside the old statements only.
// Each is timed as the page reads it (a data set), as the bare statement, as the statement
// it replaced (the period's rows walked by date, goods and party looked up per row) and
// beside the best plain statement for the same rows, all in the same process: compare the
// ratios within one run. JXC_EQP=1 prints each statement's query plan.
#include "bench/interleave.h"
#include "bench/ledger_file.h"
#include "accounts/tf_wlzwghs.h"
#include "accounts/tf_wlzwkh.h"
#include "platform/ui/widgets.h"
#include "random_ledger.h"
#include "tests/accounts/wlzw_row_by_row.h"

#include <QDate>
#include <QLineEdit>
#include <QSpinBox>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfile;

// The statistics benchmark's file: the same layout, so either program makes it for both.
const char* kVersion = "stats-bench-2";
const QString kYearBegin = QStringLiteral("2016-01-01");
const QString kYearEnd = QStringLiteral("2016-12-31");
const QString kSupplier = partyCode(7);
const QString kCustomer = QStringLiteral("客户") + partyCode(9);

} // namespace

void benchfile::openBenchFile()
{
    openFile("jxc_bench_stats.mdb", kVersion);
    // the customer types the analysis joins (the file's customers name theirs as text)
    if (!ADOConn().tableExists(QStringLiteral("jxc_khtype")))
        buildTable(QStringLiteral("jxc_khtype"));
}

namespace {

TF_WlzwGhs& ghs()
{
    static TF_WlzwGhs* w = [] {
        openBenchFile();
        auto* f = new TF_WlzwGhs;
        for (ui::DateEdit* d : {f->tdate3, f->tdate5})
            d->setDate(QDate::fromString(kYearBegin, Qt::ISODate));
        for (ui::DateEdit* d : {f->tdate4, f->tdate6})
            d->setDate(QDate::fromString(kYearEnd, Qt::ISODate));
        f->tName2->setText(kSupplier);
        f->tName3->setText(kSupplier);
        return f;
    }();
    return *w;
}

TF_WlzwKh& kh()
{
    static TF_WlzwKh* w = [] {
        openBenchFile();
        auto* f = new TF_WlzwKh;
        f->tdate3->setDate(QDate::fromString(kYearBegin, Qt::ISODate));
        f->tdate4->setDate(QDate::fromString(kYearEnd, Qt::ISODate));
        f->tName2->setText(kCustomer);
        f->setXfMode(TF_WlzwKh::XfHz);
        f->tdate5->setDate(QDate::fromString(kYearBegin, Qt::ISODate));
        f->tdate6->setDate(QDate::fromString(kYearEnd, Qt::ISODate));
        f->tDays->setValue(60);
        return f;
    }();
    return *w;
}

db::Params yearValues(const QString& partyParam, const QString& party)
{
    return {{QStringLiteral(":d1"), kYearBegin}, {QStringLiteral(":d2"), kYearEnd + QStringLiteral(" 23:59:59")},
            {partyParam, party}};
}

// --- 供货商商品销售情况
QString soldPage(db::Params& ps) { return ghs().xsSql(false, ps); }
QString soldOld(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":s"), kSupplier);
    return wlzw_rows::supplierGoodsSold(false, false);
}
// The supplier's goods first, then each goods' rows through the ledger's goods index.
QString soldPlain(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":s"), kSupplier);
    return QStringLiteral(
               "select l.g_sn,max(l.g_name) as gname,max(l.dw_name) as dwname,max(l.gg_name) as ggname,"
               "max(l.color_name) as colorname,sum(l.gl_sl) as xssl,sum(l.gl_zje) as xsje,sum(l.gl_lr) as xslr,"
               "case when coalesce(sum(l.gl_je),0)=0 then 0 else round(sum(l.gl_lr)/sum(l.gl_je)*100.00,2) end as lrl,"
               "s.ghs_name as ghsname,s.ghs_jm as ghsjm,g.g_sccs as gsccs,g.g_bz as gbz,g.g_kc as gkc,"
               "sum(l.gl_je) as je,sum(l.gl_taxje) as taxje from jxc_ghsxx s cross join jxc_goods g on g.ghs_sn=s.ghs_sn "
               "cross join jxc_goodslist l on l.g_sn=g.g_sn "
               "where l.gl_flag in ('xs','xt') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
           wlzw_rows::supplierKey(true) + QStringLiteral(" group by l.g_sn order by l.g_sn");
}

// The same page with a text every supplier's name holds: each goods' rows by the goods
// index, against the old walk of the year by date.
const QString kEverySupplier = QStringLiteral("供货商");
QString soldEveryPage(db::Params& ps)
{
    ghs().tName3->setText(kEverySupplier);
    const QString sql = ghs().xsSql(false, ps);
    ghs().tName3->setText(kSupplier);
    return sql;
}
QString soldEveryOld(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":s"), kEverySupplier);
    return wlzw_rows::supplierGoodsSold(false, false);
}

// --- 供货商供货情况
QString supplyPage(db::Params& ps) { return ghs().ghSql(false, ps); }
QString supplyOld(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":s"), kSupplier);
    return wlzw_rows::supplyPerGoods(true, false, false);
}
// One pass over the purchase rows of the matching suppliers (their codes taken first),
// summed per goods code, then each goods found once.
QString supplyPlain(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":s"), kSupplier);
    return QStringLiteral(
               "select g.g_sn,g.g_name,g.g_jm,g.dw_name,g.gg_name,g.color_name,g.g_sccs,g.g_bz,g.g_kc,max(t.rq) as rq,"
               "sum(t.sl) as sl,sum(t.zje) as zje,sum(t.je) as je,sum(t.taxje) as taxje "
               "from (select l.g_sn,max(l.gl_kdrq) as rq,sum(l.gl_sl) as sl,sum(l.gl_zje) as zje,sum(l.gl_je) as je,"
               "sum(l.gl_taxje) as taxje from jxc_goodslist l not indexed where l.gl_flag in ('cj','ct') "
               "and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2 and l.ghs_sn in (select s.ghs_sn from jxc_ghsxx s where 1") +
           wlzw_rows::supplierKey(true) +
           QStringLiteral(") group by l.g_sn) t cross join jxc_goods g on g.g_sn=t.g_sn "
                          "where g.g_sn<>'00000000' and coalesce(g.g_jy,0)=0 group by g.g_sn order by g.g_sn");
}

// --- 客户消费情况表
QString boughtPage(db::Params& ps) { return kh().xfSql(ps); }
QString boughtOld(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":n"), kCustomer);
    return wlzw_rows::customerGoods(false, false);
}
// One pass over the sales rows of the matching customers (their codes taken first),
// summed per goods code, then each goods found once.
QString boughtPlain(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":n"), kCustomer);
    return QStringLiteral(
        "select g.id,g.g_sn,g.g_name,g.dw_name,g.g_kc,g.gg_name,g.color_name,g.g_bz,sum(t.sl) as sl,sum(t.je) as je,"
        "sum(t.taxje) as taxje,sum(t.zje) as zje from (select l.g_sn,sum(l.gl_sl) as sl,sum(l.gl_je) as je,"
        "sum(l.gl_taxje) as taxje,sum(l.gl_zje) as zje from jxc_goodslist l not indexed "
        "where l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2 and l.gl_flag in ('xs','xt') and l.ghs_sn in (select k.kh_sn "
        "from jxc_khxx k where instr(upper(coalesce(k.kh_sn,'')),upper(:n))>0 or instr(upper(coalesce(k.kh_name,'')),"
        "upper(:n))>0 or instr(upper(coalesce(k.kh_jm,'')),upper(:n))>0) group by l.g_sn) t "
        "cross join jxc_goods g on g.g_sn=t.g_sn group by g.id order by g.id");
}

// --- 客户消费分析 by type, and the customers of the type
QString typesPage(db::Params& ps) { return kh().groupStatsSql(false, ps); }
QString typesOld(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":t"), QString());
    ps.removeLast();
    return wlzw_rows::customerGroups(false, false, false);
}
// One pass summing the sales per customer code, then each customer and its type found once.
const char* kPerCustomerPlain =
    "from (select l.ghs_sn,sum(l.gl_sl) as sl,sum(l.gl_je) as je,sum(l.gl_taxje) as taxje,sum(l.gl_zje) as zje,"
    "sum(l.gl_lr) as lr from jxc_goodslist l not indexed where l.gl_flag in ('xs','xt') and l.gl_kdrq>=:d1 "
    "and l.gl_kdrq<=:d2 group by l.ghs_sn) x cross join jxc_khxx k on k.kh_sn=x.ghs_sn "
    "left join jxc_khtype t on t.kt_sn=k.kt_sn ";
QString typesPlain(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":t"), QString());
    ps.removeLast();
    return QStringLiteral("select case when coalesce(t.kt_name,k.kt_name,'')='' then '无类型' else "
                          "coalesce(t.kt_name,k.kt_name,'') end as khtype,sum(x.sl) as xssl,sum(x.je) as je,"
                          "sum(x.taxje) as taxje,sum(x.zje) as xsje,sum(x.lr) as xslr ") +
           QLatin1String(kPerCustomerPlain) + QStringLiteral("group by 1 order by 1");
}
const QString kType = QStringLiteral("一级");
QString typeCustomersPage(db::Params& ps) { return kh().groupDetailSql(false, kType, ps); }
QString typeCustomersOld(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":grp"), kType);
    return wlzw_rows::groupCustomers(false, false);
}
QString typeCustomersPlain(db::Params& ps)
{
    ps = yearValues(QStringLiteral(":grp"), kType);
    return QStringLiteral("select k.kh_sn,k.kh_name,sum(x.sl) as xssl,sum(x.je) as je,sum(x.taxje) as taxje,"
                          "sum(x.zje) as xsje,sum(x.lr) as xslr ") +
           QLatin1String(kPerCustomerPlain) +
           QStringLiteral("where coalesce(t.kt_name,k.kt_name,'')=:grp group by k.kh_sn,k.kh_name order by k.kh_sn");
}

// --- 客户流失分析
QString churnPage(db::Params& ps) { return kh().churnSql(ps); }
QString churnOld(db::Params& ps)
{
    kh().churnSql(ps);
    return wlzw_rows::churn(false);
}
// One pass summing the sales per customer code with the days since the latest, then each
// customer and its type found once.
QString churnPlain(db::Params& ps)
{
    kh().churnSql(ps);
    return QStringLiteral("select k.kh_sn,k.kh_name,k.kh_lxr,k.kh_tele,coalesce(t.kt_name,k.kt_name) as kt_name,k.z_name,"
                          "x.sl as xssl,x.zje as xsje,x.lr as xslr from (select l.ghs_sn,sum(l.gl_sl) as sl,"
                          "sum(l.gl_zje) as zje,sum(l.gl_lr) as lr,min(julianday(:today)-julianday(substr(l.gl_kdrq,1,10))) "
                          "as days from jxc_goodslist l where l.gl_flag in ('xs','xt') group by l.ghs_sn) x "
                          "cross join jxc_khxx k on k.kh_sn=x.ghs_sn left join jxc_khtype t on t.kt_sn=k.kt_sn "
                          "where x.days>:days order by k.kh_sn");
}

// The three goods pages over June, beside the statements they replaced: a short period is
// read by the date index (or, for one supplier's goods sold, by the goods index).
const QString kMonthBegin = QStringLiteral("2016-06-01");
const QString kMonthEnd = QStringLiteral("2016-06-30");
template <class F>
QString overJune(const std::initializer_list<ui::DateEdit*>& froms, const std::initializer_list<ui::DateEdit*>& tos,
                 F statement)
{
    for (ui::DateEdit* d : froms)
        d->setDate(QDate::fromString(kMonthBegin, Qt::ISODate));
    for (ui::DateEdit* d : tos)
        d->setDate(QDate::fromString(kMonthEnd, Qt::ISODate));
    const QString sql = statement();
    for (ui::DateEdit* d : froms)
        d->setDate(QDate::fromString(kYearBegin, Qt::ISODate));
    for (ui::DateEdit* d : tos)
        d->setDate(QDate::fromString(kYearEnd, Qt::ISODate));
    return sql;
}
db::Params juneValues(const QString& partyParam, const QString& party)
{
    return {{QStringLiteral(":d1"), kMonthBegin}, {QStringLiteral(":d2"), kMonthEnd + QStringLiteral(" 23:59:59")},
            {partyParam, party}};
}
QString soldMonthPage(db::Params& ps)
{
    return overJune({ghs().tdate5}, {ghs().tdate6}, [&] { return ghs().xsSql(false, ps); });
}
QString soldMonthOld(db::Params& ps)
{
    ps = juneValues(QStringLiteral(":s"), kSupplier);
    return wlzw_rows::supplierGoodsSold(false, false);
}
QString supplyMonthPage(db::Params& ps)
{
    return overJune({ghs().tdate3}, {ghs().tdate4}, [&] { return ghs().ghSql(false, ps); });
}
QString supplyMonthOld(db::Params& ps)
{
    ps = juneValues(QStringLiteral(":s"), kSupplier);
    return wlzw_rows::supplyPerGoods(true, false, false);
}
QString boughtMonthPage(db::Params& ps)
{
    return overJune({kh().tdate3}, {kh().tdate4}, [&] { return kh().xfSql(ps); });
}
QString boughtMonthOld(db::Params& ps)
{
    ps = juneValues(QStringLiteral(":n"), kCustomer);
    return wlzw_rows::customerGoods(false, false);
}

// The goods sold page at several shares of the 2,000 suppliers named (the text matches
// codes, names and short codes): one supplier, about 0.5, 2, 5, 27 and 50 per cent, and
// every one, over the year and over June. Each share is one benchmark of interleaved
// rounds (interleave.h): the page as a search runs it (its estimate of the cheaper form
// included, the rows read into a data set) beside the two plain forms for the same rows,
// its ratio taken to the better of them each round: the suppliers' goods first and each
// goods' rows by the goods index ("bygoods"), or the period's sales summed per goods code
// in one pass over the year or by the date index over June ("period"), then each goods
// and supplier found once. With JXC_DIAG=1 the page's statement stepped bare runs beside
// them too ("pagebare"). The counter byGoods says which form the estimate chose; the
// estimate alone has a benchmark of its own. Run it on both shapes of file
// (JXC_LEDGER_SHAPE=shop).
const char* const kShareTexts[] = {"100008", "10002", "21", "1000", "3", "101", "供货商"};
QString withSupplierText(const QString& text, const std::function<QString()>& statement)
{
    ghs().tName3->setText(text);
    const QString sql = statement();
    ghs().tName3->setText(kSupplier);
    return sql;
}
// regroup false: each sum meets one goods and one supplier (no code held twice), so the
// joined sums are listed as they are, with no second grouping: the plainest form.
QString soldOnePass(db::Params& ps, const QString& text, bool wholeYear, bool notIndexed, bool regroup = true)
{
    ps = wholeYear ? yearValues(QStringLiteral(":s"), text) : juneValues(QStringLiteral(":s"), text);
    return (regroup ? QStringLiteral(
               "select t.g_sn,max(t.gname) as gname,max(t.dwname) as dwname,max(t.ggname) as ggname,"
               "max(t.colorname) as colorname,sum(t.sl) as xssl,sum(t.zje) as xsje,sum(t.lr) as xslr,"
               "case when coalesce(sum(t.je),0)=0 then 0 else round(sum(t.lr)/sum(t.je)*100.00,2) end as lrl,"
               "s.ghs_name as ghsname,s.ghs_jm as ghsjm,g.g_sccs as gsccs,g.g_bz as gbz,g.g_kc as gkc,"
               "sum(t.je) as je,sum(t.taxje) as taxje from (select l.g_sn,max(l.g_name) as gname,")
                    : QStringLiteral(
               "select t.g_sn,t.gname as gname,t.dwname as dwname,t.ggname as ggname,t.colorname as colorname,"
               "t.sl as xssl,t.zje as xsje,t.lr as xslr,case when coalesce(t.je,0)=0 then 0 else "
               "round(t.lr/t.je*100.00,2) end as lrl,s.ghs_name as ghsname,s.ghs_jm as ghsjm,g.g_sccs as gsccs,"
               "g.g_bz as gbz,g.g_kc as gkc,t.je as je,t.taxje as taxje from (select l.g_sn,max(l.g_name) as gname,")) +
           QStringLiteral(
               "max(l.dw_name) as dwname,max(l.gg_name) as ggname,max(l.color_name) as colorname,sum(l.gl_sl) as sl,"
               "sum(l.gl_zje) as zje,sum(l.gl_lr) as lr,sum(l.gl_je) as je,sum(l.gl_taxje) as taxje "
               "from jxc_goodslist l") +
           (notIndexed ? QStringLiteral(" not indexed") : QString()) +
           QStringLiteral(" where l.gl_flag in ('xs','xt') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2 group by +l.g_sn) t "
                          "cross join jxc_goods g on g.g_sn=t.g_sn cross join jxc_ghsxx s on s.ghs_sn=g.ghs_sn where 1") +
           wlzw_rows::supplierKey(true) + (regroup ? QStringLiteral(" group by t.g_sn") : QString()) +
           QStringLiteral(" order by t.g_sn");
}
QString soldByGoods(db::Params& ps, const QString& text, bool wholeYear)
{
    const QString sql = soldPlain(ps);
    ps = wholeYear ? yearValues(QStringLiteral(":s"), text) : juneValues(QStringLiteral(":s"), text);
    return sql;
}
void soldShareCounters(benchmark::State& s, const QString& text)
{
    const QString named = QStringLiteral("select s.ghs_sn from jxc_ghsxx s where 1") + wlzw_rows::supplierKey(true);
    s.counters["suppliers"] = getSqlValue(QStringLiteral("select count(*) from (") + named + QLatin1Char(')'),
                                          {{QStringLiteral(":s"), text}}).toDouble();
    s.counters["goods"] = getSqlValue(QStringLiteral("select count(*) from jxc_goods where ghs_sn in (") + named +
                                          QLatin1Char(')'), {{QStringLiteral(":s"), text}}).toDouble();
}
bool diagnostics() { return qEnvironmentVariableIsSet("JXC_DIAG"); }
// A contender stepping a statement made once, bare.
interleave::Contender bare(const std::string& name, const Query& query, bool baseline = true)
{
    db::Params ps;
    const QString sql = query(ps);
    printPlan(sql);
    return {name, [sql, ps] { stepBare(sql, ps); }, baseline};
}
const bool kSoldShares = [] {
    for (const char* t : kShareTexts) {
        const QString text = QString::fromUtf8(t);
        for (bool year : {true, false}) {
            const std::string name = std::string("BM_WlzwGhs_SoldShare_") + (year ? "Year/" : "June/") + t;
            const auto period = [year](const std::function<QString()>& f) {
                return year ? f() : overJune({ghs().tdate5}, {ghs().tdate6}, f);
            };
            interleave::rounds(benchmark::RegisterBenchmark(name.c_str(), [text, year, period](benchmark::State& s) {
                openBenchFile();
                ghs();   // the window is made before the rounds
                int rows = 0;
                std::vector<interleave::Contender> cs{
                    {"page",
                     [&] {
                         // the page as a search runs it: its estimate choosing the form, then the rows read
                         db::Params ps;
                         const QString sql =
                             period([&] { return withSupplierText(text, [&] { return ghs().xsSql(false, ps); }); });
                         db::DataSet q(&ADOConn());
                         openQuerySql(q, sql, ps);
                         rows = q.recordCount();
                     }},
                    bare("bygoods", [&](db::Params& ps) { return soldByGoods(ps, text, year); }),
                    bare("period", [&](db::Params& ps) { return soldOnePass(ps, text, year, year); })};
                // over June the period's sums read in one pass too, which beats the date index
                // where the month holds many rows
                if (!year) {
                    cs.push_back(bare("onepass", [&](db::Params& ps) { return soldOnePass(ps, text, year, true); }));
                    // and the sums listed as they are (the file holds no code twice), by date
                    cs.push_back(bare("sumfirst", [&](db::Params& ps) { return soldOnePass(ps, text, year, false, false); }));
                }
                if (diagnostics())
                    cs.push_back(bare("pagebare",
                                      [&](db::Params& ps) {
                                          return period([&] {
                                              return withSupplierText(text, [&] { return ghs().xsSql(false, ps); });
                                          });
                                      },
                                      false));
                interleave::run(s, cs);
                s.counters["rows"] = rows;
                bool byGoods = false;
                period([&] { return withSupplierText(text, [&] {
                    byGoods = ghs().goodsIndexCheaper(ghs().tName3->text());
                    return QString();
                }); });
                s.counters["byGoods"] = byGoods;
                soldShareCounters(s, text);
            }), year ? 5 : 15);
            // the estimate alone, and the form it chose
            timed(benchmark::RegisterBenchmark((name + "/Estimate").c_str(), [text, period](benchmark::State& s) {
                openBenchFile();
                bool byGoods = false;
                for (auto _ : s)
                    period([&] { return withSupplierText(text, [&] {
                        byGoods = ghs().goodsIndexCheaper(ghs().tName3->text());
                        return QString();
                    }); });
                s.counters["byGoods"] = byGoods;
                soldShareCounters(s, text);
            })->Unit(benchmark::kMillisecond), 0.5);
        }
    }
    return true;
}();

// 客户消费情况表 per goods at shares of the 5,000 customers named (the text matches codes,
// names and short codes): one customer, 0.2, 4, 20 and 42 per cent, and every one, over the
// year and over June. Each share is one benchmark of interleaved rounds: the page as a
// search runs it (the statement made, with its check for customer codes held twice and
// its choice of reading, and read through a data set) beside the two plain forms for the
// same rows (boughtPlain: the customers' codes first, the period's sales summed per goods
// code, each goods found once), one reading the whole ledger in one pass ("onepass"), the
// other the period by the date index ("bydate"); the page's ratio is taken to the better
// of them each round. With JXC_DIAG=1 the page's statement stepped bare ("pagebare") and
// the window's own search with its grids ("window", not a baseline) run beside them.
const char* const kCustomerShareTexts[] = {"100010", "10002", "21", "101", "3", "客户"};
QString boughtForm(db::Params& ps, const QString& text, bool year, bool onePass)
{
    QString sql = boughtPlain(ps);
    ps = year ? yearValues(QStringLiteral(":n"), text) : juneValues(QStringLiteral(":n"), text);
    if (!onePass)
        sql.replace(QStringLiteral("jxc_goodslist l not indexed"), QStringLiteral("jxc_goodslist l indexed by ix_jxc_goodslist_3"));
    return sql;
}
const bool kBoughtShares = [] {
    for (const char* t : kCustomerShareTexts) {
        const QString text = QString::fromUtf8(t);
        for (bool year : {true, false}) {
            const std::string name = std::string("BM_WlzwKh_BoughtShare_") + (year ? "Year/" : "June/") + t;
            interleave::rounds(benchmark::RegisterBenchmark(name.c_str(), [text, year](benchmark::State& s) {
                openBenchFile();
                // the name box and period are set once (each text typed there filters the
                // window's party panel)
                kh().tName2->setText(text);
                if (!year) {
                    kh().tdate3->setDate(QDate::fromString(kMonthBegin, Qt::ISODate));
                    kh().tdate4->setDate(QDate::fromString(kMonthEnd, Qt::ISODate));
                }
                int rows = 0;
                std::vector<interleave::Contender> cs{
                    {"page",
                     [&] {
                         db::Params ps;
                         const QString sql = kh().xfSql(ps);
                         db::DataSet q(&ADOConn());
                         openQuerySql(q, sql, ps);
                         rows = q.recordCount();
                     }},
                    bare("onepass", [&](db::Params& ps) { return boughtForm(ps, text, year, true); }),
                    bare("bydate", [&](db::Params& ps) { return boughtForm(ps, text, year, false); })};
                if (diagnostics()) {
                    cs.push_back(bare("pagebare", [](db::Params& ps) { return kh().xfSql(ps); }, false));
                    cs.push_back({"window", [] { kh().btnSearchXfClick(); }, false});
                }
                interleave::run(s, cs);
                s.counters["rows"] = rows;
                kh().tName2->setText(kCustomer);
                kh().tdate3->setDate(QDate::fromString(kYearBegin, Qt::ISODate));
                kh().tdate4->setDate(QDate::fromString(kYearEnd, Qt::ISODate));
            }), year ? 5 : 15);
        }
    }
    return true;
}();

#define BESIDE_OLD_BENCH(Name, page, old)                                          \
    void BM_##Name(benchmark::State& s) { runDataSet(s, page); }                   \
    void BM_##Name##_Old(benchmark::State& s) { runBare(s, old); }                 \
    BENCHMARK(BM_##Name)->Unit(benchmark::kMillisecond)->MinTime(1);               \
    BENCHMARK(BM_##Name##_Old)->Unit(benchmark::kMillisecond)->MinTime(1);

#define STATEMENT_BENCH(Name, page, old, plain)                                    \
    void BM_##Name(benchmark::State& s) { runDataSet(s, page); }                   \
    void BM_##Name##_Bare(benchmark::State& s) { runBare(s, page); }               \
    void BM_##Name##_Old(benchmark::State& s) { runBare(s, old); }                 \
    void BM_##Name##_Plain(benchmark::State& s) { runBare(s, plain); }             \
    BENCHMARK(BM_##Name)->Unit(benchmark::kMillisecond)->MinTime(1);               \
    BENCHMARK(BM_##Name##_Bare)->Unit(benchmark::kMillisecond)->MinTime(1);        \
    BENCHMARK(BM_##Name##_Old)->Unit(benchmark::kMillisecond)->MinTime(1);         \
    BENCHMARK(BM_##Name##_Plain)->Unit(benchmark::kMillisecond)->MinTime(1);

STATEMENT_BENCH(WlzwGhs_Sold_Year, soldPage, soldOld, soldPlain)
BESIDE_OLD_BENCH(WlzwGhs_SoldEvery_Year, soldEveryPage, soldEveryOld)
BESIDE_OLD_BENCH(WlzwGhs_Sold_June, soldMonthPage, soldMonthOld)
BESIDE_OLD_BENCH(WlzwGhs_Supply_June, supplyMonthPage, supplyMonthOld)
BESIDE_OLD_BENCH(WlzwKh_Bought_June, boughtMonthPage, boughtMonthOld)
STATEMENT_BENCH(WlzwGhs_Supply_Year, supplyPage, supplyOld, supplyPlain)
STATEMENT_BENCH(WlzwKh_Bought_Year, boughtPage, boughtOld, boughtPlain)
STATEMENT_BENCH(WlzwKh_Types_Year, typesPage, typesOld, typesPlain)
STATEMENT_BENCH(WlzwKh_TypeCustomers_Year, typeCustomersPage, typeCustomersOld, typeCustomersPlain)
STATEMENT_BENCH(WlzwKh_Churn, churnPage, churnOld, churnPlain)

} // namespace

int main(int argc, char** argv)
{
    interleave::startBusy();
    return bench::runBenchmarks(argc, argv);
}
