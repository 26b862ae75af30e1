/*
 * Edits the first page of a laid-out list in place, putting a group header before its data band or
 * spanning headings on top of its page header. Both changes need a page to exist, so
 * makeListReport has to run first; each stops after the first band of its kind and does nothing
 * when there is none.
 */
#include "statistics/listbands.h"

#include "platform/report/report.h"

namespace stats {

namespace {
report::PageDef& firstPage(report::Report& rep) { return rep.layout().pages.first(); }
} // namespace

void groupListBy(report::Report& rep, const QString& field, const QString& caption)
{
    report::PageDef& p = firstPage(rep);
    for (int i = 0; i < p.bands.size(); ++i) {
        if (p.bands[i].type != report::Band::MasterData)
            continue;
        // Serves as both group condition and printed value: data set frxDBDataset1 and field
        // ghs_name give frxDBDataset1."ghs_name".
        const QString ref = p.bands[i].dataSet + QStringLiteral(".\"") + field + QLatin1Char('"');
        report::Band head;
        head.type = report::Band::GroupHeader;
        head.condition = ref;
        head.height = 7;
        report::ReportObject o;
        o.y = 1;
        o.w = p.width - p.left - p.right;
        o.h = 5;
        o.bold = true;
        o.text = caption + QLatin1Char('[') + ref + QLatin1Char(']');
        head.objects.append(o);
        p.bands.insert(i, head);
        // The MasterData band now stands at i + 1; without this return the loop would meet it
        // again and insert headers without end.
        return;
    }
}

void addSpanHeadings(report::Report& rep, const QList<SpanHeading>& spans)
{
    for (report::Band& b : firstPage(rep).bands) {
        if (b.type != report::Band::PageHeader)
            continue;
        // Copied before the shift, so the headings inherit the old top position and first/last
        // keep counting the column cells only.
        const QList<report::ReportObject> cells = b.objects;
        const double rowHeight = b.height;
        for (report::ReportObject& o : b.objects)
            o.y += rowHeight;
        for (const SpanHeading& s : spans) {
            if (s.first < 0 || s.last >= cells.size() || s.first > s.last)
                continue;
            report::ReportObject o = cells[s.first];
            o.text = s.caption;
            // Cells at x 0, width 20 and x 20, width 30 give a heading of 20 + 30 - 0 = 50.
            o.w = cells[s.last].x + cells[s.last].w - o.x;
            b.objects.append(o);
        }
        b.height += rowHeight;
        return;
    }
}

} // namespace stats
