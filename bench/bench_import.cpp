// The goods import of a 10,000-row workbook through the import's own steps (read the
// sheet, map the headings, fill the preview, import), on a file of years: 50,000
// goods and 1,000,000 goods-ledger rows. Beside it the bare sqlite3 C API writes the
// same rows in one transaction: the field and preview rows, then per workbook row
// the check of its code, the goods, stock and opening-ledger rows and its status.
// The import's memory (the resident size's rise over the idle program) is measured
// beside a plain parse and insert: the workbook reader's rows of text written by the
// same bare statements.
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/excel_install.h"
#include "foundation/globals.h"
#include "masterdata/master_import_post.h"
#include "platform/db/transaction.h"
#include "platform/excel/writer.h"
#include "memory_use.h"
#include "platform/excel/workbook.h"
#include "random_ledger.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kGoods = 50000;
constexpr int kRows = 1000000;
constexpr int kBook = 10000;

struct File {
    QTemporaryDir dir;
    QString book = dir.path() + QStringLiteral("/goods.xlsx");
    QList<QList<QVariant>> rows;
    File()
    {
        excel::install();
        DM().ADOConn.open(dir.path() + QStringLiteral("/jxc.mdb"), true);
        createAllTables();
        db::Database& c = ADOConn();
        db::Transaction tr(c);
        bench::insertGoods(c, kGoods,
                           "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gc_sn,gc_cid,g_jj,g_sj,g_pjjj,g_kc,g_jy) "
                           "values (?1,'图书'||?1,'TS'||?1,'本','1000',2,2.5,4,2.5,0,0)");
        bench::insertRandomLedger(c, kRows, kGoods,
                                  "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_sqsl,gl_sqje,gl_kc,"
                                  "gl_kczje,gl_pjjj) values (?1,'B',?2,?3,'100001',?4,?5,?5,0,0,0,0,2.5)", false);
        tr.commit();
        c.exec(QStringLiteral("analyze"));
        loginAName = QStringLiteral("admin");

        const char* const authors[] = {"曹雪芹", "罗贯中", "施耐庵", "吴承恩"};
        const char* const publishers[] = {"人民文学出版社", "商务印书馆", "中华书局"};
        for (int i = 0; i < kBook; ++i)
            rows.append({QStringLiteral("3%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("新书第%1册").arg(i),
                         i % 2 ? QStringLiteral("本") : QStringLiteral("册"), QString::fromUtf8(authors[i % 4]),
                         QString::fromUtf8(publishers[i % 3]), QStringLiteral("978%1").arg(7000000000LL + i),
                         10.0 + i % 50, 15.0 + i % 50, double(i % 20)});
        excel::WorkbookWriter wb(book);
        wb.addSheet(QStringLiteral("Sheet1"),
                    {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"), QStringLiteral("作者"),
                     QStringLiteral("出版商"), QStringLiteral("商品条码"), QStringLiteral("预设进价"),
                     QStringLiteral("预设售价"), QStringLiteral("期初库存")},
                    rows);
        wb.close();
    }

    // Takes the imported goods out again.
    void undo() const
    {
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("delete from jxc_goodslist where gl_flag='qc' and g_sn like '3%'"));
        execSql(QStringLiteral("delete from jxc_kcsp where g_sn like '3%'"));
        execSql(QStringLiteral("delete from jxc_goods where g_sn like '3%'"));
        tr.commit();
    }
};

File& file()
{
    static File f;
    return f;
}

// The import's rise from an idle program: the connection's page cache given back first
// (the pages a previous pass read stay cached otherwise, and the next pass finds them).
template <typename Step>
benchmem::Rise fromIdle(Step&& step)
{
    sqlite3_db_release_memory(ADOConn().handle());
    return benchmem::measure(step);
}

// The import's own steps: read the sheet, map the headings, fill the preview, import.
ImportCounts importOnce(const QString& book)
{
    ImportSheet sheet;
    readImportSheet(book, sheet);
    fillImportFields(sheet, ImportTarget::Goods);
    const QHash<QString, int> cols = importFieldColumns();
    GoodsImportOptions opt;
    opt.autoNumber = false;
    opt.gcCid = QStringLiteral("2");
    opt.gcSn = QStringLiteral("1000");
    const QList<int> preview = fillImportPreview(ImportTarget::Goods, sheet, cols, true, opt);
    return runImport(ImportTarget::Goods, sheet, cols, preview, opt);
}

void BM_ImportGoods10k(benchmark::State& state)
{
    File& f = file();
    for (auto _ : state) {
        const ImportCounts n = importOnce(f.book);
        state.PauseTiming();
        if (n.imported != kBook)
            state.SkipWithError("not every row imported");
        f.undo();
        state.ResumeTiming();
    }
}

// The workbook read alone, as both the import and any other reader pay it.
void BM_ImportReadWorkbook10k(benchmark::State& state)
{
    File& f = file();
    for (auto _ : state) {
        ImportSheet sheet;
        readImportSheet(f.book, sheet);
        benchmark::DoNotOptimize(sheet.rows.size());
    }
}

void bind(sqlite3_stmt* st, int i, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// The same rows written on the bare C API in one transaction: the field and preview
// rows, then per row the check of its code, the goods, stock and opening-ledger rows
// (from the row's values) and its status.
void bareImport(sqlite3* h, const QList<QStringList>& rows)
{
    auto prep = [h](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        return st;
    };
    sqlite3_exec(h, "begin immediate; delete from jxc_importchk; delete from jxc_importdata", nullptr, nullptr, nullptr);
    sqlite3_stmt* chk = prep("insert into jxc_importchk (i_fieldid,i_excelfield,i_sele,i_image) values (?1,?1,1,0)");
    for (const char* field : {"g_sn", "g_name", "dw_name", "gg_name", "color_name", "g_sptm", "g_jj", "g_sj", "g_kc"}) {
        sqlite3_bind_text(chk, 1, field, -1, SQLITE_STATIC);
        sqlite3_step(chk);
        sqlite3_reset(chk);
    }
    sqlite3_stmt* pre = prep("insert into jxc_importdata (id_exceldata,id_status,id_sele,id_image) values (?1,'',1,1)");
    std::vector<qint64> ids;
    for (const auto& r : rows) {
        bind(pre, 1, QLatin1Char('[') + r[0] + QLatin1Char(']') + r[1]);
        sqlite3_step(pre);
        sqlite3_reset(pre);
        ids.push_back(sqlite3_last_insert_rowid(h));
    }
    sqlite3_stmt* ex = prep("select 1 from jxc_goods where g_sn=?1 limit 1");
    sqlite3_stmt* ins = prep(
        "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_kc,g_scjj,g_cbj,g_pjjj,g_sptm,gc_cid,gc_sn,dw_name,"
        "gg_name,color_name,g_dzll) values (?1,?2,'XS',?3,?4,?5,?3,?3,?3,?6,2,'1000',?7,?8,?9,1)");
    sqlite3_stmt* kc = prep("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) values (?2,?3,0,?1,'100001',?2)");
    sqlite3_stmt* gl = prep(
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,ck_sn,gl_kc,"
        "gl_pjjj,gl_kczje,gl_je) values ('qc','','2017-01-05',?1,?4,'XS',?5,?3,?2,?3*?2,'100001',?2,?3,?3*?2,?3*?2)");
    sqlite3_stmt* st = prep("update jxc_importdata set id_status='ok',id_image=2 where id=?1");
    for (int i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        bind(ex, 1, r[0]);
        sqlite3_step(ex);
        sqlite3_reset(ex);
        bind(ins, 1, r[0]);
        bind(ins, 2, r[1]);
        sqlite3_bind_double(ins, 3, r[6].toDouble());
        sqlite3_bind_double(ins, 4, r[7].toDouble());
        sqlite3_bind_double(ins, 5, r[8].toDouble());
        bind(ins, 6, r[5]);
        bind(ins, 7, r[2]);
        bind(ins, 8, r[3]);
        bind(ins, 9, r[4]);
        sqlite3_step(ins);
        sqlite3_reset(ins);
        for (sqlite3_stmt* s : {kc, gl}) {
            bind(s, 1, r[0]);
            sqlite3_bind_double(s, 2, r[8].toDouble());
            sqlite3_bind_double(s, 3, r[6].toDouble());
            if (s == gl) {
                bind(s, 4, r[1]);
                bind(s, 5, r[2]);
            }
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_bind_int64(st, 1, ids[size_t(i)]);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    for (sqlite3_stmt* s : {chk, pre, ex, ins, kc, gl, st})
        sqlite3_finalize(s);
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
}

// Bare: the same rows written in one transaction from the rows in memory.
void BM_ImportGoods10k_Bare(benchmark::State& state)
{
    File& f = file();
    QList<QStringList> rows;
    for (const auto& r : f.rows) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << v.toString();
        rows << cells;
    }
    for (auto _ : state) {
        bareImport(ADOConn().handle(), rows);
        state.PauseTiming();
        f.undo();
        state.ResumeTiming();
    }
}

// The memory of the import: the rise of the resident size over the idle program
// while the workbook is read and imported through the import's steps (peak_MB), and
// what stays held after it (held_MB).
void BM_ImportGoods10k_Memory(benchmark::State& state)
{
    File& f = file();
    benchmem::Rise rise;
    for (auto _ : state) {
        int imported = 0;
        rise = fromIdle([&] { imported = importOnce(f.book).imported; });
        if (imported != kBook)
            state.SkipWithError("not every row imported");
        state.PauseTiming();
        f.undo();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = rise.peak / 1e6;
    state.counters["held_MB"] = rise.held / 1e6;
}

// The plain form: the workbook parsed into rows of text by the workbook reader and the
// rows written on the bare C API, as above.
void BM_ImportGoods10k_Memory_Plain(benchmark::State& state)
{
    File& f = file();
    benchmem::Rise rise;
    for (auto _ : state) {
        rise = fromIdle([&] {
            const excel::Sheet sheet = excel::readFirstSheet(f.book);
            bareImport(ADOConn().handle(), sheet.rows);
        });
        state.PauseTiming();
        f.undo();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = rise.peak / 1e6;
    state.counters["held_MB"] = rise.held / 1e6;
}

} // namespace

BENCHMARK(BM_ImportGoods10k)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ImportGoods10k_Bare)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ImportReadWorkbook10k)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ImportGoods10k_Memory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportGoods10k_Memory_Plain)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
