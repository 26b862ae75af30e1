#include "foundation/excel_install.h"

#include "foundation/datamodule.h"
#include "foundation/sheet_import.h"
#include "platform/excel/workbook.h"
#include "platform/excel/writer.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"

#include <QFileInfo>
#include <algorithm>

namespace excel {

void install()
{
    // The content tells the format; the connection's choice by extension is not needed.
    setWorkbookReader([](const QString& file, bool, db::DataSet& out) {
        setImportUnresolvedCells(readFirstSheet(file, out));
    });
    ui::setGridExporter(&writeGridExport);
    // A report exported as a workbook: its lines on one sheet named after the file,
    // numbers as numbers in the format they were printed in.
    report::setWorkbookWriter([](const QString& file, const report::WorkbookSheet& sheet) {
        QList<QList<WorkbookWriter::Cell>> rows;
        rows.reserve(sheet.rows.size());
        for (const auto& line : sheet.rows) {
            QList<WorkbookWriter::Cell> row;
            row.reserve(line.size());
            for (const report::WorkbookCell& c : line) {
                if (c.isNumber)
                    row.append({c.number, gridNumberFormat(c.numberFormat)});
                else if (c.text.isEmpty())
                    row.append({QVariant(), QString()});
                else
                    row.append({c.text, QString()});
            }
            rows.append(row);
        }
        // Printed millimetres to the spreadsheet's character widths.
        QList<double> widths;
        for (double mm : sheet.columnWidths)
            widths.append(std::max(4.0, mm / 1.9));
        WorkbookWriter w(file);
        w.addCellSheet(safeSheetName(QFileInfo(file).completeBaseName()), rows, widths);
        w.close();
        return true;
    });
}

} // namespace excel
