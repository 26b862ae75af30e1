/*
 * Offers goods for a customer's return and leaves the mechanics of picking to
 * docwin::ReturnPicker. The list comes from goodsSql, chosen goods enter a basket through AddGoods
 * or the line dialog, and moveBasketToXsth is the spec's callback for carrying the basket over.
 * Customer and warehouse are taken from m_party and m_ck, and the target window is found through
 * F_Xsth.
 */
#include "sales/tf_xsth_add.h"
#include "sales/sales_parts.h"
#include "sales/tf_xsth.h"
#include "sales/tf_xsth_sele.h"
#include "sales/xsth_doc.h"

#include "foundation/globals.h"
#include "foundation/settings.h"

TF_Xsth_Add* F_Xsth_Add = nullptr;

namespace {
using salesparts::off;

docwin::ReturnPickerSpec xsthAddSpec()
{
    using ui::ColumnSpec;
    using ui::Summary;
    const QString m = QStringLiteral("0.00");
    docwin::ReturnPickerSpec s;
    s.objectName = QStringLiteral("TF_Xsth_Add");
    s.caption = QStringLiteral("增加商品(销售退货)");
    s.kind = QStringLiteral("xsth");
    s.partyField = QStringLiteral("kh_sn");
    s.partySn = &selKhSn;
    s.keyLabelName = QStringLiteral("Label5");
    s.treeStyle = QStringLiteral("QTreeWidget::item:selected { color: red; }");
    s.goodsColumns = {ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count, false,
                                 QStringLiteral("商品数：")},
                      ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称")},
                      ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
                      ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")},
                      ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")},
                      ColumnSpec{QStringLiteral("g_jj"), QStringLiteral("参考进价"), m, true, 0, Summary::None, true},
                      ColumnSpec{QStringLiteral("g_sj"), QStringLiteral("预设售价"), m, true, 0, Summary::None, true},
                      ColumnSpec{QStringLiteral("kc_sl"), QStringLiteral("库存数"), QStringLiteral("0.####"), true, 0,
                                 Summary::None, true}};
    s.basketColumns = {
        ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
        ColumnSpec{QStringLiteral("ts_dj"), QStringLiteral("价格"), m, true, 0, Summary::None, true},
        ColumnSpec{QStringLiteral("ts_taxdj"), QStringLiteral("含税单价"), m, true, 0, Summary::None, true},
        ColumnSpec{QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.####"), true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("ts_zje"), QStringLiteral("总金额"), m, true, 0, Summary::Sum, true}};
    s.basketCaption = true;
    s.delAllButton = false;
    s.menus = true;
    s.stockToDialog = true;
    s.focusStaff = true;
    s.classQuery = QStringLiteral("Q_GoodsClassXsth");
    s.moveBasket = moveBasketToXsth;
    // F_Xsth is read when the lambda is called, not when the spec is built, so the picker follows
    // the window current at that moment. A null pointer stays null through the cast.
    s.window = [] { return static_cast<docwin::ReturnWindow*>(F_Xsth); };
    return s;
}
} // namespace

TF_Xsth_Add::TF_Xsth_Add(QWidget* parent) : docwin::ReturnPicker(xsthAddSpec(), parent) {}

void TF_Xsth_Add::applyRights()
{
    for (ui::DataGrid* g : {cxGridView, cxGridGoods2View}) {
        g->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
        g->setColumnVisible(QStringLiteral("g_jj"), qxShowCbj);
    }
    for (const char* f : {"ts_dj", "ts_taxdj", "ts_zje"})
        basketView->setColumnVisible(QLatin1String(f), qxShowSj);
}

// With csXt on, the inner select collects goods from the customer's slips with ls_status=1 at the
// warehouse, and distinct makes goods found on three slips appear once. The join to jxc_kcsp
// leaves out goods that have no stock row there. With csXt off just jxc_goods is read, and g_kc is
// renamed kc_sl so that the stock column finds its field either way. The parameters differ too: :w
// and :k occur in the first form only, and :c only when byClass is true.
QString TF_Xsth_Add::goodsSql(bool byClass) const
{
    // Only goods this customer bought from this warehouse, with their stock there.
    if (!off(csXt))
        return QStringLiteral("select a.*,d.kc_sl from jxc_goods a,(select distinct g_sn from jxc_lsxssp x,jxc_lsxsd y "
                              "where x.gl_djh=y.gl_djh and y.ls_status=1 and y.ck_sn=:w and y.kh_sn=:k) b,jxc_kcsp d "
                              "where a.g_sn=b.g_sn and a.g_sn=d.g_sn and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000' and d.ck_sn=:w ") +
               (byClass ? QStringLiteral("and a.gc_sn=:c ") : QString()) + QStringLiteral("order by a.g_xspl desc");
    return QStringLiteral("select *,g_kc as kc_sl from jxc_goods where coalesce(g_jy,0)=0 and g_sn<>'00000000' ") +
           (byClass ? QStringLiteral("and gc_sn=:c ") : QString()) + QStringLiteral("order by g_xspl desc");
}

// The basket row is made for the customer and warehouse the picker currently holds. The addGoods
// override in the header ends up here too and drops the quantity it is given.
void TF_Xsth_Add::AddGoods(const QString& gSn) { addXsthBasketGoods(gSn, m_party, m_ck); }

void TF_Xsth_Add::openLineDialog() { ui::keptForm(F_Xsth_Sele, this)->showModal(); }
