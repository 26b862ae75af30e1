// A loan holding a barcode for a quantity is neither saved nor audited.
#include "khjh_fixture.h"

#include "customerdocs/khjh_post.h"
#include "platform/db/dberror.h"

using namespace cdocs_test;

namespace {

using KhjhBounds = KhjhTest;

TEST_F(KhjhBounds, ALoanWithABarcodeForAQuantityIsNeitherSavedNorAudited)
{
    TF_Khjhgl* w = open();
    pickCustomer(w, QStringLiteral("阳光"));
    pick(w, {{A, QStringLiteral("2")}});
    const QString djh = w->number();
    // What a scan left in the draft line.
    execSql("update jxc_khjhsp set jh_sl=9787500000028 where gl_djh=?1", {p(djh)});
    const QString before = books();
    hooks->expectMessage(QStringLiteral("商品“书甲”的数量超过999,999,999.99，单据不能保存！"), ui::Ok, true);
    EXPECT_FALSE(w->btnSaveClick());
    EXPECT_EQ(books(), before);
    EXPECT_EQ(w->number(), djh);

    // The same loan as an older file may hold it, pending: its audit is refused.
    execSql("insert into jxc_khjh (gl_djh,kh_sn,ck_sn,jh_rq,u_sn,a_name,jh_status) values (?1,'100002','100001',?2,"
            "'100001','admin',0)",
            {p(djh), p(ymd())});
    const QString stored = books();
    try {
        khjh::checkDj(djh);
        ADD_FAILURE() << "audited";
    } catch (const db::Refusal& e) {
        EXPECT_EQ(e.message(), QStringLiteral("商品“书甲”的数量超过999,999,999.99，单据不能审核！"));
    }
    EXPECT_EQ(books(), stored);
    EXPECT_DOUBLE_EQ(stock(A), 20);
    EXPECT_TRUE(hooks->allDone());
}

} // namespace
