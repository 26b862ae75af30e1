#pragma once
#include <QString>

namespace ui {

// A number, a date, a document number or a code: printable ASCII (and the currency
// sign) holding a digit. Cut short, such a text reads as another value, so lists
// widen their columns to it.
bool isValueText(const QString& text);

} // namespace ui
