/*
 * Loads a workbook's first sheet into a data set, with columns from its headings and each cell
 * stored as text.
 */
#include "platform/db/dataset.h"
#include "platform/excel/workbook.h"

namespace excel {

QStringList readFirstSheet(const QString& file, db::DataSet& out)
{
    Sheet s = readFirstSheet(file);
    // A failed read throws above, before out is changed.
    out.close();
    out.defineColumns(s.headings);
    QList<QVariant> values;
    for (const QStringList& row : s.rows) {
        values.clear();
        values.reserve(row.size());
        for (const QString& v : row)
            values << QVariant(v);
        out.addRow(values);
    }
    out.first();
    return s.unresolved;
}

} // namespace excel
