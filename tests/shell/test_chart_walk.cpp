// A chart shows an operator no figure its window's lists hide from him: a walk over
// every window with a chart, as an operator whose role lacks 显示商品成本价, through
// each tab (nested ones too), each 表格/图形 and bar/pie choice, each choice of what to
// show and each chart of a chart tree, reading every chart's points, marks, axis and
// texts for the seeded costs that no list or label of the window shows at any step.
#include "cost_seed.h"
#include "window_walk.h"
#include "platform/chart/chart.h"
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QComboBox>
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
            if (!showsCosts && !m_shown.contains(c.cost))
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
    static void settle() { QApplication::processEvents(); }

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

    // Runs the page's search, then each radio choice and under it each value choice.
    void choose(QDialog* d, const QString& where)
    {
        for (QPushButton* b : own<QPushButton>(d)) {
            const QString t = b->text();
            if (b->isEnabled() && (t.contains(QStringLiteral("查询")) || t.contains(QStringLiteral("统计"))) &&
                !t.contains(QStringLiteral("高级")) && !t.contains(QStringLiteral("打印")) && !t.contains(QStringLiteral("导出"))) {
                b->click();
                settle();
            }
        }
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
            for (int i = 0; i < c->count(); ++i) {
                c->setCurrentIndex(i);
                settle();
                look(d, where + QStringLiteral(" ") + c->itemText(i));
            }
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
        }
    }
};

using ChartWalk = shell_test::WindowWalkTest<ChartWalkHooks>;

TEST_F(ChartWalk, NoChartDrawsACostItsWindowHidesFromAClerkWithoutTheRight)
{
    shell_test::seedCosts();
    // this month's stock row, valued at cost, for the month lists and charts
    shell_test::seedSql("insert into jxc_kcjs (js_rq,js_sl,js_zje,ck_sn) select ?1,7,162.19,'100001' "
                        "where not exists (select 1 from jxc_kcjs where js_rq=?1)",
                        {QDate::currentDate().toString(QStringLiteral("yyyy-MM"))});
    shell_test::dropCostRight();
    ASSERT_FALSE(qxShowCbj);
    ASSERT_TRUE(qxShowSj);

    shell_test::walkAllWindows(hooks);

    EXPECT_TRUE(hooks.faults.isEmpty()) << hooks.faults.size() << " faults:\n"
                                        << hooks.faults.join(QLatin1Char('\n')).toStdString();
    // the walk reached the charts, and those of the seeded rows drew what they may show
    QStringList drawn(hooks.drawn.begin(), hooks.drawn.end());
    drawn.sort();
    for (const char* c : {"TF_Yyfx/DBChart_Tjh", "TF_Yyfx/DBChart3", "TF_Spxsph/DBChart_Tjh", "TF_Spxstj/DBChart_Tjh",
                          "TF_Xsdjcx/chartView"})
        EXPECT_TRUE(hooks.drawn.contains(QLatin1String(c))) << c << " drew nothing; drawn: "
                                                           << drawn.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(hooks.reached.contains(QStringLiteral("TF_Kccb/chartView")));
}

} // namespace
