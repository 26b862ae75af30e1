#pragma once
// A list print holds what its list shows: a column the list hides from the operator (a
// cost to one who may not see costs) is left out of the print too.
#include "platform/report/listlayout.h"
#include "platform/ui/datagrid.h"

#include <algorithm>

namespace lists {

// The print's columns less those whose field `grid` has but hides.
inline QList<report::ListColumn> shownColumns(const QList<report::ListColumn>& columns, const ui::DataGrid& grid)
{
    const QList<ui::ColumnSpec>& specs = grid.model()->columns();
    QList<report::ListColumn> out;
    for (const report::ListColumn& c : columns)
        if (std::none_of(specs.begin(), specs.end(),
                         [&c](const ui::ColumnSpec& s) { return s.field == c.field && !s.visible; }))
            out << c;
    return out;
}

} // namespace lists
