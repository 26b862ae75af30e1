// The daily close of the till on generated receipts and returns.
#include "../support/shorthands.h"
#include "pos_fixture.h"
#include "foundation/globals.h"
#include "retail/posrj_post.h"
#include "retail/tf_posxs_rj.h"
#include "foundation/lists/listmech.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <cmath>

using namespace pos_test;
using testing_support::ScriptedHooks;

namespace {

const char* const kNothing = "系统中没有新的POS销售，不能进行日结！";

class PosRj : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        loginAName = "admin";
        w = ui::keptForm(F_Posxs_Rj);
    }
    static QString nextNumber() { return "RJ" + QDate::currentDate().toString("yyMMdd"); }
    // Runs the close answering the question; returns the number it asked about.
    QString close(bool yes)
    {
        ScriptedHooks hooks;
        QString asked;
        hooks.expectMessage("即将生成日结单：\n\n", yes ? ui::Yes : ui::No);
        w->btn_RjClick();
        EXPECT_TRUE(hooks.allDone());
        const QString text = hooks.lastMessage();
        asked = text.mid(QStringLiteral("即将生成日结单：\n\n").size(), 13);
        EXPECT_EQ(text, "即将生成日结单：\n\n" + asked + "\n\n确定日结吗？");
        return asked;
    }
    void expectRefused()
    {
        const int before = count("jxc_rjsp");
        ScriptedHooks hooks;
        hooks.expectMessage(kNothing, ui::Ok, true);
        w->btn_RjClick();
        EXPECT_TRUE(hooks.allDone());
        EXPECT_EQ(count("jxc_rjsp"), before);
    }
    static int stamped(const char* table, const QString& djh)
    {
        return val(QStringLiteral("select count(*) from %1 where pos_rjid=?1").arg(QLatin1String(table)), {{QString(), djh}})
            .toInt();
    }
    TF_Posxs_Rj* w = nullptr;
};

using testing_support::round2;

} // namespace

// One close takes every open receipt and return, of every day, once: lines per day
// and goods net of returns, header totals, stamps on the till documents and on the
// slips and returns of the same numbers; a second close is refused.
TEST_F(PosRj, CloseSumsEveryOpenDocumentPerDayAndGoods)
{
    w->formActivate();
    expectRefused();

    pos_rows::Options o;
    o.seed = 31;
    o.from = QDate::currentDate().addDays(-4);
    o.receipts = 25;
    o.returns = 6;
    o.slips = true;
    docs = pos_rows::generate(o);
    QMap<QString, std::pair<double, double>> expected;   // "day|goods" -> qty, amount
    QSet<QString> days;
    for (const Doc& d : docs)
        for (const auto& l : d.lines) {
            auto& e = expected[d.day() + "|" + l.gSn];
            e.first += d.isReturn() ? -l.sl : l.sl;
            e.second += d.isReturn() ? -l.zje : l.zje;
            days.insert(d.day());
        }
    ASSERT_GE(days.size(), 3);

    const QString djh = close(true);
    EXPECT_TRUE(djh.startsWith(nextNumber() + "1"));
    db::DataSet rows(&ADOConn());
    rows.setSql("select rj_xsrq,g_sn,rj_sl,rj_je,a_name from jxc_rjsp where gl_djh='" + djh + "'");
    rows.open();
    EXPECT_EQ(rows.recordCount(), expected.size());
    double sl = 0, je = 0;
    for (; !rows.eof(); rows.next()) {
        const QString key = rows.fieldByName("rj_xsrq").asString() + "|" + rows.fieldByName("g_sn").asString();
        ASSERT_TRUE(expected.contains(key)) << key.toStdString();
        EXPECT_NEAR(rows.fieldByName("rj_sl").asFloat(), expected[key].first, 1e-6) << key.toStdString();
        EXPECT_NEAR(rows.fieldByName("rj_je").asFloat(), expected[key].second, 0.005) << key.toStdString();
        EXPECT_EQ(rows.fieldByName("a_name").asString(), "admin");
        sl += expected[key].first;
        je += expected[key].second;
    }
    EXPECT_EQ(row("select rj_rq,a_name from jxc_rjd where gl_djh=?1", {{QString(), djh}}), ui::todayText() + "|admin");
    EXPECT_NEAR(val("select rj_sl from jxc_rjd where gl_djh=?1", {{QString(), djh}}).toDouble(), sl, 1e-6);
    EXPECT_NEAR(val("select rj_je from jxc_rjd where gl_djh=?1", {{QString(), djh}}).toDouble(), round2(je), 0.005);
    const int receipts = count([](const Doc& d) { return !d.isReturn(); });
    EXPECT_EQ(stamped("jxc_posxsd", djh), receipts);
    EXPECT_EQ(stamped("jxc_lsxsd", djh), receipts);
    EXPECT_EQ(stamped("jxc_posthd", djh), int(docs.size()) - receipts);
    EXPECT_EQ(stamped("jxc_xsthd", djh), int(docs.size()) - receipts);
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 1);   // the list shows today's close

    expectRefused();
    EXPECT_EQ(count("jxc_rjd"), 1);

    // What the till writes afterwards goes to the next close alone.
    Doc later;
    later.djh = "XS" + QDate::currentDate().toString("yyMMdd") + "90001";
    later.xsrq = ui::todayText() + " 23:00:00";
    later.cashier = "赵强";
    later.lines.push_back({"10000001", 39.5, 1, 2, 79, 25});
    later.yfje = later.sfje = later.xj = 79;
    pos_rows::write(later);
    const QString second = close(true);
    EXPECT_NE(second, djh);
    EXPECT_EQ(row("select g_sn,rj_sl,rj_je from jxc_rjsp where gl_djh=?1", {{QString(), second}}), "10000001|2|79");
    EXPECT_EQ(stamped("jxc_posxsd", second), 1);
}

// Sold for 50.00 and returned for 20.00 on one day: one line of 30.00, the quantity
// net as well (returns store positive quantities). Answering No writes nothing and
// uses no number.
TEST_F(PosRj, ReturnNetsTheLineAndNoWritesNothing)
{
    pos_rows::addMasters();
    Doc sale;
    sale.djh = "XS15060110001";
    sale.xsrq = "2015-06-01 10:00:00";
    sale.cashier = "王丽";
    sale.lines.push_back({"10000003", 25, 1, 2, 50, 16.8});
    sale.yfje = sale.sfje = sale.xj = 50;
    pos_rows::write(sale, true, true);
    Doc ret = sale;
    ret.djh = "XT15060110001";
    ret.xsrq = "2015-06-01 16:00:00";
    ret.lines[0] = {"10000003", 20, 1, 1, 20, 16.8, 2};
    ret.yfje = ret.sfje = ret.xj = 20;
    pos_rows::write(ret, true, true);

    w->formActivate();
    const QString asked = close(false);
    EXPECT_EQ(count("jxc_rjd"), 0);
    EXPECT_EQ(count("jxc_rjsp"), 0);
    EXPECT_EQ(val("select count(*) from jxc_posxsd where coalesce(pos_rjid,'')=''").toInt(), 1);

    const QString djh = close(true);
    EXPECT_EQ(djh, asked);
    EXPECT_EQ(row("select rj_xsrq,g_sn,rj_sl,rj_je from jxc_rjsp where gl_djh=?1", {{QString(), djh}}),
              "2015-06-01|10000003|1|30");
    EXPECT_EQ(val("select pos_rjid from jxc_lsxsd where gl_djh='XS15060110001'"), djh);
    EXPECT_EQ(val("select pos_rjid from jxc_xsthd where gl_djh='XT15060110001'"), djh);

    // The detail: the close line, and behind it the sale and the return (negative).
    ScriptedHooks hooks;
    hooks.expectDialog("TF_Posxs_Rjmx", [&](QDialog* dlg) {
        auto* d = static_cast<TF_Posxs_Rjmx*>(dlg);
        EXPECT_EQ(djKind, djh);
        EXPECT_EQ(d->cxGrid1->visibleRowCount(), 1);
        EXPECT_EQ(d->lMsg->text(), "围城 2015-06-01");
        EXPECT_EQ(d->cxGrid2->visibleRowCount(), 2);
        EXPECT_EQ(lists::focusedText(*d->cxGrid2, "gl_djh"), "XT15060110001");
        EXPECT_EQ(lists::focusedText(*d->cxGrid2, "pos_zje"), "-20");
        EXPECT_NEAR(d->cxGrid2->sum("pos_zje"), 30, 1e-9);
        EXPECT_NEAR(d->cxGrid2->sum("pos_sl"), 1, 1e-9);
        testing_support::saveScreenshot(d, "posxs_rjmx");
        EXPECT_TRUE(printed([&] { d->btnHz1->trigger(); }, "posrjmx1").contains("日结单“" + djh + "”明细表"));
        EXPECT_TRUE(printed([&] { d->btnMx1->trigger(); }, "posrjmx2").contains("商品“围城 2015-06-01”销售单据明细表"));
        EXPECT_TRUE(printed([&] { d->btn_ChakanClick(); }, "posrj_reprint").contains("POS 退货单"));
        return int(QDialog::Accepted);
    });
    w->btn_ChakanClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_TRUE(djKind.isEmpty());
}

// The list finds closes by number or operator within the period and prints them.
TEST_F(PosRj, ListAndPrint)
{
    generate(2, 6, 1);
    w->formActivate();
    const QString djh = close(true);
    w->tkey->setText("admin");
    w->btnSearchClick();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 1);
    w->tkey->setText("nobody");
    w->btnSearchClick();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 0);
    w->tkey->clear();
    w->btnSearchClick();
    testing_support::saveScreenshot(w, "posxs_rj");
    const QString text = printed([&] { w->btn_PrinClick(); }, "posrjd");
    EXPECT_TRUE(text.contains("POS日结单据"));
    EXPECT_TRUE(text.contains(djh));
}

// A close that fails half way leaves every document open and writes no close.
TEST_F(PosRj, FailedCloseLeavesEverythingOpen)
{
    generate(4, 5, 1, true);
    // The header insert, after the stamps and lines, fails.
    execSql("create trigger no_close before insert on jxc_rjd begin select raise(abort,'disk full'); end");
    EXPECT_ANY_THROW(postPosDailyClose("RJ99010110001", "admin", "2099-01-01"));
    for (const char* t : {"jxc_posxsd", "jxc_posthd", "jxc_lsxsd", "jxc_xsthd"})
        EXPECT_EQ(val(QStringLiteral("select count(*) from %1 where coalesce(pos_rjid,'')<>''").arg(QLatin1String(t))),
                  "0")
            << t;
    EXPECT_EQ(count("jxc_rjsp"), 0);
}
