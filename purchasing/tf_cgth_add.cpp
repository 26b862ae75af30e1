/*
 * Sets up the shared goods picker for purchase returns and supplies its goods query, column rights
 * and shortage question. goodsSql decides what is offered from the two switches csCt and csKc. A
 * picked goods goes through AddGoods, which settles a shortage before putting it in the basket,
 * and moveBasketToCgth is the function given for moving the basket onto the return. The shortage
 * answer in m_short holds for one batch, so startBatch has to clear it before the first goods of
 * the next.
 */
#include "purchasing/tf_cgth_add.h"

#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/ui/hooks.h"
#include "purchasing/cgth_doc.h"
#include "purchasing/tf_cgth.h"
#include "purchasing/tf_cgth_sele.h"

TF_Cgth_Add* F_Cgth_Add = nullptr;

namespace {
// Exactly "0" and "False" count as off. An empty value or another spelling, such as "false",
// counts as on.
bool off(const QString& flag) { return flag == QLatin1String("0") || flag == QLatin1String("False"); }

docwin::ReturnPickerSpec cgthAddSpec()
{
    using ui::ColumnSpec;
    using ui::Summary;
    docwin::ReturnPickerSpec s;
    s.objectName = QStringLiteral("TF_Cgth_Add");
    s.caption = QStringLiteral("增加商品(采购退货)");
    s.kind = QStringLiteral("cgth");
    s.partyField = QStringLiteral("ghs_sn");
    s.partySn = &selGhsSn;
    s.listTip = QStringLiteral("可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选");
    s.goodsColumns = {
        ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称")},
        ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
        ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")},
        ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")},
        ColumnSpec{QStringLiteral("g_jj"), QStringLiteral("参考进价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        ColumnSpec{QStringLiteral("kc_sl"), QStringLiteral("库存数"), QStringLiteral("0.##"), true, 0, Summary::Sum, true,
                   QStringLiteral("合计数量：")}};
    s.basketColumns = {
        ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
        ColumnSpec{QStringLiteral("ts_dj"), QStringLiteral("进价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        ColumnSpec{QStringLiteral("ts_tax"), QStringLiteral("税率"), QStringLiteral("0.0000"), true, 0, Summary::None, true},
        ColumnSpec{QStringLiteral("ts_taxdj"), QStringLiteral("含税单价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        ColumnSpec{QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("ts_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true}};
    s.moveBasket = moveBasketToCgth;
    // The cast makes the lambda return the base class pointer; F_Cgth itself is read at each call.
    s.window = [] { return static_cast<docwin::ReturnWindow*>(F_Cgth); };
    return s;
}
} // namespace

TF_Cgth_Add::TF_Cgth_Add(QWidget* parent) : docwin::ReturnPicker(cgthAddSpec(), parent) {}

void TF_Cgth_Add::applyRights()
{
    for (ui::DataGrid* g : {cxGridView, cxGridGoods2View})
        g->setColumnVisible(QStringLiteral("g_jj"), qxShowCbj);
    basketView->setColumnVisible(QStringLiteral("ts_dj"), qxShowCbj);
    basketView->setColumnVisible(QStringLiteral("ts_zje"), qxShowCbj);
    // The same check as in the return window, so the basket and the return's lines agree on
    // showing the tax columns.
    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    basketView->setColumnVisible(QStringLiteral("ts_tax"), hs);
    basketView->setColumnVisible(QStringLiteral("ts_taxdj"), hs);
}

// Goods received from the supplier (with csCt), with stock in the warehouse unless
// negative stock is allowed.
QString TF_Cgth_Add::goodsSql(bool byClass) const
{
    // The prefix a. suits the three queries that give jxc_goods that alias. The query without an
    // alias writes its own class clause below.
    const QString cls = byClass ? QStringLiteral("and a.gc_sn=:c ") : QString();
    const bool fromSupplier = !off(csCt);
    const bool negative = isParaTrue(csKc);
    // With negative stock allowed, kc_sl is the goods' own g_kc and the warehouse plays no part,
    // so :w does not occur in the SQL. The inner distinct keeps a goods that came on several
    // receipts to one row.
    if (fromSupplier && negative)
        return QStringLiteral("select a.*,a.g_kc as kc_sl from jxc_goods a,(select distinct g_sn from jxc_jhsp x,jxc_jhd y "
                              "where x.j_sn=y.j_sn and y.j_status=1 and y.ghs_sn=:s) b where a.g_sn=b.g_sn and a.g_jy=0 "
                              "and a.g_sn<>'00000000' ") +
               cls + QStringLiteral("order by a.g_cgpl desc");
    // Here the receipt and the stock must both belong to warehouse :w. A goods the supplier
    // delivered to another warehouse is not listed, even if this one has it in stock.
    if (fromSupplier)
        return QStringLiteral("select a.*,d.kc_sl from jxc_goods a,(select distinct g_sn from jxc_jhsp x,jxc_jhd y where "
                              "x.j_sn=y.j_sn and y.j_status=1 and y.ck_sn=:w and y.ghs_sn=:s) b,jxc_kcsp d where "
                              "a.g_sn=b.g_sn and a.g_sn=d.g_sn and a.g_jy=0 and a.g_sn<>'00000000' and d.ck_sn=:w ") +
               cls + QStringLiteral("and d.kc_sl>0 order by a.g_cgpl desc");
    // From here on the supplier is not looked at, so :s is absent from both remaining queries.
    if (negative)
        return QStringLiteral("select *,g_kc as kc_sl from jxc_goods where g_jy=0 and g_sn<>'00000000' ") +
               (byClass ? QStringLiteral("and gc_sn=:c ") : QString()) + QStringLiteral("order by g_cgpl desc");
    return QStringLiteral("select distinct a.*,d.kc_sl from jxc_goods a,jxc_kcsp d where a.g_sn=d.g_sn and a.g_jy=0 "
                          "and a.g_sn<>'00000000' ") +
           cls + QStringLiteral("and d.ck_sn=:w and d.kc_sl>0 order by a.g_cgpl desc");
}

// The basket takes a goods at quantity 1, so stock below 1 is a shortage: 0.5 is questioned, 1
// goes straight in. A refusal covers the batch without stopping it. With stocks 0, 5 and 0 and a
// refusal at the first, the second is still added and the third is skipped silently.
void TF_Cgth_Add::AddGoods(const QString& gSn, double stock)
{
    if (stock < 1) {
        if (m_short == QLatin1String("1"))
            return;
        if (m_short.isEmpty()) {
            // With csKc off there is no choice: the message appears at the first short goods and
            // "1" keeps it from appearing again in the batch.
            if (off(csKc)) {
                ui::showMsg(QStringLiteral("库存数量小于退货数量，不能退货！"));
                m_short = QStringLiteral("1");
                return;
            }
            if (!ui::askYesNo(QStringLiteral("库存数量小于退货数量，退货后将产生负库存，继续退货吗?"))) {
                m_short = QStringLiteral("1");
                return;
            }
            // Later short goods of the batch are now added without asking.
            m_short = QStringLiteral("2");
        }
    }
    addBasketGoods(gSn);
}

// Shares the kept dialog in F_Cgth_Sele with the return window.
void TF_Cgth_Add::openLineDialog() { ui::keptForm(F_Cgth_Sele, this)->showModal(); }
