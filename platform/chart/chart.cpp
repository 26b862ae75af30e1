#include "platform/chart/chart.h"

#include "platform/db/dataset.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLocale>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace chart {

namespace {

const QColor kColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c),
                           QColor(0xd6, 0x27, 0x28), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                           QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf)};
constexpr int kColourCount = int(std::size(kColours));

// Marks and the value axis group thousands as the program writes amounts
// ("1,237,420.06"), whatever the desktop's locale: Qt's own bar and point labels
// write a large value as "1.23742e+06".
QLocale markLocale()
{
    QLocale l(QLocale::Chinese, QLocale::China);
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l;
}

// A number as a mark shows it: thousands grouped, at most two decimals, no trailing zeros.
QString plain(double v)
{
    const double cents = std::round(v * 100) / 100;
    QString s = markLocale().toString(cents == 0 ? 0.0 : cents, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// Category axes drop repeated names, which would shift every bar after them:
// a repeated label gets invisible marks that keep it apart.
QStringList distinctCategories(const QList<Point>& points)
{
    QStringList out;
    for (const Point& p : points) {
        QString c = p.label;
        while (out.contains(c))
            c += QChar(0x200B);
        out << c;
    }
    return out;
}

} // namespace

QColor pointColour(int index) { return kColours[((index % kColourCount) + kColourCount) % kColourCount]; }

QList<Point> pointsOf(const db::DataSet& rows, const QString& labelField, const QString& valueField)
{
    QList<Point> out;
    if (!rows.active())
        return out;
    const int label = rows.fieldIndex(labelField);
    const int value = rows.fieldIndex(valueField);
    if (label < 0 || value < 0)
        return out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out.append({rows.cellText(r, label), rows.cellText(r, value).toDouble()});
    return out;
}

QString markText(const Point& p, Marks marks, double total)
{
    const QString share = plain(total == 0 ? 0 : p.value * 100 / total) + QLatin1Char('%');
    switch (marks) {
    case Marks::None:
        return {};
    case Marks::Value:
        return plain(p.value);
    case Marks::Percent:
        return share;
    case Marks::LabelPercent:
        return p.label + QLatin1Char(' ') + share;
    case Marks::LabelValue:
        return p.label + QLatin1Char(' ') + markLocale().toString(std::round(p.value * 100) / 100, 'f', 2);
    }
    return {};
}

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* c = new QChart;
    c->setAnimationOptions(QChart::NoAnimation);
    c->setLocale(markLocale());
    c->setLocalizeNumbers(true);
    m_view = new QChartView(c, this);
    connect(c, &QChart::plotAreaChanged, this, [this] {
        fitCategoryLabels();
        placeMarks();
    });
    m_view->setObjectName(QStringLiteral("chartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    lay->addWidget(m_view);
}

ChartView::~ChartView()
{
    // the chart goes with the view after this object's members: it must not place marks then
    disconnect(chart(), nullptr, this, nullptr);
}

QChart* ChartView::chart() const { return m_view->chart(); }

void ChartView::clear()
{
    m_series = Series{Kind::None};
    m_points.clear();
    draw();
}

void ChartView::setTitle(const QString& title) { chart()->setTitle(title); }
QString ChartView::title() const { return chart()->title(); }
void ChartView::setLegendVisible(bool on) { chart()->legend()->setVisible(on); }
bool ChartView::legendVisible() const { return chart()->legend()->isVisible(); }

void ChartView::setLeftAxisTitle(const QString& title)
{
    m_axisTitle = title;
    for (QAbstractAxis* a : chart()->axes(Qt::Vertical))
        a->setTitleText(title);
}

void ChartView::setKind(Kind kind)
{
    m_series.kind = kind;
    draw();
}

int ChartView::seriesCount() const { return int(chart()->series().size()); }

void ChartView::showSeries(const Series& series, const QList<Point>& points)
{
    m_series = series;
    m_points = points;
    draw();
}

void ChartView::showSeries(const Series& series, const db::DataSet& rows, const QString& labelField,
                           const QString& valueField)
{
    showSeries(series, pointsOf(rows, labelField, valueField));
}

QStringList ChartView::labels() const
{
    QStringList out;
    for (const Point& p : m_points)
        out << p.label;
    return out;
}

QList<double> ChartView::values() const
{
    QList<double> out;
    for (const Point& p : m_points)
        out << p.value;
    return out;
}

QStringList ChartView::marks() const
{
    // A pie's shares are of what it draws: a slice below zero draws nothing.
    double total = 0;
    for (const Point& p : m_points)
        total += m_series.kind == Kind::Pie ? std::max(0.0, p.value) : p.value;
    QStringList out;
    for (const Point& p : m_points)
        out << markText(p, m_series.kind == Kind::Bar ? (m_series.marks == Marks::None ? Marks::None : Marks::Value)
                                                      : m_series.marks,
                        total);
    return out;
}

void ChartView::draw()
{
    QChart* c = chart();
    qDeleteAll(m_markItems);
    m_markItems.clear();
    m_markSeries = nullptr;
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    if (m_series.kind == Kind::None)
        return;

    if (m_series.kind == Kind::Pie) {
        auto* pie = new QPieSeries;
        const QStringList texts = marks();
        for (int i = 0; i < m_points.size(); ++i) {
            QPieSlice* s = pie->append(texts[i], std::max(0.0, m_points[i].value));
            if (m_series.colourEach)
                s->setColor(pointColour(i));
            s->setLabelVisible(m_series.marks != Marks::None);
        }
        c->addSeries(pie);
        // The legend names the slices, whatever their marks show, one under another
        // beside the pie: a row over it leaves a long ranking's names no room at all.
        c->legend()->setAlignment(Qt::AlignRight);
        const QList<QLegendMarker*> markers = c->legend()->markers(pie);
        for (int i = 0; i < markers.size() && i < m_points.size(); ++i)
            markers[i]->setLabel(m_points[i].label);
        if (m_series.marks != Marks::None) {
            m_markSeries = pie;
            placePieMarks();
        }
        return;
    }

    c->legend()->setAlignment(Qt::AlignTop);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(distinctCategories(m_points));
    // a label is shown whole or, where its neighbour leaves no room, not at all
    axisX->setTruncateLabels(false);
    auto* axisY = new QValueAxis;
    axisY->setTitleText(m_axisTitle);
    c->addAxis(axisX, Qt::AlignBottom);
    c->addAxis(axisY, Qt::AlignLeft);

    QAbstractSeries* series = nullptr;
    if (m_series.kind == Kind::Bar) {
        QAbstractBarSeries* bars = nullptr;
        if (m_series.colourEach) {
            // One set per colour, each holding every n-th point: each bar gets a colour of its own.
            bars = new QStackedBarSeries;
            for (int k = 0; k < kColourCount && k < m_points.size(); ++k) {
                auto* set = new QBarSet(QString());
                set->setColor(kColours[k]);
                set->setBorderColor(kColours[k]);
                set->setLabelColor(Qt::black);
                for (int i = 0; i < m_points.size(); ++i)
                    set->append(i % kColourCount == k ? m_points[i].value : 0.0);
                bars->append(set);
            }
        } else {
            bars = new QBarSeries;
            auto* set = new QBarSet(QString());
            set->setLabelColor(Qt::black);
            for (const Point& p : m_points)
                set->append(p.value);
            bars->append(set);
        }
        series = bars;
    } else {
        auto* line = new QLineSeries;
        for (int i = 0; i < m_points.size(); ++i)
            line->append(i, m_points[i].value);
        if (m_series.lineWidth > 0) {
            QPen pen = line->pen();
            pen.setWidthF(m_series.lineWidth);
            line->setPen(pen);
        }
        line->setPointsVisible(m_series.colourEach || m_series.marks != Marks::None);
        if (m_series.colourEach) {
            for (int i = 0; i < m_points.size(); ++i)
                line->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, pointColour(i));
        }
        series = line;
    }
    c->addSeries(series);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    double lo = 0, hi = 0;
    for (const Point& p : m_points) {
        lo = std::min(lo, p.value);
        hi = std::max(hi, p.value);
    }
    if (hi <= lo)
        hi = lo + 1;
    // room for the marks beyond the highest and the lowest point
    if (m_series.marks != Marks::None) {
        const double pad = (hi - lo) * 0.08;
        hi += hi > 0 ? pad : 0;
        lo -= lo < 0 ? pad : 0;
    }
    axisY->setRange(lo, hi);
    axisY->applyNiceNumbers();
    // As many decimals as the step between ticks needs, thousands grouped by the chart's locale.
    const double step = (axisY->max() - axisY->min()) / std::max(1, axisY->tickCount() - 1);
    const int decimals = step > 0 ? std::clamp(int(-std::floor(std::log10(step) + 1e-9)), 0, 2) : 0;
    axisY->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));

    // The marks are drawn here rather than by Qt's bar and point labels, which write
    // a large value in exponent form.
    if (m_series.marks != Marks::None) {
        for (const QString& t : marks()) {
            auto* item = new QGraphicsSimpleTextItem(t, c);
            item->setFont(c->font());
            item->setBrush(Qt::black);
            item->setZValue(10);
            m_markItems << item;
        }
    }
    m_markSeries = series;
    fitCategoryLabels();
    placeMarks();
}

void ChartView::fitCategoryLabels()
{
    const QList<QAbstractAxis*> axes = chart()->axes(Qt::Horizontal);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
    if (!axis || axis->count() == 0 || chart()->plotArea().width() <= 0)
        return;
    // Labels wider than the room each point has side by side (dates with their time,
    // long names) stand upright under their points.
    const QFontMetricsF fm(axis->labelsFont());
    double widest = 0;
    for (const QString& label : axis->categories())
        widest = std::max(widest, fm.horizontalAdvance(label));
    // Labels laid level may narrow the plot a little, which must not turn them upright
    // again: upright labels lie down only with two characters to spare.
    const double room = chart()->plotArea().width() / axis->count();
    const double need = widest + fm.averageCharWidth() * (axis->labelsAngle() == 0 ? 1 : 3);
    const int angle = need > room ? -90 : 0;
    if (axis->labelsAngle() != angle)
        axis->setLabelsAngle(angle);
}

void ChartView::placePieMarks()
{
    auto* pie = qobject_cast<QPieSeries*>(m_markSeries);
    if (!pie)
        return;
    // Qt draws a slice's mark at the end of an arm out of the slice's middle, on the
    // pie's left or right: the marks of the largest slices are kept first, and a mark
    // that would stand on the same side as one kept, less than a line above or below
    // it, is left out (thin slices side by side), as the legend names every slice.
    const QRectF area = chart()->plotArea();
    const QPointF centre(area.left() + area.width() * pie->horizontalPosition(),
                         area.top() + area.height() * pie->verticalPosition());
    const double radius = pie->pieSize() * std::min(area.width(), area.height()) / 2;
    QList<QPieSlice*> slices = pie->slices();
    std::stable_sort(slices.begin(), slices.end(), [](QPieSlice* a, QPieSlice* b) { return a->value() > b->value(); });
    struct Kept {
        bool right;
        double y;
    };
    QList<Kept> kept;
    for (QPieSlice* s : std::as_const(slices)) {
        const double mid = (s->startAngle() + s->angleSpan() / 2) * std::numbers::pi / 180;   // clockwise from the top
        const double y = centre.y() - radius * (1 + s->labelArmLengthFactor()) * std::cos(mid);
        const bool right = std::sin(mid) >= 0;
        const double line = QFontMetricsF(s->labelFont()).height() + 2;
        const bool room = s->value() > 0 && std::none_of(kept.begin(), kept.end(), [&](const Kept& k) {
                              return k.right == right && std::fabs(k.y - y) < line;
                          });
        s->setLabelVisible(room);
        if (room)
            kept.append({right, y});
    }
}

void ChartView::placeMarks()
{
    QChart* c = chart();
    if (m_series.kind == Kind::Pie) {
        placePieMarks();
        return;
    }
    if (m_markItems.isEmpty() || !m_markSeries)
        return;
    const QRectF area = c->plotArea();
    // The marks of the largest values are placed first; a mark that would lie over one
    // placed already goes to the other side of its point (a line's), or is left out.
    QList<int> order;
    for (int i = 0; i < m_markItems.size() && i < m_points.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return std::fabs(m_points[a].value) > std::fabs(m_points[b].value); });
    QList<QRectF> placed;
    // a few pixels between two marks side by side, so that they read as two
    const auto clear = [&placed](const QRectF& r) {
        const QRectF apart = r.adjusted(-3, 0, 3, 0);
        return std::none_of(placed.begin(), placed.end(), [&apart](const QRectF& p) { return p.intersects(apart); });
    };
    for (QGraphicsSimpleTextItem* item : std::as_const(m_markItems))
        item->hide();
    for (int i : order) {
        QGraphicsSimpleTextItem* item = m_markItems[i];
        const QRectF box = item->boundingRect();
        const double v = m_points[i].value;
        const QPointF at = c->mapToPosition(QPointF(i, v), m_markSeries);
        // above a point or the end of a bar, below a bar under zero; below a line's
        // point lower than its neighbours, where the line comes down to it from above;
        // kept inside the plot
        const double above = at.y() - box.height() - 2, below = at.y() + 2;
        QList<double> tops;
        if (m_series.kind == Kind::Line) {
            const bool valley = m_points.size() > 1 && (i == 0 || m_points[i - 1].value > v) &&
                                (i + 1 == m_points.size() || m_points[i + 1].value > v);
            tops = valley ? QList<double>{below, above} : QList<double>{above, below};
        } else {
            tops << (v < 0 ? below : above);
        }
        const double x = std::clamp(at.x() - box.width() / 2, area.left(), std::max(area.left(), area.right() - box.width()));
        for (double y : tops) {
            y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - box.height()));
            const QRectF r(QPointF(x, y), box.size());
            if (clear(r)) {
                item->setPos(r.topLeft());
                item->show();
                placed << r;
                break;
            }
        }
    }
}

QList<QRectF> ChartView::markRects() const
{
    QList<QRectF> out;
    for (const QGraphicsSimpleTextItem* item : m_markItems)
        if (item->isVisible())
            out << m_view->viewportTransform().mapRect(item->sceneBoundingRect());
    return out;
}

QList<bool> ChartView::pieMarksShown() const
{
    QList<bool> out;
    if (auto* pie = qobject_cast<QPieSeries*>(m_markSeries))
        for (const QPieSlice* s : pie->slices())
            out << s->isLabelVisible();
    return out;
}

QStringList ChartView::drawnTexts() const
{
    QStringList out;
    QGraphicsScene* scene = chart()->scene();
    if (!scene)
        return out;
    for (QGraphicsItem* item : scene->items()) {
        if (!item->isVisible())
            continue;
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            out << t->text();
        else if (auto* r = dynamic_cast<QGraphicsTextItem*>(item))
            out << r->toPlainText();
    }
    out.removeAll(QString());
    return out;
}

} // namespace chart
