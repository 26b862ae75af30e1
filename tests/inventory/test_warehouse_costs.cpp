// The cost of a goods in one warehouse is that warehouse's own: another warehouse's
// opening at another cost, which sets the goods' own average, never reaches it, neither
// through a posting's re-threading nor through the recompute; and the recompute keeps
// an average set by hand.
#include "inventory_fixture.h"
#include "../support/scripted_hooks.h"
#include "inventory/qcjz_post.h"
#include "inventory/stockquery_windows.h"
#include "inventory/stocktools_windows.h"
#include "inventory/tf_kccx.h"
#include "inventory/tf_kccx_hd.h"
#include "inventory/tf_kccx_jj.h"
#include "inventory/tf_kccx_js.h"
#include "platform/ui/widgets.h"
#include "sales/spxs_post.h"

#include <QLineEdit>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

class WarehouseCosts : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        asAdminSeeingCosts();
        goods("10010001", 0, 30);
        execSql(QStringLiteral("update jxc_goods set gc_sn='1000',g_jy=0 where g_sn='10010001'"));
        registerStockQueryWindows();
        registerStockToolWindows();
    }

    // An audited sale of the goods from the main warehouse, posted as an audit posts it.
    static void sell(const QString& djh, const QString& date, double sl, double dj)
    {
        execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_hkje,"
                               "ls_fpje,ls_fpno,ls_yf,ls_bzf,ls_yffs,ls_note,ls_jsfs,ls_kmmc,ls_status,ls_checker,"
                               "ls_chkrq,ls_dhbz,a_name,gl_djh2) values (?1,'100001','100001','100001',?2,?3,?3,0,0,0,"
                               "'',0,0,'','',1,'现金',1,'admin',?2,0,'admin','')"),
                {p(djh), p(date), p(sl * dj)});
        execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_je,ls_zje,ls_cbj,ls_zcb,ls_tax,"
                               "ls_taxdj,ls_taxje,ls_lsj,ls_dzl,ls_zhje,ls_cksl,ls_qxsl,t_zp,id2) values "
                               "(?1,'10010001','admin',?2,?3,?2*?3,?2*?3,20,20*?3,0,?2,0,0,1,0,?3,0,'',0)"),
                {p(djh), p(dj), p(sl)});
        checkLsxsd(djh);
    }

    static QString lastRow(const char* ck)
    {
        return val(QStringLiteral("select gl_kc||'/'||gl_pjjj||'/'||gl_kczje from jxc_goodslist where g_sn='10010001' "
                                  "and ck_sn=?1 order by gl_kdrq desc,id desc limit 1"),
                   {p(ck)});
    }
    static QString openingRow(const char* ck)
    {
        return val(QStringLiteral("select gl_kc||'/'||gl_pjjj||'/'||gl_kczje from jxc_goodslist where g_sn='10010001' "
                                  "and ck_sn=?1 and gl_flag='qc'"),
                   {p(ck)});
    }
    // 历史库存查询 of the main warehouse today: 商品均价/库存数量/库存总值 of the goods.
    static QString history(TF_Kccx* f)
    {
        f->comCk2->selectSn(QLatin1String(kOut));
        f->dateEnd->setText(today());
        f->btnSearch1Click();
        db::DataSet& q = *f->cxGrid2->dataSet();
        if (!q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")))
            return QStringLiteral("not listed");
        return q.fieldByName(QStringLiteral("gl_pjjj")).asString() + QLatin1Char('/') +
               q.fieldByName(QStringLiteral("gl_kc")).asString() + QLatin1Char('/') +
               q.fieldByName(QStringLiteral("gl_kczje")).asString();
    }
};

TEST_F(WarehouseCosts, ASaleOnTheOpeningDayKeepsTheWarehousesOwnCostAndTheRecomputeKeepsACostSetByHand)
{
    // 50 at 20.00 into the main warehouse, then 20 at 22.00 into the branch the same day:
    // the goods' own average is their stock's, 20.571.
    ASSERT_TRUE(qcjz::addOpening(QStringLiteral("10010001"), QLatin1String(kOut), QStringLiteral("主仓库"), 50, 20));
    ASSERT_TRUE(qcjz::addOpening(QStringLiteral("10010001"), QLatin1String(kIn), QStringLiteral("分仓库"), 20, 22));
    ASSERT_DOUBLE_EQ(num(QStringLiteral("select g_pjjj from jxc_goods where g_sn='10010001'")), 20.571);

    sell(QStringLiteral("XS00000000001"), today(), 23, 30);
    EXPECT_EQ(openingRow(kOut), QStringLiteral("50.0/20.0/1000.0"));
    EXPECT_EQ(lastRow(kOut), QStringLiteral("27.0/20.0/540.0"));
    EXPECT_EQ(openingRow(kIn), QStringLiteral("20.0/22.0/440.0"));

    TF_Kccx* f = ui::keptForm(F_Kccx);
    f->formActivate();
    EXPECT_EQ(history(f), QStringLiteral("20/27/540"));
    f->comCk->selectSn(QLatin1String(kOut));
    db::DataSet& q = *f->cxGrid1->dataSet();
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("cbjj")).asFloat(), 20);

    // 修改均价 of the main warehouse to 20.50, then 库存核对 → 重新计算 from last month.
    ScriptedHooks hooks;
    hooks.expectDialog(QStringLiteral("TF_Kccx_Jj"), [](QDialog* d) {
        auto* jj = static_cast<TF_Kccx_Jj*>(d);
        jj->eJj->setText(QStringLiteral("20.50"));
        jj->btnOkClick();
        return jj->result();
    });
    f->btnJjClick();
    EXPECT_EQ(lastRow(kOut), QStringLiteral("27.0/20.5/553.5"));

    TF_kccx_Hd* hd = ui::keptForm(F_kccx_Hd);
    hd->formActivate();
    hooks.expectDialog(QStringLiteral("TF_Kccx_Js"), [](QDialog* d) {
        auto* js = static_cast<TF_Kccx_Js*>(d);
        js->btnOkClick();
        return js->result();
    });
    hooks.answerYes(QStringLiteral("重新计算会修改期末结存及其他数据，\r\n\r\n并且不可恢复。现在是否重新计算？"));
    hooks.expectMessage(QStringLiteral("重新计算完成！"), ui::Ok, true);
    hd->btnJsClick();
    EXPECT_EQ(openingRow(kOut), QStringLiteral("50.0/20.0/1000.0"));
    EXPECT_EQ(lastRow(kOut), QStringLiteral("27.0/20.5/553.5"));
    EXPECT_EQ(openingRow(kIn), QStringLiteral("20.0/22.0/440.0"));
    EXPECT_EQ(history(f), QStringLiteral("20.5/27/553.5"));
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 27);
}

// A sale dated before the opening takes its pieces at the average it started from (the
// goods' own); the opening then makes the 5 pieces short good at its own cost: 45 at
// 20.00. The opened pieces are neither revalued at another cost nor made twice.
TEST_F(WarehouseCosts, ABackDatedSaleBeforeTheOpeningLeavesTheOpenedValue)
{
    csKc = QStringLiteral("1");   // negative stock allowed
    ASSERT_TRUE(qcjz::addOpening(QStringLiteral("10010001"), QLatin1String(kOut), QStringLiteral("主仓库"), 50, 20));
    ASSERT_TRUE(qcjz::addOpening(QStringLiteral("10010001"), QLatin1String(kIn), QStringLiteral("分仓库"), 20, 22));
    sell(QStringLiteral("XS00000000001"), QStringLiteral("2016-01-05"), 5, 30);
    sell(QStringLiteral("XS00000000002"), today(), 3, 30);
    EXPECT_EQ(openingRow(kOut), QStringLiteral("45.0/20.0/900.0"));
    EXPECT_EQ(lastRow(kOut), QStringLiteral("42.0/20.0/840.0"));
    EXPECT_EQ(openingRow(kIn), QStringLiteral("20.0/22.0/440.0"));
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 42);
}

} // namespace
