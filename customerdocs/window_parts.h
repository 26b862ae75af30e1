#pragma once
// Pieces the quotation, loan and waybill windows build their pages from.
#include <QBoxLayout>
#include <QPushButton>
#include <QString>

namespace cdocs {

// Grouped money and plain quantity formats of the grids.
inline const QString kMoney = QStringLiteral("#,##0.00");
inline const QString kNum = QStringLiteral("0.##");

// A tool button added to a row; Return in the window does not press it.
inline QPushButton* button(QWidget* parent, QBoxLayout* row, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace cdocs
