/*
 * Provides the shared steps of a list window, from choosing a period to printing the result. A
 * preset fills both pickers and then calls the window's search, which can read the texts back and
 * turn them into bound conditions through Where. The rows found can go to a workbook through
 * exportGrid or to a preview through printList. Where keeps its conditions and values in step,
 * because the placeholders are matched by position alone.
 */
#include "statistics/listmech.h"

#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace stats {

// ------------------------------------------------------------------ PeriodBar

PeriodBar::PeriodBar(const QString& beginName, const QString& endName, const QString& buttonName, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_begin = new ui::DateEdit(this);
    m_begin->setObjectName(beginName);
    m_end = new ui::DateEdit(this);
    m_end->setObjectName(endName);
    m_button = new QToolButton(this);
    m_button->setObjectName(buttonName);
    m_button->setText(QStringLiteral("▼"));
    m_button->setToolTip(QStringLiteral("选择日期范围"));
    row->addWidget(new QLabel(QStringLiteral("日期："), this));
    row->addWidget(m_begin);
    row->addWidget(new QLabel(QStringLiteral("至"), this));
    row->addWidget(m_end);
    row->addWidget(m_button);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu_Date"));
    struct Item {
        const char* name;
        const char* text;
        Preset preset;
    };
    // The table's order is the menu's order. An entry with a null name becomes a separator, and
    // its preset is not used.
    static const Item items[] = {
        {"btnT1", "今天(&T)", Preset::Today},
        {"btnU1", "昨天(&U)", Preset::Yesterday},
        {"btnV1", "前天(&V)", Preset::DayBefore},
        {nullptr, nullptr, Preset::Today},
        {"btnW1", "最近七天(&W)", Preset::LastSevenDays},
        {"btnX1", "最近一月(&X)", Preset::LastMonth},
        {nullptr, nullptr, Preset::Today},
        {"btnY1", "本月(&Y)", Preset::ThisMonth},
        {"btnZ1", "上月(&Z)", Preset::PreviousMonth},
        {"btnAllTime", "所有时间(&A)", Preset::AllTime},
    };
    for (const Item& it : items) {
        if (!it.name) {
            m_menu->addSeparator();
            continue;
        }
        QAction* a = m_menu->addAction(QString::fromUtf8(it.text));
        a->setObjectName(QString::fromLatin1(it.name));
        const Preset p = it.preset;
        connect(a, &QAction::triggered, this, [this, p] { applyPreset(p); });
    }
    connect(m_button, &QToolButton::clicked, this, [this] { btnMenuClick(); });
}

void PeriodBar::applyPreset(Preset preset)
{
    // Today's date is read at each choice, so a window left open past midnight still gets the
    // right period. The dates are set before the search runs, since the search may read them; with
    // no search set, only the dates change.
    const Period p = presetPeriod(preset, QDate::currentDate(), m_lastMonthEndsYesterday);
    setPeriod(p.begin, p.end);
    if (m_search)
        m_search();
}

void PeriodBar::btnMenuClick()
{
    // popup() returns at once; the choice arrives later through the triggered connections made in
    // the constructor.
    m_menu->popup(m_button->mapToGlobal(QPoint(0, 26)));
}

void PeriodBar::setPeriod(const QDate& begin, const QDate& end)
{
    m_begin->setDate(begin);
    m_end->setDate(end);
}

QString PeriodBar::beginText() const { return m_begin->text(); }
QString PeriodBar::endText() const { return m_end->text(); }

// ------------------------------------------------------------------ Where

Where& Where::add(const QString& cond, const QList<QVariant>& values)
{
    // The condition needs as many "?" as there are values, in the same order. One containing "or"
    // must bring its own brackets, because the conditions are joined with "and".
    conds << cond;
    for (const QVariant& v : values)
        params.append({QString(), v});
    return *this;
}

Where& Where::period(const QString& column, const QString& begin, const QString& end)
{
    // The bounds compare as text where the column holds text: "2024-03-31 10:15" sorts after
    // "2024-03-31", so an end without a time would lose that row. Callers pass endOfDay(end) for
    // such columns.
    return add(column + QStringLiteral(">=? and ") + column + QStringLiteral("<=?"), {begin, end});
}

QString Where::text() const
{
    // No conditions give no "where" at all, so the statement stays valid when the text is appended
    // unconditionally.
    return conds.isEmpty() ? QString() : QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
}

QString Where::andText() const
{
    return conds.isEmpty() ? QString() : QStringLiteral(" and ") + conds.join(QStringLiteral(" and "));
}

// ------------------------------------------------------------------ export and print

QString workbookFileName(const QString& typed)
{
    // The workbook writer makes .xlsx files; a name typed as abc, abc.txt or abc.xls
    // becomes abc.xlsx so that the file opens as what it is.
    const int slash = typed.lastIndexOf(QLatin1Char('/'));
    // Only the part after the last slash is searched for a dot, so "out.v2/stock" becomes
    // "out.v2/stock.xlsx" and the folder keeps its name. Without a slash the index is -1 and the
    // whole text is the stem.
    QString stem = typed.mid(slash + 1);
    const int dot = stem.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "a.b.xls" gives "a.b.xlsx". A leading dot is not taken for an
    // extension, so ".abc" gives ".abc.xlsx" rather than a file without a stem.
    if (dot > 0)
        stem.truncate(dot);
    return typed.left(slash + 1) + stem + QStringLiteral(".xlsx");
}

bool exportGrid(ui::DataGrid& grid, bool guarded, QWidget* parent)
{
    if (guarded && grid.visibleRowCount() == 0)
        return false;
    const QString typed = ui::hooks().saveFileName(parent ? parent : &grid, QStringLiteral("导出为Excel"), QString(),
                                                   QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (typed.isEmpty())
        return false;
    return grid.writeExcel(workbookFileName(typed));
}

void makeListReport(report::Report& rep, const ListPrint& print, db::DataSet& rows)
{
    // The layout and setDataSet below must use this same name, or the bands would not find their
    // rows.
    const QString ds = QStringLiteral("frxDBDataset1");
    // The bracketed names are filled from the report variables set below. A placeholder in
    // extraLine, such as [ckName], needs an entry of that name in print.vars.
    QString subtitle = QStringLiteral("统计日期：[date1] 至 [date2]");
    if (!print.extraLine.isEmpty())
        subtitle += QStringLiteral("    ") + print.extraLine;
    rep.clearVariables();
    rep.clearDataSets();
    rep.setTemplate(report::makeListLayout(print.title, print.columns, ds, print.landscape, subtitle));
    // Variables are plain values: the dates print as they are, with no quoting.
    rep.setVariable(QStringLiteral("date1"), print.date1);
    rep.setVariable(QStringLiteral("date2"), print.date2);
    for (const auto& v : print.vars)
        rep.setVariable(v.first, v.second);
    // The report is given the address of the caller's data set, which therefore has to stay alive
    // until the report is done with it.
    rep.setDataSet(ds, &rows);
}

bool printList(const ListPrint& print, db::DataSet& rows, QWidget* parent)
{
    // The report lives only for this call. A window that wants groups or spanning headings calls
    // makeListReport on its own report, adds them and then shows the preview.
    report::Report rep;
    makeListReport(rep, print, rows);
    return rep.showPreview(parent);
}

} // namespace stats
