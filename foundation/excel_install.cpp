#include "foundation/excel_install.h"

#include "foundation/datamodule.h"
#include "foundation/sheet_import.h"
#include "platform/excel/workbook.h"
#include "platform/excel/writer.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"

#include <QFileInfo>

namespace excel {

void install()
{
    // The content tells the format; the connection's choice by extension is not needed.
    setWorkbookReader([](const QString& file, bool, db::DataSet& out) {
        setImportUnresolvedCells(readFirstSheet(file, out));
    });
    ui::setGridExporter(&writeGridExport);
    // A report exported as a workbook: its text rows on one sheet named after the file.
    report::setWorkbookWriter([](const QString& file, const QList<QStringList>& rows) {
        // the first row of the page (the title or the headings) heads the sheet
        QList<QList<QVariant>> cells;
        for (const QStringList& r : rows.mid(1)) {
            QList<QVariant> row;
            for (const QString& t : r)
                row << t;
            cells << row;
        }
        WorkbookWriter w(file);
        w.addSheet(safeSheetName(QFileInfo(file).completeBaseName()), rows.value(0), cells);
        w.close();
        return true;
    });
}

} // namespace excel
