#pragma once
// A list's row and column found as a person finds them: by a value it shows, by the
// caption over a column.
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"

#include <QAbstractItemModel>
#include <QString>
#include <gtest/gtest.h>

namespace testing_support {

// Makes the row the grid shows with `value` in `field` its current row, as a click on it
// does; fails the test when the data set is not on such a row then.
inline void selectShownRow(ui::DataGrid* grid, const QString& field, const QString& value)
{
    db::DataSet* q = grid->dataSet();
    for (int v = 0; v < grid->visibleRowCount(); ++v)
        if (q->cellText(grid->sourceRow(v), q->fieldIndex(field)) == value)
            grid->setCurrentViewRow(v);
    ASSERT_EQ(q->fieldByName(field).asString(), value);
}

// The last column of a shown model whose header reads `caption`; -1 for none.
inline int captionedColumn(const QAbstractItemModel* shown, const QString& caption)
{
    int col = -1;
    for (int c = 0; c < shown->columnCount(); ++c)
        if (shown->headerData(c, Qt::Horizontal).toString() == caption)
            col = c;
    return col;
}

} // namespace testing_support
