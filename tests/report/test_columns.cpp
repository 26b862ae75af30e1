#include "platform/db/dataset.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Labels three across on a short page: name and code per label, a title and a total.
const char* kLabels = R"(<?xml version="1.0"?>
<report title="标签" font="WenQuanYi Micro Hei">
  <page width="100" height="60" left="5" top="5" right="5" bottom="5">
    <band type="reportTitle" height="6"><text x="0" y="0" w="90" h="6">标签</text></band>
    <band type="masterData" height="15" dataset="ds" columns="3" column-width="28" column-gap="2">
      <text x="0" y="0" w="28" h="5">[ds."name"]</text>
      <barcode x="0" y="5" w="28" h="10" type="code39" show-text="0">[ds."code"]</barcode>
    </band>
    <band type="summary" height="6"><text x="0" y="0" w="90" h="6">共[Line#]张</text></band>
  </page>
</report>)";

struct Placed {
    int page;
    QRectF rect;
};

// Where each label's name landed.
QHash<QString, Placed> names(const Report& r)
{
    QHash<QString, Placed> out;
    for (int p = 0; p < r.pages().size(); ++p)
        for (const auto& it : r.pages()[p].items)
            if (it.kind == PageItem::Text && it.text.startsWith(QStringLiteral("书")))
                out.insert(it.text, {p, it.rect});
    return out;
}

TEST(ReportColumns, RowsFillALineOfColumnsBeforeTheNextAndBreakPages)
{
    db::DataSet ds;
    ds.defineColumns({"name", "code"});
    for (int i = 1; i <= 8; ++i)
        ds.addRow({QStringLiteral("书%1").arg(i), QStringLiteral("CODE%1").arg(i)});
    Report rep;
    rep.setTemplate(parseTemplate(kLabels));
    rep.setDataSet("ds", &ds);
    rep.prepare();
    const auto at = names(rep);
    ASSERT_EQ(at.size(), 8);
    // A line holds three labels 30 mm apart; the body under the 6 mm title takes two
    // lines of 15 mm on the first page (5 + 6 + 30 = 41 <= 55), the third line goes on.
    struct Want { int page; double x; double y; };
    const Want want[] = {{0, 5, 11}, {0, 35, 11}, {0, 65, 11}, {0, 5, 26}, {0, 35, 26}, {0, 65, 26},
                         {1, 5, 5},  {1, 35, 5}};
    for (int i = 0; i < 8; ++i) {
        const Placed p = at.value(QStringLiteral("书%1").arg(i + 1));
        EXPECT_EQ(p.page, want[i].page) << i;
        EXPECT_NEAR(p.rect.left(), want[i].x + 0.6, 0.01) << i;   // text keeps 0.6 mm inside its cell
        EXPECT_NEAR(p.rect.top(), want[i].y, 0.01) << i;
    }
    // Each label has its barcode beside its name; the summary comes under the last line.
    int bars = 0;
    for (const auto& pg : rep.pages())
        for (const auto& it : pg.items)
            if (it.kind == PageItem::Bars && !it.bars.isEmpty())
                ++bars;
    EXPECT_EQ(bars, 8);
    bool summary = false;
    for (const auto& it : rep.pages()[1].items)
        if (it.text == QStringLiteral("共8张")) {
            summary = true;
            EXPECT_NEAR(it.rect.top(), 20, 0.01);
        }
    EXPECT_TRUE(summary);
}

TEST(ReportColumns, ColumnsSurviveSavingAndShareTheWidthWhenNotGiven)
{
    Template t = parseTemplate(kLabels);
    Band& data = t.pages[0].bands[1];
    EXPECT_EQ(data.columns, 3);
    EXPECT_DOUBLE_EQ(data.columnWidth, 28);
    EXPECT_DOUBLE_EQ(data.columnGap, 2);
    const Template back = parseTemplate(serializeTemplate(t));
    EXPECT_EQ(back.pages[0].bands[1].columns, 3);
    EXPECT_DOUBLE_EQ(back.pages[0].bands[1].columnWidth, 28);

    // Without a width the body's 90 mm is shared: two columns 45 mm apart.
    data.columns = 2;
    data.columnWidth = 0;
    data.columnGap = 0;
    db::DataSet ds;
    ds.defineColumns({"name", "code"});
    ds.addRow({QStringLiteral("书1"), QStringLiteral("A")});
    ds.addRow({QStringLiteral("书2"), QStringLiteral("B")});
    Report rep;
    rep.setTemplate(t);
    rep.setDataSet("ds", &ds);
    rep.prepare();
    const auto at = names(rep);
    EXPECT_NEAR(at.value(QStringLiteral("书2")).rect.left() - at.value(QStringLiteral("书1")).rect.left(), 45, 0.01);

    for (const char* bad : {"columns=\"0\"", "columns=\"2.5\"", "column-width=\"-3\""}) {
        QByteArray xml(kLabels);
        xml.replace("columns=\"3\"", bad);
        EXPECT_THROW(parseTemplate(xml), TemplateError) << bad;
    }
}

} // namespace
