/*
 * Turns a list description into a layout, binds the query rows to it and previews the result.
 * Layout and row binding share one data set name; if they differed, the printed fields would not
 * find their rows.
 */
#include "retail/hy_print.h"
#include "platform/report/report.h"

namespace {
const QString kSet = QStringLiteral("frxDBDataset1");
}

report::Template hyListLayout(const HyListPrint& print)
{
    report::Template t = report::makeListLayout(print.title, print.columns, kSet, print.landscape, print.subtitle);
    if (print.footLines.isEmpty())
        return t;
    for (auto& page : t.pages) {
        const double body = page.width - page.left - page.right;
        for (auto& band : page.bands) {
            if (band.type != report::Band::Summary)
                continue;
            // Foot lines go below what the band already holds, and the band grows with them: from
            // height 10, two lines sit at 11 and 16.5 and the new height is 22.
            double y = band.height + 1;
            for (const auto& [line, format] : print.footLines) {
                report::ReportObject o;
                o.y = y;
                o.w = body;
                o.h = 5;
                o.text = line;
                o.format = format;
                band.objects.append(o);
                y += 5.5;
            }
            band.height = y;
        }
    }
    return t;
}

void previewHyList(QWidget* parent, const HyListPrint& print, db::DataSet& rows)
{
    report::Report rep;
    rep.setTemplate(hyListLayout(print));
    for (const auto& [name, value] : print.vars)
        rep.setVariable(name, value);
    rep.setDataSet(kSet, &rows);
    rep.showPreview(parent);
}
