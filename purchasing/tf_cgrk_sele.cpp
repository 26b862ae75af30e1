/*
 * Sets up the shared stock document line dialog for receiving one purchase line into the
 * warehouse. The spec built here names the labels, the query, the result fields and the refusal
 * texts; the base dialog is handed it once, in the constructor, and works from it.
 */
#include "purchasing/tf_cgrk_sele.h"

#include "purchasing/tf_cgrk.h"

TF_Cgrk_Sele* F_Cgrk_Sele = nullptr;

namespace {
docwin::StockDocLineSpec lineSpec()
{
    docwin::StockDocLineSpec s;
    s.objectName = QStringLiteral("TF_Cgrk_Sele");
    s.word = QStringLiteral("入库");
    s.doc = QStringLiteral("rk");
    s.kind = QStringLiteral("cgjh");
    s.rows = {{QStringLiteral("商品编号："), QStringLiteral("gsn")},   {QStringLiteral("商品名称："), QStringLiteral("gname")},
              {QStringLiteral("作者："), QStringLiteral("ggname")},    {QStringLiteral("单位："), QStringLiteral("dwname")},
              {QStringLiteral("出版商："), QStringLiteral("colorname")}, {QStringLiteral("当前库存："), QStringLiteral("gkc")},
              {QStringLiteral("备注："), QStringLiteral("gbz")},       {QStringLiteral("进货数量："), QStringLiteral("tjhsl")},
              {QStringLiteral("已入库数："), QStringLiteral("trksl")}, {QStringLiteral("进货单号："), QStringLiteral("tjsn")}};
    // These four names repeat keys of the rows above, so a row renamed there must be renamed here
    // too.
    s.soldLabel = QStringLiteral("tjhsl");
    s.doneLabel = QStringLiteral("trksl");
    s.sourceLabel = QStringLiteral("tjsn");
    s.stockLabel = QStringLiteral("gkc");
    // ?1 is the id of the jxc_jhsp line; a goods whose g_jy is not 0 gives no row.
    s.lineSql = QStringLiteral("select a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_bz,b.* from jxc_goods a,"
                               "jxc_jhsp b,jxc_jhd c where a.g_jy=0 and a.g_sn<>'00000000' and a.g_sn=b.g_sn and "
                               "b.j_sn=c.j_sn and b.id=?1");
    s.soldField = QStringLiteral("jh_sl");
    s.doneField = QStringLiteral("jh_rksl");
    s.cancelledField = QStringLiteral("jh_qxsl");
    s.sourceField = QStringLiteral("j_sn");
    s.overRefusal = QStringLiteral("入库数量不能大于进货数量！");
    s.zeroRefusal = QStringLiteral("数量不能为0！");
    // F_Cgrk is read when this is called, not when the spec is built.
    s.window = []() -> docwin::StockDocWindow* { return F_Cgrk; };
    return s;
}
} // namespace

TF_Cgrk_Sele::TF_Cgrk_Sele(QWidget* parent) : docwin::StockDocLineDialog(lineSpec(), parent) {}
