/*
 * Fills a stock-take sheet with goods of one warehouse. The constructor describes the two-list
 * picker, goods on offer and basket. Goods enter the basket through the line dialog or directly
 * through addGoods, and btnOKClick turns the basket into jxc_kcpdsp lines. The global djKind
 * decides whether number and warehouse come from the entry tab or the pending tab of F_Kcpd. The
 * basket lives in jxc_tempspxf under the login name, and its generic columns carry stock-take
 * values, so addGoods, the basket grid and btnOKClick must agree on what each column holds.
 */
#include "inventory/tf_kcpd_add.h"
#include "inventory/kcdb_common.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_kcpd.h"
#include "inventory/tf_kcpd_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Kcpd_Add* F_Kcpd_Add = nullptr;

namespace {

using dmq::p;
using dmq::q;

using stockwin::hasRows;

// Shared by the batch path in addGoods, which shows it once, and the single-goods path in
// btnAddSelectedClick.
const QString kAlreadyAdded = QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！");

QList<ui::ColumnSpec> countGoodsColumns()
{
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("kc_sl"), QStringLiteral("库存数"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
    };
}

// The goods that can be counted in the warehouse (?1): those with a stock row there,
// not disabled, and not the discount goods.
const QString kCountGoodsSql = QStringLiteral(
    "select a.g_sn,a.g_name,a.g_jm,a.g_sptm,a.dw_name,a.gg_name,a.color_name,b.kc_sl from jxc_goods a,jxc_kcsp b "
    "where a.g_sn=b.g_sn and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000' and b.ck_sn=?1");

} // namespace

// The base class needs the complete spec while it is being constructed, so a lambda called on the
// spot builds it before any member of this class exists.
TF_Kcpd_Add::TF_Kcpd_Add(QWidget* parent)
    : stockdoc::GoodsPickerDialog(
          [] {
              stockdoc::GoodsPickerSpec spec;
              spec.objectName = QStringLiteral("F_Kcpd_Add");
              spec.title = QStringLiteral("盘点商品添加");
              spec.sideBySide = true;
              spec.searchName = QStringLiteral("tkey");
              spec.multiSelect = true;
              spec.menus = true;
              spec.goodsColumns = countGoodsColumns();
              // ts_dj is the recorded stock here and ts_sl the counted quantity, matching what
              // addGoods writes. The import window uses ts_dj for the unit price instead, so the
              // two layouts can't be swapped.
              spec.basketColumns = {
                  {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 75, ui::Summary::Count},
                  {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 130},
                  {QStringLiteral("dw_name"), QStringLiteral("单位"), QString(), true, 40},
                  {QStringLiteral("gg_name"), QStringLiteral("作者"), QString(), true, 60},
                  {QStringLiteral("ts_dj"), QStringLiteral("库存数量"), QStringLiteral("0.##"), true, 60, ui::Summary::Sum, true},
                  {QStringLiteral("ts_sl"), QStringLiteral("盘点数量"), QStringLiteral("0.##"), true, 60, ui::Summary::Sum, true}};
              spec.basketCaption = QStringLiteral("所选商品");
              spec.goodsQueries[0] = "Q_PdGoods1";
              spec.goodsQueries[1] = "Q_PdGoods2";
              spec.basketQuery = "Q_PdSpxf";
              // The text ends inside its where clause and has no order by; the sort columns are
              // given separately below.
              spec.goodsSql = kCountGoodsSql;
              spec.goodsOrder[0] = QStringLiteral("a.g_sn");
              spec.goodsOrder[1] = QStringLiteral("a.g_sn");
              spec.basketOrder = QStringLiteral("a.id desc");
              spec.modiMode = QStringLiteral("kcpd_modi");
              return spec;
          }(),
          parent)
{
}

// Reads the global on each call, so one kept dialog can serve both tabs in turn.
bool TF_Kcpd_Add::toPending() const { return djKind == QLatin1String("kcpd_wsh"); }

// An empty result makes btnOKClick stop before it writes anything.
QString TF_Kcpd_Add::sheetNumber() const
{
    if (!F_Kcpd)
        return QString();
    return toPending() ? F_Kcpd->pendingDjh() : F_Kcpd->djh();
}

// Without the stock-take window the warehouse already held in m_ck stays in force.
QString TF_Kcpd_Add::warehouse() const
{
    if (!F_Kcpd)
        return m_ck;
    return toPending() ? F_Kcpd->pendingCk() : F_Kcpd->ckSn();
}

// The flag is cleared before the base class runs, so a dialog that is shown again can report a
// duplicate again.
void TF_Kcpd_Add::formActivate()
{
    m_shown = false;
    stockdoc::GoodsPickerDialog::formActivate();
}

void TF_Kcpd_Add::showLineDialog() { ui::keptForm(F_Kcpd_Sele, this)->showModal(); }

// Looks first in this operator's basket, then on the target sheet. The sheet lookup ignores the
// operator, so a line someone else entered under the same number counts as added too.
bool TF_Kcpd_Add::alreadyAdded(const QString& gSn) const
{
    return !getSqlValue(QStringLiteral("select g_sn from jxc_tempspxf where a_name=?1 and g_sn=?2"), {p(loginAName), p(gSn)})
                .isEmpty() ||
           !getSqlValue(QStringLiteral("select g_sn from jxc_kcpdsp where g_sn=?1 and gl_djh=?2"), {p(gSn), p(sheetNumber())})
                .isEmpty();
}

void TF_Kcpd_Add::addGoods(const QString& gSn)
{
    if (alreadyAdded(gSn)) {
        if (!m_shown)
            ui::showMsg(kAlreadyAdded);
        m_shown = true;
        return;
    }
    // Count and recorded stock start equal: with 12 in stock, ts_dj and ts_sl are both 12 and the
    // difference amount ts_zje is 0. Because the row is selected from jxc_kcsp, goods without a
    // stock row in m_ck add nothing, and null stock figures become 0.
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_dzl,ts_zje,a_name,ts_je) "
                           "select ?1,coalesce(kc_sl,0),coalesce(kc_sl,0),coalesce(kc_cbj,0),0,?2,coalesce(kc_zsl,0) "
                           "from jxc_kcsp where g_sn=?1 and ck_sn=?3 limit 1"),
            {p(gSn), p(loginAName), p(m_ck)});
}

// Several selected rows are added directly at their current stock; otherwise the goods under the
// cursor go through the line dialog, where the quantity can be entered.
void TF_Kcpd_Add::btnAddSelectedClick()
{
    ui::DataGrid* g = goodsGrid();
    db::DataSet* ds = g->dataSet();
    if (!ds || !hasRows(*ds) || g->visibleRowCount() == 0)
        return;
    m_shown = false;
    QList<int> rows = g->selectedRows();
    const int snCol = ds->fieldIndex(QStringLiteral("g_sn"));
    if (rows.size() > 1) {
        {
            // One transaction covers the whole batch, so a failure part way leaves no half-added
            // selection. Duplicates are skipped by addGoods and don't stop the rest.
            db::Transaction tr(ADOConn());
            for (int r : rows)
                addGoods(ds->cellText(r, snCol));
            tr.commit();
        }
        openBasket();
        selGSn.clear();
        return;
    }
    // One goods: the one the cursor stands on.
    selGSn = ds->fieldByName(QStringLiteral("g_sn")).asString();
    // Tested before the dialog opens, so the operator doesn't enter a quantity for goods that are
    // already there.
    if (alreadyAdded(selGSn)) {
        ui::showMsg(kAlreadyAdded);
        selGSn.clear();
        return;
    }
    // selGSn and editMode are globals that must be set before the modal dialog runs. Both are
    // cleared afterwards so that a later dialog doesn't pick up this goods or mode.
    editMode = QStringLiteral("kcpd_add");
    ui::keptForm(F_Kcpd_Sele, this)->showModal();
    selGSn.clear();
    editMode.clear();
}

void TF_Kcpd_Add::autoSelect()
{
    db::DataSet* ds = goodsGrid()->dataSet();
    if (!ds || !hasRows(*ds) || goodsGrid()->visibleRowCount() == 0)
        return;
    // Reset on each call, so every attempt to add a duplicate this way gets its own message.
    m_shown = false;
    selGSn = ds->fieldByName(QStringLiteral("g_sn")).asString();
    addGoods(selGSn);
    openBasket();
    selGSn.clear();
}

void TF_Kcpd_Add::btnOKClick()
{
    if (!F_Kcpd || !hasRows(q("Q_PdSpxf")))
        return;
    const bool pending = toPending();
    QString djh = sheetNumber();
    if (djh.isEmpty())
        return;
    {
        // Choosing the number, copying the lines and emptying the basket belong together: a
        // failure in between must not leave the goods both on the sheet and in the basket. A
        // pending sheet skips the number check because its lines have to join that existing
        // number.
        db::Transaction tr(ADOConn());
        // Another operator's draft under the same number would be saved with ours.
        if (!pending && isDjhUsed(QStringLiteral("jxc_kcpdsp"), QStringLiteral("gl_djh"), djh))
            djh = getNewDjhByDate(QStringLiteral("jxc_kcpdsp"), QStringLiteral("gl_djh"), QStringLiteral("PD"),
                                  F_Kcpd->dateCg()->text());
        // One line per goods on a sheet: a second would count the recorded stock twice.
        execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,pd_sl,kc_sl,g_sn,a_name,pd_dj,pd_zje,kc_zsl) "
                               "select ?1,ts_sl,ts_dj,g_sn,a_name,ts_dzl,ts_zje,ts_je from jxc_tempspxf where a_name=?2 "
                               "and g_sn not in (select g_sn from jxc_kcpdsp where gl_djh=?1) order by id"),
                {p(djh), p(loginAName)});
        clearTempSpxf();
        tr.commit();
    }
    // The entry tab is given djh rather than its old number, since the transaction may have moved
    // the draft to a new one.
    if (pending)
        F_Kcpd->setKcpdList();
    else
        F_Kcpd->setDjh(djh);
    openBasket();
    accept();
}
