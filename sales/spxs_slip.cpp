/*
 * Decides which sales slip the goods pickers and line dialogs act on, and holds the widgets and
 * queries they have in common. The slip comes from djKind: "spxssh" means the current row of
 * Q_Shdj, anything else the sales window F_Spxs. Picked goods gather in jxc_tempspxf per operator
 * until basketToSlip copies them into jxc_lsxssp. The data sets are shared by name through DM(),
 * so opening one again replaces the rows for every grid showing it.
 */
#include "sales/spxs_slip.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "sales/tf_spxs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace spxs {

namespace {
db::DataSet& pendingSlip() { return DM().Q(QStringLiteral("Q_Shdj")); }
} // namespace

bool forPendingSlip() { return djKind == QLatin1String("spxssh"); }

// Empty when no pending slip is being handled and the sales window does not exist; basketToSlip
// tests for that before it inserts lines.
QString slipNumber()
{
    if (forPendingSlip())
        return pendingSlip().fieldByName(QStringLiteral("gl_djh")).asString();
    return F_Spxs ? F_Spxs->djh() : QString();
}

QString slipWarehouse()
{
    if (forPendingSlip())
        return pendingSlip().fieldByName(QStringLiteral("ck_sn")).asString();
    return F_Spxs ? F_Spxs->ckSn() : QString();
}

// Unlike number and warehouse, the customer of a slip being entered comes from the global selKhSn
// and not from the window, so selKhSn has to be current before this is called.
QString slipCustomer()
{
    if (forPendingSlip())
        return pendingSlip().fieldByName(QStringLiteral("kh_sn")).asString();
    return selKhSn;
}

// An unknown mode falls through to the draft lines in Q_Lsxssp, so a misspelt mode edits a
// different table without any error.
db::DataSet& lineSource(const QString& mode)
{
    if (mode == QLatin1String("spxs_modi"))
        return DM().Q(QStringLiteral("Q_Tempspxf"));
    if (mode == QLatin1String("spxs_modish"))
        return DM().Q(QStringLiteral("Q_Shsp"));
    return DM().Q(QStringLiteral("Q_Lsxssp"));
}

void openBasket(ui::DataGrid* grid)
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Tempspxf"));
    // The g_sj column here is computed per row as ts_dj times ts_dzl, so a ts_dj of 2 and a ts_dzl
    // of 12 show 24; it is not the preset price of jxc_goods. Rows with ts_dzl of 0 or less are
    // left out, as are rows whose goods no longer exist.
    openQuerySql(q,
                 QStringLiteral("select b.g_name,b.dw_name,b.gg_name,b.color_name,a.*,a.ts_dj*a.ts_dzl as g_sj "
                                "from jxc_tempspxf a,jxc_goods b where a.g_sn=b.g_sn and a.ts_dzl>0 and a.a_name=?1 "
                                "order by a.id desc"),
                 {{QString(), loginAName}});
    grid->setDataSet(&q);
}

void basketToSlip()
{
    // Without the goods-issue step the goods leave stock at the audit; with it, through a goods issue.
    const QString issued = isParaTrue(csSpck) ? QStringLiteral("0") : QStringLiteral("ts_sl");
    // Declared outside the block because the grid refresh after the commit needs it.
    QString number;
    {
        db::Transaction tr(ADOConn());
        // ensureOwnNumber runs inside the transaction, and its result is used for the insert,
        // since the number may differ from the one the window showed before.
        number = !forPendingSlip() && F_Spxs ? F_Spxs->ensureOwnNumber() : slipNumber();
        if (!number.isEmpty())
            execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,g_sn,a_name,ls_dzl,ls_zhje,t_zp,"
                                   "ls_je,ls_tax,ls_taxdj,ls_taxje,ls_lsj,ls_cksl,ls_cbj,ls_zcb) select ?1,ts_dj,ts_sl,"
                                   "ts_zje,g_sn,a_name,ts_dzl,ts_zje,t_zp,ts_je,ts_tax,ts_taxdj,ts_taxje,ts_lsj,%1,ts_cbj,"
                                   "ts_zcb from jxc_tempspxf where a_name=?2 order by id")
                        .arg(issued),
                    {{QString(), number}, {QString(), loginAName}});
        clearTempSpxf();
        tr.commit();
    }
    // The block above has ended, so these reads see the committed lines. The pending tab's lines
    // are reread only if they are open; otherwise the sales window reloads its grid and totals and
    // takes the focus back for the next entry.
    if (forPendingSlip()) {
        db::DataSet& shsp = DM().Q(QStringLiteral("Q_Shsp"));
        if (shsp.active())
            shsp.requery();
    } else if (F_Spxs) {
        F_Spxs->openGridViewData(number);
        F_Spxs->updateBottomJe();
        F_Spxs->comUser()->setFocus();
    }
}

// Only builds and lays out the widgets; no signals are connected and no data is loaded, so the
// calling dialog does both through the returned pointers. Qt parents own the widgets, so the
// struct must not be used after the dialog is gone.
PickerBody buildPickerBody(QWidget* dialog, QVBoxLayout* root, const QList<ui::ColumnSpec>& goodsColumns,
                           const QList<ui::ColumnSpec>& basketColumns, bool deleteAll)
{
    PickerBody b;
    auto* split = new QSplitter(Qt::Vertical, dialog);
    b.tabs = new QTabWidget(split);
    b.goods = new ui::DataGrid(b.tabs);
    b.tabs->addTab(b.goods, QStringLiteral("商品清单"));
    auto* byClass = new QSplitter(Qt::Horizontal, b.tabs);
    b.tree = new QTreeWidget(byClass);
    b.tree->setHeaderHidden(true);
    b.classGoods = new ui::DataGrid(byClass);
    byClass->setStretchFactor(1, 1);
    b.tabs->addTab(byClass, QStringLiteral("商品列表"));
    b.goods->setColumns(goodsColumns);
    b.classGoods->setColumns(goodsColumns);

    auto* basketBox = new QWidget(split);
    auto* bl = new QVBoxLayout(basketBox);
    auto* brow = new QHBoxLayout;
    brow->addWidget(new QLabel(QStringLiteral("所选商品"), basketBox));
    brow->addStretch();
    b.modi = new QPushButton(QStringLiteral("修改(F9)"), basketBox);
    b.del = new QPushButton(QStringLiteral("删除(Del)"), basketBox);
    if (deleteAll)
        b.delAll = new QPushButton(QStringLiteral("删除全部"), basketBox);
    // b.delAll is still null when deleteAll is false, hence the test in the loop.
    for (QPushButton* pb : {b.modi, b.del, b.delAll})
        if (pb) {
            // In a QDialog push buttons are auto-default, so Enter in a field could press one of
            // them; this turns that off.
            pb->setAutoDefault(false);
            brow->addWidget(pb);
        }
    bl->addLayout(brow);
    b.basket = new ui::DataGrid(basketBox);
    b.basket->setColumns(basketColumns);
    bl->addWidget(b.basket);
    root->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    b.ok = new QPushButton(QStringLiteral("确定(F5)"), dialog);
    b.cancel = new QPushButton(QStringLiteral("取消(Esc)"), dialog);
    for (QPushButton* pb : {b.ok, b.cancel}) {
        pb->setAutoDefault(false);
        buttons->addWidget(pb);
    }
    root->addLayout(buttons);
    return b;
}

HistoryTabs::HistoryTabs(QWidget* parent)
{
    m_tabs = new QTabWidget(parent);
    m_history = new ui::DataGrid(m_tabs);
    m_history->setColumns({{QStringLiteral("ls_xsrq"), QStringLiteral("销售日期")},
                           {QStringLiteral("gl_djh"), QStringLiteral("单据号")},
                           {QStringLiteral("ls_dj"), QStringLiteral("销售单价"), QStringLiteral("0.00")},
                           {QStringLiteral("ls_sl"), QStringLiteral("数量"), QStringLiteral("0.####")},
                           {QStringLiteral("ls_zje"), QStringLiteral("总金额"), QStringLiteral("0.00")}});
    m_tabs->addTab(m_history, QStringLiteral("客户消费该商品记录"));
    // a tab only while the customer has quotes for the goods: hidden until then
    m_quotes = new ui::DataGrid(m_tabs);
    // The grid is a child of m_tabs without being a page yet, so it would otherwise show on top of
    // the tab widget.
    m_quotes->hide();
    m_quotes->setColumns({{QStringLiteral("kb_bjrq"), QStringLiteral("报价日期")},
                          {QStringLiteral("kb_bj"), QStringLiteral("报价"), QStringLiteral("0.00")},
                          {QStringLiteral("g_jj"), QStringLiteral("预设进价"), QStringLiteral("0.00")},
                          {QStringLiteral("g_sj"), QStringLiteral("预设售价"), QStringLiteral("0.00")},
                          {QStringLiteral("u_name"), QStringLiteral("报价人")},
                          {QStringLiteral("kb_note"), QStringLiteral("备注")}});
}

void HistoryTabs::load(const QString& gSn, const QString& khSn) const
{
    // Sales of this goods, pending ones included; only this customer's unless the
    // history of every customer is asked for.
    const bool allCustomers = csActivate == QLatin1String("0") || csActivate == QLatin1String("False");
    db::DataSet& hist = DM().Q(QStringLiteral("Q_XsLs"));
    // The parameter list has to match the text: ?2 is bound only when the customer condition is
    // added. The newest ten lines are read.
    openQuerySql(hist,
                 QStringLiteral("select b.ls_xsrq,a.gl_djh,a.ls_dj,a.ls_sl,a.ls_zje from jxc_lsxssp a join jxc_lsxsd b "
                                "on a.gl_djh=b.gl_djh where a.g_sn=?1") +
                     (allCustomers ? QString() : QStringLiteral(" and b.kh_sn=?2")) +
                     QStringLiteral(" order by a.id desc limit 10"),
                 allCustomers ? Params{{QString(), gSn}} : Params{{QString(), gSn}, {QString(), khSn}});
    m_history->setDataSet(&hist);
    db::DataSet& quotes = DM().Q(QStringLiteral("Q_Khbj"));
    openQuerySql(quotes,
                 QStringLiteral("select a.*,b.g_jj,b.g_sj,c.u_name from jxc_khbj a left join jxc_goods b on a.g_sn=b.g_sn "
                                "left join jxc_user c on a.u_sn=c.u_sn where a.g_sn=?1 and a.kh_sn=?2 order by a.id limit 10"),
                 {{QString(), gSn}, {QString(), khSn}});
    m_quotes->setDataSet(&quotes);
    // The dialog may load again for other goods, so the quotes tab of the previous load is taken
    // out first. removeTab does not delete the page, which is why m_quotes can be added again
    // below, and hide keeps it from showing meanwhile.
    if (m_tabs->count() > 1) {
        m_tabs->removeTab(1);
        m_quotes->hide();
    }
    if (!quotes.isEmpty())
        m_tabs->addTab(m_quotes, QStringLiteral("报价记录"));
    m_tabs->setCurrentIndex(0);
    // Set on every load, so a change of qxShowSj takes effect the next time goods are loaded.
    m_history->setColumnVisible(QStringLiteral("ls_dj"), qxShowSj);
    m_history->setColumnVisible(QStringLiteral("ls_zje"), qxShowSj);
    m_quotes->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
}

void HistoryTabs::release() const
{
    // The grids let go first, so neither is still attached to a data set while it closes.
    m_history->setDataSet(nullptr);
    m_quotes->setDataSet(nullptr);
    DM().Q(QStringLiteral("Q_XsLs")).close();
    DM().Q(QStringLiteral("Q_Khbj")).close();
}

} // namespace spxs
