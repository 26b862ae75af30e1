#pragma once
#include <QString>
#include <functional>

class QBoxLayout;
class QWidget;
namespace ui { class DateEdit; }

// The period of a filter row: caption, the dates tdate<n>1 "至" tdate<n>2 and the
// period menu btnMenu<n>, whose entries go to chosen.
void addPeriodRow(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& n, ui::DateEdit*& from,
                  ui::DateEdit*& to, std::function<void(int)> chosen);
