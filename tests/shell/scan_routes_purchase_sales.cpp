// The routes to the purchase and sales documents' questions and notices: orders, receipts,
// returns, sales, deliveries, invoices and the document queries.
#include "scan_walk.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "sales/tf_spxs_sele2.h"

#include <QDate>

namespace shell_test {

namespace {
QString s(const char* text) { return QString::fromUtf8(text); }

// The system settings changed as the clerk changes them in 系统参数设置 ("cs_kc=0"), and
// followed at once.
std::function<void()> settings(const QString& assignments)
{
    return [assignments] {
        seedSql(QStringLiteral("update jxc_xtcs set %1").arg(assignments).toUtf8().constData());
        loadSysPara();
    };
}

// The operator's role's rights of a kind (qx::xsgl ...), and the same set as the roles' window
// sets them: the right at `position` given or refused ('1' or '0'), or all of them.
QString roleRights(const QString& kind)
{
    return getSqlValue(QStringLiteral("select %1 from jxc_role where r_sn=?1").arg(kind), {{QString(), loginRSn}});
}
void setRoleRights(const QString& kind, const QString& rights)
{
    const QByteArray update = QStringLiteral("update jxc_role set %1=?1 where r_sn=?2").arg(kind).toUtf8();
    seedSql(update.constData(), {rights, loginRSn});
}
std::function<void()> roleRight(const QString& kind, int position, QChar value)
{
    return [kind, position, value] {
        QString rights = roleRights(kind).leftJustified(position, QLatin1Char('0'));
        rights[position - 1] = value;
        setRoleRights(kind, rights);
    };
}

// A sale's and a purchase return's line as the clerk opens them: the goods in stock picked in
// the sales window, the supplier's goods in the return window.
const QStringList kSaleLine = {QStringLiteral("商品添加(F2)"), QStringLiteral("@围城"), QStringLiteral("加入所选商品")};
const QStringList kReturnLine = {QStringLiteral("tghs=PTGHS"), QStringLiteral("确定(F5)"), QStringLiteral("添加商品(F2)"),
                                 QStringLiteral("@围城"), QStringLiteral("加入所选商品")};
} // namespace

std::vector<ScanRoute> purchaseSalesScanRoutes()
{
    const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QString buyers = getSqlValue(QStringLiteral("select group_concat(quote(u_sn)) from jxc_user where u_cg<>0"));
    std::vector<ScanRoute> routes = {
        // the same goods added twice to an order
        {.window = QStringLiteral("TF_Cgjh"),
         .steps = {QStringLiteral("老商品添加"), QStringLiteral("加入所选商品"), QStringLiteral("确定(F5)"),
                   QStringLiteral("加入所选商品")},
         .raises = QStringLiteral("该商品已添加，需要重复添加吗？")},
        // a return's count beyond the stock
        {.window = s("TF_Cgth"), .steps = kReturnLine + QStringList{s("tsl=999999"), s("确定(F5)")},
         .raises = s("库存数量小于退货数量")},
        // a code typed by hand that no goods carries, then Return
        {.window = s("TF_Cgjh"), .steps = {s("tSptm=123⏎")}, .raises = s("没有找到与该条码匹配的商品，请检查！")},
        {.window = s("TF_Cgrk"), .steps = {s("tSptm=123⏎")}, .raises = s("没有找到与该条码匹配的商品，")},
        {.window = s("TF_Spxs"), .steps = {s("tTm=123⏎")}, .raises = s("当前仓库中没有找到与该条码匹配的商品，请检查！")},
        {.window = s("TF_Spck"), .steps = {s("tSptm=123⏎")}, .raises = s("或出库已完成。请检查！")},
        // no employee marked as a buyer (as the employees' window marks them), then a supplier's
        // name typed that no supplier has, used to give back a whole receipt and to add goods
        {.window = s("TF_Cgth"), .steps = {s("tghs=zzz"), s("整单退货")}, .raises = s("请选择经办人！"),
         .before = [] { seedSql("update jxc_user set u_cg=0"); }},
        {.window = s("TF_Cgth"), .steps = {s("tghs=zzz"), s("添加商品(F2)")}, .raises = s("不是已有的供货商"),
         .before =
             [buyers] {
                 const QString back = QStringLiteral("update jxc_user set u_cg=1 where u_sn in (%1)").arg(buyers);
                 seedSql(back.toUtf8().constData());
             }},
        // a pending slip moved to a warehouse that does not hold its goods
        {.window = s("TF_Spxs"), .steps = {s("#待审核销售单"), s("@XS") + day + s("10001"), s("修改"), s("comCk2=分店仓库"),
                                           s("保存(F5)")},
         .raises = s("不能更换仓库！")},
        // the queries' summaries and charts, where a document's action cannot be taken
        {.window = s("TF_Jthcx"), .steps = {s("汇总表"), s("取消审核")}, .raises = s("取消审核操作只能在“单据表”进行。")},
        {.window = s("TF_Xsdjcx"), .steps = {s("日销售统计图"), s("整单退货")}, .raises = s("整单退货不能在统计图界面完成！")},
        {.window = s("TF_Fpxs"), .steps = {s("汇总表"), s("修改"), s("删除"), s("审核")},
         .raises = s("审核操作只能在“明细表”进行。")},
        {.window = s("TF_Fpxs"), .steps = {s("#销售发票统计"), s("汇总表"), s("排除单据")}, .raises = s("排除发票只能在明细表进行！")},
        // the open invoice amounts computed again
        {.window = s("TF_Fpxs"), .steps = {s("#销售发票统计"), s("重新计算"), s("确定(F5)"), s("?是")},
         .raises = s("重新计算完成！")},
        // an invoice row confirmed, then taken out of the statistics
        {.window = s("TF_Fpxs"),
         .steps = {s("@KP26121510001"), s("审核"), s("?是"), s("#销售发票统计"), s("@KP26121510001"), s("排除单据")},
         .raises = s("该单据不开发票或发票不正确，从列表中排除，")},
        // an invoice entered for a customer, then deleted
        {.window = s("TF_Fpxs"),
         .steps = {s("tkey21=PTKH"), s("确定(F5)"), s("增加"), s("tkpje=100"), s("确定(F5)"), s("删除"), s("?是")},
         .raises = s("您确定要删除该发票信息吗！")},
    };
    // The settings the routes change, as the file holds them, put back after them.
    QStringList was;
    for (const char* c : {"cs_kc", "cs_jhzk", "cs_zdzk", "cs_barunique", "cs_zerocost", "cs_spck"})
        was << QLatin1String(c) + QLatin1Char('=') +
                   getSqlValue(QStringLiteral("select %1 from jxc_xtcs").arg(QLatin1String(c)));
    const QString kept = was.join(QLatin1Char(','));
    const std::vector<ScanRoute> withSettings = {
        // discounts taken and negative stock not allowed: a discount rate of 0, a count beyond
        // the stock sold, given as a gift or returned
        {.window = s("TF_Spxs"),
         .steps = kSaleLine + QStringList{s("tdzl=0"), s("确定(F5)"), s("tdzl=1"), s("tsl=99"), s("确定(F5)")},
         .raises = s("库存数量小于销售数量，不能出库！"),
         .before = settings(kept + s(",cs_kc=0,cs_jhzk=1"))},
        {.dialog = [] { return static_cast<QDialog*>(new TF_Spxs_Sele2); }, .steps = {s("tsl=99"), s("确定(F5)")},
         .raises = s("库存数量小于出库数量，不能出库！")},
        {.window = s("TF_Cgth"), .steps = kReturnLine + QStringList{s("tsl=999999"), s("确定(F5)")},
         .raises = s("库存数量小于退货数量，不能退货！")},
        // a discount below the lowest the shop allows
        {.window = s("TF_Spxs"), .steps = kSaleLine + QStringList{s("tdzl=0.5"), s("确定(F5)")},
         .raises = s("打折率不能低于最低折扣！"), .before = settings(kept + s(",cs_jhzk=1,cs_zdzk=0.8"))},
        // payment and collection by document offered: taken from a summary
        {.window = s("TF_Jthcx"), .steps = {s("汇总表"), s("单据付款")}, .raises = s("付款只能在“单据表”进行！"),
         .before = settings(kept + s(",cs_barunique=1,cs_zerocost=1"))},
        {.window = s("TF_Xsdjcx"), .steps = {s("汇总表"), s("单据收款")}, .raises = s("收款只能在“单据表”进行！")},
        // the settings as they were: a price below the purchase price taken, which is below the cost too
        {.window = s("TF_Spxs"), .steps = kSaleLine + QStringList{s("tgsj=20"), s("确定(F5)"), s("?是")},
         .raises = s("该商品销售价格低于其成本价格，是否继续销售?"), .before = settings(kept)},
    };
    routes.insert(routes.end(), withSettings.begin(), withSettings.end());

    // A receipt whose goods the supplier's returns took back already; those returns taken back
    // (the audited one un-audited and deleted, the pending one cut to 3 pieces), so that the
    // receipt's rest may be given back
    routes.push_back({.window = s("TF_Jthcx"), .steps = {s("@CJ") + day + s("10002"), s("整单退货")},
                      .raises = s("该单据的商品已经全部退货，不能再退货！")});
    routes.push_back({.window = s("TF_Jthcx"), .steps = {s("@CT") + day + s("10002"), s("取消审核"), s("?是")},
                      .raises = s("您的操作将取消当前选中的已审核单据：")});
    routes.push_back({.window = s("TF_Cgth"),
                      .steps = {s("#待审核退货单"), s("@CT") + day + s("10002"), s("删除单据"), s("?是"),
                                s("@CT") + day + s("10001"), s("修改商品"), s("tsl=3"), s("确定(F5)")},
                      .raises = s("您确定要删除“待审核”单据吗！")});
    // Part of the slip given back by the customer, its count first typed wrong
    routes.push_back({.window = s("TF_Xsth"),
                      .steps = {s("tkh=PTKH"), s("确定(F5)"), s("添加商品(F2)"), s("加入所选商品"), s("tsl=-1"), s("确定(F5)"),
                                s("tsl=x"), s("确定(F5)"), s("tsl=2"), s("tgsj=x"), s("确定(F5)"), s("tgsj=39.8"),
                                s("确定(F5)"), s("确定(F5)"), s("保存(F5)"), s("?是")},
                      .raises = s("退货数量不能为负数！")});
    // An audited receipt and slip given back whole from their queries, the return saved, then
    // given back whole again: from the return window, and from the query once it is closed; the
    // customer's return audited there first, and given back whole itself
    const QString xt = s("@XT") + day;
    for (const auto& [query, number, inReturn, after] :
         {std::tuple{s("TF_Jthcx"), s("@CJ") + day + s("10002"), QStringList{}, QStringList{}},
          std::tuple{s("TF_Xsdjcx"), s("@XS") + day + s("10002"),
                     QStringList{s("#待审核退货单"), xt, s("审核单据"), s("审核通过(F5)")},
                     QStringList{s("查询(F2)"), xt, s("整单退货")}}})
        routes.push_back({.window = query,
                          .steps = QStringList{number, s("整单退货"), s("保存(F5)"), s("?是"), s("整单退货")} + inReturn +
                                   QStringList{s("退出"), number, s("整单退货")} + after,
                          .raises = s("该单据已经进行过整单退货，不能重复退货！")});
    // an audited receipt, slip and return taken back by an operator with the right to take back
    // only the other kind
    const QString sales = roleRights(qx::xsgl), purchases = roleRights(qx::cggl);
    routes.push_back({.window = s("TF_Jthcx"), .steps = {s("@CJ") + day + s("10002"), s("取消审核")},
                      .raises = s("您没有取消审核采购进货单的权限！"), .before = roleRight(qx::cggl, 6, QLatin1Char('0'))});
    routes.push_back({.window = s("TF_Xsdjcx"), .steps = {s("@XS") + day + s("10002"), s("取消审核")},
                      .raises = s("您没有取消审核商品销售单的权限！"), .before = roleRight(qx::xsgl, 7, QLatin1Char('0'))});
    routes.push_back({.window = s("TF_Xsdjcx"), .steps = {xt, s("取消审核")}, .raises = s("您没有取消审核顾客退货单的权限！"),
                      .before = [give = roleRight(qx::xsgl, 7, QLatin1Char('1')),
                                 take = roleRight(qx::xsgl, 8, QLatin1Char('0'))] {
                          give();
                          take();
                      }});
    const std::vector<ScanRoute> issues = {
        // the role's sales rights as they were, goods given out by their own documents: a pending
        // slip raised beyond the stock and audited, given out whole, its code typed in and the
        // issue saved, then its audit taken back
        {.window = s("TF_Spxs"),
         .steps = {s("#待审核销售单"), s("@XS") + day + s("10001"), s("修改商品"), s("tsl=99"), s("确定(F5)"), s("?是"),
                   s("审核单据"), s("comYhzh=现金"), s("审核通过(F5)"), s("?是")},
         .raises = s("库存数量小于销售数量，销售后将产生负库存"),
         .before =
             [sales, purchases, spck = settings(kept + s(",cs_spck=1"))] {
                 setRoleRights(qx::xsgl, sales);
                 setRoleRights(qx::cggl, purchases);
                 spck();
             }},
        {.window = s("TF_Spck"), .steps = {s("#待出库单据查询"), s("@XS") + day + s("10001"), s("整单出库")},
         .raises = s("不能整单出库！")},
        {.window = s("TF_Spck"), .steps = {s("tSptm=9787300000017⏎"), s("保存(F5)"), s("?是")},
         .raises = s("单据保存后处于“未审核”状态，是否确认保存？")},
        {.window = s("TF_Xsdjcx"), .steps = {s("@XS") + day + s("10001"), s("取消审核")}, .raises = s("该单据已有出库信息")},
        // the settings as they were: a return saved empty
        {.window = s("TF_Cgth"), .steps = {s("保存(F5)")}, .raises = s("单据中没有业务发生，不能保存！"),
         .before = settings(kept)},
    };
    routes.insert(routes.end(), issues.begin(), issues.end());
    return routes;
}

} // namespace shell_test
