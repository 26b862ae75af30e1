/*
 * Decides whether a cell's number format means a date, a time or both, and writes a serial day
 * number as text accordingly. The format is judged either by its built-in id or by scanning its
 * code; both give a DateKind, whose two flags match the withDate and withTime choices of
 * serialToText. No state is kept between calls.
 */
#include "platform/excel/reader_parts.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace excel::detail {

QString serialToText(double serial, bool date1904, bool withDate, bool withTime)
{
    // Not-a-number and infinity must go before the rounding to an integer. The upper bound is the
    // day after 9999-12-31 counted from 1899-12-30.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466.0)
        return QString();
    // Rounding to whole seconds comes before the split into days, so 1.999999 becomes day 2 at
    // 00:00:00 and never a time of 24:00:00.
    qint64 secs = qint64(std::llround(serial * 86400.0));
    qint64 days = secs / 86400;
    int rest = int(secs % 86400);
    QDate d;
    if (date1904) {
        d = QDate(1904, 1, 1).addDays(days);
    } else if (days >= 61) {
        // Serial 61 is 1 March 1900; this base lies a day earlier than the one below because the
        // phantom day has been counted.
        d = QDate(1899, 12, 30).addDays(days);
    } else if (days == 60) {
        d = QDate(1900, 2, 28);   // the workbook's phantom 29 February 1900
    } else {
        // Serial 1 is 1 January 1900 and serial 59 is 28 February.
        d = QDate(1899, 12, 31).addDays(days);
    }
    const QString t = QTime(0, 0).addSecs(rest).toString(QStringLiteral("hh:mm:ss"));
    if (!withDate)
        return t;
    const QString ds = d.toString(QStringLiteral("yyyy-MM-dd"));
    // Midnight is left out, so a date and time format on a whole serial gives the date alone.
    if (withTime && rest != 0)
        return ds + QLatin1Char(' ') + t;
    return ds;
}

DateKind builtinFormatKind(int id)
{
    DateKind k;
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58))
        k.date = true;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        k.time = true;
    if (id == 22)
        k.date = k.time = true;
    return k;
}

DateKind formatCodeKind(const QString& code)
{
    // Only the first section counts; quoted text, escaped characters and bracketed
    // parts (colours, locales, conditions) say nothing about dates, except [h] [m] [s].
    DateKind k;
    bool inQuote = false;
    if (code.contains(QLatin1String("general"), Qt::CaseInsensitive))
        return k;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (inQuote) {
            if (c == QLatin1Char('"'))
                inQuote = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inQuote = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // The character after any of these three is a literal, a width or a fill, so a letter
            // there must not count.
            ++i;
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char('[')) {
            int end = code.indexOf(QLatin1Char(']'), i);
            if (end < 0)
                break;
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            if (inner == QLatin1String("h") || inner == QLatin1String("hh") || inner == QLatin1String("m") ||
                inner == QLatin1String("mm") || inner == QLatin1String("s") || inner == QLatin1String("ss"))
                k.time = true;
            i = end;
        } else {
            const QChar l = c.toLower();
            if (l == QLatin1Char('y') || l == QLatin1Char('d'))
                k.date = true;
            else if (l == QLatin1Char('h') || l == QLatin1Char('s'))
                k.time = true;
            else if (l == QLatin1Char('m'))
                k.date = true;   // month or minute: both are dates as far as reading goes
            else if (l == QLatin1Char('0') || l == QLatin1Char('#') || l == QLatin1Char('?'))
                return DateKind();   // a number format that happens to hold letters
        }
    }
    // In "[h]:mm" the bracket sets time and the m sets date, which is cleared here; "yyyy-mm-dd
    // hh:mm" keeps both.
    if (k.time && !code.contains(QLatin1Char('y'), Qt::CaseInsensitive) &&
        !code.contains(QLatin1Char('d'), Qt::CaseInsensitive)) {
        // "hh:mm": the m is a minute, not a month
        k.date = false;
    }
    return k;
}

} // namespace excel::detail
