// Laying a template out into pages: bands in order, data rows, groups, sums, page breaks.
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/report/report.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace report {

namespace {

// Turns the report template into finished pages of positioned texts, lines, frames, images and
// bars. Report::prepare runs one Layouter per page definition, and they append to the same page
// list. Each Layouter first compiles its bands' texts into segments, then walks the data rows, and
// emitBand breaks pages while place evaluates the segments and adds the items. Evaluation reads
// shared state, so curRow and y must be set before place is called, and place itself sets the sum
// range. The page count is unknown during layout, so this mark stands in for it until prepare
// replaces it at the end.
const QString kTotalPagesMark = QStringLiteral("\x01TOTALPAGES\x01");

// The height, in mm, a text takes in a cell `width` mm wide when it goes on over as many
// lines as it needs, as the cell draws it (drawCellText); 0 when it is drawn on one line:
// it fits, or it is a line a little too wide, which is drawn a size smaller.
double wrappedHeight(const QFont& font, double width, bool wrap, const QString& text)
{
    constexpr double kDpi = 1200;
    // Font metrics depend on the device's resolution, so a one-pixel image set to 1200 dpi lets
    // text be measured finely; it is built once and reused.
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(kDpi / 0.0254));
        img.setDotsPerMeterY(int(kDpi / 0.0254));
        return img;
    }();
    const double pxPerMm = kDpi / 25.4;
    const double w = width * pxPerMm;
    const QFontMetricsF fm(font, &device);
    // An eighth of an average character is tolerated, so that rounding in the metrics does not
    // push a text that fits onto a second line.
    const double slack = fm.averageCharWidth() / 8;
    if (!text.contains(QLatin1Char('\n'))) {
        const double one = fm.horizontalAdvance(text);
        // Without wrap, a text up to a third too wide still counts as one line. In a 30 mm cell a
        // 38 mm text gives 28.5 and stays on one line, while a 41 mm text gives 30.75 and is
        // wrapped.
        if (one <= w + slack || (!wrap && one * 0.75 <= w))
            return 0;
    }
    QString laid = text;
    // QTextLayout does not break at a plain newline, only at the Unicode line separator.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font, &device);
    QTextOption opt;
    // A single word wider than the cell is broken inside, so a long code without spaces still
    // stays within the width.
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the next createLine, because it decides where the
        // following line starts.
        line.setLineWidth(w);
        ++lines;
    }
    layout.endLayout();
    return lines < 2 ? 0 : lines * fm.lineSpacing() / pxPerMm;
}

// A piece of a text object: literal text or one [expression].
struct Segment {
    enum Kind { Literal, Variable, Field, Sum, PageNo, TotalPages, LineNo, Today, Now };
    Kind kind = Literal;
    QString text;      // literal, or the variable's name
    QString dataSet;   // Field, Sum
    QString field;
    // Found by setOf on first use and kept here; mutable because segments are evaluated through
    // const references.
    mutable db::DataSet* ds = nullptr;
    // The starting value -2 means not looked up yet, which keeps a missing column (-1) from being
    // searched for again on every row.
    mutable int col = -2;   // resolved column, -1 when missing
};

// Reads `Name."field"` (the quotes may be left out); false when the text is not of that shape.
bool splitFieldRef(QString s, QString& ds, QString& field)
{
    s = s.trimmed();
    const int dot = s.indexOf(QLatin1Char('.'));
    // Rejects both a missing dot and a leading one. The first dot is the separator, so a field
    // name may itself contain dots.
    if (dot <= 0)
        return false;
    // Both outputs are written before the checks below, so after a false return they may hold
    // leftovers and must not be used.
    ds = s.left(dot).trimmed();
    field = s.mid(dot + 1).trimmed();
    // The length check keeps a lone quote from being taken as both the opening and the closing
    // one.
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2);
    if (ds.isEmpty() || field.isEmpty())
        return false;
    // Only letters, digits and underscores are accepted in the data set's name, which keeps
    // formulas or free text with a dot in them from passing as a field reference.
    for (QChar c : ds)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

// Tries the fixed keywords first, in any letter case, then SUM, then a field reference. Whatever
// is left becomes a variable name, so compiling never fails. The same function serves text
// expressions and group conditions.
Segment compileExpr(const QString& raw)
{
    Segment s;
    const QString e = raw.trimmed();
    const QString up = e.toUpper();
    if (up == QLatin1String("PAGE#")) { s.kind = Segment::PageNo; return s; }
    if (up == QLatin1String("TOTALPAGES#")) { s.kind = Segment::TotalPages; return s; }
    if (up == QLatin1String("LINE#")) { s.kind = Segment::LineNo; return s; }
    if (up == QLatin1String("DATE")) { s.kind = Segment::Today; return s; }
    if (up == QLatin1String("TIME")) { s.kind = Segment::Now; return s; }
    if (up.startsWith(QLatin1String("SUM(")) && e.endsWith(QLatin1Char(')'))) {
        // Drops the four characters "SUM(" and the closing bracket: "SUM(<A.b>)" has 10
        // characters, so 5 are taken from position 4, giving "<A.b>", and the angle brackets go
        // next, leaving "A.b".
        QString inner = e.mid(4, e.size() - 5).trimmed();
        if (inner.startsWith(QLatin1Char('<')) && inner.endsWith(QLatin1Char('>')))
            inner = inner.mid(1, inner.size() - 2);
        // When the inside is not a field reference, control falls through and the whole expression
        // ends up as a variable name.
        if (splitFieldRef(inner, s.dataSet, s.field)) {
            s.kind = Segment::Sum;
            return s;
        }
    }
    if (splitFieldRef(e, s.dataSet, s.field)) {
        s.kind = Segment::Field;
        return s;
    }
    s.kind = Segment::Variable;
    s.text = e;
    return s;
}

// Splits "单号：[djh]  [DS."f"]" into segments; "[[" is no escape: an unclosed "[" stays literal.
QList<Segment> compileText(const QString& text)
{
    // "No [a] x" gives a literal "No ", the variable a and a literal " x". A text without
    // expressions gives at most one literal, which lets callers take just the first segment.
    QList<Segment> out;
    QString lit;
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), i);
        if (open < 0) {
            lit += text.mid(i);
            break;
        }
        // Brackets inside a SUM(<...>) or a quoted field name do not end the expression.
        int depth = 0, close = -1;
        bool quoted = false;
        for (int j = open + 1; j < text.size(); ++j) {
            const QChar c = text[j];
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && c == QLatin1Char('['))
                ++depth;
            else if (!quoted && c == QLatin1Char(']')) {
                // Only a closing bracket at depth 0 outside quotes ends the expression; deeper
                // ones close an inner bracket.
                if (depth == 0) { close = j; break; }
                --depth;
            }
        }
        if (close < 0) {
            lit += text.mid(i);
            break;
        }
        lit += text.mid(i, open - i);
        // Empty literals are not stored, so "[a]" alone yields exactly one segment; place relies
        // on that count to recognise a cell that may be a number.
        if (!lit.isEmpty()) {
            Segment s;
            s.text = lit;
            out.append(s);
            lit.clear();
        }
        out.append(compileExpr(text.mid(open + 1, close - open - 1)));
        i = close + 1;
    }
    if (!lit.isEmpty()) {
        Segment s;
        s.text = lit;
        out.append(s);
    }
    return out;
}

// Formats a value by an object's format: "0.00", "#,##0.00", "0", "date:yyyy-MM-dd".
QString applyFormat(const QString& value, const QString& fmt, bool hideZero)
{
    if (fmt.isEmpty() && !hideZero)
        return value;
    if (fmt.startsWith(QLatin1String("date:"))) {
        // The first 19 characters hold the date and time to the second, so fractions after them
        // are ignored. A value with only a date falls to the next attempt and gets midnight.
        QDateTime dt = QDateTime::fromString(value.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(value.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        // A value that is no date comes back unchanged, as does a non-number further down. The
        // total pages mark therefore passes through any format intact.
        return dt.isValid() ? dt.toString(fmt.mid(5)) : value;
    }
    bool ok = false;
    const double v = value.trimmed().toDouble(&ok);
    if (!ok)
        return value;
    // The test is made before rounding: 0.004 with format "0.00" is not hidden and prints "0.00".
    if (hideZero && v == 0)
        return QString();
    if (fmt.isEmpty())
        return value;
    // Decimals: each "0" after the point is always shown, each "#" only when not zero.
    const int dot = fmt.indexOf(QLatin1Char('.'));
    // Every character after the point counts as a decimal place, while only the zeros are
    // mandatory: "0.0#" gives 2 decimals, 1 of them fixed.
    const int decimals = dot < 0 ? 0 : int(fmt.size() - dot - 1);
    const int fixed = dot < 0 ? 0 : int(fmt.mid(dot + 1).count(QLatin1Char('0')));
    const double r = db::roundHalfAway(v, decimals);
    QString s;
    if (fmt.contains(QLatin1Char(','))) {
        QLocale c(QLocale::C);
        // The C locale leaves out group separators by default; resetting the options turns the
        // thousands commas on.
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        s = c.toString(r, 'f', decimals);
    } else {
        s = QString::number(r, 'f', decimals);
    }
    // Cuts trailing zeros only as far as the optional places reach: with "0.0#" 2.00 becomes
    // "2.0", and with "0.##" 3.00 loses both zeros and then its point, giving "3".
    if (decimals > fixed) {
        int cut = 0;
        while (cut < decimals - fixed && s.endsWith(QLatin1Char('0'))) {
            s.chop(1);
            ++cut;
        }
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A small negative rounded to zero would print as "-0.00"; the sign is dropped when no other
    // digit than zero is left.
    if (s.startsWith(QLatin1String("-")) && s.mid(1).remove(QLatin1Char(',')).toDouble() == 0)
        s = s.mid(1);
    return s;
}

// A template object with its text already split, so the text is not parsed again for every row. It
// points into the template, which must outlive it; segs is filled only for texts and barcodes.
struct CompiledObject {
    const ReportObject* src = nullptr;
    QList<Segment> segs;
    bool hasExpr = false;
};

// A band ready for repeated placing; src must stay valid for the whole run, as heights, type and
// column settings are read from it each time.
struct CompiledBand {
    const Band* src = nullptr;
    QList<CompiledObject> objects;
};

// Lays out one page definition. It keeps references to the report, template and page list, so they
// must outlive it, and the position, row and column state is carried from band to band through its
// members.
class Layouter {
public:
    Layouter(Report& rep, const Template& tpl, const PageDef& pd, const QString& baseDir, QList<PreparedPage>& out)
        : r(rep), t(tpl), p(pd), dir(baseDir), pages(out) {}

    // Sorts the bands by role and works out the limits before opening the first page, then emits
    // groups and data rows, then the summary, and last the footer of the final page. A missing
    // data set throws before this run adds any page.
    void run()
    {
        QList<CompiledBand> headers, footers;
        const CompiledBand* master = nullptr;
        // The compiled bands are held by pointer because title, master and the others point at
        // them; stored by value they would move when the vector grows.
        std::vector<std::unique_ptr<CompiledBand>> keep;
        auto compile = [&](const Band& b) {
            auto cb = std::make_unique<CompiledBand>();
            cb->src = &b;
            for (const auto& o : b.objects) {
                CompiledObject co;
                co.src = &o;
                if (o.kind == ReportObject::Text || o.kind == ReportObject::Barcode) {
                    co.segs = compileText(o.text);
                    for (const auto& s : co.segs)
                        if (s.kind != Segment::Literal)
                            co.hasExpr = true;
                }
                cb->objects.append(co);
            }
            keep.push_back(std::move(cb));
            return keep.back().get();
        };
        // For the single bands the first of each type wins. Position matters for groups: a group
        // header counts only before the data band and a group footer only after it.
        for (const auto& b : p.bands) {
            CompiledBand* cb = compile(b);
            switch (b.type) {
            case Band::ReportTitle: if (!title) title = cb; break;
            case Band::PageHeader: if (!pageHeader) pageHeader = cb; break;
            case Band::PageFooter: if (!pageFooter) pageFooter = cb; break;
            case Band::Summary: if (!summary) summary = cb; break;
            case Band::MasterData: if (!master) master = cb; break;
            case Band::GroupHeader: if (!master) headers.append(*cb); break;
            case Band::GroupFooter: if (master) footers.append(*cb); break;
            }
        }
        // The page footer's height is reserved on every page: 297 mm high, 10 mm bottom margin and
        // an 8 mm footer leave the body 279 mm from the top edge.
        bottomLimit = p.height - p.bottom - (pageFooter ? pageFooter->src->height : 0);
        if (master)
            setColumns(*master->src);

        if (master) {
            ds = r.dataSet(master->src->dataSet);
            if (!ds)
                throw TemplateError(QStringLiteral("报表数据集没有准备：") + master->src->dataSet);
            nrows = ds->rowCount();
        }
        // Opened before the row loop, so a report without rows still gets a page with its title,
        // header and footer.
        newPage();

        if (master) {
            // Level 0 is the first header in the template and the outermost group. Groups are runs
            // of neighbouring equal values, so rows must arrive ordered by the conditions; a value
            // that comes back later opens a new group.
            const int ng = int(headers.size());
            QList<QString> groupValue(ng);
            QList<int> groupStart(ng, 0);
            QList<Segment> conds;
            for (const auto& h : headers)
                conds.append(compileExpr(h.src->condition));
            // With two groups, level 1 takes footers[0] and level 0 takes footers[1]. If there are
            // fewer footers than headers, the outer levels go without and get nullptr.
            auto footerOf = [&](int level) -> const CompiledBand* {
                // footers follow the data band innermost first
                const int idx = ng - 1 - level;
                return idx >= 0 && idx < footers.size() ? &footers[idx] : nullptr;
            };
            // A group header is printed before its rows, so its sums need the end of the group in
            // advance. Values A, A, B from row 0 return 2, the first row no longer in the group.
            auto groupEnd = [&](int level, int from) {
                const QString v = evalSegment(conds[level], from);
                int e = from + 1;
                while (e < nrows && evalSegment(conds[level], e) == v)
                    ++e;
                return e;
            };
            for (int row = 0; row < nrows; ++row) {
                // The outermost level whose value changed; ng means none did. Levels inside it
                // restart too, even if their own value is the same.
                int changed = ng;
                for (int g = 0; g < ng; ++g) {
                    const QString v = evalSegment(conds[g], row);
                    if (row == 0 || v != groupValue[g]) {
                        changed = g;
                        break;
                    }
                }
                // Closes the ended groups from the innermost outwards. curRow steps back so that
                // fields in the footer show the last row of the group being closed, not the row
                // that opens the next one.
                if (row > 0)
                    for (int g = ng - 1; g >= changed; --g)
                        if (const CompiledBand* f = footerOf(g)) {
                            curRow = row - 1;
                            emitBand(*f, Range{groupStart[g], row});
                        }
                for (int g = changed; g < ng; ++g) {
                    groupValue[g] = evalSegment(conds[g], row);
                    groupStart[g] = row;
                    curRow = row;
                    emitBand(headers[g], Range{row, groupEnd(g, row)});
                }
                curRow = row;
                // Counts through the whole data band from 1; neither a new page nor a new group
                // resets it.
                lineNo = row + 1;
                // The range starts at row 0, so a sum placed in the data band is a running total
                // up to and including this row.
                emitBand(*master, Range{0, row + 1});
                // Set only after the band is out. If row 30 forces a page break, this still says
                // 29 while the old page's footer is placed, so the footer sums leave row 30 out.
                lastRowOnPage = row;
            }
            // The loop closes a group only when a following row differs, so the groups still open
            // after the last row get their footers here.
            if (nrows > 0)
                for (int g = ng - 1; g >= 0; --g)
                    if (const CompiledBand* f = footerOf(g)) {
                        curRow = nrows - 1;
                        emitBand(*f, Range{groupStart[g], nrows});
                    }
        }
        // The summary's sums cover all rows, and its fields show the last one.
        if (summary) {
            curRow = nrows > 0 ? nrows - 1 : 0;
            emitBand(*summary, Range{0, nrows});
        }
        finishPage();
    }

private:
    // Half-open: from is included, to is not. Equal bounds mean no rows and a sum of 0.
    struct Range { int from; int to; };

    void newPage()
    {
        PreparedPage pg;
        pg.size = QSizeF(p.width, p.height);
        pg.columns = columns;
        pages.append(pg);
        // Appending may move the list's elements, so the pointer is taken afresh for each page.
        page = &pages.last();
        y = p.top;
        column = 0;
        pageFirstRow = lastRowOnPage + 1;
        // Title and page header do not count as body; emitBand uses this to tell whether the page
        // already carries a band of its own.
        bodyStarted = false;
        // The report title opens the first page, above the page header.
        if (pages.size() == 1 && title)
            place(*title, Range{0, nrows});
        if (pageHeader)
            place(*pageHeader, Range{0, nrows});
    }

    void finishPage()
    {
        if (pageFooter) {
            // The footer's place is fixed by the bottom margin, however far the body reached.
            y = p.height - p.bottom - pageFooter->src->height;
            place(*pageFooter, Range{pageFirstRow, std::min(lastRowOnPage + 1, nrows)});
        }
    }

    void emitBand(const CompiledBand& b, Range range)
    {
        const Band& sb = *b.src;
        const double h = sb.height;
        const int cols = sb.type == Band::MasterData ? std::max(1, sb.columns) : 1;
        // A data row beside the previous one: the line of columns is already on the
        // page and y stands below it.
        if (cols > 1 && column > 0 && column < cols) {
            y = lineTop;
            place(b, range, column * columnPitch(sb));
            column = (column + 1) % cols;
            return;
        }
        column = 0;   // any other band starts below an open line of columns
        const double grow = rowGrowth(b);
        // Without bodyStarted, a band taller than the body would leave an empty page before it; on
        // a fresh page it is placed regardless. The tiny tolerance keeps rounding from breaking a
        // page that is exactly full.
        if (bodyStarted && y + h + grow > bottomLimit + 1e-6) {
            const int keepRow = curRow;
            finishPage();
            curRow = keepRow;
            newPage();
        }
        // Taken after a possible page break, as newPage moves y.
        lineTop = y;
        place(b, range, 0, grow);
        if (cols > 1)
            column = 1;
        bodyStarted = true;
    }

    // A text object that spans its band from top to bottom (a cell of a list's row).
    static bool spansBand(const ReportObject& o, const Band& b)
    {
        // The 0.05 mm tolerance accepts cells that miss the band's edges by a hair.
        return o.y <= 0.05 && o.y + o.h >= b.height - 0.05;
    }

    // A data row grows to hold a text that would not fit its cell on one line (a long
    // title, a party's name, a note) over the lines it needs, as the screen wraps it, never
    // ending it in "…"; the cells spanning the row grow with it. Rows of labels laid side
    // by side keep their size.
    double rowGrowth(const CompiledBand& b)
    {
        const Band& sb = *b.src;
        if (sb.type != Band::MasterData || sb.columns > 1)
            return 0;
        // Holds the largest excess over all cells. Three lines of 4 mm in a 6 mm cell need 12 +
        // 0.6 - 6 = 6.6 mm more; a text on one line normally gives a negative figure and no
        // growth.
        double grow = 0;
        for (const auto& co : b.objects) {
            const ReportObject& o = *co.src;
            if (o.kind != ReportObject::Text || !spansBand(o, sb) || o.w <= 2)
                continue;
            const QString text = co.hasExpr ? evalText(co) : (co.segs.isEmpty() ? QString() : co.segs.first().text);
            if (text.isEmpty())
                continue;
            // the cell's text stands 0.6 mm inside its frame either side (place)
            grow = std::max(grow, wrappedHeight(fontOf(o), o.w - 1.2, o.wrap, text) + 0.6 - o.h);
        }
        // never more than a page's body holds
        return std::clamp(grow, 0.0, std::max(0.0, bottomLimit - p.top - sb.height));
    }

    // Where the data band's texts stand on the page, left to right.
    void setColumns(const Band& b)
    {
        const int across = std::max(1, b.columns);
        const double pitch = across > 1 ? columnPitch(b) : 0;
        // Keyed by left edge, so the columns come out sorted, and texts sharing an edge merge into
        // one column with the widest width.
        QMap<double, double> byLeft;
        for (int k = 0; k < across; ++k)
            for (const auto& o : b.objects)
                if (o.kind == ReportObject::Text || o.kind == ReportObject::Barcode) {
                    const double left = p.left + k * pitch + o.x;
                    byLeft.insert(left, std::max(byLeft.value(left), o.w));
                }
        for (auto it = byLeft.cbegin(); it != byLeft.cend(); ++it)
            columns.append({it.key(), it.value()});
    }

    // Distance from one column's left edge to the next.
    double columnPitch(const Band& b) const
    {
        if (b.columnWidth > 0)
            return b.columnWidth + b.columnGap;
        const double body = p.width - p.left - p.right;
        // One gap is added because there is one gap fewer than columns: 190 mm, a 5 mm gap and 3
        // columns give a pitch of 65, that is 60 mm each with two gaps between.
        return (body + b.columnGap) / std::max(1, b.columns);
    }

    // Evaluates the band's objects at the current y, adds them to the current page and moves y
    // below the band. dx shifts a column to the right; grow stretches only the objects spanning
    // the band.
    void place(const CompiledBand& b, Range range, double dx = 0, double grow = 0)
    {
        // Sums in evalSegment read their rows from here, so it must be set before any text of the
        // band is evaluated.
        sumRange = range;
        const double left = p.left + dx;
        for (const auto& co : b.objects) {
            const ReportObject& o = *co.src;
            const double h = grow > 0 && spansBand(o, *b.src) ? o.h + grow : o.h;
            const QRectF rect(left + o.x, y + o.y, o.w, h);
            switch (o.kind) {
            case ReportObject::Text: {
                PageItem it;
                it.kind = PageItem::Text;
                // A little room inside the cell, so text never touches its frame.
                it.rect = rect.width() > 2 ? rect.adjusted(0.6, 0, -0.6, 0) : rect;
                it.text = co.hasExpr ? evalText(co) : (co.segs.isEmpty() ? QString() : co.segs.first().text);
                it.font = fontOf(o);
                it.align = (o.align == QLatin1String("center") ? Qt::AlignHCenter
                            : o.align == QLatin1String("right") ? Qt::AlignRight : Qt::AlignLeft)
                         | (o.wrap ? Qt::AlignTop : Qt::AlignVCenter);
                it.wrap = o.wrap;
                // Only a cell that is a single expression can be a number; with any literal beside
                // it, it stays a text.
                if (co.segs.size() == 1 && co.hasExpr)
                    markNumber(it, co.segs.first(), o);
                page->items.append(it);
                if (o.border) {
                    PageItem fr;
                    fr.kind = PageItem::Rect;
                    // The frame takes the full rectangle, not the narrowed one of the text.
                    fr.rect = rect;
                    fr.penWidth = o.lineWidth;
                    page->items.append(fr);
                }
                break;
            }
            case ReportObject::Line: {
                PageItem it;
                it.kind = PageItem::Line;
                it.rect = rect;
                it.penWidth = o.lineWidth;
                page->items.append(it);
                break;
            }
            case ReportObject::Frame: {
                PageItem it;
                it.kind = PageItem::Rect;
                it.rect = rect;
                it.penWidth = o.lineWidth;
                page->items.append(it);
                break;
            }
            case ReportObject::Picture: {
                PageItem it;
                it.kind = PageItem::Image;
                it.rect = rect;
                it.image = picture(o.text);
                if (!it.image.isNull())
                    page->items.append(it);
                break;
            }
            case ReportObject::Barcode: {
                // Evaluated once, so the bars and the caption below them carry the same data.
                const QString data = evalText(co);
                PageItem it;
                it.kind = PageItem::Bars;
                it.rect = rect;
                // The caption's height follows the font size but takes a third of the object at
                // most: size 10 asks for 4.5 mm, yet a 12 mm high barcode gives it 4 and keeps 8
                // for the bars.
                const double textH = o.showText ? std::min(o.fontSize * 0.45, o.h / 3) : 0;
                it.bars = barcodeBars(o.barcodeType, data, QSizeF(o.w, o.h - textH));
                page->items.append(it);
                if (o.showText) {
                    PageItem tx;
                    tx.kind = PageItem::Text;
                    tx.rect = QRectF(rect.left(), rect.bottom() - textH, rect.width(), textH);
                    tx.text = data;
                    tx.font = fontOf(o);
                    tx.align = Qt::AlignHCenter | Qt::AlignVCenter;
                    page->items.append(tx);
                }
                break;
            }
            }
        }
        y += b.src->height + grow;
    }

    QFont fontOf(const ReportObject& o)
    {
        const QString family = o.fontFamily.isEmpty() ? t.fontFamily : o.fontFamily;
        // Bold is bit 0 and italic bit 1, so the four styles of a family and size get separate
        // cache entries.
        const auto key = qMakePair(family, qMakePair(o.fontSize, int(o.bold) | int(o.italic) << 1));
        auto it = fonts.find(key);
        if (it != fonts.end())
            return *it;
        QFont f(family);
        f.setPointSizeF(o.fontSize);
        f.setBold(o.bold);
        f.setItalic(o.italic);
        fonts.insert(key, f);
        return f;
    }

    QImage picture(const QString& file)
    {
        if (file.isEmpty())
            return {};
        auto it = images.find(file);
        if (it != images.end())
            return *it;
        QString path = file;
        // A relative name is looked for beside the report file first, then in the folder above it.
        if (QFileInfo(file).isRelative()) {
            path = QDir(dir).filePath(file);
            if (!QFileInfo::exists(path))
                path = QDir(dir + QStringLiteral("/..")).filePath(file);
        }
        QImage img(path);
        // Stored under the name as written in the template, even when loading failed, so a missing
        // picture is not searched for again on every band.
        images.insert(file, img);
        return img;
    }

    QString evalText(const CompiledObject& co)
    {
        const ReportObject& o = *co.src;
        QString out;
        // The format applies to each expression's value separately; literal text around it is left
        // as it is.
        for (const auto& s : co.segs) {
            if (s.kind == Segment::Literal)
                out += s.text;
            else
                out += applyFormat(evalSegment(s, curRow), o.format, o.hideZero);
        }
        return out;
    }

    // A text of one expression is a number when its value is one: a sum, the line
    // number, a numeric field, or a field or variable printed with a number format.
    // Codes held as text (document numbers, barcodes) stay texts.
    void markNumber(PageItem& it, const Segment& s, const ReportObject& o)
    {
        const bool numberFormat = !o.format.isEmpty() && !o.format.startsWith(QLatin1String("date:"));
        bool number = false;
        switch (s.kind) {
        case Segment::Sum:
        case Segment::LineNo:
            number = true;
            break;
        case Segment::Variable:
            number = numberFormat;
            break;
        case Segment::Field: {
            db::DataSet* d = setOf(s);
            // Chooses the row as evalSegment does, so the type checked belongs to the value that
            // was printed.
            const int rr = d == ds ? curRow : 0;
            if (d && s.col >= 0 && rr >= 0 && rr < d->rowCount()) {
                const int type = d->cell(rr, s.col).typeId();
                number = numberFormat || type == QMetaType::Double || type == QMetaType::Int
                      || type == QMetaType::LongLong;
            }
            break;
        }
        default:
            break;
        }
        if (!number || it.text.isEmpty())
            return;
        bool ok = false;
        // The number is read back from the printed text, so it matches what the page shows after
        // rounding: "1,234.50" becomes 1234.5. A hidden zero is empty and was already left out
        // above.
        const double v = QString(it.text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
        if (!ok)
            return;
        it.isNumber = true;
        it.number = v;
        it.numberFormat = numberFormat ? o.format : QString();
    }

    db::DataSet* setOf(const Segment& s) const
    {
        // A data set that is not found stays null and is asked for again next time; once found, it
        // is kept for the segment's life.
        if (!s.ds)
            s.ds = r.dataSet(s.dataSet);
        if (s.ds && s.col == -2)
            s.col = s.ds->fieldIndex(s.field);
        return s.ds;
    }

    QString evalSegment(const Segment& s, int row)
    {
        switch (s.kind) {
        case Segment::Literal: return s.text;
        case Segment::Variable: return r.variable(s.text);
        // Counts the pages laid out so far, including those of earlier page definitions.
        case Segment::PageNo: return QString::number(pages.size());
        case Segment::TotalPages: return kTotalPagesMark;
        case Segment::LineNo: return QString::number(lineNo);
        case Segment::Today: return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        case Segment::Now: return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        case Segment::Field: {
            db::DataSet* d = setOf(s);
            if (!d || s.col < 0)
                return {};
            // The current row applies only to the data band's own set; any other data set is read
            // at its first row.
            const int rr = d == ds ? row : 0;
            if (rr < 0 || rr >= d->rowCount())
                return {};
            return d->cellText(rr, s.col);
        }
        case Segment::Sum: {
            db::DataSet* d = setOf(s);
            // A sum over a missing data set or column prints "0", whereas a plain field in the
            // same case prints nothing.
            if (!d || s.col < 0)
                return QStringLiteral("0");
            // Another data set is summed over all its rows; the band's own set only over the range
            // given to place.
            int from = 0, to = d->rowCount();
            if (d == ds) {
                from = sumRange.from;
                to = std::min(sumRange.to, d->rowCount());
            }
            double total = 0;
            for (int i = from; i < to; ++i)
                total += db::valueToDouble(d->cell(i, s.col));
            // Rounding to 6 places removes the residue of binary fractions, so 0.1 + 0.2 prints as
            // 0.3.
            return db::numberToText(db::roundHalfAway(total, 6));
        }
        }
        return {};
    }

    Report& r;
    const Template& t;
    const PageDef& p;
    QString dir;
    QList<PreparedPage>& pages;
    PreparedPage* page = nullptr;
    const CompiledBand* title = nullptr;
    const CompiledBand* pageHeader = nullptr;
    const CompiledBand* pageFooter = nullptr;
    const CompiledBand* summary = nullptr;
    db::DataSet* ds = nullptr;
    int nrows = 0;
    int curRow = 0;
    int lineNo = 0;
    int pageFirstRow = 0;
    // Starts at -1 so that the first page's range begins at row 0.
    int lastRowOnPage = -1;
    double y = 0;
    double bottomLimit = 0;
    int column = 0;         // next column of the open line of a multi-column data band; 0: none open
    double lineTop = 0;     // top of that line
    bool bodyStarted = false;
    QList<QPair<double, double>> columns;   // the data band's, for every page
    Range sumRange{0, 0};
    QHash<QPair<QString, QPair<double, int>>, QFont> fonts;
    QHash<QString, QImage> images;
};

} // namespace

// Rebuilds all pages from scratch. It throws TemplateError when there is no template, using the
// stored error text if there is one; an exception from a later page definition leaves the pages
// already laid out in the list.
void Report::prepare()
{
    m_pages.clear();
    if (m_tpl.isEmpty())
        throw TemplateError(m_error.isEmpty() ? QStringLiteral("报表没有模板") : m_error);
    const QString dir = m_file.isEmpty() ? QString() : QFileInfo(m_file).absolutePath();
    for (const auto& pd : m_tpl.pages)
        Layouter(*this, m_tpl, pd, dir, m_pages).run();
    // Known only once every page definition is done, as the total runs across all of them.
    const QString total = QString::number(m_pages.size());
    for (auto& pg : m_pages)
        for (auto& it : pg.items)
            if (it.kind == PageItem::Text && it.text.contains(kTotalPagesMark))
                it.text.replace(kTotalPagesMark, total);
}

} // namespace report
