/*
 * Runs two statistics windows over till receipts: one sums the receipt lines of a period per
 * goods, the other lists the lines behind one of those goods. Each search builds its SQL with
 * lists::Where, so conditions and bound values grow together, then loads a named data set and
 * refreshes the grid built on it. The global selGSn carries the chosen code from the first window
 * to the second and must be set before the second opens, because that window searches as it is
 * activated. The qxShowSj right decides in both whether amounts are shown.
 */
#include "retail/tf_posxs_tj.h"

#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "retail/pos_list.h"
#include "retail/pos_print.h"
#include "foundation/lists/listparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

TF_Posxs_Tj* F_Posxs_Tj = nullptr;
TF_Posxs_Tjmx* F_Posxs_Tjmx = nullptr;

namespace {
db::DataSet& totals() { return DM().Q(QStringLiteral("Q_Postj")); }
db::DataSet& detail() { return DM().Q(QStringLiteral("Q_Postjmx")); }

// The field stays among the grid's columns but is not displayed; its own name serves as the title.
ui::ColumnSpec hidden(const QString& field)
{
    ui::ColumnSpec c = lists::textCol(field, field);
    c.visible = false;
    return c;
}
} // namespace

TF_Posxs_Tj::TF_Posxs_Tj(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace lists;
    setObjectName(QStringLiteral("TF_Posxs_Tj"));
    setWindowTitle(QStringLiteral("POS 商品销售统计"));
    resize(820, 600);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_period = addPeriodBar(this, bar, QStringLiteral("销售日期："));
    tkey = addKeyBox(this, bar, QStringLiteral("商品信息："), QStringLiteral("tkey"));
    btnSearch = addButton(this, this, bar, QStringLiteral("btnSearch"), QStringLiteral("查询(F2)"),
                          [this] { btnSearchClick(); });
    ui::setSearchBox(tkey, [this] { run([this] { btnSearchClick(); }); });
    root->addLayout(bar);
    auto* tools = new QHBoxLayout;
    btn_Chakan = addButton(this, this, tools, QStringLiteral("btn_Chakan"), QStringLiteral("查看明细"),
                           [this] { btn_ChakanClick(); });
    // endToolRow returns both buttons together, and std::tie unpacks them into the members in the
    // order print, export.
    std::tie(btn_Prin, btn_Export) =
        endToolRow(this, this, tools, QString(), [this] { btn_PrinClick(); }, [this] { btn_ExportClick(); });
    root->addLayout(tools);
    // The grid is bound to the totals data set once, here; its field names must match the aliases
    // g_sn, gname, sl and zje that totalsSql selects.
    cxGrid11 = makeGrid(this, QStringLiteral("cxGrid11"), totals(),
                        {countCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("记录数："), 110),
                         textCol(QStringLiteral("gname"), QStringLiteral("商品名称"), 260),
                         qtyCol(QStringLiteral("sl"), QStringLiteral("数量")),
                         moneyCol(QStringLiteral("zje"), QStringLiteral("金额"))});
    lists::searchLandsOnCode(tkey, {cxGrid11});
    root->addWidget(cxGrid11, 1);

    m_period->setSearch([this] { run([this] { btnSearchClick(); }); });
    connect(cxGrid11, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { cxGridViewCellDblClick(); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearchClick(); }); });
}

void TF_Posxs_Tj::formActivate()
{
    // The period and the key are reset before the search, which reads both, so the window opens on
    // this month's totals for all goods.
    m_period->setThisMonth();
    tkey->clear();
    run([this] { btnSearchClick(); });
    applyRights();
}

bool TF_Posxs_Tj::formCloseQuery()
{
    lists::closeGrids({cxGrid11});
    return true;
}

void TF_Posxs_Tj::applyRights()
{
    // The amount column and the print button depend on the same right, so both are set together at
    // each activation.
    cxGrid11->setColumnVisible(QStringLiteral("zje"), qxShowSj);
    btn_Prin->setEnabled(qxShowSj);
}

// The period's lines are summed per goods code first, so that each goods is found once
// rather than for every line (a code the goods table holds twice still counts twice, as
// a join line by line counts it); group by +a.g_sn so the planner reads the period's
// receipts by their date rather than every line in goods order, or for a period over
// most of the receipts reads them in one pass. An empty key matches every goods.
QString TF_Posxs_Tj::totalsSql(const QString& begin, const QString& end, const QString& key, db::Params& ps)
{
    // Two separate condition lists are kept because they land in different places: the period
    // inside the inner select, the goods key outside it, after the join with the goods table.
    lists::Where lines;
    lines.period(QStringLiteral("b.pos_xsrq"), begin, end);
    lists::Where goods;
    // The pattern that an empty search text produces is recognised by building it again and
    // comparing; the goods condition is then left out. Otherwise the one pattern is bound three
    // times, once for each placeholder.
    if (key != lists::containsPattern(QString()))
        goods.add(QStringLiteral("(c.g_name like ? escape '\\' or c.g_jm like ? escape '\\' or t.g_sn like ? escape '\\')"),
                  {key, key, key});
    // Values are bound by position, so they must follow the order of the placeholders in the
    // finished text: the period's come first, in the inner select, and the goods key's after.
    // Whatever ps held before is replaced.
    ps = lines.params + goods.params;
    const bool allReceipts = lists::periodCoversMostOf(QStringLiteral("jxc_posxsd"), QStringLiteral("pos_xsrq"), begin, end);
    // Two lines of goods A with 2 and 3 pieces worth 10 and 15 become one inner row A, 5, 25, and
    // the outer select adds the name. If the goods table holds A twice, the join doubles that row
    // and the outer sum gives 10 and 50; max() then picks one of the names. A code without a goods
    // record drops out at this join. In SQLite, cross join also fixes the join order, with the
    // left table as the outer loop.
    return QStringLiteral("select t.g_sn,max(c.g_name) as gname,sum(t.sl) as sl,sum(t.zje) as zje "
                          "from (select a.g_sn,sum(a.pos_sl) as sl,sum(a.pos_zje) as zje from jxc_posxsd b") +
           (allReceipts ? QStringLiteral(" not indexed") : QString()) +
           QStringLiteral(" cross join jxc_posxssp a on a.gl_djh=b.gl_djh") + lines.text() +
           QStringLiteral(" group by +a.g_sn) t cross join jxc_goods c on c.g_sn=t.g_sn") + goods.text() +
           QStringLiteral(" group by t.g_sn order by t.g_sn");
}

void TF_Posxs_Tj::btnSearchClick()
{
    db::Params ps;
    // totalsSql fills ps while it builds the text, so it has to run before the query is opened.
    const QString sql = totalsSql(m_period->beginText(), m_period->endTextWithTime(), pos::keyPattern(*tkey), ps);
    openQuerySql(totals(), sql, ps);
    cxGrid11->refresh();
}

void TF_Posxs_Tj::btn_ChakanClick()
{
    if (cxGrid11->visibleRowCount() == 0)
        return;
    // selGSn, the period and the name are all handed over before showModal: the detail window's
    // activation searches with the first two and sets neither itself.
    selGSn = lists::focusedText(*cxGrid11, QStringLiteral("g_sn"));
    TF_Posxs_Tjmx* d = ui::keptForm(F_Posxs_Tjmx);
    d->periodBar()->setPeriod(m_period->tdateBegin()->date(), m_period->tdateEnd()->date());
    d->g_name->setText(lists::focusedText(*cxGrid11, QStringLiteral("gname")));
    d->showModal();
    // Reached only once the modal window has closed, so the code stays available for repeated
    // searches in it and is not left behind afterwards.
    selGSn.clear();
}

void TF_Posxs_Tj::btn_PrinClick()
{
    pos::printList(QStringLiteral("postj.fr3"), QStringLiteral("frxDBDataset1"), *cxGrid11, *m_period, this);
}

void TF_Posxs_Tj::btn_ExportClick() { lists::exportGrid(*cxGrid11, true, this); }

// ------------------------------------------------------------------ 商品销售明细

TF_Posxs_Tjmx::TF_Posxs_Tjmx(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace lists;
    setObjectName(QStringLiteral("TF_Posxs_Tjmx"));
    setWindowTitle(QStringLiteral("商品销售明细"));
    resize(900, 560);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_period = addPeriodBar(this, bar, QStringLiteral("查询时间："));
    comAdmin = addComboSn(this, bar, QStringLiteral("收银员："), QStringLiteral("comAdmin"));
    btnSearch = addButton(this, this, bar, QStringLiteral("btnSearch"), QStringLiteral("查询(F2)"),
                          [this] { btnSearchClick(); });
    bar->addStretch();
    root->addLayout(bar);
    auto* goods = new QHBoxLayout;
    goods->addWidget(new QLabel(QStringLiteral("商品名称："), this));
    g_name = new QLabel(this);
    g_name->setObjectName(QStringLiteral("g_name"));
    goods->addWidget(g_name, 1);
    root->addLayout(goods);
    auto* tools = new QHBoxLayout;
    btn_ChaKan = addButton(this, this, tools, QStringLiteral("btn_ChaKan"), QStringLiteral("查看单据"),
                           [this] { btn_ChaKanClick(); });
    btn_Export = addButton(this, this, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"),
                           [this] { btn_ExportClick(); });
    addExitButton(this, this, tools);
    tools->addStretch();
    root->addLayout(tools);
    auto rate = qtyCol(QStringLiteral("pos_dzl"), QStringLiteral("打折率"), false);
    cxGrid11 = makeGrid(this, QStringLiteral("cxGrid11"), detail(),
                        {countCol(QStringLiteral("pos_xsrq"), QStringLiteral("开单日期"), QStringLiteral("单据数："), 150),
                         textCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120),
                         moneyCol(QStringLiteral("pos_dj"), QStringLiteral("单价"), false), rate,
                         qtyCol(QStringLiteral("pos_sl"), QStringLiteral("数量")),
                         moneyCol(QStringLiteral("pos_zje"), QStringLiteral("总金额")),
                         textCol(QStringLiteral("a_name"), QStringLiteral("收银员"), 80),
                         hidden(QStringLiteral("dw_name")), hidden(QStringLiteral("g_sn")), hidden(QStringLiteral("id")),
                         hidden(QStringLiteral("pos_zhje")), hidden(QStringLiteral("pos_cbj")),
                         hidden(QStringLiteral("pos_zcb")), hidden(QStringLiteral("pos_lsj"))});
    root->addWidget(cxGrid11, 1);

    m_period->setSearch([this] { run([this] { btnSearchClick(); }); });
    connect(cxGrid11, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { cxGridViewCellDblClick(); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearchClick(); }); });
}

void TF_Posxs_Tjmx::formActivate()
{
    // The cashier list is filled before the search, which reads the chosen cashier from it. The
    // period is deliberately not touched, since it comes from the opening window.
    pos::fillCashiers(*comAdmin);
    run([this] { btnSearchClick(); });
    // Only the price, rate and amount columns follow the right; the cost columns were declared
    // hidden and stay so either way.
    for (const char* f : {"pos_dj", "pos_dzl", "pos_zje"})
        cxGrid11->setColumnVisible(QLatin1String(f), qxShowSj);
}

bool TF_Posxs_Tjmx::formCloseQuery()
{
    lists::closeGrids({cxGrid11});
    return true;
}

void TF_Posxs_Tjmx::btnSearchClick()
{
    lists::Where w;
    // Each condition is added along with its value, which keeps w.params in placeholder order even
    // when the cashier condition is skipped.
    w.add(QStringLiteral("a.g_sn=?"), {selGSn});
    w.period(QStringLiteral("b.pos_xsrq"), m_period->beginText(), m_period->endTextWithTime());
    // The cashier is picked from a list: match the name itself, or 王丽 would take in 王丽华's receipts.
    if (const QString cashier = pos::chosenCashier(*comAdmin); !cashier.isEmpty())
        w.add(QStringLiteral("a.a_name=?"), {cashier});
    // The left join keeps lines whose goods record is missing, with an empty unit, while a line
    // without its receipt is dropped. A code held twice in the goods table lists each line twice,
    // as the totals count it. Lines with the same sale time are ordered by id, the latest first.
    openQuerySql(detail(),
                 QStringLiteral("select a.*,b.pos_xsrq,c.dw_name from jxc_posxssp a "
                                "inner join jxc_posxsd b on a.gl_djh=b.gl_djh left join jxc_goods c on a.g_sn=c.g_sn") +
                     w.text() + QStringLiteral(" order by b.pos_xsrq desc,a.id desc"),
                 w.params);
    cxGrid11->refresh();
}

void TF_Posxs_Tjmx::btn_ChaKanClick()
{
    if (cxGrid11->visibleRowCount() > 0)
        printPos(lists::focusedText(*cxGrid11, QStringLiteral("gl_djh")));
}

// The leading :: is required: inside the class the plain name finds this one-argument member and
// hides the global function with three arguments.
bool TF_Posxs_Tjmx::printPos(const QString& djh) { return ::printPos(djh, false, this); }

void TF_Posxs_Tjmx::btn_ExportClick() { lists::exportGrid(*cxGrid11, true, this); }
