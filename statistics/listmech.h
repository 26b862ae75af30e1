#pragma once
// What the statistics and list windows share: the period pair with its eight presets,
// the date conditions of their searches, the export of a grid and the print of a list.
#include "foundation/period.h"
#include "platform/db/database.h"
#include "platform/report/listlayout.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QMenu;
class QToolButton;
namespace db { class DataSet; }
namespace report { class Report; }
namespace ui { class DataGrid; class DateEdit; }

namespace stats {

using Preset = PeriodPreset;
using ::Period;
using ::allTimeBegin;
using ::presetPeriod;
using ::endOfDay;

// The begin and end pickers of one page, with the small button that opens the
// period menu (今天 … 所有时间). A preset sets both dates and runs the page's search.
class PeriodBar : public QWidget {
    Q_OBJECT
public:
    // beginName/endName/buttonName are the pickers' and the button's object names
    // (tdate1/tdate2/btnMenu, tdate11/tdate12/btnMenu1 ...).
    PeriodBar(const QString& beginName, const QString& endName, const QString& buttonName, QWidget* parent = nullptr);

    void setSearch(std::function<void()> search) { m_search = std::move(search); }
    void setLastMonthEndsYesterday(bool on) { m_lastMonthEndsYesterday = on; }

    // Sets the pair as the preset says for today and runs the search.
    void applyPreset(Preset preset);
    // Opens the period menu 26 pixels below the button's top edge.
    void btnMenuClick();

    void setPeriod(const QDate& begin, const QDate& end);
    QString beginText() const;
    QString endText() const;
    // The end text for a search over a date with a time of day.
    QString endTextWithTime() const { return endOfDay(endText()); }

    ui::DateEdit* tdateBegin() const { return m_begin; }
    ui::DateEdit* tdateEnd() const { return m_end; }
    QMenu* popupMenuDate() const { return m_menu; }

private:
    ui::DateEdit* m_begin;
    ui::DateEdit* m_end;
    QToolButton* m_button;
    QMenu* m_menu;
    std::function<void()> m_search;
    bool m_lastMonthEndsYesterday = false;
};

// The conditions of a search, joined with "and", with their values bound in order.
struct Where {
    QStringList conds;
    db::Params params;
    // A condition with "?" for each value.
    Where& add(const QString& cond, const QList<QVariant>& values = {});
    // column >= begin and column <= end (end as given: append the time where the column has one).
    Where& period(const QString& column, const QString& begin, const QString& end);
    // "where a and b ..." or "" when there is none.
    QString text() const;
    // " and a and b ..." for appending to a statement that has its own where.
    QString andText() const;
};

// Exports the grid to a workbook. The save dialog opens with an empty name; whatever
// extension was typed is replaced by the workbook's own. With `guarded` an empty grid
// exports nothing and opens no dialog. False when nothing was written.
bool exportGrid(ui::DataGrid& grid, bool guarded, QWidget* parent = nullptr);

// The name a typed export file name becomes: its extension replaced by the workbook's.
QString workbookFileName(const QString& typed);

// A list print laid out in the window: the title, "统计日期：" with the period, any
// further line of the window, the rows of the data set and the totals; previewed.
struct ListPrint {
    QString title;
    QList<report::ListColumn> columns;
    bool landscape = false;
    QString date1;
    QString date2;
    QString extraLine;                    // appended to the period line ("统计仓库：[ckName]")
    QList<QPair<QString, QString>> vars;  // further report variables
};
// Sets the layout, the variables date1, date2 (and the window's) and binds the rows.
void makeListReport(report::Report& rep, const ListPrint& print, db::DataSet& rows);
bool printList(const ListPrint& print, db::DataSet& rows, QWidget* parent = nullptr);

} // namespace stats
