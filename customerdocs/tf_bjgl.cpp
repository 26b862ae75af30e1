/*
 * Lists quotes to customers and quotes from suppliers on two tabs, each with its filters, grid and
 * party panel. buildPage makes both from one body, and the index pg, 0 for customers and 1 for
 * suppliers, selects data set, grid and boxes afterwards. formActivate resets and loads the
 * customer page; the supplier page loads when its tab is entered. Searches read the filter boxes,
 * detach the grid, reopen the query and attach the grid again; adding, changing and deleting
 * refresh the same way. Advanced criteria wait in the m_cx fields for the next customer search.
 */
#include "customerdocs/tf_bjgl.h"
#include "customerdocs/bjgl_post.h"
#include "customerdocs/tf_bjgl_add.h"
#include "customerdocs/tf_bjgl_add2.h"
#include "customerdocs/tf_bjgl_cx.h"
#include "customerdocs/tf_bjgl_modi.h"
#include "customerdocs/window_parts.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/party_picker.h"
#include "foundation/period_menu.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Bjgl* F_Bjgl = nullptr;

namespace {

// These names serve twice: they select the query in the data module and name the data set in the
// printed report, where template and data must agree on them.
const QString kKhbj = QStringLiteral("Q_Khbj2");
const QString kGhsbj = QStringLiteral("Q_Ghsbj2");
// Quoted prices in the money format of the other lists ("￥28.00").
const QString kQuoteMoney = QStringLiteral("￥#,##0.00");

db::DataSet& list(int page) { return DM().Q(page == 0 ? kKhbj : kGhsbj); }

using cdocs::button;

} // namespace

TF_Bjgl::TF_Bjgl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Bjgl"));
    setWindowTitle(QStringLiteral("报价管理"));
    resize(1060, 640);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxPage->addTab(buildPage(0), QStringLiteral("我方报价"));
    cxPage->addTab(buildPage(1), QStringLiteral("供货商报价"));
    root->addWidget(cxPage);
    // Connected after both tabs are added, because adding the first tab already changes the
    // current index. Going back to page 0 reloads nothing, so its last result stays.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) {
        if (isShowing() && i == 1)
            run([this] { enterSupplierPage(); });
    });

    popup = new QMenu(this);
    popup->addAction(QStringLiteral("增加报价(&X)"), this, [this] { run([this] { btnAddClick(); }); });
    popup->addAction(QStringLiteral("修改报价(&Y)"), this, [this] { run([this] { btnModiClick(); }); });
    popup->addAction(QStringLiteral("删除报价(&Z)"), this, [this] { run([this] { btnDeleClick(); }); });
    // This needs cxGrid1 and cxGrid2, which buildPage has set by now. Both grids share the one
    // menu, whose actions find their list through page() when they run.
    for (ui::DataGrid* g : {cxGrid1, cxGrid2}) {
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in viewport coordinates, so it is mapped through the viewport;
        // mapping through the view itself would shift the menu by the headers.
        connect(g->view(), &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& pos) { popup->exec(g->view()->viewport()->mapToGlobal(pos)); });
    }

    bindKey(Qt::Key_F2, [this] { page() == 0 ? btnSearch1Click() : btnSearch2Click(); });
    // F5 confirms the party panel and does nothing while the panel is hidden.
    bindKey(Qt::Key_F5, [this] {
        if (partyPanelShown())
            btnPartyOKClick(page());
    });
    // Escape goes back one step at a time: an open party panel closes first, and only the next
    // press closes the window.
    bindKey(Qt::Key_Escape, [this] {
        if (partyPanelShown())
            btnPartyExitClick(page());
        else
            close();
    });
}

QWidget* TF_Bjgl::buildPage(int pg)
{
    // Object names count from 1 while pg counts from 0, so page 0 holds btnAdd1 and cxGrid1. kh
    // selects the captions, fields and widgets that differ between the pages.
    const bool kh = pg == 0;
    auto* tab = new QWidget(this);
    tab->setObjectName(kh ? QStringLiteral("cxTab1") : QStringLiteral("cxTab2"));
    auto* lay = new QVBoxLayout(tab);

    auto* tools = new QHBoxLayout;
    auto* btnAdd = button(tab, tools, QStringLiteral("btnAdd%1").arg(pg + 1), QStringLiteral("增加报价"));
    auto* btnModi = button(tab, tools, QStringLiteral("btnModi%1").arg(pg + 1), QStringLiteral("修改"));
    auto* btnDele = button(tab, tools, QStringLiteral("btnDele%1").arg(pg + 1), QStringLiteral("删除单据"));
    // Only the customer page has the advanced query; on the supplier page the pointer stays null
    // and is tested before it is connected.
    QPushButton* btnCx = kh ? button(tab, tools, QStringLiteral("btnCx"), QStringLiteral("高级查询")) : nullptr;
    auto* btnPrin = button(tab, tools, QStringLiteral("btnPrin%1").arg(pg + 1), QStringLiteral("打印"));
    auto* btnExport = button(tab, tools, QStringLiteral("btnExport%1").arg(pg + 1), QStringLiteral("导出"));
    auto* btnExit = button(tab, tools, QStringLiteral("btnExit%1").arg(pg + 1), QStringLiteral("退出"));
    tools->addStretch();
    lay->addLayout(tools);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("报价日期："), tab));
    auto* d1 = new ui::DateEdit(tab);
    auto* d2 = new ui::DateEdit(tab);
    d1->setObjectName(kh ? QStringLiteral("tdate11") : QStringLiteral("tdate21"));
    d2->setObjectName(kh ? QStringLiteral("tdate12") : QStringLiteral("tdate22"));
    filters->addWidget(d1);
    filters->addWidget(new QLabel(QStringLiteral("至"), tab));
    filters->addWidget(d2);
    // pg is captured by value, as the lambda runs long after buildPage has returned.
    filters->addWidget(makePeriodButton(tab, [this, pg](int i) { run([this, pg, i] { setPeriodPreset(pg, i); }); }));
    filters->addSpacing(8);
    filters->addWidget(new QLabel(kh ? QStringLiteral("按客户名称：") : QStringLiteral("按供货商名称："), tab));
    auto* name = new QLineEdit(tab);
    name->setObjectName(kh ? QStringLiteral("tname1") : QStringLiteral("tname2"));
    ui::installCharFilter(name);
    filters->addWidget(name, 1);
    auto* btnSele = button(tab, filters, QStringLiteral("btnSele%1").arg(pg + 1), QStringLiteral("..."));
    btnSele->setMaximumWidth(28);
    filters->addWidget(new QLabel(QStringLiteral("按商品信息："), tab));
    auto* sp = new QLineEdit(tab);
    sp->setObjectName(kh ? QStringLiteral("tsp1") : QStringLiteral("tsp2"));
    ui::installCharFilter(sp);
    filters->addWidget(sp, 1);
    auto* btnSearch = button(tab, filters, QStringLiteral("btnSearch%1").arg(pg + 1), QStringLiteral("查询(F2)"));
    lay->addLayout(filters);

    panel[pg] = new PartyPicker(kh, tab);
    panel[pg]->setMatchCode(true);
    // The tick box sits in the panel's own button row, so it appears and disappears with the
    // panel.
    chkAll[pg] = new QCheckBox(kh ? QStringLiteral("查询全部客户") : QStringLiteral("查询全部供货商"), panel[pg]);
    panel[pg]->buttonRow()->insertWidget(0, chkAll[pg]);
    lay->addWidget(panel[pg]);

    auto* g = new ui::DataGrid(tab);
    g->setObjectName(kh ? QStringLiteral("cxGrid1") : QStringLiteral("cxGrid2"));
    // Both grids start with the party column and carry their row count there; the rest of the
    // columns differ in order and fields.
    const ui::ColumnSpec first{kh ? QStringLiteral("kh_name") : QStringLiteral("ghs_name"),
                               kh ? QStringLiteral("客户名称") : QStringLiteral("供货商名称"),
                               QString(), true, 180, ui::Summary::Count, false, QStringLiteral("品种合计：")};
    if (kh)
        g->setColumns({first,
                       {QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                       {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
                       {QStringLiteral("dw_name"), QStringLiteral("单位")},
                       {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
                       {QStringLiteral("color_name"), QStringLiteral("颜色")},
                       {QStringLiteral("kb_bjrq"), QStringLiteral("报价日期")},
                       {QStringLiteral("kb_bj"), QStringLiteral("我方报价"), kQuoteMoney, true, 0, ui::Summary::None, true},
                       {QStringLiteral("g_jj"), QStringLiteral("预设进价"), kQuoteMoney, true, 0, ui::Summary::None, true},
                       {QStringLiteral("g_sj"), QStringLiteral("预设售价"), kQuoteMoney, true, 0, ui::Summary::None, true},
                       {QStringLiteral("u_name"), QStringLiteral("报价人")},
                       {QStringLiteral("kb_note"), QStringLiteral("备注"), QString(), true, 160}});
    else
        g->setColumns({first,
                       {QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                       {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
                       {QStringLiteral("gb_bjrq"), QStringLiteral("报价日期")},
                       {QStringLiteral("gb_bj"), QStringLiteral("供货商报价"), kQuoteMoney, true, 0, ui::Summary::None, true},
                       {QStringLiteral("g_jj"), QStringLiteral("预设进价"), kQuoteMoney, true, 0, ui::Summary::None, true},
                       {QStringLiteral("g_sj"), QStringLiteral("预设售价"), kQuoteMoney, true, 0, ui::Summary::None, true},
                       {QStringLiteral("dw_name"), QStringLiteral("单位")},
                       {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
                       {QStringLiteral("color_name"), QStringLiteral("颜色")},
                       {QStringLiteral("gb_note"), QStringLiteral("备注"), QString(), true, 160}});
    // No column is marked as sorted at first, so the rows stand in the order of the query, by id.
    g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    lay->addWidget(g, 1);

    // The searches and period presets work on these members, not on the locals, so each page has
    // to store its own set before it can be used.
    if (kh) {
        tdate11 = d1;
        tdate12 = d2;
        tname1 = name;
        tsp1 = sp;
        cxGrid1 = g;
    } else {
        tdate21 = d1;
        tdate22 = d2;
        tname2 = name;
        tsp2 = sp;
        cxGrid2 = g;
    }

    // f is copied into the connection, so the handler outlives this function. Button actions go
    // through run(), as the menu actions do.
    auto on = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f] { run(f); });
    };
    on(btnAdd, [this] { btnAddClick(); });
    on(btnModi, [this] { btnModiClick(); });
    on(btnDele, [this] { btnDeleClick(); });
    if (btnCx)
        on(btnCx, [this] { btnCxClick(); });
    on(btnPrin, [this] { btnPrinClick(); });
    on(btnExport, [this] { btnExportClick(); });
    on(btnSele, [this, pg] { btnSeleClick(pg); });
    on(btnSearch, [this, kh] { kh ? btnSearch1Click() : btnSearch2Click(); });
    for (QLineEdit* key : {name, sp})
        ui::setSearchBox(key, [this, kh] { run([this, kh] { kh ? btnSearch1Click() : btnSearch2Click(); }); });
    on(panel[pg]->okButton(), [this, pg] { btnPartyOKClick(pg); });
    on(panel[pg]->exitButton(), [this, pg] { btnPartyExitClick(pg); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(panel[pg], &PartyPicker::rowDoubleClicked, this, [this, pg] { run([this, pg] { btnPartyOKClick(pg); }); });
    panel[pg]->grid()->steerFrom(name);
    // clicked comes only from the user, not from setChecked(), so tnameChange and btnSeleClick can
    // clear the tick without starting this handler. Removing the tick by hand does nothing either.
    connect(chkAll[pg], &QCheckBox::clicked, this, [this, pg](bool on) {
        if (on)
            run([this, pg] { chkAllClick(pg); });
    });
    // textEdited reports typing only. The setText() calls in btnPartyOKClick, chkAllClick and
    // btnCxClick therefore do not filter the panel again.
    connect(name, &QLineEdit::textEdited, this, [this, pg] { run([this, pg] { tnameChange(pg); }); });
    return tab;
}

// An index other than 1 counts as the customer page, so the result is always valid for panel and
// chkAll, which have the entries 0 and 1.
int TF_Bjgl::page() const { return cxPage->currentIndex() == 1 ? 1 : 0; }

bool TF_Bjgl::hasRows(int pg) const
{
    db::DataSet& d = list(pg);
    // The visible rows are tested too: a filter in the grid may hide all rows of a filled data
    // set, and then there is no row on screen to change or delete.
    return d.active() && !d.isEmpty() && grid(pg)->visibleRowCount() > 0;
}

// isHidden() asks for the panel's own state, whereas isVisible() would also depend on its parents
// being shown.
bool TF_Bjgl::partyPanelShown() const { return !panel[page()]->isHidden(); }

void TF_Bjgl::formActivate()
{
    {
        // The signals are blocked so that the reset to the first page does not count as the user
        // changing tabs; the page is loaded explicitly below.
        const QSignalBlocker block(cxPage);
        cxPage->setCurrentIndex(0);
    }
    const QDate today = QDate::currentDate();
    // The period runs from the first of the month to today: opened on the 17th, it covers the 1st
    // to the 17th.
    tdate11->setDate(QDate(today.year(), today.month(), 1));
    tdate12->setDate(today);
    tname1->clear();
    tsp1->clear();
    selKhSn.clear();
    // Advanced criteria left from an earlier opening would otherwise narrow the first search
    // below.
    m_cxUser.clear();
    m_cxGoods.clear();
    m_cxPending = false;
    for (PartyPicker* p : panel)
        p->hide();
    openKhxxByCk();
    panel[0]->grid()->setDataSet(&panel[0]->parties());
    // The search reads dates, boxes and criteria, so it must come after all of them are reset.
    btnSearch1Click();
    // The supplier page is offered only with qxShowCbj. Page 0 is current by now, so hiding the
    // second tab does not take away the page in use.
    cxPage->setTabVisible(1, qxShowCbj);
}

bool TF_Bjgl::formCloseQuery()
{
    // All four grids are detached before the data sets close, so none is left showing a closed
    // set.
    for (ui::DataGrid* g : {cxGrid1, cxGrid2, panel[0]->grid(), panel[1]->grid()})
        g->setDataSet(nullptr);
    for (const QString& n : {QStringLiteral("Q_Khxx"), QStringLiteral("Q_Ghsxx"), kGhsbj, kKhbj})
        DM().Q(n).close();
    return true;
}

void TF_Bjgl::enterSupplierPage()
{
    // Each entry to the tab starts afresh with this month and empty boxes, so earlier supplier
    // filters do not survive a change of tab.
    const QDate today = QDate::currentDate();
    tdate21->setDate(QDate(today.year(), today.month(), 1));
    tdate22->setDate(today);
    tname2->clear();
    tsp2->clear();
    selGhsSn.clear();
    openGhsxxByCk();
    panel[1]->grid()->setDataSet(&panel[1]->parties());
    btnSearch2Click();
}

void TF_Bjgl::setPeriodPreset(int pg, int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    (pg == 0 ? tdate11 : tdate21)->setDate(from);
    (pg == 0 ? tdate12 : tdate22)->setDate(to);
    // Both dates are in place before the search, so it runs once with the complete period.
    pg == 0 ? btnSearch1Click() : btnSearch2Click();
}

void TF_Bjgl::btnSearch1Click()
{
    // A row filter from the previous result would go on hiding rows of the new one.
    cxGrid1->setRowFilter(nullptr);
    QString goods = tsp1->text().trimmed();
    // Goods text from the advanced query takes the place of the box for this search, while the box
    // keeps its own text. If the advanced text is empty, the box still applies.
    if (m_cxPending && !m_cxGoods.isEmpty())
        goods = m_cxGoods;
    QString party = tname1->text().trimmed();
    // This is the caption chkAllClick puts into the box, not a customer's name, so it must not be
    // searched for.
    if (party == QStringLiteral("全部客户"))
        party.clear();
    const QString user = m_cxPending ? m_cxUser : QString();
    // The advanced criteria serve this one search.
    m_cxPending = false;
    m_cxUser.clear();
    m_cxGoods.clear();
    // Both dates are included in the period. ?3 and ?4 are each reused, so two keys serve seven
    // comparisons: four on the goods, three on the customer. The inner joins leave out a quote
    // whose goods, customer or user record is missing.
    QString sql = QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_jj,b.g_sj,c.kh_name,d.u_name from jxc_khbj a "
        "join jxc_goods b on a.g_sn=b.g_sn join jxc_khxx c on a.kh_sn=c.kh_sn join jxc_user d on a.u_sn=d.u_sn "
        "where a.kb_bjrq>=?1 and a.kb_bjrq<=?2 "
        "and (a.g_sn like '%'||?3||'%' escape '\\' or b.g_jm like '%'||?3||'%' escape '\\' "
        "or b.g_name like '%'||?3||'%' escape '\\' or b.gg_name like '%'||?3||'%' escape '\\') "
        "and (c.kh_sn like '%'||?4||'%' escape '\\' or c.kh_jm like '%'||?4||'%' escape '\\' "
        "or c.kh_name like '%'||?4||'%' escape '\\')");
    Params ps{{QString(), tdate11->text()},
              {QString(), tdate12->text()},
              {QString(), likeKey(replaceSqlChars(goods))},
              {QString(), likeKey(replaceSqlChars(party))}};
    // The condition and its value are added together, so ?5 is in the text exactly when a fifth
    // parameter exists.
    if (!user.isEmpty()) {
        sql += QStringLiteral(" and a.u_sn=?5");
        ps.append({QString(), user});
    }
    // The grid is detached while the query is replaced, so it does not read rows of a set that is
    // being closed and reopened.
    cxGrid1->setDataSet(nullptr);
    openQuerySql(list(0), sql + QStringLiteral(" order by a.id"), ps);
    cxGrid1->setDataSet(&list(0));
}

void TF_Bjgl::btnSearch2Click()
{
    cxGrid2->setRowFilter(nullptr);
    QString party = tname2->text().trimmed();
    if (party == QStringLiteral("全部供货商"))
        party.clear();
    // The supplier counterpart of the customer search. It takes nothing from the m_cx fields, so
    // its criteria are the four boxes alone, and ?3 and ?4 are reused in the same way.
    const QString sql = QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_jj,b.g_sj,c.ghs_name,d.u_name from jxc_ghsbj a "
        "join jxc_goods b on a.g_sn=b.g_sn join jxc_ghsxx c on a.ghs_sn=c.ghs_sn join jxc_user d on a.u_sn=d.u_sn "
        "where a.gb_bjrq>=?1 and a.gb_bjrq<=?2 "
        "and (a.g_sn like '%'||?3||'%' escape '\\' or b.g_jm like '%'||?3||'%' escape '\\' "
        "or b.g_name like '%'||?3||'%' escape '\\' or b.gg_name like '%'||?3||'%' escape '\\') "
        "and (c.ghs_sn like '%'||?4||'%' escape '\\' or c.ghs_jm like '%'||?4||'%' escape '\\' "
        "or c.ghs_name like '%'||?4||'%' escape '\\') order by a.id");
    cxGrid2->setDataSet(nullptr);
    openQuerySql(list(1), sql,
                 {{QString(), tdate21->text()},
                  {QString(), tdate22->text()},
                  {QString(), likeKey(replaceSqlChars(tsp2->text().trimmed()))},
                  {QString(), likeKey(replaceSqlChars(party))}});
    cxGrid2->setDataSet(&list(1));
}

void TF_Bjgl::btnAddClick()
{
    if (page() == 0)
        ui::keptForm(F_Bjgl_Add, this)->showModal();
    else
        ui::keptForm(F_Bjgl_Add2, this)->showModal();
    // The list as it was searched, with the new rows.
    grid(page())->setDataSet(nullptr);
    // A set that is not open has no search to repeat. Since the old criteria stay in force, a new
    // quote outside the dates or filters is saved but does not appear.
    if (list(page()).active())
        list(page()).requery();
    grid(page())->setDataSet(&list(page()));
}

void TF_Bjgl::btnModiClick()
{
    const int pg = page();
    if (!hasRows(pg))
        return;
    // editMode and selGSn are set for the dialog's run alone: filled before it opens and cleared
    // once it closes, whether or not it was saved.
    editMode = pg == 0 ? QStringLiteral("bjgl") : QStringLiteral("bjgl2");
    selGSn = list(pg).fieldByName(QStringLiteral("g_sn")).asString();
    auto* dlg = ui::keptForm(F_Bjgl_Modi, this);
    dlg->lprice->setText(pg == 0 ? QStringLiteral("我方报价：") : QStringLiteral("供货商报价："));
    const bool saved = dlg->showModal() == QDialog::Accepted;
    editMode.clear();
    selGSn.clear();
    if (saved) {
        // Noted before the requery, which starts the list anew. The query orders by id, so an
        // edited quote normally returns at the same position.
        const int row = list(pg).currentRow();
        grid(pg)->setDataSet(nullptr);
        list(pg).requery();
        grid(pg)->setDataSet(&list(pg));
        // Sorting or filtering makes the position in the grid differ from the one in the data set:
        // source row 4 may stand in view row 0. The row is therefore searched for; if it is
        // hidden, the selection is left alone.
        for (int v = 0; v < grid(pg)->visibleRowCount(); ++v)
            if (grid(pg)->sourceRow(v) == row)
                grid(pg)->setCurrentViewRow(v);
    }
}

void TF_Bjgl::btnDeleClick()
{
    const int pg = page();
    if (!hasRows(pg))
        return;
    if (!ui::askDestroying(pg == 0 ? QStringLiteral("您确定要删除该客户报价信息吗！") : QStringLiteral("您确定要删除该供货商报价信息吗！")))
        return;
    // The id comes from the focused row and has to be read before the requery replaces the rows.
    const qint64 id = list(pg).fieldByName(QStringLiteral("id")).asInteger();
    if (pg == 0)
        bjgl::deleteCustomerQuote(id);
    else
        bjgl::deleteSupplierQuote(id);
    grid(pg)->setDataSet(nullptr);
    list(pg).requery();
    grid(pg)->setDataSet(&list(pg));
}

void TF_Bjgl::btnCxClick()
{
    // Emptied first, so that a result left by another dialog is not taken for a confirmation; if
    // it is still empty afterwards, the query was dismissed and the list stays as it is.
    dlgResult.clear();
    auto* cx = ui::keptForm(F_Bjgl_Cx, this);
    cx->showModal();
    if (dlgResult.isEmpty())
        return;
    dlgResult.clear();
    tname1->setText(cx->tKh->text());
    // The kept form still holds its entries after closing, so they can be read here.
    m_cxUser = cx->userSn();
    m_cxGoods = cx->tspxx->text().trimmed();
    // The flag makes the search below use both criteria; that search clears them again, so a later
    // F2 goes by the boxes only.
    m_cxPending = true;
    btnSearch1Click();
}

void TF_Bjgl::btnPrinClick()
{
    using report::ListColumn;
    const int pg = page();
    // Only an open data set is required, not a filled one, so a search without hits can still be
    // printed.
    if (!list(pg).active())
        return;
    const bool kh = pg == 0;
    // An empty box means no restriction, and the title then says so with the same caption
    // chkAllClick uses.
    QString party = nameBox(pg)->text().trimmed();
    if (party.isEmpty())
        party = kh ? QStringLiteral("全部客户") : QStringLiteral("全部供货商");
    const QString set = kh ? kKhbj : kGhsbj;
    // One layout serves both pages; only the party name and the quoted price come from different
    // fields.
    const QList<ListColumn> cols = {
        {QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
        {QStringLiteral("商品名称"), QStringLiteral("g_name"), 30},
        {QStringLiteral("颜色"), QStringLiteral("color_name"), 14},
        {QStringLiteral("规格型号"), QStringLiteral("gg_name"), 14},
        {QStringLiteral("单位"), QStringLiteral("dw_name"), 7},
        {QStringLiteral("业务方"), kh ? QStringLiteral("kh_name") : QStringLiteral("ghs_name"), 22},
        {QStringLiteral("报价"), kh ? QStringLiteral("kb_bj") : QStringLiteral("gb_bj"), 11, QStringLiteral("right"),
         QStringLiteral("0.00")}};
    report::Template t = report::makeListLayout(QStringLiteral("[title]"), cols, set, false,
                                                QStringLiteral("统计日期：[date1]至[date2]"));
    // The closing line counts the goods quoted.
    for (report::Band& b : t.pages.first().bands)
        if (b.type == report::Band::Summary) {
            report::ReportObject o;
            o.w = 80;
            o.h = 6;
            o.text = QStringLiteral("共[count]种商品");
            // The assignment replaces whatever objects the layout put into the summary band,
            // leaving this one line.
            b.objects = {o};
        }
    report::Report rep;
    rep.setTemplate(t);
    rep.setVariable(QStringLiteral("title"), QStringLiteral("(") + party + QStringLiteral(")报价表"));
    rep.setVariable(QStringLiteral("date1"), (kh ? tdate11 : tdate21)->text());
    rep.setVariable(QStringLiteral("date2"), (kh ? tdate12 : tdate22)->text());
    rep.setVariable(QStringLiteral("count"), QString::number(list(pg).recordCount()));
    rep.setDataSet(set, &list(pg));
    rep.showPreview(this);
}

void TF_Bjgl::btnExportClick()
{
    // The workbook goes to the party quoted: like the prints it carries no cost, so the
    // preset purchase price is left out while the grid keeps showing it.
    ui::DataGrid* g = grid(page());
    const QString cost = QStringLiteral("g_jj");
    // The column may already be hidden, so its state is remembered and restored instead of simply
    // being switched on again after the export.
    const bool shown = g->isColumnVisible(cost);
    g->setColumnVisible(cost, false);
    g->exportToExcel();
    g->setColumnVisible(cost, shown);
}

void TF_Bjgl::tnameChange(int pg)
{
    // Typing a name is a choice of one party, so the tick for all parties no longer holds.
    chkAll[pg]->setChecked(false);
    panel[pg]->filter(nameBox(pg)->text());
}

void TF_Bjgl::btnSeleClick(int pg)
{
    chkAll[pg]->setChecked(false);
    // An empty key is passed instead of the box text, so what was typed before does not narrow the
    // choice.
    panel[pg]->filter(QString());
}

void TF_Bjgl::btnPartyOKClick(int pg)
{
    // The tick takes precedence over the party focused in the panel's grid.
    if (chkAll[pg]->isChecked()) {
        chkAllClick(pg);
        return;
    }
    QString sn, name;
    panel[pg]->pick(sn, name);
    // Without a picked party, the box, the stored code and the list stay as they were.
    if (sn.isEmpty())
        return;
    // The search below filters by this name in the box, not by the stored code, so the box must be
    // filled first.
    nameBox(pg)->setText(name);
    (pg == 0 ? selKhSn : selGhsSn) = sn;
    pg == 0 ? btnSearch1Click() : btnSearch2Click();
}

void TF_Bjgl::btnPartyExitClick(int pg) { panel[pg]->hide(); }

void TF_Bjgl::chkAllClick(int pg)
{
    // The text must match the captions btnSearch1Click and btnSearch2Click compare with; any other
    // wording would be searched for as a name.
    nameBox(pg)->setText(pg == 0 ? QStringLiteral("全部客户") : QStringLiteral("全部供货商"));
    panel[pg]->hide();
    pg == 0 ? btnSearch1Click() : btnSearch2Click();
}
