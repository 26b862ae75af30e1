// Documents that move a month row straight (opening stock, loss, transfer, stock-take) while
// the row waits for the till's moves, after the till held the file at the idle moment
// that should have settled it: the row ends as the stock right after its posting plus
// the document's goods, which is the warehouse's stock when the till sold nothing since.
#include "inventory_fixture.h"
#include "../support/scripted_hooks.h"
#include "inventory/bsby_post.h"
#include "inventory/kcdb_post.h"
#include "inventory/kcpd_post.h"
#include "inventory/qcjz_post.h"
#include "../support/month_rows_wait.h"
#include "../support/statements_run.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <functional>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

class MonthRowDirect : public InventoryTest {
protected:
    static QString row(const QString& m)
    {
        return val(QStringLiteral("select js_sl||' | '||js_zje from jxc_kcjs where js_rq=?1 and ck_sn='100001'"), {p(m)});
    }
    static QString fullSum()
    {
        return val(QStringLiteral("select round3(sum(kc_sl),6)||' | '||round3(sum(kc_sl*kc_cbj),6) from jxc_kcsp "
                                  "where ck_sn='100001'"));
    }
    static void idleUntilSettled() { testing_support::idleUntilMonthRowsSettled(); }
};

TEST_F(MonthRowDirect, DocumentsMovingTheRowStraightAreKeptWhenTheTillsMovesArrive)
{
    const QString thisMonth = today().left(7);
    struct Case {
        const char* document;
        QString month;
        std::function<void()> post;
    };
    const Case cases[] = {
        {"opening stock", thisMonth,
         [] {
             ASSERT_TRUE(qcjz::addOpening(QStringLiteral("10010003"), QLatin1String(kOut), QStringLiteral("主仓库"), 5, 2));
         }},
        {"loss", QStringLiteral("2016-03"),
         [] {
             execSql(QStringLiteral("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,bs_status,u_sn,bs_note,a_name) "
                                    "values ('BS16031010001','100001','2016-03-10',0,'100001','','admin')"));
             execSql(QStringLiteral("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) "
                                    "values ('BS16031010001','10010002',2,4,8,'admin')"));
             bsby::checkDJ(QStringLiteral("BS16031010001"));
         }},
        {"transfer", QStringLiteral("2016-03"),
         [] {
             execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
                                    "values ('DB16031010001','100001','100002','2016-03-10',0,'100001','','admin')"));
             execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) "
                                    "values ('DB16031010001','10010002',4,4,16,'admin')"));
             kcdb::checkDj(QStringLiteral("DB16031010001"));
         }},
        {"stock-take", QStringLiteral("2016-03"),
         [] {
             execSql(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_rq,pd_note,pd_status,ck_sn,u_sn,a_name) "
                                    "values ('PD16031000001','2016-03-10','',0,'100001','100001','admin')"));
             // 17 on the books, 20 counted: 3 over at 4
             execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,pd_dj,pd_zje,kc_sl,kc_zsl,a_name) "
                                    "values ('PD16031000001','10010002',20,4,12,17,17,'admin')"));
             kcpd::checkDj(QStringLiteral("PD16031000001"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        TearDown();
        SetUp();
        ScriptedHooks hooks;
        for (const char* g : {"10010001", "10010002", "10010003"})
            goods(g);
        opening("10010001", kOut, 10, 2);
        opening("10010002", kOut, 20, 4);
        updateKcjs(c.month);
        updateCkKcjs(QLatin1String(kOut), c.month);
        ASSERT_EQ(row(c.month), QStringLiteral("30.0 | 100.0"));

        db::Database till;
        till.open(ADOConn().path(), false);
        till.exec(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-1 where g_sn='10010001' and ck_sn='100001'"));
        {
            db::Transaction tr(ADOConn());
            execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-3 where g_sn='10010002' and ck_sn='100001'"));
            updateCkKcjs(QLatin1String(kOut), c.month);
            tr.commit();
        }
        till.exec(QStringLiteral("begin immediate"));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        till.exec(QStringLiteral("commit"));
        c.post();
        idleUntilSettled();
        EXPECT_EQ(row(c.month), fullSum());
        EXPECT_NE(fullSum(), QStringLiteral("26.0 | 86.0"));
    }
}

// A loss report moves its month row line by line inside its one transaction: once the
// session's stock totals exist (after any earlier posting) no line opens a savepoint
// of its own, so what a line costs does not depend on what the session did before.
TEST_F(MonthRowDirect, ALinesMoveOfTheMonthRowOpensNoSavepointInsideAPosting)
{
    updateKcjs(QStringLiteral("2016-03"));
    updateCkKcjs(QStringLiteral("100001"), QStringLiteral("2016-03"));   // an earlier posting's step
    const char* goods[] = {"10010001", "10010002", "10010003"};
    QList<int> savepoints;
    for (int lines : {1, 3}) {
        const QString djh = QStringLiteral("BS1603100000%1").arg(lines);
        execSql(QStringLiteral("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,bs_status,u_sn,bs_note,a_name) "
                               "values (?1,'100001','2016-03-10',0,'100001','','admin')"),
                {p(djh)});
        for (int i = 0; i < lines; ++i)
            execSql(QStringLiteral("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) "
                                   "values (?1,?2,1,4,4,'admin')"),
                    {p(djh), p(QLatin1String(goods[i]))});
        testing_support::StatementsRun run;
        bsby::checkDJ(djh);
        savepoints << run.count(QStringLiteral("savepoint"));
    }
    EXPECT_EQ(savepoints.at(1), savepoints.at(0)) << "savepoints of a 1-line and a 3-line report";
    EXPECT_EQ(row(QStringLiteral("2016-03")), fullSum());
}

} // namespace
