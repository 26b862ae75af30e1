#pragma once
// Small pieces several purchasing files share.
#include "platform/db/value.h"

#include <QPushButton>
#include <QString>

namespace purch {

// Amounts kept on purchase documents: rounded half away from zero to six places.
inline double money(double v) { return db::roundHalfAway(v, 6); }

// A button that Return in the window does not press.
inline QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace purch
