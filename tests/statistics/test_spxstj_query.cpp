#include "../support/program_folder.h"
#include "../support/query_rows.h"
#include "foundation/dcomm.h"
#include "statistics/spxstj_query.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using stats::SptjFilter;
using stats::SptjPage;

namespace {

// Two classes (1001 and its sub-class 1001001) and an unrelated class whose code
// happens to contain "1001"; sales, a return, a timed point-of-sale row on the end
// day, a purchase row and a sale outside the period.
class SpxstjQuery : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        const char* rows[] = {
            "insert into jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) values ('1001','文学',1,3),('1001001','小说',3,4),('2100100','杂项',1,5)",
            "insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,ghs_sn) values ('10010001','红楼梦','HLM','1001','100001'),"
            "('10010002','三国','SG','1001001','100001'),('21000001','地图','DT','2100100','999999')",
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,gg_name,gl_sl,gl_je,gl_zje,gl_taxje,gl_lr,ck_name,ghs_sn,u_name) values "
            "('xs','XS16030110001','2016-03-01','10010001','红楼梦','HLM','曹雪芹',2,20,20,0,8,'主仓库','100001','张三'),"
            "('xt','XT16030210001','2016-03-02','10010002','三国','SG','罗贯中',-1,-10,-10,0,-4,'主仓库','100001','张三'),"
            "('xs','XS16030810001','2016-03-08 18:30:00','21000001','地图','DT','',1,5,5,0,0,'分仓库','100002','李四'),"
            "('cj','CJ16030310001','2016-03-03','10010001','红楼梦','HLM','曹雪芹',10,50,50,0,0,'主仓库','',''),"
            "('xs','XS16030910001','2016-03-09','10010001','红楼梦','HLM','曹雪芹',1,10,10,0,4,'主仓库','100001','张三')",
        };
        for (const char* sql : rows)
            execSql(QString::fromUtf8(sql));
    }
    static QString run(SptjPage page, const SptjFilter& f, const char* col)
    {
        db::Params ps;
        db::DataSet q(&ADOConn());
        openQuerySql(q, stats::spxstjSql(page, f, ps), ps);
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QString::fromLatin1(col)).asString();
        out.sort();
        return out.join(QLatin1Char(','));
    }
    static SptjFilter march()
    {
        SptjFilter f;
        f.begin = QStringLiteral("2016-03-01");
        f.end = QStringLiteral("2016-03-08");
        return f;
    }
};

} // namespace

TEST_F(SpxstjQuery, ConditionsOfTheGoodsPage)
{
    struct Case {
        const char* what;
        std::function<void(SptjFilter&)> set;
        const char* djh;
    };
    const Case cases[] = {
        {"period, end day with its time, sales and returns only", [](SptjFilter&) {},
         "XS16030110001,XS16030810001,XT16030210001"},
        {"class contained anywhere", [](SptjFilter& f) { f.classCode = QStringLiteral("1001"); },
         "XS16030110001,XS16030810001,XT16030210001"},
        {"sub-class only", [](SptjFilter& f) { f.classCode = QStringLiteral("1001001"); }, "XT16030210001"},
        {"search by short code, any case", [](SptjFilter& f) { f.text = QStringLiteral(" hlm "); }, "XS16030110001"},
        {"search by author", [](SptjFilter& f) { f.text = QStringLiteral("罗贯中"); }, "XT16030210001"},
        {"an underscore is no wildcard", [](SptjFilter& f) { f.text = QStringLiteral("_"); }, ""},
        {"warehouse", [](SptjFilter& f) { f.warehouse = QStringLiteral("分仓库"); }, "XS16030810001"},
        {"customer", [](SptjFilter& f) { f.customer = QStringLiteral("100001"); }, "XS16030110001,XT16030210001"},
        {"salesperson and kind",
         [](SptjFilter& f) {
             f.salesperson = QStringLiteral("张三");
             f.kind = QStringLiteral("xs");
         },
         "XS16030110001"},
    };
    for (const Case& c : cases) {
        SptjFilter f = march();
        c.set(f);
        EXPECT_EQ(run(SptjPage::Detail, f, "gl_djh"), QString::fromLatin1(c.djh)) << c.what;
    }
}

TEST_F(SpxstjQuery, SummariesAreNetOfReturnsWithTheirMargins)
{
    SptjFilter f = march();
    // A goods returned but not sold in the period: negative sums, margin from them (positive).
    EXPECT_EQ(run(SptjPage::Goods, f, "g_sn"), QStringLiteral("10010001,10010002,21000001"));
    f.text = QStringLiteral("三国");
    EXPECT_EQ(run(SptjPage::Goods, f, "sl") + "|" + run(SptjPage::Goods, f, "lr") + "|" + run(SptjPage::Goods, f, "lrl"),
              QStringLiteral("-1|-4|40"));
    // A goods without a supplier row still shows; a zero amount gives a zero margin.
    f.text = QStringLiteral("地图");
    EXPECT_EQ(run(SptjPage::Goods, f, "ghsname") + "|" + run(SptjPage::Goods, f, "lrl"), QStringLiteral("|0"));
    // By the goods' own class, no roll-up to the parent.
    f.text.clear();
    EXPECT_EQ(run(SptjPage::Class, f, "gcname"), QStringLiteral("小说,文学,杂项"));
    f.classCode = QStringLiteral("1001");
    EXPECT_EQ(run(SptjPage::Class, f, "zje"), QStringLiteral("-10,20,5"));
    // An empty period: no rows at all.
    f.begin = f.end = QStringLiteral("2015-01-01");
    EXPECT_EQ(run(SptjPage::Class, f, "gcname"), QString());
}

namespace {

// The goods and class pages sum each goods code's rows before finding the goods, reading
// a long period in one pass over the ledger and a short one through the date index;
// either way they list what a join row by row lists. The ledger has rows entered late
// with an earlier date, a goods disabled, a goods code the goods table holds twice, a
// goods that is gone, a supplier and a warehouse that are gone, rows without a date or
// a goods code, goods whose texts hold "%" and "_", and empty amounts. Amounts are
// distinct powers of two, so a row taken twice or missed shows in every sum.
class SpxstjShapes : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        execSql(QStringLiteral(
            "insert into jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) values ('1001','文学',1,3),('1002','地图',1,4)"));
        execSql(QStringLiteral(
            "insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,ghs_sn,g_jy) values "
            "('10010001','红楼梦','HLM','1001','100001',0),('10010002','100%纯','BFB','1001','100001',1),"
            "('10020001','a_b地图','A_B','1002','999999',0),('10020001','a_b地图(旧)','A_B','1002','100002',0),"
            "('10020002','全国地图','QGDT','1002','100002',0)"));
        execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name) values ('100001','书海'),('100002','图行')"));
        const char* goods[] = {"10010001", "10010002", "10020001", "10020002", "10030001"};
        const char* dates[] = {"2016-03-02", "2016-01-15 08:00:00", "2016-03-31 23:59:59", "2016-02-29", "2016-06-30"};
        const char* stores[] = {"主仓库", "已删仓库"};
        const auto p = [](const QVariant& v) { return db::Param{QString(), v}; };
        int n = 0;
        for (int i = 0; i < 20; ++i) {
            const char* flag = i % 4 == 3 ? "cj" : (i % 4 == 2 ? "xt" : "xs");
            const double amount = double(qint64(1) << (i + 1));
            ++n;
            execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,gg_name,gl_sl,gl_je,"
                                   "gl_zje,gl_taxje,gl_lr,ck_name,ghs_sn,u_name) "
                                   "values (?1,?2,?3,?4,?5,'',?6,?7,?8,?8,0,?9,?10,?11,?12)"),
                    {p(QLatin1String(flag)), p(QStringLiteral("D%1").arg(n)), p(QLatin1String(dates[i % 5])),
                     p(QLatin1String(goods[(i / 2) % 5])), p(QStringLiteral("名%1").arg(i % 3)),
                     p(i % 7 == 0 ? (i == 7 ? QStringLiteral("5%折") : QStringLiteral("5％折")) : (i % 5 == 1 ? QStringLiteral("a_b") : QStringLiteral("作者"))), p(double(i % 3 + 1)),
                     i % 9 == 4 ? p(QVariant()) : p(amount), p(amount / 4), p(QString::fromUtf8(stores[i % 2])),
                     p(QLatin1String(i % 3 ? "100001" : "100002")), p(QString::fromUtf8(i % 2 ? "张三" : "李四"))});
        }
        // without a date or a goods code, and a sale of March entered after all of them
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,gl_sl,gl_je,gl_zje,gl_lr,ck_name) values "
                               "('xs','E1','','10010001',1,4194304,4194304,1,'主仓库'),"
                               "('xs','E2',null,'10010001',1,8388608,8388608,1,'主仓库'),"
                               "('xs','E3','2016-03-05',null,1,16777216,16777216,1,'主仓库'),"
                               "('xs','E4','2016-03-01','10020001',2,33554432,33554432,3,'主仓库')"));
    }
    // The page as the window read it before: every row joined to its goods and supplier
    // or class, grouped by goods or class.
    static QString rowByRow(SptjPage page, const SptjFilter& f, db::Params& ps)
    {
        db::Params rows;
        const QString detail = stats::spxstjSql(SptjPage::Detail, f, rows);
        const QString where = detail.mid(detail.indexOf(QLatin1String(" where ")));
        ps = rows;
        const QString sums = QStringLiteral(
            "sum(l.gl_sl) as sl,sum(l.gl_zje) as zje,sum(l.gl_lr) as lr,sum(l.gl_je) as je,sum(l.gl_taxje) as taxje,"
            "iif(ifnull(sum(l.gl_je),0)=0,0,round(sum(l.gl_lr)*100/sum(l.gl_je),2)) as lrl from jxc_goodslist l "
            "inner join jxc_goods g on l.g_sn=g.g_sn ");
        const QString cond = where.left(where.indexOf(QLatin1String(" order by")));
        if (page == SptjPage::Goods)
            return QStringLiteral("select l.g_sn,max(l.g_name) as gname,max(h.ghs_name) as ghsname,") + sums +
                   QStringLiteral("left join jxc_ghsxx h on g.ghs_sn=h.ghs_sn") + cond + QStringLiteral(" group by l.g_sn");
        return QStringLiteral("select g.gc_sn,max(c.gc_name) as gcname,") + sums +
               QStringLiteral("inner join jxc_goodsclass c on g.gc_sn=c.gc_sn") + cond + QStringLiteral(" group by g.gc_sn");
    }
    static QStringList planOf(const QString& sql, const db::Params& ps)
    {
        QStringList steps;
        for (const QString& row : testing_support::queryRows(QStringLiteral("explain query plan ") + sql, ps))
            steps << row.section(QLatin1Char('|'), 3);
        return steps;
    }
};

} // namespace

TEST_F(SpxstjShapes, PagesListWhatARowByRowJoinLists)
{
    struct Case {
        const char* what;
        std::function<void(SptjFilter&)> set;
    };
    const Case cases[] = {
        {"every sale", [](SptjFilter&) {}},
        {"class", [](SptjFilter& f) { f.classCode = QStringLiteral("100"); }},
        {"a key of blanks is no key", [](SptjFilter& f) { f.text = QStringLiteral("  "); }},
        {"a % in the key is a percent sign", [](SptjFilter& f) { f.text = QStringLiteral("%"); }},
        {"a _ in the key is an underscore", [](SptjFilter& f) { f.text = QStringLiteral("_"); }},
        {"warehouse that is gone", [](SptjFilter& f) { f.warehouse = QStringLiteral("已删仓库"); }},
        {"customer, salesperson and kind",
         [](SptjFilter& f) {
             f.customer = QStringLiteral("100001");
             f.salesperson = QStringLiteral("张三");
             f.kind = QStringLiteral("xs");
         }},
    };
    // the whole span of the ledger's dates is read in one pass, a week by the date index
    const std::pair<const char*, const char*> periods[] = {{"2016-01-01", "2016-06-30"}, {"2016-03-01", "2016-03-07"}};
    int listed = 0;
    for (const auto& [begin, end] : periods) {
        const bool whole = QLatin1String(begin) == QLatin1String("2016-01-01");
        for (const Case& c : cases) {
            SptjFilter f;
            f.begin = QLatin1String(begin);
            f.end = QLatin1String(end);
            c.set(f);
            for (SptjPage page : {SptjPage::Goods, SptjPage::Class}) {
                const std::string what = std::string(c.what) + (whole ? " / whole span" : " / a week") +
                                         (page == SptjPage::Goods ? " / goods" : " / class");
                db::Params ps, plain;
                const QString sql = stats::spxstjSql(page, f, ps);
                const QStringList rows = testing_support::queryRows(sql, ps);
                EXPECT_EQ(rows, testing_support::queryRows(rowByRow(page, f, plain), plain)) << what;
                listed += int(rows.size());
                const QString steps = planOf(sql, ps).join(QLatin1Char('\n'));
                EXPECT_EQ(steps.contains(QLatin1String("SCAN l")), whole) << what << "\n" << steps.toStdString();
                EXPECT_EQ(steps.contains(QLatin1String("SEARCH l USING INDEX")), !whole) << what << "\n" << steps.toStdString();
                // each goods, supplier and class is found by its code
                EXPECT_FALSE(steps.contains(QRegularExpression(QStringLiteral("SCAN (g|h|c)\\b")))) << what << "\n"
                                                                                                   << steps.toStdString();
            }
        }
    }
    EXPECT_GT(listed, 40);
}
