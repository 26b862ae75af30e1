#pragma once
#include <QString>
#include <QVariant>

namespace db {

// Text form of stored values, as every reader of the data file expects it:
//  NULL -> "", integers plainly, decimals in their shortest plain form with at most
//  15 significant digits ("20" not "20.0", "0.333333" not "3.33333e-01"),
//  yes/no (bit) columns as "True"/"False".
QString numberToText(double v);
QString valueToText(const QVariant& v, bool isBit = false);

// Numbers read from a value; NULL and unparsable text give 0.
double valueToDouble(const QVariant& v);
qint64 valueToInt(const QVariant& v);

// Rounds half away from zero to the given number of decimals (the books round this way).
double roundHalfAway(double v, int decimals);

} // namespace db
