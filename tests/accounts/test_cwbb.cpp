#include "money_fixture.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "accounts/tf_cwbb.h"
#include "accounts/tf_cwbb_build.h"
#include "foundation/balances.h"
#include "platform/chart/chart.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

using money_test::MoneyTest;
using testing_support::ScriptedHooks;

namespace {

// "code|caption|amount of the period|amount to date" per row, or "code|caption|amount".
QStringList statement(db::DataSet& ds, bool period)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName("g_sn").asString() + "|" + ds.fieldByName("ts_note").asString() + "|" +
                   (period ? ds.fieldByName("ts_dj").asString() + "|" : QString()) + ds.fieldByName("ts_zje").asString();
    return out;
}

QStringList column(db::DataSet& ds, const QString& a, const QString& b)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(a).asString() + "|" + ds.fieldByName(b).asString();
    return out;
}

// A small shop in March 2025: sales and purchases in the money ledger (February
// before the month, April after it), expenses and income, cash and bank rows, stock
// and fixed assets. The figures the tests expect are worked out beside each row.
class Cwbb : public MoneyTest {
protected:
    void SetUp() override
    {
        MoneyTest::SetUp();
        execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_forbid) values "
                "('100002','书友会','SYH',0,0),('100003','已结清','YJQ',0,0),('100004','停用客户','TYKH',0,1)");
        struct L {
            const char* party;
            const char* side;
            const char* kind;
            const char* date;
            double yf, sf;
        } ledger[] = {
            // 普通客户: balance 0, 300, 300, 380, 280 by 31 March; 280 after April.
            {"100001", "kh", "XS", "2025-02-20", 300, 300},
            {"100001", "kh", "XS", "2025-03-05", 500, 200},
            {"100001", "kh", "XT", "2025-03-06", -50, -50},
            {"100001", "kh", "YS", "2025-03-07", 80, 0},
            {"100001", "kh", "SK", "2025-03-08", 0, 100},
            {"100001", "kh", "XS", "2025-04-02", 70, 70},
            // 书友会: 120, stamped with a time on the last day of the month.
            {"100002", "kh", "XS", "2025-03-31 18:00:00", 120, 0},
            // 已结清: money-ledger rows, balance 0.
            {"100003", "kh", "XS", "2025-03-09", 10, 10},
            // 停用客户: a balance of 5 but disabled.
            {"100004", "kh", "YS", "2025-03-09", 5, 0},
            // 普通供货商: 400, 800, 800, 830, 630.
            {"100001", "ghs", "CJ", "2025-02-10", 1000, 600},
            {"100001", "ghs", "CJ", "2025-03-09", 400, 0},
            {"100001", "ghs", "CT", "2025-03-10", -40, -40},
            {"100001", "ghs", "YF", "2025-03-11", 30, 0},
            {"100001", "ghs", "FK", "2025-03-12", 0, 200},
        };
        int n = 0;
        for (const L& l : ledger)
            execSql("insert into jxc_ysyfk (gl_djh,k_ghskh,k_type,k_djlx,k_rq,k_yfje,k_sfje,k_qcje,k_yhje,k_ljje,k_djtxt,u_sn,"
                    "a_name,k_note) values (?1,?2,?3,?4,?5,?6,?7,0,0,0,?8,'100001','admin','')",
                    {{QString(), QString::fromLatin1(l.kind) + QString::number(++n)},
                     {QString(), QString::fromLatin1(l.party)},
                     {QString(), QString::fromLatin1(l.side)},
                     {QString(), QString::fromLatin1(l.kind)},
                     {QString(), QString::fromLatin1(l.date)},
                     {QString(), l.yf},
                     {QString(), l.sf},
                     {QString(), QString::fromLatin1(l.kind) + "单"}});
        for (const char* kh : {"100001", "100002", "100003", "100004"})
            resetYsyfLjje(QString::fromLatin1(kh), "kh", "2010-01-01");
        resetYsyfLjje("100001", "ghs", "2010-01-01");

        // Income types by name: 收入 55 (45 in March), 租金 200; expense types: 费用 160
        // (60 in March, pending, counted all the same), 运费 25.
        execSql("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,fy_sc,fy_flag,fy_chk,u_sn,de_sn,fy_kmmc,fy_note) values "
                "('FY25021510001','2025-02-15','费用',-100,'费用','1','1','100001','100001','现金','二月'),"
                "('CJ25030310001','2025-03-03','运费',-25,'费用','1','1','100001','100001','现金','采购单运费'),"
                "('FY25032010001','2025-03-20','费用',-60,'费用','1','0','100001','100001','现金','水电'),"
                "('SR25032110001','2025-03-21','收入',45,'收入','2','1','100001','100001','工行帐号','废纸'),"
                "('SR25040510001','2025-04-05','收入',10,'收入','2','1','100001','100001','现金','四月'),"
                "('SR25032210001','2025-03-22','租金',200,'收入','2','1','100001','100001','不记入账户','柜台出租')");

        // Cash 1000, 1200, 1000 by 31 March (a pending row does not count); 工行 45;
        // 建行 only its opening 0; 农行 moves only in April.
        execSql("update jxc_xjyh set xj_rq='2025-01-01'");
        execSql("update jxc_xjyh set xj_je=1000 where xj_kmmc='现金'");
        execSql("insert into jxc_xjyh (gl_djh,xj_rq,xj_chk,xj_dlx,xj_je,xj_ljje,xj_kmmc) values "
                "('XS2','2025-03-05','1','商品销售',200,0,'现金'),"
                "('FK14','2025-03-12','1','付款单',-200,0,'现金'),"
                "('XC1','2025-03-20','0','现金银行付款',-999,0,'现金'),"
                "('XS6','2025-04-02','1','商品销售',70,0,'现金'),"
                "('SR25032110001','2025-03-21','1','收入收款',45,0,'工行帐号'),"
                "('XJ1','2025-04-03','1','现金银行收款',10,0,'农行帐号')");
        for (const char* a : {"现金", "工行帐号", "建行帐号", "农行帐号"})
            resetXjyhLjje(QString::fromUtf8(a), "2010-01-01");

        // Stock 10 × 12.5 + 4 × 30 = 245; fixed assets 5000 + 800 by 31 March.
        execSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj) values ('10010001','100001',10,12.5),('10010002','100001',4,30)");
        execSql("insert into jxc_zcmx (zc_rq,zc_je,zc_lx) values ('2025-01-10',5000,'期初资产'),"
                "('2025-03-15',800,'资产增加'),('2025-04-01',-300,'资产减少')");

        // For the pies and the monthly charts: slips 500 and returns -50; sales cost
        // (500 - 150) + (-50 - -15) = 315; profit 150 - 15 = 135 in March, a sale of a
        // deleted warehouse left out.
        execSql("insert into jxc_lsxsd (gl_djh,ls_yfje) values ('XS2',500)");
        execSql("insert into jxc_xsthd (gl_djh,th_yfje) values ('XT3',-50)");
        execSql("insert into jxc_goodslist (gl_flag,gl_kdrq,gl_zje,gl_lr,ck_sn) values "
                "('xs','2025-03-05',500,150,'100001'),('xt','2025-03-06',-50,-15,'100001'),"
                "('xs','2025-03-07',1000,1000,'999999'),('cj','2025-03-09',400,0,'100001')");
        // Another operator's statement rows.
        execSql("insert into jxc_tempspxf (g_sn,ts_note,ts_zje,a_name) values ('100','别人的',1,'other')");
        w = ui::keptForm(F_Cwbb);
        w->formActivate();
    }

    TF_Cwbb* w = nullptr;
};

TEST_F(Cwbb, BusinessStatementOfTheMonth)
{
    EXPECT_EQ(w->windowTitle(), "财务报表管理");
    w->showPage(1);
    EXPECT_EQ(w->tdate21()->text(), QDate::currentDate().toString("yyyy-MM-01"));
    w->tdate21()->setText("2025-03-01");
    w->tdate22()->setText("2025-03-31");
    w->btnSearch3Click();
    // Sales 500 - 50 + 80 + 120 + 10 + 5 in March (the sale at 18:00 on the last day
    // counts), 1035 with February's 300 and April's 70; purchases 400 - 40 + 30, 1390
    // with February; other income 45 + 200 (255 with April's 10), other expenses 60 + 25
    // (185 with February's 100).
    EXPECT_EQ(statement(w->business(), true), (QStringList{
                                                  "100|[收入类]|910|1290",
                                                  "101|  销售收入|665|1035",
                                                  "102|  其他收入|245|255",
                                                  "102101|    收入|45|55",
                                                  "102102|    租金|200|200",
                                                  "200|[支出类]|475|1575",
                                                  "201|  采购成本|390|1390",
                                                  "202|  其他费用|85|185",
                                                  "202101|    费用|60|160",
                                                  "202102|    运费|25|25",
                                                  "300|[总利润]|435|-285",
                                              }));
    EXPECT_EQ(val("select count(*) from jxc_tempspxf where a_name='other'"), "1");

    // The lower grid: the ledger rows of 销售收入 by plain dates (the 18:00 sale falls
    // outside), a type's register rows, and the totals leave it as it was.
    ASSERT_TRUE(w->business().locate("g_sn", "101"));
    w->businessRowClick(w->business().currentRow());
    EXPECT_EQ(w->businessRows().recordCount(), 5);
    EXPECT_EQ(w->cxGrid4View()->sum("je"), 160);
    ASSERT_TRUE(w->business().locate("g_sn", "202101"));
    w->businessRowClick(w->business().currentRow());
    EXPECT_EQ(column(w->businessRows(), "sm", "je"), QStringList{"费用|-60"});
    ASSERT_TRUE(w->business().locate("g_sn", "300"));
    w->businessRowClick(w->business().currentRow());
    EXPECT_EQ(column(w->businessRows(), "sm", "je"), QStringList{"费用|-60"});
    ASSERT_TRUE(w->business().locate("g_sn", "102"));
    w->businessRowClick(w->business().currentRow());
    EXPECT_EQ(column(w->businessRows(), "sm", "je"), (QStringList{"租金|200", "收入|45"}));

    // Printed: the statement and its period.
    const QString pdf = folder->path() + "jyqk.pdf";
    {
        ScriptedHooks h;
        h.expectDialog("TF_Preview", [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        w->btn_PrinClick();
    }
    const QString text = testing_support::pdfText(pdf);
    for (const char* s : {"经营情况表", "2025-03-01", "2025-03-31", "[总利润]", "435.00", "-285.00", "其他费用", "1290.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    if (!qEnvironmentVariableIsEmpty("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/tf_cwbb_print.png");
    w->resize(1000, 640);
    testing_support::saveScreenshot(w, "tf_cwbb_business");

    // Closing empties this operator's rows only.
    w->close();
    EXPECT_EQ(val("select group_concat(a_name) from jxc_tempspxf"), "other");
}

TEST_F(Cwbb, BalanceSheetAtTheEndOfTheMonth)
{
    w->showPage(2);
    EXPECT_EQ(w->tdate31()->text(), ui::todayText());
    w->tdate31()->setText("2025-03-31");
    w->btnSearch4Click();
    EXPECT_EQ(w->lblDay()->text(), "2025-03-31 23:59:59");
    // 245 + 5800 + 1000 + 45 + 400 (普通客户 280, 书友会 120, 停用客户 5 are customers
    // too: 405); the payable 630 is both rows 201 and 200. 农行 has no row up to the day.
    EXPECT_EQ(statement(w->balance(), false), (QStringList{
                                                  "100|[资产合计]|7495",
                                                  "101|  库存商品总值|245",
                                                  "102|  固定资产总值|5800",
                                                  "103|  现金|1000",
                                                  "104|  全部银行合计|45",
                                                  "1041|    工行帐号|45",
                                                  "1042|    建行帐号|0",
                                                  "109|  应收款合计|405",
                                                  "200|[负债合计]|630",
                                                  "201|  应付款合计|630",
                                              }));
    w->resize(800, 480);
    testing_support::saveScreenshot(w, "tf_cwbb_balance");
    const QString pdf = folder->path() + "zcfz.pdf";
    {
        ScriptedHooks h;
        h.expectDialog("TF_Preview", [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        w->btn_PrinClick();
    }
    EXPECT_TRUE(testing_support::pdfText(pdf).contains("7495.00"));
}

// 应收应付表: parties with a balance, found by code, name or short code; their rows.
TEST_F(Cwbb, PartiesAndTheirLedgerRows)
{
    w->tdate11()->setText("2025-03-01");
    w->tdate12()->setText("2025-03-31");
    w->btnSearch1Click();
    // Suppliers sort before customers by the type's text; 已结清 (0) and 停用客户 are left out.
    EXPECT_EQ(column(w->parties(), "dw_name", "dw_type"),
              (QStringList{"普通供货商|供货商", "普通客户|客户", "书友会|客户"}));
    EXPECT_EQ(w->cxGrid1View()->sum("ysje"), 400);
    EXPECT_EQ(w->cxGrid1View()->sum("yfje"), 630);
    EXPECT_EQ(w->lblDw()->text(), "普通供货商");
    EXPECT_EQ(w->partyRows().recordCount(), 4);
    ASSERT_TRUE(w->parties().locate("dw_name", "普通客户"));
    w->btnSearch2Click();
    EXPECT_EQ(w->lblDw()->text(), "普通客户");
    EXPECT_EQ(column(w->partyRows(), "k_rq", "gl_djh"),
              (QStringList{"2025-03-08|SK5", "2025-03-07|YS4", "2025-03-06|XT3", "2025-03-05|XS2"}));
    w->comDjgl()->setCurrentIndex(1);   // only rows still owed
    EXPECT_EQ(w->partyRows().recordCount(), 3);
    w->comDjgl()->setCurrentIndex(2);
    EXPECT_EQ(column(w->partyRows(), "k_rq", "gl_djh"), QStringList{"2025-03-06|XT3"});
    EXPECT_EQ(w->cxGrid2View()->footerText("k_rq"), "记录数：1");

    // The search matches the beginning of the code, name or short code; wildcards are text.
    for (auto [key, count] : std::initializer_list<std::pair<const char*, int>>{{"syh", 1}, {"书友", 1}, {"1000", 3},
                                                                                {"00", 0}, {"%", 0}, {"_", 0}}) {
        w->tKey()->setText(QString::fromUtf8(key));
        w->btnSearch1Click();
        EXPECT_EQ(w->parties().recordCount(), count) << key;
    }
    EXPECT_TRUE(w->lblDw()->text().isEmpty()) << "no party listed";
    w->tKey()->clear();
    w->btnSearch1Click();
    ASSERT_TRUE(w->parties().locate("dw_name", "普通客户"));
    w->comDjgl()->setCurrentIndex(0);
    const QString pdf = folder->path() + "mx.pdf";
    {
        ScriptedHooks h;
        h.expectDialog("TF_Preview", [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        w->btn_PrinMxClick();
    }
    const QString text = testing_support::pdfText(pdf);
    for (const char* s : {"应收应付明细表", "普通客户", "应付合计：530.00", "实付合计：250.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    w->resize(1000, 640);
    testing_support::saveScreenshot(w, "tf_cwbb_parties");
}

// The pies over all dates and the monthly charts, with the bar and line styles.
TEST_F(Cwbb, Charts)
{
    w->showPage(3);
    chart::ChartView* pie = w->pieChart();
    EXPECT_EQ(pie->title(), "收入类饼图");
    EXPECT_EQ(pie->labels(), (QStringList{"销售收入", "收入", "租金"}));
    EXPECT_EQ(pie->values(), (QList<double>{450, 55, 200}));
    EXPECT_TRUE(pie->legendVisible());
    EXPECT_EQ(pie->seriesCount(), 1);
    w->resize(1000, 640);
    testing_support::saveScreenshot(w, "tf_cwbb_pie");
    w->showChart(1);
    EXPECT_EQ(pie->labels(), (QStringList{"销售成本", "费用", "运费"}));
    EXPECT_EQ(pie->values(), (QList<double>{315, 160, 25}));
    EXPECT_EQ(statement(w->pie(), false).first(), "201|销售成本|315");

    w->showChart(2);
    EXPECT_TRUE(pie->isHidden());
    EXPECT_EQ(w->year1()->value(), QDate::currentDate().year());
    EXPECT_EQ(w->month1()->currentText() + w->month2()->currentText(), "0112");
    w->year1()->setValue(2025);
    w->year2()->setValue(2025);
    w->btnTjClick();
    chart::ChartView* m = w->monthChart();
    EXPECT_EQ(m->kind(), chart::Kind::Bar);
    EXPECT_EQ(m->title(), "按月的利润图");
    EXPECT_FALSE(m->legendVisible());
    EXPECT_EQ(m->labels(), QStringList{"2025-03"});
    EXPECT_EQ(m->values(), QList<double>{135});
    w->showChart(3);
    w->year1()->setValue(2025);
    w->year2()->setValue(2025);
    w->btnTjClick();
    EXPECT_EQ(m->labels(), (QStringList{"2025-02", "2025-03"}));
    EXPECT_EQ(m->values(), (QList<double>{100, 85}));
    testing_support::saveScreenshot(w, "tf_cwbb_bars");
    w->setBarStyle(false);
    EXPECT_EQ(m->kind(), chart::Kind::Line);
    EXPECT_EQ(m->values(), (QList<double>{100, 85}));
    EXPECT_EQ(m->seriesCount(), 1);
    testing_support::saveScreenshot(w, "tf_cwbb_line");
}

// A shop without expenses or income: the fixed rows only, the profit their difference.
TEST_F(Cwbb, EmptyRegister)
{
    execSql("delete from jxc_yyfy");
    cwbb::buildBusinessStatement("2025-03-01", "2025-03-31");
    db::DataSet& q = DM().QueryTmp2;
    openQuerySql(q, "select * from jxc_tempspxf where a_name='admin' order by g_sn");
    EXPECT_EQ(statement(q, true), (QStringList{"100|[收入类]|665|1035", "101|  销售收入|665|1035", "102|  其他收入|0|0",
                                               "200|[支出类]|390|1390", "201|  采购成本|390|1390", "202|  其他费用|0|0",
                                               "300|[总利润]|275|-355"}));
    q.close();
}

// Emptying the work table can fail (a full disk): the error is shown and the window
// still closes, instead of the error escaping the close.
TEST_F(Cwbb, FailedWorkTableClearOnCloseIsShown)
{
    cwbb::buildBusinessStatement("2025-03-01", "2025-03-31");
    execSql("create trigger fail_clear before delete on jxc_tempspxf begin select raise(abort,'disk full'); end");
    testing_support::ScriptedHooks hooks;
    hooks.expectMessage(QStringLiteral("disk full"));
    EXPECT_TRUE(w->formCloseQuery());
    execSql("drop trigger fail_clear");
}

} // namespace
