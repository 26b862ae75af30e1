// The purchase-sales-stock statistics on the small shop, with a transfer before and one
// inside the period, a loss and an overflow report posted through their audits.
#include "foundation/class_picker.h"
#include "../support/window_look.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "inventory/bsby_post.h"
#include "inventory/kcdb_post.h"
#include "inventory/kcpd_post.h"
#include "platform/db/dataset.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shop_fixture.h"
#include "statistics/tf_jxctj.h"
#include "statistics/windows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace stats_test;

namespace {

// One movement of a goods in a warehouse as the documents say: its caption, its side and
// its size (the summary's amounts are net amounts).
struct Move {
    // The date is text in yyyy-MM-dd form, the same form as the period bounds it is compared with.
    // The warehouse is kept as its code, while the detail list shows names.
    QString djh, date, g, ck, dnote;
    bool in;
    // Both are sizes without a sign; the direction lives in the flag above, and code that needs a
    // running stock goes through signedSl.
    double sl, je;
    double signedSl() const { return in ? sl : -sl; }
};

// The expected figures come from a list of movements kept beside the postings. The tests add that
// list up for a period and a warehouse and compare it with what the window's grids show, so the
// statistics queries are never used to check themselves.
class JxctjTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        buildShop();
        for (const Posted& p : posted) {
            // Purchases and customer returns bring stock in; the other flags count as outbound.
            const bool in = p.flag == QLatin1String("cj") || p.flag == QLatin1String("xt");
            static const QMap<QString, QString> captions = {{QStringLiteral("cj"), QStringLiteral("采购入库单")},
                                                            {QStringLiteral("ct"), QStringLiteral("采购退货单")},
                                                            {QStringLiteral("xs"), QStringLiteral("商品销售单")},
                                                            {QStringLiteral("xt"), QStringLiteral("顾客退货单")}};
            // Ledger quantities may be negative by kind, so the sign is dropped here and the side
            // decided above carries the direction. A caption missing from the map would come out
            // empty.
            moves.push_back({p.djh, p.date, p.g, p.ck, captions.value(p.flag), in, std::abs(p.sl), std::abs(p.je)});
        }
        // Before the period the second copy of 三国演义 goes to the branch, where it then
        // stays untouched; inside it exercise books follow, one 红楼梦 is lost and two found.
        transfer("DB16030410001", "2016-03-04", "10010002", 3, 15);
        // Moves 2 pieces at 8 inside the period, so with all warehouses asked for the goods gains
        // 2 and 16 on the inbound side and the same on the outbound side, while its overall stock
        // is unchanged.
        transfer("DB16031510001", "2016-03-15", "10020001", 2, 8);
        report(bsby::loss(), "BS16031210001", "2016-03-12", "10010001", 1, 20);
        report(bsby::overflow(), "BY16031310001", "2016-03-13", "10010001", 2, 20);
        // The form is activated after all postings are in place, and the period is set after the
        // activation, an order the later tests repeat when they activate it again.
        w = ui::keptForm(F_Jxctj);
        w->formActivate();
        setPeriod(QDate(2016, 3, 5), QDate(2016, 3, 31));
    }

    // Writes an unposted transfer (status 0) with one line from the main warehouse 100001 to the
    // branch 100002, then lets the real audit turn it into ledger rows. One document gives two
    // expected movements, an outbound one and an inbound one of equal size.
    void transfer(const char* djh, const char* date, const char* g, double sl, double dj)
    {
        execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
                               "values (?,'100001','100002',?,0,'100001','','admin')"),
                {{QString(), djh}, {QString(), date}});
        execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?,?,?,?,?,'admin')"),
                {{QString(), djh}, {QString(), g}, {QString(), sl}, {QString(), dj}, {QString(), sl * dj}});
        // The header and its line must be stored before the audit, which is handed nothing but the
        // document number.
        kcdb::checkDj(QString::fromLatin1(djh));
        moves.push_back({djh, date, g, QStringLiteral("100001"), QStringLiteral("库存调拨出库"), false, sl, sl * dj});
        moves.push_back({djh, date, g, QStringLiteral("100002"), QStringLiteral("库存调拨入库"), true, sl, sl * dj});
    }

    // Serves loss and overflow reports alike: the kind supplies the table names and the column
    // names, so one pair of inserts fits both. The quantity is entered as a positive number either
    // way, and the kind decides the side.
    void report(const bsby::Kind& k, const char* djh, const char* date, const char* g, double sl, double dj)
    {
        execSql(QStringLiteral("insert into %1 (gl_djh,ck_sn,%2,%3,u_sn,%4,a_name) values (?,'100001',?,0,'100001','','admin')")
                    .arg(k.header, k.dateCol, k.col("status"), k.col("note")),
                {{QString(), djh}, {QString(), date}});
        execSql(QStringLiteral("insert into %1 (gl_djh,g_sn,%2,%3,%4,a_name) values (?,?,?,?,?,'admin')")
                    .arg(k.lines, k.col("sl"), k.col("dj"), k.col("zje")),
                {{QString(), djh}, {QString(), g}, {QString(), sl}, {QString(), dj}, {QString(), sl * dj}});
        // The two kinds are posted by separate audits, so the branch has to follow the kind whose
        // tables were just filled.
        if (k.isLoss())
            bsby::checkDJ(QString::fromLatin1(djh));
        else
            bsby::checkDJBy(QString::fromLatin1(djh));
        moves.push_back({djh, date, g, QStringLiteral("100001"), k.kindText, !k.isLoss(), sl, sl * dj});
    }

    // Sets the window's period and the test's own bounds together; a test that changed just the
    // window's bar would compare against movements of the wrong dates.
    void setPeriod(const QDate& b, const QDate& e)
    {
        w->periodBar()->setPeriod(b, e);
        from = b.toString(QStringLiteral("yyyy-MM-dd"));
        // The end runs to the last second of its day, so a row of 2016-03-31 with a time of day
        // still belongs to a period ending on that date.
        to = e.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
    }
    // Comparing as text gives date order because year, month and day have fixed widths. Both ends
    // are included: "2016-03-31" sorts before "2016-03-31 23:59:59" as its prefix.
    bool inPeriod(const Move& m) const { return m.date >= from && m.date <= to; }

    // Per goods: the movements of the period on one side.
    // Every goods that moved in the period has both sides, maybe 0.
    Totals side(bool in, double Move::*field) const
    {
        // The member pointer chooses quantity or amount, so one loop serves both. A movement on
        // the other side adds 0, which still creates the goods' entry.
        Totals t;
        for (const Move& m : moves)
            if (inPeriod(m))
                t[m.g] += m.in == in ? m.*field : 0;
        return t;
    }
    // Anything a test posts through the helpers is appended here. A posting made by hand is not,
    // so the totals worked out from this list would then miss it.
    std::vector<Move> moves;
    QString from, to;
    // Handed out by ui::keptForm in SetUp; the fixture does not delete it.
    TF_Jxctj* w = nullptr;
};

} // namespace

TEST_F(JxctjTest, DetailListsEveryMovementOnItsSide)
{
    w->btnSearch1Click();
    int n = 0;
    QMap<QString, QString> captions;   // djh|goods|warehouse -> caption
    for (const Move& m : moves)
        if (inPeriod(m)) {
            ++n;
            // The warehouse is part of the key because the two halves of a transfer share document
            // number and goods. Without it the inbound caption would overwrite the outbound one.
            captions[m.djh + QLatin1Char('|') + m.g + QLatin1Char('|') + m.ck] = m.dnote;
        }
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), n);
    EXPECT_EQ(w->cxGrid1->footerText(QStringLiteral("gl_djh")), QStringLiteral("记录数：%1").arg(n));
    // Adds the per-goods totals of one side to a single figure, to be compared with the grid's
    // column sum over all rows.
    const auto sum = [this](bool in, double Move::*f) {
        double s = 0;
        for (const auto& v : side(in, f))
            s += v;
        return s;
    };
    EXPECT_NEAR(w->cxGrid1->sum(QStringLiteral("rksl")), sum(true, &Move::sl), 1e-6);
    EXPECT_NEAR(w->cxGrid1->sum(QStringLiteral("rkje")), sum(true, &Move::je), 1e-6);
    EXPECT_NEAR(w->cxGrid1->sum(QStringLiteral("cksl")), sum(false, &Move::sl), 1e-6);
    EXPECT_NEAR(w->cxGrid1->sum(QStringLiteral("ckje")), sum(false, &Move::je), 1e-6);

    const db::DataSet& rows = *w->cxGrid1->dataSet();
    QMap<QString, QString> shown;
    QString lastKey;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto cell = [&](const char* f) { return rows.cellText(r, rows.fieldIndex(QLatin1String(f))); };
        // The grid carries the warehouse's name but the expected keys use its code, so the code is
        // looked up by name.
        const QString ck = val(QStringLiteral("select ck_sn from jxc_ckxx where ck_name=?"), {cell("ck_name")});
        shown[cell("gl_djh") + QLatin1Char('|') + cell("g_sn") + QLatin1Char('|') + ck] = cell("dnote");
        // by warehouse name, goods, date
        const QString key = cell("ck_name") + QLatin1Char('|') + cell("g_sn") + QLatin1Char('|') + cell("gl_kdrq");
        // The first comparison is against an empty string, which sorts before any key. Equal keys
        // are allowed, since one goods can move twice in a warehouse on one date.
        EXPECT_LE(lastKey, key);
        lastKey = key;
        // one side only, the other's figures 0
        const bool in = cell("rksl").toDouble() != 0;
        EXPECT_EQ(in ? cell("cksl").toDouble() : cell("rksl").toDouble(), 0) << cell("gl_djh").toStdString();
    }
    // Comparing whole maps catches a missing movement, an extra one and a wrong caption at once;
    // the row count above covers rows that would fall on the same key.
    EXPECT_EQ(shown, captions);

    // one warehouse
    ASSERT_TRUE(w->comCk->selectText(QStringLiteral("分仓库")));
    // The choice of warehouse is followed by a new search before the rows are counted. Of each
    // transfer just the inbound half remains, since its other half belongs to 100001.
    w->btnSearch1Click();
    int branch = 0;
    for (const Move& m : moves)
        branch += inPeriod(m) && m.ck == QLatin1String("100002") ? 1 : 0;
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), branch);
}

// Per goods the summary's inbound and outbound totals are the documents' own, and the
// opening and closing balances are the stock before and at the end of the period over
// the warehouses asked for: opening + inbound - outbound = closing, also for 三国演义,
// which lies idle in the branch through the period while it moves in the main warehouse.
// With "统计本期" only goods that moved are listed, without it every goods with stock rows
// up to the end (旧版词典 moved only before the period).
TEST_F(JxctjTest, SummaryBalancesOpeningMovementsAndClosing)
{
    w->rHzbClick();
    ASSERT_FALSE(w->chkBq->isHidden());
    // another operator's scratch rows stay as they are
    execSql(QStringLiteral("insert into jxc_jxchz (g_sn,hz_glkc,a_name) values ('10010001',99,'other')"));
    // One combination of filters with the goods it must list. The expected figures are not written
    // here but worked out from the movements in the loop below.
    struct Case {
        const char* ck;      // warehouse code, "" for all
        bool current;        // 统计本期
        const char* key;     // goods text
        QStringList goods;   // listed
    };
    const QString hlm = QStringLiteral("10010001"), sgyy = QStringLiteral("10010002"), sxlx = QStringLiteral("10020001"),
                  jbcd = QStringLiteral("10020002");
    // The branch shows what the check box does: 10010002 came there on 2016-03-04, before the
    // period, so it is missing while the box is ticked and appears once it is not. The last two
    // cases give the short code in both letter cases.
    const Case cases[] = {
        {"", true, "", {hlm, sgyy, sxlx}},
        {"", false, "", {hlm, sgyy, sxlx, jbcd}},
        {"100001", true, "", {hlm, sgyy, sxlx}},
        {"100002", true, "", {sxlx}},
        {"100002", false, "", {sgyy, sxlx}},
        {"", true, "sxlx", {sxlx}},
        {"100001", false, "SXLX", {sxlx}},
    };
    // The reference is taken once and read again after each refill, so the grid has to keep using
    // the same data set object.
    const db::DataSet& rows = *w->cxGrid2->dataSet();
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1 %2 %3").arg(QLatin1String(c.ck)).arg(c.current).arg(QLatin1String(c.key));
        // The entry for all warehouses is selected by the code -1, while the cases write it as an
        // empty string.
        ASSERT_TRUE(w->comCk->selectSn(*c.ck ? QLatin1String(c.ck) : QStringLiteral("-1")));
        w->tkey->setText(QLatin1String(c.key));
        w->chkBq->setChecked(c.current);
        // Called last because it is the step that refills the summary here; warehouse, text and
        // check box must already be set when it runs.
        w->chkBqClick();
        // An empty warehouse code accepts every movement, so a transfer then counts on both sides.
        const auto here = [&c](const Move& m) { return !*c.ck || m.ck == QLatin1String(c.ck); };
        Totals in, inJe, out, outJe, opening, closing;
        for (const QString& g : c.goods) {
            for (const Move& m : moves) {
                if (m.g != g || !here(m))
                    continue;
                if (inPeriod(m)) {
                    (m.in ? in : out)[g] += m.sl;
                    (m.in ? inJe : outJe)[g] += m.je;
                }
                // Stock before the period is the signed sum of earlier movements. The transfer of
                // 2016-03-04 moves 3 pieces: for the branch it adds 3 to opening and closing and
                // nothing to the period, for all warehouses its -3 and +3 cancel out. Adding 0 for
                // later movements keeps the goods' entry in the map.
                opening[g] += m.date < from ? m.signedSl() : 0;
                // Closing counts from the very first movement to the end of the period, not just
                // the movements inside it.
                closing[g] += m.date <= to ? m.signedSl() : 0;
            }
            // A goods that moved on one side only has no entry on the other yet. Adding 0 creates
            // it, to stand against the 0 the summary shows.
            for (Totals* t : {&in, &inJe, &out, &outJe})
                (*t)[g] += 0;
        }
        const std::string s = what.toStdString();
        expectTotals(actual(rows, QStringLiteral("g_sn"), QStringLiteral("rksl")), in, ("rksl " + s).c_str());
        expectTotals(actual(rows, QStringLiteral("g_sn"), QStringLiteral("rkzje")), inJe, ("rkzje " + s).c_str());
        expectTotals(actual(rows, QStringLiteral("g_sn"), QStringLiteral("cksl")), out, ("cksl " + s).c_str());
        expectTotals(actual(rows, QStringLiteral("g_sn"), QStringLiteral("ckzje")), outJe, ("ckzje " + s).c_str());
        expectTotals(actual(rows, QStringLiteral("g_sn"), QStringLiteral("gl_kc")), opening, ("opening " + s).c_str());
        expectTotals(actual(rows, QStringLiteral("g_sn"), QStringLiteral("glkc")), closing, ("closing " + s).c_str());
        // A movement up to the end lies either before the period or inside it, so opening plus
        // inbound less outbound must give closing. The tolerance is for sums of doubles.
        for (const QString& g : c.goods)
            EXPECT_NEAR(opening[g] + in[g] - out[g], closing[g], 1e-6) << s << " " << g.toStdString();
    }
    EXPECT_EQ(w->cxGrid2->footerText(QStringLiteral("g_sn")), QStringLiteral("记录数："));
    // The last case lists one goods, so the count is 1. The caption stands under the code column
    // and the number under the name column.
    EXPECT_EQ(w->cxGrid2->footerText(QStringLiteral("g_name")), QStringLiteral("1"));
    // The refills above ran for another operator name, so the row planted at the start must have
    // survived all of them.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_jxchz where a_name='other'")), QStringLiteral("1"));
}

TEST_F(JxctjTest, ClassAndTextNarrowTheGoods)
{
    w->tsplbClick();
    ASSERT_TRUE(w->RzPanel_GClass->tree()->selectCode(QStringLiteral("1001")));
    // Confirming the class also reloads the list; the rows are read below without a separate
    // search.
    w->btnOk2Click();
    EXPECT_EQ(w->tsplb->text(), QStringLiteral("文学"));
    // only goods filed directly under the class, not its sub-class
    const db::DataSet& rows = *w->cxGrid1->dataSet();
    // Guards the loop below, which would pass on an empty list.
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r)
        EXPECT_EQ(rows.cellText(r, rows.fieldIndex(QStringLiteral("g_sn"))), QStringLiteral("10010001"));
    w->rHzbClick();
    // The class stays in force when the view changes to the summary.
    EXPECT_EQ(w->cxGrid2->visibleRowCount(), 1);

    w->tsplbClick();
    // Back to the root before searching by text, because the class filter would otherwise still
    // apply and 10020001 is not among the goods of 1001.
    w->RzPanel_GClass->tree()->selectRoot();
    w->btnOk2Click();
    w->tkey->setText(QStringLiteral("sxlx"));   // the short code, any letter case
    w->btnSearch1Click();
    ASSERT_EQ(w->cxGrid2->visibleRowCount(), 1);
    EXPECT_EQ(w->cxGrid2->dataSet()->cellText(0, 0), QStringLiteral("10020001"));
    // Were the percent sign a wildcard, the text would match anything containing 100, such as the
    // code 10010001.
    w->tkey->setText(QStringLiteral("100%"));   // taken literally
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid2->visibleRowCount(), 0);
}

// A bound operator is offered only the warehouses that list him; one listed nowhere sees
// nothing rather than every warehouse.
TEST_F(JxctjTest, BoundOperatorSeesOnlyHisWarehouses)
{
    // The login globals are changed before the form is activated again, since activation is what
    // rebuilds the list of warehouses.
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("100002");
    loginASn = QStringLiteral("100002");
    w->formActivate();
    // Starts on the 1st rather than the 5th, so the transfer of 2016-03-04 into the branch now
    // counts as a movement of the period.
    setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
    // A single entry also means that no choice for all warehouses is offered.
    ASSERT_EQ(w->comCk->count(), 1);
    EXPECT_EQ(w->comCk->currentText(), QStringLiteral("分仓库"));
    int branch = 0;
    for (const Move& m : moves)
        branch += inPeriod(m) && m.ck == QLatin1String("100002") ? 1 : 0;
    for (bool summary : {false, true}) {
        summary ? w->rHzbClick() : w->rMxbClick();
        EXPECT_GT(summary ? w->cxGrid2->visibleRowCount() : w->cxGrid1->visibleRowCount(), 0);
        if (!summary) {
            EXPECT_EQ(w->cxGrid1->visibleRowCount(), branch);
        }
    }

    // No warehouse lists this code. The box is then empty, and the searches below must not take
    // the missing choice for a wish to see all warehouses.
    loginASn = QStringLiteral("100009");
    w->formActivate();
    setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
    EXPECT_EQ(w->comCk->count(), 0);
    for (bool summary : {false, true}) {
        summary ? w->rHzbClick() : w->rMxbClick();
        EXPECT_EQ(summary ? w->cxGrid2->visibleRowCount() : w->cxGrid1->visibleRowCount(), 0);
    }
}

TEST_F(JxctjTest, DocumentsPrintAndExport)
{
    // The templates have to be in the test's folder before the first preview is opened.
    folder->copyFromProgram(QStringLiteral("report"));
    fr3Kcdb = QStringLiteral("kcdbd.fr3");
    fr3Xsth = QStringLiteral("xsth.fr3");
    // a stock-take finding one exercise book short, and a gift exchange, which has no print
    execSql(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_rq,pd_note,pd_status,ck_sn,u_sn,a_name) "
                           "values ('PD16032010001','2016-03-20','盘点',0,'100001','100001','admin')"));
    // Counted 13 against a stock of 14 gives -1, and at a price of 8 the amount is -8.
    execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,pd_dj,pd_zje,kc_sl,kc_zsl,a_name) "
                           "values ('PD16032010001','10020001',13,8,-8,14,14,'admin')"));
    kcpd::checkDj(QStringLiteral("PD16032010001"));
    // Written straight into the ledger: there is no document behind this row, which suits a kind
    // that has nothing to preview.
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,ck_name,gl_sl,gl_je,gl_zje) "
                           "values ('dh','DH16032110001','2016-03-21','10010001','100001','主仓库',1,0,0)"));
    w->btnSearch1Click();
    // Finds the first row of a document, or -1. The result is an index into the data set but is
    // used as a view row, which fits as long as the grid shows the rows in the data set's order.
    // For a transfer it picks the first of its two rows.
    const auto rowOf = [this](const QString& djh) {
        const db::DataSet& rows = *w->cxGrid1->dataSet();
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.cellText(r, rows.fieldIndex(QStringLiteral("gl_djh"))) == djh)
                return r;
        return -1;
    };
    for (const char* djh : {"DB16031510001", "BS16031210001", "BY16031310001", "XT16030910001", "PD16032010001"}) {
        const int r = rowOf(QLatin1String(djh));
        // Stops the test on a missing document, so -1 does not reach the grid as a row.
        ASSERT_GE(r, 0) << djh;
        w->cxGrid1->setCurrentViewRow(r);
        // The expected dialog is announced before the click, because the preview opens and is
        // answered inside the click handler. Checking allDone afterwards proves that it really
        // appeared.
        hooks->expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Accepted); });
        w->btnChakan2Click();
        EXPECT_TRUE(hooks->allDone()) << djh;
    }
    w->cxGrid1->setCurrentViewRow(rowOf(QStringLiteral("DH16032110001")));
    // No dialog is announced for this click, nor for the clicks on the summary and the empty list
    // further down.
    w->btnChakan2Click();   // nothing to preview
    hooks->expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Accepted); });
    w->btn_PrinClick();
    EXPECT_TRUE(hooks->allDone());

    // the summary previews no document; an empty list prints and exports nothing
    w->rHzbClick();
    w->btnChakan2Click();
    w->tkey->setText(QStringLiteral("没有这本书"));
    w->btnSearch1Click();
    w->btn_PrinClick();
    w->btn_ExportClick();
    // Fills the list again, since the export under test needs rows.
    w->tkey->clear();
    w->btnSearch1Click();
    QString written;
    QStringList headings;
    // Stands in for the real writer and keeps the file name and headings it is given, so no
    // spreadsheet has to be read back.
    ui::setGridExporter([&](const ui::GridExport& data, const QString& f) {
        written = f;
        headings = data.headings;
    });
    hooks->expectFile(folder->path() + QStringLiteral("jxchz.xls"));
    w->btn_ExportClick();
    // Removed before the test ends because the lambda holds references to local variables.
    ui::setGridExporter(nullptr);
    // The dialog answers with a name ending in .xls, and the exporter is handed the same name with
    // .xlsx.
    EXPECT_EQ(written, folder->path() + QStringLiteral("jxchz.xlsx"));
    EXPECT_TRUE(headings.contains(QStringLiteral("期末存量数量")));
}

// Every kind of ledger row on its side, with the amount the detail shows (net for trade
// and gift exchanges, total for the rest) and the size the summary counts (net amounts,
// stock-takes and opening stock with their sign). Each row is its own goods.
class JxctjKinds : public ShopTest {};

TEST_F(JxctjKinds, EveryKindOnItsSide)
{
    // One ledger row and what both views must make of it. The quantity is signed as the ledger
    // stores it, and the summary columns hold the expected result, so the stock-take of -2 stays
    // -2 on the inbound side.
    struct Kind {
        const char* flag;
        double sl;
        const char* dnote;  // "" not listed
        int side;           // detail: 1 inbound, -1 outbound
        double rksl, cksl;  // summary
    };
    // gl_je = 3 * gl_sl and gl_zje = 5 * gl_sl tell the amounts apart
    const Kind kinds[] = {
        {"qc", 2, "期初数", 1, 2, 0},          {"qc", 0, "", 0, 0, 0},
        {"cj", 2, "采购入库单", 1, 2, 0},      {"ct", -2, "采购退货单", -1, 0, 2},
        {"xs", 2, "商品销售单", -1, 0, 2},     {"xs", -1, "顾客退货单", 1, 1, 0},
        {"xt", -1, "顾客退货单", 1, 1, 0},     {"pd", -2, "库存盘点单", 1, -2, 0},
        {"db", 2, "库存调拨入库", 1, 2, 0},    {"db", -2, "库存调拨出库", -1, 0, 2},
        {"bs", -2, "商品报损", -1, 0, 2},      {"by", 2, "商品报溢", 1, 2, 0},
        {"cf", -2, "被拆分出库", -1, 0, 2},    {"cf", 2, "拆分入库", 1, 2, 0},
        {"kb", -2, "被捆绑出库", -1, 0, 2},    {"kb", 2, "捆绑入库", 1, 2, 0},
        {"dh", 2, "积分换赠品", -1, 0, 2},     {"sc", 2, "生产入库单", 1, 2, 0},
        {"st", -2, "次品返工单", -1, 0, 2},    {"ly", 2, "部门领用单", -1, 0, 2},
        {"lt", -2, "部门退回单", 1, 2, 0},     {"jg", 2, "加工入库", 1, 2, 0},
        {"pl", -2, "配料出库", -1, 0, 2},      {"ws", 2, "外发加工收货", 1, 2, 0},
        {"wp", -2, "外发配料消耗", -1, 0, 2},  {"wt", -2, "外发配料调整", -1, 0, 2},
        {"bf", 2, "", 0, 0, 2},                {"zz", 2, "", 0, 0, 0},
    };
    int n = 0;
    for (const Kind& k : kinds) {
        // The code serves as goods code and as document number, which lets the detail row be found
        // by its document. The checking loop counts from 0 again to arrive at the same codes.
        const QString g = QString::number(90000000 + n++);
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,g_kc) values (?,?,'',1001,0)"),
                {{QString(), g}, {QString(), QLatin1String(k.flag)}});
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,ck_sn,ck_name,gl_dj,gl_sl,gl_je,"
                               "gl_zje,gl_kc,gl_kczje) values (?,?,'2016-05-10',?,?,'100001','主仓库',7,?,?,?,0,0)"),
                {{QString(), QLatin1String(k.flag)}, {QString(), g}, {QString(), g}, {QString(), QLatin1String(k.flag)},
                 {QString(), k.sl}, {QString(), 3 * k.sl}, {QString(), 5 * k.sl}});
    }
    // the discount goods: purchases and sales by their amounts only, no balances
    for (const auto& [flag, je] : {std::pair{"cj", -4.0}, std::pair{"xs", -9.0}, std::pair{"xs", -1.0}})
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_kc,gl_kczje) "
                               "values (?,'YH','2016-05-10','00000000','100001',1,?,?,1,50)"),
                {{QString(), QLatin1String(flag)}, {QString(), je}, {QString(), je}});
    TF_Jxctj* w = ui::keptForm(F_Jxctj);
    w->formActivate();
    w->periodBar()->setPeriod(QDate(2016, 5, 1), QDate(2016, 5, 31));
    w->btnSearch1Click();
    // Keyed by document number, which equals the goods code for the rows of the table above.
    QMap<QString, int> detail;   // goods -> row
    const db::DataSet& rows = *w->cxGrid1->dataSet();
    for (int r = 0; r < rows.rowCount(); ++r)
        detail[rows.cellText(r, rows.fieldIndex(QStringLiteral("gl_djh")))] = r;
    // The detail rows are still read after this click, so changing to the summary must leave the
    // first grid's data and row order as they were.
    w->rHzbClick();
    const db::DataSet& sums = *w->cxGrid2->dataSet();
    const Totals rksl = actual(sums, QStringLiteral("g_sn"), QStringLiteral("rksl"));
    const Totals rkzje = actual(sums, QStringLiteral("g_sn"), QStringLiteral("rkzje"));
    const Totals cksl = actual(sums, QStringLiteral("g_sn"), QStringLiteral("cksl"));
    const Totals ckzje = actual(sums, QStringLiteral("g_sn"), QStringLiteral("ckzje"));
    n = 0;
    for (const Kind& k : kinds) {
        const QString g = QString::number(90000000 + n++);
        const std::string what = std::string(k.flag) + " " + std::to_string(k.sl);
        const bool listed = *k.dnote;
        // A kind with an empty caption must be absent from the detail list, yet it may count in
        // the summary: bf with 2 is not listed but gives 2 outbound.
        ASSERT_EQ(detail.contains(g), listed) << what;
        if (listed) {
            const int r = detail[g];
            const auto cell = [&](const char* f) { return rows.cellText(r, rows.fieldIndex(QLatin1String(f))); };
            const bool net = QStringList{"cj", "ct", "xs", "xt", "dh"}.contains(QLatin1String(k.flag));
            // The detail shows sizes, except for stock-takes, which keep their sign. A ct row of
            // -2 shows 2 outbound, a pd row of -2 shows -2 inbound.
            const double qty = (k.sl < 0 && k.flag != QLatin1String("pd")) ? -k.sl : k.sl;
            EXPECT_EQ(cell("dnote"), QString::fromUtf8(k.dnote)) << what;
            EXPECT_EQ(cell(k.side > 0 ? "rksl" : "cksl").toDouble(), qty) << what;
            // For cj with 2 pieces this is 2 * 3 = 6, the net amount; for db with 2 it is 2 * 5 =
            // 10, the total.
            EXPECT_EQ(cell(k.side > 0 ? "rkje" : "ckje").toDouble(), qty * (net ? 3 : 5)) << what;
            EXPECT_EQ(cell(k.side > 0 ? "rkdj" : "ckdj").toDouble(), 7) << what;
            EXPECT_EQ(cell(k.side > 0 ? "cksl" : "rksl").toDouble(), 0) << what;
        }
        // A goods the summary does not list reads as 0 here, which is what the zz row and the
        // empty opening stock expect.
        EXPECT_EQ(rksl.value(g), k.rksl) << what;
        // The summary takes the net amount for all kinds, so the db row that shows 10 in the
        // detail counts 6 here.
        EXPECT_EQ(rkzje.value(g), 3 * k.rksl) << what;
        EXPECT_EQ(cksl.value(g), k.cksl) << what;
        EXPECT_EQ(ckzje.value(g), 3 * k.cksl) << what;
    }
    const QString yh = QStringLiteral("00000000");
    EXPECT_EQ(rkzje.value(yh), -4);
    EXPECT_EQ(ckzje.value(yh), -10);
    // The closing value of the discount goods is its purchases with the sign turned plus its
    // sales: -(-4) + (-9 - 1) = -6. The balance of 50 stored in its rows must not show through.
    EXPECT_EQ(actual(sums, QStringLiteral("g_sn"), QStringLiteral("glkczje")).value(yh), 4 - 10);
    EXPECT_EQ(actual(sums, QStringLiteral("g_sn"), QStringLiteral("glkc")).value(yh), 0);
    EXPECT_EQ(actual(sums, QStringLiteral("g_sn"), QStringLiteral("gl_kczje")).value(yh), 0);
    // Each of the three rows has a quantity of 1, yet no quantity may be counted for the discount
    // goods.
    EXPECT_EQ(rksl.value(yh) + cksl.value(yh), 0);
}

// Without the right to see cost prices the prices, amounts and values are neither shown,
// exported nor printed; quantities are.
TEST_F(JxctjTest, CostColumnsFollowTheCostRight)
{
    // The right is read when the form is activated, so the global is changed first and the form
    // activated after it, both here and when the right is given back.
    qxShowCbj = false;
    w->formActivate();
    for (const char* f : {"rkdj", "rkje", "ckje", "gl_pjjj", "gl_kczje", "gl_sqje"})
        EXPECT_FALSE(w->cxGrid1->isColumnVisible(QLatin1String(f))) << f;
    for (const char* f : {"rksl", "cksl", "gl_kc"})
        EXPECT_TRUE(w->cxGrid1->isColumnVisible(QLatin1String(f))) << f;
    EXPECT_FALSE(w->cxGrid2->isColumnVisible(QStringLiteral("glkczje")));
    EXPECT_TRUE(w->cxGrid2->isColumnVisible(QStringLiteral("glkc")));
    EXPECT_FALSE(w->btn_Prin->isEnabled());
    // The bands stay complete, since each still has a column to show when prices and values are
    // hidden.
    EXPECT_EQ(w->cxGrid1->bandTexts(), (QStringList{QStringLiteral("商品信息"), QStringLiteral("上期"), QStringLiteral("入库"),
                                                    QStringLiteral("出库"), QStringLiteral("结存"), QStringLiteral("其他信息")}));
    // The handler is called directly and so gets past the disabled button; it has to refuse by
    // itself. No dialog is announced for it.
    w->btn_PrinClick();   // no preview
    qxShowCbj = true;
    w->formActivate();
    EXPECT_TRUE(w->cxGrid2->isColumnVisible(QStringLiteral("glkczje")));
    EXPECT_TRUE(w->btn_Prin->isEnabled());
}

TEST_F(JxctjTest, RegisteredUnderTheNavigationName)
{
    // The other tests open the window through F_Jxctj, so the registration by name is exercised
    // here alone in these tests.
    registerStatisticsWindows();
    EXPECT_TRUE(ui::isWindowRegistered(QStringLiteral("TF_Jxctj")));
}

TEST_F(JxctjTest, Picture)
{
    for (bool summary : {false, true}) {
        if (summary)
            w->rHzbClick();
        else
            w->btnSearch1Click();
        // A fixed size keeps the picture independent of the size the window would otherwise take.
        w->resize(1280, 720);
        // Rendering once and then handling the pending events lets the layout settle before the
        // look is checked.
        w->grab();
        QCoreApplication::processEvents();
        const QStringList captions =
            summary ? QStringList{"进销存统计", "汇总表", "统计本期", "上期结存", "本期入库", "本期出库", "期末存量"}
                    : QStringList{"进销存统计", "查询日期：", "明细表", "汇总表", "上期", "入库", "出库", "结存", "单据类型"};
        EXPECT_LOOK(w, summary ? QStringLiteral("jxctj_summary") : QStringLiteral("jxctj_detail"),
                                              captions, {summary ? w->cxGrid2 : w->cxGrid1});
    }
}
