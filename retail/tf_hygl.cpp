/*
 * Shows the member list and starts the operations on it. The search boxes are gathered into
 * m_search, from which refreshList builds the SQL and reopens the shared Q_Hyxx dataset; the grid,
 * the row handlers and the printout all read that dataset. Handlers that change members end in
 * refreshList or leave the work to a dialog. Values pass to and from other windows through the
 * globals openFrom, editMode and djKind, which are set just before a window opens and cleared once
 * it returns. formActivate resets the boxes and runs the first search, and done closes the
 * queries.
 */
#include "retail/tf_hygl.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/tf_hygl_add.h"
#include "retail/tf_hygl_gjcx.h"
#include "retail/tf_hygl_modi.h"
#include "retail/tf_hyxf.h"
#include "retail/tf_hyxf_pl.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Hygl* F_Hygl = nullptr;

namespace {
// Looks the dataset up by name on each call, so there is no separate copy of the list: moving its
// current row changes what every handler below acts on.
db::DataSet& hyxx() { return DM().Q(QStringLiteral("Q_Hyxx")); }

QPushButton* toolButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

TF_Hygl::TF_Hygl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl"));
    setWindowTitle(QStringLiteral("会员管理"));
    resize(1100, 640);

    cxPage = new QTabWidget(this);
    auto* cxTab1 = new QWidget(cxPage);
    cxPage->addTab(cxTab1, QStringLiteral("会员基本信息"));

    comHyfl = new ui::ComboBoxSn(cxTab1);
    comHyfl->setMinimumWidth(120);
    comStatus = new QComboBox(cxTab1);
    // The order of these entries matters, because search passes the index on as the status: 0 for
    // all, 1 for usable, 2 for not usable. A new entry put in between would shift the meaning of
    // those after it.
    comStatus->addItems({QStringLiteral("所有状态"), QStringLiteral("可用状态"), QStringLiteral("不可用状态")});
    tKey = new QLineEdit(cxTab1);
    tKey->setObjectName(QStringLiteral("tKey"));
    ui::installCharFilter(tKey);
    btnSearch2 = toolButton(cxTab1, "btnSearch2", QStringLiteral("查询(F2)"));
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("会员等级："), cxTab1));
    filters->addWidget(comHyfl);
    filters->addWidget(new QLabel(QStringLiteral("会员状态："), cxTab1));
    filters->addWidget(comStatus);
    filters->addWidget(new QLabel(QStringLiteral("会员卡号或姓名或电话："), cxTab1));
    filters->addWidget(tKey, 1);
    filters->addWidget(btnSearch2);

    cxGrid1 = new ui::DataGrid(cxTab1);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto text = [](const char* f, const char* cap) { return ui::ColumnSpec{QLatin1String(f), QString::fromUtf8(cap)}; };
    // Amount columns share the two-decimal format and differ only in their footer: hy_zje asks for
    // a sum, while hy_zhje keeps the default of none.
    auto money = [](const char* f, const char* cap, ui::Summary s = ui::Summary::None) {
        return ui::ColumnSpec{QLatin1String(f), QString::fromUtf8(cap), QStringLiteral("0.00"), true, 0, s, true};
    };
    cxGrid1->setColumns({
        {QStringLiteral("hy_bh"), QStringLiteral("会员编号"), {}, true, 0, ui::Summary::Count},
        text("hy_name", "会员姓名"),
        text("status", "会员状态"),
        text("hy_sex", "性别"),
        text("hy_jrrq", "加入日期"),
        text("hh_name", "优惠方式"),
        text("hl_name", "会员级别"),
        {QStringLiteral("hy_jf"), QStringLiteral("会员积分"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
        money("hy_zje", "累计消费", ui::Summary::Sum),
        money("hy_zhje", "卡内金额"),
        text("jfsj", "按积分升级"),
        text("qx", "使用期限"),
        text("hy_dqrq", "失效日期"),
        text("hy_sr", "会员生日"),
        text("hy_tele", "固定电话"),
        text("hy_mobile", "移动电话"),
        text("hy_email", "电子邮件"),
        text("hy_zjlx", "证件类型"),
        text("hy_zjhm", "证件号码"),
        text("hy_dwzy", "单位职务"),
        text("hy_address", "联系地址"),
        text("hy_qtxx", "其他信息"),
        text("hy_note", "备注"),
    });
    // Several rows can be marked, but the row handlers below read the dataset's current row, not
    // the marked ones.
    cxGrid1->setMultiSelect(true);
    cxGrid1->setKeyBox(tKey, {QStringLiteral("hy_bh")});

    btn_Add = toolButton(cxTab1, "btn_Add", QStringLiteral("增加会员"));
    btn_Modi = toolButton(cxTab1, "btn_Modi", QStringLiteral("修改会员"));
    btn_Dele = toolButton(cxTab1, "btn_Dele", QStringLiteral("删除会员"));
    btn_Cz = toolButton(cxTab1, "btn_Cz", QStringLiteral("储值续费"));
    btn_Gjcx = toolButton(cxTab1, "btn_Gjcx", QStringLiteral("高级查询"));
    btn_In = toolButton(cxTab1, "btn_In", QStringLiteral("导入会员"));
    btn_Hysz = toolButton(cxTab1, "btn_Hysz", QStringLiteral("会员设置"));
    btnDhzp = toolButton(cxTab1, "btnDhzp", QStringLiteral("兑换赠品"));
    btnSms = toolButton(cxTab1, "btnSms", QStringLiteral("发送短信"));
    btn_Prin = toolButton(cxTab1, "btn_Prin", QStringLiteral("打印"));
    btn_Out = toolButton(cxTab1, "btn_Out", QStringLiteral("导出会员"));
    btn_Exit = toolButton(cxTab1, "btn_Exit", QStringLiteral("退出"));
    auto* buttons = new QHBoxLayout;
    for (auto* b : {btn_Add, btn_Modi, btn_Dele, btn_Cz, btn_Gjcx, btn_In, btn_Hysz, btnDhzp, btnSms, btn_Prin, btn_Out})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btn_Exit);

    auto* page = new QVBoxLayout(cxTab1);
    page->addLayout(filters);
    page->addWidget(cxGrid1, 1);
    page->addLayout(buttons);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(cxPage);

    // The letters after & are unique only within one menu. &Y and &Z therefore appear both here
    // and in the submenus without clashing.
    barPopupMenu = new QMenu(this);
    btnRHyhk = barPopupMenu->addAction(QStringLiteral("会员换卡(&S)"));
    btnRHyzz = barPopupMenu->addAction(QStringLiteral("会员转账(&T)"));
    btnRZt = barPopupMenu->addAction(QStringLiteral("设置会员状态为“不可用”(&U)"));
    btnRPwd = barPopupMenu->addAction(QStringLiteral("修改会员密码(&V)"));
    QMenu* xf = barPopupMenu->addMenu(QStringLiteral("会员续费(&W)"));
    btnRCz = xf->addAction(QStringLiteral("储值续费(&Y)"));
    btnRPl = xf->addAction(QStringLiteral("批量续费(&Z)"));
    QMenu* jf = barPopupMenu->addMenu(QStringLiteral("清除会员积分(&X)"));
    btnRCurrJf = jf->addAction(QStringLiteral("清除当前会员积分(&Y)"));
    btnRAlljf = jf->addAction(QStringLiteral("清除所有会员积分(&Z)"));
    barPopupMenu->addSeparator();
    btnRModi = barPopupMenu->addAction(QStringLiteral("修改会员信息(&Y)"));
    btnRDel = barPopupMenu->addAction(QStringLiteral("删除会员信息(&Z)"));
    btnRMobile = barPopupMenu->addAction(QStringLiteral("导出会员手机号(&E)"));

    // Wires a signal to a member function through run, the same wrapper the key bindings use. The
    // inner lambda takes no arguments, so the checked flag that clicked and triggered carry is
    // dropped and the handlers need no parameter. Buttons and menu items can share a handler this
    // way, as btn_Cz and btnRCz do.
    auto on = [this](auto* sender, auto signal, void (TF_Hygl::*handler)()) {
        connect(sender, signal, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
    };
    on(btnSearch2, &QPushButton::clicked, &TF_Hygl::btnSearch2Click);
    ui::setSearchBox(tKey, [this] { run([this] { btnSearch2Click(); }); });
    on(btn_Add, &QPushButton::clicked, &TF_Hygl::btn_AddClick);
    on(btn_Modi, &QPushButton::clicked, &TF_Hygl::btn_ModiClick);
    on(btn_Dele, &QPushButton::clicked, &TF_Hygl::btn_DeleClick);
    on(btn_Cz, &QPushButton::clicked, &TF_Hygl::btn_CzClick);
    on(btn_Gjcx, &QPushButton::clicked, &TF_Hygl::btn_GjcxClick);
    on(btn_In, &QPushButton::clicked, &TF_Hygl::btn_InClick);
    on(btn_Hysz, &QPushButton::clicked, &TF_Hygl::btn_HyszClick);
    on(btnDhzp, &QPushButton::clicked, &TF_Hygl::btnDhzpClick);
    on(btnSms, &QPushButton::clicked, &TF_Hygl::btnSmsClick);
    on(btn_Prin, &QPushButton::clicked, &TF_Hygl::btn_PrinClick);
    on(btn_Out, &QPushButton::clicked, &TF_Hygl::btn_OutClick);
    connect(btn_Exit, &QPushButton::clicked, this, [this] { reject(); });
    on(btnRHyhk, &QAction::triggered, &TF_Hygl::btnRHykClick);
    on(btnRHyzz, &QAction::triggered, &TF_Hygl::btnRHyzzClick);
    on(btnRZt, &QAction::triggered, &TF_Hygl::btnRZtClick);
    on(btnRPwd, &QAction::triggered, &TF_Hygl::btnRPwdClick);
    on(btnRCz, &QAction::triggered, &TF_Hygl::btn_CzClick);
    on(btnRPl, &QAction::triggered, &TF_Hygl::btnRPlClick);
    on(btnRCurrJf, &QAction::triggered, &TF_Hygl::btnRCurrJfClick);
    on(btnRAlljf, &QAction::triggered, &TF_Hygl::btnRAlljfClick);
    on(btnRModi, &QAction::triggered, &TF_Hygl::btn_ModiClick);
    on(btnRDel, &QAction::triggered, &TF_Hygl::btn_DeleClick);
    on(btnRMobile, &QAction::triggered, &TF_Hygl::btnRMobileClick);
    connect(cxGrid1, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btn_ModiClick(); }); });
    // With this policy the view emits customContextMenuRequested instead of showing a menu itself;
    // prepareMenu then decides whether one appears and with which caption.
    cxGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1->view(), &QWidget::customContextMenuRequested, this, [this] { run([this] { prepareMenu(); }); });

    buildPages();

    bindKey(Qt::Key_F2, [this] { run([this] { btnSearch2Click(); }); });
    // F3 fills the consumption page whatever page is shown.
    bindKey(Qt::Key_F3, [this] { run([this] { setPosxsd(); }); });
    // Enter in the key box does nothing.
    bindKey(Qt::Key_Return, [] {});
    bindKey(Qt::Key_Enter, [] {});
}

// Puts every page back to its starting state, so filters from an earlier showing do not linger.
// The grade box has to be filled before its first entry is selected, and both come before the
// search, which reads the boxes.
void TF_Hygl::formActivate()
{
    cxPage->setCurrentIndex(0);
    const QDate today = QDate::currentDate();
    tdate21->setDate(today);
    tdate22->setDate(today);
    // The third page starts at the first of the current month, while the second covers today only:
    // opened on the 15th, they run from the 1st to the 15th and from the 15th to the 15th.
    tdate31->setDate(QDate(today.year(), today.month(), 1));
    tdate32->setDate(today);
    tKey2->clear();
    tKey3->clear();
    syncWindowButtons();
    tKey->clear();
    djKind.clear();
    fillCxComboBoxSn(*comHyfl, QStringLiteral("jxc_hyfl"), QStringLiteral("hl_name"), QStringLiteral("所有等级"),
                     QStringLiteral("id"), QStringLiteral("hl_sn"));
    comHyfl->setCurrentIndex(0);
    comStatus->setCurrentIndex(0);
    btnSearch2Click();
}

void TF_Hygl::syncWindowButtons()
{
    // What a button opens must exist; until then the button says so by being disabled.
    const std::pair<QWidget*, const char*> buttons[] = {
        {btn_Gjcx, "TF_Hygl_Gjcx"}, {btn_In, "TF_Hygl_Import"}, {btn_Hysz, "TF_Hyksz"},
        {btnDhzp, "TF_Dhzp"},       {btnSms, "TF_Sms"},
    };
    for (const auto& [button, window] : buttons)
        button->setEnabled(ui::isWindowRegistered(QLatin1String(window)));
    const std::pair<QAction*, const char*> items[] = {
        {btnRHyhk, "TF_Hygl_Hk"},
        {btnRHyzz, "TF_Hygl_Zz2"},
        {btnRPwd, "TF_Hygl_Pwd"},
        {btnRMobile, "TF_Hygl_Mobile"},
    };
    // The transfer item needs two windows, since btnRHyzzClick opens TF_Hygl_Zz and then
    // TF_Hygl_Zz2; with just one of them registered it stays disabled. The table can name a single
    // window per item, hence the extra test.
    for (const auto& [item, window] : items)
        item->setEnabled(ui::isWindowRegistered(QLatin1String(window)) &&
                         (item != btnRHyzz || ui::isWindowRegistered(QStringLiteral("TF_Hygl_Zz"))));
}

// Takes a snapshot of the boxes into m_search and lists with it. A plain search leaves the
// advanced conditions out of the snapshot, but m_gjcxWhere and m_gjcxParams keep their values.
void TF_Hygl::search(bool advanced)
{
    HySearch s;
    s.key = tKey->text();
    const QString grade = comHyfl->currentIndex() >= 0 ? comHyfl->currentSn() : QString();
    // The key "-1" means no particular grade and becomes an empty gradeSn, as does a box with
    // nothing selected.
    s.gradeSn = grade == QLatin1String("-1") ? QString() : grade;
    // currentIndex is -1 when nothing is selected; qMax turns that into 0, the entry for all
    // statuses.
    s.status = qMax(0, comStatus->currentIndex());
    if (advanced) {
        s.extraWhere = m_gjcxWhere;
        s.extraParams = m_gjcxParams;
    }
    m_search = s;
    refreshList();
}

void TF_Hygl::btnSearch2Click() { search(false); }

// Works from m_search rather than from the boxes, so text typed since the last search has no
// effect on a refresh after a deletion or top-up. hyxxSearchSql fills params along with the SQL,
// so the two must be passed on together.
void TF_Hygl::refreshList()
{
    db::Params params;
    const QString sql = hyxxSearchSql(m_search, params);
    openQuerySql(hyxx(), sql, params);
    cxGrid1->setDataSet(&hyxx());
    cxGrid1->refresh();
}

void TF_Hygl::setAdvancedConditions(const QString& where, const db::Params& params)
{
    m_gjcxWhere = where;
    m_gjcxParams = params;
}

// Guards the handlers that need a member. It tests for an open dataset first, then for rows, then
// for a current one, so an empty result or a closed query gives false.
bool TF_Hygl::hasRow() const { return hyxx().active() && hyxx().recordCount() > 0 && hyxx().currentRow() >= 0; }

// Gives an empty string when there is no current row, so callers check hasRow first.
QString TF_Hygl::currentHySn() const
{
    return hasRow() ? hyxx().fieldByName(QStringLiteral("hy_sn")).asString() : QString();
}

void TF_Hygl::btn_AddClick() { ui::keptForm(F_Hygl_Add)->showModal(); }

// Also runs on a double click in the grid and from the context menu, so the refusal of the default
// member sits here and covers all three ways in.
void TF_Hygl::btn_ModiClick()
{
    if (!hasRow())
        return;
    if (currentHySn() == defaultHySn()) {
        ui::showMsg(QStringLiteral("该会员为系统默认会员，不能修改！"));
        return;
    }
    ui::keptForm(F_Hygl_Modi)->showModal();
}

void TF_Hygl::btn_DeleClick()
{
    if (!hasRow())
        return;
    // The key is read once, before the question is shown, so the business check and the deletion
    // concern the same member. A member with business is refused before the operator is asked
    // anything.
    const QString hySn = currentHySn();
    if (hyHasBusiness(hySn)) {
        ui::showMsg(QStringLiteral("该会员已发生过业务，不能删除！"));
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除该会员信息吗！")))
        return;
    deleteHy(hySn);
    refreshList();
}

void TF_Hygl::btn_CzClick()
{
    if (!hasRow())
        return;
    if (currentHySn() == defaultHySn()) {
        ui::showMsg(QStringLiteral("默认会员不能续费！"));
        return;
    }
    // The top-up window gets its caller in openFrom and the member's key in editMode. Both are
    // cleared afterwards because other handlers use the same globals differently; editMode, for
    // one, also brings back the "1" of a confirmed dialog.
    openFrom = QStringLiteral("hygl");
    editMode = currentHySn();
    ui::keptForm(F_Hyxf)->showModal();
    openFrom.clear();
    editMode.clear();
}

void TF_Hygl::btnRPlClick()
{
    if (!hasRow())
        return;
    ui::keptForm(F_Hyxf_pl)->showModal();
    // The grid shows values from the last query, so the list is reopened once the window closes,
    // whether or not anything was renewed in it.
    refreshList();
}

// A transfer takes two windows: the second opens only if the first leaves "1" in editMode.
// Clearing editMode beforehand keeps an old value from passing for that answer. A card balance of
// zero or below is refused before either window opens.
void TF_Hygl::btnRHyzzClick()
{
    if (!hasRow())
        return;
    if (hyxx().fieldByName(QStringLiteral("hy_zhje")).asFloat() <= 0) {
        ui::showMsg(QStringLiteral("卡内金额为0不能转账！"));
        return;
    }
    editMode.clear();
    ui::openWindow(QStringLiteral("TF_Hygl_Zz"));
    if (editMode == QLatin1String("1")) {
        ui::openWindow(QStringLiteral("TF_Hygl_Zz2"));
        refreshList();
    }
    editMode.clear();
}

void TF_Hygl::btnRHykClick()
{
    if (hasRow())
        ui::openWindow(QStringLiteral("TF_Hygl_Hk"));
}

void TF_Hygl::btnRPwdClick()
{
    if (hasRow())
        ui::openWindow(QStringLiteral("TF_Hygl_Pwd"));
}

void TF_Hygl::btnRZtClick()
{
    if (!hasRow())
        return;
    // The switch is computed in the database from the stored status, not from the row on screen. A
    // null counts as 0: null or 0 becomes 1, and any other value becomes 0.
    execSql(QStringLiteral("update jxc_hyxx set hy_status=iif(coalesce(hy_status,0)<>0,0,1) where hy_sn=:hy"),
            {{QStringLiteral(":hy"), currentHySn()}});
    refreshList();
}

void TF_Hygl::btnRCurrJfClick()
{
    if (!hasRow())
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要清除该会员的积分吗？")))
        return;
    execSql(QStringLiteral("update jxc_hyxx set hy_jf=0 where hy_sn=:hy"), {{QStringLiteral(":hy"), currentHySn()}});
    refreshList();
}

void TF_Hygl::btnRAlljfClick()
{
    if (!hasRow())
        return;
    // The question gives the number of rows loaded in the list, so 40 listed members are announced
    // as 40. The clearing itself is handed m_search, which makes it follow the filters of the last
    // search and not the marked rows or later edits in the boxes.
    if (!ui::askDestroying(QStringLiteral("您确定要清除当前") + QString::number(hyxx().recordCount()) +
                      QStringLiteral("会员的积分吗？")))
        return;
    clearListedHyJf(m_search);
    refreshList();
}

void TF_Hygl::btnRMobileClick() { ui::openWindow(QStringLiteral("TF_Hygl_Mobile")); }

void TF_Hygl::btn_GjcxClick()
{
    editMode.clear();
    // Three things must hold before the list changes: the window opened, it left "1" in editMode,
    // and its form object exists to be asked for the conditions. Otherwise the present list stays.
    if (ui::openWindow(QStringLiteral("TF_Hygl_Gjcx")) && editMode == QLatin1String("1") && F_Hygl_Gjcx) {
        db::Params params;
        // conditions returns the text and fills params with the values bound in it. Both are
        // stored before search(true), which copies them into m_search; later refreshes thus keep
        // the advanced filter until another search replaces it.
        const QString where = F_Hygl_Gjcx->conditions(params);
        setAdvancedConditions(where, params);
        search(true);
    }
    editMode.clear();
}

void TF_Hygl::btn_InClick() { ui::openWindow(QStringLiteral("TF_Hygl_Import")); }

void TF_Hygl::btn_HyszClick() { ui::openWindow(QStringLiteral("TF_Hyksz")); }

void TF_Hygl::btnDhzpClick()
{
    if (!hasRow())
        return;
    // Hands the card number, not the internal key hy_sn, to the exchange window. It is cleared on
    // return so that a later opening does not pick up this member, and the list is reopened
    // because an exchange uses up points.
    djKind = hyxx().fieldByName(QStringLiteral("hy_bh")).asString();
    ui::openWindow(QStringLiteral("TF_Dhzp"));
    djKind.clear();
    refreshList();
}

// Says why nothing opens when no member is current, where the other row handlers simply return.
void TF_Hygl::btnSmsClick()
{
    if (!hasRow()) {
        ui::showMsg(QStringLiteral("请先选择会员！"));
        return;
    }
    ui::openWindow(QStringLiteral("TF_Sms"));
}

void TF_Hygl::openPosPrinSet()
{
    openFrom = QStringLiteral("hygl");
    ui::openWindow(QStringLiteral("TF_PosPrinSet"));
    openFrom.clear();
}

void TF_Hygl::btn_PrinClick()
{
    if (!hasRow())
        return;
    report::Report rep;
    rep.loadFromFile(appDir() + QStringLiteral("report/hyxx.fr3"));
    // The report reads the list through the name frxDBDataset1, so the template hyxx.fr3 has to
    // refer to its data by that name. It receives the whole dataset, not just the current member.
    rep.setDataSet(QStringLiteral("frxDBDataset1"), &hyxx());
    rep.showPreview(this);
}

void TF_Hygl::btn_OutClick() { cxGrid1->exportToExcel(); }

// Without a current member no menu appears at all. The caption names the state a click would lead
// to, in step with the switch in btnRZtClick: a usable card offers "不可用", an unusable one "可用".
// popup returns at once, and the chosen item arrives later through its triggered signal.
void TF_Hygl::prepareMenu()
{
    if (!hasRow())
        return;
    const bool usable = hyxx().fieldByName(QStringLiteral("hy_status")).asBoolean();
    btnRZt->setText(usable ? QStringLiteral("设置会员状态为“不可用”(&U)") : QStringLiteral("设置会员状态为“可用”(&U)"));
    barPopupMenu->popup(QCursor::pos());
}

// Closing the window by accept or reject passes through here, so the queries of all pages are
// closed on either path. After that hasRow is false until formActivate searches again.
void TF_Hygl::done(int r)
{
    for (const char* q : {"Q_Hyxx", "Q_Posxsd", "Q_Jfdh", "Q_Hyxf", "Q_Hyxs"})
        DM().Q(QLatin1String(q)).close();
    ui::BaseForm::done(r);
}
