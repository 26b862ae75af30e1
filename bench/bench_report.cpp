// A 2,000-line sales slip laid out from its template and written to PDF.
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "random_ledger.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times a printed slip from template to PDF: fillLines builds the rows once, then each round loads
// the template, binds the rows and names, and exports.
constexpr int kLines = 2000;

void fillLines(db::DataSet& ds)
{
    ds.defineColumns({"gl_djh", "g_sptm", "g_name", "gg_name", "color_name", "dw_name", "ls_sl", "sj", "ls_dzl", "ls_zje"});
    // Quantities run from 1 to 7 and prices from 12.5 to 41.5: i = 8 gives 1 + 8 % 7 = 2 pieces at
    // 20.5, so the total is 2 * 20.5 * 0.9 = 36.9.
    for (int i = 0; i < kLines; ++i)
        ds.addRow({"XS26121210001", QStringLiteral("9787%1").arg(100000000 + i), QStringLiteral("图书名称第%1册").arg(i + 1),
                   QStringLiteral("作者%1").arg(i % 50), QStringLiteral("人民文学出版社"), QStringLiteral("本"),
                   1 + i % 7, 12.5 + i % 30, 0.9, (1 + i % 7) * (12.5 + i % 30) * 0.9});
}

void BM_SalesSlipToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    db::DataSet ds;
    fillLines(ds);
    const QString tpl = QStringLiteral(JXC_SOURCE_DIR "/resources/report/spxs.fr3");
    for (auto _ : state) {
        // A new report each round puts the template's loading in the measured time. It is given
        // the address of ds, which is declared outside the loop and so outlives it.
        report::Report r;
        if (!r.loadFromFile(tpl)) {
            state.SkipWithError(r.lastError().toStdString().c_str());
            return;
        }
        r.setDataSet(QStringLiteral("frxDBDataset1"), &ds);
        r.setVariable(QStringLiteral("comName"), QStringLiteral("衡舟书店"));
        r.setVariable(QStringLiteral("khName"), QStringLiteral("城东小学"));
        r.setVariable(QStringLiteral("yf"), QStringLiteral("壹万元整"));
        r.exportPdf(dir.filePath(QStringLiteral("slip.pdf")));
        // Read inside the loop because r ends with the round; the last round's count stays.
        state.counters["pages"] = double(r.pages().size());
    }
}
BENCHMARK(BM_SalesSlipToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
