/*
 * Manages gifts that members exchange for points, on two tabs: one searches and deletes exchange
 * records, the other sorts goods into those still available and those chosen as gifts. Each grid
 * shows a named data set, and after a change the rows are queried again through btnSearch1Click or
 * loadGifts rather than patched in place. The gift lists are loaded when their tab is opened, not
 * when the window is. The global editMode tells the selection window whether it adds or modifies,
 * so it is set just before that window opens and cleared after it closes. On closing, done
 * detaches the grids and closes the data sets, which the loading methods attach again.
 */
#include "retail/tf_zpgl.h"
#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/period_menu.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/dhzp_post.h"
#include "retail/hy_print.h"
#include "retail/retail_parts.h"
#include "retail/tf_zpgl_sele.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Zpgl* F_Zpgl = nullptr;

namespace {
db::DataSet& zpgl() { return DM().Q(QStringLiteral("Q_Zpgl")); }
db::DataSet& goodsC() { return DM().Q(QStringLiteral("Q_GoodsC")); }
db::DataSet& zp() { return DM().Q(QStringLiteral("Q_Zp")); }

using retailparts::hasRow;
using retailparts::button;

// Both gift lists share these columns so that they read alike; the points needed are shown only
// for goods already chosen as gifts.
QList<ui::ColumnSpec> goodsColumns(bool withPoints)
{
    QList<ui::ColumnSpec> cols = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
        {QStringLiteral("color_name"), QStringLiteral("颜色")},
    };
    if (withPoints)
        cols.append({QStringLiteral("g_zpjf"), QStringLiteral("所需积分"), QStringLiteral("0.##"), true, 0,
                     ui::Summary::None, true});
    return cols;
}
} // namespace

TF_Zpgl::TF_Zpgl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Zpgl"));
    setWindowTitle(QStringLiteral("赠品管理"));
    resize(1000, 600);
    cxPage = new QTabWidget(this);

    auto* cxTab1 = new QWidget(cxPage);
    cxPage->addTab(cxTab1, QStringLiteral("赠品管理"));
    btnDele6 = button(cxTab1, "btnDele6", "删除");
    btnDhzp = button(cxTab1, "btnDhzp", "兑换赠品");
    btn_Export = button(cxTab1, "btn_Export", "导出");
    btn_Prin = button(cxTab1, "btn_Prin", "打印");
    btn_Exit = button(cxTab1, "btn_Exit", "退出");
    auto* tools = new QHBoxLayout;
    for (auto* b : {btnDele6, btnDhzp, btn_Export, btn_Prin})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(btn_Exit);
    tdate11 = new ui::DateEdit(cxTab1);
    tdate11->setObjectName(QStringLiteral("tdate11"));
    tdate12 = new ui::DateEdit(cxTab1);
    tdate12->setObjectName(QStringLiteral("tdate12"));
    tgkey = new QLineEdit(cxTab1);
    tgkey->setObjectName(QStringLiteral("tgkey"));
    ui::installCharFilter(tgkey);
    tKey = new QLineEdit(cxTab1);
    tKey->setObjectName(QStringLiteral("tKey"));
    btnSearch1 = button(cxTab1, "btnSearch1", "查询(F2)");
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("查询日期："), cxTab1));
    bar->addWidget(tdate11);
    bar->addWidget(new QLabel(QStringLiteral("至"), cxTab1));
    bar->addWidget(tdate12);
    bar->addWidget(makePeriodButton(cxTab1, [this](int i) { run([this, i] { periodChosen(i); }); }));
    bar->addWidget(new QLabel(QStringLiteral("赠品名称或编号："), cxTab1));
    bar->addWidget(tgkey, 1);
    bar->addWidget(new QLabel(QStringLiteral("会员卡号或姓名："), cxTab1));
    bar->addWidget(tKey, 1);
    bar->addWidget(btnSearch1);
    cxGrid1View = new ui::DataGrid(cxTab1);
    cxGrid1View->setObjectName(QStringLiteral("cxGrid1View"));
    cxGrid1View->setColumns({
        {QStringLiteral("gl_djh"), QStringLiteral("兑换单据号"), {}, true, 0, ui::Summary::Count},
        {QStringLiteral("hy_bh"), QStringLiteral("会员编号")},
        {QStringLiteral("hy_name"), QStringLiteral("会员姓名")},
        {QStringLiteral("g_sn"), QStringLiteral("赠品编号")},
        {QStringLiteral("g_name"), QStringLiteral("赠品名称")},
        {QStringLiteral("dh_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
        {QStringLiteral("dh_jf"), QStringLiteral("兑换积分"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
        {QStringLiteral("dh_dhrq"), QStringLiteral("兑换日期")},
        {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
    });
    auto* l1 = new QVBoxLayout(cxTab1);
    l1->addLayout(tools);
    l1->addLayout(bar);
    l1->addWidget(cxGrid1View, 1);

    auto* cxTab2 = new QWidget(cxPage);
    cxPage->addTab(cxTab2, QStringLiteral("赠品设置"));
    auto* left = new QGroupBox(QStringLiteral("当前可用商品"), cxTab2);
    tKey3 = new QLineEdit(left);
    tKey3->setObjectName(QStringLiteral("tKey3"));
    btnZpAdd = button(left, "btnZpAdd", "添加");
    cxGrid3View = new ui::DataGrid(left);
    cxGrid3View->setObjectName(QStringLiteral("cxGrid3View"));
    cxGrid3View->setColumns(goodsColumns(false));
    auto* lk = new QHBoxLayout;
    lk->addWidget(new QLabel(QStringLiteral("编号或名称："), left));
    lk->addWidget(tKey3, 1);
    lk->addWidget(btnZpAdd);
    auto* ll = new QVBoxLayout(left);
    ll->addLayout(lk);
    ll->addWidget(cxGrid3View, 1);
    auto* right = new QGroupBox(QStringLiteral("已选赠品列表"), cxTab2);
    cxGrid4View = new ui::DataGrid(right);
    cxGrid4View->setObjectName(QStringLiteral("cxGrid4View"));
    cxGrid4View->setColumns(goodsColumns(true));
    btnZpModi = button(right, "btnZpModi", "修改");
    btnZpDele = button(right, "btnZpDele", "撤销赠品");
    auto* rb = new QHBoxLayout;
    rb->addStretch();
    rb->addWidget(btnZpModi);
    rb->addWidget(btnZpDele);
    auto* rl = new QVBoxLayout(right);
    rl->addWidget(cxGrid4View, 1);
    rl->addLayout(rb);
    auto* l2 = new QHBoxLayout(cxTab2);
    l2->addWidget(left, 1);
    l2->addWidget(right, 1);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(cxPage);

    // The handler pointer is captured by value because the connection outlives this constructor.
    // Passing this as context ends the connection along with the window, and run() wraps the call
    // as it does for the search boxes and F2.
    auto on = [this](QPushButton* b, void (TF_Zpgl::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
    };
    on(btnSearch1, &TF_Zpgl::btnSearch1Click);
    for (QLineEdit* key : {tgkey, tKey})
        ui::setSearchBox(key, [this] { run([this] { btnSearch1Click(); }); });
    lists::searchLandsOnCode(tKey, {cxGrid1View});
    on(btnDele6, &TF_Zpgl::btnDele6Click);
    on(btnDhzp, &TF_Zpgl::btnDhzpClick);
    on(btn_Export, &TF_Zpgl::btn_ExportClick);
    on(btn_Prin, &TF_Zpgl::btn_PrinClick);
    on(btnZpAdd, &TF_Zpgl::btnZpAddClick);
    on(btnZpModi, &TF_Zpgl::btnZpModiClick);
    on(btnZpDele, &TF_Zpgl::btnZpDeleClick);
    connect(btn_Exit, &QPushButton::clicked, this, [this] { reject(); });
    // The list narrows with each keystroke, which is affordable because the filter works on rows
    // already loaded and sends no query.
    connect(tKey3, &QLineEdit::textChanged, this, [this] { tKey3Change(); });
    ui::setSearchBox(tKey3, [this] { tKey3Change(); });
    lists::searchLandsOnCode(tKey3, {cxGrid3View});
    connect(cxGrid3View, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnZpAddClick(); }); });
    connect(cxGrid4View, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnZpModiClick(); }); });
    // Connected only after both tabs exist: adding the first tab to an empty QTabWidget already
    // changes the current index, and an earlier connection would run the handler during
    // construction.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) { run([this, i] { cxPageChange(i); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearch1Click(); }); });
}

void TF_Zpgl::formActivate()
{
    // Going back to the first tab also makes the next visit to the second one a real change of
    // tab, which is what loads the gift lists. Left on the second tab, a reopened window would get
    // no such signal.
    cxPage->setCurrentIndex(0);
    const QDate today = QDate::currentDate();
    // The default range runs from the first of the month to today, so on 17 March it covers 1 to
    // 17 March.
    tdate11->setDate(QDate(today.year(), today.month(), 1));
    tdate12->setDate(today);
    tgkey->clear();
    tKey->clear();
    // Clearing leftover text triggers tKey3Change at once; it returns early as long as the goods
    // data set is closed.
    tKey3->clear();
    djKind.clear();
    // The exchange button is usable only if the window that btnDhzpClick opens is registered under
    // this same name.
    btnDhzp->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_Dhzp")));
    btnSearch1Click();
}

void TF_Zpgl::btnSearch1Click()
{
    db::Params params;
    // The member key goes before the gift key. Both are plain strings, so swapping them would
    // compile and search the wrong fields.
    const QString sql = zpglSearchSql(tdate11->text(), tdate12->text(), tKey->text(), tgkey->text(), params);
    openQuerySql(zpgl(), sql, params);
    // The data set is attached on each search because done detaches it when the window closes.
    cxGrid1View->setDataSet(&zpgl());
    cxGrid1View->refresh();
}

void TF_Zpgl::periodChosen(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    // Both dates are set before the single search, so no query runs on a half-changed range.
    tdate11->setDate(from);
    tdate12->setDate(to);
    btnSearch1Click();
}

void TF_Zpgl::btnDele6Click()
{
    // Without a row there is no id to read, so nothing is asked or deleted.
    if (!hasRow(zpgl()))
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除该兑换商品信息吗！")))
        return;
    // The id is taken from the data set's current row, and the search that follows uses the same
    // dates and keys, so the list comes back without the deleted record's old row set.
    deleteDhzpPosted(zpgl().fieldByName(QStringLiteral("id")).asInteger());
    btnSearch1Click();
}

void TF_Zpgl::btnDhzpClick()
{
    // djKind is shared with other windows; it is emptied first so that no value from an earlier
    // use is still set when the exchange window opens.
    djKind.clear();
    ui::openWindow(QStringLiteral("TF_Dhzp"));
}

void TF_Zpgl::btn_PrinClick()
{
    // The rows already loaded are printed as they are; a search runs first only when the data set
    // is not open.
    if (!zpgl().active())
        btnSearch1Click();
    HyListPrint p;
    p.title = QStringLiteral("兑换赠品信息");
    // The names in brackets here and in the footer line must match the entries of p.vars below:
    // date1, date2 and count.
    p.subtitle = QStringLiteral("统计日期：[date1] 至 [date2]");
    p.columns = {{QStringLiteral("会员编号"), QStringLiteral("hy_bh"), 16},
                 {QStringLiteral("会员名称"), QStringLiteral("hy_name"), 14},
                 {QStringLiteral("赠品编号"), QStringLiteral("g_sn"), 16},
                 {QStringLiteral("赠品名称"), QStringLiteral("g_name"), 30},
                 {QStringLiteral("赠品数量"), QStringLiteral("dh_sl"), 10, QStringLiteral("right"), QStringLiteral("0.##"), true},
                 {QStringLiteral("兑换日期"), QStringLiteral("dh_dhrq"), 26},
                 {QStringLiteral("仓库名称"), QStringLiteral("ck_name"), 14},
                 {QStringLiteral("操作员"), QStringLiteral("a_name"), 12}};
    p.footLines = {{QStringLiteral("记录数：[count]"), QString()}};
    p.vars = {{QStringLiteral("date1"), tdate11->text()},
              {QStringLiteral("date2"), tdate12->text()},
              {QStringLiteral("count"), QString::number(zpgl().recordCount())}};
    previewHyList(this, p, zpgl());
}

void TF_Zpgl::btn_ExportClick() { cxGrid1View->exportToExcel(); }

void TF_Zpgl::cxPageChange(int index)
{
    // Index 1 is the gift settings tab because it is added second in the constructor; inserting a
    // tab before it would require a change here.
    if (index == 1)
        loadGifts();
}

void TF_Zpgl::loadGifts()
{
    // The two queries differ only in g_sy: a goods with g_iszp set and g_sy 0 is listed on the
    // left as available, and the same goods with g_sy 1 on the right as a gift. Rows with g_jy
    // other than 0 and the code 00000000 appear in neither.
    openQuerySql(goodsC(), QStringLiteral("select * from jxc_goods where g_jy=0 and g_sn<>'00000000' and g_iszp<>0 "
                                          "and g_sy=0 order by g_sn"));
    cxGrid3View->setDataSet(&goodsC());
    cxGrid3View->refresh();
    // Applies the text still in the key box to the newly loaded rows, so adding a gift does not
    // lose the user's filter.
    tKey3Change();
    openQuerySql(zp(), QStringLiteral("select * from jxc_goods where g_jy=0 and g_sn<>'00000000' and g_iszp<>0 "
                                      "and g_sy<>0 order by g_sn"));
    cxGrid4View->setDataSet(&zp());
    cxGrid4View->refresh();
}

void TF_Zpgl::tKey3Change()
{
    // The key box can change before the gift tab has been loaded, when there are no rows or fields
    // to look at.
    if (!goodsC().active())
        return;
    const QString key = tKey3->text().trimmed();
    if (key.isEmpty()) {
        cxGrid3View->setRowFilter({});
        return;
    }
    db::DataSet* ds = &goodsC();
    // Field positions are looked up once here instead of for each row; the filter skips a negative
    // position.
    const int cols[] = {ds->fieldIndex(QStringLiteral("g_jm")), ds->fieldIndex(QStringLiteral("g_name")),
                        ds->fieldIndex(QStringLiteral("g_sn"))};
    // The grid keeps this function after the method returns, so the key and positions are captured
    // by copy. A row stays if any one field contains the key in either case: "ab" keeps code AB12
    // even when the name does not match.
    cxGrid3View->setRowFilter([ds, key, cols](int row) {
        for (int c : cols)
            if (c >= 0 && ds->cellText(row, c).contains(key, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

void TF_Zpgl::btnZpAddClick()
{
    // Both checks are needed: the data set may hold rows while the filter hides all of them, and
    // then the user sees nothing to add.
    if (!hasRow(goodsC()) || cxGrid3View->visibleRowCount() == 0)
        return;
    // showModal returns only when the selection window closes, so editMode holds for exactly that
    // time. The lists are reloaded afterwards even if nothing was chosen.
    editMode = QStringLiteral("add");
    ui::keptForm(F_Zpgl_Sele)->showModal();
    editMode.clear();
    loadGifts();
}

void TF_Zpgl::btnZpModiClick()
{
    if (!hasRow(zp()))
        return;
    // Uses the same kept window as adding; only the value of editMode tells the two uses apart.
    editMode = QStringLiteral("modi");
    ui::keptForm(F_Zpgl_Sele)->showModal();
    editMode.clear();
    loadGifts();
}

void TF_Zpgl::btnZpDeleClick()
{
    if (!hasRow(zp()))
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要撤销该赠品信息吗！")))
        return;
    // The code is read from the current gift row before loadGifts reopens that data set and moves
    // its position.
    withdrawGift(zp().fieldByName(QStringLiteral("g_sn")).asString());
    loadGifts();
}

// In Qt dialogs accept and reject both end in done, so this cleanup covers each way of closing.
// The grids let go of their data sets before these are closed, so no grid is left showing a closed
// one, and the base class finishes the dialog last.
void TF_Zpgl::done(int r)
{
    for (auto* g : {cxGrid1View, cxGrid3View, cxGrid4View})
        g->setDataSet(nullptr);
    zpgl().close();
    goodsC().close();
    zp().close();
    ui::BaseForm::done(r);
}
