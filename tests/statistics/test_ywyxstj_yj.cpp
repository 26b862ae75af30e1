// The performance page of the salesman sales statistics: the commission rule on small
// cases, and on the small shop each salesperson's sales, returns, collections and what is
// still owed, per customer, and the chart of the sales.
#include "../support/pdf_text.h"
#include "accounts/skfk_post.h"
#include "foundation/dcomm.h"
#include "foundation/excel_install.h"
#include "foundation/globals.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shop_fixture.h"
#include "statistics/tf_ywyxstj.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

using namespace stats_test;

namespace {

db::Params args(const QList<QVariant>& values)
{
    db::Params ps;
    for (const QVariant& v : values)
        ps.append({QString(), v});
    return ps;
}

class YwyxstjYjTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        w = ui::keptForm(F_Ywyxstj);
        w->formActivate();
    }
    // The performance page over March.
    void showMarch()
    {
        w->showPage(TF_Ywyxstj::PerformancePage);
        w->periodBar(TF_Ywyxstj::PerformancePage)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
        w->btnSearch2Click();
    }
    static void addUser(const QString& sn, const QString& name, const QVariant& tc)
    {
        execSql(QStringLiteral("insert into jxc_user (u_sn,u_name,u_jm,u_tc,u_cg,u_xs,u_kc) values (?,?,'',?,1,1,0)"),
                args({sn, name, tc}));
    }
    static void addGoods(const QString& sn, int tclb, const QVariant& tc)
    {
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,gc_cid,dw_name,gg_name,color_name,g_jj,g_sj,"
                               "g_kc,g_pjjj,g_jy,g_cgpl,g_xspl,g_scjj,ghs_sn,g_tclb,g_tc) values "
                               "(?,?,'','1002',5,'本','','',10,20,0,0,0,0,0,0,'',?,?)"),
                args({sn, QStringLiteral("提成书") + sn.right(2), tclb, tc}));
    }
    // A receivable registration (YS) or a collection (SK) of a customer, audited.
    static void registration(const QString& kind, const QString& djh, const QString& date, const QString& customer,
                             const QString& user, double amount)
    {
        const bool cash = kind == QLatin1String("SK");
        execSql(QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_yhje,k_qcje,k_ljje,k_flag,"
                               "k_type,k_djlx,k_djtxt,k_note,k_check,k_checker,k_chkrq,u_sn,a_name,k_ghskh) "
                               "values (?,?,?,?,?,0,0,0,?,'kh',?,'','',0,'','',?,'admin',?)"),
                args({djh, date, cash ? QStringLiteral("现金") : QStringLiteral("应收款"), cash ? 0.0 : amount,
                      cash ? amount : 0.0, cash ? -1 : 1, kind, user, customer}));
        ASSERT_TRUE(cash ? checkSkd(djh) : checkYskdj(djh)) << djh.toStdString();
    }
    // The performance row of a salesperson.
    QString perf(const QString& uSn, const char* field) const
    {
        db::DataSet& ds = *w->cxGrid4->dataSet();
        for (int r = 0; r < ds.rowCount(); ++r)
            if (ds.cellText(r, ds.fieldIndex(QStringLiteral("u_sn"))) == uSn)
                return ds.cellText(r, ds.fieldIndex(QLatin1String(field)));
        ADD_FAILURE() << "no row for " << uSn.toStdString();
        return {};
    }
    TF_Ywyxstj* w = nullptr;
};

} // namespace

// The staff rate on what was collected, less the sales of goods that carry their own
// commission; those earn their own, gifts earn none. One salesperson and goods per case.
TEST_F(YwyxstjYjTest, CommissionRule)
{
    struct Case {
        const char* what;
        int tclb;            // the goods' own kind
        QVariant gTc;        // the goods' own rate
        QVariant uTc;        // the salesperson's percentage
        std::vector<Line> lines;
        double tcje;
    };
    const Case cases[] = {
        {"by percentage of the amount: (1000 - 1000) x 2% + 1000 x 5%", 2, 5, 2, {{"", 10, 100}}, 50},
        {"no own commission: 500 x 3%", 0, 0, 3, {{"", 5, 100}}, 15},
        {"per unit; the gift unit earns nothing", 1, 2, 10, {{"", 5, 20, 8}, {"", 2, 0, 8, 0, "(赠品)"}}, 10},
        {"by profit; the gift's cost lowers nothing", 3, 10, 4, {{"", 5, 30, 20}, {"", 1, 0, 20, 0, "(赠品)"}}, 5},
        {"goods without a rate add nothing but leave the base", 2, QVariant(), 10, {{"", 2, 50}}, 0},
    };
    int n = 0;
    std::vector<QString> users;
    std::vector<std::string> goods;
    for (const Case& c : cases) {
        ++n;
        const QString u = QStringLiteral("2000%1").arg(n, 2, 10, QLatin1Char('0'));
        goods.push_back(QStringLiteral("1002009%1").arg(n).toStdString());
        addUser(u, QStringLiteral("员工%1").arg(n), c.uTc);
        addGoods(QString::fromStdString(goods.back()), c.tclb, c.gTc);
        // never bought: the goods leave at their own average, the cost the lines name
        execSql(QStringLiteral("update jxc_goods set g_pjjj=? where g_sn=?"),
                args({c.lines.front().cbj, QString::fromStdString(goods.back())}));
        std::vector<Line> lines = c.lines;
        for (Line& l : lines)
            l.g = goods.back().c_str();
        sale({QStringLiteral("XS1603%1%2").arg(10 + n).arg(10001), QStringLiteral("2016-03-%1").arg(10 + n),
              QStringLiteral("100002"), QStringLiteral("100001"), u, lines});
        users.push_back(u);
    }
    // a pending slip's gift line changes nothing
    execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_hkje,ls_status,"
                           "a_name) values ('XS16032010001','100002','100001',?,'2016-03-20',0,0,0,0,0,'admin')"),
            args({users[2]}));
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_je,ls_zje,ls_cbj,ls_zcb,t_zp) "
                           "values ('XS16032010001',?,'admin',0,3,0,0,8,24,'(赠品)')"),
            args({QString::fromStdString(goods[2])}));
    showMarch();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(perf(users[i], "tcje").toDouble(), cases[i].tcje, 1e-9) << cases[i].what;

    // an empty staff rate gives an empty commission
    addUser(QStringLiteral("200099"), QStringLiteral("无提成"), QVariant());
    w->btnSearch2Click();
    EXPECT_EQ(perf(QStringLiteral("200099"), "tcje"), QString());
}

// Every salesperson has a row; sales, returns, collections and registrations of the month
// add up as the documents say, per salesperson and per customer; the chart shows the table.
TEST_F(YwyxstjYjTest, PerformanceAndCustomers)
{
    buildShop();
    // sold on account: 36 due, 10 received
    sale({QStringLiteral("XS16031510001"), QStringLiteral("2016-03-15"), QStringLiteral("100002"), QStringLiteral("100001"),
          QStringLiteral("100002"), {{"10010001", 1, 36, 20}}, 10});
    registration(QStringLiteral("YS"), QStringLiteral("YS16031610001"), QStringLiteral("2016-03-16"), QStringLiteral("100002"),
                 QStringLiteral("100002"), 100);
    registration(QStringLiteral("SK"), QStringLiteral("SK16031710001"), QStringLiteral("2016-03-17"), QStringLiteral("100003"),
                 QStringLiteral("100001"), 40);
    registration(QStringLiteral("SK"), QStringLiteral("SK16041710001"), QStringLiteral("2016-04-17"), QStringLiteral("100003"),
                 QStringLiteral("100001"), 7);   // April: not in the month
    execSql(QStringLiteral("update jxc_user set u_tc=? where u_sn='100001'"), args({5}));
    execSql(QStringLiteral("update jxc_user set u_tc=? where u_sn='100002'"), args({2}));
    addUser(QStringLiteral("100003"), QStringLiteral("王五"), 1);   // no business
    showMarch();

    // What the documents say, per salesperson: slips as due and received, returns as refunded.
    struct Expect {
        double yfje = 0, thje = 0, sfje = 0, wfje = 0;
    };
    QMap<QString, Expect> want;
    const Pick march = kinds({QStringLiteral("xs"), QStringLiteral("xt")});
    for (const Posted& p : posted)
        if (march(p)) {
            Expect& e = want[p.user];
            (p.flag == QLatin1String("xs") ? e.yfje : e.thje) += p.flag == QLatin1String("xs") ? p.zje : -p.zje;
        }
    want[QStringLiteral("100002")].sfje = want[QStringLiteral("100002")].yfje - 36 + 10 - 100;
    want[QStringLiteral("100002")].wfje = 100 + 26;
    want[QStringLiteral("100001")].sfje = want[QStringLiteral("100001")].yfje - want[QStringLiteral("100001")].thje + 40;
    want[QStringLiteral("100001")].wfje = -40;
    want[QStringLiteral("100003")];
    ASSERT_EQ(w->cxGrid4->visibleRowCount(), 3);
    EXPECT_EQ(w->cxGrid4->footerText(QStringLiteral("u_name")), QStringLiteral("业务员数量:3"));
    const QMap<QString, double> rate{{QStringLiteral("100001"), 5}, {QStringLiteral("100002"), 2}, {QStringLiteral("100003"), 1}};
    for (auto it = want.begin(); it != want.end(); ++it) {
        const std::string who = it.key().toStdString();
        EXPECT_NEAR(perf(it.key(), "yfje").toDouble(), it->yfje, 1e-6) << who;
        EXPECT_NEAR(perf(it.key(), "thje").toDouble(), it->thje, 1e-6) << who;
        EXPECT_NEAR(perf(it.key(), "hjje").toDouble(), it->yfje - it->thje, 1e-6) << who;
        EXPECT_NEAR(perf(it.key(), "sfje").toDouble(), it->sfje, 1e-6) << who;
        EXPECT_NEAR(perf(it.key(), "wfje").toDouble(), it->wfje, 1e-6) << who;
        // the shop's goods carry no commission of their own
        EXPECT_NEAR(perf(it.key(), "tcje").toDouble(), it->sfje * rate[it.key()] / 100, 1e-6) << who;
    }

    // 李四's customers: every customer listed, those not served with zeros
    w->cxGrid4->setCurrentViewRow(1);
    EXPECT_EQ(w->ywmx->text(), QStringLiteral("李四"));
    db::DataSet& kh = *w->cxGrid5->dataSet();
    EXPECT_EQ(kh.rowCount(), val(QStringLiteral("select count(*) from jxc_khxx")).toInt());
    EXPECT_EQ(w->cxGrid5->footerText(QStringLiteral("kh_name")), QStringLiteral("客户合计：3"));
    const auto customerTotals = [&](const QString& uSn) {
        Totals hj;
        for (const Posted& p : posted)
            if (march(p) && p.user == uSn)
                hj[p.party] += p.zje;
        return hj;
    };
    Totals hj = customerTotals(QStringLiteral("100002"));
    hj[QStringLiteral("100001")] += 0;
    expectTotals(actual(kh, QStringLiteral("kh_sn"), QStringLiteral("hjje")), hj, "hjje");
    Totals wf{{QStringLiteral("100001"), 0}, {QStringLiteral("100002"), 126}, {QStringLiteral("100003"), 0}};
    expectTotals(actual(kh, QStringLiteral("kh_sn"), QStringLiteral("wfje")), wf, "wfje");
    EXPECT_NEAR(w->cxGrid5->sum(QStringLiteral("sfje")), want[QStringLiteral("100002")].sfje, 1e-6);

    // one salesperson
    w->comUser1->selectText(QStringLiteral("李四"));
    w->btnSearch2Click();
    ASSERT_EQ(w->cxGrid4->visibleRowCount(), 1);
    EXPECT_EQ(perf(QStringLiteral("100002"), "u_name"), QStringLiteral("李四"));

    // the chart: a bar per salesperson with its sales, the table hidden
    w->comUser1->setCurrentIndex(0);
    w->rTbClick();
    EXPECT_TRUE(w->RzPanel_Tx->isVisibleTo(w));
    EXPECT_FALSE(w->RzPanel_Bg->isVisibleTo(w));
    EXPECT_EQ(w->DBChart_Tjh->kind(), chart::Kind::Bar);
    EXPECT_EQ(w->DBChart_Tjh->points(), chart::pointsOf(*w->cxGrid4->dataSet(), QStringLiteral("u_name"), QStringLiteral("yfje")));
    EXPECT_EQ(w->DBChart_Tjh->points().size(), 3);
    EXPECT_FALSE(w->DBChart_Tjh->legendVisible());
    EXPECT_EQ(w->DBChart_Tjh->title(), QStringLiteral("员工销售额分析"));

    // each change to the page starts it afresh: this month, every salesperson, the table
    w->showPage(TF_Ywyxstj::DetailPage);
    w->showPage(TF_Ywyxstj::PerformancePage);
    EXPECT_TRUE(w->rBg->isChecked());
    EXPECT_TRUE(w->RzPanel_Bg->isVisibleTo(w));
    EXPECT_EQ(w->comUser1->currentText(), QStringLiteral("所有员工"));
}

TEST_F(YwyxstjYjTest, PrintExportAndBackToTheDocuments)
{
    buildShop();
    showMarch();
    const QString pdf = folder->path() + QStringLiteral("yj.pdf");
    hooks->expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    w->btn_Prin2Click();
    const QString text = testing_support::pdfText(pdf);
    for (const QString& want : {QStringLiteral("业务员业绩统计"), QStringLiteral("销售商品往来金额"), QStringLiteral("结账金额"),
                                QStringLiteral("员工提成"), QStringLiteral("已收回金额"), QStringLiteral("2016-03-31")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
    if (!qEnvironmentVariableIsEmpty("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf),
                    qEnvironmentVariable("JXC_SCREENSHOT_DIR") + QStringLiteral("/ywyxstj_yj_print.png"));

    excel::install();
    const QString file = folder->path() + QStringLiteral("yj");
    hooks->expectFile(file);
    w->btn_Export2Click();
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".xlsx")));
    // the menu's export is the first page's goods rows: none shown, nothing asked
    w->btnRExcelClick();
    EXPECT_TRUE(hooks->allDone());
    w->btn_Chakan2Click();
    EXPECT_EQ(w->page(), TF_Ywyxstj::DetailPage);
    EXPECT_EQ(w->subPage(), TF_Ywyxstj::DocsTab);
}

// A preset sets the pair of the page it is chosen on and runs that page's statistics; F2
// is the first page's statistics on either page.
TEST_F(YwyxstjYjTest, PresetsAndKeysFollowTheirPage)
{
    buildShop();
    showMarch();
    w->presetClick(lists::Preset::AllTime);
    EXPECT_EQ(w->periodBar(TF_Ywyxstj::PerformancePage)->beginText(), QStringLiteral("2010-01-01"));
    const Pick all = kinds({QStringLiteral("xs")}, QStringLiteral("2010-01-01"), ui::todayText());
    EXPECT_NEAR(w->cxGrid4->sum(QStringLiteral("yfje")), sum(all, &Posted::zje), 1e-6);
    EXPECT_NE(w->periodBar(TF_Ywyxstj::DetailPage)->beginText(), QStringLiteral("2010-01-01"));

    w->periodBar(TF_Ywyxstj::DetailPage)->setPeriod(QDate(2016, 4, 1), QDate(2016, 4, 30));
    w->pressKey(Qt::Key_F2);
    EXPECT_EQ(w->page(), TF_Ywyxstj::PerformancePage);
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 1);   // April's one slip
}
