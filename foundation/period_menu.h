#pragma once
#include <QDate>
#include <functional>

class QToolButton;
class QWidget;

// The eight period presets of the list windows, in menu order: 0 今天, 1 昨天,
// 2 前天, 3 最近七天 (today and the seven days before), 4 最近一月 (from the first
// day of the previous month), 5 本月, 6 上月, 7 所有时间 (from 2010-01-01).
void periodPresetDates(int preset, QDate& from, QDate& to);
// The menu button btnMenu1 with its menu PopupMenu_Date; choosing item i calls chosen(i).
QToolButton* makePeriodButton(QWidget* parent, std::function<void(int)> chosen);
