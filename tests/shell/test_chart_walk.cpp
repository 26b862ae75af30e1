// A walk over every window with a chart, through each tab (nested ones too), each
// 表格/图形 and bar/pie choice, each choice of what to show (searched again, as a clerk
// presses 查询 after choosing a warehouse) and each chart of a chart tree.
//  - As an operator whose role lacks 显示商品成本价: every chart's points, marks, axis and
//    texts hold none of the seeded costs that no list or label of the window shows at any step.
//  - As an operator with the right: every chart draws values from the seeded file; its
//    figures are written as amounts (thousands grouped, never "1.2e+06"); no text is cut
//    by the chart's edge or shortened with "..."; no two value marks lie over each other.
// With JXC_SCREENSHOT_DIR set, the second walk saves a picture of each chart it reads.
#include "cost_seed.h"
#include "window_walk.h"
#include "platform/chart/chart.h"
#include "platform/ui/datagrid.h"
#include "statistics/tf_spxstj_fx.h"
#include "../support/pos_rows.h"
#include "../support/layout_check.h"
#include "../support/program_folder.h"

#include <QApplication>
#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class ChartWalkHooks : public shell_test::VisitingHooks {
public:
    bool withCostRight = false;   // reads how the charts are drawn rather than what they hide
    QSet<QString> drawn;     // "window/chart" that drew points at some step
    QSet<QString> reached;   // "window/chart" shown at some step

protected:
    void visit(QDialog* d) override
    {
        if (d->findChildren<chart::ChartView*>().isEmpty())
            return;
        d->show();
        QApplication::processEvents();
        m_shown.clear();
        m_drawn.clear();
        walkTabs(d, {}, d->objectName());
        // A figure some list or label of the window showed him at any step may be drawn.
        // 财务报表管理's statements show the sales cost and profit to whoever may open the
        // window (its own right): its tables hide no cost, so neither do its charts.
        const bool showsCosts = d->objectName() == QLatin1String("TF_Cwbb");
        for (const Drawn& c : m_drawn)
            if (!withCostRight && !showsCosts && !m_shown.contains(c.cost))
                faults << c.where + QStringLiteral(" draws ") + c.cost;
        d->hide();
    }

private:
    template <class W>
    static QList<W*> own(QDialog* d)
    {
        QList<W*> out;
        for (W* w : d->findChildren<W*>())
            if (w->window() == d && w->isVisible())
                out << w;
        return out;
    }
    // Qt Charts lets a removed axis go at the event loop, which a real window runs
    static void settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void walkTabs(QDialog* d, QSet<QTabWidget*> done, const QString& where)
    {
        for (QTabWidget* t : own<QTabWidget>(d)) {
            if (done.contains(t))
                continue;
            done.insert(t);
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabEnabled(i) || !t->isTabVisible(i))
                    continue;
                t->setCurrentIndex(i);
                settle();
                walkTabs(d, done, where + QStringLiteral(" [") + t->tabText(i) + QLatin1Char(']'));
            }
            return;
        }
        choose(d, where);
    }

    static void search(QDialog* d)
    {
        for (QPushButton* b : own<QPushButton>(d)) {
            const QString t = b->text();
            if (b->isEnabled() && (t.contains(QStringLiteral("查询")) || t.contains(QStringLiteral("统计"))) &&
                !t.contains(QStringLiteral("高级")) && !t.contains(QStringLiteral("打印")) && !t.contains(QStringLiteral("导出"))) {
                b->click();
                settle();
            }
        }
    }

    // Runs the page's search, then each radio choice and under it each value choice.
    void choose(QDialog* d, const QString& where)
    {
        search(d);
        look(d, where);
        const QList<QRadioButton*> radios = own<QRadioButton>(d);
        if (radios.isEmpty())
            chooseValues(d, where);
        for (QRadioButton* r : radios) {
            if (!r->isVisible() || !r->isEnabled())
                continue;
            r->click();
            settle();
            chooseValues(d, where + QStringLiteral(" ") + r->text());
        }
    }

    void chooseValues(QDialog* d, const QString& where)
    {
        look(d, where);
        for (QComboBox* c : own<QComboBox>(d)) {
            if (c->isEditable() || !c->isEnabled() || c->count() > 6)
                continue;
            // a choice such as a warehouse takes effect at the next search; the walk leaves
            // each box as it found it, so the next page starts from the window's own choice
            const int was = c->currentIndex();
            for (int i = 0; i < c->count(); ++i) {
                c->setCurrentIndex(i);
                settle();
                search(d);
                look(d, where + QStringLiteral(" ") + c->itemText(i));
            }
            c->setCurrentIndex(was);
            settle();
            search(d);
        }
        for (QTreeWidget* t : own<QTreeWidget>(d)) {
            if (t->topLevelItemCount() > 8)
                continue;
            for (int i = 0; i < t->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = t->topLevelItem(i);
                t->setCurrentItem(item);
                emit t->itemClicked(item, 0);
                settle();
                look(d, where + QStringLiteral(" ") + item->text(0));
            }
        }
    }

    // What the window's lists (on any tab: a chart tab hides its table) and visible
    // labels and boxes show the operator.
    static QString shownBy(QDialog* d)
    {
        QStringList out;
        for (ui::DataGrid* g : d->findChildren<ui::DataGrid*>()) {
            QTableView* v = g->view();
            QAbstractItemModel* m = v->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                if (v->isColumnHidden(c))
                    continue;
                for (int r = 0; r < qMin(m->rowCount(), 50); ++r)
                    out << m->index(r, c).data().toString();
            }
            for (const ui::ColumnSpec& s : g->model()->columns())
                if (s.visible)
                    out << g->footerText(s.field);
        }
        for (QLabel* l : own<QLabel>(d))
            out << l->text();
        for (QLineEdit* e : own<QLineEdit>(d))
            out << e->text();
        return out.join(QLatin1Char('\n'));
    }

    struct Drawn {
        QString where, cost;
    };
    QString m_shown;
    QList<Drawn> m_drawn;

    void look(QDialog* d, const QString& where)
    {
        m_shown += shownBy(d) + QLatin1Char('\n');
        static const QRegularExpression exponent(QStringLiteral("\\d[eE][-+]?\\d"));
        for (chart::ChartView* c : d->findChildren<chart::ChartView*>()) {
            const QString name = d->objectName() + QLatin1Char('/') + c->objectName();
            if (!c->points().isEmpty())
                drawn.insert(name);
            if (c->isVisible())
                reached.insert(name);
            QStringList texts = c->labels() + c->marks() + c->drawnTexts();
            texts << c->title() << c->leftAxisTitle();
            for (const chart::Point& p : c->points())
                texts << QString::number(std::fabs(p.value), 'f', 2);
            const QString all = texts.join(QLatin1Char('\n'));
            for (const QString& cost : shell_test::kCostFigures)
                if (all.contains(cost))
                    m_drawn << Drawn{where + QStringLiteral(": ") + name, cost};
            const QRegularExpressionMatch m = exponent.match(all);
            if (m.hasMatch())
                faults << where + QStringLiteral(": ") + name + QStringLiteral(" writes a figure as ") + m.captured();
            if (withCostRight && c->isVisible() && !c->points().isEmpty()) {
                for (const QString& f : drawingFaults(c))
                    faults << where + QStringLiteral(": ") + name + QLatin1Char(' ') + f;
                picture(c, name);
            }
        }
    }

    // What a clerk would see drawn wrong: a figure not written as an amount, a text cut by
    // the chart's edge or shortened, a value mark over another.
    static QStringList drawingFaults(chart::ChartView* c)
    {
        QStringList out;
        QChartView* v = c->view();
        const QRect inside = v->viewport()->rect();
        QSet<QString> labels;
        for (const chart::Point& p : c->points())
            labels.insert(p.label);
        // a figure: digits with at most one point, maybe grouped, maybe a share
        static const QRegularExpression figure(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?%?$"));
        static const QRegularExpression grouped(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})*(\\.[0-9]+)?%?$"));
        for (QGraphicsItem* item : c->chart()->scene()->items()) {
            QString text;
            if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                text = t->text();
            else if (auto* r = dynamic_cast<QGraphicsTextItem*>(item))
                text = r->toPlainText();
            text.remove(QChar(0x200B));
            if (!item->isVisible() || text.isEmpty())
                continue;
            const QRect at = v->mapFromScene(item->sceneBoundingRect()).boundingRect();
            const QString quoted = QLatin1Char('"') + text + QLatin1Char('"');
            if (!inside.contains(at))
                out << quoted + QStringLiteral(" cut by the chart's edge");
            if (text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026)))
                out << quoted + QStringLiteral(" shortened");
            if (!labels.contains(text) && figure.match(text).hasMatch() && !grouped.match(text).hasMatch())
                out << quoted + QStringLiteral(" not grouped in thousands");
        }
        // a pie paints its marks itself: they are read as texts
        if (c->kind() == chart::Kind::Pie)
            for (const QString& m : c->marks())
                for (const QString& word : m.split(QLatin1Char(' ')))
                    if (figure.match(word).hasMatch() && !grouped.match(word).hasMatch())
                        out << QLatin1Char('"') + m + QStringLiteral("\" not grouped in thousands");
        const QList<QRectF> marks = c->markRects();
        for (int i = 0; i < marks.size(); ++i)
            for (int j = i + 1; j < marks.size(); ++j)
                if (marks[i].intersects(marks[j]))
                    out << QStringLiteral("marks %1 and %2 lie over each other").arg(i).arg(j);
        return out;
    }

    // With JXC_SCREENSHOT_DIR set, a picture of each chart the walk reads, once for what it shows.
    void picture(chart::ChartView* c, const QString& name)
    {
        const QString key = name + c->title() + c->leftAxisTitle() + QString::number(int(c->kind())) +
                            c->marks().join(QLatin1Char('|')) + c->labels().join(QLatin1Char('|'));
        if (m_pictured.contains(key))
            return;
        m_pictured.insert(key);
        testing_support::saveScreenshot(c, QStringLiteral("chart_%1_%2").arg(QString(name).replace(QLatin1Char('/'), QLatin1Char('_'))).arg(m_pictured.size()));
    }
    QSet<QString> m_pictured;
};

using ChartWalk = shell_test::WindowWalkTest<ChartWalkHooks>;

// The cost file of the print walk with what each chart draws from: this month's stock
// row valued at cost (the month lists and charts), the audited sale's ledger row naming
// its customer as a posted slip does and the goods their supplier (the customer
// statistics), and the till's receipts and returns of the month, several a day (its
// rankings, the day charts).
void seedChartRows()
{
    shell_test::seedCosts();
    shell_test::seedSql("insert into jxc_kcjs (js_rq,js_sl,js_zje,ck_sn) select ?1,7,162.19,'100001' "
                        "where not exists (select 1 from jxc_kcjs where js_rq=?1)",
                        {QDate::currentDate().toString(QStringLiteral("yyyy-MM"))});
    shell_test::seedSql("update jxc_goodslist set ghs_sn=(select min(kh_sn) from jxc_khxx),"
                        "ghs_name=(select kh_name from jxc_khxx where kh_sn=(select min(kh_sn) from jxc_khxx)) "
                        "where gl_flag='xs'");
    pos_rows::Options till;
    till.receipts = 40;
    pos_rows::generate(till);
    shell_test::seedSql("update jxc_goods set ghs_sn=(select min(ghs_sn) from jxc_ghsxx)");
}

// The walk, then 单品分析 of a book the till sold on many days, which the goods
// statistics open for a chosen row.
void walkEveryChart(ChartWalkHooks& hooks)
{
    shell_test::walkAllWindows(hooks);
    selGSn = pos_rows::goods().first();
    TF_Spxstj_Fx* fx = ui::keptForm(F_Spxstj_Fx);
    fx->spmc->setText(pos_rows::goodsName(selGSn));
    fx->showModal();
}

QString sorted(const QSet<QString>& names)
{
    QStringList out(names.begin(), names.end());
    out.sort();
    return out.join(QStringLiteral(", "));
}

TEST_F(ChartWalk, NoChartDrawsACostItsWindowHidesFromAClerkWithoutTheRight)
{
    seedChartRows();
    shell_test::dropCostRight();
    ASSERT_FALSE(qxShowCbj);
    ASSERT_TRUE(qxShowSj);

    walkEveryChart(hooks);

    EXPECT_TRUE(hooks.faults.isEmpty()) << hooks.faults.size() << " faults:\n"
                                        << hooks.faults.join(QLatin1Char('\n')).toStdString();
    // the walk reached the charts, and those of the seeded rows drew what they may show
    for (const char* c : {"TF_Yyfx/DBChart_Tjh", "TF_Yyfx/DBChart3", "TF_Spxsph/DBChart_Tjh", "TF_Spxstj/DBChart_Tjh",
                          "TF_Xsdjcx/chartView"})
        EXPECT_TRUE(hooks.drawn.contains(QLatin1String(c))) << c << " drew nothing; drawn: " << sorted(hooks.drawn).toStdString();
    EXPECT_TRUE(hooks.reached.contains(QStringLiteral("TF_Kccb/chartView")));
}

TEST_F(ChartWalk, EveryChartDrawsTheSeededFiguresWholeAndApart)
{
    seedChartRows();
    ASSERT_TRUE(qxShowCbj);
    hooks.withCostRight = true;

    walkEveryChart(hooks);

    EXPECT_TRUE(hooks.faults.isEmpty()) << hooks.faults.size() << " faults:\n"
                                        << hooks.faults.join(QLatin1Char('\n')).toStdString();
    // 单品分析's day chart: a date with its time for each sale, upright under its point, whole
    TF_Spxstj_Fx* fx = F_Spxstj_Fx;
    fx->show();
    fx->showPage(TF_Spxstj_Fx::ChartPage);
    fx->rRfxClick();
    testing_support::settle(fx);
    chart::ChartView* day = fx->DBChart_Tjh;
    ASSERT_GE(day->points().size(), 8);
    EXPECT_EQ(day->chart()->axes(Qt::Horizontal).first()->labelsAngle(), -90);
    const QStringList texts = day->drawnTexts();
    for (const QString& date : day->labels())
        EXPECT_TRUE(texts.contains(date)) << date.toStdString();
    EXPECT_GE(day->markRects().size(), day->points().size() / 2);
    fx->hide();
    // a walk over empty charts would prove nothing: each one it shows draws at some step
    EXPECT_GE(hooks.reached.size(), 18) << sorted(hooks.reached).toStdString();
    for (const QString& c : hooks.reached)
        EXPECT_TRUE(hooks.drawn.contains(c)) << c.toStdString() << " drew nothing; drawn: " << sorted(hooks.drawn).toStdString();
}

} // namespace
