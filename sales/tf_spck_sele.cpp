/*
 * Describes one line dialog of the goods issue as plain data. lineSpec() fills a StockDocLineSpec
 * with captions, label names, the line query, field names and refusal texts, and the constructor
 * hands it to docwin::StockDocLineDialog, which supplies the behaviour. The label names given here
 * match the references that the header declares.
 */
#include "sales/tf_spck_sele.h"
#include "sales/tf_spck.h"

TF_Spck_Sele* F_Spck_Sele = nullptr;

namespace {
docwin::StockDocLineSpec lineSpec()
{
    docwin::StockDocLineSpec s;
    s.objectName = QStringLiteral("TF_Spck_Sele");
    s.word = QStringLiteral("出库");
    s.doc = QStringLiteral("ck");
    s.kind = QStringLiteral("spck");
    s.rows = {{QStringLiteral("商品编号："), QStringLiteral("gsn")},    {QStringLiteral("商品名称："), QStringLiteral("gname")},
              {QStringLiteral("作者："), QStringLiteral("ggname")},     {QStringLiteral("单位："), QStringLiteral("dwname")},
              {QStringLiteral("出版商："), QStringLiteral("colorname")}, {QStringLiteral("备注："), QStringLiteral("gbz")},
              {QStringLiteral("销售数量："), QStringLiteral("tlssl")},  {QStringLiteral("已出库数："), QStringLiteral("tcksl")},
              {QStringLiteral("销售单号："), QStringLiteral("tlsdjh")}, {QStringLiteral("当前库存："), QStringLiteral("tkcsl")}};
    s.soldLabel = QStringLiteral("tlssl");
    s.doneLabel = QStringLiteral("tcksl");
    s.sourceLabel = QStringLiteral("tlsdjh");
    s.stockLabel = QStringLiteral("tkcsl");
    // The inner join leaves out a line whose goods row is gone; goods with a nonzero g_jy and the
    // number 00000000 are left out too, while a null g_jy counts as 0.
    s.lineSql = QStringLiteral("select a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_bz,b.* from jxc_lsxssp b join "
                               "jxc_goods a on a.g_sn=b.g_sn where coalesce(a.g_jy,0)=0 and b.g_sn<>'00000000' and b.id=?1");
    s.soldField = QStringLiteral("ls_sl");
    s.doneField = QStringLiteral("ls_cksl");
    s.cancelledField = QStringLiteral("ls_qxsl");
    s.sourceField = QStringLiteral("gl_djh");
    s.overRefusal = QStringLiteral("出库数量不能大于销售数量！");
    s.zeroRefusal = QStringLiteral("数量必须大于0！");
    s.stockChecked = true;
    s.spinBox = false;
    // F_Spck is read when the lambda is called, so it may still be null while this dialog is being
    // built.
    s.window = []() -> docwin::StockDocWindow* { return F_Spck; };
    return s;
}
} // namespace

TF_Spck_Sele::TF_Spck_Sele(QWidget* parent) : docwin::StockDocLineDialog(lineSpec(), parent) {}
