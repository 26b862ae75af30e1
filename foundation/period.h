#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// The eight period presets every list window offers, in menu order.
enum class PeriodPreset { Today, Yesterday, DayBefore, LastSevenDays, LastMonth, ThisMonth, PreviousMonth, AllTime };

struct Period {
    QDate begin;
    QDate end;
};

// Begin of "all time": nothing older is ever shown.
QDate allTimeBegin();
// The dates a preset chooses on the given day: 最近七天 is today and the seven days
// before, 最近一月 runs from the first day of the previous month (a few windows end it
// yesterday instead of today), 所有时间 from 2010-01-01.
Period presetPeriod(PeriodPreset preset, const QDate& today, bool lastMonthEndsYesterday = false);
// The menu texts, in order: 今天(&T) … 所有时间(&A).
QStringList periodMenuItems();
// End text of a search over a column that holds a time of day: the whole end day.
QString endOfDay(const QString& ymd);
