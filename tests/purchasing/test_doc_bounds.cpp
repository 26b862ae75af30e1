// Purchase documents beyond the amount limit or apart from their header total are
// not posted, and the stock an audit and its un-audit leave is rounded as the books
// round it.
#include "purch_fixture.h"

#include "platform/db/dberror.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/cgrk_post.h"
#include "purchasing/cgth_post.h"
#include "purchasing/purch_unaudit.h"

#include <functional>

using purch_test::PurchTest;

namespace {

class PurchBounds : public PurchTest {
protected:
    static QString refusedWith(const std::function<void()>& audit)
    {
        try {
            audit();
        } catch (const db::Refusal& e) {
            return e.message();
        }
        return QStringLiteral("audited");
    }
};

TEST_F(PurchBounds, AuditsRefuseLinesBeyondTheBoundsAndHeadersApartFromTheirLines)
{
    receipt({}, {{"10010001", 2, 10}});
    ASSERT_TRUE(checkCgjhDj(purch_test::kFirstReceipt));
    const QString before = books();
    const QString scanned = "商品“三国演义”的数量超过999,999,999.99，单据不能审核！";
    const double code = 9787500000028.0;

    Receipt r;
    r.sn = "CJ16030210001";
    receipt(r, {{"10010001", 2, code}});
    EXPECT_EQ(refusedWith([&] { checkCgjhDj(r.sn); }), scanned);
    EXPECT_EQ(refusedWith([&] { saveCgjhChecked(r.sn, {1, 0, "", "现金"}); }), scanned);

    Return t;
    purchaseReturn(t, {{"10010001", 2, code}});
    EXPECT_EQ(refusedWith([&] { checkCgthDj(t.sn); }), scanned);

    execSql("insert into jxc_rkd (gl_djh,ck_sn,ghs_sn,rk_zsl,rk_rq,u_sn,a_name,rk_status) values "
            "('RK16030210001','100001','100001',1,'2016-03-02','100001','admin',0)");
    execSql("insert into jxc_rksp (gl_djh,g_sn,rk_sl,a_name,j_sn,id2) values "
            "('RK16030210001','10010001',?1,'admin','CJ16030110001',1)",
            {{QString(), code}});
    EXPECT_EQ(checkCgrkDj("RK16030210001"), scanned);

    // Sound lines under a payable that is not their sum.
    Receipt apart;
    apart.sn = "CJ16030310001";
    apart.yf = 25;
    receipt(apart, {{"10010002", 2, 10}});
    EXPECT_EQ(refusedWith([&] { checkCgjhDj(apart.sn); }), "单据的合计金额与商品明细金额之和不符，单据不能审核！");

    expectSameBooks(books(), before);
    EXPECT_EQ(snapshot("jxc_jhd", "j_sn,j_status"), "CJ16030110001|1|\nCJ16030210001|0|\nCJ16030310001|0|\n");
    EXPECT_EQ(val("select th_status from jxc_thd"), "0");
    EXPECT_EQ(val("select rk_status from jxc_rkd"), "0");
}

// Fractions of a unit add up in binary with a residue (0.1 + 0.2 is not 0.3): the
// stock rows and goods totals are rounded to six decimals as every other posting
// writes them, so an audit and its un-audit leave exactly the stock there was, and a
// row left at nothing reads as no stock.
TEST_F(PurchBounds, AuditAndUnAuditLeaveTheStockRoundedAsTheBooksRoundIt)
{
    Receipt a, b;
    a.sn = "CJ16030110001";
    b.sn = "CJ16030110002";
    receipt(a, {{"10010001", 2, 0.1}});
    receipt(b, {{"10010001", 2, 0.2}});
    ASSERT_TRUE(checkCgjhDj(a.sn));
    ASSERT_TRUE(checkCgjhDj(b.sn));
    EXPECT_EQ(val("select kc_sl=0.3 and kc_zsl=0.3 from jxc_kcsp where g_sn='10010001'"), "1");
    EXPECT_EQ(val("select g_kc=0.3 from jxc_goods where g_sn='10010001'"), "1");
    for (const Receipt* r : {&b, &a}) {
        hooks->answerYes(QStringLiteral("您的操作将取消当前选中的已审核单据：") + r->sn + QStringLiteral("，确认吗？"));
        ASSERT_TRUE(unAuditCgDj(r->sn));
    }
    EXPECT_EQ(val("select count(*) from jxc_kcsp where kc_sl<>0 or kc_zsl<>0"), "0");
    EXPECT_EQ(val("select g_kc=0 from jxc_goods where g_sn='10010001'"), "1");
}

} // namespace
