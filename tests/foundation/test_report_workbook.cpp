/*
 * Exports a two-row list as an xlsx workbook and reads the first sheet back to see that both names
 * came through. The rows go into a data set, the data set and a list layout go into a report, and
 * the prepared report is what gets written. Layout and data set meet through one shared name.
 */
#include "../support/program_folder.h"
#include "foundation/excel_install.h"
#include "platform/db/dataset.h"
#include "platform/excel/workbook.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A printed list exported as a workbook reads back with its lines and texts.
TEST(ReportWorkbook, ListPrintExportsThroughTheInstalledWriter)
{
    excel::install();
    db::DataSet rows;
    rows.defineColumns({QStringLiteral("g_name"), QStringLiteral("kc_sl")});
    rows.addRow({QStringLiteral("红楼梦"), 3.0});
    rows.addRow({QStringLiteral("O'Neil 的书"), 12.5});
    report::Report r;
    r.setTemplate(report::makeListLayout(QStringLiteral("库存清单"),
                                         {{QStringLiteral("名称"), QStringLiteral("g_name")},
                                          {QStringLiteral("数量"), QStringLiteral("kc_sl"), 10, QStringLiteral("right")}},
                                         QStringLiteral("frxDBDataset1")));
    r.setDataSet(QStringLiteral("frxDBDataset1"), &rows);
    r.prepare();
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/list.xlsx");
    ASSERT_TRUE(r.exportWorkbook(file));

    db::DataSet back;
    excel::readFirstSheet(file, back);
    // Cells are gathered without their positions, so the test does not depend on how many title or
    // heading lines stand above the data.
    QStringList texts;
    for (int row = 0; row < back.rowCount(); ++row)
        for (int c = 0; c < back.fieldCount(); ++c)
            texts << back.cellText(row, c);
    EXPECT_TRUE(texts.contains(QStringLiteral("红楼梦"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("O'Neil 的书")));
}

} // namespace
