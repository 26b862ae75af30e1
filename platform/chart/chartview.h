#pragma once
#include <QList>
#include <QStringList>
#include <QWidget>

class QChart;
class QChartView;

namespace chart {

// A chart of one series over labelled values, in place of the chart component the
// statement windows draw on: a pie with one colour per slice, bars or a line, each
// with its values marked. Drawing again removes the series drawn before.
class ChartView : public QWidget {
    Q_OBJECT
public:
    enum Style { Pie, Bar, Line };
    explicit ChartView(QWidget* parent = nullptr);

    void draw(Style style, const QString& title, const QStringList& labels, const QList<double>& values, bool legend);
    // Draws the values shown again in another style.
    void restyle(Style style);
    void clear();

    Style style() const { return m_style; }
    QString title() const { return m_title; }
    QStringList labels() const { return m_labels; }
    QList<double> values() const { return m_values; }
    bool legendShown() const { return m_legend; }
    // Series drawn now (0 or 1).
    int seriesCount() const;

private:
    QChartView* m_view;
    QChart* m_chart;
    Style m_style = Pie;
    QString m_title;
    QStringList m_labels;
    QList<double> m_values;
    bool m_legend = false;
};

} // namespace chart
