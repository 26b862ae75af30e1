// The goods list window "商品信息管理" on a file of 100,000 goods with every column
// filled, beside the bare sqlite3 C API doing the same reads:
//  - open: the window activated, its grid filled and the window painted once;
//  - the list's statement read to the end through a data set, beside stepping it;
//  - a key typed into its search box: the rows filtered and the footer redone;
//  - the first key right after opening, over the rows read so far (the rest are
//    filtered as they are read), and the first key once the program was idle for a
//    moment after opening;
//  - the memory the list holds once every goods is read (and what the window keeps for
//    its searches and footer), beside the same cells held plainly as QVariants and
//    held compactly (doubles and text bytes).
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "masterdata/tf_spxxgl.h"
#include "platform/db/transaction.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "platform/db/optimize.h"
#include "memory_use.h"
#include "random_ledger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <string>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kGoods = 100000;

const char* const kAuthors[] = {"曹雪芹", "罗贯中", "施耐庵", "吴承恩", "鲁迅", "老舍", "巴金", "钱钟书"};
const char* const kPublishers[] = {"人民文学出版社", "商务印书馆", "中华书局", "三联书店", "译林出版社"};

struct File {
    QTemporaryDir dir;
    File()
    {
        DM().ADOConn.open(dir.path() + QStringLiteral("/jxc.mdb"), true);
        for (const char* t : {"jxc_goods", "jxc_goodsclass", "jxc_ckxx"})
            buildTable(QLatin1String(t));
        db::Database& c = ADOConn();
        db::Transaction tr(c);
        // twenty classes under the default class
        for (int k = 0; k < 20; ++k)
            c.exec(QStringLiteral("insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values (?1,?2,'',2,?3)"),
                   {{QString(), QStringLiteral("1000%1").arg(k, 3, 10, QLatin1Char('0'))},
                    {QString(), QStringLiteral("类别%1").arg(k)},
                    {QString(), 10 + k}});
        std::mt19937 rnd(11);
        sqlite3_stmt* g = c.prepareCached(QStringLiteral(
            "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_sj1,g_sj2,g_sj3,g_sj4,g_sj5,g_lsj,g_zdkc,g_tjsp,"
            "g_sccs,g_bz,g_kc,g_scjj,g_cbj,g_cgpl,g_xspl,g_jy,bl,g_sy,g_tclb,g_tc,g_sptm,g_pjjj,g_zbq,g_dzll,g_hyj,"
            "g_tj,g_tjqx,g_ks,g_js,g_dxdz,g_updatepos,g_iszp,g_zpjf,gc_cid,gc_sn,dw_name,gg_name,color_name,gg_jm,"
            "color_jm,ghs_sn) values (?1,?2,?3,?4,?5,?5,?5,?5,?5,?5,?5,5,?6,?7,?8,?9,?4,?4,3,7,?10,1,0,0,0.05,?11,?4,"
            "'',1,?5,?5,0,'','',0,'',0,0,?12,?13,'本',?14,?15,'','','100001')"));
        for (int i = 0; i < kGoods; ++i) {
            const int k = i % 20;
            const double jj = 5 + rnd() % 9000 / 100.0;
            const QByteArray sn = QByteArray::number(20000000 + i);
            const QByteArray name = QStringLiteral("图书第%1册").arg(i).toUtf8();
            const QByteArray jm = QByteArray("TSD") + QByteArray::number(i) + "C";
            const QByteArray sccs = QByteArray(kPublishers[i % 5]);
            const QByteArray bz = i % 7 ? QByteArray() : QByteArray("再版");
            const QByteArray tm = QByteArray::number(9787000000000LL + i);
            const QByteArray gc = QStringLiteral("1000%1").arg(k, 3, 10, QLatin1Char('0')).toUtf8();
            sqlite3_bind_text(g, 1, sn.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(g, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(g, 3, jm.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(g, 4, jj);
            sqlite3_bind_double(g, 5, jj * 1.3);
            sqlite3_bind_int(g, 6, i % 13 == 0);
            sqlite3_bind_text(g, 7, sccs.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(g, 8, bz.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(g, 9, double(rnd() % 200));
            sqlite3_bind_int(g, 10, i % 50 == 0);
            sqlite3_bind_text(g, 11, tm.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(g, 12, 10 + k);
            sqlite3_bind_text(g, 13, gc.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(g, 14, kAuthors[i % 8], -1, SQLITE_STATIC);
            sqlite3_bind_text(g, 15, kPublishers[i % 5], -1, SQLITE_STATIC);
            c.check(sqlite3_step(g));
            sqlite3_reset(g);
        }
        tr.commit();
        // no planner statistics unless the program gathers them (JXC_OPTIMIZE=1: its
        // optimize after a first opening, as at closing)
        loginAName = QStringLiteral("admin");
        csHcj.clear();
        csLsj.clear();
        qxShowCbj = true;
    }
};

File& file()
{
    static File f;
    return f;
}

TF_Spxxgl* window()
{
    file();
    TF_Spxxgl* f = ui::keptForm(F_Spxxgl);
    f->resize(1100, 640);
    static bool optimized = false;
    if (!optimized && qEnvironmentVariableIsSet("JXC_OPTIMIZE")) {
        f->formActivate();
        f->done(0);
        db::optimize(ADOConn());
    }
    optimized = true;
    return f;
}

void BM_GoodsListOpen(benchmark::State& state)
{
    TF_Spxxgl* f = window();
    for (auto _ : state) {
        f->formActivate();
        QPixmap p = f->grab();
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        if (f->grid->visibleRowCount() != kGoods)
            state.SkipWithError("not every goods listed");
        f->done(0);
        state.ResumeTiming();
    }
}

// Bare: the list's statement of every column read into memory, as a grid needs it.
void BM_GoodsListOpen_Bare(benchmark::State& state)
{
    file();
    sqlite3* h = ADOConn().handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, TF_Spxxgl::goodsSql().toUtf8().constData(), -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        std::vector<double> nums;
        std::string texts;
        nums.reserve(size_t(kGoods) * size_t(n));
        texts.reserve(size_t(kGoods) * 200);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < n; ++i)
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT:
                    nums.push_back(sqlite3_column_double(st, i));
                    break;
                case SQLITE_TEXT:
                    texts.append(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), size_t(sqlite3_column_bytes(st, i)));
                    break;
                default:
                    nums.push_back(0);
                }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(nums.data());
        benchmark::DoNotOptimize(texts.data());
    }
}

// The list's statement read to the end through a data set, beside the same statement
// stepped on the bare C API with every column read once as what it holds (numbers as
// numbers, texts as their bytes and length) and nothing kept.
void BM_GoodsListRead(benchmark::State& state)
{
    file();
    const QString sql = TF_Spxxgl::goodsSql();
    for (auto _ : state) {
        db::DataSet q(&ADOConn());
        q.setSql(sql);
        q.open();
        if (q.recordCount() != kGoods)
            state.SkipWithError("not every goods read");
    }
}

void BM_GoodsListRead_Bare(benchmark::State& state)
{
    file();
    sqlite3* h = ADOConn().handle();
    const QByteArray sql = TF_Spxxgl::goodsSql().toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        const int rows = bench::stepRows(st);
        sqlite3_finalize(st);
        if (rows != kGoods)
            state.SkipWithError("not every goods read");
    }
}

// Bare first paint: the count of the list's statement and its first screen (the 500
// rows the list reads at opening), every column read, and the footer's stock figure.
void BM_GoodsListOpen_BareFirstScreen(benchmark::State& state)
{
    file();
    sqlite3* h = ADOConn().handle();
    const QByteArray sql = TF_Spxxgl::goodsSql().toUtf8();
    const QByteArray count = "select count(*) from (" + sql.left(sql.indexOf(" order by")) + ")";
    for (auto _ : state) {
        sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, count.constData(), -1, &st, nullptr);
        sqlite3_step(st);
        const int rows = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(h, "select sum(g_kc) from jxc_goods where g_jy=0", -1, &st, nullptr);
        sqlite3_step(st);
        benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        std::vector<double> nums;
        std::string texts;
        for (int r = 0; r < 500 && sqlite3_step(st) == SQLITE_ROW; ++r)
            for (int i = 0; i < n; ++i)
                if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                    texts.append(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), size_t(sqlite3_column_bytes(st, i)));
                else
                    nums.push_back(sqlite3_column_double(st, i));
        sqlite3_finalize(st);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
        if (rows != kGoods)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(nums.data());
        benchmark::DoNotOptimize(texts.data());
    }
}

// Lets the program idle until the grid has read the rest of the list and the footer
// shows its stock figure; the longest pass of the event loop meanwhile (what a key
// typed then could wait for), in ms.
double readWhileIdle(TF_Spxxgl* f)
{
    auto& q = DM().Q(QStringLiteral("Q_Goods"));
    QElapsedTimer idle, pass;
    idle.start();
    qint64 longest = 0;
    auto waiting = [&] { return q.fetchPending() || f->lFooter->text().endsWith(QStringLiteral("：")); };
    do {
        pass.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, pass.nsecsElapsed());
    } while (waiting() && idle.elapsed() < 10000);
    return longest / 1e6;
}

void reportRise(benchmark::State& state, const benchmem::Rise& r)
{
    state.counters["held_MB"] = r.held / 1e6;
    state.counters["peak_MB"] = r.peak / 1e6;
}

// The memory of the list with every goods read: the window opened and idle until the
// list, its search texts and its footer figure are read. held_MB: what stays held then;
// peak_MB: the resident size's rise on the way.
void BM_GoodsListMemory(benchmark::State& state)
{
    TF_Spxxgl* f = window();
    benchmem::Rise rise;
    for (auto _ : state) {
        f->done(0);
        rise = benchmem::measure([f] {
            f->formActivate();
            readWhileIdle(f);
        });
        if (f->grid->visibleRowCount() != kGoods)
            state.SkipWithError("not every goods listed");
    }
    f->done(0);
    reportRise(state, rise);
}

// The plain form: every cell of the list's statement held as the QVariant it reads as
// (numbers as numbers, texts as strings), one vector of rows times columns.
void BM_GoodsListMemory_Plain(benchmark::State& state)
{
    file();
    sqlite3* h = ADOConn().handle();
    benchmem::Rise rise;
    for (auto _ : state) {
        std::vector<QVariant> cells;   // held until measured
        int n = 0;
        rise = benchmem::measure([&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, TF_Spxxgl::goodsSql().toUtf8().constData(), -1, &st, nullptr);
            n = sqlite3_column_count(st);
            cells.reserve(size_t(kGoods) * size_t(n));
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < n; ++i)
                    cells.push_back(db::columnValue(st, i));
            sqlite3_finalize(st);
        });
        if (cells.size() != size_t(kGoods) * size_t(n))
            state.SkipWithError("not every goods read");
        benchmark::DoNotOptimize(cells.data());
    }
    reportRise(state, rise);
}

// The compact plain form: every cell of the list's statement kept as tightly as plain
// code would (numbers as 8-byte doubles, texts as their bytes in one buffer with an
// 8-byte place per cell), read to the end.
void BM_GoodsListMemory_Compact(benchmark::State& state)
{
    file();
    sqlite3* h = ADOConn().handle();
    benchmem::Rise rise;
    for (auto _ : state) {
        std::vector<quint64> cells;   // held until measured
        std::string texts;
        int n = 0;
        rise = benchmem::measure([&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, TF_Spxxgl::goodsSql().toUtf8().constData(), -1, &st, nullptr);
            n = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < n; ++i) {
                    quint64 cell = 0;
                    if (sqlite3_column_type(st, i) == SQLITE_TEXT) {
                        const int len = sqlite3_column_bytes(st, i);
                        cell = quint64(texts.size()) << 24 | quint64(len);
                        texts.append(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), size_t(len));
                    } else {
                        const double d = sqlite3_column_double(st, i);
                        std::memcpy(&cell, &d, sizeof d);
                    }
                    cells.push_back(cell);
                }
            sqlite3_finalize(st);
        });
        if (cells.size() != size_t(kGoods) * size_t(n))
            state.SkipWithError("not every goods read");
        benchmark::DoNotOptimize(cells.data());
        benchmark::DoNotOptimize(texts.data());
    }
    reportRise(state, rise);
}

// A key typed into the search box (one that finds 1,111 goods) once the list is
// read, and the key taken away again between passes.
void BM_GoodsListKeyFilter(benchmark::State& state)
{
    TF_Spxxgl* f = window();
    f->formActivate();
    readWhileIdle(f);
    QElapsedTimer idle;   // and what the searches keep made
    idle.start();
    while (idle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (auto _ : state) {
        f->tkey->setText(QStringLiteral("第99"));
        state.PauseTiming();
        if (f->grid->visibleRowCount() != 1111)
            state.SkipWithError("wrong rows found");
        f->tkey->blockSignals(true);
        f->tkey->clear();
        f->tkey->blockSignals(false);
        f->grid->setRowFilter({});
        state.ResumeTiming();
    }
    f->done(0);
}

// The first key right after opening, before the idle time has read the rest of the
// list: it filters the rows read so far, and the rest are filtered as they are read.
// Timed: the key alone. Checked afterwards: once the reading ends the list is what
// the key finds among every goods.
void BM_GoodsListFirstKey(benchmark::State& state)
{
    TF_Spxxgl* f = window();
    auto& q = DM().Q(QStringLiteral("Q_Goods"));
    double readAtKey = 0, longestPass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f->formActivate();
        QPixmap p = f->grab();   // the first screen, as the window shows it
        benchmark::DoNotOptimize(p);
        const int read = q.fetchedRows();
        state.ResumeTiming();
        f->tkey->setText(QStringLiteral("第99"));
        state.PauseTiming();
        if (!q.fetchPending() || q.fetchedRows() != read)
            state.SkipWithError("the key read the rest of the list");
        readAtKey = read;
        longestPass = std::max(longestPass, readWhileIdle(f));
        if (f->grid->visibleRowCount() != 1111)
            state.SkipWithError("wrong rows found");
        f->done(0);
        state.ResumeTiming();
    }
    state.counters["rows_read_at_key"] = readAtKey;
    state.counters["longest_idle_pass_ms"] = longestPass;
}

// The first key once the program was idle for a moment after opening: the grid has
// read the rest of the list and the window made what its searches keep.
void BM_GoodsListFirstKeyAfterIdle(benchmark::State& state)
{
    TF_Spxxgl* f = window();
    auto& q = DM().Q(QStringLiteral("Q_Goods"));
    for (auto _ : state) {
        state.PauseTiming();
        f->formActivate();
        QElapsedTimer idle;
        idle.start();
        while (q.fetchPending() && idle.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        idle.restart();
        while (idle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        state.ResumeTiming();
        f->tkey->setText(QStringLiteral("第99"));
        state.PauseTiming();
        if (f->grid->visibleRowCount() != 1111)
            state.SkipWithError("wrong rows found");
        f->done(0);
        state.ResumeTiming();
    }
}

// Bare: the same key sought in memory in the six columns the list searches, over
// strings made once, and the rows found counted.
void BM_GoodsListKeyFilter_Bare(benchmark::State& state)
{
    file();
    sqlite3* h = ADOConn().handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "select g_jm,g_name,g_sn,gg_name,g_sptm,color_name from jxc_goods a,jxc_goodsclass b "
                          "where a.gc_sn=b.gc_sn and a.g_sn<>'00000000' order by a.id", -1, &st, nullptr);
    std::vector<QString> cells;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 6; ++i)
            cells.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
    sqlite3_finalize(st);
    const QString key = QStringLiteral("第99");
    for (auto _ : state) {
        std::vector<int> found;
        for (size_t r = 0; r < cells.size() / 6; ++r)
            for (size_t c = 0; c < 6; ++c)
                if (cells[r * 6 + c].contains(key, Qt::CaseInsensitive)) {
                    found.push_back(int(r));
                    break;
                }
        if (found.size() != 1111)
            state.SkipWithError("wrong rows found");
        benchmark::DoNotOptimize(found.data());
    }
}

} // namespace

BENCHMARK(BM_GoodsListOpen)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GoodsListOpen_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GoodsListOpen_BareFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GoodsListRead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GoodsListRead_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GoodsListKeyFilter)->Unit(benchmark::kMillisecond)->MinTime(2);
// a fixed number of passes: each one idles through the reading of the whole list
BENCHMARK(BM_GoodsListFirstKey)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GoodsListFirstKeyAfterIdle)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GoodsListKeyFilter_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GoodsListMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GoodsListMemory_Plain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GoodsListMemory_Compact)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
