#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace db { class DataSet; }

// Goods reminders (jxc_tx): kind 1 once on a date, 2 daily, 3 on chosen weekdays,
// 4 on a day of the month.

// The schedule text stored with a reminder: kind 1 the date, 2 "程序启动时",
// 3 "每周" + the weekday digits 1 (Monday) .. 7 joined by ",", 4 "每月" + the
// two-digit day + "日".
QString reminderSchedule(int kind, const QString& date, const QList<int>& weekdays, int day);

// Opens q on the reminders due in the period [from, to] as seen on `today` whose
// goods code, name, short code or text holds key: once-only ones dated in the period,
// daily ones always, weekly ones on today's weekday (every one when the period spans
// more than six days), monthly ones on today's day (every one past thirty days).
// Every operator sees every reminder; the target shows as 全体人员 or the operator.
void openReminders(db::DataSet& q, const QString& key, const QDate& from, const QDate& to,
                   const QDate& today = QDate::currentDate());

// Opens q on the goods below their minimum stock: over all goods (warehouse "-1") or
// in one warehouse, whose code, name or short code holds key; lowest stock first.
void openStockAlarms(db::DataSet& q, const QString& warehouse, const QString& key);
