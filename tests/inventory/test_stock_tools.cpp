/*
 * Tests the tools that compare stock quantities with the goods ledger: the check window, the
 * recompute of the ledger, the synchronisation of the two, and the change of an average cost. The
 * fixture builds books that agree, and corrupt() damages them in known places. A test then drives
 * the tool windows through their handlers, or calls stocktools directly, and reads the tables back
 * with SQL. Dialogs and messages come up inside the handler that opens them, so their scripted
 * answers are queued on ScriptedHooks before the call. expectBooksAgree() works the balances out
 * again from the ledger quantities and so does not lean on the code under test.
 */
#include "inventory_fixture.h"
#include "../support/key_entry.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"
#include "inventory/kcdb_post.h"
#include "inventory/stockquery_windows.h"
#include "inventory/stocktools_post.h"
#include "inventory/stocktools_windows.h"
#include "inventory/tf_kccx.h"
#include "inventory/tf_kccx_hd.h"
#include "inventory/tf_kccx_jj.h"
#include "inventory/tf_kccx_js.h"
#include "inventory/tf_kccx_tb.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

// "goods@warehouse" of the rows the stock check lists, in list order.
QStringList listed(ui::DataGrid* grid)
{
    QStringList out;
    db::DataSet* q = grid->dataSet();
    for (int v = 0; v < grid->visibleRowCount(); ++v) {
        // The visible order can differ from the dataset's, so the visible position is mapped to a
        // dataset row before its cells are read.
        const int r = grid->sourceRow(v);
        out << q->cellText(r, q->fieldIndex(QStringLiteral("g_sn"))) + QLatin1Char('@') +
                   q->cellText(r, q->fieldIndex(QStringLiteral("ck_sn")));
    }
    return out;
}

// Goods A 10010001 and B 10010002 with openings, a purchase, sales, a customer return
// and a transfer, all consistent; C 10010003 opened only.
class StockTools : public InventoryTest {
protected:
    // Leaves A with 12 pieces at 2.5 in the main warehouse and 7 at 2.5 in the branch, B with 4 at
    // 4 and C with 3 at 1. The figures expected in the tests rest on these, so a changed quantity
    // or price here changes them too.
    void SetUp() override
    {
        InventoryTest::SetUp();
        asAdminSeeingCosts();
        for (const char* g : {"10010001", "10010002", "10010003"})
            goods(g, 2, 9);
        execSql(QStringLiteral("update jxc_goods set gc_sn='1000',g_jy=0 where g_sn<>'00000000'"));
        // The openings come before the movements because post() updates stock rows and does not
        // insert them; without a row its update would change nothing.
        opening("10010001", kOut, 10, 2);
        opening("10010001", kIn, 2, 2.5);
        opening("10010002", kOut, 6, 4);
        opening("10010003", kOut, 3, 1);
        post("cj", "CJ1", "2016-03-05", "10010001", kOut, 10, 30);
        post("xs", "XS1", "2016-03-06", "10010002", kOut, 2, 18);
        post("xs", "XS2", "2016-03-08", "10010001", kOut, 4, 36);
        // A return is posted like a sale with negative figures: -1 piece for -9 gives the price 9
        // and puts one piece back into the stock.
        post("xt", "XT1", "2016-03-09", "10010001", kOut, -1, -9);
        ScriptedHooks hooks;
        execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
                               "values ('DB16031010001','100001','100002','2016-03-10',0,'100001','','admin')"));
        execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) "
                               "values ('DB16031010001','10010001',5,2.5,12.5,'admin')"));
        // Header and line must both be stored before the posting reads them by number. It takes 5
        // pieces from the main warehouse to the branch: 17 to 12 and 2 to 7.
        kcdb::checkDj(QStringLiteral("DB16031010001"));
        registerStockQueryWindows();
        registerStockToolWindows();
    }

    // A ledger row as a posting writes it, with its stock, sold quantity and goods total.
    static void post(const char* flag, const char* djh, const char* date, const char* g, const char* ck, double sl, double je)
    {
        // The parameters are numbered, so ?5 serves both as the warehouse number and for the
        // lookup of its name, and ?7 fills both amount columns. The price is je / sl, so sl must
        // not be zero.
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,ck_name,gl_sl,gl_je,gl_zje,gl_dj) "
                               "values (?1,?2,?3,?4,?5,(select ck_name from jxc_ckxx where ck_sn=?5),?6,?7,?7,?8)"),
                {p(flag), p(djh), p(date), p(g), p(ck), p(sl), p(je), p(je / sl)});
        const QString id = QString::number(ADOConn().lastInsertId());
        // A sale of 4 gives a move of -4 and adds 4 to the sold quantity; a return of -1 gives a
        // move of +1 and takes 1 off it. A purchase raises the stock and leaves the sold quantity
        // alone.
        const bool out = QByteArray(flag) == "xs" || QByteArray(flag) == "xt";
        const double move = out ? -sl : sl;
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+?1,kc_zsl=kc_zsl+?1,kc_xssl=kc_xssl+?2 where g_sn=?3 and ck_sn=?4"),
                {p(move), p(out ? sl : 0.0), p(g), p(ck)});
        execSql(QStringLiteral("update jxc_goods set g_kc=g_kc+?1 where g_sn=?2"), {p(move), p(g)});
        // The insert sets no balance and no average, and the tests read both from these rows, so
        // they have to come from this call.
        resetGoodsListCost(id, QStringLiteral("0"));
    }

    // An independent walk of every goods ledger per warehouse, in date and id order, with
    // the quantities signed by kind: each row's balances before and after, the stock row,
    // the sold quantity and the goods totals must all agree with it.
    static void expectBooksAgree(const char* stockColumn = "kc_sl")
    {
        // These kinds take stock out when their quantity is positive. A kind missing here is added
        // instead, so a new outgoing kind has to be listed or run will drift away from the stored
        // balances.
        static const QStringList subtracting{QStringLiteral("xs"), QStringLiteral("xt"), QStringLiteral("lt"),
                                             QStringLiteral("ly"), QStringLiteral("dh")};
        db::DataSet k(&ADOConn());
        // The column name goes into the text through arg() because SQL can bind values but not
        // column names.
        k.setSql(QStringLiteral("select g_sn,ck_sn,%1,kc_xssl from jxc_kcsp where g_sn<>'00000000' order by g_sn,ck_sn")
                     .arg(QLatin1String(stockColumn)));
        k.open();
        for (k.first(); !k.eof(); k.next()) {
            const QString g = k.fields(0).asString(), w = k.fields(1).asString();
            SCOPED_TRACE((g + QLatin1Char('@') + w).toStdString());
            db::DataSet l(&ADOConn());
            l.setSql(QStringLiteral("select gl_flag,gl_sl,gl_sqsl,gl_kc from jxc_goodslist where g_sn=?1 and ck_sn=?2 "
                                    "order by gl_kdrq,id"));
            l.addParam(g);
            l.addParam(w);
            l.open();
            // Both sums start at 0, so the first ledger row must have 0 as its balance before. For
            // A in the main warehouse run goes 10, 20, 16, 17, 12, and sold ends at 4 - 1 = 3.
            double run = 0, sold = 0;
            for (l.first(); !l.eof(); l.next()) {
                const QString flag = l.fields(0).asString();
                const double sl = l.fields(1).asFloat();
                EXPECT_NEAR(l.fields(2).asFloat(), run, 1e-9);
                run += subtracting.contains(flag) ? -sl : sl;
                if (flag == QLatin1String("xs") || flag == QLatin1String("xt"))
                    sold += sl;
                EXPECT_NEAR(l.fields(3).asFloat(), run, 1e-9);
            }
            EXPECT_NEAR(k.fields(2).asFloat(), run, 1e-9);
            EXPECT_NEAR(k.fields(3).asFloat(), sold, 1e-9);
        }
        // The goods total is compared with the sum of kc_sl whichever column was asked for.
        // coalesce makes goods without a stock row count as 0, and the small limit lets
        // floating-point rounding pass.
        EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_goods g where g_sn<>'00000000' and abs(coalesce(g_kc,0)-"
                                     "coalesce((select sum(kc_sl) from jxc_kcsp k where k.g_sn=g.g_sn),0))>0.0000001")),
                  QStringLiteral("0"));
        // Two rows for the same goods and warehouse can both agree with the ledger balance above,
        // so duplicates are looked for separately.
        EXPECT_EQ(val(QStringLiteral("select count(*) from (select g_sn,ck_sn from jxc_kcsp group by g_sn,ck_sn "
                                     "having count(*)>1)")),
                  QStringLiteral("0"));
    }

    // Runs the check's own SQL without a window and returns the rows in the form listed() uses, so
    // a test can look at the differences without touching what the window shows.
    static QStringList checkList(const QString& key = QString())
    {
        db::Params ps;
        db::DataSet q(&ADOConn());
        openQuerySql(q, stocktools::checkSql(QString(), key, ps), ps);
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("g_sn")).asString() + QLatin1Char('@') +
                       q.fieldByName(QStringLiteral("ck_sn")).asString();
        return out;
    }

    // Activation loads the list, so damage to the books has to be done before this call for the
    // window to show it at once.
    static TF_kccx_Hd* checkWindow()
    {
        TF_kccx_Hd* f = ui::keptForm(F_kccx_Hd);
        f->formActivate();
        return f;
    }

    // Stock rows changed without a ledger row, running balances broken, a duplicate
    // stock row, a carry-forward row over the ledger and wrong goods totals and sales.
    static void corrupt()
    {
        // Stock and book stock move together, here from 12 to 15 and in the branch below from 7 to
        // 6. The ledger still says 12 and 7, so both rows turn up in the check.
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+3,kc_zsl=kc_zsl+3 where g_sn='10010001' and ck_sn='100001'"));
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-1,kc_zsl=kc_zsl-1 where g_sn='10010001' and ck_sn='100002'"));
        // This is B's last ledger row, so B's stock of 4 now faces a balance of 99.
        execSql(QStringLiteral("update jxc_goodslist set gl_kc=99,gl_kczje=1 where gl_djh='XS1'"));
        // A second row for C with the same 3 pieces as the first. Both agree with the ledger's 3,
        // so the check does not list C, but the recompute has to leave a single row.
        execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values ('10010003','100001',3,3,1,0)"));
        // Dated the day before B's sale and holding the same 6 pieces as B's opening, so a walk
        // that counted it as a movement would have them twice.
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_kc,gl_sqsl,ghs_name,"
                               "gl_note) values ('qc','','2016-03-05','10010002','100001',6,24,6,6,'期初结转','期初结转')"));
        // The total was 19 before. The recompute rebuilds it from the damaged stock rows, hence
        // the 15 + 6 expected later; the sold quantity below goes back to B's 2 pieces.
        execSql(QStringLiteral("update jxc_goods set g_kc=0 where g_sn='10010001'"));
        execSql(QStringLiteral("update jxc_kcsp set kc_xssl=50 where g_sn='10010002'"));
    }
};

TEST_F(StockTools, TheBooksAgreeBeforeAnyDamage)
{
    // The check must be silent on sound books, otherwise the rows it finds after corrupt() would
    // prove nothing.
    EXPECT_TRUE(checkList().isEmpty());
    expectBooksAgree();
    // the figures worked out by hand: 10 at 2, 10 bought for 30 (average 2.5), 4 sold,
    // 1 returned, 5 transferred out; the branch: 2 at 2.5 and 5 in at 2.5
    EXPECT_EQ(val(QStringLiteral("select gl_kc||'/'||gl_pjjj||'/'||gl_kczje from jxc_goodslist where g_sn='10010001' "
                                 "and ck_sn='100001' order by gl_kdrq desc,id desc limit 1")),
              QStringLiteral("12.0/2.5/30.0"));
    // Ordering by date and then by id picks the last row even when several share a day. In the
    // branch 2 x 2.5 + 5 x 2.5 gives 17.5 for 7 pieces.
    EXPECT_EQ(val(QStringLiteral("select gl_kc||'/'||gl_pjjj||'/'||gl_kczje from jxc_goodslist where g_sn='10010001' "
                                 "and ck_sn='100002' order by gl_kdrq desc,id desc limit 1")),
              QStringLiteral("7.0/2.5/17.5"));
}

// Goes through check, recompute and synchronisation in that order. The recompute mends what is
// derived from the ledger and leaves A's stock quantities alone, so A stays listed until the
// synchronisation copies the ledger balance into the stock.
TEST_F(StockTools, CheckFindsEachDifferenceRecomputeAndSynchroniseMendThem)
{
    corrupt();
    ScriptedHooks hooks;
    TF_kccx_Hd* f = checkWindow();
    EXPECT_EQ(listed(f->grid), (QStringList{"10010001@100001", "10010001@100002", "10010002@100001"}));
    EXPECT_EQ(f->comCk->itemText(0), QStringLiteral("所有仓库"));
    EXPECT_FALSE(f->grid->isColumnVisible(QStringLiteral("kc_zsl")));
    EXPECT_EQ(f->grid->footerText(QStringLiteral("g_sn")), QStringLiteral("记录数：3"));
    // the key matches the warehouse name too
    f->tKey->setText(QStringLiteral("分仓"));
    f->btnCxClick();
    EXPECT_EQ(listed(f->grid), QStringList{"10010001@100002"});
    f->tKey->clear();
    f->btnCxClick();
    // wildcards in the key are taken literally
    EXPECT_TRUE(checkList(QStringLiteral("_")).isEmpty());
    // Three differences are still in the books, so a key taken as a pattern would return them. The
    // empty result shows that the sign is searched for as a plain character.
    EXPECT_TRUE(checkList(QStringLiteral("%")).isEmpty());

    // Recompute from before every row over all warehouses.
    hooks.expectDialog(QStringLiteral("TF_Kccx_Js"), [](QDialog* d) {
        auto* js = static_cast<TF_Kccx_Js*>(d);
        // The proposed start is the first day of last month: on 20 March it is 1 February, and in
        // January it falls in December of the year before.
        EXPECT_EQ(js->dateStart->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1));
        EXPECT_EQ(js->comCk->currentText(), QStringLiteral("所有仓库"));
        // The damage lies in March 2016, which the proposed date would leave out, so the start is
        // moved back before the movements.
        js->dateStart->setText(QStringLiteral("2016-01-01"));
        js->btnOkClick();
        // Returning the dialog's own result, not a fixed Accepted, lets the handler see whether
        // btnOkClick() really went through.
        return js->result();
    });
    hooks.answerYes(QStringLiteral("重新计算会修改期末结存及其他数据，\r\n\r\n并且不可恢复。现在是否重新计算？"));
    hooks.expectMessage(QStringLiteral("重新计算完成！"), ui::Ok, true);
    f->btnJsClick();
    // the ledger of B is whole again; A's stock rows still differ from their ledger
    EXPECT_EQ(listed(f->grid), (QStringList{"10010001@100001", "10010001@100002"}));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_goodslist where ghs_name='期初结转'")), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcsp where g_sn='10010003' and ck_sn='100001'")), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(stock("10010002", kOut, "kc_xssl"), 2);
    // The total is summed from the stock rows, still 15 and 6 at this point, and not from the
    // ledger's 12 and 7.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")), 15 + 6);
    // B's sale starts again from the opening's 6 pieces at 4: 6 - 2 = 4 pieces worth 16.
    EXPECT_EQ(val(QStringLiteral("select gl_sqsl||'/'||gl_kc||'/'||gl_kczje from jxc_goodslist where gl_djh='XS1'")),
              QStringLiteral("6.0/4.0/16.0"));

    // Both warehouses of A in one synchronisation: the ledger balance into the stock.
    hooks.expectDialog(QStringLiteral("TF_Kccx_Tb"), [](QDialog* d) {
        auto* tb = static_cast<TF_Kccx_Tb*>(d);
        // Without the goods issue step two ways are offered. The test leaves the selection as it
        // is, which puts the ledger balance into the stock.
        EXPECT_EQ(tb->comWay->count(), 2);
        EXPECT_EQ(tb->comWay->itemText(0), QStringLiteral("用结存数量替换当前库存数量"));
        tb->btnOkClick();
        return tb->result();
    });
    hooks.answerYes(QStringLiteral("库存数据同步将修改商品的库存，\r\n\r\n并且不可恢复。现在是否同步？"));
    hooks.expectMessage(QStringLiteral("同步完成！"), ui::Ok, true);
    f->btnTbClick();
    EXPECT_TRUE(listed(f->grid).isEmpty());
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 12);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_zsl"), 12);
    EXPECT_DOUBLE_EQ(stock("10010001", kIn), 7);
    expectBooksAgree();

    // Nothing listed: 库存同步 opens nothing and says why.
    testing_support::showActive(f);
    hooks.expectMessage(QStringLiteral("没有库存数量与结存数量不符的商品，不需要库存同步！"), ui::Ok, true);
    // A mouse click does nothing on a disabled button, while a direct call to the handler would
    // get past that. So this also shows that the button stays enabled for an empty list.
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnTb")), Qt::LeftButton);
    EXPECT_TRUE(hooks.allDone());
}

// Here the ledger is the side that is wrong. The synchronisation adds a row of 15 - 12 = 3 pieces
// to it, while the current stock and the goods total have to stay as they are.
TEST_F(StockTools, StockIntoTheLedgerWritesOneSynchronisationRowThatTheRecomputeKeeps)
{
    // The stock is right this time, and the book stock was off as well. The row is valued
    // at the goods' own average (2.5, the last opening's).
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=15,kc_zsl=20 where g_sn='10010001' and ck_sn='100001'"));
    // The goods total moves by the same 3 pieces, so 15 + 7 = 22 agrees with the stock rows.
    execSql(QStringLiteral("update jxc_goods set g_kc=g_kc+3 where g_sn='10010001'"));
    EXPECT_EQ(checkList(), QStringList{"10010001@100001"});
    stocktools::synchronise({{QStringLiteral("10010001"), QLatin1String(kOut)}}, stocktools::SyncWay::StockToLedger);
    EXPECT_TRUE(checkList().isEmpty());
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_zsl"), 15);
    // The row takes over the balance of 12 worth 30 and ends at 15 worth 30 + 3 x 2.5 = 37.5. Its
    // date is today, which puts it after the 2016 movements.
    EXPECT_EQ(val(QStringLiteral("select gl_flag||'/'||gl_djh||'/'||gl_kdrq||'/'||ghs_name||'/'||gl_note||'/'||gl_sl||'/'||"
                                 "gl_sqsl||'/'||gl_sqje||'/'||gl_kc||'/'||gl_pjjj||'/'||gl_kczje||'/'||ck_name||'/'||a_name "
                                 "from jxc_goodslist where ghs_name='同步'")),
              QStringLiteral("qc//%1/同步/库存同步/3.0/12.0/30.0/15.0/2.5/37.5/主仓库/admin").arg(today()));
    expectBooksAgree();

    // A recompute from any date keeps it, and the books still agree.
    stocktools::recompute(QStringLiteral("2016-03-09"), QString());
    // This row and the carry-forward row that corrupt() writes both have the flag qc and an empty
    // number, so the recompute cannot choose what to delete by those two columns alone.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_goodslist where ghs_name='同步'")), QStringLiteral("1"));
    EXPECT_TRUE(checkList().isEmpty());
    expectBooksAgree();
}

// With csSpck at 1 the quantity compared with the ledger is the book stock kc_zsl, and kc_sl may
// differ from it. Each of the four ways copies one of the three quantities onto another.
TEST_F(StockTools, WithTheGoodsIssueStepTheBookStockIsCheckedAndFourWaysAreOffered)
{
    csSpck = QStringLiteral("1");
    // A in the main warehouse: ledger 12, current stock 8, book stock 9
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=8,kc_zsl=9 where g_sn='10010001' and ck_sn='100001'"));
    // a current stock below the book stock is a sale not yet issued: no difference
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-1 where g_sn='10010002' and ck_sn='100001'"));
    TF_kccx_Hd* f = checkWindow();
    EXPECT_EQ(listed(f->grid), QStringList{"10010001@100001"});
    EXPECT_TRUE(f->grid->isColumnVisible(QStringLiteral("kc_zsl")));
    F_kccx_Hd = f;
    TF_Kccx_Tb* tb = ui::keptForm(F_Kccx_Tb);
    tb->formActivate();
    ASSERT_EQ(tb->comWay->count(), 4);
    EXPECT_EQ(tb->comWay->itemText(3), QStringLiteral("用帐面库存数量替换当前库存数量"));

    struct Case {
        stocktools::SyncWay way;
        const char* stockAfter;   // kc_sl/kc_zsl
        // A single column reads back as 12, while || in SQL turns a real number into the text
        // 12.0, so the two expected strings of a case differ in form.
        const char* ledgerKc;     // the last row's balance
    };
    // From 8 current, 9 book and 12 ledger, the first way sets the book stock to 12, the second
    // takes the ledger to 9, the third sets the book stock to 8 and the fourth the current stock
    // to 9. The goods total was not lowered with the stock, so it stays at 19 except in the
    // fourth, which sums 9 + 7.
    const Case cases[] = {
        {stocktools::SyncWay::LedgerToStock, "8.0/12.0", "12"},
        {stocktools::SyncWay::StockToLedger, "8.0/9.0", "9"},
        {stocktools::SyncWay::CurrentToBook, "8.0/8.0", "12"},
        {stocktools::SyncWay::BookToCurrent, "9.0/9.0", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.way));
        // Rolling back at the end of a pass gives the next case the same 8, 9 and 12 to start
        // from.
        db::Transaction undo(ADOConn());
        stocktools::synchronise({{QStringLiteral("10010001"), QLatin1String(kOut)}}, c.way);
        EXPECT_EQ(val(QStringLiteral("select kc_sl||'/'||kc_zsl from jxc_kcsp where g_sn='10010001' and ck_sn='100001'")),
                  QLatin1String(c.stockAfter));
        EXPECT_EQ(val(QStringLiteral("select gl_kc from jxc_goodslist where g_sn='10010001' and ck_sn='100001' "
                                     "order by gl_kdrq desc,id desc limit 1")),
                  QLatin1String(c.ledgerKc));
        EXPECT_TRUE(stocktools::bookStockMode());
        // the goods total follows the current stock it was given
        EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")),
                         c.way == stocktools::SyncWay::BookToCurrent ? 9 + 7 : 12 + 7);
        undo.rollback();
    }
}

TEST_F(StockTools, RecomputeOfOneWarehouseFromADateStartsFromTheBalanceBeforeIt)
{
    // Broken balances in both warehouses; the recompute from 2016-03-08 of the main warehouse
    // mends the main warehouse's rows from that date only.
    execSql(QStringLiteral("update jxc_goodslist set gl_kc=gl_kc+100 where g_sn='10010001' and gl_kdrq>='2016-03-08'"));
    // The quantities would give 20 here. Storing 0 makes it visible which balance the recompute
    // starts from.
    execSql(QStringLiteral("update jxc_goodslist set gl_kc=0 where gl_djh='CJ1'"));
    stocktools::recompute(QStringLiteral("2016-03-08"), QLatin1String(kOut));
    // the purchase before the start date keeps its broken balance and is not the start:
    // the row before the start date is, as stored
    EXPECT_EQ(val(QStringLiteral("select gl_kc from jxc_goodslist where gl_djh='CJ1'")), QStringLiteral("0"));
    // The run begins at the 0 stored in CJ1, the last row before the start date, and the sale of 4
    // leads to -4. Worked out from the quantities it would have been 20 and 16.
    EXPECT_EQ(val(QStringLiteral("select gl_sqsl||'/'||gl_kc from jxc_goodslist where gl_djh='XS2'")), QStringLiteral("0.0/-4.0"));
    // the branch was not touched
    EXPECT_EQ(val(QStringLiteral("select gl_kc from jxc_goodslist where g_sn='10010001' and ck_sn='100002' "
                                 "order by gl_kdrq desc,id desc limit 1")),
              QStringLiteral("107"));
    // from the beginning everything agrees again
    stocktools::recompute(QStringLiteral("2010-01-01"), QString());
    expectBooksAgree();
}

// A new cost has to reach three places: the stock row, the last ledger row with its value, and the
// goods' own average.
TEST_F(StockTools, AverageCostOfOneWarehouseOrOfAll)
{
    ScriptedHooks hooks;
    TF_Kccx* cx = ui::keptForm(F_Kccx);
    cx->formActivate();
    cx->comCk->selectSn(QLatin1String(kOut));
    // This is the grid's own dataset, held by reference. Positioning it chooses the goods the
    // dialog opens on, and reading it later shows the reloaded list.
    db::DataSet& q = *cx->cxGrid1->dataSet();
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    const QString before = books();

    // letters, a negative and 1e12 change nothing
    const std::pair<const char*, const char*> bad[] = {
        {"abc", "商品均价必须是数字，请重新输入！"}, {"-1", "商品均价不能为负数！"}, {"1e12", "商品均价不能大于999999999！"}};
    for (auto [text, message] : bad) {
        hooks.expectDialog(QStringLiteral("TF_Kccx_Jj"), [text](QDialog* d) {
            auto* jj = static_cast<TF_Kccx_Jj*>(d);
            jj->eJj->setText(QString::fromLatin1(text));
            jj->btnOkClick();
            return jj->result();
        });
        hooks.expectMessage(QString::fromUtf8(message), ui::Ok, true);
        cx->btnJjClick();
        EXPECT_EQ(books(), before) << text;
        // The dialog works on the current row, so the list is positioned again for the next round.
        ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    }

    // one warehouse: its cost, its last ledger row and the goods' stock-weighted average
    hooks.expectDialog(QStringLiteral("TF_Kccx_Jj"), [](QDialog* d) {
        auto* jj = static_cast<TF_Kccx_Jj*>(d);
        EXPECT_EQ(jj->lSn->text(), QStringLiteral("10010001"));
        EXPECT_EQ(jj->lCk->text(), QStringLiteral("主仓库"));
        EXPECT_EQ(jj->lCkSn->text(), QStringLiteral("100001"));
        EXPECT_EQ(jj->lJj->text(), QStringLiteral("2.500"));
        EXPECT_EQ(jj->eJj->text(), QStringLiteral("2.50"));
        jj->eJj->setText(QStringLiteral("2.8"));
        jj->btnOkClick();
        return jj->result();
    });
    cx->btnJjClick();
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_cbj"), 2.8);
    // 12 pieces at 2.8 are worth 33.6, so the value in the row has to change together with the
    // average.
    EXPECT_EQ(val(QStringLiteral("select gl_pjjj||'/'||gl_kczje from jxc_goodslist where g_sn='10010001' and ck_sn='100001' "
                                 "order by gl_kdrq desc,id desc limit 1")),
              QStringLiteral("2.8/33.6"));
    // (12 x 2.8 + 7 x 2.5) / 19 = 2.6894...
    EXPECT_EQ(val(QStringLiteral("select g_pjjj||'/'||g_cbj from jxc_goods where g_sn='10010001'")), QStringLiteral("2.689/2.689"));
    // the list came back on the goods
    EXPECT_EQ(q.fieldByName(QStringLiteral("g_sn")).asString(), QStringLiteral("10010001"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("cbjj")).asFloat(), 2.8);

    // all warehouses
    cx->comCk->selectSn(QStringLiteral("-1"));
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    hooks.expectDialog(QStringLiteral("TF_Kccx_Jj"), [](QDialog* d) {
        auto* jj = static_cast<TF_Kccx_Jj*>(d);
        // With all warehouses chosen the dialog holds -1 in place of a warehouse number, and the
        // new cost goes to both stock rows.
        EXPECT_EQ(jj->lCkSn->text(), QStringLiteral("-1"));
        jj->eJj->setText(QStringLiteral("3"));
        jj->btnOkClick();
        return jj->result();
    });
    cx->btnJjClick();
    EXPECT_EQ(val(QStringLiteral("select group_concat(kc_cbj) from jxc_kcsp where g_sn='10010001'")), QStringLiteral("3.0,3.0"));
    EXPECT_EQ(val(QStringLiteral("select g_pjjj||'/'||g_cbj from jxc_goods where g_sn='10010001'")), QStringLiteral("3.0/3.0"));
    // The inner selects find the id of the last ledger row of each warehouse by date and id. The
    // rows are ordered by ck_sn before they are joined, so the main warehouse's 12 x 3 = 36 stands
    // ahead of the branch's 7 x 3 = 21.
    EXPECT_EQ(val(QStringLiteral("select group_concat(gl_pjjj||'/'||gl_kczje) from (select * from jxc_goodslist l "
                                 "where id in (select (select id from jxc_goodslist x where x.g_sn=w.g_sn and "
                                 "x.ck_sn=w.ck_sn order by gl_kdrq desc,id desc limit 1) from (select distinct g_sn,ck_sn "
                                 "from jxc_goodslist where g_sn='10010001') w) order by ck_sn)")),
              QStringLiteral("3.0/36.0,3.0/21.0"));

    // a goods with no pieces anywhere follows its stock row's cost all the same, so
    // the order work comes in never decides it
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=0,kc_zsl=0 where g_sn='10010003'"));
    stocktools::setAverageCost(QStringLiteral("10010003"), QLatin1String(kOut), 7);
    EXPECT_DOUBLE_EQ(stock("10010003", kOut, "kc_cbj"), 7);
    // A stock-weighted average would divide by zero pieces here, so the goods take the cost 7 of
    // their stock row.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_pjjj from jxc_goods where g_sn='10010003'")), 7);
}

TEST_F(StockTools, TheStockQueryOpensTheCheckForTheAdministratorOnly)
{
    ScriptedHooks hooks;
    TF_Kccx* cx = ui::keptForm(F_Kccx);
    cx->formActivate();
    EXPECT_TRUE(cx->btnHd->isEnabled());
    hooks.expectDialog(QStringLiteral("TF_kccx_Hd"), [](QDialog*) { return int(QDialog::Rejected); });
    cx->btnHdClick();
    loginRSn = QStringLiteral("100002");
    // The button's state is set on activation, so the changed role shows after this call.
    cx->formActivate();
    EXPECT_FALSE(cx->btnHd->isEnabled());
    // A direct call gets past the disabled button, so the handler has to check the role itself. No
    // dialog is scripted for it.
    cx->btnHdClick();   // nothing opens
}

TEST_F(StockTools, Screenshots)
{
    corrupt();
    TF_kccx_Hd* f = checkWindow();
    EXPECT_LOOK(f, QStringLiteral("kccx_hd"),
        {"库存核对", "重新计算", "库存同步", "下表中列出的是库存数量与进销存统计表中的结存数量不符的信息。", "当前仓库",
         "请输入商品名称或编号或规格颜色或仓库名称：", "所在仓库", "当前库存", "结存数量"},
        {f->grid});
    ScriptedHooks hooks;
    // The lambda copies name because it runs after the loop has moved on. mid(3) cuts tf_ off the
    // lower-case name, which leaves kccx_js and kccx_tb.
    for (const char* name : {"TF_Kccx_Js", "TF_Kccx_Tb"})
        hooks.expectDialog(QLatin1String(name), [name](QDialog* d) {
            EXPECT_LOOK(d, QString::fromLatin1(name).toLower().mid(3),
                        QLatin1String(name) == QLatin1String("TF_Kccx_Js")
                            ? QStringList{"重新计算结存数据", "开始计算日期", "当前仓库", "重新计算进销存统计说明", "确定(F5)"}
                            : QStringList{"库存同步", "选择数据同步方式", "库存数据同步说明", "确定", "退出"});
            // Rejected leaves the books as corrupt() made them, so the list is not empty and
            // btnTbClick() opens its dialog instead of the message that nothing differs.
            return int(QDialog::Rejected);
        });
    f->btnJsClick();
    f->btnTbClick();
    TF_Kccx* cx = ui::keptForm(F_Kccx);
    cx->formActivate();
    // The cost dialog opens on the current goods, so the list must stand on 10010001 for that
    // number to appear in it.
    ASSERT_TRUE(cx->cxGrid1->dataSet()->locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    hooks.expectDialog(QStringLiteral("TF_Kccx_Jj"), [](QDialog* d) {
        EXPECT_LOOK(d, QStringLiteral("kccx_jj"),
            {"修改当前库存均价", "10010001", "商品编号：", "商品名称：", "仓库名称：", "当前均价：", "新均价：", "确定(F5)"});
        return int(QDialog::Rejected);
    });
    cx->btnJjClick();
}

} // namespace
