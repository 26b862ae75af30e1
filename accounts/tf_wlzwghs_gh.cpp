// The supplier statement window's supply tab (供货商供货情况: receipts and returns per
// goods or as a flow) and goods-sales tab (供货商商品销售情况: how the goods of one
// supplier sold, per goods with profit and margin or as a flow), with their advanced
// search, prints and exports.
#include "accounts/tf_wlzwghs.h"
#include "accounts/grid_formats.h"
#include "accounts/tf_wlzwghs_ghsgh.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lists/listmech.h"
#include "foundation/lookups.h"
#include "foundation/textutil.h"
#include "platform/report/listlayout.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <cmath>

#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using wlzw::button;
using wlzw::col;

namespace {

using acctfmt::kPlainMoney;
using acctfmt::kQty;

} // namespace

QWidget* TF_WlzwGhs::buildAnalysisTab(bool sales)
{
    using ui::Summary;
    auto* tab = new QWidget(pcMain);
    tab->setObjectName(sales ? QStringLiteral("tabXs") : QStringLiteral("tabGh"));
    pcMain->addTab(tab, sales ? QStringLiteral("供货商商品销售情况") : QStringLiteral("供货商供货情况"));
    const QString n = sales ? QStringLiteral("3") : QStringLiteral("2");
    auto* lay = new QVBoxLayout(tab);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("日期："), tab));
    auto* d1 = new ui::DateEdit(tab);
    auto* d2 = new ui::DateEdit(tab);
    bar->addWidget(d1);
    bar->addWidget(new QLabel(QStringLiteral("至"), tab));
    bar->addWidget(d2);
    bar->addWidget(periodButton(tab));
    bar->addSpacing(8);
    bar->addWidget(new QLabel(QStringLiteral("供货商名称："), tab));
    auto* name = new QLineEdit(tab);
    name->setObjectName(QStringLiteral("tGhsName") + n);
    ui::installCharFilter(name);
    bar->addWidget(name, 1);
    auto* sele = new QToolButton(tab);
    sele->setText(QStringLiteral("…"));
    bar->addWidget(sele);
    auto* search = button(tab, QStringLiteral("btnSearch") + n, QStringLiteral("查询(F2)"));
    bar->addWidget(search);
    auto* ls = new QRadioButton(QStringLiteral("流水表"), tab);
    auto* hz = new QRadioButton(QStringLiteral("汇总表"), tab);
    auto* modes = new QButtonGroup(tab);
    modes->addButton(hz, 0);
    modes->addButton(ls, 1);
    hz->setChecked(true);
    bar->addWidget(ls);
    bar->addWidget(hz);
    lay->addLayout(bar);

    auto* tools = new QHBoxLayout;
    auto* gjcx = button(tab, QStringLiteral("btn_Gjcx") + n, QStringLiteral("高级查询"));
    auto* exp = button(tab, QStringLiteral("btn_Export") + n, QStringLiteral("导出"));
    auto* prin = button(tab, QStringLiteral("btn_Prin") + n, QStringLiteral("打印"));
    auto* exit = button(tab, QStringLiteral("btn_Exit") + n, QStringLiteral("退出"));
    for (QPushButton* b : {gjcx, exp, prin, exit})
        tools->addWidget(b);
    tools->addStretch();
    lay->addLayout(tools);

    ui::DataGrid* summary;
    ui::DataGrid* flow;
    if (!sales) {
        summary = makeGrid(tab, QStringLiteral("cxGridGh"),
                           {col("g_sn", "商品编号", "", Summary::Count), col("g_name", "商品名称", "", Summary::Count),
                            col("dw_name", "单位"), col("sl", "数量", kQty, Summary::Sum),
                            col("je", "金额", kPlainMoney, Summary::Sum), col("taxje", "税额", kPlainMoney, Summary::Sum),
                            col("zje", "总金额", kPlainMoney, Summary::Sum), col("g_kc", "库存数量", kQty, Summary::Sum),
                            col("gg_name", "作者"), col("color_name", "出版商"), col("g_bz", "备注")},
                           QStringLiteral("Q_GHsGh"));
        flow = makeGrid(tab, QStringLiteral("cxGridGhLs"),
                        {col("gl_djh", "单据号", "", Summary::Count), col("gl_kdrq", "开单日期"), col("g_sn", "商品编号"),
                         col("g_name", "商品名称"), col("gl_dj", "单价", kPlainMoney), col("gl_sl", "数量", kQty, Summary::Sum),
                         col("gl_je", "金额", kPlainMoney, Summary::Sum), col("gl_tax", "税率", "0.0000"),
                         col("gl_taxdj", "含税单价", kPlainMoney), col("gl_taxje", "税额", kPlainMoney, Summary::Sum),
                         col("gl_zje", "总金额", kPlainMoney, Summary::Sum), col("dw_name", "单位"), col("gg_name", "作者"),
                         col("color_name", "出版商"), col("ck_name", "仓库"), col("gl_checker", "审核人"),
                         col("gl_chkrq", "审核日期"), col("u_name", "经办人"), col("ghs_name", "供货商名称"),
                         col("gl_note", "备注")},
                        QStringLiteral("Q_GhsGhList"));
    } else {
        summary = makeGrid(tab, QStringLiteral("cxGridXs"),
                           {col("g_sn", "商品编号", "", Summary::Count), col("gname", "商品名称", "", Summary::Count),
                            col("dwname", "单位"), col("xssl", "销售数量", kQty, Summary::Sum), col("je", "金额", kPlainMoney),
                            col("taxje", "税额", kPlainMoney), col("xsje", "销售总金额", kPlainMoney), col("xslr", "利润", kPlainMoney),
                            col("lrl", "毛利率", kPlainMoney), col("gkc", "库存数量", kQty), col("ggname", "作者"),
                            col("gsccs", "生产厂商"), col("gbz", "备注")},
                           QStringLiteral("Q_GhsXs"));
        flow = makeGrid(tab, QStringLiteral("cxGridXsLs"),
                        {col("gl_djh", "单据号", "", Summary::Count), col("gl_kdrq", "销售日期"), col("g_sn", "商品编号"),
                         col("g_name", "商品名称"), col("gl_dj", "单价", kPlainMoney), col("gl_sl", "数量", kQty, Summary::Sum),
                         col("gl_je", "金额", kPlainMoney, Summary::Sum), col("gl_tax", "税率", "0.0000"),
                         col("gl_taxdj", "含税单价", kPlainMoney), col("gl_taxje", "税额", kPlainMoney, Summary::Sum),
                         col("gl_zje", "总金额", kPlainMoney, Summary::Sum), col("gl_lr", "利润", kPlainMoney, Summary::Sum),
                         col("lrl", "利润率(%)", kPlainMoney), col("dw_name", "单位"), col("gg_name", "作者"),
                         col("color_name", "出版商"), col("ck_name", "仓库"), col("gl_checker", "审核人"),
                         col("gl_chkrq", "审核日期"), col("u_name", "经办人")},
                        QStringLiteral("Q_Glist7"));
    }
    // The second count under the goods name is a plain number.
    for (ui::DataGrid* g : {summary}) {
        auto cols = g->model()->columns();
        cols[1].label = QStringLiteral(" ");
        g->setColumns(cols);
    }
    lay->addWidget(summary, 1);
    lay->addWidget(flow, 1);
    flow->hide();

    if (!sales) {
        tdate3 = d1, tdate4 = d2, tName2 = name, rGhHz = hz, rGhLs = ls, btn_Prin2 = prin;
        cxGridGh = summary, cxGridGhLs = flow;
    } else {
        tdate5 = d1, tdate6 = d2, tName3 = name, rXsHz = hz, rXsLs = ls, btn_Prin3 = prin;
        cxGridXs = summary, cxGridXsLs = flow;
    }
    auto doSearch = [this, sales] { run([this, sales] { sales ? btnSearchXsClick() : btnSearchGhClick(); }); };
    connect(search, &QPushButton::clicked, this, doSearch);
    ui::setSearchBox(name, doSearch);
    connect(modes, &QButtonGroup::idClicked, this,
            [this, sales](int id) { run([this, sales, id] { sales ? setXsFlow(id == 1) : setGhFlow(id == 1); }); });
    connect(gjcx, &QPushButton::clicked, this, [this, sales] { run([this, sales] { btn_GjcxClick(sales); }); });
    connect(exp, &QPushButton::clicked, this,
            [this, sales] { run([this, sales] { sales ? btn_ExportXsClick() : btn_ExportGhClick(); }); });
    connect(prin, &QPushButton::clicked, this,
            [this, sales] { run([this, sales] { sales ? btn_PrinXsClick() : btn_PrinGhClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(sele, &QToolButton::clicked, this, [this, name] { showPicker(name, false); });
    connect(name, &QLineEdit::textEdited, this, [this, name] { showPicker(name); });
    // Right-click on any grid of the tab exports the grid its 导出 would.
    for (ui::DataGrid* g : {summary, flow}) {
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->view(), &QWidget::customContextMenuRequested, this, [this, g, sales](const QPoint& pos) {
            QMenu menu(this);
            menu.addAction(QStringLiteral("导出为Excel(&E)"), this,
                           [this, sales] { run([this, sales] { sales ? btn_ExportXsClick() : btn_ExportGhClick(); }); });
            menu.exec(g->view()->viewport()->mapToGlobal(pos));
        });
    }
    return tab;
}

// ---------------------------------------------------------------- entering, modes

void TF_WlzwGhs::enterGhTab()
{
    if (tName2->text().trimmed().isEmpty()) {
        selGhsSn = getDefaultGhsSn();
        tName2->setText(getDefaultGhsName());
        rGhHz->setChecked(true);
    }
    setGhFlow(rGhLs->isChecked());
}

void TF_WlzwGhs::enterXsTab()
{
    m_goods.clear();
    selGhsSn = getDefaultGhsSn();
    tName3->setText(getDefaultGhsName());
    setXsFlow(false);
}

void TF_WlzwGhs::setGhFlow(bool flow)
{
    (flow ? rGhLs : rGhHz)->setChecked(true);
    cxGridGh->setVisible(!flow);
    cxGridGhLs->setVisible(flow);
    btnSearchGhClick();
}

void TF_WlzwGhs::setXsFlow(bool flow)
{
    (flow ? rXsLs : rXsHz)->setChecked(true);
    cxGridXs->setVisible(!flow);
    cxGridXsLs->setVisible(flow);
    btnSearchXsClick();
}

// ---------------------------------------------------------------- searching

QString TF_WlzwGhs::goodsCondition(const QString& alias) const
{
    if (m_goods.isEmpty())
        return {};
    return QStringLiteral(" and (%1 or %2 or %3)")
        .arg(contains(alias + QStringLiteral(".g_name"), QStringLiteral(":g")),
             contains(alias + QStringLiteral(".g_jm"), QStringLiteral(":g")),
             contains(alias + QStringLiteral(".g_sn"), QStringLiteral(":g")));
}

QString TF_WlzwGhs::supplierCondition(const QString& alias, bool withCode) const
{
    QString c = QStringLiteral(" and (%1 or %2")
                    .arg(contains(alias + QStringLiteral(".ghs_name"), QStringLiteral(":s")),
                         contains(alias + QStringLiteral(".ghs_jm"), QStringLiteral(":s")));
    if (withCode)
        c += QStringLiteral(" or ") + contains(alias + QStringLiteral(".ghs_sn"), QStringLiteral(":s"));
    return c + QLatin1Char(')');
}

// The period's purchase rows are summed per goods code and supplier code first (one pass,
// or the date index for a short period), so that each supplier and each goods is found
// once rather than for every row; the supplier named is first narrowed to its codes. A
// goods or supplier code held twice still counts each row twice, as the join row by row
// counted it. The flow reads the period by the date index: an order on the plain row id
// would let the planner walk the whole ledger instead (same rows, same order).
QString TF_WlzwGhs::ghSql(bool flow, db::Params& ps) const
{
    const QString s = replaceSqlChars(tName2->text().trimmed());
    QString sql;
    if (!flow) {
        const QString named = s.isEmpty() ? QString() : supplierCondition(QStringLiteral("s"), true);
        sql = QStringLiteral("select g.g_sn,g.g_name,g.g_jm,g.dw_name,g.gg_name,g.color_name,g.g_sccs,g.g_bz,g.g_kc,"
                             "max(t.rq) as rq,sum(t.sl) as sl,sum(t.zje) as zje,sum(t.je) as je,sum(t.taxje) as taxje "
                             "from (select l.g_sn,l.ghs_sn,max(l.gl_kdrq) as rq,sum(l.gl_sl) as sl,sum(l.gl_zje) as zje,"
                             "sum(l.gl_je) as je,sum(l.gl_taxje) as taxje from jxc_goodslist l") +
              ledgerRead(tdate3, tdate4) + bindingJoin() +
              QStringLiteral(" where l.gl_flag in ('cj','ct') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
              binding(QStringLiteral("d")) +
              (s.isEmpty() ? QString()
                           : QStringLiteral(" and l.ghs_sn in (select s.ghs_sn from jxc_ghsxx s where 1") + named +
                                 QLatin1Char(')')) +
              QStringLiteral(" group by +l.g_sn,+l.ghs_sn) t left join jxc_ghsxx s on s.ghs_sn=t.ghs_sn "
                             "cross join jxc_goods g on g.g_sn=t.g_sn "
                             "where g.g_sn<>'00000000' and coalesce(g.g_jy,0)=0") +
              named + goodsCondition(QStringLiteral("g")) + QStringLiteral(" group by g.g_sn order by g.g_sn");
    } else {
        sql = QStringLiteral("select l.* from jxc_goodslist l left join jxc_goods g on g.g_sn=l.g_sn "
                             "left join jxc_ghsxx s on s.ghs_sn=l.ghs_sn") +
              bindingJoin() + QStringLiteral(" where l.gl_flag in ('cj','ct') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
              binding(QStringLiteral("d")) + (s.isEmpty() ? QString() : supplierCondition(QStringLiteral("s"), true)) +
              goodsCondition(QStringLiteral("g")) + QStringLiteral(" order by +l.id");
    }
    ps = periodParams(sql, tdate3, tdate4, s);
    return sql;
}

db::Params TF_WlzwGhs::periodParams(const QString& sql, const ui::DateEdit* from, const ui::DateEdit* to,
                                    const QString& supplier) const
{
    return bindNamed(sql, {{QStringLiteral(":d1"), from->text()},
                           {QStringLiteral(":d2"), to->text() + QStringLiteral(" 23:59:59")},
                           {QStringLiteral(":s"), supplier},
                           {QStringLiteral(":g"), m_goods}});
}

void TF_WlzwGhs::openAnalysis(ui::DataGrid* grid, const QString& query, const QString& sql, const db::Params& ps)
{
    grid->setRowFilter({});
    openQuerySql(q(query), sql, ps);
    grid->refresh();
}

void TF_WlzwGhs::btnSearchGhClick()
{
    hidePicker();
    const bool flow = rGhLs->isChecked();
    db::Params ps;
    const QString sql = ghSql(flow, ps);
    openAnalysis(flow ? cxGridGhLs : cxGridGh, flow ? QStringLiteral("Q_GhsGhList") : QStringLiteral("Q_GHsGh"), sql, ps);
}

// When reading the suppliers' goods costs less than the period's every sale (a few
// suppliers' goods, or a long period: goodsIndexCheaper), their goods are found first (a pass
// over the goods), then each goods' rows of the period through the ledger's goods index,
// which holds the date. Otherwise the period's rows are summed per goods code first (one
// pass, or by the date index for a short period) and each goods and its supplier found
// once. Either way a goods code held twice still counts each row twice, as the join row by
// row counted it.
QString TF_WlzwGhs::xsSql(bool flow, db::Params& ps) const
{
    const QString s = replaceSqlChars(tName3->text().trimmed());
    QString sql;
    double namedSums = 0;
    if (!flow && goodsIndexCheaper(s, &namedSums)) {
        sql = QStringLiteral("select l.g_sn,max(l.g_name) as gname,max(l.dw_name) as dwname,max(l.gg_name) as ggname,"
                             "max(l.color_name) as colorname,sum(l.gl_sl) as xssl,sum(l.gl_zje) as xsje,"
                             "sum(l.gl_lr) as xslr,case when coalesce(sum(l.gl_je),0)=0 then 0 else "
                             "round(sum(l.gl_lr)/sum(l.gl_je)*100.00,2) end as lrl,s.ghs_name as ghsname,"
                             "s.ghs_jm as ghsjm,g.g_sccs as gsccs,g.g_bz as gbz,g.g_kc as gkc,sum(l.gl_je) as je,"
                             "sum(l.gl_taxje) as taxje from jxc_goods g inner join jxc_ghsxx s on s.ghs_sn=g.ghs_sn "
                             "cross join jxc_goodslist l on l.g_sn=g.g_sn") +
              bindingJoin() +
              QStringLiteral(" where l.gl_flag in ('xs','xt') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
              binding(QStringLiteral("d")) + supplierCondition(QStringLiteral("s"), true) +
              QStringLiteral(" and g.ghs_sn in (select s.ghs_sn from jxc_ghsxx s where 1") +
              supplierCondition(QStringLiteral("s"), true) + QStringLiteral(")") + goodsCondition(QStringLiteral("g")) +
              QStringLiteral(" group by l.g_sn order by l.g_sn");
    } else if (!flow) {
        // With every goods and supplier code held once each sum meets one goods and one
        // supplier, and the rows come out as they are, without a second grouping and its
        // sort of every goods sold; a code held twice (a pass over the codes' indexes tells)
        // totals the sums it meets again per goods code. Over a period read by date the
        // sums are the goods sold in it, whose second grouping costs less than that pass
        // over every goods code (over June on a shop's year, a sixth of the page): they
        // are grouped again without asking, unless the suppliers named sold so many goods in
        // it that grouping their sums again costs more than the pass (June's sales of every
        // supplier on a shop's year: a quarter of the page, the pass a twentieth).
        const QString read = ledgerRead(tdate5, tdate6);
        constexpr double kRegroupPerSum = 1.5;       // microseconds: a sum grouped again and sorted
        constexpr double kCodePassPerGoods = 0.12;   // a goods code of the index passed over
        // (a max and a min in one select would read the whole table)
        const double goods =
            getSqlValue(QStringLiteral("select (select max(id) from jxc_goods)-(select min(id) from jxc_goods)+1"))
                .toDouble();
        const bool heldOnce =
            (!read.isEmpty() || namedSums * kRegroupPerSum > goods * kCodePassPerGoods) &&
            // the codes told apart against those counted, each a walk of its code index (a
            // grouping with a count per code cost twice as much); a row without a code meets
            // no sum
            getSqlValue(QStringLiteral(
                "select (select count(distinct g_sn) from jxc_goods)=(select count(g_sn) from jxc_goods) and "
                "(select count(distinct ghs_sn) from jxc_ghsxx)=(select count(ghs_sn) from jxc_ghsxx)")) ==
                QLatin1String("1");
        sql = (heldOnce ? QStringLiteral("select t.g_sn,t.gname as gname,t.dwname as dwname,t.ggname as ggname,"
                                         "t.colorname as colorname,t.sl as xssl,t.zje as xsje,t.lr as xslr,"
                                         "case when coalesce(t.je,0)=0 then 0 else round(t.lr/t.je*100.00,2) end "
                                         "as lrl,s.ghs_name as ghsname,s.ghs_jm as ghsjm,g.g_sccs as gsccs,g.g_bz as gbz,"
                                         "g.g_kc as gkc,t.je as je,t.taxje as taxje from (select l.g_sn,")
                        : QStringLiteral(
                              "select t.g_sn,max(t.gname) as gname,max(t.dwname) as dwname,max(t.ggname) as ggname,"
                              "max(t.colorname) as colorname,sum(t.sl) as xssl,sum(t.zje) as xsje,sum(t.lr) as xslr,"
                              "case when coalesce(sum(t.je),0)=0 then 0 else round(sum(t.lr)/sum(t.je)*100.00,2) end "
                              "as lrl,s.ghs_name as ghsname,s.ghs_jm as ghsjm,g.g_sccs as gsccs,g.g_bz as gbz,"
                              "g.g_kc as gkc,sum(t.je) as je,sum(t.taxje) as taxje from (select l.g_sn,")) +
              QStringLiteral(
                             "max(l.g_name) as gname,max(l.dw_name) as dwname,max(l.gg_name) as ggname,"
                             "max(l.color_name) as colorname,sum(l.gl_sl) as sl,sum(l.gl_zje) as zje,"
                             "sum(l.gl_lr) as lr,sum(l.gl_je) as je,sum(l.gl_taxje) as taxje from jxc_goodslist l") +
              read + bindingJoin() +
              QStringLiteral(" where l.gl_flag in ('xs','xt') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
              binding(QStringLiteral("d")) +
              QStringLiteral(" group by +l.g_sn) t cross join jxc_goods g on g.g_sn=t.g_sn "
                             "cross join jxc_ghsxx s on s.ghs_sn=g.ghs_sn where 1") +
              supplierCondition(QStringLiteral("s"), true) + goodsCondition(QStringLiteral("g")) +
              (heldOnce ? QString() : QStringLiteral(" group by t.g_sn")) + QStringLiteral(" order by t.g_sn");
    } else {
        sql = QStringLiteral("select l.*,s.ghs_jm,case when coalesce(l.gl_je,0)=0 then 0 else "
                             "round(l.gl_lr/l.gl_je*100.00,2) end as lrl from jxc_goodslist l "
                             "inner join jxc_goods g on g.g_sn=l.g_sn inner join jxc_ghsxx s on s.ghs_sn=g.ghs_sn") +
              bindingJoin() +
              QStringLiteral(" where l.gl_flag in ('xs','xt') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
              binding(QStringLiteral("d")) + supplierCondition(QStringLiteral("s"), false) +
              goodsCondition(QStringLiteral("g")) + QStringLiteral(" order by l.gl_kdrq desc,l.id desc");
    }
    ps = periodParams(sql, tdate5, tdate6, s);
    return sql;
}

bool TF_WlzwGhs::goodsIndexCheaper(const QString& s, double* namedSums) const
{
    // What each step costs, in microseconds, fitted to the quiet timings of both forms on
    // years of a million rows, 50,000 goods and 2,000 suppliers, one with a tenth of the
    // rows sales and one with half, as a shop's year has (bench_statements, the share
    // rows; by goods at one to all suppliers, by period over the year and over June).
    // Either form spends much on the sales rows it sums, so the share of sales decides as
    // much as the rows.
    constexpr double kGoodsPassPerGoods = 0.9;   // the pass over the goods finding the suppliers'
    constexpr double kSeekPerGoods = 7.6;        // a goods sought in the goods index, its other days stepped over
    constexpr double kRowByGoods = 1.75;         // a row of the period fetched through the goods index
    constexpr double kSaleByGoods = 1.9;         // a sales row of it summed into its goods' total
    constexpr double kRowByDate = 0.25;          // a row of the period read through the date index
    constexpr double kRowScanned = 0.2;          // a row of the whole ledger read in one pass
    constexpr double kSaleSummed = 2.7;          // a sales row of the period summed per goods code
    constexpr int kSample = 400;
    // The suppliers' share of the goods from goods spread evenly over their ids (a supplier
    // may hold most goods, or none), the sales' share of the ledger rows from rows strewn
    // over theirs (an even stride could fall in step with the documents' lines); the
    // goods and the ledger rows from the ends of their ids, each end one step into its
    // table (a min and a max in one select read the whole table: the ledger's took longer
    // than the page's own statement over a short period).
    const QString sql =
        QStringLiteral("with recursive k(i) as (select 0 union all select i+1 from k where i<%1), "
                       "b(lo,hi) as (select (select min(id) from jxc_goods),(select max(id) from jxc_goods)), "
                       "r(lo,hi) as (select (select min(id) from jxc_goodslist),(select max(id) from jxc_goodslist)) "
                       "select max(b.hi-b.lo+1),max(r.hi-r.lo+1),count(g.id),sum(case when g.ghs_sn in (select s.ghs_sn "
                       "from jxc_ghsxx s where 1%2) then 1 else 0 end),count(l.id),"
                       "sum(case when l.gl_flag in ('xs','xt') then 1 else 0 end) from b cross join r cross join k "
                       "left join jxc_goods g on g.id=b.lo+(b.hi-b.lo)*k.i/%1 "
                       "left join jxc_goodslist l on l.id=r.lo+(k.i*2654435761)%(r.hi-r.lo+1)")
            .arg(kSample)
            .arg(supplierCondition(QStringLiteral("s"), true));
    db::DataSet q(&ADOConn());
    openQuerySql(q, sql, bindNamed(sql, {{QStringLiteral(":s"), s}}));
    const double found = q.fields(2).asFloat();
    const double goods = q.fields(0).asFloat() * found / (kSample + 1);
    const double rowsFound = q.fields(4).asFloat();
    const double rows = q.fields(1).asFloat() * rowsFound / (kSample + 1);
    if (found <= 0 || goods <= 0 || rows <= 0)
        return false;
    const double named = goods * q.fields(3).asFloat() / found;
    const double sales = q.fields(5).asFloat() / rowsFound;
    const QString from = tdate5->text(), to = tdate6->text() + QStringLiteral(" 23:59:59");
    const double period = lists::periodShareOfDates(QStringLiteral("jxc_goodslist"), QStringLiteral("gl_kdrq"), from, to);
    const double perGoods = rows / goods * period;
    const double byGoods =
        goods * kGoodsPassPerGoods + named * (kSeekPerGoods + perGoods * (kRowByGoods + sales * kSaleByGoods));
    if (namedSums)   // each named goods sold at least once in the period, its sales strewn at random
        *namedSums = named * (1 - std::exp(-perGoods * sales));
    // the other form reads the ledger as ledgerRead chooses (all of it, or the period by
    // date) and sums every sale of the period
    const double byPeriod = (period >= lists::kWholeTableShare ? rows * kRowScanned : rows * period * kRowByDate) +
                            rows * period * sales * kSaleSummed;
    return byGoods < byPeriod;
}

void TF_WlzwGhs::btnSearchXsClick()
{
    hidePicker();
    if (replaceSqlChars(tName3->text().trimmed()).isEmpty()) {
        ui::showMsg(QStringLiteral("请选择供货商！"));
        return;
    }
    db::Params ps;
    const bool flow = rXsLs->isChecked();
    const QString sql = xsSql(flow, ps);
    openAnalysis(flow ? cxGridXsLs : cxGridXs, flow ? QStringLiteral("Q_Glist7") : QStringLiteral("Q_GhsXs"), sql, ps);
}

void TF_WlzwGhs::btn_GjcxClick(bool sales)
{
    QLineEdit* name = sales ? tName3 : tName2;
    if (name->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择供货商！"));
        return;
    }
    dlgResult.clear();
    auto* dlg = ui::keptForm(F_WlzwGhs_GhsGh, this);
    dlg->setQuery((sales ? tdate5 : tdate3)->text() + QStringLiteral(" 至 ") + (sales ? tdate6 : tdate4)->text(),
                  name->text());
    dlg->showModal();
    if (dlgResult != QLatin1String("1"))
        return;
    m_goods = dlg->goodsText().trimmed();
    if (sales)
        btnSearchXsClick();
    else
        btnSearchGhClick();
}

// ---------------------------------------------------------------- print, export

void TF_WlzwGhs::btn_PrinGhClick()
{
    if (!btn_Prin2->isEnabled())
        return;
    const QString printed = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString right = QStringLiteral("right"), money = QStringLiteral("0.00"), number = QStringLiteral("0.##");
    if (!rGhLs->isChecked()) {
        printGoodsSummary(QStringLiteral("商品采购汇总表"), q(QStringLiteral("Q_GHsGh")), tdate3->text(), tdate4->text());
        return;
    }
    db::DataSet& rows = q(QStringLiteral("Q_GhsGhList"));
    if (!rows.active() || rows.isEmpty())
        return;
    printList(QStringLiteral("商品采购流水表"),
              {{QStringLiteral("开单日期"), QStringLiteral("gl_kdrq"), 14},
               {QStringLiteral("采购单号"), QStringLiteral("gl_djh"), 18},
               {QStringLiteral("商品名称"), QStringLiteral("g_name"), 30},
               {QStringLiteral("单价"), QStringLiteral("gl_dj"), 10, right, money},
               {QStringLiteral("数量"), QStringLiteral("gl_sl"), 10, right, number, true},
               {QStringLiteral("总金额"), QStringLiteral("gl_zje"), 12, right, money, true},
               {QStringLiteral("单位"), QStringLiteral("dw_name"), 6},
               {QStringLiteral("作者"), QStringLiteral("gg_name"), 12},
               {QStringLiteral("出版商"), QStringLiteral("color_name"), 16},
               {QStringLiteral("备注"), QStringLiteral("gl_note"), 16}},
              rows, QStringLiteral("打印日期：[prinDate]"), {{QStringLiteral("prinDate"), printed}}, true, true);
}

void TF_WlzwGhs::btn_PrinXsClick()
{
    if (!btn_Prin3->isEnabled())
        return;
    const QString right = QStringLiteral("right"), money = QStringLiteral("0.00"), number = QStringLiteral("0.##");
    const QList<QPair<QString, QString>> dates{{QStringLiteral("date1"), tdate5->text()},
                                               {QStringLiteral("date2"), tdate6->text()}};
    if (!rXsLs->isChecked()) {
        db::DataSet& rows = q(QStringLiteral("Q_GhsXs"));
        if (!rows.active() || rows.isEmpty())
            return;
        printList(tName3->text() + QStringLiteral("商品销售情况"),
                  {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 16},
                   {QStringLiteral("商品名称"), QStringLiteral("gname"), 34},
                   {QStringLiteral("单位"), QStringLiteral("dwname"), 8},
                   {QStringLiteral("销售数量"), QStringLiteral("xssl"), 10, right, number, true},
                   {QStringLiteral("销售总金额"), QStringLiteral("xsje"), 14, right, money, true},
                   {QStringLiteral("库存数量"), QStringLiteral("gkc"), 10, right, number},
                   {QStringLiteral("作者"), QStringLiteral("ggname"), 14},
                   {QStringLiteral("生产厂商"), QStringLiteral("gsccs"), 18}},
                  rows, QStringLiteral("统计日期：[date1]至[date2]"), dates, false, true);
        return;
    }
    db::DataSet& rows = q(QStringLiteral("Q_Glist7"));
    if (!rows.active() || rows.isEmpty())
        return;
    printList(tName3->text() + QStringLiteral("商品销售流水表"),
              {{QStringLiteral("开单日期"), QStringLiteral("gl_kdrq"), 14},
               {QStringLiteral("销售单号"), QStringLiteral("gl_djh"), 18},
               {QStringLiteral("商品名称"), QStringLiteral("g_name"), 30},
               {QStringLiteral("单价"), QStringLiteral("gl_dj"), 10, right, money},
               {QStringLiteral("数量"), QStringLiteral("gl_sl"), 10, right, number, true},
               {QStringLiteral("总金额"), QStringLiteral("gl_zje"), 12, right, money, true},
               {QStringLiteral("单位"), QStringLiteral("dw_name"), 6},
               {QStringLiteral("作者"), QStringLiteral("gg_name"), 12},
               {QStringLiteral("出版商"), QStringLiteral("color_name"), 16}},
              rows, QStringLiteral("统计日期：[date1]至[date2]"), dates, true, true);
}

void TF_WlzwGhs::btn_ExportGhClick() { exportGrid(rGhLs->isChecked() ? cxGridGhLs : cxGridGh); }

void TF_WlzwGhs::btn_ExportXsClick() { exportGrid(rXsLs->isChecked() ? cxGridXsLs : cxGridXs); }
