#pragma once
#include <QLineEdit>
#include <QString>

namespace ui {

// Writes a text into a box shown from its start: QLineEdit puts the cursor after the
// text, and a name or a note longer than the box then shows its end
// ("…第一实验小学图书馆采购部") and hides what it is.
inline void setTextFromStart(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

} // namespace ui
