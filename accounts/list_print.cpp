/*
 * Turns the common list layout into a money list and previews it over the caller's rows. The
 * template is changed before the report takes it, and the same data set name goes to the layout
 * and to setDataSet, so the bands find their rows.
 */
#include "accounts/list_print.h"

#include "platform/report/report.h"

report::Template amountListLayout(const QString& title, const QList<report::ListColumn>& columns,
                                  const QString& dataSet, bool landscape, const QString& subtitle)
{
    report::Template t = report::makeListLayout(title, columns, dataSet, landscape, subtitle);
    // Only an object in a summary band whose whole text equals the caption is renamed; a heading
    // or a longer text holding the same word stays as it is.
    for (auto& page : t.pages)
        for (auto& band : page.bands)
            if (band.type == report::Band::Summary)
                for (auto& o : band.objects)
                    if (o.text == QStringLiteral("合计"))
                        o.text = QStringLiteral("金额合计：");
    return t;
}

void previewAmountList(QWidget* parent, db::DataSet& rows, const QString& title,
                       const QList<report::ListColumn>& columns, const QString& date1, const QString& date2,
                       bool withPeriod, bool landscape)
{
    const QString set = QStringLiteral("frxDBDataset1");
    report::Report rep;
    // Without a period the subtitle is empty and prints no dates, though both variables are set
    // all the same.
    rep.setTemplate(amountListLayout(title, columns, set, landscape,
                                     withPeriod ? QStringLiteral("统计日期：[date1]至[date2]") : QString()));
    // Our report variables are plain values, so the dates go in without the quotes
    // an expression engine would need.
    rep.setVariable(QStringLiteral("date1"), date1);
    rep.setVariable(QStringLiteral("date2"), date2);
    rep.setDataSet(set, &rows);
    rep.showPreview(parent);
}
