/*
 * Fills a loan with goods: stock of one warehouse is listed, chosen goods collect as rows of
 * jxc_tempspxf under the operator's name, and btnOKClick turns those rows into loan lines in
 * jxc_khjhsp. The global djKind decides which loan is meant, so it must be set before the form is
 * shown and stay unchanged until it closes. The warehouse is read once on activation, while the
 * number is asked for at the moment of confirming. The quantity dialog gets its task through the
 * globals editMode and selGSn, not through arguments.
 */
#include "customerdocs/tf_khjhgl_add.h"
#include "customerdocs/tf_khjhgl.h"
#include "customerdocs/tf_khjhgl_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"

TF_Khjhgl_Add* F_Khjhgl_Add = nullptr;

namespace {

using dmq::p;

GoodsPickForm::Spec loanPickSpec()
{
    const QString num = QStringLiteral("0.##");
    GoodsPickForm::Spec s;
    s.title = QStringLiteral("增加借货商品");
    s.list1 = QStringLiteral("Q_GList8");
    s.list2 = QStringLiteral("Q_GList9");
    // Field names must match the select in openGoods; kc_sl is the one that comes from the stock
    // row in jxc_kcsp rather than from jxc_goods.
    s.goodsColumns = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count, false, QStringLiteral("商品数：")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 220},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("kc_sl"), QStringLiteral("库存"), num, true, 0, ui::Summary::None, true},
    };
    s.basketColumns = {
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 220, ui::Summary::Count},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), num, true, 0, ui::Summary::None, true},
    };
    return s;
}

// A value other than "khjhsh" counts as the entry tab, so the pending tab puts djKind back once
// its dialogs close.
bool forPending() { return djKind == QLatin1String("khjhsh"); }

} // namespace

TF_Khjhgl_Add::TF_Khjhgl_Add(QWidget* parent) : GoodsPickForm(loanPickSpec(), parent)
{
    setObjectName(QStringLiteral("F_Khjhgl_Add"));
}

QString TF_Khjhgl_Add::loanWarehouse()
{
    if (!F_Khjhgl)
        return QString();
    return forPending() ? F_Khjhgl->pendingCkSn() : F_Khjhgl->warehouseSn();
}

QString TF_Khjhgl_Add::loanNumber()
{
    if (!F_Khjhgl)
        return QString();
    return forPending() ? F_Khjhgl->pendingDjh() : F_Khjhgl->number();
}

void TF_Khjhgl_Add::activate() { m_ck = loanWarehouse(); }

void TF_Khjhgl_Add::openGoods(db::DataSet& ds, bool byClass, const QString& gcSn)
{
    // Only goods the warehouse holds (a stock row), not disabled, without the discount goods.
    QString sql = QStringLiteral("select a.g_sn,a.g_jm,a.g_sptm,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_kc,b.kc_sl "
                                 "from jxc_goods a join jxc_kcsp b on a.g_sn=b.g_sn where b.ck_sn=?1 "
                                 "and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000'");
    // The warehouse is ?1 and the optional class ?2, so the values must be appended in that order.
    Params ps{p(m_ck)};
    if (byClass) {
        sql += QStringLiteral(" and a.gc_sn=?2");
        ps.append(p(gcSn));
    }
    openQuerySql(ds, sql + QStringLiteral(" order by a.g_sn"), ps);
}

void TF_Khjhgl_Add::addGoods(const QString& gSn)
{
    // Both globals are set before the modal call and cleared after it, so a later dialog does not
    // find this task still pending.
    editMode = QStringLiteral("khjh_add");
    selGSn = gSn;
    ui::keptForm(F_Khjhgl_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
}

void TF_Khjhgl_Add::goodsDoubleClicked()
{
    if (!isParaTrue(csTmzdsc)) {
        btnAddSelClick();
        return;
    }
    // Quick entry: one of the goods at once, without the quantity dialog.
    ui::DataGrid* g = goodsGrid();
    db::DataSet* ds = g->dataSet();
    if (!ds || !ds->active() || g->visibleRowCount() == 0)
        return;
    // Without a current row the index is -1 and the first visible row is taken.
    const int viewRow = qMax(0, g->view()->currentIndex().row());
    // The visible row is mapped back to the dataset's row, and record numbers start at one: source
    // row 4 is record 5.
    ds->setRecNo(g->sourceRow(viewRow) + 1);
    // Of these values btnOKClick copies g_sn, a_name and ts_sl, here 1; the zero ts_dj and ts_zje
    // never reach the loan line.
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) values (?1,0,1,0,1,?2)"),
            {p(ds->fieldByName(QStringLiteral("g_sn")).asString()), p(loginAName)});
    openBasket();
}

void TF_Khjhgl_Add::modifyBasketRow(const QString& gSn)
{
    editMode = QStringLiteral("khjh_modi");
    selGSn = gSn;
    ui::keptForm(F_Khjhgl_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
}

bool TF_Khjhgl_Add::btnOKClick()
{
    if (!F_Khjhgl)
        return false;
    const bool pending = forPending();
    QString djh = loanNumber();
    if (djh.isEmpty())
        return false;
    {
        // Copying the basket and emptying it are committed together, so lines just booked are not
        // left in the basket to be booked again.
        db::Transaction tr(ADOConn());
        // Another operator's draft under the entry tab's number: a fresh number of the same day.
        if (!pending && isDjhUsed(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), djh)) {
            djh = getNewDjhByDate(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("JH"),
                                  F_Khjhgl->dateText());
            // The window must take the new number too, because the lines are tied to its loan by
            // gl_djh alone.
            F_Khjhgl->setNumber(djh);
        }
        // The basket's order is kept through id. Returned and sold quantities start at 0, so the
        // whole jh_sl is open at first.
        execSql(QStringLiteral("insert into jxc_khjhsp (gl_djh,jh_sl,g_sn,a_name,jh_flag,jh_dj,jh_hhsl,jh_xssl,gl_djh2) "
                               "select ?1,ts_sl,g_sn,a_name,'借货',0,0,0,'' from jxc_tempspxf where a_name=?2 order by id"),
                {p(djh), p(loginAName)});
        clearTempSpxf();
        tr.commit();
    }
    if (pending)
        F_Khjhgl->setShspList();
    else
        F_Khjhgl->afterPickerConfirm();
    openBasket();
    accept();
    return true;
}
