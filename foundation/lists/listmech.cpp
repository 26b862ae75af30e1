/*
 * The shared working parts of the list windows: a bar that picks a date range, a builder for where
 * clauses, export and printing of a grid's rows, column descriptions, and previews of single
 * documents by number. A typical search takes the bar's two dates into Where, adds the operator's
 * warehouse restriction, and runs the resulting text with its values in the same order. Printing
 * goes from a ListPrint description through makeListReport to a preview. Document previews choose
 * a layout by the two-letter prefix of the number and share one query of the data module for the
 * lines. Who is logged in and whether costs may be shown come from program globals, read at each
 * call.
 */
#include "foundation/lists/listmech.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace lists {

// Every grid passed to searchLandsOnCode gets this whole list, whatever fields it shows itself.
const QStringList kKeyCodes{QStringLiteral("gl_djh"), QStringLiteral("djh"), QStringLiteral("g_sptm"), QStringLiteral("g_sn"),
                            QStringLiteral("hy_bh"),  QStringLiteral("kh_sn"),  QStringLiteral("ghs_sn"),
                            QStringLiteral("u_sn"),   QStringLiteral("ck_sn")};

void searchLandsOnCode(QLineEdit* box, std::initializer_list<ui::DataGrid*> grids)
{
    // Null entries are skipped, so a window can pass a grid it did not create.
    for (ui::DataGrid* g : grids)
        if (g)
            g->setKeyBox(box, kKeyCodes);
}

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
    m_caption = new QLabel(QStringLiteral("日期："), this);
    row->addWidget(m_caption);
    row->addWidget(m_begin);
    row->addWidget(new QLabel(QStringLiteral("至"), this));
    row->addWidget(m_end);
    row->addWidget(m_button);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu_Date"));
    // An entry with a null name becomes a separator line; its preset is a filler that is not read.
    struct Item {
        const char* name;
        const char* text;
        Preset preset;
    };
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
        // Copied into the handler by value, so each action keeps its own preset after the loop has
        // moved on.
        const Preset p = it.preset;
        connect(a, &QAction::triggered, this, [this, p] { applyPreset(p); });
    }
    connect(m_button, &QToolButton::clicked, this, [this] { btnMenuClick(); });
}

void PeriodBar::setCaption(const QString& caption) { m_caption->setText(caption); }

void PeriodBar::applyPreset(Preset preset)
{
    // Both dates are in place before the search runs, so a search that reads the bar sees the new
    // period. The search callback is optional; without one the preset just fills in the dates.
    // setPeriod itself starts no search.
    const Period p = presetPeriod(preset, QDate::currentDate(), m_lastMonthEndsYesterday);
    setPeriod(p.begin, p.end);
    if (m_search)
        m_search();
}

void PeriodBar::btnMenuClick()
{
    // popup takes screen coordinates, hence the mapping; the menu opens 26 pixels below the
    // button's top edge. The call returns at once, and the choice arrives later through
    // applyPreset.
    m_menu->popup(m_button->mapToGlobal(QPoint(0, 26)));
}

void PeriodBar::setPeriod(const QDate& begin, const QDate& end)
{
    m_begin->setDate(begin);
    m_end->setDate(end);
}

void PeriodBar::setThisMonth()
{
    // Read once, so both ends come from the same day even when the call falls on midnight. The
    // period ends today, not at the month's end: on 2024-05-17 it is 2024-05-01 to 2024-05-17.
    const QDate today = QDate::currentDate();
    setPeriod(QDate(today.year(), today.month(), 1), today);
}

QString PeriodBar::beginText() const { return m_begin->text(); }
QString PeriodBar::endText() const { return m_end->text(); }

// ------------------------------------------------------------------ Where

Where& Where::add(const QString& cond, const QList<QVariant>& values)
{
    // Conditions are later joined with "and", so one that contains an "or" must bring its own
    // parentheses, or the "or" would escape the other conditions.
    conds << cond;
    // The values carry no name and are matched to the question marks by position. Give exactly one
    // value per question mark, in their order within the condition; one too many or too few shifts
    // the values of all conditions added later.
    for (const QVariant& v : values)
        params.append({QString(), v});
    return *this;
}

Where& Where::period(const QString& column, const QString& begin, const QString& end)
{
    // Both ends count. Against a text column that also holds a time, a bare end date cuts off its
    // own day: "2024-05-31 08:00" sorts after "2024-05-31". An end made with keyRangeEnd,
    // "2024-05-31~", takes that day in.
    return add(column + QStringLiteral(">=? and ") + column + QStringLiteral("<=?"), {begin, end});
}

bool periodCoversMostOf(const QString& table, const QString& column, const QString& begin, const QString& end)
{
    // The share is one of calendar days, not of rows, so a table whose rows crowd into a few days
    // can be judged differently from what its row count would suggest.
    return periodShareOfDates(table, column, begin, end) >= kWholeTableShare;
}

double periodShareOfDates(const QString& table, const QString& column, const QString& begin, const QString& end)
{
    // min() and max() alone each take one step at an end of the column's index; rows
    // without a date ("" or stray text) stay outside the span
    db::DataSet q(&ADOConn());
    // The bounds work on text: an empty string sorts before '0', and ':' is the character right
    // after '9', so just values starting with a digit are considered.
    openQuerySql(q, QStringLiteral("select (select min(%2) from %1 where %2>='0'),(select max(%2) from %1 where %2<':')")
                        .arg(table, column));
    // The first ten characters are the ISO date; a time after it is cut off.
    const auto day = [](const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); };
    const QDate first = day(q.fields(0).asString()), last = day(q.fields(1).asString());
    // The asked period is clipped to the span the table really has, so a period reaching far
    // beyond the data cannot give more than 1.
    const QDate from = std::max(first, day(begin)), to = std::min(last, day(end));
    // No dated rows, or a period that misses the span altogether, gives 0.
    if (!first.isValid() || !last.isValid() || !from.isValid() || !to.isValid() || to < from)
        return 0;
    // Both end days count, hence the + 1, which also keeps a one-day table from dividing by zero.
    // With rows from 2024-01-01 to 2024-01-10 and a period of 2024-01-06 to 2024-02-01, the
    // clipped part is 5 days of 10, so 0.5.
    return double(from.daysTo(to) + 1) / double(first.daysTo(last) + 1);
}

QString Where::text() const
{
    // For a statement without a where of its own; with no conditions it is empty, and the
    // statement then reads every row.
    return conds.isEmpty() ? QString() : QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
}

QString Where::andText() const
{
    // For a statement that already has a where clause: the conditions are appended to it.
    return conds.isEmpty() ? QString() : QStringLiteral(" and ") + conds.join(QStringLiteral(" and "));
}

// ------------------------------------------------------------------ export and print

bool exportGrid(ui::DataGrid& grid, bool guarded, QWidget* parent)
{
    // A guarded export of an empty grid stops before the file dialog opens. The caller gets the
    // same false for this, for a cancelled dialog and for a failed write.
    if (guarded && grid.visibleRowCount() == 0)
        return false;
    // the workbook writer makes .xlsx files: abc, abc.txt and abc.xls are written as abc.xlsx
    const QString file = ui::askSaveFileName(parent ? parent : &grid, QStringLiteral("导出为Excel"),
                                             QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral(".xlsx"));
    if (file.isEmpty())
        return false;
    return grid.writeExcel(file);
}

report::ListColumn printText(const QString& caption, const QString& field, double width)
{
    report::ListColumn c;
    c.caption = caption;
    c.field = field;
    c.width = width;
    return c;
}

report::ListColumn printNumber(const QString& caption, const QString& field, double width, bool summed)
{
    report::ListColumn c = printText(caption, field, width);
    c.align = QStringLiteral("right");
    c.format = QStringLiteral("0.00");
    c.summed = summed;
    return c;
}

report::ListColumn printLineNo()
{
    report::ListColumn c = printText(QStringLiteral("序号"), QString(), 6);
    c.align = QStringLiteral("center");
    return c;
}

// The data set name inside the expression must stay the one makeListReport registers the rows
// under, or the sum refers to nothing.
QString sumOf(const QString& field) { return QStringLiteral("[SUM(<frxDBDataset1.\"%1\">)]").arg(field); }

void makeListReport(report::Report& rep, const ListPrint& print, db::DataSet& rows)
{
    // The layout, the sums made by sumOf and the setDataSet call at the end all meet through this
    // name.
    const QString ds = QStringLiteral("frxDBDataset1");
    // The bracketed names are placeholders for the date1 and date2 variables set further down,
    // after the template is in place.
    QString subtitle = (print.dateCaption.isEmpty() ? QStringLiteral("统计日期：") : print.dateCaption) +
                       QStringLiteral("[date1] 至 [date2]");
    if (!print.extraLine.isEmpty())
        subtitle += QStringLiteral("    ") + print.extraLine;
    // Whatever a reused report still holds is dropped first, so no variable or row source of an
    // earlier list remains.
    rep.clearVariables();
    rep.clearDataSets();
    report::Template t = report::makeListLayout(print.title, print.columns, ds, print.landscape, subtitle);
    // The window's own lines: one under the period, one under the totals (in place of the
    // totals row when no column is summed).
    const bool summed = std::any_of(print.columns.begin(), print.columns.end(), [](const auto& c) { return c.summed; });
    for (report::Band& b : t.pages.first().bands) {
        // With nothing summed, the totals row gives way to the footer. The height goes to 0 as
        // well, so the footer line moves up to the top of the band instead of leaving a gap.
        if (b.type == report::Band::Summary && !summed && !print.footer.isEmpty()) {
            b.objects.clear();
            b.height = 0;
        }
        // A band has one type, so at most one of head and foot is true, and the text chosen below
        // can rest on head alone.
        const bool head = b.type == report::Band::ReportTitle && !print.headLine.isEmpty();
        const bool foot = b.type == report::Band::Summary && !print.footer.isEmpty();
        if (!head && !foot)
            continue;
        report::ReportObject o;
        // The line goes below what the band already holds, with 1 unit above it and 1 below: a
        // band emptied to height 0 gets the line at 1, 5 high, and ends at height 7. The height
        // must grow along with it, or the line would lie outside its band.
        o.y = b.height + 1;
        // The full printable width: the page less its left and right margins.
        o.w = t.pages.first().width - t.pages.first().left - t.pages.first().right;
        o.h = 5;
        // The row count is written in as text: the footer's number format is for its sums.
        o.text = head ? print.headLine
                      : QString(print.footer).replace(QStringLiteral("[rows]"),
                                                      QString::number(rows.active() ? rows.rowCount() : 0));
        o.fontSize = 9;
        if (foot)
            o.format = print.footerFormat;
        b.objects.append(o);
        b.height += 7;
    }
    rep.setTemplate(t);
    // Variables are plain values: the dates print as they are, with no quoting.
    rep.setVariable(QStringLiteral("date1"), print.date1);
    rep.setVariable(QStringLiteral("date2"), print.date2);
    for (const auto& v : print.vars)
        rep.setVariable(v.first, v.second);
    // The report is given the address of the caller's rows, so they must outlive its use.
    rep.setDataSet(ds, &rows);
}

bool printList(const ListPrint& print, db::DataSet& rows, QWidget* parent)
{
    report::Report rep;
    makeListReport(rep, print, rows);
    return rep.showPreview(parent);
}

// ------------------------------------------------------------------ warehouses and binding

bool warehouseBound() { return csCgyh == QLatin1String("1") && loginRSn != adminRoleSn(); }

void fillWarehouseCombo(ui::ComboBoxSn& box)
{
    // A bound operator is offered the warehouses whose ck_asn contains the login's code and gets
    // no 所有仓库 entry; anyone else gets that entry along with every warehouse.
    if (warehouseBound())
        fillCxComboBoxSnWhere(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") +
                                  quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("所有仓库"),
                         QStringLiteral("id"), QStringLiteral("ck_sn"));
    // Selects the first entry, so the box does not start blank; an empty list is left without a
    // selection.
    if (box.count() > 0)
        box.setCurrentIndex(0);
}

void addBinding(Where& w, const QString& alias)
{
    // The alias must stand for the warehouse table jxc_ckxx in the statement, since ck_asn is read
    // from it. For an operator who is not bound, nothing is added and the list covers all
    // warehouses.
    if (warehouseBound())
        w.add(alias + QStringLiteral(".ck_asn like ? escape '\\'"), {containsPattern(loginASn)});
}

void addBindingByCode(Where& w, const QString& column)
{
    // The same restriction for statements that hold a warehouse code but do not join jxc_ckxx; the
    // column must contain ck_sn values.
    if (warehouseBound())
        w.add(column + QStringLiteral(" in (select b.ck_sn from jxc_ckxx b where b.ck_asn like ? escape '\\')"),
              {containsPattern(loginASn)});
}

QString containsPattern(const QString& text) { return QLatin1Char('%') + likeKey(text) + QLatin1Char('%'); }
QString startsPattern(const QString& text) { return likeKey(text) + QLatin1Char('%'); }
// Dates and times are digits, "-", ":" and blanks, all below "~".
QString keyRangeEnd(const QString& key) { return key + QLatin1Char('~'); }

QString monthText(int year, int month)
{
    // Padded with zeros, so the texts sort in calendar order: year 2024 and month 3 give
    // "2024-03", the "yyyy-MM" form the ledger's month rows use.
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString monthCaption(int year, int month)
{
    return QString::number(year) + QStringLiteral("年 ") + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) +
           QStringLiteral("月");
}

// ------------------------------------------------------------------ columns

ui::ColumnSpec textCol(const QString& field, const QString& caption, int width)
{
    ui::ColumnSpec c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

namespace {
ui::ColumnSpec numCol(const QString& field, const QString& caption, const QString& format, bool summed)
{
    // The width is left to textCol's default. The number format and the sum are independent: a
    // column without a sum is still formatted as a number.
    ui::ColumnSpec c = textCol(field, caption);
    c.format = format;
    c.numeric = true;
    c.summary = summed ? ui::Summary::Sum : ui::Summary::None;
    return c;
}
} // namespace

ui::ColumnSpec qtyCol(const QString& field, const QString& caption, bool summed)
{
    return numCol(field, caption, QStringLiteral("0.00"), summed);
}
ui::ColumnSpec moneyCol(const QString& field, const QString& caption, bool summed)
{
    return numCol(field, caption, QStringLiteral("￥#,##0.00"), summed);
}
ui::ColumnSpec rateCol(const QString& field, const QString& caption)
{
    // Rates are shown with four decimals and get no sum in the footer.
    return numCol(field, caption, QStringLiteral("0.0000"), false);
}
ui::ColumnSpec countCol(const QString& field, const QString& caption, const QString& label, int width)
{
    ui::ColumnSpec c = textCol(field, caption, width);
    c.summary = ui::Summary::Count;
    c.label = label;
    return c;
}
ui::ColumnSpec labelCol(const QString& field, const QString& caption, const QString& label, int width)
{
    ui::ColumnSpec c = textCol(field, caption, width);
    c.summary = ui::Summary::Label;
    c.label = label;
    return c;
}
ui::ColumnSpec numberCol(const QString& field, const QString& caption, int width)
{
    ui::ColumnSpec c = textCol(field, caption, width);
    c.summary = ui::Summary::Number;
    return c;
}

// ------------------------------------------------------------------ rows and documents

int focusedRow(ui::DataGrid& grid)
{
    db::DataSet* ds = grid.dataSet();
    // -1 stands for no row at all: no data set, a closed one, or a grid with nothing visible.
    if (!ds || !ds->active() || grid.visibleRowCount() == 0)
        return -1;
    // Without a current row, or with one left beyond the end after the list shrank, the first
    // visible row is taken, so callers get a row whenever the grid shows one.
    int viewRow = grid.view()->currentIndex().row();
    if (viewRow < 0 || viewRow >= grid.visibleRowCount())
        viewRow = 0;
    // The position in the view can differ from the one in the data set, so it is translated before
    // use. The data set is then moved to that row as a side effect, its record numbers counting
    // from 1 while rows count from 0: source row 4 is record 5.
    const int row = grid.sourceRow(viewRow);
    ds->setRecNo(row + 1);
    return row;
}

QString focusedText(ui::DataGrid& grid, const QString& field)
{
    const int row = focusedRow(grid);
    if (row < 0)
        return {};
    // A field the data set does not have gives an empty text, the same as when there is no row.
    const int col = grid.dataSet()->fieldIndex(field);
    return col < 0 ? QString() : grid.dataSet()->cellText(row, col);
}

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // In a dialog, Qt makes push buttons auto-default, so Enter in an edit box could press one of
    // them; this turns that off.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

namespace {
// Runs a function when the watched widget receives one type of event, unless the skip test rejects
// that event. The function runs before the widget handles the event itself, and the event is then
// passed on, so normal handling continues. The parent owns the hook and deletes it.
class EventHook : public QObject {
public:
    EventHook(QObject* parent, QEvent::Type type, std::function<void()> f, bool (*skip)(const QEvent*) = nullptr)
        : QObject(parent), m_type(type), m_f(std::move(f)), m_skip(skip)
    {
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // The type is compared first, and the skip test depends on it: windowCommandKey casts the
        // event to a key event without checking.
        if (ev->type() == m_type && !(m_skip && m_skip(ev)))
            m_f();
        return QObject::eventFilter(obj, ev);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_f;
    bool (*m_skip)(const QEvent*);
};

// Esc and the function keys are the window's commands: Esc hides the picker the box
// opened and F5 takes its row, so their release must not open the picker again. Down
// and Up move the picker's highlight (DataGrid::steerFrom): filtered again, the list
// would go back to its first row.
bool windowCommandKey(const QEvent* ev)
{
    const int k = static_cast<const QKeyEvent*>(ev)->key();
    return k == Qt::Key_Escape || k == Qt::Key_Up || k == Qt::Key_Down || (k >= Qt::Key_F1 && k <= Qt::Key_F35);
}
} // namespace

void onKeyUp(QLineEdit* box, std::function<void()> f)
{
    // Reacts to the release because by then the box has taken in the key pressed, so the function
    // reads the new text. Each call installs a further hook; a second call on the same box adds to
    // the first and does not replace it.
    box->installEventFilter(new EventHook(box, QEvent::KeyRelease, std::move(f), windowCommandKey));
}

void onClick(QLineEdit* box, std::function<void()> f)
{
    box->installEventFilter(new EventHook(box, QEvent::MouseButtonPress, std::move(f)));
}

namespace {
bool previewDocument(const QString& djh, const QString& file, const QString& kind, QWidget* parent,
                     bool linesFirst = false)
{
    report::Report rep;
    loadDjReport(rep, file);
    // One query shared by all document previews. It must stay open until the preview returns,
    // since the report's lines come from it, and is closed afterwards.
    db::DataSet& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
    // With linesFirst the lines are already open when setDjPrinPara runs; otherwise they are
    // opened after it. Both paths use the same statement, chosen by the number's two-letter
    // prefix.
    if (linesFirst)
        openQuerySql(prin, getDjPrinSql(djh, djh.left(2)));
    setDjPrinPara(rep, djh, kind);
    if (!linesFirst)
        openQuerySql(prin, getDjPrinSql(djh, djh.left(2)));
    const bool shown = rep.showPreview(parent);
    prin.close();
    return shown;
}
} // namespace

bool previewSalesDocument(const QString& djh, QWidget* parent)
{
    if (djh.startsWith(QLatin1String("XS")))
        return previewDocument(djh, fr3Spxs, QStringLiteral("spxs"), parent);
    if (djh.startsWith(QLatin1String("XT")))
        return previewDocument(djh, fr3Xsth, QStringLiteral("xsth"), parent);
    // False means either that the number is not a sales document or that its preview was not
    // shown.
    return false;
}

bool previewPurchaseDocument(const QString& djh, QWidget* parent)
{
    // The operator's right to see costs picks between two layouts; the lines and the kind are the
    // same for both.
    if (djh.startsWith(QLatin1String("CJ")))
        return previewDocument(djh, qxShowCbj ? QStringLiteral("cgjh.fr3") : QStringLiteral("cgjh2.fr3"),
                               QStringLiteral("cgjh"), parent);
    if (djh.startsWith(QLatin1String("CT")))
        return previewDocument(djh, qxShowCbj ? QStringLiteral("cgth.fr3") : QStringLiteral("cgth2.fr3"),
                               QStringLiteral("cgth"), parent);
    return false;
}

bool previewLedgerDocument(const QString& djh, QWidget* parent)
{
    // A sales or purchase document whose preview was not shown also gets past this line, but its
    // prefix matches none below, so the result is still false.
    if (previewSalesDocument(djh, parent) || previewPurchaseDocument(djh, parent))
        return true;
    const auto costly = [](const char* full, const char* plain) {
        return QLatin1String(qxShowCbj ? full : plain);
    };
    const QString prefix = djh.left(2);
    if (prefix == QLatin1String("DB"))
        return previewDocument(djh, fr3Kcdb, QStringLiteral("kcdb"), parent);
    // BS and BY share their pair of layouts and differ in the kind passed to setDjPrinPara.
    if (prefix == QLatin1String("BS"))
        return previewDocument(djh, costly("bsby.fr3", "bsby2.fr3"), QStringLiteral("spbs"), parent);
    if (prefix == QLatin1String("BY"))
        return previewDocument(djh, costly("bsby.fr3", "bsby2.fr3"), QStringLiteral("spby"), parent);
    if (prefix == QLatin1String("CF"))
        return previewDocument(djh, costly("cfd.fr3", "cfd2.fr3"), QStringLiteral("spcf"), parent);
    if (prefix == QLatin1String("KB"))
        return previewDocument(djh, costly("kbd.fr3", "kbd2.fr3"), QStringLiteral("spkb"), parent);
    // The one kind here whose lines are opened before the report's parameters are set.
    if (prefix == QLatin1String("PD"))
        return previewDocument(djh, fr3Kcpd, QStringLiteral("kcpd"), parent, true);
    return false;
}

} // namespace lists
