/*
 * Shows the movements of the goods in selGSn within a period and, below them, its current stock
 * per warehouse. movementSql joins thirteen selects over the document tables into one list, and
 * stockSql reads the stock rows. btnSearch1Click runs both into two shared datasets that the grids
 * were tied to in the constructor. The period presets and the window's activation only set the
 * boxes and then go through that same search. filterDj narrows the loaded rows without a new
 * query, and btnViewClick previews the document behind the current row.
 */
#include "inventory/tf_kccx_mx.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "inventory/kcdb_common.h"
#include "inventory/stockquery_common.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TF_Kccx_Mx* F_Kccx_Mx = nullptr;

namespace {

// Both datasets belong to the data module and are found by name, so this window and any other user
// of the same name share one result.
db::DataSet& qMoves() { return DM().Q(QStringLiteral("Q_KccxMx1")); }
db::DataSet& qStock() { return DM().Q(QStringLiteral("Q_KccxMx2")); }

// One source of movements: a select of the common columns (id, rq, djh, dnote, ghskh,
// rksl, cksl, dj, zje, ck_sn, ck_name, u_name, a_name, g_sn, xh) over audited rows.
const char* const kSources[] = {
    // 1 purchase receipts
    "select b.id,a.j_jhrq as rq,a.j_sn as djh,'进货入库' as dnote,p.ghs_name as ghskh,b.jh_sl as rksl,0 as cksl,"
    "b.jh_dj as dj,b.jh_zje as zje,a.ck_sn,c.ck_name,u.u_name,a.a_name,b.g_sn,1 as xh from jxc_jhd a "
    "inner join jxc_jhsp b on a.j_sn=b.j_sn inner join jxc_ghsxx p on a.ghs_sn=p.ghs_sn "
    "inner join jxc_ckxx c on a.ck_sn=c.ck_sn inner join jxc_user u on a.u_sn=u.u_sn where a.j_status=1",
    // 2 purchase returns
    "select b.id,a.th_thrq,a.gl_djh,'退货出库',p.ghs_name,0,b.th_sl,b.th_dj,b.th_zje,a.ck_sn,c.ck_name,u.u_name,"
    "a.a_name,b.g_sn,2 from jxc_thd a inner join jxc_thsp b on a.gl_djh=b.gl_djh "
    "inner join jxc_ghsxx p on a.ghs_sn=p.ghs_sn inner join jxc_ckxx c on a.ck_sn=c.ck_sn "
    "inner join jxc_user u on a.u_sn=u.u_sn where a.th_status=1",
    // 3 sales slips
    "select b.id,a.ls_xsrq,a.gl_djh,'销售出库',p.kh_name,0,b.ls_sl,b.ls_dj,b.ls_zje,a.ck_sn,c.ck_name,u.u_name,"
    "a.a_name,b.g_sn,3 from jxc_lsxsd a inner join jxc_lsxssp b on a.gl_djh=b.gl_djh "
    "inner join jxc_khxx p on a.kh_sn=p.kh_sn inner join jxc_ckxx c on a.ck_sn=c.ck_sn "
    "inner join jxc_user u on a.u_sn=u.u_sn where a.ls_status=1",
    // 4 customer returns
    "select b.id,a.th_xsrq,a.gl_djh,'退货入库',p.kh_name,b.th_sl,0,b.th_dj,b.th_zje,a.ck_sn,c.ck_name,u.u_name,"
    "a.a_name,b.g_sn,4 from jxc_xsthd a inner join jxc_xsthsp b on a.gl_djh=b.gl_djh "
    "inner join jxc_khxx p on a.kh_sn=p.kh_sn inner join jxc_ckxx c on a.ck_sn=c.ck_sn "
    "inner join jxc_user u on a.u_sn=u.u_sn where a.th_status=1",
    // 5 transfers, leaving side
    "select b.id,a.db_dbrq,a.gl_djh,'从('||co.ck_name||')调拨到('||ci.ck_name||')','',0,b.db_sl,b.db_dj,b.db_zje,"
    "a.ck_out,co.ck_name,u.u_name,a.a_name,b.g_sn,5 from jxc_kcdbd a inner join jxc_dbsp b on a.gl_djh=b.gl_djh "
    "inner join jxc_ckxx co on a.ck_out=co.ck_sn inner join jxc_ckxx ci on a.ck_in=ci.ck_sn "
    "inner join jxc_user u on a.u_sn=u.u_sn where a.db_status=1",
    // 6 transfers, entering side
    "select b.id,a.db_dbrq,a.gl_djh,'从('||co.ck_name||')调拨到('||ci.ck_name||')','',b.db_sl,0,b.db_dj,b.db_zje,"
    "a.ck_in,ci.ck_name,u.u_name,a.a_name,b.g_sn,6 from jxc_kcdbd a inner join jxc_dbsp b on a.gl_djh=b.gl_djh "
    "inner join jxc_ckxx co on a.ck_out=co.ck_sn inner join jxc_ckxx ci on a.ck_in=ci.ck_sn "
    "inner join jxc_user u on a.u_sn=u.u_sn where a.db_status=1",
    // 7 loss reports
    "select b.id,a.bs_bsrq,a.gl_djh,'报损:'||ifnull(a.bs_note,''),'',0,b.bs_sl,b.bs_dj,b.bs_zje,a.ck_sn,c.ck_name,"
    "u.u_name,a.a_name,b.g_sn,7 from jxc_bsd a inner join jxc_bssp b on a.gl_djh=b.gl_djh "
    "inner join jxc_ckxx c on a.ck_sn=c.ck_sn inner join jxc_user u on a.u_sn=u.u_sn where a.bs_status=1",
    // 8 overflow reports
    "select b.id,a.by_byrq,a.gl_djh,'报溢:'||ifnull(a.by_note,''),'',b.by_sl,0,b.by_dj,b.by_zje,a.ck_sn,c.ck_name,"
    "u.u_name,a.a_name,b.g_sn,8 from jxc_byd a inner join jxc_bysp b on a.gl_djh=b.gl_djh "
    "inner join jxc_ckxx c on a.ck_sn=c.ck_sn inner join jxc_user u on a.u_sn=u.u_sn where a.by_status=1",
    // 9 splits: the goods split up
    "select a.id,a.cf_cfrq,a.gl_djh,'拆分减少','',0,a.cf_sl,a.cf_cbj,a.cf_sl*a.cf_cbj,a.ck_sn,c.ck_name,u.u_name,"
    "a.a_name,a.g_sn,9 from jxc_cfd a inner join jxc_ckxx c on a.ck_sn=c.ck_sn "
    "inner join jxc_user u on a.u_sn=u.u_sn where a.cf_status=1",
    // 10 splits: the goods made
    "select b.id,a.cf_cfrq,a.gl_djh,'拆分增加','',b.cf_sl,0,b.cf_dj,b.cf_zje,b.ck_sn,c.ck_name,u.u_name,a.a_name,"
    "b.g_sn,10 from jxc_cfd a inner join jxc_cfsp b on a.gl_djh=b.gl_djh inner join jxc_ckxx c on b.ck_sn=c.ck_sn "
    "inner join jxc_user u on a.u_sn=u.u_sn where a.cf_status=1",
    // 11 bundles: the bundle made
    "select a.id,a.kb_kbrq,a.gl_djh,'捆绑增加','',a.kb_sl,0,a.kb_cbj,a.kb_sl*a.kb_cbj,a.ck_sn,c.ck_name,u.u_name,"
    "a.a_name,a.g_sn,11 from jxc_kbd a inner join jxc_ckxx c on a.ck_sn=c.ck_sn "
    "inner join jxc_user u on a.u_sn=u.u_sn where a.kb_status=1",
    // 12 bundles: the goods used
    "select b.id,a.kb_kbrq,a.gl_djh,'捆绑减少','',0,b.kb_sl,b.kb_dj,b.kb_zje,b.ck_sn,c.ck_name,u.u_name,a.a_name,"
    "b.g_sn,12 from jxc_kbd a inner join jxc_kbsp b on a.gl_djh=b.gl_djh inner join jxc_ckxx c on b.ck_sn=c.ck_sn "
    "inner join jxc_user u on a.u_sn=u.u_sn where a.kb_status=1",
    // 13 gift exchanges: posted when saved
    "select b.id,a.dh_dhrq,a.gl_djh,'积分兑换',h.hy_name,0,b.dh_sl,0,0,a.ck_sn,c.ck_name,'',a.a_name,b.g_sn,13 "
    "from jxc_dhd a inner join jxc_dhzp b on a.gl_djh=b.gl_djh inner join jxc_hyxx h on a.hy_sn=h.hy_sn "
    "inner join jxc_ckxx c on a.ck_sn=c.ck_sn",
};


} // namespace

// Builds the movement query and fills ps with its parameters. The date, goods and warehouse
// conditions stand once, outside the union, so a new source only has to deliver the fifteen common
// columns in the same order. An empty ck means all warehouses.
QString TF_Kccx_Mx::movementSql(const QString& ck, db::Params& ps, const QString& gSn, const QString& from,
                                const QString& to)
{
    // The first source must stay first: a union takes its column names from its first select, and
    // the later ones carry no aliases. The outer conditions on rq, g_sn and ck_sn and the grid's
    // field names depend on them.
    QStringList parts;
    for (const char* s : kSources)
        parts << QString::fromUtf8(s);
    // The end date is stretched to the last second of its day, because rq may hold a time and is
    // compared as text. With to = "2024-03-31", a row of "2024-03-31 10:15:00" sorts after the
    // bare date and would be lost, but it lies before "2024-03-31 23:59:59".
    ps = {{QStringLiteral("g"), gSn}, {QStringLiteral("d1"), from}, {QStringLiteral("d2"), to + QStringLiteral(" 23:59:59")}};
    // "union all" keeps every line as it is and spares the database a search for duplicates. A
    // transfer comes in twice on purpose, once from source 5 as leaving and once from source 6 as
    // entering.
    QString sql = QStringLiteral("select * from (") + parts.join(QStringLiteral(" union all ")) +
                  QStringLiteral(") DERIVEDTBL where g_sn=:g and rq>=:d1 and rq<=:d2");
    // The parameter is added only together with its placeholder. With one warehouse chosen, a
    // transfer shows just the side that touches it, since source 5 reports ck_out and source 6
    // reports ck_in as ck_sn.
    if (!ck.isEmpty()) {
        sql += QStringLiteral(" and ck_sn=:ck");
        ps.append({QStringLiteral("ck"), ck});
    }
    // grouped by source; within a source by date and line
    return sql + QStringLiteral(" order by xh,rq,id");
}

// Builds the query for the lower grid and replaces whatever ps held before. The joins are inner
// ones, so a warehouse without a stock row for the goods gives no line at all, rather than a line
// with zero.
QString TF_Kccx_Mx::stockSql(bool bound, db::Params& ps, const QString& gSn)
{
    ps = {{QStringLiteral("g"), gSn}};
    QString sql = QStringLiteral("select a.g_sn,a.g_name,b.ck_name,c.kc_sl,a.dw_name,a.gg_name,a.color_name "
                                 "from jxc_goods a,jxc_ckxx b,jxc_kcsp c where a.g_sn=c.g_sn and b.ck_sn=c.ck_sn "
                                 "and c.g_sn=:g");
    // A bound user gets an extra condition on the warehouse's ck_asn. It is written into the text
    // by stockquery and needs no parameter here.
    if (bound)
        sql += QStringLiteral(" and ") + stockquery::boundCondition(QStringLiteral("b.ck_asn"));
    return sql + QStringLiteral(" order by c.ck_sn");
}

TF_Kccx_Mx::TF_Kccx_Mx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx_Mx"));
    setWindowTitle(QStringLiteral("商品库存明细表()"));
    // wide enough for a transfer's description ("从(主仓库)调拨到(…)") beside the figures
    resize(1200, 620);
    auto* v = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout;
    btnView = new QPushButton(QStringLiteral("查看单据"), this);
    btnView->setObjectName(QStringLiteral("btnView"));
    auto* btnFilter = new QPushButton(QStringLiteral("单据过滤"), this);
    btnFilter->setObjectName(QStringLiteral("btnFilter"));
    auto* filterMenu = new QMenu(btnFilter);
    // Each menu text is paired with the two letters looked for in the document number. Splits and
    // bundles need one entry each, because both of their sources carry the same number. The empty
    // prefix of the last entry lifts the filter.
    const QList<QPair<QString, QString>> kinds{
        {QStringLiteral("进货入库单(&Q)"), QStringLiteral("CJ")}, {QStringLiteral("退货出库单(&R)"), QStringLiteral("CT")},
        {QStringLiteral("出货出库单(&S)"), QStringLiteral("XS")}, {QStringLiteral("退货入库单(&T)"), QStringLiteral("XT")},
        {QStringLiteral("库存调拨单(&U)"), QStringLiteral("DB")}, {QStringLiteral("商品报损单(&V)"), QStringLiteral("BS")},
        {QStringLiteral("商品报溢单(&W)"), QStringLiteral("BY")}, {QStringLiteral("商品拆分单(&X)"), QStringLiteral("CF")},
        {QStringLiteral("商品捆绑单(&Y)"), QStringLiteral("KB")}, {QStringLiteral("所有单据(&Z)"), QString()}};
    for (const auto& kind : kinds) {
        // A copy, so each menu action keeps its own prefix after the loop has moved on.
        const QString prefix = kind.second;
        filterMenu->addAction(kind.first, this, [this, prefix] { filterDj(prefix); });
    }
    btnFilter->setMenu(filterMenu);
    auto* btnExport = new QPushButton(QStringLiteral("导出"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    for (QPushButton* b : {btnView, btnFilter, btnExport, btnExit})
        tools->addWidget(b);
    tools->addStretch();
    v->addLayout(tools);

    auto* filters = new QHBoxLayout;
    date1 = new ui::DateEdit(this);
    date1->setObjectName(QStringLiteral("date1"));
    date2 = new ui::DateEdit(this);
    date2->setObjectName(QStringLiteral("date2"));
    auto* btnMenu = new QToolButton(this);
    btnMenu->setObjectName(QStringLiteral("btnMenu1"));
    btnMenu->setText(QStringLiteral("▼"));
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    auto* dateMenu = new QMenu(btnMenu);
    const QStringList presets{QStringLiteral("今天(&T)"),   QStringLiteral("昨天(&U)"),   QStringLiteral("前天(&V)"),
                              QStringLiteral("最近七天(&W)"), QStringLiteral("最近一月(&X)"), QStringLiteral("本月(&Y)"),
                              QStringLiteral("上月(&Z)"),   QStringLiteral("所有时间(&A)")};
    // The position in the list is the preset number passed to setPeriod, so the order of these
    // texts must agree with kcdbui::periodPresetDates: 0 is today, 7 is all times.
    for (int i = 0; i < presets.size(); ++i)
        dateMenu->addAction(presets[i], this, [this, i] { run([this, i] { setPeriod(i); }); });
    btnMenu->setMenu(dateMenu);
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    comCk->setMinimumWidth(120);
    auto* btnSearch = new QPushButton(QStringLiteral("查询"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch1"));
    filters->addWidget(new QLabel(QStringLiteral("查询日期"), this));
    filters->addWidget(date1);
    filters->addWidget(new QLabel(QStringLiteral("至"), this));
    filters->addWidget(date2);
    filters->addWidget(btnMenu);
    filters->addWidget(new QLabel(QStringLiteral("所在仓库"), this));
    filters->addWidget(comCk);
    filters->addWidget(btnSearch);
    filters->addStretch();
    v->addLayout(filters);

    auto* split = new QSplitter(Qt::Vertical, this);
    cxGrid1 = new ui::DataGrid(split);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The grid is tied to the dataset once. Later searches reopen the same dataset, which is why
    // btnSearch1Click has to refresh the grid itself.
    cxGrid1->setDataSet(&qMoves());
    ui::ColumnSpec rq = stockquery::textColumn(QStringLiteral("rq"), QStringLiteral("日期"));
    rq.summary = ui::Summary::Count;
    rq.label = QStringLiteral("单据合计：");
    const QString q = QStringLiteral("0.##");
    cxGrid1->setColumns({rq,
                         stockquery::textColumn(QStringLiteral("djh"), QStringLiteral("单据号")),
                         stockquery::textColumn(QStringLiteral("dnote"), QStringLiteral("说明")),
                         stockquery::textColumn(QStringLiteral("ghskh"), QStringLiteral("供货商/客户")),
                         stockquery::numColumn(QStringLiteral("rksl"), QStringLiteral("入库数"), q, ui::Summary::Sum),
                         stockquery::numColumn(QStringLiteral("cksl"), QStringLiteral("出库数"), q, ui::Summary::Sum),
                         stockquery::numColumn(QStringLiteral("dj"), QStringLiteral("单价"), QStringLiteral("0.00")),
                         stockquery::numColumn(QStringLiteral("zje"), QStringLiteral("总金额"), QStringLiteral("0.00")),
                         stockquery::textColumn(QStringLiteral("ck_name"), QStringLiteral("仓库名称")),
                         stockquery::textColumn(QStringLiteral("u_name"), QStringLiteral("经办人")),
                         stockquery::textColumn(QStringLiteral("a_name"), QStringLiteral("操作员"))});
    cxGrid2 = new ui::DataGrid(split);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setDataSet(&qStock());
    cxGrid2->setColumns({stockquery::textColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号")),
                         stockquery::textColumn(QStringLiteral("g_name"), QStringLiteral("商品名称")),
                         stockquery::textColumn(QStringLiteral("ck_name"), QStringLiteral("所在仓库")),
                         stockquery::numColumn(QStringLiteral("kc_sl"), QStringLiteral("当前库存"), q, ui::Summary::Sum),
                         stockquery::textColumn(QStringLiteral("dw_name"), QStringLiteral("单位")),
                         stockquery::textColumn(QStringLiteral("gg_name"), QStringLiteral("作者")),
                         stockquery::textColumn(QStringLiteral("color_name"), QStringLiteral("出版商"))});
    // Spare height is shared two to one in favour of the movements.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 1);
    v->addWidget(split, 1);

    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearch1Click(); }); });
    connect(btnView, &QPushButton::clicked, this, [this] { run([this] { btnViewClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btnExportClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    // A double click does not pass through the button, so the right expressed by its enabled state
    // is tested here as well.
    connect(cxGrid1, &ui::DataGrid::rowDoubleClicked, this, [this] {
        if (btnView->isEnabled())
            run([this] { btnViewClick(); });
    });
}

// Prepares the window for the goods in selGSn: all warehouses, and the period from the first of
// this month to today. The boxes must be filled before the search, because btnSearch1Click reads
// its conditions from them.
void TF_Kccx_Mx::formActivate()
{
    stockquery::fillWarehouses(*comCk, QStringLiteral("所有仓库"));
    const QDate today = QDate::currentDate();
    date1->setText(QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd")));
    date2->setText(ui::todayText());
    // Whoever may not see cost prices may not open the documents either, since they show them.
    // This flag also decides whether a double click works.
    btnView->setEnabled(qxShowCbj);
    btnSearch1Click();
    // Unit price and amount need both rights, because the list mixes purchase and cost figures
    // with sales prices in the same two columns.
    cxGrid1->setColumnVisible(QStringLiteral("dj"), qxShowCbj && qxShowSj);
    cxGrid1->setColumnVisible(QStringLiteral("zje"), qxShowCbj && qxShowSj);
}

// Turns a preset into two dates, writes them into the boxes and searches, so the boxes show the
// period that the list was made with.
void TF_Kccx_Mx::setPeriod(int preset)
{
    QDate from, to;
    kcdbui::periodPresetDates(preset, from, to);
    date1->setText(from.toString(QStringLiteral("yyyy-MM-dd")));
    date2->setText(to.toString(QStringLiteral("yyyy-MM-dd")));
    btnSearch1Click();
}

// Reads the boxes and loads both grids. The goods come from the global selGSn, which whoever opens
// this window must have set before.
void TF_Kccx_Mx::btnSearch1Click()
{
    // A filter chosen for the previous result is lifted first, so a new search shows all its rows.
    cxGrid1->setRowFilter(nullptr);
    // The "-1" entry and an empty selection both become an empty code, which makes movementSql
    // leave out the warehouse condition.
    const QString ck = comCk->currentIndex() < 0 || comCk->currentSn() == QLatin1String("-1") ? QString() : comCk->currentSn();
    db::Params ps;
    openQuerySql(qMoves(), movementSql(ck, ps, selGSn, date1->text(), date2->text()), ps);
    cxGrid1->refresh();
    // stockSql overwrites ps, so nothing of the first query's parameters remains. The chosen
    // warehouse and period do not narrow this grid: it shows the present stock in every warehouse
    // the user may see.
    openQuerySql(qStock(), stockSql(stockquery::warehouseBound(), ps, selGSn), ps);
    cxGrid2->refresh();
}

// Works on the rows already loaded, without going back to the database. Gift exchanges have no
// menu entry of their own and are found through the entry for all documents.
void TF_Kccx_Mx::filterDj(const QString& prefix)
{
    db::DataSet& q = qMoves();
    const int col = q.fieldIndex(QStringLiteral("djh"));
    // A dataset that has not been opened has no djh column. The filter is then lifted, because
    // there is nothing to compare.
    if (prefix.isEmpty() || col < 0) {
        cxGrid1->setRowFilter(nullptr);
        return;
    }
    // The column index is looked up once and captured, as the test runs for each row. The
    // reference stays usable because the dataset belongs to the data module and not to this call.
    cxGrid1->setRowFilter([&q, col, prefix](int r) { return q.cellText(r, col).contains(prefix); });
}

// Finds the layout and the document kind from the first two letters of the number, fills the
// shared print dataset and shows the preview. A number whose letters are not in the table opens
// nothing.
void TF_Kccx_Mx::btnViewClick()
{
    db::DataSet& q = qMoves();
    // The row count is the one after filtering: the dataset can still have a current row while the
    // grid shows none, and that hidden document must not open.
    if (!btnView->isEnabled() || cxGrid1->visibleRowCount() == 0 || q.currentRow() < 0)
        return;
    const QString djh = q.fieldByName(QStringLiteral("djh")).asString();
    const QString prefix = djh.left(2);
    struct Kind {
        const char* prefix;
        QString file;
        const char* kind;
    };
    // Loss and overflow reports share the layout bsby.fr3, so the last column is what tells
    // setDjPrinPara which of the two it is dealing with.
    const Kind kinds[] = {
        {"XS", fr3Spxs, "spxs"},          {"XT", fr3Xsth, "xsth"},
        {"CJ", QStringLiteral("cgjh.fr3"), "cgjh"}, {"CT", QStringLiteral("cgth.fr3"), "cgth"},
        {"DB", fr3Kcdb, "kcdb"},          {"BS", QStringLiteral("bsby.fr3"), "spbs"},
        {"BY", QStringLiteral("bsby.fr3"), "spby"}, {"CF", QStringLiteral("cfd.fr3"), "spcf"},
        {"KB", QStringLiteral("kbd.fr3"), "spkb"},
    };
    for (const Kind& k : kinds) {
        if (prefix != QLatin1String(k.prefix))
            continue;
        // The layout is loaded before its variables are set, and the lines are opened before the
        // preview draws them. The print dataset is closed once showPreview returns, because other
        // windows use it under the same name.
        report::Report rep;
        loadDjReport(rep, k.file);
        setDjPrinPara(rep, djh, QString::fromLatin1(k.kind));
        db::DataSet& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
        openQuerySql(prin, getDjPrinSql(djh, prefix));
        rep.showPreview(this);
        prin.close();
        return;
    }
}

// Exports the movements only; the stock per warehouse is left out.
void TF_Kccx_Mx::btnExportClick() { cxGrid1->exportToExcel(); }
