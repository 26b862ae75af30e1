/*
 * Maintains member grades, discount schemes and the rules for earning points in one window. The
 * two grids show the queries Q_Hyfl and Q_Hyyh; adding and editing happen in separate modal
 * dialogs, after which openGrids reads both tables again. The points panel works apart from the
 * grids: formActivate loads the first row of jxc_jfsz into it, and nothing there is stored until
 * its own save button is pressed. Both queries belong to the data module and are closed in done().
 */
#include "retail/tf_hyksz.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/hyksz_post.h"
#include "retail/retail_parts.h"
#include "retail/tf_hyfl_edit.h"
#include "retail/tf_hyyh_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

TF_Hyksz* F_Hyksz = nullptr;

namespace {
db::DataSet& hyfl() { return DM().Q(QStringLiteral("Q_Hyfl")); }
db::DataSet& hyyh() { return DM().Q(QStringLiteral("Q_Hyyh")); }
// The same number marks the built-in row in both tables. The handlers below refuse to edit or
// delete it, whether it comes as hl_sn or as hh_sn.
const QString kBuiltIn = QStringLiteral("100001");

using retailparts::hasRow;
using retailparts::button;

// The lower bound is 0, and QSpinBox pulls a value outside the range to the nearest end: with a
// maximum of 999, a stored 1200 shows as 999.
QSpinBox* spin(QWidget* parent, const char* name, int max)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, max);
    return s;
}
} // namespace

TF_Hyksz::TF_Hyksz(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hyksz"));
    setWindowTitle(QStringLiteral("会员卡设置"));
    resize(960, 600);

    auto* gGrade = new QGroupBox(QStringLiteral("会员等级设置"), this);
    cxGridView = new ui::DataGrid(gGrade);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns({
        {QStringLiteral("hl_sn"), QStringLiteral("编号")},
        {QStringLiteral("hl_name"), QStringLiteral("级别名称")},
        {QStringLiteral("hl_zk"), QStringLiteral("级别折扣"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
        {QStringLiteral("hl_jfxx"), QStringLiteral("积分下限"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
        {QStringLiteral("hl_jfsx"), QStringLiteral("积分上限"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
    });
    btnAdd2 = button(gGrade, "btnAdd2", "增加");
    btnModi2 = button(gGrade, "btnModi2", "修改");
    btnDele2 = button(gGrade, "btnDele2", "删除");
    btnExit2 = button(gGrade, "btnExit2", "退出");
    auto* b2 = new QHBoxLayout;
    for (auto* b : {btnAdd2, btnModi2, btnDele2})
        b2->addWidget(b);
    b2->addStretch();
    b2->addWidget(btnExit2);
    {   // the five columns side by side, 积分上限 whole beside the others
        // Must come after setColumns, as it adds up the widths of the columns in the model. With
        // five columns of 100, a frame of 1, a scroll bar of 16 and no row header, the minimum is
        // 2 + 16 + 24 + 500 = 542.
        QTableView* v = cxGridView->view();
        // frames and a scroll bar as a skin may draw them wider
        int width = 2 * v->frameWidth() + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            width += v->columnWidth(c);
        // isHidden tells whether the header was hidden on purpose; isVisible would be false for it
        // here in any case, because the window is not shown yet. The size hint is used as the
        // header has not been laid out.
        if (!v->verticalHeader()->isHidden())
            width += v->verticalHeader()->sizeHint().width();
        cxGridView->setMinimumWidth(width);
    }
    auto* l2 = new QVBoxLayout(gGrade);
    l2->addWidget(cxGridView, 1);
    l2->addLayout(b2);

    auto* gScheme = new QGroupBox(QStringLiteral("优惠方式设置"), this);
    cxGrid1View = new ui::DataGrid(gScheme);
    cxGrid1View->setObjectName(QStringLiteral("cxGrid1View"));
    cxGrid1View->setColumns({
        {QStringLiteral("hh_name"), QStringLiteral("会员卡名称")},
        {QStringLiteral("hh_zlname"), QStringLiteral("优惠种类")},
        {QStringLiteral("hh_note"), QStringLiteral("优惠说明")},
    });
    btnAdd1 = button(gScheme, "btnAdd1", "增加");
    btnModi1 = button(gScheme, "btnModi1", "修改");
    btnDele1 = button(gScheme, "btnDele1", "删除");
    auto* b1 = new QHBoxLayout;
    for (auto* b : {btnAdd1, btnModi1, btnDele1})
        b1->addWidget(b);
    b1->addStretch();
    auto* l1 = new QVBoxLayout(gScheme);
    l1->addWidget(cxGrid1View, 1);
    l1->addLayout(b1);

    auto* gPoints = new QGroupBox(QStringLiteral("积分设置"), this);
    comJfgz = new QComboBox(gPoints);
    comJfgz->setObjectName(QStringLiteral("comJfgz"));
    tmfje = spin(gPoints, "tmfje", 999999);
    tdbjf = spin(gPoints, "tdbjf", 999);
    tdate1 = new ui::DateEdit(gPoints);
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new ui::DateEdit(gPoints);
    tdate2->setObjectName(QStringLiteral("tdate2"));
    comSR = new QComboBox(gPoints);
    comSR->setObjectName(QStringLiteral("comSR"));
    tqhts = spin(gPoints, "tqhts", 999);
    tjfbs = spin(gPoints, "tjfbs", 999);
    chkYelj = new QCheckBox(QStringLiteral("本次积分剩余金额累加到下次使用"), gPoints);
    btnSave1 = button(gPoints, "btnSave1", "保存");
    auto* g = new QGridLayout(gPoints);
    // r is the current grid row, and the r++ in the last widget of a row moves on to the next. A
    // widget added to a row must therefore go before that one. The empty row 8 takes the spare
    // height and pushes the save button in row 9 to the bottom.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("会员积分规则："), gPoints), r, 0);
    g->addWidget(comJfgz, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("每消费"), gPoints), r, 0);
    g->addWidget(tmfje, r, 1);
    g->addWidget(new QLabel(QStringLiteral("元积一分"), gPoints), r, 2);
    g->addWidget(new QLabel(QStringLiteral("(0表示不积分)"), gPoints), r++, 3);
    g->addWidget(tdate1, r, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("至"), gPoints), r, 2);
    g->addWidget(tdate2, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("会员可以积"), gPoints), r, 0);
    g->addWidget(tdbjf, r, 1);
    g->addWidget(new QLabel(QStringLiteral("倍积分"), gPoints), r++, 2);
    g->addWidget(new QLabel(QStringLiteral("会员生日"), gPoints), r, 0);
    g->addWidget(comSR, r, 1);
    g->addWidget(tqhts, r, 2);
    g->addWidget(new QLabel(QStringLiteral("天"), gPoints), r++, 3);
    g->addWidget(new QLabel(QStringLiteral("可以积"), gPoints), r, 0);
    g->addWidget(tjfbs, r, 1);
    g->addWidget(new QLabel(QStringLiteral("倍积分"), gPoints), r++, 2);
    auto* note = new QLabel(QStringLiteral("与会员多倍积分日期重复时，将采用会员生日多倍积分"), gPoints);
    note->setWordWrap(true);
    g->addWidget(note, r++, 0, 1, 4);
    g->addWidget(chkYelj, r++, 0, 1, 4);
    g->setRowStretch(r++, 1);
    g->addWidget(btnSave1, r, 3);

    auto* left = new QVBoxLayout;
    left->addWidget(gGrade, 1);
    left->addWidget(gScheme, 1);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(left, 3);
    lay->addWidget(gPoints, 2);

    // Connects a button to a member function without arguments and sends the call through run().
    // The handler is captured by value because the connection outlives this local lambda.
    auto on = [this](QPushButton* b, void (TF_Hyksz::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
    };
    on(btnAdd2, &TF_Hyksz::btnAdd2Click);
    on(btnModi2, &TF_Hyksz::btnModi2Click);
    on(btnDele2, &TF_Hyksz::btnDele2Click);
    on(btnAdd1, &TF_Hyksz::btnAdd1Click);
    on(btnModi1, &TF_Hyksz::btnModi1Click);
    on(btnDele1, &TF_Hyksz::btnDele1Click);
    on(btnSave1, &TF_Hyksz::btnSave1Click);
    connect(btnExit2, &QPushButton::clicked, this, [this] { reject(); });
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModi2Click(); }); });
    connect(cxGrid1View, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModi1Click(); }); });
    connect(comSR, &QComboBox::currentIndexChanged, this, [this] { comSRChange(); });
}

// Reads both tables again even when only one has changed. The queries are rerun, so a caller that
// wants to keep the selected row has to note it before and set it afterwards.
void TF_Hyksz::openGrids()
{
    openQuerySql(hyfl(), QStringLiteral("select * from jxc_hyfl order by id"));
    cxGridView->setDataSet(&hyfl());
    cxGridView->refresh();
    openQuerySql(hyyh(), QStringLiteral("select * from jxc_hyyh order by id"));
    cxGrid1View->setDataSet(&hyyh());
    cxGrid1View->refresh();
}

void TF_Hyksz::formActivate()
{
    openGrids();
    // Cleared first, since the items would otherwise be added again at each activation. Their
    // order matters: the index is the value stored in jf_jfgz, and likewise for comSR in
    // jf_srjflx.
    comJfgz->clear();
    comJfgz->addItems({QStringLiteral("储值时积分"), QStringLiteral("消费时积分")});
    comSR->clear();
    comSR->addItems({QStringLiteral("当天"), QStringLiteral("前后")});
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select * from jxc_jfsz order by id limit 1"));
    q.open();
    // The conversion to int cuts off decimals, so a stored 2.9 is shown as 2.
    auto i = [&q](const char* f) { return int(q.fieldByName(QLatin1String(f)).asFloat()); };
    const QDate today = QDate::currentDate();
    tdate1->setDate(today);
    tdate2->setDate(today);
    // Without a row in jxc_jfsz the combo boxes stay on their first entry and the dates on today.
    if (!q.eof()) {
        // Keeps the index on one of the two entries: a stored 5 selects 消费时积分 and -1 selects
        // 储值时积分. An index outside the list would leave the box with no selection.
        comJfgz->setCurrentIndex(qBound(0, i("jf_jfgz"), 1));
        tmfje->setValue(i("jf_mfje"));
        tdbjf->setValue(i("jf_dbjf"));
        comSR->setCurrentIndex(qBound(0, i("jf_srjflx"), 1));
        tjfbs->setValue(i("jf_srjfbs"));
        tqhts->setValue(i("jf_srjfts"));
        chkYelj->setChecked(q.fieldByName(QStringLiteral("jf_yelj")).asBoolean());
        // A text that is no date leaves today.
        tdate1->setText(q.fieldByName(QStringLiteral("jf_dbrq1")).asString());
        tdate2->setText(q.fieldByName(QStringLiteral("jf_dbrq2")).asString());
    }
    comSRChange();
}

// The number of days applies to 前后 (index 1). For 当天 the box is disabled but keeps its figure, and
// btnSave1Click still stores it.
void TF_Hyksz::comSRChange() { tqhts->setEnabled(comSR->currentIndex() == 1); }

void TF_Hyksz::btnAdd2Click()
{
    ui::keptForm(F_Hyfl_Add)->showModal();
    openGrids();
}

void TF_Hyksz::btnModi2Click()
{
    if (!hasRow(hyfl()))
        return;
    if (hyfl().fieldByName(QStringLiteral("hl_sn")).asString() == kBuiltIn) {
        ui::showMsg(QStringLiteral("该会员等级是系统默认，不能修改！"));
        return;
    }
    // The position is noted because openGrids reruns the query. Ordering by id keeps an edited row
    // in its place, so the third row (2) is selected again, provided no row before it was added or
    // removed meanwhile.
    const int row = hyfl().currentRow();
    ui::keptForm(F_Hyfl_Modi)->showModal();
    openGrids();
    cxGridView->setCurrentViewRow(row);
}

void TF_Hyksz::btnDele2Click()
{
    if (!hasRow(hyfl()))
        return;
    const QString sn = hyfl().fieldByName(QStringLiteral("hl_sn")).asString();
    if (sn == kBuiltIn) {
        ui::showMsg(QStringLiteral("该会员等级是系统默认，不能删除！"));
        return;
    }
    // Tested before the question, so the user is not asked to confirm something that is then
    // refused. The picker in the transfer dialog joins members to their grade, so a member whose
    // grade row had gone would no longer be listed there.
    if (hyflInUse(sn)) {
        ui::showMsg(QStringLiteral("该等级已存在会员信息，不能删除！"));
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除该等级信息吗！")))
        return;
    deleteHyfl(sn);
    openGrids();
}

void TF_Hyksz::btnAdd1Click()
{
    ui::keptForm(F_Hyyh_Add)->showModal();
    openGrids();
}

void TF_Hyksz::btnModi1Click()
{
    if (!hasRow(hyyh()))
        return;
    if (hyyh().fieldByName(QStringLiteral("hh_sn")).asString() == kBuiltIn) {
        ui::showMsg(QStringLiteral("该优惠选项是系统默认，不能修改！"));
        return;
    }
    // As for grades: noted before the reload and selected again after it.
    const int row = hyyh().currentRow();
    ui::keptForm(F_Hyyh_Modi)->showModal();
    openGrids();
    cxGrid1View->setCurrentViewRow(row);
}

void TF_Hyksz::btnDele1Click()
{
    if (!hasRow(hyyh()))
        return;
    // A copy of the number is taken up front, so the usage test and the deletion both refer to the
    // same scheme whatever happens to the grid's row.
    const QString sn = hyyh().fieldByName(QStringLiteral("hh_sn")).asString();
    if (sn == kBuiltIn) {
        ui::showMsg(QStringLiteral("该优惠选项是系统默认，不能删除！"));
        return;
    }
    // Members refer to their scheme by hh_sn, and the transfer picker joins on it too, so a scheme
    // in use has to stay.
    if (hyyhInUse(sn)) {
        ui::showMsg(QStringLiteral("该优惠选项已存在会员信息，不能删除！"));
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除该优惠选项信息吗！")))
        return;
    deleteHyyh(sn);
    openGrids();
}

void TF_Hyksz::btnSave1Click()
{
    JfszRow r;
    r.yelj = chkYelj->isChecked();
    // Without a selection (index -1) this gives 1, while srjflx below falls back to 0. With the
    // entries set in formActivate, the value equals the index.
    r.jfgz = comJfgz->currentIndex() == 0 ? 0 : 1;
    r.mfje = tmfje->value();
    r.dbjf = tdbjf->value();
    // The dates are stored as the text of the boxes and go back through setText in formActivate,
    // so both sides must keep to the same text format.
    r.dbrq1 = tdate1->text();
    r.dbrq2 = tdate2->text();
    r.srjflx = comSR->currentIndex() == 1 ? 1 : 0;
    r.srjfbs = tjfbs->value();
    r.srjfts = tqhts->value();
    saveJfsz(r);
    // Has to follow saveJfsz, because parameters loaded before the write could not contain the new
    // values. The window stays open after saving.
    loadSysPara();
    ui::showMsg(QStringLiteral("保存成功！"));
}

// Runs for every accept() or reject(). Both grids are detached before their queries close, so
// neither is left bound to a closed dataset.
void TF_Hyksz::done(int r)
{
    cxGridView->setDataSet(nullptr);
    cxGrid1View->setDataSet(nullptr);
    hyfl().close();
    hyyh().close();
    ui::BaseForm::done(r);
}
