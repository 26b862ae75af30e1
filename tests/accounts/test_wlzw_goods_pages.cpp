// The statement windows' pages that total a period per goods (供货商供货情况,
// 供货商商品销售情况, 客户消费情况表) sum before they look goods and parties up: they must
// list exactly what the row-by-row statements they replaced list, over rows entered out of
// date order, goods and parties deleted or held twice, warehouses bound to the operator,
// and keys holding % and _; and read the ledger by the index their plan is built on.
#include "wlzw_fixture.h"
#include "wlzw_row_by_row.h"
#include "../support/query_rows.h"

#include "accounts/tf_wlzwghs.h"
#include "accounts/tf_wlzwghs_ghsgh.h"
#include "accounts/tf_wlzwkh.h"
#include "accounts/tf_wlzwkh_cx.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>

using namespace wlzw_test;

namespace {

class WlzwGoodsPages : public WlzwTest {
protected:
    void SetUp() override
    {
        WlzwTest::SetUp();
        // Goods of 普通供货商 with % and _ in the name, one disabled, one code held three times
        // (once for 普通供货商, twice for a supplier whose code is held twice);
        // one of a supplier that is gone; suppliers and customers with % and _, and a
        // supplier and a customer code held twice.
        execSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_kc,g_bz,ghs_sn,g_jy) values "
                "('10010002','书_乙%','SY','本',3,'','100001',0),"
                "('10010003','重号书','CHS','本',1,'备注','100001',0),"
                "('10010003','重号书','CHS','本',1,'备注','100003',0),"
                "('10010003','重号书','CHS','本',1,'备注','100003',0),"
                "('10010004','停用书','TYS','本',0,'','100001',1),"
                "('10010005','无主书','WZS','本',0,'','100077',0),"
                "('10010006','丙书','BS','本',0,'','100002',0)");
        execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values "
                "('100002','A_B%书局','AB%',0),('100003','重号书局','CHSJ',0),('100003','重号书局','CHSJ',0)");
        // sixty suppliers with nothing delivered, so that one supplier is a small share of all
        for (int i = 0; i < 60; ++i)
            execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values (?1,'闲置商号'||?1,'XZ',0)",
                    {{QString(), QString::number(200000 + i)}});
        execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid) values "
                "('100003','C_D%书店','CD%',0),('100004','重号客户','CHKH',0),('100004','重号客户','CHKH',0)");
        // a second warehouse bound to operator 100002
        execSql("insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100002','二号仓库','100002,')");
        // Rows entered after the postings but dated before them and around the month's
        // ends, of every goods, party and warehouse above, and of goods, parties and a
        // warehouse that are gone; and one at the year's end, so that March is a short
        // part of the ledger.
        struct Row {
            const char* flag;
            const char* date;
            const char* goods;
            const char* party;
            const char* store;
            double sl;
            double zje;
        };
        const Row rows[] = {
            {"cj", "2016-03-01", "10010002", "100001", "100002", 4, 32},
            {"cj", "2016-03-31", "10010003", "100003", "100001", 2, 16},
            {"ct", "2016-03-02", "10010003", "100001", "100002", -1, -8},
            {"cj", "2016-03-15", "10010004", "100001", "100001", 5, 40},
            {"cj", "2016-03-16", "10010005", "100002", "100001", 3, 21},
            {"cj", "2016-03-17", "10010006", "100002", "100009", 6, 48},
            {"cj", "2016-03-18", "10010099", "100001", "100001", 7, 56},
            {"cj", "2016-03-19", "10010001", "100088", "100001", 8, 64},
            {"cj", "2016-04-01", "10010001", "100001", "100001", 9, 72},
            {"cj", "2016-12-30", "10010002", "100001", "100001", 1, 8},
            {"xs", "2016-03-01 09:00:00", "10010002", "100001", "100002", 2, 100},
            {"xs", "2016-03-31 23:59:59", "10010003", "100003", "100001", 1, 30},
            {"xt", "2016-03-31 18:00:00", "10010003", "100004", "100002", -1, -30},
            {"xs", "2016-03-10 10:00:00", "10010005", "100001", "100001", 2, 44},
            {"xs", "2016-03-11 10:00:00", "10010006", "100003", "100009", 3, 66},
            {"xs", "2016-03-12 10:00:00", "10010099", "100004", "100001", 4, 88},
            {"xs", "2016-03-13 10:00:00", "10010001", "100099", "100002", 5, 110},
            {"xs", "2016-04-01 08:00:00", "10010002", "100001", "100001", 6, 132},
        };
        // stock-takes of 书甲 every few hours of the year, which no page lists: a goods with
        // many rows, so that reading a few other goods by the goods index is the cheaper form
        execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,ghs_sn,ck_sn,gl_sl) "
                "with recursive n(i) as (select 0 union all select i+1 from n where i<2999) "
                "select 'pd','PD',datetime('2016-01-01',(i*10517)||' seconds'),'10010001','书甲','','100001',1 from n");
        for (const Row& r : rows)
            execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,ghs_sn,ck_sn,gl_sl,gl_zje,gl_je,gl_taxje,"
                    "gl_lr) values (?1,'X',?2,?3,'名'||?3,?4,?5,?6,?7,?7,0,?7/2)",
                    {{QString(), QString::fromLatin1(r.flag)},
                     {QString(), QString::fromLatin1(r.date)},
                     {QString(), QString::fromLatin1(r.goods)},
                     {QString(), QString::fromLatin1(r.party)},
                     {QString(), QString::fromLatin1(r.store)},
                     {QString(), r.sl},
                     {QString(), r.zje}});
    }
    void TearDown() override
    {
        csCgyh = QStringLiteral("0");
        loginRSn = loginASn = QStringLiteral("100001");
        WlzwTest::TearDown();
    }

    static QStringList planOf(const QString& sql, const db::Params& ps)
    {
        QStringList steps;
        for (const QString& row : testing_support::queryRows(QStringLiteral("explain query plan ") + sql, ps))
            steps << row.section(QLatin1Char('|'), 3);
        return steps;
    }

    // The cases every page runs: the period (March, its last day, the year: a short part of
    // the ledger read by the date index, most of it in one pass), the warehouse binding,
    // and the goods key of the advanced search.
    struct Period {
        const char* from;
        const char* to;
        bool wholeLedger;
    };
    static constexpr Period kPeriods[] = {
        {"2016-03-01", "2016-03-31", false}, {"2016-03-31", "2016-03-31", false}, {"2016-01-01", "2016-12-31", true}};
    static void bind(bool on)
    {
        csCgyh = on ? QStringLiteral("1") : QStringLiteral("0");
        loginRSn = loginASn = on ? QStringLiteral("100002") : QStringLiteral("100001");
    }
    // Supplier texts: one supplier, a few, many, all; with % and _.
    static constexpr const char* kSuppliers[] = {"普通供货商", "书局", "%", "_", "重号", "商号", ""};
    // Leaves each goods, supplier and customer code held once (the first row of each).
    static void holdEachCodeOnce()
    {
        execSql("delete from jxc_goods where rowid not in (select min(rowid) from jxc_goods group by g_sn)");
        execSql("delete from jxc_ghsxx where rowid not in (select min(rowid) from jxc_ghsxx group by ghs_sn)");
        execSql("delete from jxc_khxx where rowid not in (select min(rowid) from jxc_khxx group by kh_sn)");
    }
    // How many groupings the plan sorts for.
    static int groupingSorts(const QString& steps) { return int(steps.count(QLatin1String("TEMP B-TREE FOR GROUP BY"))); }
    static const QStringList& goodsKeys()
    {
        static const QStringList keys{QString(), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("书")};
        return keys;
    }
};

} // namespace

TEST_F(WlzwGoodsPages, SupplierPagesListWhatTheRowByRowStatementsList)
{
    auto* w = ui::keptForm(F_WlzwGhs);
    int listed = 0, byGoods = 0, byPeriod = 0;
    // codes held twice, then each held once: the sums met once each are listed as they are
    for (const bool heldTwice : {true, false}) {
    SCOPED_TRACE(heldTwice ? "codes held twice" : "each code held once");
    if (!heldTwice)
        holdEachCodeOnce();
    for (const QString& key : goodsKeys()) {
        // the goods key is set as the operator sets it, through the advanced search
        w->tName2->setText(QStringLiteral("普通供货商"));
        hooks->expectDialog("TF_WlzwGhs_GhsGh", [&key](QDialog* d) {
            auto* f = static_cast<TF_WlzwGhs_GhsGh*>(d);
            f->tGoods->setText(key);
            f->btnOKClick();
            return int(QDialog::Accepted);
        });
        w->btn_GjcxClick(false);
        ASSERT_EQ(w->goodsKey(), key);
        for (const Period& period : kPeriods)
            for (bool binding : {false, true})
                for (const char* supplier : kSuppliers) {
                    bind(binding);
                    w->tdate3->setText(QLatin1String(period.from));
                    w->tdate4->setText(QLatin1String(period.to));
                    w->tdate5->setText(QLatin1String(period.from));
                    w->tdate6->setText(QLatin1String(period.to));
                    w->tName2->setText(QString::fromUtf8(supplier));
                    w->tName3->setText(QString::fromUtf8(supplier));
                    const std::string what = std::string(period.from) + " " + period.to + " / " + supplier + " / " +
                                             key.toStdString() + (binding ? " / bound" : "");
                    db::Params ps;
                    QString sql = w->ghSql(false, ps);
                    QStringList rows = testing_support::queryRows(sql, ps);
                    EXPECT_EQ(rows, testing_support::queryRows(
                                        wlzw_rows::supplyPerGoods(*supplier, !key.isEmpty(), binding), ps))
                        << "supply / " << what;
                    listed += int(rows.size());
                    QString steps = planOf(sql, ps).join(QLatin1Char('\n'));
                    // the ledger once, by date for a short period, in one pass for most of it
                    EXPECT_EQ(steps.contains(QLatin1String("SCAN l")), period.wholeLedger)
                        << what << "\n" << steps.toStdString();
                    EXPECT_EQ(steps.contains(QLatin1String("SEARCH l USING INDEX")), !period.wholeLedger)
                        << what << "\n" << steps.toStdString();
                    // each goods and supplier found by its code
                    EXPECT_FALSE(steps.contains(QRegularExpression(QStringLiteral("SCAN (g|d)\\b"))))
                        << what << "\n" << steps.toStdString();
                    if (!*supplier)
                        continue;   // the goods-sales page asks for a supplier
                    ps.clear();
                    sql = w->xsSql(false, ps);
                    rows = testing_support::queryRows(sql, ps);
                    EXPECT_EQ(rows, testing_support::queryRows(wlzw_rows::supplierGoodsSold(!key.isEmpty(), binding), ps))
                        << "goods sold / " << what;
                    listed += int(rows.size());
                    // the suppliers' goods, then each goods' rows by the goods index; or the
                    // period's rows as the supply page reads them, then each goods once
                    const bool fewNamed = w->goodsIndexCheaper(QString::fromUtf8(supplier));
                    ++(fewNamed ? byGoods : byPeriod);
                    steps = planOf(sql, ps).join(QLatin1Char('\n'));
                    EXPECT_EQ(steps.contains(QRegularExpression(QStringLiteral("SEARCH l USING INDEX \\w+ \\(g_sn=\\?"))),
                              fewNamed)
                        << what << "\n" << steps.toStdString();
                    EXPECT_EQ(steps.contains(QLatin1String("SCAN l")), !fewNamed && period.wholeLedger)
                        << what << "\n" << steps.toStdString();
                    if (!fewNamed) {
                        EXPECT_FALSE(steps.contains(QRegularExpression(QStringLiteral("SCAN (g|s|d)\\b"))))
                            << what << "\n" << steps.toStdString();
                        // the period's sums, and their totals again where a code is held twice
                        // or the period was read by date (no pass over the codes asks then)
                        EXPECT_EQ(groupingSorts(steps), heldTwice || !period.wholeLedger ? 2 : 1)
                            << what << "\n" << steps.toStdString();
                    }
                }
        bind(false);
    }
    }
    EXPECT_GT(listed, 100);
    EXPECT_GT(byGoods, 0) << "both forms of the goods sold page are compared";
    EXPECT_GT(byPeriod, 0);
}

TEST_F(WlzwGoodsPages, CustomerGoodsPageListsWhatTheRowByRowStatementLists)
{
    auto* w = ui::keptForm(F_WlzwKh);
    w->pcMain->setCurrentIndex(TF_WlzwKh::TabXf);
    int listed = 0;
    // codes held twice, then each held once: each goods row meets one sum, listed as it is
    for (const bool heldTwice : {true, false}) {
    SCOPED_TRACE(heldTwice ? "codes held twice" : "each code held once");
    if (!heldTwice)
        holdEachCodeOnce();
    for (const QString& key : goodsKeys()) {
        w->tName2->setText(QStringLiteral("普通客户"));
        hooks->expectDialog("TF_WlzwKh_Cx", [&key](QDialog* d) {
            auto* f = static_cast<TF_WlzwKh_Cx*>(d);
            f->tGoods->setText(key);
            f->btnOKClick();
            return int(QDialog::Accepted);
        });
        w->btn_GjcxClick();
        ASSERT_EQ(w->goodsKey(), key);
        w->setXfMode(TF_WlzwKh::XfHz);
        for (const Period& period : kPeriods)
            for (bool binding : {false, true})
                for (const char* customer : {"普通客户", "书店", "%", "_", "重号", "客户"}) {
                    bind(binding);
                    w->tdate3->setText(QLatin1String(period.from));
                    w->tdate4->setText(QLatin1String(period.to));
                    w->tName2->setText(QString::fromUtf8(customer));
                    const std::string what = std::string(period.from) + " " + period.to + " / " + customer + " / " +
                                             key.toStdString() + (binding ? " / bound" : "");
                    db::Params ps;
                    const QString sql = w->xfSql(ps);
                    const QStringList rows = testing_support::queryRows(sql, ps);
                    EXPECT_EQ(rows, testing_support::queryRows(wlzw_rows::customerGoods(!key.isEmpty(), binding), ps))
                        << what;
                    listed += int(rows.size());
                    const QString steps = planOf(sql, ps).join(QLatin1Char('\n'));
                    EXPECT_EQ(steps.contains(QLatin1String("SCAN l")), period.wholeLedger)
                        << what << "\n" << steps.toStdString();
                    EXPECT_EQ(steps.contains(QLatin1String("SEARCH l USING INDEX")), !period.wholeLedger)
                        << what << "\n" << steps.toStdString();
                    EXPECT_FALSE(steps.contains(QRegularExpression(QStringLiteral("SCAN (g|d)\\b"))))
                        << what << "\n" << steps.toStdString();
                    EXPECT_EQ(groupingSorts(steps), heldTwice ? 2 : 1) << what << "\n" << steps.toStdString();
                }
        bind(false);
    }
    }
    EXPECT_GT(listed, 50);
}

TEST_F(WlzwGoodsPages, CustomerGroupsListWhatTheRowByRowStatementsList)
{
    // a type and a region with % and _, of one customer whose code is also held twice
    execSql("insert into jxc_khtype (kt_sn,kt_name,kt_default) values ('1099','V_I%P',0)");
    execSql("update jxc_khxx set kt_sn='1099',kt_name='',z_name='%_区' where kh_sn in ('100003','100004')");
    execSql("update jxc_khxx set kt_sn='0000',kt_name='旧类型' where kh_sn='100001'");
    auto* w = ui::keptForm(F_WlzwKh);
    w->pcMain->setCurrentIndex(TF_WlzwKh::TabFx);
    w->pcFx->setCurrentIndex(TF_WlzwKh::FxZone);   // fills the region list as well
    int listed = 0;
    for (bool zone : {false, true}) {
        QComboBox* list = zone ? static_cast<QComboBox*>(w->comZone) : static_cast<QComboBox*>(w->comType);
        ASSERT_GT(list->count(), 2);
        for (int chosen = 0; chosen < list->count(); ++chosen)
            for (const Period& period : kPeriods)
                for (bool binding : {false, true}) {
                    bind(binding);
                    list->setCurrentIndex(chosen);
                    (zone ? w->tdate7 : w->tdate5)->setText(QLatin1String(period.from));
                    (zone ? w->tdate8 : w->tdate6)->setText(QLatin1String(period.to));
                    const std::string what = std::string(zone ? "region " : "type ") + list->currentText().toStdString() +
                                             " / " + period.from + " " + period.to + (binding ? " / bound" : "");
                    db::Params ps;
                    const QString sql = w->groupStatsSql(zone, ps);
                    const QStringList groups = testing_support::queryRows(sql, ps);
                    EXPECT_EQ(groups, testing_support::queryRows(wlzw_rows::customerGroups(zone, chosen > 0, binding), ps))
                        << what;
                    listed += int(groups.size());
                    const QString steps = planOf(sql, ps).join(QLatin1Char('\n'));
                    EXPECT_EQ(steps.contains(QLatin1String("SCAN l")), period.wholeLedger)
                        << what << "\n" << steps.toStdString();
                    EXPECT_FALSE(steps.contains(QRegularExpression(QStringLiteral("SCAN (k|t|d)\\b"))))
                        << what << "\n" << steps.toStdString();
                    // customers and types are found from the sums per customer code
                    EXPECT_TRUE(steps.contains(QRegularExpression(QStringLiteral("SCAN x\\b"))))
                        << what << "\n" << steps.toStdString();
                    // the customers of each group listed
                    for (const QString& group : groups) {
                        const QString name = group.section(QLatin1Char('|'), 0, 0);
                        db::Params dps;
                        const QString detail = w->groupDetailSql(zone, name, dps);
                        const QStringList customers = testing_support::queryRows(detail, dps);
                        EXPECT_EQ(customers, testing_support::queryRows(wlzw_rows::groupCustomers(zone, binding), dps))
                            << what << " / " << name.toStdString();
                        EXPECT_FALSE(customers.isEmpty()) << what << " / " << name.toStdString();
                        const QString detailSteps = planOf(detail, dps).join(QLatin1Char('\n'));
                        EXPECT_FALSE(detailSteps.contains(QRegularExpression(QStringLiteral("SCAN (k|t|d)\\b"))))
                            << what << "\n" << detailSteps.toStdString();
                        EXPECT_TRUE(detailSteps.contains(QRegularExpression(QStringLiteral("SCAN x\\b"))))
                            << what << "\n" << detailSteps.toStdString();
                    }
                }
        bind(false);
    }
    EXPECT_GT(listed, 30);
}

TEST_F(WlzwGoodsPages, ChurnListsWhatTheRowByRowStatementLists)
{
    // a sale without a date and one with stray text for a date
    execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ghs_sn,ck_sn,gl_sl,gl_zje,gl_lr) values "
            "('xs','X',null,'10010001','100003','100001',1,5,1),('xs','X','近日','10010001','100002','100001',1,7,2)");
    auto* w = ui::keptForm(F_WlzwKh);
    int listed = 0;
    for (int days : {0, 3000, 3900, 3920, 99999})
        for (bool binding : {false, true}) {
            bind(binding);
            w->tDays->setValue(days);
            db::Params ps;
            const QString sql = w->churnSql(ps);
            const QStringList rows = testing_support::queryRows(sql, ps);
            EXPECT_EQ(rows, testing_support::queryRows(wlzw_rows::churn(binding), ps)) << days << binding;
            listed += int(rows.size());
            const QString steps = planOf(sql, ps).join(QLatin1Char('\n'));
            EXPECT_FALSE(steps.contains(QRegularExpression(QStringLiteral("SCAN (k|t|d)\\b")))) << steps.toStdString();
            EXPECT_TRUE(steps.contains(QRegularExpression(QStringLiteral("SCAN x\\b")))) << steps.toStdString();
        }
    bind(false);
    EXPECT_GT(listed, 5);
}

// The goods sold page reads the suppliers' goods by the goods index or the period's sales
// first, whichever reads less: by the goods the text's suppliers hold (not by how many
// suppliers it names) against the period's rows. A year of 40,000 rows over 2,000 goods:
// half of them held by one supplier, the rest by 199 suppliers a few each.
TEST_F(WlzwTest, GoodsSoldPageReadsTheFormThatReadsLess)
{
    execSql("delete from jxc_goodslist; delete from jxc_goods; delete from jxc_ghsxx");
    execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) "
            "with recursive n(i) as (select 0 union all select i+1 from n where i<199) "
            "select 300000+i,case when i<10 then '甲组' when i=199 then '巨头' else '商号' end||(300000+i),'GHS',0 from n");
    execSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_kc,ghs_sn,g_jy) "
            "with recursive n(i) as (select 0 union all select i+1 from n where i<1999) "
            "select 20000000+i,'书'||i,'S','本',0,case when i%2=0 then 300199 else 300000+(i/2)%199 end,0 from n");
    execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,ghs_sn,ck_sn,gl_sl,gl_zje,gl_je,gl_lr) "
            "with recursive n(i) as (select 0 union all select i+1 from n where i<39999) "
            "select case when i%10=0 then 'xs' else 'pd' end,'X',datetime('2016-01-01',((i*7919)%31536000)||' seconds'),"
            "20000000+i%2000,'书','100001','100001',1,10,10,2 from n");
    auto* w = ui::keptForm(F_WlzwGhs);
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        bool byGoods;
    };
    const Case cases[] = {
        {"甲组", "2016-01-01", "2016-12-31", true},        // 5% of the suppliers, 2.5% of the goods, a year
        {"商号300150", "2016-01-01", "2016-12-31", true},  // one supplier's few goods
        {"商号300150", "2016-04-01", "2016-06-30", true},  // (over June alone the two forms tie)
        {"巨头", "2016-01-01", "2016-12-31", false},       // one supplier holding half the goods
        {"巨头", "2016-06-01", "2016-06-30", false},
        {"商号", "2016-01-01", "2016-12-31", false},       // most suppliers
        {"商号3000", "2016-01-01", "2016-12-31", false},   // 90 suppliers, a fifth of the goods
    };
    const auto check = [w](const Case& c, const char* shape) {
        w->tdate5->setText(QLatin1String(c.from));
        w->tdate6->setText(QLatin1String(c.to));
        w->tName3->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(w->goodsIndexCheaper(QString::fromUtf8(c.text)), c.byGoods) << c.text << " " << c.from << " " << shape;
        db::Params ps;
        const QString sql = w->xsSql(false, ps);
        QStringList steps;
        for (const QString& row : testing_support::queryRows(QStringLiteral("explain query plan ") + sql, ps))
            steps << row.section(QLatin1Char('|'), 3);
        EXPECT_EQ(steps.join(QLatin1Char('\n')).contains(QRegularExpression(QStringLiteral("SEARCH l USING INDEX \\w+ \\(g_sn=\\?"))),
                  c.byGoods)
            << c.text << " " << c.from << " " << shape << "\n" << steps.join(QLatin1Char('\n')).toStdString();
    };
    for (const Case& c : cases)
        check(c, "a tenth of the rows sales");
    // Half the rows sales, as in a shop's year: the one pass sums every sale of the year,
    // so a fifth of the goods is read by goods, the giant's half still in one pass.
    execSql("update jxc_goodslist set gl_flag='xs' where id%2=1");
    check({"商号3000", "2016-01-01", "2016-12-31", true}, "half the rows sales");
    check({"巨头", "2016-01-01", "2016-12-31", false}, "half the rows sales");
}
