#pragma once
// A list's cells drawn in the colours its window gives them.
#include "platform/ui/cell_delegate.h"
#include "platform/ui/datagrid.h"

#include <QColor>
#include <functional>
#include <utility>

namespace docwin {

// The window says the colour of a cell by data-set row and field; an invalid colour
// keeps the list's own. Selected cells keep the colour too, so a red debt stays red.
class CellColours : public ui::CellDelegate {
public:
    using Colour = std::function<QColor(int row, const QString& field)>;
    CellColours(ui::DataGrid* grid, Colour colour) : ui::CellDelegate(grid), m_grid(grid), m_colour(std::move(colour)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override
    {
        ui::CellDelegate::initStyleOption(opt, index);
        const auto& cols = m_grid->model()->columns();
        if (index.column() >= cols.size())
            return;
        const QColor c = m_colour(m_grid->sourceRow(index.row()), cols[index.column()].field);
        if (c.isValid()) {
            opt->palette.setColor(QPalette::Text, c);
            opt->palette.setColor(QPalette::HighlightedText, c);
        }
    }

private:
    ui::DataGrid* m_grid;
    Colour m_colour;
};

} // namespace docwin
