/*
 * Sets up the shared picker that offers open purchase lines of one warehouse and supplier for the
 * receipt window. Chosen goods pass through a basket that moveBasketToCgrk moves on, or
 * takeWholeCgjh takes a whole purchase receipt. It relies on F_Cgrk for its window.
 */
#include "purchasing/tf_cgrk_add.h"

#include "purchasing/cgrk_post.h"
#include "purchasing/class_tree.h"
#include "purchasing/tf_cgrk.h"
#include "purchasing/tf_cgrk_sele.h"

TF_Cgrk_Add* F_Cgrk_Add = nullptr;

namespace {
docwin::StockDocPickerSpec pickerSpec()
{
    const QString qty = QStringLiteral("0.##");
    docwin::StockDocPickerSpec s;
    s.objectName = QStringLiteral("TF_Cgrk_Add");
    s.word = QStringLiteral("入库");
    s.doc = QStringLiteral("rk");
    s.party = QStringLiteral("ghs");
    s.kind = QStringLiteral("cgjh");
    s.listQuery = QStringLiteral("Q_GoodsRk");
    s.classQuery = QStringLiteral("Q_GoodsRk2");
    s.classCountLabel = QStringLiteral("合计");
    s.lineColumns = {{QStringLiteral("jh_sl"), QStringLiteral("进货数量"), qty, true, 0, ui::Summary::None, true},
                     {QStringLiteral("jh_rksl"), QStringLiteral("入库数量"), qty, true, 0, ui::Summary::None, true},
                     {QStringLiteral("j_sn"), QStringLiteral("单据号")}};
    s.basketColumns = {{QStringLiteral("ts_sl"), QStringLiteral("数量"), qty, true, 0, ui::Summary::Sum, true}};
    s.openClassTree = openGoodsClassTree;
    // ?1 is the warehouse and ?2 the supplier, whereas a scan in the window accepts any supplier.
    // Goods with g_jy set are left out. The order is kept apart in linesOrder, so this text ends
    // in its where clause.
    s.linesSql = QStringLiteral("select a.g_name,a.g_jm,a.g_sptm,a.gg_name,a.dw_name,b.* from jxc_goods a,jxc_jhsp b,jxc_jhd c "
                                "where a.g_jy=0 and a.g_sn<>'00000000' and a.g_sn=b.g_sn and b.j_sn=c.j_sn and "
                                "c.j_status=1 and b.jh_sl>b.jh_rksl+b.jh_qxsl and c.ck_sn=?1 and c.ghs_sn=?2");
    s.linesOrder = QStringLiteral("b.j_sn,b.g_sn");
    s.sourceField = QStringLiteral("j_sn");
    // The three quantities of the open test above: 10, 6 and 1 leave 3.
    s.soldField = QStringLiteral("jh_sl");
    s.doneField = QStringLiteral("jh_rksl");
    s.cancelledField = QStringLiteral("jh_qxsl");
    // Reads F_Cgrk when called, not when the spec is built.
    s.window = []() -> docwin::StockDocWindow* { return F_Cgrk; };
    s.openLineDialog = [](QWidget* parent) { ui::keptForm(F_Cgrk_Sele, parent)->showModal(); };
    s.moveBasket = moveBasketToCgrk;
    s.takeWhole = takeWholeCgjh;
    return s;
}
} // namespace

TF_Cgrk_Add::TF_Cgrk_Add(QWidget* parent) : docwin::StockDocPicker(pickerSpec(), parent) {}
