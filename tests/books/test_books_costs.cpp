// The stock's value changes only where goods move, whatever order the postings come
// in: an opening brings its pieces in at its own cost, a cost set by hand starts the
// average again at its place, and a total over warehouses is the sum of their values. Every re-thread (a posting's, an un-audit's, the recompute's) gives
// the same figures, and the stock query's two tabs show the same cost.
#include "books_world.h"
#include "../support/key_entry.h"
#include "../support/pos_rows.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "inventory/qcjz_post.h"
#include "retail/dhzp_post.h"
#include "sales/sales_unaudit.h"
#include "inventory/stockquery_windows.h"
#include "inventory/stocktools_windows.h"
#include "inventory/tf_kccx.h"
#include "inventory/tf_kccx_hd.h"
#include "inventory/tf_kccx_jj.h"
#include "inventory/tf_kccx_js.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

// Figures compared as text print as text when they differ.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace books_test;
using dmq::p;
using testing_support::ScriptedHooks;

const QString kBook = QStringLiteral("10010001");
const QString kMain = QStringLiteral("100001");     // 主仓库
const QString kBranch = QStringLiteral("100002");   // 分仓库

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

class BooksCosts : public BooksWorld {
protected:
    void SetUp() override
    {
        BooksWorld::SetUp();
        qxShowCbj = true;
        qxShowSj = true;
        // the stock query lists goods of a class that are not disabled
        execSql(QStringLiteral("update jxc_goods set gc_sn='1000',g_jy=0"));
        registerStockQueryWindows();
        registerStockToolWindows();
    }

    // A document of one line written and audited as its window does.
    Doc post(Kind kind, const QString& date, const QString& ck, double sl, double dj)
    {
        return postLine(kind, date, ck, ck == kMain ? kBranch : kMain, kBook, sl, dj);
    }
    void open(const QString& ck, double sl, double cost)
    {
        ASSERT_TRUE(qcjz::addOpening(kBook, ck, ck == kMain ? QStringLiteral("主仓库") : QStringLiteral("分仓库"), sl,
                                     cost));
    }

    // quantity/average/value after the warehouse's last ledger row
    static QString last(const QString& ck)
    {
        return val(QStringLiteral("select gl_kc||'/'||gl_pjjj||'/'||gl_kczje from jxc_goodslist where g_sn=?1 and "
                                  "ck_sn=?2 order by gl_kdrq desc,id desc limit 1"),
                   {p(kBook), p(ck)});
    }
    // every row of the warehouse's ledger: kind, before, after
    static QString thread(const QString& ck) { return ledgerThread(kBook, ck); }
    static QString stockRow(const QString& ck)
    {
        return val(QStringLiteral("select kc_sl||'/'||kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(kBook), p(ck)});
    }

    static TF_Kccx* stockQuery(const QString& ck)
    {
        TF_Kccx* f = ui::keptForm(F_Kccx);
        f->formActivate();
        f->comCk->selectSn(ck);
        f->btnCx1Click();
        return f;
    }
    // 当前库存查询: 成本均价/库存总值 of the book in the warehouse ("-1": all warehouses)
    static QString current(const QString& ck)
    {
        TF_Kccx* f = stockQuery(ck);
        db::DataSet& q = *f->cxGrid1->dataSet();
        if (!q.locate(QStringLiteral("g_sn"), kBook))
            return QStringLiteral("not listed");
        return QString::number(q.fieldByName(QStringLiteral("cbjj")).asFloat(), 'f', 3) + QLatin1Char('/') +
               QString::number(q.fieldByName(QStringLiteral("kczje")).asFloat(), 'f', 2);
    }
    // 历史库存查询 of today: 商品均价/库存总值
    static QString history(const QString& ck)
    {
        TF_Kccx* f = ui::keptForm(F_Kccx);
        f->formActivate();
        f->comCk2->selectSn(ck);
        f->dateEnd->setText(today());
        f->btnSearch1Click();
        db::DataSet& q = *f->cxGrid2->dataSet();
        if (!q.locate(QStringLiteral("g_sn"), kBook))
            return QStringLiteral("not listed");
        return QString::number(q.fieldByName(QStringLiteral("gl_pjjj")).asFloat(), 'f', 3) + QLatin1Char('/') +
               QString::number(q.fieldByName(QStringLiteral("gl_kczje")).asFloat(), 'f', 2);
    }

    // 当前库存查询 → 修改均价 of the book in the warehouse: the price typed into 新均价
    // (which opens with the current cost selected) and F5.
    void setCostByHand(const QString& ck, const QString& price)
    {
        TF_Kccx* f = stockQuery(ck);
        ASSERT_TRUE(f->cxGrid1->dataSet()->locate(QStringLiteral("g_sn"), kBook));
        {
            ScriptedHooks hooks;
            hooks.expectDialog(QStringLiteral("TF_Kccx_Jj"), testing_support::lineByKeys([price] {
                                   ASSERT_EQ(QApplication::focusWidget(), ui::keptForm(F_Kccx_Jj)->eJj);
                                   testing_support::typeAsPerson(price, 60);
                               }));
            f->btnJjClick();
        }
        ui::setHooks(answers.get());
        EXPECT_DOUBLE_EQ(num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(kBook), p(ck)}),
                         price.toDouble());
    }

    // 库存核对 → 重新计算 of every warehouse from the start date.
    void recompute(const QString& from)
    {
        TF_kccx_Hd* hd = ui::keptForm(F_kccx_Hd);
        hd->formActivate();
        {
            ScriptedHooks hooks;
            hooks.expectDialog(QStringLiteral("TF_Kccx_Js"), [from](QDialog* d) {
                auto* js = static_cast<TF_Kccx_Js*>(d);
                js->dateStart->setDate(QDate::fromString(from, QStringLiteral("yyyy-MM-dd")));
                js->btnOkClick();
                return js->result();
            });
            hooks.answerYes(QStringLiteral("重新计算会修改期末结存及其他数据，\r\n\r\n并且不可恢复。现在是否重新计算？"));
            hooks.expectMessage(QStringLiteral("重新计算完成！"), ui::Ok, true);
            hd->btnJsClick();
        }
        ui::setHooks(answers.get());
    }

    // The value a document moved into (+) or out of (-) each warehouse, by its ledger rows.
    static double moved(const Doc& d, const QString& ck)
    {
        return num(QStringLiteral("select round(total(gl_kczje-gl_sqje),6) from jxc_goodslist where gl_djh=?1 and ck_sn=?2"),
                   {p(d.djh), p(ck)});
    }
};

// An opening row brings its pieces in at its own cost: as the first row of its
// warehouse its average is that cost, after earlier rows (a receipt dated before it,
// entered after it) it averages with them as a receipt does. A posting's re-thread,
// an un-audit's and the recompute's agree.
TEST_F(BooksCosts, AnOpeningAveragesAtItsOwnCostWhereverItFallsInTheThread)
{
    // first rows of their warehouses, the branch opened at another cost first
    open(kBranch, 20, 22);
    open(kMain, 10, 5);
    EXPECT_EQ(last(kMain), QStringLiteral("10.0/5.0/50.0"));
    EXPECT_EQ(last(kBranch), QStringLiteral("20.0/22.0/440.0"));

    // last week's receipt entered after the opening sorts before it
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 100, 20);
    const QString afterReceipt = QStringLiteral("cj 100.0: 0.0/0.0 -> 100.0/20.0/2000.0\n"
                                                "qc 10.0: 100.0/2000.0 -> 110.0/18.636/2050.0\n");
    EXPECT_EQ(thread(kMain), afterReceipt);
    EXPECT_EQ(stockRow(kMain), QStringLiteral("110.0/18.636364"));
    EXPECT_EQ(last(kBranch), QStringLiteral("20.0/22.0/440.0"));

    // a sale between them, then taken back
    const Doc sale = post(Kind::Slip, QStringLiteral("2016-01-12"), kMain, 30, 40);
    EXPECT_EQ(thread(kMain), QStringLiteral("cj 100.0: 0.0/0.0 -> 100.0/20.0/2000.0\n"
                                            "xs 30.0: 100.0/2000.0 -> 70.0/20.0/1400.0\n"
                                            "qc 10.0: 70.0/1400.0 -> 80.0/18.125/1450.0\n"));
    ASSERT_TRUE(unAudit(sale));
    EXPECT_EQ(thread(kMain), afterReceipt);

    recompute(QStringLiteral("2016-01-01"));
    EXPECT_EQ(thread(kMain), afterReceipt);
    EXPECT_EQ(last(kBranch), QStringLiteral("20.0/22.0/440.0"));
    EXPECT_EQ(current(kMain), QStringLiteral("18.636/2050.00"));
    EXPECT_EQ(history(kMain), QStringLiteral("18.636/2050.00"));
}

// A cost set by hand holds through the day's later postings: every re-thread (a
// posting's from the day's start, an un-audit's, the recompute's) keeps it, both sides
// of a transfer move the same value, and the stock query's tabs agree.
TEST_F(BooksCosts, ACostSetByHandHoldsThroughTheDaysPostings)
{
    post(Kind::Receipt, today(), kMain, 45, 20);
    setCostByHand(kMain, QStringLiteral("20.50"));
    EXPECT_EQ(last(kMain), QStringLiteral("45.0/20.5/922.5"));

    // a transfer of 5 to the branch, priced as its window prices it (the warehouse's cost)
    const double cost = num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(kBook), p(kMain)});
    const Doc transfer = post(Kind::Transfer, today(), kMain, 5, cost);
    EXPECT_DOUBLE_EQ(moved(transfer, kMain), -102.5);
    EXPECT_DOUBLE_EQ(moved(transfer, kBranch), 102.5);
    EXPECT_EQ(current(kMain), QStringLiteral("20.500/820.00"));
    EXPECT_EQ(history(kMain), QStringLiteral("20.500/820.00"));
    recompute(QStringLiteral("2016-01-01"));
    EXPECT_EQ(history(kMain), QStringLiteral("20.500/820.00"));

    // set again, then a sale audited the same day, taken back and audited again
    setCostByHand(kMain, QStringLiteral("20.80"));
    const Doc sale = post(Kind::Slip, today(), kMain, 4, 35);
    EXPECT_EQ(last(kMain), QStringLiteral("36.0/20.8/748.8"));
    EXPECT_EQ(current(kMain), QStringLiteral("20.800/748.80"));
    EXPECT_EQ(history(kMain), QStringLiteral("20.800/748.80"));
    ASSERT_TRUE(unAudit(sale));
    EXPECT_EQ(last(kMain), QStringLiteral("40.0/20.8/832.0"));
    ASSERT_TRUE(audit(sale));
    recompute(QStringLiteral("2016-01-01"));
    EXPECT_EQ(history(kMain), QStringLiteral("20.800/748.80"));
    EXPECT_EQ(current(kMain), QStringLiteral("20.800/748.80"));
    // the branch keeps what the transfer brought
    EXPECT_EQ(last(kBranch), QStringLiteral("5.0/20.5/102.5"));
}

// A cost set by hand starts the average again at its place: right after it the
// warehouse's average is the cost and the pieces then on hand are valued at it, whatever
// is later posted, un-audited or dated back before it (a document taken back and audited
// again unchanged comes back before it); every posting after it moves the value by its
// own amount. After every step the warehouse's last ledger row is its stock row, the
// recompute from the start changes no row, and the figures are the rule's.
TEST_F(BooksCosts, ACostSetByHandStartsTheAverageAgainAtItsPlace)
{
    struct Figures {
        double qty, avg, value;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        Figures main;
        std::optional<Figures> branch;
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    std::map<QString, Doc> docs;
    auto receipt = [&](const char* name, const QString& date, double sl, double dj) {
        return [=, &docs, this] { docs[QLatin1String(name)] = post(Kind::Receipt, date, kMain, sl, dj); };
    };
    auto unAuditDoc = [&](const char* name) {
        return [=, &docs, this] { ASSERT_TRUE(unAudit(docs[QLatin1String(name)])) << name; };
    };
    auto reAudit = [&](const char* name) {
        return [=, &docs, this] {
            ASSERT_TRUE(audit(docs[QLatin1String(name)])) << name;
            ASSERT_TRUE(isAudited(docs[QLatin1String(name)])) << name;
        };
    };
    auto setCost = [&](const QString& ck, const char* price) {
        return [=, this] { setCostByHand(ck, QLatin1String(price)); };
    };
    const QString t = today();
    const std::vector<Sequence> sequences = {
        {"receipt taken back and audited again",
         {{"receipt 10 at 5 of 01-10", receipt("R1", QStringLiteral("2016-01-10"), 10, 5), {10, 5, 50}, {}},
          {"receipt 10 at 7 of 01-12", receipt("R2", QStringLiteral("2016-01-12"), 10, 7), {20, 6, 120}, {}},
          {"修改均价 9", setCost(kMain, "9"), {20, 9, 180}, {}},
          {"01-12 un-audited", unAuditDoc("R2"), {10, 9, 90}, {}},
          {"01-12 audited again", reAudit("R2"), {20, 9, 180}, {}}}},
        {"a receipt after, then one dated before it",
         {{"receipt 10 at 5 of 01-10", receipt("R1", QStringLiteral("2016-01-10"), 10, 5), {10, 5, 50}, {}},
          {"receipt 10 at 7 of 01-12", receipt("R2", QStringLiteral("2016-01-12"), 10, 7), {20, 6, 120}, {}},
          {"修改均价 9", setCost(kMain, "9"), {20, 9, 180}, {}},
          {"receipt 10 at 11 of 01-12", receipt("R3", QStringLiteral("2016-01-12"), 10, 11), {30, 9.667, 290}, {}},
          {"receipt 10 at 3 of 01-11", receipt("R4", QStringLiteral("2016-01-11"), 10, 3), {40, 9.5, 380}, {}}}},
        {"a cost set again after the receipt was taken back",
         {{"opening 10 at 5", [this] { open(kMain, 10, 5); }, {10, 5, 50}, {}},
          {"receipt 10 at 7 today", receipt("R1", t, 10, 7), {20, 6, 120}, {}},
          {"修改均价 9", setCost(kMain, "9"), {20, 9, 180}, {}},
          {"today's receipt un-audited", unAuditDoc("R1"), {10, 9, 90}, {}},
          {"修改均价 6", setCost(kMain, "6"), {10, 6, 60}, {}},
          {"receipt 10 at 4 of 2016-01-10", receipt("R2", QStringLiteral("2016-01-10"), 10, 4), {20, 6, 120}, {}}}},
        {"the row the cost was set on taken back, receipts dated before it",
         {{"receipt 10 at 5 of 01-10", receipt("R1", QStringLiteral("2016-01-10"), 10, 5), {10, 5, 50}, {}},
          {"receipt 10 at 7 today", receipt("R2", t, 10, 7), {20, 6, 120}, {}},
          {"修改均价 9", setCost(kMain, "9"), {20, 9, 180}, {}},
          {"today's receipt un-audited", unAuditDoc("R2"), {10, 9, 90}, {}},
          {"receipt 10 at 11 of 01-12", receipt("R3", QStringLiteral("2016-01-12"), 10, 11), {20, 9, 180}, {}},
          {"receipt 10 at 13 of 01-14", receipt("R4", QStringLiteral("2016-01-14"), 10, 13), {30, 9, 270}, {}}}},
        {"a sale and a transfer after the cost is set",
         {{"receipt 10 at 5 of 01-10", receipt("R1", QStringLiteral("2016-01-10"), 10, 5), {10, 5, 50}, {}},
          {"receipt 10 at 7 of 01-12", receipt("R2", QStringLiteral("2016-01-12"), 10, 7), {20, 6, 120}, {}},
          {"修改均价 9", setCost(kMain, "9"), {20, 9, 180}, {}},
          {"sale of 4 today", [&, this] { docs[QStringLiteral("S1")] = post(Kind::Slip, t, kMain, 4, 40); }, {16, 9, 144}, {}},
          {"transfer of 5 to the branch today",
           [&, this] {
               const double cost =
                   num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(kBook), p(kMain)});
               docs[QStringLiteral("T1")] = post(Kind::Transfer, t, kMain, 5, cost);
           },
           {11, 9, 99}, Figures{5, 9, 45}},
          {"the sale un-audited", unAuditDoc("S1"), {15, 9, 135}, Figures{5, 9, 45}},
          {"receipt 10 at 4 today", receipt("R3", t, 10, 4), {25, 7, 175}, Figures{5, 9, 45}},
          // the sale comes back to its place, before the transfer and the receipt posted meanwhile
          {"the sale audited again", reAudit("S1"), {21, 6.619, 139}, Figures{5, 9, 45}},
          {"修改均价 8 in the branch", setCost(kBranch, "8"), {21, 6.619, 139}, Figures{5, 8, 40}}}},
    };

    // the warehouse's last ledger row: quantity, average, value
    auto lastRow = [](const QString& ck) {
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=?1 and ck_sn=?2 "
                                "order by gl_kdrq desc,id desc limit 1"));
        q.addParam(kBook);
        q.addParam(ck);
        q.open();
        return q.isEmpty() ? Figures{0, 0, 0}
                           : Figures{q.fields(0).asFloat(), q.fields(1).asFloat(), q.fields(2).asFloat()};
    };
    auto expectFigures = [&](const QString& ck, const Figures& e) {
        SCOPED_TRACE(ck.toStdString());
        const Figures l = lastRow(ck);
        EXPECT_NEAR(l.qty, e.qty, 1e-9);
        EXPECT_NEAR(l.avg, e.avg, 1e-9);
        EXPECT_NEAR(l.value, e.value, 1e-6);
        // the stock row holds the same quantity, and the value over it as its cost
        const double stockQty = num(QStringLiteral("select kc_zsl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(kBook), p(ck)});
        const double stockCost = num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(kBook), p(ck)});
        EXPECT_NEAR(stockQty, l.qty, 1e-9) << "the stock row's quantity against the ledger's last row";
        EXPECT_NEAR(stockCost, l.qty != 0 ? db::roundHalfAway(l.value / l.qty, 6) : l.avg, 1e-9)
            << "the stock row's cost against the ledger's last row";
    };

    for (size_t s = 0; s < sequences.size(); ++s) {
        if (s > 0) {
            TearDown();
            SetUp();
        }
        docs.clear();
        SCOPED_TRACE(sequences[s].name);
        for (const Step& step : sequences[s].steps) {
            SCOPED_TRACE(step.what);
            ASSERT_NO_FATAL_FAILURE(step.act());
            expectFigures(kMain, step.main);
            if (step.branch)
                expectFigures(kBranch, *step.branch);
            const QString before = thread(kMain) + thread(kBranch);
            recompute(QStringLiteral("2016-01-01"));
            EXPECT_EQ(thread(kMain) + thread(kBranch), before) << "the recompute from the start changed the ledger";
        }
    }
}

// The till writes its sales and returns into the ledger without running figures; the
// program threads them later. A cost set by hand after such moves values what they
// left on hand, not the figures the till left blank.
TEST_F(BooksCosts, ACostSetByHandAfterTheTillsMovesRevaluesWhatTheyLeft)
{
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 10, 5);
    post(Kind::Receipt, QStringLiteral("2016-01-12"), kMain, 10, 7);   // 20 at 6
    const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    pos_rows::Doc sale;
    sale.djh = QStringLiteral("XS") + day + QStringLiteral("90001");
    sale.xsrq = today() + QStringLiteral(" 12:00:00");
    sale.cashier = QStringLiteral("admin");
    sale.lines.push_back({kBook, 39.5, 1, 4, 158, 6, 0});
    pos_rows::Doc back = sale;
    back.djh = QStringLiteral("XT") + day + QStringLiteral("90001");
    back.xsrq = today() + QStringLiteral(" 12:30:00");
    back.lines = {{kBook, 39.5, 1, 1, 39.5, 6, 4}};
    pos_rows::writeAsTill(sale);
    pos_rows::writeAsTill(back);
    ASSERT_EQ(last(kMain), QStringLiteral("0.0/0.0/0.0"));   // as the till left it

    setCostByHand(kMain, QStringLiteral("9"));
    // the 17 on hand at 9
    EXPECT_EQ(last(kMain), QStringLiteral("17.0/9.0/153.0"));
    EXPECT_EQ(stockRow(kMain), QStringLiteral("17.0/9.0"));
    const QString threaded = QStringLiteral("cj 10.0: 0.0/0.0 -> 10.0/5.0/50.0\n"
                                            "cj 10.0: 10.0/50.0 -> 20.0/6.0/120.0\n"
                                            "xs 4.0: 20.0/120.0 -> 16.0/6.0/96.0\n"
                                            "xt -1.0: 16.0/96.0 -> 17.0/9.0/153.0\n");
    EXPECT_EQ(thread(kMain), threaded);
    recompute(QStringLiteral("2016-01-01"));
    EXPECT_EQ(thread(kMain), threaded);
}

// A file whose costs set by hand an older version noted (no document of its row): the
// note starts the average again at its place like any other, and the recompute agrees.
TEST_F(BooksCosts, ACostNotedByAnOlderVersionStartsTheAverageAgain)
{
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 10, 5);
    const Doc r2 = post(Kind::Receipt, QStringLiteral("2016-01-12"), kMain, 10, 7);
    const QString r2Row = val(QStringLiteral("select id from jxc_goodslist where gl_djh=?1"), {p(r2.djh)});
    // 修改均价 9 as the older version left it
    execSql(QStringLiteral("create table jxc_cbj_set (id integer primary key autoincrement,g_sn varchar (32),"
                           "ck_sn varchar (8),gl_kdrq varchar (32),gl_id integer,cbj numeric(28,6),a_name nvarchar (32),"
                           "set_time varchar (32))"));
    execSql(QStringLiteral("insert into jxc_cbj_set (g_sn,ck_sn,gl_kdrq,gl_id,cbj,a_name,set_time) values "
                           "(?1,?2,'2016-01-12',?3,9,'admin','2016-01-12 10:00:00')"),
            {p(kBook), p(kMain), p(r2Row)});
    execSql(QStringLiteral("update jxc_goodslist set gl_pjjj=9,gl_kczje=180 where id=?1"), {p(r2Row)});
    execSql(QStringLiteral("update jxc_kcsp set kc_cbj=9 where g_sn=?1 and ck_sn=?2"), {p(kBook), p(kMain)});

    post(Kind::Receipt, QStringLiteral("2016-01-12"), kMain, 10, 11);
    EXPECT_EQ(last(kMain), QStringLiteral("30.0/9.667/290.0"));
    // a receipt dated before it is valued at the cost from the note on
    post(Kind::Receipt, QStringLiteral("2016-01-11"), kMain, 10, 3);
    EXPECT_EQ(last(kMain), QStringLiteral("40.0/9.5/380.0"));
    EXPECT_EQ(stockRow(kMain), QStringLiteral("40.0/9.5"));
    const QString before = thread(kMain);
    recompute(QStringLiteral("2016-01-01"));
    EXPECT_EQ(thread(kMain), before);
}

// Goods cost what leaves the warehouse: every outgoing document takes, at audit, the
// average of the warehouse it leaves from where it stands in that warehouse's ledger,
// whatever its lines were priced at when entered (the windows price a line at the
// cost of the warehouse and day then chosen; either may change while it waits). The
// line's cost is what the warehouse's value fell by; what a transfer takes out of one
// warehouse comes into the other.
TEST_F(BooksCosts, OutgoingGoodsCostTheAverageTheyLeaveAtWhenAudited)
{
    post(Kind::Receipt, today(), kMain, 40, 20.5);
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kBranch, 10, 21.7);
    post(Kind::Receipt, today(), kBranch, 10, 30);   // the branch's average today: 25.85
    struct Case {
        const char* name;
        Kind kind;
        QString entered;   // warehouse the line was priced at
        double pricedAt;
        QString leaves;    // warehouse and date it is audited with
        QString date;
        double cost;
    };
    const Case cases[] = {
        {"销售单 moved from 主仓库 to 分仓库", Kind::Slip, kMain, 20.5, kBranch, today(), 25.85},
        {"销售单 dated back before the branch's latest purchase", Kind::Slip, kBranch, 25.85, kBranch,
         QStringLiteral("2016-01-12"), 21.7},
        {"调拨单 sent from 分仓库 instead", Kind::Transfer, kMain, 20.5, kBranch, today(), 25.85},
        {"报损单 of 分仓库 instead", Kind::Loss, kMain, 20.5, kBranch, today(), 25.85},
        {"盘点单 short of 5, priced at an older cost", Kind::StockTake, kBranch, 21.7, kBranch, today(), 25.85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d{c.kind};
        d.date = today();
        d.ck = c.entered;
        d.ckIn = c.leaves == kMain ? kBranch : kMain;
        d.party = customers()[0];
        d.account = accounts()[0];
        d.lines.push_back({kBook, c.kind == Kind::StockTake ? -5.0 : 5.0, c.kind == Kind::Slip ? 35 : c.pricedAt});
        write(d);
        // the line as its window priced it, then 修改 of the pending document: another warehouse or day
        QString line;
        switch (c.kind) {
        case Kind::Slip:
            execSql(QStringLiteral("update jxc_lsxssp set ls_cbj=?2,ls_zcb=round(?2*ls_sl,6) where gl_djh=?1"),
                    {p(d.djh), p(c.pricedAt)});
            execSql(QStringLiteral("update jxc_lsxsd set ck_sn=?2,ls_xsrq=?3 where gl_djh=?1"), {p(d.djh), p(c.leaves), p(c.date)});
            line = QStringLiteral("select printf('%g/%g',ls_cbj,ls_zcb) from jxc_lsxssp where gl_djh=?1");
            break;
        case Kind::Transfer:
            execSql(QStringLiteral("update jxc_kcdbd set ck_out=?2,ck_in=?3,db_dbrq=?4 where gl_djh=?1"),
                    {p(d.djh), p(c.leaves), p(d.ckIn), p(c.date)});
            line = QStringLiteral("select printf('%g/%g',db_dj,db_zje) from jxc_dbsp where gl_djh=?1");
            break;
        case Kind::StockTake:
            execSql(QStringLiteral("update jxc_kcpdsp set pd_dj=?2,pd_zje=round((pd_sl-kc_sl)*?2,6) where gl_djh=?1"),
                    {p(d.djh), p(c.pricedAt)});
            line = QStringLiteral("select printf('%g/%g',pd_dj,-pd_zje) from jxc_kcpdsp where gl_djh=?1");
            break;
        default:
            execSql(QStringLiteral("update jxc_bsd set ck_sn=?2,bs_bsrq=?3 where gl_djh=?1"), {p(d.djh), p(c.leaves), p(c.date)});
            line = QStringLiteral("select printf('%g/%g',bs_dj,bs_zje) from jxc_bssp where gl_djh=?1");
            break;
        }
        d.ck = c.leaves;
        d.date = c.date;
        ASSERT_TRUE(audit(d));
        const double total = db::roundHalfAway(c.cost * 5, 6);
        EXPECT_EQ(val(line, {p(d.djh)}), db::numberToText(c.cost) + '/' + db::numberToText(total));
        EXPECT_DOUBLE_EQ(moved(d, c.leaves), -total);
        if (c.kind == Kind::Slip) {
            EXPECT_EQ(val(QStringLiteral("select printf('%g/%g/%g',gl_cbj,gl_zcb,gl_lr) from jxc_goodslist where gl_djh=?1"),
                          {p(d.djh)}),
                      db::numberToText(c.cost) + '/' + db::numberToText(total) + '/' + db::numberToText(175 - total));
        } else if (c.kind == Kind::Transfer) {
            EXPECT_DOUBLE_EQ(moved(d, d.ckIn), total);
        } else {
            EXPECT_DOUBLE_EQ(num(QStringLiteral("select fy_je from jxc_yyfy where gl_djh=?1"), {p(d.djh)}), -total);
        }
        ASSERT_TRUE(unAudit(d));
    }

    // Gifts given for points leave the warehouse they are given from at its average,
    // not at the goods' average over every warehouse.
    const QString dh = QStringLiteral("DH") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("10001");
    execSql(QStringLiteral("insert into jxc_dhzp (gl_djh,g_sn,dh_zpjf,dh_sl,dh_jf,a_name) values (?1,?2,0,5,0,'admin')"),
            {p(dh), p(kBook)});
    ASSERT_NE(num(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?1"), {p(kBook)}), 25.85);
    saveDhd(dh, {}, kBranch);
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g',gl_dj,gl_zje) from jxc_goodslist where gl_djh=?1"), {p(dh)}),
              QStringLiteral("25.85/129.25"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select fy_je from jxc_yyfy where gl_djh=?1"), {p(dh)}), -129.25);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select round(total(gl_kczje-gl_sqje),6) from jxc_goodslist where gl_djh=?1"), {p(dh)}),
                     -129.25);
}

// A total over warehouses is the sum of the warehouses' values, not the rounded
// average times the quantity: in the stock query's list and its find dialog.
TEST_F(BooksCosts, ATotalOverWarehousesIsTheSumOfTheirValues)
{
    execSql(QStringLiteral("update jxc_goods set ghs_sn='100001'"));
    post(Kind::Receipt, today(), kMain, 40, 22.5);
    post(Kind::Receipt, today(), kBranch, 20, 22);
    EXPECT_EQ(current(kMain), QStringLiteral("22.500/900.00"));
    EXPECT_EQ(current(kBranch), QStringLiteral("22.000/440.00"));
    EXPECT_EQ(current(QStringLiteral("-1")), QStringLiteral("22.333/1340.00"));
    EXPECT_EQ(stockQuery(QStringLiteral("-1"))->cxGrid1->footerText(QStringLiteral("kczje")), QStringLiteral("合计：1340.00"));

    for (const QString& ck : {QString(), kMain}) {
        db::Params ps;
        const QString sql = TF_Kccx::findSql(ck, QString(), QString(), 0, ps);
        db::DataSet q(&ADOConn());
        openQuerySql(q, sql, ps);
        ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), kBook));
        EXPECT_NEAR(q.fieldByName(QStringLiteral("kczje")).asFloat(), ck.isEmpty() ? 1340 : 900, 1e-9) << ck.toStdString();
    }
}


// A cost set by hand after a sale that is the warehouse's last row stays in the ledger
// when that sale is un-audited: the sale's pieces come back before it, so they too
// stand at the cost set. The next cost set starts the average again.
TEST_F(BooksCosts, ACostSetAfterASaleOutlivesTheSalesUnAudit)
{
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 10, 5);
    Doc sale = post(Kind::Slip, today(), kMain, 2, 40);
    setCostByHand(kMain, QStringLiteral("9"));   // the 8 on hand at 9
    EXPECT_EQ(last(kMain), QStringLiteral("8.0/9.0/72.0"));
    ASSERT_TRUE(unAudit(sale));
    EXPECT_EQ(last(kMain), QStringLiteral("10.0/9.0/90.0"));
    const QString before = thread(kMain);
    recompute(QStringLiteral("2016-01-01"));
    EXPECT_EQ(thread(kMain), before);
    setCostByHand(kMain, QStringLiteral("7"));
    EXPECT_EQ(last(kMain), QStringLiteral("10.0/7.0/70.0"));
    EXPECT_EQ(stockRow(kMain), QStringLiteral("10.0/7.0"));
    post(Kind::Receipt, today(), kMain, 10, 9);
    EXPECT_EQ(last(kMain), QStringLiteral("20.0/8.0/160.0"));
    EXPECT_EQ(stockRow(kMain), QStringLiteral("20.0/8.0"));
}

// A cost set by hand before the warehouse has any ledger row stands before its first
// row: a walk that starts again from nothing (a posting dated after the first row,
// with a later cost set) still values what comes in at that cost.
TEST_F(BooksCosts, ACostSetBeforeAnyRowHoldsWhenTheFirstRowIsWalkedAgain)
{
    execSql(QStringLiteral("update jxc_goods set g_pjjj=3 where g_sn=?1"), {p(kBook)});
    execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) values (0,3,0,?1,?2,0)"),
            {p(kBook), p(kMain)});
    setCostByHand(kMain, QStringLiteral("9"));   // nothing on hand: the average is 9
    post(Kind::Overflow, QStringLiteral("2016-01-10"), kMain, 5, 9);
    EXPECT_EQ(last(kMain), QStringLiteral("5.0/9.0/45.0"));
    setCostByHand(kMain, QStringLiteral("10"));   // +5
    EXPECT_EQ(last(kMain), QStringLiteral("5.0/10.0/50.0"));
    post(Kind::Loss, QStringLiteral("2016-01-11"), kMain, 1, 10);
    EXPECT_EQ(last(kMain), QStringLiteral("4.0/10.0/40.0"));
    const QString before = thread(kMain);
    recompute(QStringLiteral("2016-01-01"));
    EXPECT_EQ(thread(kMain), before);
}

// Goods leaving a warehouse before its first ledger row, after a cost was set there by
// hand with nothing on hand, leave at that cost: the line's cost is what the value fell by.
TEST_F(BooksCosts, GoodsLeavingBeforeAnyRowLeaveAtTheCostSetByHand)
{
    execSql(QStringLiteral("update jxc_goods set g_pjjj=3 where g_sn=?1"), {p(kBook)});
    execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) values (0,3,0,?1,?2,0)"),
            {p(kBook), p(kMain)});
    setCostByHand(kMain, QStringLiteral("9"));
    const Doc sale = post(Kind::Slip, QStringLiteral("2016-01-10"), kMain, 2, 40);
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g',ls_cbj,ls_zcb) from jxc_lsxssp where gl_djh=?1"), {p(sale.djh)}),
              QStringLiteral("9/18"));
    EXPECT_DOUBLE_EQ(moved(sale, kMain), -18);
    EXPECT_EQ(last(kMain), QStringLiteral("-2.0/9.0/-18.0"));
}

// The till writes its sales into the ledger without running figures. A slip and a
// receipt posted on a later day start from the stock the till left, not from its
// blank figures: the slip costs the average, and the ledger ends where the stock row does.
TEST_F(BooksCosts, PostingsAfterTheTillsUnthreadedSalesStartFromWhatTheyLeft)
{
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 10, 5);
    pos_rows::Doc sale = tillSaleOnTheEleventh(kBook);
    pos_rows::writeAsTill(sale);   // and moves the stock row, as the till does
    ASSERT_EQ(last(kMain), QStringLiteral("0.0/0.0/0.0"));   // as the till left it

    const Doc slip = post(Kind::Slip, today(), kMain, 2, 40);
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g',ls_cbj,ls_zcb) from jxc_lsxssp where gl_djh=?1"), {p(slip.djh)}),
              QStringLiteral("5/10"));
    EXPECT_EQ(last(kMain), QStringLiteral("4.0/5.0/20.0"));
    EXPECT_EQ(stockRow(kMain), QStringLiteral("4.0/5.0"));
    post(Kind::Receipt, today(), kMain, 10, 7);
    EXPECT_EQ(last(kMain), QStringLiteral("14.0/6.429/90.0"));
    EXPECT_EQ(stockRow(kMain), QStringLiteral("14.0/6.428571"));
    const QString threaded = thread(kMain);
    recompute(QStringLiteral("2016-01-01"));
    EXPECT_EQ(thread(kMain), threaded);
}

// A till that writes a sale dated back behind rows the program already threaded (a
// till whose sales reach the file late): the program's next posting there, on any
// later day, takes the sale in where it lies, not only when it lies just before it.
TEST_F(BooksCosts, APostingTakesInTheTillsSaleDatedBackBehindThreadedRows)
{
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 10, 5);
    post(Kind::Receipt, QStringLiteral("2016-01-12"), kMain, 10, 7);   // 20 at 6
    pos_rows::Doc sale = tillSaleOnTheEleventh(kBook);
    pos_rows::writeAsTill(sale);   // and moves the stock row, as the till does

    post(Kind::Receipt, today(), kMain, 10, 9);
    // 10 at 5, 4 leave at 5, 10 at 7 (16 at 100), 10 at 9: 26 at 190
    const QString threaded = QStringLiteral("cj 10.0: 0.0/0.0 -> 10.0/5.0/50.0\n"
                                            "xs 4.0: 10.0/50.0 -> 6.0/5.0/30.0\n"
                                            "cj 10.0: 6.0/30.0 -> 16.0/6.25/100.0\n"
                                            "cj 10.0: 16.0/100.0 -> 26.0/7.308/190.0\n");
    EXPECT_EQ(thread(kMain), threaded);
    recompute(QStringLiteral("2016-01-01"));
    EXPECT_EQ(thread(kMain), threaded);
}

// The till takes the goods of its sale out of the stock row itself; un-auditing its
// slip here takes its ledger rows back and puts those goods back into the stock row.
TEST_F(BooksCosts, UnAuditingTheTillsSlipPutsItsGoodsBack)
{
    post(Kind::Receipt, QStringLiteral("2016-01-10"), kMain, 10, 5);
    pos_rows::Doc sale = tillSaleOnTheEleventh(kBook);
    sale.ckSn = kMain;
    pos_rows::writeAsTill(sale, true);
    post(Kind::Receipt, today(), kMain, 10, 8);   // threads the sale: 16 at 6.875
    ASSERT_EQ(last(kMain), QStringLiteral("16.0/6.875/110.0"));

    ASSERT_TRUE(unCheckXsdj(sale.djh));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_goodslist where gl_djh=?1"), {p(sale.djh)}), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("select kc_sl||'/'||kc_zsl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(kBook), p(kMain)}),
              QStringLiteral("20.0/20.0"));
    EXPECT_EQ(last(kMain), QStringLiteral("20.0/6.5/130.0"));
}

} // namespace
