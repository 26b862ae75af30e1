/*
 * Tests the posting functions for goods receipts without a window: the audit, its refusal of too
 * large a quantity, its handling of an audited number and the cancellation of what has not
 * arrived. The tests book and audit a purchase, store receipt lines that carry the id of their
 * purchase line, then save the header, with or without audit. Tables are read back as text, one
 * row per line with a bar after each value, so a refused or repeated audit shows as equal text
 * before and after.
 */
#include "purch_fixture.h"

#include "purchasing/cgjh_post.h"
#include "purchasing/cgrk_post.h"

using purch_test::PurchTest;

namespace {

using purch_test::kFirstReceipt;
const QString RK = QStringLiteral("RK16030510001");

class CgrkPost : public PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        // With this setting on, auditing a purchase books the order but puts nothing on the shelf;
        // that waits for the goods receipt.
        csSprk = QStringLiteral("1");
    }
    // The query names no purchase receipt, so the goods must stand on a single purchase line.
    static qint64 lineOf(const char* g)
    {
        return val(QStringLiteral("select id from jxc_jhsp where g_sn=?1"), QString::fromLatin1(g)).toLongLong();
    }
    static CgrkHeader header(const QString& number = RK)
    {
        return {number, QStringLiteral("2016-03-05"), QStringLiteral("100001"), QStringLiteral("100001"),
                QStringLiteral("100001"), QString()};
    }
    static QString received()
    {
        return snapshot(QStringLiteral("jxc_kcsp where g_sn like '1001%'"), QStringLiteral("g_sn,kc_sl,kc_zsl")) +
               snapshot(QStringLiteral("jxc_goods where g_sn like '1001%'"), QStringLiteral("g_sn,g_kc")) +
               snapshot(QStringLiteral("jxc_jhsp"), QStringLiteral("jh_rksl,jh_qxsl"));
    }
};

TEST_F(CgrkPost, LinesOfOnePurchaseLineAreCheckedTogether)
{
    // The values after the goods number are price 2, quantity 10, discount 1 and tax rate 0.
    receipt({}, {{"10010001", 2, 10, 1, 0, 0}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    // 6 and 5 of the same ordered 10: each alone would pass
    insertCgrkLine(RK, QStringLiteral("10010001"), 6, kFirstReceipt, lineOf("10010001"));
    insertCgrkLine(RK, QStringLiteral("10010001"), 5, kFirstReceipt, lineOf("10010001"));
    const QString before = received();
    EXPECT_EQ(saveCgrk(header(), true, 2),
              QStringLiteral("采购进货单【CJ16030110001】的商品【10010001】\r\n\r\n已经完成入库或入库数量大于采购数量或已经"
                             "取消入库，\r\n\r\n不能重复入库，请检查！"));
    EXPECT_EQ(received(), before);
    EXPECT_EQ(snapshot(QStringLiteral("jxc_rkd"), QStringLiteral("rk_zsl,rk_status")), QStringLiteral("11|0|\n"))
        << "the refused audit leaves the receipt saved, pending";

    // 5 and 5 make exactly the order
    execSql(QStringLiteral("update jxc_rksp set rk_sl=5"));
    // The update changed the lines alone, so the header's total of 11 has to be brought down to
    // 10.
    recountCgrk(RK);
    EXPECT_EQ(checkCgrkDj(RK), QString());
    // In order: one stock row with 10 on the shelf and 10 booked, two goods totals, and the
    // purchase line with 10 received and 0 cancelled.
    EXPECT_EQ(received(), QStringLiteral("10010001|10|10|\n10010001|10|\n10010002|0|\n10|0|\n"));
}

TEST_F(CgrkPost, AnAuditedReceiptIsNotPostedTwiceAndLosesItsPendingCopies)
{
    receipt({}, {{"10010001", 2, 10, 1, 0, 0}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    insertCgrkLine(RK, QStringLiteral("10010001"), 4, kFirstReceipt, lineOf("10010001"));
    EXPECT_EQ(saveCgrk(header(), true, 1), QString());
    const QString once = received();
    // another operator saved a pending header under the same number
    loginAName = QStringLiteral("other");
    saveCgrk(header(), false, 0);
    // The empty result does not mean that goods were posted again: stock stays as it was, and the
    // other operator's pending header is removed.
    EXPECT_EQ(checkCgrkDj(RK), QString());
    EXPECT_EQ(received(), once);
    EXPECT_EQ(snapshot(QStringLiteral("jxc_rkd"), QStringLiteral("a_name,rk_status")), QStringLiteral("admin|1|\n"));
}

TEST_F(CgrkPost, CancellationReturnsTheRestWithItsTax)
{
    // tax rate 17, price 10, discount 0.9: tax price 11.7; 3 ordered, 1 received
    receipt({}, {{"10010001", 10, 3, 0.9, 17, 0}, {"10010002", 4, 2, 1, 0, 0}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    insertCgrkLine(RK, QStringLiteral("10010001"), 1, kFirstReceipt, lineOf("10010001"));
    insertCgrkLine(RK, QStringLiteral("10010002"), 2, kFirstReceipt, lineOf("10010002"));
    ASSERT_EQ(saveCgrk(header(), true, 2), QString());

    // Read after the purchase audit, so that a later difference could come only from the
    // cancellation.
    const double counted = num(QStringLiteral("select u_cgpl from jxc_user where u_sn='100001'"));
    const QString ct = cancelCgjhRest(kFirstReceipt);
    ASSERT_FALSE(ct.isEmpty());
    // the fully received line gets no return line
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thsp"), QStringLiteral("g_sn,th_sl,th_dj,th_je,th_taxdj,th_taxje,th_zje,th_dzl")),
              QStringLiteral("10010001|2|10|18|11.7|3.06|21.06|0.9|\n"));
    // The 2 missing pieces cost 2 × 10 × 0.9 = 18, the tax of 17 % adds 3.06, and the header
    // carries the sum as a negative payable.
    EXPECT_EQ(val(QStringLiteral("select th_yfje from jxc_thd")), QStringLiteral("-21.06"));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_goodslist where gl_flag='ct'"), QStringLiteral("gl_sl,gl_je,gl_zje,gl_taxje,id2")),
              QStringLiteral("-2|-18|-21.06|-3.06|%1|\n").arg(lineOf("10010001")));
    // Received and cancelled add up to the order: 1 + 2 = 3 on the first line, 2 + 0 = 2 on the
    // second.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_jhsp"), QStringLiteral("jh_rksl,jh_qxsl")), QStringLiteral("1|2|\n2|0|\n"));
    EXPECT_EQ(num(QStringLiteral("select u_cgpl from jxc_user where u_sn='100001'")), counted)
        << "no purchase of the staff member";

    // nothing is left to cancel: nothing more is written
    EXPECT_EQ(cancelCgjhRest(kFirstReceipt), QString());
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thd")), QStringLiteral("1"));
    expectStockMatchesLedger();
}

} // namespace
