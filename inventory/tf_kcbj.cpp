/*
 * Lists goods whose stock has fallen below their lower limit and, under the list, the movements of
 * the selected goods within a date range. A search runs top down: btnCxClick loads the alarm list
 * and then calls btnSearch1Click, which reads the list's current row and loads its movements.
 * Moving to another row runs only the second half. initFlag is the shared guard: while it is set,
 * the signals of the warehouse box and the list do not start searches, so code that refills either
 * of them sets it first and runs one search itself.
 */
#include "inventory/tf_kcbj.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/period_menu.h"
#include "foundation/textutil.h"
#include "inventory/stockquery_common.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_kcbj_modi.h"
#include "inventory/tf_kccx_mx.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_Kcbj* F_Kcbj = nullptr;

namespace {

// Both data sets are looked up by name in the data module. The grid, the searches and the printout
// go through the same one, so a reload reaches each of them.
db::DataSet& qAlarm() { return DM().Q(QStringLiteral("Q_Goods5")); }
db::DataSet& qTrades() { return DM().Q(QStringLiteral("Q_Jhxsmx")); }

} // namespace

// Builds the alarm query and replaces the content of ps with exactly the parameters its text uses.
// An empty ck means the total stock held in jxc_goods; otherwise the stock of that warehouse comes
// from jxc_kcsp.
QString TF_Kcbj::alarmSql(const QString& ck, const QString& key, db::Params& ps)
{
    const QString like = likeContains(QStringLiteral(":key"));
    // One bound key is matched against code, name and g_jm. The brackets are essential: AND binds
    // tighter than OR, so without them a match on g_name or g_jm would bypass the stock condition.
    const QString match = QStringLiteral("(a.g_sn") + like + QStringLiteral(" or a.g_name") + like +
                          QStringLiteral(" or a.g_jm") + like + QLatin1Char(')');
    ps = {{QStringLiteral("key"), likeKey(key)}};
    // A null stock counts as 0, so a goods with limit 5 and no stock figure is listed. The
    // comparison is strict: stock 4 is listed, stock 5 is not. A null limit makes the comparison
    // null, which leaves the goods out.
    if (ck.isEmpty())
        return QStringLiteral("select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_zdkc,coalesce(a.g_kc,0) as kc,"
                              "a.g_sccs from jxc_goods a where coalesce(a.g_kc,0)<a.g_zdkc and ") +
               match + QStringLiteral(" order by kc,a.g_sn");
    // Added only on this branch, since the total query has no :ck. The inner join below also means
    // that a goods without a jxc_kcsp row for the warehouse is not listed, whatever its limit.
    ps.append({QStringLiteral("ck"), ck});
    return QStringLiteral("select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_zdkc,coalesce(b.kc_sl,0) as kc,"
                          "a.g_sccs from jxc_goods a join jxc_kcsp b on a.g_sn=b.g_sn where b.ck_sn=:ck "
                          "and coalesce(b.kc_sl,0)<a.g_zdkc and ") +
           match + QStringLiteral(" order by kc,a.g_sn");
}

// Wraps the detail view's query, which receives ps to fill; the wrapper adds no parameter of its
// own. Sorting by xh first keeps each kind of movement together, so dates ascend within a kind and
// not over the whole list.
QString TF_Kcbj::movementSql(const QString& ck, const QString& gSn, const QString& from, const QString& to,
                             db::Params& ps)
{
    // The purchases, purchase returns, sales and customer returns of the detail view.
    return QStringLiteral("select * from (") + TF_Kccx_Mx::movementSql(ck, ps, gSn, from, to) +
           QStringLiteral(") m where m.xh<=4 order by m.xh,m.rq,m.id");
}

TF_Kcbj::TF_Kcbj(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Kcbj"));
    setWindowTitle(QStringLiteral("库存报警查询"));
    resize(1000, 680);
    auto* root = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout;
    auto* btnModi = stockwin::namedButton(QStringLiteral("修改数量"), "btnModi", this);
    auto* btnExport = stockwin::namedButton(QStringLiteral("导出"), "btnExport", this);
    auto* btnPrint = stockwin::namedButton(QStringLiteral("打印"), "btnPrint", this);
    auto* btnExit = stockwin::namedButton(QStringLiteral("退出"), "btnExit", this);
    for (QPushButton* b : {btnModi, btnExport, btnPrint, btnExit})
        tools->addWidget(b);
    tools->addStretch();
    root->addLayout(tools);

    auto* filters = new QHBoxLayout;
    tKey = new QLineEdit(this);
    tKey->setObjectName(QStringLiteral("tKey"));
    ui::installCharFilter(tKey);
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    comCk->setMinimumWidth(120);
    auto* btnCx = stockwin::namedButton(QStringLiteral("查询(F2)"), "btnCx", this);
    filters->addWidget(new QLabel(QStringLiteral("输入商品相关信息进行查询："), this));
    filters->addWidget(tKey, 1);
    filters->addWidget(new QLabel(QStringLiteral("当前仓库："), this));
    filters->addWidget(comCk);
    filters->addWidget(btnCx);
    root->addLayout(filters);

    alarmGrid = new ui::DataGrid(this);
    alarmGrid->setObjectName(QStringLiteral("alarmGrid"));
    alarmGrid->setDataSet(&qAlarm());
    alarmGrid->setColumns({stockquery::countedColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("商品合计：")),
                           stockquery::textColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200),
                           stockquery::textColumn(QStringLiteral("dw_name"), QStringLiteral("单位")),
                           stockquery::textColumn(QStringLiteral("gg_name"), QStringLiteral("作者")),
                           stockquery::textColumn(QStringLiteral("color_name"), QStringLiteral("出版商")),
                           stockquery::numColumn(QStringLiteral("kc"), QStringLiteral("当前库存"), QStringLiteral("0.##")),
                           stockquery::numColumn(QStringLiteral("g_zdkc"), QStringLiteral("最低库存"), QStringLiteral("0")),
                           stockquery::textColumn(QStringLiteral("g_sccs"), QStringLiteral("生产厂商"))});
    root->addWidget(alarmGrid, 3);

    auto* period = new QHBoxLayout;
    lGoods = new QLabel(this);
    lGoods->setObjectName(QStringLiteral("lGoods"));
    lGoods->setStyleSheet(QStringLiteral("color:blue"));
    date1 = new ui::DateEdit(this);
    date1->setObjectName(QStringLiteral("date1"));
    date2 = new ui::DateEdit(this);
    date2->setObjectName(QStringLiteral("date2"));
    auto* btnSearch1 = stockwin::namedButton(QStringLiteral("查询"), "btnSearch1", this);
    period->addWidget(new QLabel(QStringLiteral("进货销售明细："), this));
    period->addWidget(lGoods, 1);
    period->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    period->addWidget(date1);
    period->addWidget(new QLabel(QStringLiteral("至"), this));
    period->addWidget(date2);
    period->addWidget(makePeriodButton(this, [this](int i) { run([this, i] { setPeriod(i); }); }));
    period->addWidget(btnSearch1);
    root->addLayout(period);

    moveGrid = new ui::DataGrid(this);
    moveGrid->setObjectName(QStringLiteral("moveGrid"));
    moveGrid->setDataSet(&qTrades());
    const QString qf = QStringLiteral("0.##");
    moveGrid->setColumns({stockquery::countedColumn(QStringLiteral("rq"), QStringLiteral("日期"), QStringLiteral("单据合计：")),
                          stockquery::textColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 120),
                          stockquery::textColumn(QStringLiteral("dnote"), QStringLiteral("说明")),
                          stockquery::textColumn(QStringLiteral("ghskh"), QStringLiteral("供货商/客户"), 140),
                          stockquery::numColumn(QStringLiteral("rksl"), QStringLiteral("入库数"), qf, ui::Summary::Sum),
                          stockquery::numColumn(QStringLiteral("cksl"), QStringLiteral("出库数"), qf, ui::Summary::Sum),
                          stockquery::textColumn(QStringLiteral("ck_name"), QStringLiteral("仓库")),
                          stockquery::textColumn(QStringLiteral("u_name"), QStringLiteral("经办人")),
                          stockquery::textColumn(QStringLiteral("a_name"), QStringLiteral("操作员"))});
    root->addWidget(moveGrid, 2);

    // Refilling the box in formActivate changes its index several times; the guard keeps each of
    // those changes from starting a search.
    connect(comCk, &QComboBox::currentIndexChanged, this, [this] {
        if (!initFlag)
            run([this] { btnCxClick(); });
    });
    connect(btnCx, &QPushButton::clicked, this, [this] { run([this] { btnCxClick(); }); });
    connect(btnSearch1, &QPushButton::clicked, this, [this] { run([this] { btnSearch1Click(); }); });
    ui::setSearchBox(tKey, [this] { run([this] { btnSearch1Click(); }); });
    alarmGrid->setKeyBox(tKey, {QStringLiteral("g_sptm"), QStringLiteral("g_sn")});
    // Selecting another goods reloads only the movements. The alarm list must not be reloaded from
    // here, as that would move the current row again.
    connect(alarmGrid, &ui::DataGrid::currentRowChanged, this, [this] {
        if (!initFlag)
            run([this] { btnSearch1Click(); });
    });
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btnExportClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { run([this] { btnPrintClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F2, [this] { btnCxClick(); });
}

// Resets the filters to all warehouses, an empty key and the current month up to today; on 17 May
// the range is 1 May to 17 May. initFlag stays set until the end, so the one search is the
// explicit btnCxClick, which needs the dates already in place.
void TF_Kcbj::formActivate()
{
    initFlag = true;
    // Every warehouse: the alarm concerns the shop's stock, whoever looks.
    fillCxComboBoxSn(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("所有仓库"),
                     QStringLiteral("id"), QStringLiteral("ck_sn"));
    comCk->setCurrentIndex(0);
    tKey->clear();
    const QDate t = QDate::currentDate();
    date1->setDate(QDate(t.year(), t.month(), 1));
    date2->setDate(t);
    btnCxClick();
    initFlag = false;
}

void TF_Kcbj::btnCxClick()
{
    // No selection and the entry "-1" both mean all warehouses, which the query builders expect as
    // an empty string.
    const QString ck = comCk->currentIndex() < 0 || comCk->currentSn() == QLatin1String("-1") ? QString() : comCk->currentSn();
    db::Params ps;
    const QString sql = alarmSql(ck, replaceSqlChars(tKey->text().trimmed()), ps);
    // The previous value is kept and put back, not simply cleared, because formActivate calls this
    // with the flag already set and still needs it afterwards.
    const bool quiet = initFlag;
    initFlag = true;   // reloading moves the current row: one movement search below
    openQuerySql(qAlarm(), sql, ps);
    alarmGrid->refresh();
    initFlag = quiet;
    btnSearch1Click();
}

void TF_Kcbj::btnSearch1Click()
{
    db::DataSet& a = qAlarm();
    // Without a current goods the old movements must go too, or they would stand under an empty
    // list as if they belonged to something.
    if (!a.active() || a.isEmpty() || a.currentRow() < 0) {
        lGoods->clear();
        qTrades().close();
        moveGrid->refresh();
        return;
    }
    const QString gSn = a.fieldByName(QStringLiteral("g_sn")).asString();
    lGoods->setText(a.fieldByName(QStringLiteral("g_name")).asString());
    // The movements follow the warehouse selected above, so both grids speak about the same stock.
    const QString ck = comCk->currentIndex() < 0 || comCk->currentSn() == QLatin1String("-1") ? QString() : comCk->currentSn();
    db::Params ps;
    const QString sql = movementSql(ck, gSn, date1->text(), date2->text(), ps);
    openQuerySql(qTrades(), sql, ps);
    moveGrid->refresh();
}

void TF_Kcbj::setPeriod(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    // Neither date box is connected to a search, so setting both and then searching once never
    // queries a half-changed range.
    date1->setDate(from);
    date2->setDate(to);
    btnSearch1Click();
}

void TF_Kcbj::btnModiClick()
{
    // The limit applies to the total stock: it is changed from the total view only.
    if (comCk->currentSn() != QLatin1String("-1"))
        return;
    db::DataSet& a = qAlarm();
    if (!a.active() || a.isEmpty() || a.currentRow() < 0)
        return;
    // Must be set before the dialog is shown: its formActivate reads the goods to edit from
    // selGSn.
    selGSn = a.fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Kcbj_Modi, this)->showModal();
    const bool quiet = initFlag;
    initFlag = true;
    // A new limit can remove the goods from the list: with stock 3, lowering the limit from 5 to 3
    // makes 3<3 false. The row that is current afterwards may be another goods, so the movements
    // are searched again.
    a.requery();
    alarmGrid->refresh();
    initFlag = quiet;
    btnSearch1Click();
}

void TF_Kcbj::btnExportClick() { alarmGrid->exportToExcel(); }

void TF_Kcbj::btnPrintClick()
{
    // This name ties the layout to its data: the same string goes to makeListLayout and to
    // setDataSet. Changing it in one place only would leave the columns without their rows.
    const QString set = QStringLiteral("Q_Goods5");
    report::Report rep;
    rep.setTemplate(report::makeListLayout(
        QStringLiteral("库存报警商品"),
        {{QStringLiteral("商品名称"), QStringLiteral("g_name"), 30, QStringLiteral("left"), QString(), false},
         {QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14, QStringLiteral("left"), QString(), false},
         {QStringLiteral("单位"), QStringLiteral("dw_name"), 8, QStringLiteral("left"), QString(), false},
         {QStringLiteral("商品规格"), QStringLiteral("gg_name"), 14, QStringLiteral("left"), QString(), false},
         {QStringLiteral("生产厂商"), QStringLiteral("g_sccs"), 16, QStringLiteral("left"), QString(), false},
         {QStringLiteral("库存下限"), QStringLiteral("g_zdkc"), 10, QStringLiteral("right"), QStringLiteral("0"), false},
         {QStringLiteral("当前库存"), QStringLiteral("kc"), 10, QStringLiteral("right"), QStringLiteral("0.##"), false}},
        set, false, QStringLiteral("当前仓库：[ckName]")));
    // Report variables are plain values here, printed as typed.
    rep.setVariable(QStringLiteral("ckName"), comCk->currentText());
    rep.setDataSet(set, &qAlarm());
    rep.showPreview(this);
}
