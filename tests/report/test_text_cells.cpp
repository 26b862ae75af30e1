// A printed text cell shows its text whole, a size smaller when it is a little too wide,
// on more lines where the cell is tall enough, or shortened with "…": never clipped at its edge, where a figure would read as another.
#include "platform/db/dataset.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A page as the printer gets it: each run of text drawn, where it starts and how wide it is.
class TextRecorder : public QPaintDevice {
public:
    struct Run {
        QString text;
        QRectF box;
    };
    QList<Run> runs;
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 2480;
        case PdmHeight: return 3508;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 300;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* d) : QPaintEngine(AllFeatures), m_dev(d) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            const QFontMetricsF fm(item.font(), m_dev);
            const QPointF origin = painter()->transform().map(at);
            m_dev->runs.append({item.text(), QRectF(origin.x(), origin.y() - fm.ascent(),
                                                   fm.horizontalAdvance(item.text()), fm.height())});
        }
        Type type() const override { return User; }

    private:
        TextRecorder* m_dev;
    };
    mutable Engine m_engine{this};
};

const char* kStatement = R"(<?xml version="1.0"?>
<report title="对账单" font="WenQuanYi Micro Hei">
  <page width="210" height="100" left="10" top="5" right="10" bottom="5">
    <band type="masterData" height="12" dataset="ds">
      <text x="0" y="0" w="40" h="5" size="9">[ds."note"]</text>
      <text x="40" y="0" w="40" h="12" size="9">[ds."note"]</text>
      <text x="80" y="0" w="40" h="12" size="9" wrap="1">[ds."note"]</text>
      <text x="120" y="0" w="14" h="5" size="9" align="right" format="0.00">[ds."je"]</text>
    </band>
  </page>
</report>)";

TEST(ReportTextCells, ALongTextWrapsOrShowsItIsShortenedAndNeverCutsAFigure)
{
    db::DataSet ds;
    ds.defineColumns({"note", "je"});
    ds.addRow({QStringLiteral("付款:FK26121410001金额:300.00"), 300.0});
    ds.addRow({QStringLiteral("销售：借货转销售，单号XS26121410001，客户自提，金额:1234567.89"), 1234567.89});
    ds.addRow({QStringLiteral("现金"), 12.5});
    Report rep;
    rep.setTemplate(parseTemplate(kStatement));
    rep.setDataSet("ds", &ds);
    rep.prepare();
    ASSERT_EQ(rep.pages().size(), 1);

    TextRecorder paper;
    {
        QPainter p(&paper);
        Report::paintPage(p, rep.pages().first(), 300);
    }
    // Each drawn run stands inside the cell it belongs to: the page's text items, in mm.
    const double k = 300 / 25.4;
    QList<QRectF> cells;
    for (const PageItem& it : rep.pages().first().items)
        if (it.kind == PageItem::Text && !it.text.isEmpty())
            cells << QRectF(it.rect.x() * k, it.rect.y() * k, it.rect.width() * k, it.rect.height() * k);
    ASSERT_FALSE(paper.runs.isEmpty());
    QString drawn;
    for (const auto& run : paper.runs) {
        drawn += run.text + QLatin1Char('|');
        bool inside = false;
        for (const QRectF& c : cells)
            inside = inside || (run.box.left() >= c.left() - 2 && run.box.right() <= c.right() + 2 &&
                                run.box.center().y() >= c.top() && run.box.center().y() <= c.bottom());
        EXPECT_TRUE(inside) << "\"" << run.text.toStdString() << "\" runs past its cell";
    }
    // A line a little too wide is drawn a size smaller, whole; a much longer one in a
    // one-line cell shows it is shortened; the taller cells carry it on over their lines.
    EXPECT_GE(drawn.count(QStringLiteral("300.00|")), 3) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("单号…|"))) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("现金|"))) << "a text that fits is drawn as it is";
}

// A list's row grows to hold a long title over the lines it needs, as the screen wraps
// it: no "…" on the page, every cell of the row as tall as the row, the next row below
// it; a row of short texts keeps its height.
TEST(ReportTextCells, AListRowGrowsToHoldALongTitleWhole)
{
    db::DataSet ds;
    ds.defineColumns({"g_name", "sl"});
    const QString title = QStringLiteral("五年高考三年模拟 高考语文 二〇二六年新课标版（第一册）配套练习册及答案详解");
    ds.addRow({title, 3.0});
    ds.addRow({QStringLiteral("新华字典"), 1.0});
    Report rep;
    rep.setTemplate(makeListLayout(QStringLiteral("盘点单"),
                                   {{QStringLiteral("商品名称"), QStringLiteral("g_name"), 12},
                                    {QStringLiteral("数量"), QStringLiteral("sl"), 30, QStringLiteral("right"), QStringLiteral("0.##")}},
                                   QStringLiteral("ds")));
    rep.setDataSet("ds", &ds);
    rep.prepare();
    ASSERT_EQ(rep.pages().size(), 1);
    QRectF longCell, longFigure, shortCell;
    for (const PageItem& it : rep.pages().first().items) {
        if (it.kind != PageItem::Text)
            continue;
        if (it.text == title)
            longCell = it.rect;
        else if (it.text == QStringLiteral("3"))
            longFigure = it.rect;
        else if (it.text == QStringLiteral("新华字典"))
            shortCell = it.rect;
    }
    ASSERT_FALSE(longCell.isNull());
    ASSERT_FALSE(shortCell.isNull());
    EXPECT_GT(longCell.height(), 8) << "the long title's row grew";
    EXPECT_NEAR(longFigure.height(), longCell.height(), 0.01) << "the row's cells grow together";
    EXPECT_NEAR(shortCell.height(), 6, 0.01) << "a row of short texts keeps its height";
    EXPECT_GE(shortCell.top(), longCell.bottom() - 0.01) << "the next row stands below the grown one";

    TextRecorder paper;
    {
        QPainter p(&paper);
        Report::paintPage(p, rep.pages().first(), 300);
    }
    QString drawn;
    for (const auto& run : paper.runs)
        drawn += run.text;
    EXPECT_FALSE(drawn.contains(QChar(0x2026))) << drawn.toStdString();
    EXPECT_TRUE(drawn.remove(QLatin1Char(' ')).contains(QString(title).remove(QLatin1Char(' ')))) << drawn.toStdString();
}

} // namespace
