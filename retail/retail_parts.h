#pragma once
// Small pieces the member, gift and point-of-sale files share.
#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QString>

namespace retailparts {

// Today as the documents store it.
inline QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Amounts and points kept on member rows: rounded half away from zero to six places.
inline double r6(double v) { return db::roundHalfAway(v, 6); }

// The number typed into a box (0 when it is none).
inline double num(const QLineEdit* e) { return QLocale::c().toDouble(e->text().trimmed()); }

// Whether the list has a current row to act on.
inline bool hasRow(db::DataSet& q) { return q.active() && q.recordCount() > 0 && q.currentRow() >= 0; }

// A button that Return in the window does not press.
inline QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace retailparts
