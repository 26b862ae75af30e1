/*
 * Builds a printable list template in code from a title and a set of columns. One pass over the
 * columns fills three bands side by side, headings, record row and totals, with the same x and
 * width, so their frames line up. The title band goes before them and the footer after. Data
 * appears only as bracketed expressions naming the data set, to be filled in when the report is
 * prepared.
 */
#include "platform/report/listlayout.h"

namespace report {

namespace {
// y is not set, as cells start at the top of their band; the caller passes the band's height as h
// so the frames of neighbouring rows meet.
ReportObject cell(double x, double w, double h, const QString& text, bool bold, const QString& align, const QString& format = QString())
{
    ReportObject o;
    o.kind = ReportObject::Text;
    o.x = x;
    o.w = w;
    o.h = h;
    o.text = text;
    o.bold = bold;
    o.align = align;
    o.format = format;
    o.border = true;
    return o;
}

// The counterpart of cell for unframed text: x is not set, so a label away from the left edge
// needs it assigned afterwards.
ReportObject label(double y, double w, double h, const QString& text, double size, bool bold, const QString& align)
{
    ReportObject o;
    o.y = y;
    o.w = w;
    o.h = h;
    o.text = text;
    o.fontSize = size;
    o.bold = bold;
    o.align = align;
    return o;
}
} // namespace

Template makeListLayout(const QString& title, const QList<ListColumn>& columns, const QString& dataSet,
                        bool landscape, const QString& subtitle)
{
    Template t;
    t.title = title;
    PageDef p;
    // Must come before body is worked out, which depends on the final width.
    if (landscape)
        std::swap(p.width, p.height);
    const double body = p.width - p.left - p.right;
    // Widths are relative, with a floor of 1 so that a zero or negative width still gets a share
    // and the total cannot be 0 when there are columns. The same floor must be used in the loop
    // below.
    double total = 0;
    for (const auto& c : columns)
        total += std::max(c.width, 1.0);

    auto band = [](Band::Type type, double height) {
        Band b;
        b.type = type;
        b.height = height;
        return b;
    };
    // The title takes 9 from the top; a subtitle starts at 10 and is 5 high, so it needs the
    // taller band.
    Band head = band(Band::ReportTitle, subtitle.isEmpty() ? 10.0 : 16.0);
    head.objects.append(label(0, body, 9, title, 14, true, QStringLiteral("center")));
    if (!subtitle.isEmpty())
        head.objects.append(label(10, body, 5, subtitle, 9, false, QStringLiteral("left")));
    Band headings = band(Band::PageHeader, 7);
    Band rows = band(Band::MasterData, 6);
    rows.dataSet = dataSet;
    Band sums = band(Band::Summary, 6);
    double x = 0;
    bool labelled = false;
    for (const auto& c : columns) {
        // With a body of 190, columns of 20, 20 and 40 get 47.5, 47.5 and 95.
        const double w = body * std::max(c.width, 1.0) / total;
        const QString ref = c.field.isEmpty() ? QStringLiteral("[Line#]")
                                              : QStringLiteral("[%1.\"%2\"]").arg(dataSet, c.field);
        headings.objects.append(cell(x, w, 7, c.caption, true, QStringLiteral("center")));
        rows.objects.append(cell(x, w, 6, ref, false, c.align, c.format));
        // Only the first column can carry the totals label, because labelled is set after it
        // whatever it held. A first column that is itself summed shows its sum and the label is
        // dropped; other unsummed columns get an empty framed cell.
        QString sum;
        if (c.summed && !c.field.isEmpty())
            sum = QStringLiteral("[SUM(<%1.\"%2\">)]").arg(dataSet, c.field);
        else if (!labelled)
            sum = QStringLiteral("合计");
        labelled = true;
        sums.objects.append(cell(x, w, 6, sum, true, c.summed ? c.align : QStringLiteral("center"), c.summed ? c.format : QString()));
        x += w;
    }
    Band foot = band(Band::PageFooter, 6);
    foot.objects.append(label(1, body / 2, 5, QStringLiteral("打印日期：[Date]"), 8, false, QStringLiteral("left")));
    ReportObject pages = label(1, body / 2, 5, QStringLiteral("第[Page#]页 共[TotalPages#]页"), 8, false, QStringLiteral("right"));
    // Moves the page numbers to the right half, beside the print date in the left one.
    pages.x = body / 2;
    foot.objects.append(pages);
    p.bands = {head, headings, rows, sums, foot};
    t.pages.append(p);
    return t;
}

} // namespace report
