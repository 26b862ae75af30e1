#include "../support/program_folder.h"
#include "foundation/dcomm.h"
#include "statistics/spxstj_query.h"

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
