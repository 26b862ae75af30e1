#pragma once
#include <QStyledItemDelegate>

namespace ui {

// How a grid draws its cells: a yes/no cell as a check box in its middle, and a number,
// date or code the view's edge would cut not at all until it is scrolled whole into view
// ("100" of 1,000.00 reads as another figure). A window that colours a grid's cells
// derives its delegate from this one, so its figures keep that rule.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace ui
