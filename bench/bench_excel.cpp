// Export of a large list to a workbook: 100,000 rows by 20 columns, half text and
// half numbers, as a grid export hands them over (aim: under 2 s).
#include "platform/excel/workbook.h"
#include "platform/excel/writer.h"
#include "platform/ui/datagrid.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds a grid export in memory, then times writing it to a workbook and, separately, reading
// such a workbook back. Columns with an odd index hold numbers and the others text; the numeric
// flags are set by the same test as the values, so the two must change together. Row 2, column 3
// holds 2 * 1.25 + 3 = 5.5.
ui::GridExport makeExport(int rows, int cols)
{
    ui::GridExport ex;
    for (int c = 0; c < cols; ++c) {
        ex.headings << QStringLiteral("列%1").arg(c + 1);
        ex.numeric << (c % 2 == 1);
    }
    ex.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QList<QVariant> row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << (c % 2 == 1 ? QVariant(r * 1.25 + c) : QVariant(QStringLiteral("商品%1-%2").arg(r).arg(c)));
        ex.rows << row;
    }
    return ex;
}

void BM_GridExport100kBy20(benchmark::State& state)
{
    const ui::GridExport ex = makeExport(100000, 20);
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/export.xlsx");
    // Every iteration writes to the same path; building the export stays outside the timing.
    for (auto _ : state)
        excel::writeGridExport(ex, file);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_GridExport100kBy20)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadBack100kBy20(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/export.xlsx");
    // Written once before the loop, so just the reading is timed.
    excel::writeGridExport(makeExport(100000, 20), file);
    for (auto _ : state)
        benchmark::DoNotOptimize(excel::readFirstSheet(file));
}
BENCHMARK(BM_ReadBack100kBy20)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
