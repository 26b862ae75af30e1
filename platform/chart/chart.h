#pragma once
// A chart showing one series (bars, a pie or a line) of labelled values, over Qt Charts.
// The windows fill it from a query's rows; what it shows can be read back.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractSeries;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
namespace db { class DataSet; }

namespace chart {

enum class Kind { None, Bar, Pie, Line };

// What a point's mark (the text drawn at it) shows.
enum class Marks {
    None,
    Value,           // the value
    Percent,         // the share of the total, "12.5%"
    LabelPercent,    // the label and the share, "文学 12.5%"
    LabelValue,      // the label and the value with two decimals, "租金 1,200.00"
};

struct Point {
    QString label;
    double value = 0;
    bool operator==(const Point& o) const { return label == o.label && value == o.value; }
};

struct Series {
    Kind kind = Kind::Bar;
    Marks marks = Marks::Value;
    bool colourEach = true;    // every point its own colour (bars, slices, line points)
    double lineWidth = 0;      // line series, in pixels; 0 keeps the chart's own pen
};

// The colours points take in turn.
QColor pointColour(int index);
// The rows of a data set as points: the label field's text and the value field's number
// of every row, in row order. The data set's cursor does not move; a closed data set or
// a missing field gives no points.
QList<Point> pointsOf(const db::DataSet& rows, const QString& labelField, const QString& valueField);
// The text of a point's mark.
QString markText(const Point& p, Marks marks, double total);

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    // Removes the series and its axes; title, legend and axis title stay.
    void clear();
    void setTitle(const QString& title);
    QString title() const;
    void setLegendVisible(bool on);
    bool legendVisible() const;
    // Title of the value axis (bars and lines).
    void setLeftAxisTitle(const QString& title);
    QString leftAxisTitle() const { return m_axisTitle; }

    // Draws the points shown again as another kind of series, with the same marks.
    void setKind(Kind kind);
    // Replaces what the chart shows by one series of the points.
    void showSeries(const Series& series, const QList<Point>& points);
    void showSeries(const Series& series, const db::DataSet& rows, const QString& labelField,
                    const QString& valueField);

    // What the chart shows now.
    Kind kind() const { return m_series.kind; }
    const Series& series() const { return m_series; }
    const QList<Point>& points() const { return m_points; }
    QStringList labels() const;
    QList<double> values() const;
    // The text of each point's mark, one per point (empty texts when the series has none).
    QStringList marks() const;
    // Where the bar and line marks shown stand, in the view's coordinates. A mark that
    // would lie over another is moved, or not shown when it has no room.
    QList<QRectF> markRects() const;
    // Of a pie: whether each slice's mark is shown (a thin slice beside a larger one has none).
    QList<bool> pieMarksShown() const;
    // Series drawn now (0 or 1).
    int seriesCount() const;
    // Every text the chart draws now: title, axis titles and labels, legend, marks.
    // The axes' labels are made when the chart is laid out (shown, or resized).
    QStringList drawnTexts() const;

    QChart* chart() const;
    QChartView* view() const { return m_view; }

private:
    void draw();
    void fitCategoryLabels();
    void placeMarks();
    void placePieMarks();
    QChartView* m_view;
    QList<QGraphicsSimpleTextItem*> m_markItems;
    QAbstractSeries* m_markSeries = nullptr;
    Series m_series{Kind::None};
    QList<Point> m_points;
    QString m_axisTitle;
};

} // namespace chart
