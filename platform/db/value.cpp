/*
 * Turns stored QVariant values into text or numbers and rounds decimals. valueToText sends
 * floating values through numberToText, and valueToInt goes through valueToDouble for whatever is
 * not a signed integer. Null gives an empty text or zero instead of an error.
 */
#include "platform/db/value.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace db {

QString numberToText(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return QStringLiteral("0");
    if (v == 0)
        return QStringLiteral("0");
    // 15 significant digits, then strip the tail zeros; no exponent form.
    const double a = std::fabs(v);
    // 1234.5 has 4 digits before the point, which leaves 11 decimals.
    int intDigits = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 0;
    int decimals = 15 - intDigits;
    if (a < 1) {
        // leading zeros after the point do not count as significant
        int lead = int(std::floor(-std::log10(a)));
        // 0.05 has one such zero, so 16 decimals are printed, 15 of them significant.
        decimals = 15 + lead;
    }
    if (decimals < 0)
        decimals = 0;
    // A value too small to show within 20 decimals comes out as "0".
    if (decimals > 20)
        decimals = 20;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    QString s = QString::fromLatin1(buf);
    // Only zeros after a point may go: 1e15 prints without one, and stripping it would leave "1".
    if (s.contains(QLatin1Char('.'))) {
        int n = s.size();
        while (n > 0 && s.at(n - 1) == QLatin1Char('0'))
            --n;
        if (n > 0 && s.at(n - 1) == QLatin1Char('.'))
            --n;
        s.truncate(n);
    }
    // A tiny negative value prints as a minus sign and zeros, which strip down to "-0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString valueToText(const QVariant& v, bool isBit)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        if (isBit)
            return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(v.toLongLong());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        if (isBit)
            return v.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return numberToText(v.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

double valueToDouble(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return double(v.toLongLong());
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default: {
        bool ok = false;
        QString s = v.toString().trimmed();
        // Separators go first, so "1,234.50" reads as 1234.5; "12 pcs" does not parse as a whole
        // and gives 0.
        s.remove(QLatin1Char(','));
        double d = s.toDouble(&ok);
        return ok ? d : 0;
    }
    }
}

qint64 valueToInt(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    // Integers skip the double, which holds every whole number exactly only up to 2^53.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    return qint64(std::llround(valueToDouble(v)));
}

double roundHalfAway(double v, int decimals)
{
    // the powers of ten every rounding takes, exact as pow gives them, without its cost
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    const double p = decimals >= 0 && decimals < int(std::size(kPowers)) ? kPowers[decimals] : std::pow(10.0, decimals);
    // nudge by a relative epsilon so 2.675 (stored as 2.67499999...) rounds as written
    const double x = std::fabs(v) * p;
    // 1.005 to 2 decimals: x is about 100.49999999999999, the nudge lifts the sum just over 101,
    // and 101 / 100 gives 1.01. The work is done on the absolute value, so -1.005 gives -1.01.
    double r = std::floor(x + 0.5 + x * 1e-15);
    return std::copysign(r / p, v);
}

} // namespace db
