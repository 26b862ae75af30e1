/*
 * Turns a menu position into a pair of dates, both ends included, counted from the day the caller
 * passes in; enum and menu texts must keep the same order because a position in one selects the
 * value in the other.
 */
#include "foundation/period.h"

QDate allTimeBegin() { return QDate(2010, 1, 1); }

Period presetPeriod(PeriodPreset preset, const QDate& today, bool lastMonthEndsYesterday)
{
    const QDate firstOfMonth(today.year(), today.month(), 1);
    // Stepping back from day 1 never hits a missing day: 2024-03-31 gives 2024-02-01.
    const QDate firstOfPrevious = firstOfMonth.addMonths(-1);
    switch (preset) {
    case PeriodPreset::Today:
        return {today, today};
    case PeriodPreset::Yesterday:
        return {today.addDays(-1), today.addDays(-1)};
    case PeriodPreset::DayBefore:
        return {today.addDays(-2), today.addDays(-2)};
    case PeriodPreset::LastSevenDays:
        return {today.addDays(-7), today};
    case PeriodPreset::LastMonth:
        return {firstOfPrevious, lastMonthEndsYesterday ? today.addDays(-1) : today};
    case PeriodPreset::ThisMonth:
        return {firstOfMonth, today};
    case PeriodPreset::PreviousMonth:
        // The day before the 1st ends the month whatever its length, here 2024-02-29.
        return {firstOfPrevious, firstOfMonth.addDays(-1)};
    case PeriodPreset::AllTime:
        return {allTimeBegin(), today};
    }
    return {today, today};
}

QStringList periodMenuItems()
{
    return {QStringLiteral("今天(&T)"),     QStringLiteral("昨天(&U)"), QStringLiteral("前天(&V)"),
            QStringLiteral("最近七天(&W)"), QStringLiteral("最近一月(&X)"), QStringLiteral("本月(&Y)"),
            QStringLiteral("上月(&Z)"),     QStringLiteral("所有时间(&A)")};
}

QString endOfDay(const QString& ymd) { return ymd + QStringLiteral(" 23:59:59"); }
