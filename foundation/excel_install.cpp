#include "foundation/excel_install.h"

#include "foundation/datamodule.h"
#include "platform/excel/workbook.h"
#include "platform/excel/writer.h"
#include "platform/ui/datagrid.h"

namespace excel {

void install()
{
    // The content tells the format; the connection's choice by extension is not needed.
    setWorkbookReader([](const QString& file, bool, db::DataSet& out) { readFirstSheet(file, out); });
    ui::setGridExporter(&writeGridExport);
}

} // namespace excel
