// The point-of-sale ranking on generated till rows: each page's sums against sums
// made here from the documents, its order, and its chart against its table.
#include "../support/pdf_text.h"
#include "../support/pos_rows.h"
#include "../support/shorthands.h"
#include "retail_fixture.h"
#include "foundation/class_picker.h"
#include "foundation/datamodule.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/report/preview.h"
#include "retail/tf_posxs_ph.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

using namespace retail_test;

namespace {

// Running totals for one key. The zero defaults matter because expected() creates an entry by
// indexing the map and then adds to it.
struct Sums {
    double sl = 0, zje = 0, lr = 0;
};

using testing_support::round2;

// SetUp generates the till documents and shows the form; each test compares what the form lists
// with sums taken from docs. The form comes from ui::keptForm and the right from a global, so a
// test that changes either must leave a state the next SetUp can start from.
class PosPh : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        // The right to see sale prices has to be on before formActivate, since activation decides
        // which columns show and whether printing is enabled. The last test switches it off and
        // activates again to see the opposite.
        qxShowSj = true;
        pos_rows::Options o;
        o.seed = 7;
        o.receipts = 30;
        o.returns = 6;
        docs = pos_rows::generate(o);
        // An ordinary sales slip's ledger row and a till row of next month are never counted.
        execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,gl_sl,gl_zje,gl_lr,a_name,gl_fdmc) "
                "values ('xs','XS0','" + ui::todayText() + "','10000001','三国演义',100,1000,500,'王丽','')");
        // Unlike the row above, this one has gl_fdmc filled and is dated the first of next month.
        // Both carry 100 pieces and 1000 in amount for goods 10000001, so counting either would
        // miss the expected sums by far more than the 1e-6 allowed.
        execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,gl_sl,gl_zje,gl_lr,a_name,gl_fdmc) "
                "values ('xs','XS1','" + QDate::currentDate().addMonths(1).toString("yyyy-MM-01") +
                " 00:00:00','10000001','三国演义',100,1000,500,'王丽','99')");
        w = ui::keptForm(F_Posxs_Ph);
        // Activation already fills the goods list, which is why the goods test reads Q_Posxsph1
        // without searching. Rows meant for that first list must therefore be inserted before this
        // call.
        w->formActivate();
    }
    // Sums of the till documents by a key of the document and line.
    QMap<QString, Sums> expected(const std::function<QString(const pos_rows::Doc&, const pos_rows::Line&)>& key) const
    {
        QMap<QString, Sums> out;
        for (const pos_rows::Doc& d : docs)
            for (const pos_rows::Line& l : d.lines) {
                const QString k = key(d, l);
                // An empty key leaves the line out of the sums. The class test uses this to drop
                // lines outside the chosen class.
                if (k.isEmpty())
                    continue;
                // Cost is rounded line by line and only then summed. Two lines costing 0.004 each
                // count as 0, while rounding their sum of 0.008 would give 0.01, so the order of
                // rounding and adding must stay.
                const double cost = round2(l.cbj * l.sl);
                Sums& s = out[k];
                // Return documents hold positive quantities and amounts, so the sign is applied
                // here to quantity, amount and profit alike.
                const double sign = d.isReturn() ? -1 : 1;
                s.sl += sign * l.sl;
                s.zje += sign * l.zje;
                s.lr += sign * (l.zje - cost);
            }
        return out;
    }
    static void expectRows(db::DataSet& q, const QString& keyField, const QMap<QString, Sums>& want)
    {
        QMap<QString, Sums> got;
        for (int r = 0; r < q.rowCount(); ++r) {
            const auto cell = [&](const char* f) { return q.cellText(r, q.fieldIndex(QLatin1String(f))); };
            // The map sorts by key, so row order plays no part in this check; callers test the
            // order separately. Values are assigned, not added, so a key whose sums were split
            // over two rows keeps only the later part.
            Sums& s = got[cell(keyField.toLatin1().constData())];
            s.sl = cell("sl").toDouble();
            s.zje = cell("zje").toDouble();
            s.lr = cell("lr").toDouble();
            // Margin is profit as a percentage of the amount, to two decimals: 31.65 on 106.65
            // gives 29.68. A zero amount expects 0 instead of a division. The tolerance of 0.0051
            // covers half a hundredth, so a margin off by a whole 0.01 fails.
            const double margin = s.zje == 0 ? 0 : std::round(s.lr * 100 / s.zje * 100) / 100;
            EXPECT_NEAR(cell("lrl").toDouble(), margin, 0.0051) << cell(keyField.toLatin1().constData()).toStdString();
        }
        // A fatal check, because the loop below indexes got by the wanted keys and a missing one
        // would silently be added with zero sums. It ends only this helper; the calling test goes
        // on.
        ASSERT_EQ(got.keys(), want.keys());
        for (auto it = want.begin(); it != want.end(); ++it) {
            EXPECT_NEAR(got[it.key()].sl, it->sl, 1e-6) << it.key().toStdString();
            EXPECT_NEAR(got[it.key()].zje, it->zje, 1e-6) << it.key().toStdString();
            EXPECT_NEAR(got[it.key()].lr, it->lr, 1e-6) << it.key().toStdString();
        }
    }
    static QStringList column(db::DataSet& q, const char* field)
    {
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.cellText(r, q.fieldIndex(QLatin1String(field)));
        return out;
    }
    static bool descending(db::DataSet& q)
    {
        QList<double> v;
        for (const QString& s : column(q, "lrl"))
            v << s.toDouble();
        // Ascending when read backwards means descending, with equal neighbours allowed. The texts
        // were turned into numbers first, since as text "9.5" would sort above "100".
        return std::is_sorted(v.rbegin(), v.rend());
    }
    // Every content choice, as bars and as a pie, shows the list's rows.
    static void expectChartFollowsTable(TF_Posxs_Ph* w, TF_Posxs_Ph::Page p, const QString& label)
    {
        w->innerPage(p)->setCurrentIndex(1);
        // The position in this list doubles as the index into the content box, so the order here
        // must match the order of the box's entries.
        const QStringList fields = {"zje", "sl", "lr", "lrl"};
        db::DataSet& rows = *w->grid(p)->dataSet();
        for (QRadioButton* kind : {w->pieButton(p), w->barButton(p)}) {
            kind->click();
            for (int i = 0; i < fields.size(); ++i) {
                w->content(p)->setCurrentIndex(i);
                // The view is fetched again after every choice, so the checks hold even if a
                // choice replaces the chart object.
                chart::ChartView* c = w->chartOf(p);
                EXPECT_EQ(c->points(), chart::pointsOf(rows, label, fields[i])) << fields[i].toStdString();
                EXPECT_EQ(c->kind(), kind == w->pieButton(p) ? chart::Kind::Pie : chart::Kind::Bar);
                EXPECT_EQ(c->legendVisible(), kind == w->pieButton(p));
                EXPECT_EQ(c->leftAxisTitle(), w->content(p)->currentText());
            }
        }
        EXPECT_EQ(w->chartOf(p)->points().size(), rows.rowCount());
    }
    void TearDown() override
    {
        // The flag is global and outlives the fixture, so it is put back for whatever test runs
        // next.
        qxShowSj = false;
        RetailTest::TearDown();
    }
    std::vector<pos_rows::Doc> docs;
    TF_Posxs_Ph* w = nullptr;
};

TEST_F(PosPh, GoodsRankingByCodeWithItsChart)
{
    db::DataSet& q = DM().Q("Q_Posxsph1");
    expectRows(q, "g_sn", expected([](const pos_rows::Doc&, const pos_rows::Line& l) { return l.gSn; }));
    const QStringList codes = column(q, "g_sn");
    // This page is ordered by goods code, unlike the cashier and class pages, which go by falling
    // margin.
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(column(q, "gname").first(), pos_rows::goodsName(codes.first()));
    expectChartFollowsTable(w, TF_Posxs_Ph::GoodsPage, "gname");
    testing_support::saveScreenshot(w, "posxs_ph_chart");

    // the key finds goods by short code as well as by name
    w->innerPage(TF_Posxs_Ph::GoodsPage)->setCurrentIndex(0);
    w->tKey->setText("hlm");
    w->btnSearch1Click();
    EXPECT_EQ(column(q, "g_sn"), QStringList{"10000002"});
    // a key matching nothing empties the list; the chart is not rebuilt from nothing
    w->tKey->setText("%");
    w->btnSearch1Click();
    // In SQL a bare % in a LIKE pattern would match every row. No rows here shows that the key is
    // taken as a plain character.
    EXPECT_EQ(q.rowCount(), 0);
    w->innerPage(TF_Posxs_Ph::GoodsPage)->setCurrentIndex(1);
    w->content(TF_Posxs_Ph::GoodsPage)->setCurrentIndex(1);
    EXPECT_EQ(w->chartOf(TF_Posxs_Ph::GoodsPage)->seriesCount(), 0);
}

TEST_F(PosPh, AGoodsWhollyReturnedShowsZeroAndNoMargin)
{
    pos_rows::Doc sale;
    sale.djh = "XS" + QDate::currentDate().toString("yyMMdd") + "99001";
    sale.xsrq = ui::todayText() + " 09:00:00";
    sale.cashier = "赵强";
    // 39.5 at 0.9 for 3 pieces is 106.65; the cost is 3 × 25 = 75 and the profit 31.65. The return
    // below repeats the line, so all three sums cancel to zero.
    sale.lines.push_back({"10000001", 39.5, 0.9, 3, 106.65, 25.0, 0});
    pos_rows::Doc ret = sale;
    ret.djh = "XT" + sale.djh.mid(2);
    ret.xsrq = ui::todayText() + " 10:00:00";
    ret.lines[0].xssl = 3;
    pos_rows::write(sale);
    pos_rows::write(ret);
    // Removes the generated rows of this goods, and those added in SetUp, so that only the sale
    // and its return are left to add up.
    execSql("delete from jxc_goodslist where g_sn='10000001' and gl_djh not in ('" + sale.djh + "','" + ret.djh + "')");
    w->tKey->setText("10000001");
    w->btnSearch1Click();
    db::DataSet& q = DM().Q("Q_Posxsph1");
    ASSERT_EQ(q.rowCount(), 1);
    // The cells are compared as text, so a blank, a "-0" or a leftover such as "0.00" would fail
    // too.
    for (const char* f : {"sl", "zje", "lr", "lrl"})
        EXPECT_EQ(q.cellText(0, q.fieldIndex(f)), "0") << f;
}

TEST_F(PosPh, CashierRankingByMarginOneLinePerName)
{
    // a second operator row under an existing name adds no line and no sums
    insertRow("jxc_admin", {{"a_sn", "100099"}, {"a_name", "赵强"}, {"r_sn", "100001"}});
    w->showPage(TF_Posxs_Ph::CashierPage);
    EXPECT_EQ(w->periodBar(TF_Posxs_Ph::CashierPage)->beginText(), QDate::currentDate().toString("yyyy-MM-01"));
    db::DataSet& q = DM().Q("Q_Posxsph2");
    expectRows(q, "a_name", expected([](const pos_rows::Doc& d, const pos_rows::Line&) { return d.cashier; }));
    EXPECT_TRUE(descending(q));
    const int zhao = column(q, "a_name").indexOf("赵强");
    // indexOf gives -1 for a missing name, which must not reach the list index below.
    ASSERT_GE(zhao, 0);
    EXPECT_EQ(column(q, "a_sn")[zhao], "100099");
    expectChartFollowsTable(w, TF_Posxs_Ph::CashierPage, "a_name");

    // one cashier: not the cashier whose name holds it
    w->comAdmin->selectText("王丽");
    w->btnSearch2Click();
    EXPECT_EQ(column(q, "a_name"), QStringList{"王丽"});
}

TEST_F(PosPh, ClassRankingTakesAClassWithItsSubClasses)
{
    // A class points to its parent through pid, which holds the parent's cid: 小说 has pid 3, the
    // cid of 文学, and 杂项 has pid 5, the cid of 其它.
    struct Cls {
        const char* sn;
        const char* name;
        int cid, pid;
    };
    for (const Cls& c : {Cls{"1001", "文学", 3, 1}, Cls{"1001001", "小说", 4, 3}, Cls{"1100", "其它", 5, 1},
                         Cls{"1100100", "杂项", 6, 5}})
        insertRow("jxc_goodsclass",
                  {{"gc_sn", c.sn}, {"gc_name", QString::fromUtf8(c.name)}, {"gc_cid", c.cid}, {"gc_pid", c.pid}});
    execSql("update jxc_goods set gc_sn='1001' where g_sn='10000001'");
    execSql("update jxc_goods set gc_sn='1001001' where g_sn in ('10000002','10000003')");
    execSql("update jxc_goods set gc_sn='1100100' where g_sn='10000004'");   // its code holds "1001" too
    // Repeats the three updates above in code; goods not named there are expected in class 1000.
    const auto classOf = [](const QString& g) {
        return g == "10000001" ? QString("1001") : g == "10000002" || g == "10000003" ? QString("1001001")
                                                  : g == "10000004" ? QString("1100100") : QString("1000");
    };
    w->formActivate();   // the class tree is read at activation
    w->showPage(TF_Posxs_Ph::ClassPage);
    db::DataSet& q = DM().Q("Q_Posxsph3");
    expectRows(q, "gc_sn", expected([&](const pos_rows::Doc&, const pos_rows::Line& l) { return classOf(l.gSn); }));
    EXPECT_TRUE(descending(q));
    expectChartFollowsTable(w, TF_Posxs_Ph::ClassPage, "gcname");

    w->tsplbClick();
    ASSERT_TRUE(w->RzPanel_GClass->tree()->selectCode("1001"));
    w->btnOk2Click();
    EXPECT_TRUE(w->RzPanel_GClass->isHidden());
    EXPECT_EQ(w->tsplb->text(), "文学");
    // The match is on the start of the code: 1001 and 1001001 stay, while 1000 and 1100100 get an
    // empty key and drop out.
    expectRows(q, "gc_sn", expected([&](const pos_rows::Doc&, const pos_rows::Line& l) {
                   const QString c = classOf(l.gSn);
                   return c.startsWith("1001") ? c : QString();
               }));
}

// Each page prints its own list through its own template and data set name.
TEST_F(PosPh, EachPagePrintsItsList)
{
    folder->copyFromProgram("report");
    // Indexed by the page value, so the titles must stand in the order of the Page values, which
    // start at 0. The file names use p + 1.
    const char* const titles[] = {"POS商品销售排行统计", "POS收银员销售排行统计", "POS商品类别销售排行统计"};
    for (auto p : {TF_Posxs_Ph::GoodsPage, TF_Posxs_Ph::CashierPage, TF_Posxs_Ph::ClassPage}) {
        w->showPage(p);
        w->innerPage(p)->setCurrentIndex(0);
        testing_support::saveScreenshot(w, QString("posxs_ph_%1").arg(p + 1));
        const QString pdf = folder->path() + QString("possxph%1.pdf").arg(p + 1);
        {
            testing_support::ScriptedHooks hooks;
            // The handler has to be registered before the click, because the preview opens during
            // it. It writes the PDF while the preview is open and returns Accepted.
            hooks.expectDialog("TF_Preview", [&](QDialog* d) {
                EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
                return int(QDialog::Accepted);
            });
            w->printButton(p)->click();
            EXPECT_TRUE(hooks.allDone());
        }
        const QString text = testing_support::pdfText(pdf);
        db::DataSet& rows = *w->grid(p)->dataSet();
        const QString first = rows.cellText(0, 1);   // the name of the first line
        // The expected total comes from the grid itself, written with two decimals as the printout
        // shows it.
        const QString total = QString::number(w->grid(p)->sum("zje"), 'f', 2);
        for (const QString& part : {QString::fromUtf8(titles[p]), "查询日期：" + w->periodBar(p)->beginText(), first, total})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR") && QDir().mkpath(qEnvironmentVariable("JXC_SCREENSHOT_DIR")))
            QFile::copy(testing_support::pdfFirstPagePng(pdf),
                        qEnvironmentVariable("JXC_SCREENSHOT_DIR") + QString("/possxph%1_print.png").arg(p + 1));
    }
}

TEST_F(PosPh, WithoutTheSalePriceRightNoAmountsAndNoPrint)
{
    qxShowSj = false;
    // The right is changed after SetUp has activated the form, so a second activation is needed
    // for it to take effect.
    w->formActivate();
    for (auto p : {TF_Posxs_Ph::GoodsPage, TF_Posxs_Ph::CashierPage, TF_Posxs_Ph::ClassPage}) {
        for (const char* f : {"zje", "lr", "lrl"})
            EXPECT_FALSE(w->grid(p)->isColumnVisible(f)) << f;
        EXPECT_TRUE(w->grid(p)->isColumnVisible("sl"));
        EXPECT_FALSE(w->printButton(p)->isEnabled());
    }
}

} // namespace
