/*
 * Moves picked goods into a loss or overflow report. The picks are held as rows of jxc_tempspxf
 * under the operator's name, and btnOKClick turns those rows into report lines. djKind steers the
 * whole dialog: it decides whether the warehouse, the number and the kind come from the entry
 * tab's draft or from the pending report selected in F_Bsby, so it must keep its value while the
 * dialog is open.
 */
#include "inventory/tf_bsby_add.h"
#include "foundation/datamodule.h"
#include "inventory/bsby_post.h"
#include "inventory/tf_bsby.h"
#include "inventory/tf_bsby_sele.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Bsby_Add* F_Bsby_Add = nullptr;

namespace {

using dmq::p;

QList<ui::ColumnSpec> goodsColumns()
{
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count, false,
         QStringLiteral("商品数：")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("g_jm"), QStringLiteral("简码")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("kc_sl"), QStringLiteral("库存"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
    };
}

// The goods of the warehouse (?1) that may be written off or found: those with a
// stock row there, not disabled, and not the discount goods.
const QString kGoodsSql = QStringLiteral(
    "select a.*,b.kc_sl,b.kc_cbj from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and b.ck_sn=?1 "
    "and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000'");

} // namespace

// The lambda runs at once because the base class takes the finished spec in its constructor. The
// title set here names losses; the pending tab's addLines replaces it with the kind of the report
// at hand.
TF_Bsby_Add::TF_Bsby_Add(QWidget* parent)
    : stockdoc::GoodsPickerDialog(
          [] {
              stockdoc::GoodsPickerSpec spec;
              spec.objectName = QStringLiteral("F_Bsby_Add");
              spec.title = QStringLiteral("增加商品(商品报损)");
              spec.goodsColumns = goodsColumns();
              spec.basketColumns = {{QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200,
                                     ui::Summary::Count, false, QStringLiteral("商品数：")},
                                    {QStringLiteral("dw_name"), QStringLiteral("单位")},
                                    {QStringLiteral("gg_name"), QStringLiteral("作者")},
                                    {QStringLiteral("color_name"), QStringLiteral("出版商")},
                                    {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0,
                                     ui::Summary::Sum, true},
                                    {QStringLiteral("ts_note"), QStringLiteral("备注"), QString(), true, 160}};
              spec.basketCaption = QStringLiteral("所选商品：");
              spec.goodsQueries[0] = "Q_GList8";
              spec.goodsQueries[1] = "Q_GList9";
              spec.basketQuery = "Q_Spxf2";
              spec.goodsSql = kGoodsSql;
              spec.goodsOrder[0] = QStringLiteral("a.g_sn");
              spec.goodsOrder[1] = QStringLiteral("a.g_sn");
              spec.basketOrder = QStringLiteral("a.id");
              spec.modiMode = QStringLiteral("bsby_modi");
              spec.closeQuestion = QStringLiteral("所选商品还未保存，是否保存？");
              return spec;
          }(),
          parent)
{
}

// Any other value of djKind, an empty one included, means the draft.
bool TF_Bsby_Add::toPending() const { return djKind == QLatin1String("bsby_sh"); }

// Follows the same choice as btnOKClick, so the warehouse is that of the report which receives the
// lines.
QString TF_Bsby_Add::warehouse() const
{
    if (!F_Bsby)
        return QString();
    return toPending() ? F_Bsby->pendingCk() : F_Bsby->ckSn();
}

void TF_Bsby_Add::btnAddSelectedClick()
{
    // The dataset can hold rows while the grid shows none of them, so both are checked; otherwise
    // goods the operator cannot see could be picked.
    ui::DataGrid* g = goodsGrid();
    db::DataSet* ds = g->dataSet();
    if (!ds || !ds->active() || ds->isEmpty() || g->visibleRowCount() == 0)
        return;
    // selGSn and editMode are set before the line dialog opens and emptied after it returns, so
    // the next opening does not inherit this goods code or mode.
    selGSn = ds->fieldByName(QStringLiteral("g_sn")).asString();
    editMode = QStringLiteral("bsby_add");
    auto* sele = ui::keptForm(F_Bsby_Sele, this);
    // A pending report's kind is found from its number, because the kind box describes the entry
    // tab's draft.
    const bsby::Kind& k = toPending() ? bsby::kindOf(F_Bsby->pendingDjh()) : F_Bsby->kind();
    sele->setWindowTitle(QStringLiteral("商品信息(") + k.kindText + QStringLiteral(")"));
    sele->showModal();
    selGSn.clear();
    editMode.clear();
}

void TF_Bsby_Add::autoSelect()
{
    db::DataSet* ds = goodsGrid()->dataSet();
    if (!ds || !ds->active() || ds->isEmpty() || goodsGrid()->visibleRowCount() == 0)
        return;
    // Price and amount go in as 0 because btnOKClick works both out from the warehouse's cost and
    // does not read these two fields. Nothing here looks for an earlier row of the same goods, so
    // a pick is not added to an existing quantity.
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,a_name) values (?1,0,1,0,0,'',?2)"),
            {p(ds->fieldByName(QStringLiteral("g_sn")).asString()), p(loginAName)});
    openBasket();
}

void TF_Bsby_Add::showLineDialog() { ui::keptForm(F_Bsby_Sele, this)->showModal(); }

void TF_Bsby_Add::btnOKClick()
{
    if (!F_Bsby)
        return;
    const bool pending = toPending();
    QString djh = pending ? F_Bsby->pendingDjh() : F_Bsby->djh();
    // No number means no report to add to, so the basket stays as it is and the dialog stays open.
    if (djh.isEmpty())
        return;
    const bsby::Kind& k = pending ? bsby::kindOf(djh) : F_Bsby->kind();
    // Kept to tell after the commit whether the draft had to move to another number.
    const QString before = djh;
    {
        // The number check, the insert and the emptying of the basket belong to one transaction,
        // so the basket is not emptied without its lines being saved. A pending report keeps its
        // number, as its header is already stored under it.
        db::Transaction tr(ADOConn());
        // Another operator's draft under the same number would be saved with ours.
        if (!pending && isDjhUsed(k.lines, QStringLiteral("gl_djh"), djh))
            djh = getNewDjhByDate(k.lines, QStringLiteral("gl_djh"), k.prefix, F_Bsby->dateCg()->text());
        // Each line is priced at the warehouse's cost as it stands now, its amount to the cent.
        const QString cost = QStringLiteral("(select coalesce(kc_cbj,0) from jxc_kcsp s where s.g_sn=t.g_sn and s.ck_sn=?2 limit 1)");
        // A cost of 1.234 and a quantity of 3 give 3.702, stored as 3.70. The exists condition
        // leaves out goods without a stock row in the warehouse, for which the cost subquery would
        // yield null. Inserting in basket order keeps the order of picking in lists that sort
        // lines by id.
        execSql(QStringLiteral("insert into %1 (gl_djh,%2,%3,%4,%5,g_sn,a_name) "
                               "select ?1,t.ts_sl,%6,round(%6*t.ts_sl,2),t.ts_note,t.g_sn,t.a_name from jxc_tempspxf t "
                               "where t.a_name=?3 and exists (select 1 from jxc_kcsp s where s.g_sn=t.g_sn and s.ck_sn=?2) "
                               "order by t.id")
                    .arg(k.lines, k.col("sl"), k.col("dj"), k.col("zje"), k.col("note"), cost),
                {p(djh), p(m_ck), p(loginAName)});
        clearTempSpxf();
        tr.commit();
    }
    // The lines shown are read again after the commit. A draft that got a new number needs setDjh,
    // since openLines would still read the old one.
    if (pending)
        F_Bsby->setBsbyshList();
    else if (djh != before)
        F_Bsby->setDjh(djh);
    else
        F_Bsby->openLines();
    openBasket();
    accept();
}
