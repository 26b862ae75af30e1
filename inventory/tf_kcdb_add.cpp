/*
 * Lets the user pick goods from the warehouse a stock transfer leaves, and turns the picks into
 * transfer lines. Picks collect as rows of jxc_tempspxf under the login name, and btnOKClick
 * copies them into jxc_dbsp under the transfer's number. The same dialog serves two callers in
 * F_Kcdb: djKind "kcdbsh" means a saved pending transfer, while other values mean the draft of the
 * entry tab. Both the warehouse and the target number follow from that choice, so djKind must stay
 * the same while the dialog is open. Paths that reach addGoods call startBatch first and
 * openBasket afterwards.
 */
#include "inventory/tf_kcdb_add.h"
#include "foundation/datamodule.h"
#include "inventory/kcdb_common.h"
#include "inventory/tf_kcdb.h"
#include "inventory/tf_kcdb_sele.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Kcdb_Add* F_Kcdb_Add = nullptr;

namespace {

using dmq::p;

QList<ui::ColumnSpec> transferGoodsColumns()
{
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count, false, QStringLiteral("商品数")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("g_jm"), QStringLiteral("简码")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("kc_sl"), QStringLiteral("库存量"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
        {QStringLiteral("kc_cbj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
        {QStringLiteral("g_sj"), QStringLiteral("售价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
    };
}

// ?1 is the warehouse. The inner join lists only goods that have a stock row there, even one with
// quantity zero; coalesce keeps goods whose g_jy is null.
const QString kTransferGoodsSql = QStringLiteral(
    "select a.*,b.kc_sl,b.kc_cbj,b.ck_sn from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and b.ck_sn=?1 "
    "and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000'");

} // namespace

// The specification is built in a lambda because the base class needs it complete before this
// class's own constructor body runs.
TF_Kcdb_Add::TF_Kcdb_Add(QWidget* parent)
    : stockdoc::GoodsPickerDialog(
          [] {
              stockdoc::GoodsPickerSpec spec;
              spec.objectName = QStringLiteral("F_Kcdb_Add");
              spec.title = QStringLiteral("增加商品(库存调拨)");
              spec.namedGrids = false;
              spec.multiSelect = true;
              spec.menus = true;
              spec.goodsColumns = transferGoodsColumns();
              // ts_dzl carries the sale price in this basket, as addGoods fills it from g_sj.
              spec.basketColumns = {
                  {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count, false,
                   QStringLiteral("商品数:")},
                  {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
                  {QStringLiteral("gg_name"), QStringLiteral("作者")},
                  {QStringLiteral("dw_name"), QStringLiteral("单位")},
                  {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
                  {QStringLiteral("ts_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
                  {QStringLiteral("ts_dzl"), QStringLiteral("售价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
                  {QStringLiteral("ts_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, ui::Summary::Sum, true},
              };
              spec.basketCaption = QStringLiteral("已选商品：");
              spec.goodsQueries[0] = "Q_DbGoods1";
              spec.goodsQueries[1] = "Q_DbGoods2";
              spec.basketQuery = "Q_Spxf";
              spec.goodsSql = kTransferGoodsSql;
              spec.goodsOrder[0] = QStringLiteral("b.id");
              spec.goodsOrder[1] = QStringLiteral("a.g_sn desc");
              spec.basketOrder = QStringLiteral("a.id");
              spec.modiMode = QStringLiteral("kcdb_modi");
              spec.onCloseFailure = docwin::OnFailure::StayOpen;
              spec.closeQuestion = QStringLiteral("所选商品还未保存，是否保存？");
              return spec;
          }(),
          parent)
{
}

// Gives an empty string while the transfer window does not exist.
QString TF_Kcdb_Add::warehouse() const
{
    if (!F_Kcdb)
        return QString();
    return djKind == QLatin1String("kcdbsh") ? F_Kcdb->pendingCkOut() : F_Kcdb->ckOutSn();
}

void TF_Kcdb_Add::formActivate()
{
    startBatch();
    stockdoc::GoodsPickerDialog::formActivate();
    for (ui::DataGrid* g : {m_goods1, m_goods2})
        kcdbui::setPriceColumns(*g, QStringLiteral("kc_cbj"), QStringLiteral("g_sj"), QString());
    kcdbui::setPriceColumns(*m_basket, QStringLiteral("ts_dj"), QStringLiteral("ts_dzl"), QString());
}

void TF_Kcdb_Add::showLineDialog() { ui::keptForm(F_Kcdb_Sele, this)->showModal(); }

// Puts one unit of the goods into the basket. With stock below 1, say 0.5, the outcome depends on
// m_shortAnswer: 0 is not asked yet, 1 is go on, 2 is skip. The answer is kept between calls, so
// adding five short goods in one run asks once, and goods with enough stock still go in after a
// refusal.
void TF_Kcdb_Add::addGoods(const QString& gSn, double stock)
{
    if (stock < 1) {
        if (m_shortAnswer == 0) {
            if (kcdbui::negativeStockRefused()) {
                ui::showMsg(QStringLiteral("调拨数量不能大于库存数量，重新输入！"));
                m_shortAnswer = 2;
            } else {
                m_shortAnswer =
                    ui::askYesNo(QStringLiteral("调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?")) ? 1 : 2;
            }
        }
        if (m_shortAnswer == 2)
            return;
    }
    // The quantity is 1, so the line total is simply a unit price: with g_pjjj 12 and g_sj 20 it
    // is 20 when valued at sale price, otherwise 12. ts_dj takes g_pjjj either way.
    const QString total = kcdbui::valuedAtSalePrice() ? QStringLiteral("g_sj") : QStringLiteral("g_pjjj");
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) "
                           "select g_sn,g_pjjj,1,%1,g_sj,?1 from jxc_goods where g_sn=?2").arg(total),
            {p(loginAName), p(gSn)});
}

// Several selected rows go in directly with quantity 1 each, in one transaction; a single row
// opens the line dialog instead.
void TF_Kcdb_Add::btnAddSelectedClick()
{
    ui::DataGrid* g = goodsGrid();
    db::DataSet* ds = g->dataSet();
    if (!ds || ds->isEmpty())
        return;
    startBatch();
    QList<int> rows = g->selectedRows();
    const int snCol = ds->fieldIndex(QStringLiteral("g_sn"));
    const int kcCol = ds->fieldIndex(QStringLiteral("kc_sl"));
    if (rows.size() > 1) {
        db::Transaction tr(ADOConn());
        for (int r : rows)
            addGoods(ds->cellText(r, snCol), ds->cellText(r, kcCol).toDouble());
        tr.commit();
        openBasket();
        return;
    }
    // Without a selection the current row counts as the choice.
    if (rows.isEmpty())
        rows.append(ds->currentRow());
    selGSn = ds->cellText(rows.first(), snCol);
    // These globals are set only for the dialog's run and cleared after it, so a later dialog does
    // not find a stale mode or goods number.
    editMode = QStringLiteral("kcdb_add");
    ui::keptForm(F_Kcdb_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
}

// Adds the current row without the line dialog.
void TF_Kcdb_Add::autoSelect()
{
    db::DataSet* ds = goodsGrid()->dataSet();
    if (!ds || ds->isEmpty())
        return;
    startBatch();
    addGoods(ds->fieldByName(QStringLiteral("g_sn")).asString(), ds->fieldByName(QStringLiteral("kc_sl")).asFloat());
    openBasket();
}

void TF_Kcdb_Add::btnOKClick()
{
    if (!F_Kcdb)
        return;
    const bool pending = djKind == QLatin1String("kcdbsh");
    QString djh = pending ? F_Kcdb->pendingDjh() : F_Kcdb->djh();
    if (djh.isEmpty())
        return;
    {
        db::Transaction tr(ADOConn());
        // A draft whose number is already used in jxc_dbsp gets a new one for the date in dateCg,
        // and the window takes it over before the insert so both agree. A pending transfer keeps
        // its number, since its lines join an existing document.
        if (!pending && isDjhUsed(QStringLiteral("jxc_dbsp"), QStringLiteral("gl_djh"), djh)) {
            djh = getNewDjhByDate(QStringLiteral("jxc_dbsp"), QStringLiteral("gl_djh"), QStringLiteral("DB"),
                                  F_Kcdb->dateCg()->text());
            F_Kcdb->setDjh(djh);
        }
        execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,db_sl,g_sn,a_name,db_dj,db_zje,db_sj) "
                               "select ?1,ts_sl,g_sn,a_name,ts_dj,ts_zje,ts_dzl from jxc_tempspxf where a_name=?2 order by id"),
                {p(djh), p(loginAName)});
        // Emptying the basket shares the transaction with the copy, so the same picks cannot be
        // stored and still wait in the basket.
        clearTempSpxf();
        tr.commit();
    }
    // Refreshing comes after the commit, so the window works from the stored lines.
    if (pending)
        F_Kcdb->setShspList();
    else
        F_Kcdb->afterPickerConfirm();
    openBasket();
    accept();
}
