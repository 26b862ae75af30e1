/*
 * Lists till receipts on two tabs: one row per receipt with its tenders, and one row per goods
 * line with member and discount. Activation resets both periods, refills the pick lists and
 * searches the journal; the lines tab is searched when it is opened. Each search takes the period
 * and conditions from its own tab, lets a static builder turn them into SQL with a parameter list,
 * opens the tab's named dataset and refreshes the grid that the constructor bound to it. The flag
 * m_init mutes the tab-change search while activation moves the controls.
 */
#include "retail/tf_posxs_lsz.h"

#include "foundation/lists/listmech.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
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
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

TF_Posxs_Lsz* F_Posxs_Lsz = nullptr;

namespace {
// The dataset is looked up by name at each use. The constructor binds the grid through this helper
// and the search fills it through the same one, so the name lives in one place and both reach the
// same rows.
db::DataSet& journal() { return DM().Q(QStringLiteral("Q_Poslsz")); }
db::DataSet& lines() { return DM().Q(QStringLiteral("Q_Poslsz2")); }
} // namespace

TF_Posxs_Lsz::TF_Posxs_Lsz(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace lists;
    setObjectName(QStringLiteral("TF_Posxs_Lsz"));
    setWindowTitle(QStringLiteral("POS销售流水账"));
    resize(1100, 640);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    root->addWidget(cxPage);

    // 单据流水表
    auto* tab1 = new QWidget(cxPage);
    tab1->setObjectName(QStringLiteral("cxTab1"));
    auto* lay1 = new QVBoxLayout(tab1);
    auto* bar1 = new QHBoxLayout;
    m_period1 = addPeriodBar(tab1, bar1, QStringLiteral("查询时间："));
    comAdmin = addComboSn(tab1, bar1, QStringLiteral("收银员："), QStringLiteral("comAdmin"));
    comUser = addComboSn(tab1, bar1, QStringLiteral("经办人："), QStringLiteral("comUser"));
    btnSearch = addButton(this, tab1, bar1, QStringLiteral("btnSearch"), QStringLiteral("查询(F2)"),
                          [this] { btnSearchClick(); });
    bar1->addStretch();
    lay1->addLayout(bar1);
    auto* tools1 = new QHBoxLayout;
    btn_ChaKan = addButton(this, tab1, tools1, QStringLiteral("btn_ChaKan"), QStringLiteral("查看单据"),
                           [this] { btn_ChaKanClick(); });
    std::tie(btn_Prin, btn_Export) =
        endToolRow(this, tab1, tools1, QString(), [this] { btn_PrinClick(); }, [this] { btn_ExportClick(); });
    lay1->addLayout(tools1);
    // The field names must match the columns selected in journalSql. That statement also returns
    // pos_yfje, which has no column here.
    cxGrid11 = makeGrid(tab1, QStringLiteral("cxGrid11"), journal(),
                        {countCol(QStringLiteral("pos_xsrq"), QStringLiteral("销售日期"), QStringLiteral("记录数："), 150),
                         textCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120),
                         moneyCol(QStringLiteral("pos_sfje"), QStringLiteral("总金额")),
                         moneyCol(QStringLiteral("pos_xj"), QStringLiteral("现金")),
                         moneyCol(QStringLiteral("pos_czk"), QStringLiteral("储值卡")),
                         moneyCol(QStringLiteral("pos_yhk"), QStringLiteral("银行卡")),
                         moneyCol(QStringLiteral("pos_djq"), QStringLiteral("兑金券")),
                         moneyCol(QStringLiteral("pos_mlje"), QStringLiteral("抹零金额")),
                         moneyCol(QStringLiteral("pos_yhzkje"), QStringLiteral("优惠金额")),
                         textCol(QStringLiteral("a_name"), QStringLiteral("收银员"), 80),
                         textCol(QStringLiteral("u_name"), QStringLiteral("经办人"), 80)});
    lay1->addWidget(cxGrid11, 1);
    auto* note = new QLabel(QStringLiteral("说明：优惠金额包括抹零金额及商品折扣优惠金额"), tab1);
    note->setObjectName(QStringLiteral("lNote"));
    lay1->addWidget(note);
    cxPage->addTab(tab1, QStringLiteral("单据流水表"));

    // 商品明细表
    auto* tab2 = new QWidget(cxPage);
    tab2->setObjectName(QStringLiteral("cxTab2"));
    auto* lay2 = new QVBoxLayout(tab2);
    auto* bar2 = new QHBoxLayout;
    // The second bar gets its own object names, so its date boxes and menu button can be told
    // apart from those of the first tab.
    m_period2 = addPeriodBar(tab2, bar2, QStringLiteral("查询时间："),
                             QStringLiteral("tdate3"), QStringLiteral("tdate4"), QStringLiteral("btnMenu2"));
    tkey = addKeyBox(tab2, bar2, QStringLiteral("请输入单据号/会员编号或姓名查询："), QStringLiteral("tkey"));
    btnSearch2 = addButton(this, tab2, bar2, QStringLiteral("btnSearch2"), QStringLiteral("查询(F2)"),
                           [this] { btnSearch2Click(); });
    ui::setSearchBox(tkey, [this] { run([this] { btnSearch2Click(); }); });
    lay2->addLayout(bar2);
    auto* tools2 = new QHBoxLayout;
    std::tie(btn_Prin2, btn_Export2) =
        endToolRow(this, tab2, tools2, QStringLiteral("2"),
                   [this] { btn_Prin2Click(); }, [this] { btn_Export2Click(); });
    lay2->addLayout(tools2);
    cxGrid12 = new ui::DataGrid(tab2);
    lists::searchLandsOnCode(tkey, {cxGrid12});
    cxGrid12->setObjectName(QStringLiteral("cxGrid12"));
    // A discount rate must not be totalled: two lines at 0.80 and 0.90 would show 1.70 in the
    // footer. The column is therefore adjusted as a local copy before it goes into the column
    // list.
    auto rate = numberCol(QStringLiteral("pos_dzl"), QStringLiteral("打折率"));
    rate.summary = ui::Summary::None;
    rate.numeric = true;
    rate.format = QStringLiteral("0.00");
    cxGrid12->setColumns({countCol(QStringLiteral("pos_xsrq"), QStringLiteral("销售时间"), QStringLiteral("记录数："), 150),
                          textCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120),
                          textCol(QStringLiteral("hy_bh"), QStringLiteral("会员编号"), 80),
                          textCol(QStringLiteral("hy_name"), QStringLiteral("会员名称"), 80),
                          textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80),
                          textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                          moneyCol(QStringLiteral("pos_dj"), QStringLiteral("单价"), false),
                          rate,
                          qtyCol(QStringLiteral("pos_sl"), QStringLiteral("数量")),
                          moneyCol(QStringLiteral("pos_zje"), QStringLiteral("总金额")),
                          textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                          textCol(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90)});
    cxGrid12->setDataSet(&lines());
    lay2->addWidget(cxGrid12, 1);
    cxPage->addTab(tab2, QStringLiteral("商品明细表"));

    m_period1->setSearch([this] { run([this] { btnSearchClick(); }); });
    m_period2->setSearch([this] { run([this] { btnSearch2Click(); }); });
    connect(cxGrid11, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { cxGridViewCellDblClick(); }); });
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { run([this] { cxPageChange(); }); });
    // One key serves both tabs; the tab in front decides which search runs.
    bindKey(Qt::Key_F2, [this] {
        run([this] { cxPage->currentIndex() == JournalPage ? btnSearchClick() : btnSearch2Click(); });
    });
}

// Puts the window back to its starting state at every activation. Both periods run from the first
// of the current month to today: on the 17th that is the 1st to the 17th, on the 1st both ends are
// the same day.
void TF_Posxs_Lsz::formActivate()
{
    m_init = true;
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    m_period1->setPeriod(first, today);
    m_period2->setPeriod(first, today);
    tkey->clear();
    cxPage->setCurrentIndex(JournalPage);
    // Only users with a non-zero u_xs and a non-blank name are offered. The caption for all
    // handlers is compared as text in btnSearchClick, so the two strings must stay identical or
    // "all" would be taken for a real choice.
    fillCxComboBoxSnWhere(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有经办人"),
                          QStringLiteral("where u_xs<>0 and coalesce(u_name,'')<>''"), QStringLiteral("id"),
                          QStringLiteral("u_sn"));
    comUser->setCurrentIndex(comUser->count() - 1);
    pos::fillCashiers(*comAdmin);
    m_init = false;
    // Only the journal is read here. The lines tab waits for cxPageChange, which needs m_init to
    // be false again by the time the user switches.
    run([this] { btnSearchClick(); });
    applyRights();
}

bool TF_Posxs_Lsz::formCloseQuery()
{
    lists::closeGrids({cxGrid11, cxGrid12});
    return true;
}

// Takes unit price, discount rate and line total off the lines grid and blocks its printing when
// qxShowSj is false. The flag is passed straight through, so a later call with it true brings them
// back.
void TF_Posxs_Lsz::applyRights()
{
    for (const char* f : {"pos_dj", "pos_dzl", "pos_zje"})
        cxGrid12->setColumnVisible(QLatin1String(f), qxShowSj);
    btn_Prin2->setEnabled(qxShowSj);
}

// Builds the statement without running it, and hands the values back through ps. The inner join
// means a receipt whose u_sn has no row in jxc_user is not listed. Receipts with the same time are
// ordered by id, the higher one first.
QString TF_Posxs_Lsz::journalSql(const QString& begin, const QString& end, const QString& user, const QString& cashier,
                                 db::Params& ps)
{
    lists::Where w;
    w.period(QStringLiteral("a.pos_xsrq"), begin, end);
    w.add(QStringLiteral("a.u_sn like ? escape '\\'"), {lists::containsPattern(user)});
    // The cashier is picked from a list: match the name itself, or 王丽 would take in 王丽华's receipts.
    if (!cashier.isEmpty())
        w.add(QStringLiteral("a.a_name=?"), {cashier});
    // Taken after the last condition is added; copied earlier, the cashier's ? would be left
    // without a value.
    ps = w.params;
    return QStringLiteral("select a.gl_djh,a.pos_xsrq,a.pos_yfje,a.pos_sfje,a.pos_mlje,a.pos_yhzkje,a.a_name,"
                          "a.pos_xj,a.pos_czk,a.pos_yhk,a.pos_djq,b.u_name from jxc_posxsd a "
                          "inner join jxc_user b on a.u_sn=b.u_sn ") +
           w.text() + QStringLiteral(" order by a.pos_xsrq desc,a.id desc");
}

QString TF_Posxs_Lsz::linesSql(const QString& begin, const QString& end, const QString& key, db::Params& ps)
{
    lists::Where w;
    w.period(QStringLiteral("b.pos_xsrq"), begin, end);
    // The one pattern is passed three times because each ? needs its own value. The parentheses
    // keep the OR group whole: AND binds tighter, so without them a match on member name would
    // ignore the period.
    w.add(QStringLiteral("(a.gl_djh like ? escape '\\' or d.hy_bh like ? escape '\\' or d.hy_name like ? escape '\\')"),
          {key, key, key});
    ps = w.params;
    // The left join keeps sales made without a member. Their hy_bh and hy_name are null and match
    // no pattern, so a key can find such lines by receipt number only. Goods are joined strictly:
    // a line whose g_sn is not in jxc_goods drops out.
    return QStringLiteral("select b.pos_xsrq,a.gl_djh,b.hy_sn,d.hy_bh,d.hy_name,a.g_sn,c.g_name,a.pos_dj,a.pos_dzl,"
                          "a.pos_sl,a.pos_zje,c.dw_name,c.gg_name,c.color_name from jxc_posxssp a "
                          "inner join jxc_goods c on a.g_sn=c.g_sn inner join jxc_posxsd b on a.gl_djh=b.gl_djh "
                          "left join jxc_hyxx d on b.hy_sn=d.hy_sn ") +
           w.text() + QStringLiteral(" order by b.pos_xsrq desc,a.id");
}

void TF_Posxs_Lsz::btnSearchClick()
{
    // An empty code stands for all handlers. The caption has to be caught first, since it is an
    // entry of the list like the others.
    const QString user = comUser->currentText() == QStringLiteral("所有经办人") ? QString() : comUser->currentSn();
    db::Params ps;
    const QString sql = journalSql(m_period1->beginText(), m_period1->endTextWithTime(), user,
                                   pos::chosenCashier(*comAdmin), ps);
    openQuerySql(journal(), sql, ps);
    cxGrid11->refresh();
}

void TF_Posxs_Lsz::btnSearch2Click()
{
    db::Params ps;
    // linesSql fills ps as it builds the text, so it must run before the query is opened. The end
    // of the period carries a time, because a bare date would stop at midnight and lose the last
    // day's sales.
    const QString sql = linesSql(m_period2->beginText(), m_period2->endTextWithTime(), pos::keyPattern(*tkey), ps);
    openQuerySql(lines(), sql, ps);
    cxGrid12->refresh();
}

// Coming to the lines tab reads it afresh each time, with whatever period and key it still holds.
// Going back to the journal leaves its rows as they were.
void TF_Posxs_Lsz::cxPageChange()
{
    if (!m_init && cxPage->currentIndex() == LinesPage)
        btnSearch2Click();
}

void TF_Posxs_Lsz::btn_ChaKanClick()
{
    // With no rows there is no receipt number to print, so the click does nothing. A double click
    // on the journal ends here too and uses the focused row.
    if (cxGrid11->visibleRowCount() > 0)
        printPos(lists::focusedText(*cxGrid11, QStringLiteral("gl_djh")));
}

// The leading :: is needed: name lookup would otherwise stop at this one-argument member and the
// call would not compile.
bool TF_Posxs_Lsz::printPos(const QString& djh) { return ::printPos(djh, false, this); }

void TF_Posxs_Lsz::btn_PrinClick()
{
    // Report, dataset name, grid and period belong together as one set for this tab;
    // btn_Prin2Click passes the set of the other.
    pos::printList(QStringLiteral("poslsz.fr3"), QStringLiteral("frxDBDataset3"), *cxGrid11, *m_period1, this);
}

void TF_Posxs_Lsz::btn_Prin2Click()
{
    pos::printList(QStringLiteral("posmxb.fr3"), QStringLiteral("frxDBDataset4"), *cxGrid12, *m_period2, this);
}

void TF_Posxs_Lsz::btn_ExportClick() { lists::exportGrid(*cxGrid11, true, this); }
void TF_Posxs_Lsz::btn_Export2Click() { lists::exportGrid(*cxGrid12, true, this); }

void TF_Posxs_Lsz::presetClick(lists::Preset preset)
{
    // The cast relies on the tabs being added in the order of the Page values, journal at 0 and
    // lines at 1.
    periodBar(Page(cxPage->currentIndex()))->applyPreset(preset);
}
