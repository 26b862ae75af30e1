/*
 * Runs the stock count in three tabs: entering a sheet, auditing pending sheets and querying. The
 * draft has no header yet: its lines sit in jxc_kcpdsp under a number reserved by formActivate and
 * the operator's login, and the entry grid shows them through the shared dataset Q_Kcpdsp. After a
 * change the dataset is reread first and the buttons and totals follow from it. Saving checks the
 * dates, writes a header summed from the lines, audits at once if the setting says so and starts
 * the next sheet through formActivate.
 */
#include "inventory/tf_kcpd.h"
#include "inventory/stock_doc_common.h"
#include "inventory/kcdb_common.h"
#include "inventory/kcpd_post.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_kcpd_add.h"
#include "inventory/tf_kcpd_import.h"
#include "inventory/tf_kcpd_sele.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Kcpd* F_Kcpd = nullptr;

namespace {

using kcdbui::addButton;
using kcdbui::makeGrid;

using dmq::p;
using dmq::q;

using stockwin::kNum;

using stockwin::hasRows;

} // namespace

// The field names must match the query behind the grid; cysl, for one, is calculated in the
// select. formActivate hides pd_dj and pd_zje by name from users who may not see costs.
QList<ui::ColumnSpec> TF_Kcpd::lineColumns()
{
    return {
        {QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 120},
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 80, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 170},
        {QStringLiteral("gg_name"), QStringLiteral("作者"), QString(), true, 70},
        {QStringLiteral("color_name"), QStringLiteral("出版商"), QString(), true, 80},
        {QStringLiteral("dw_name"), QStringLiteral("单位"), QString(), true, 40},
        {QStringLiteral("pd_sl"), QStringLiteral("盘点数量"), kNum, true, 70, ui::Summary::Sum, true},
        {QStringLiteral("kc_sl"), QStringLiteral("库存数量"), kNum, true, 70, ui::Summary::Sum, true},
        {QStringLiteral("cysl"), QStringLiteral("差异数量"), kNum, true, 70, ui::Summary::Sum, true},
        {QStringLiteral("pd_dj"), QStringLiteral("核算单价"), QStringLiteral("0.00"), true, 70, ui::Summary::None, true},
        {QStringLiteral("pd_zje"), QStringLiteral("盈亏金额"), QStringLiteral("0.00"), true, 80, ui::Summary::Sum, true},
    };
}

TF_Kcpd::TF_Kcpd(QWidget* parent) : stockdoc::DocWindow(QStringLiteral("F_Kcpd"), QStringLiteral("库存盘点"), parent)
{
    // One after another: each tab's boxes stand when the next is built.
    QWidget* entry = buildEntryTab();
    QWidget* pendingTab = buildPendingTab();
    QWidget* query = buildQueryTab();
    // The first callback empties the search key before searching, so that going to the pending tab
    // lists its sheets without a leftover filter.
    addTabs(entry, pendingTab, query,
            {QStringLiteral("库存盘点单"), QStringLiteral("待审核盘点单"), QStringLiteral("库存盘点查询")},
            [this] {
                m_pending->tchkKey->clear();
                btnSearch2Click();
            },
            [this] { showQueryTab(); });

    // The keys do the same work as the tab callbacks and buttons. Saving by key is tied to the
    // entry tab, so the key has no effect on a draft while another tab is in front.
    bindTabKeys(
        [this] {
            m_pending->tchkKey->clear();
            btnSearch2Click();
        },
        [this] { showQueryTab(); }, [this] { btnAddClick(); },
        [this] {
            if (m_tabs->currentIndex() == 0)
                btnOKClick();
        });
}

QWidget* TF_Kcpd::buildEntryTab()
{
    auto* tab = new QWidget(this);
    auto* lay = new QVBoxLayout(tab);

    auto* tools = new QHBoxLayout;
    auto* btnAdd = addButton(tab, tools, QStringLiteral("btnAdd"), QStringLiteral("产品添加(F2)"));
    m_btnModi = addButton(tab, tools, QStringLiteral("btnModi"), QStringLiteral("修改"));
    m_btnDele = addButton(tab, tools, QStringLiteral("btnDele"), QStringLiteral("删除"));
    m_btnPrin = addButton(tab, tools, QStringLiteral("btnPrin"), QStringLiteral("打印"));
    m_btnInOut = addButton(tab, tools, QStringLiteral("btnInOut"), QStringLiteral("盘点数据导入"));
    m_btnOK = addButton(tab, tools, QStringLiteral("btnOK"), QStringLiteral("保存(F5)"));
    auto* btnExit = addButton(tab, tools, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    tools->addStretch();
    lay->addLayout(tools);

    auto* title = new QLabel(QStringLiteral("库存盘点单"), tab);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold"));
    lay->addWidget(title);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("开单日期："), tab));
    m_date = new ui::DateEdit(tab);
    m_date->setObjectName(QStringLiteral("dateCg"));
    m_date->setMinimumWidth(110);
    head->addWidget(m_date);
    head->addWidget(new QLabel(QStringLiteral("盘点仓库："), tab));
    m_ck = new ui::ComboBoxSn(tab);
    m_ck->setObjectName(QStringLiteral("comCk"));
    head->addWidget(m_ck, 1);
    head->addStretch();
    head->addWidget(new QLabel(QStringLiteral("单号："), tab));
    m_djhLabel = new QLabel(tab);
    m_djhLabel->setObjectName(QStringLiteral("gldjh"));
    m_djhLabel->setStyleSheet(QStringLiteral("color:#c00000;font-weight:bold"));
    head->addWidget(m_djhLabel);
    lay->addLayout(head);

    m_grid = makeGrid(tab, QStringLiteral("cxGrid1DBTableView1"),
                      {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
                       {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
                       {QStringLiteral("dw_name"), QStringLiteral("单位")},
                       {QStringLiteral("gg_name"), QStringLiteral("作者")},
                       {QStringLiteral("color_name"), QStringLiteral("出版商")},
                       {QStringLiteral("pd_sl"), QStringLiteral("盘点数量"), kNum, true, 0, ui::Summary::Sum, true},
                       {QStringLiteral("kc_sl"), QStringLiteral("库存数量"), kNum, true, 0, ui::Summary::Sum, true}});
    lay->addWidget(m_grid, 1);

    auto* foot = new QHBoxLayout;
    // Read-only boxes: updateBottomJe fills them from the table, so they are results and not
    // input.
    auto total = [tab](const QString& name) {
        auto* e = new QLineEdit(tab);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setMaximumWidth(120);
        return e;
    };
    foot->addWidget(new QLabel(QStringLiteral("库存数量："), tab));
    m_kcsl = total(QStringLiteral("tkcsl"));
    foot->addWidget(m_kcsl);
    foot->addWidget(new QLabel(QStringLiteral("盘点数量："), tab));
    m_pdsl = total(QStringLiteral("tpdsl"));
    foot->addWidget(m_pdsl);
    QToolButton* btnUser = nullptr;
    m_user = stockdoc::addUserBox(tab, foot, &btnUser);
    lay->addLayout(foot);
    m_note = stockdoc::addNoteRow(tab, lay, QStringLiteral("tnote"));

    connect(btnAdd, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(m_btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(m_btnDele, &QPushButton::clicked, this, [this] { run([this] { btnDeleClick(); }); });
    connect(m_btnPrin, &QPushButton::clicked, this, [this] { run([this] { btnPrinClick(); }); });
    connect(m_btnInOut, &QPushButton::clicked, this, [this] { run([this] { btnInOutClick(); }); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(btnUser, &QToolButton::clicked, this, [this] { run([this] { btnUserSeleClick(); }); });
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    // A date change renumbers the draft, so it counts only while the window is showing.
    // formActivate additionally blocks the signal when it sets today's date.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (isShowing())
            run([this] { dateCgChange(); });
    });
    return tab;
}

db::DataSet& TF_Kcpd::lines() { return q("Q_Kcpdsp"); }
QString TF_Kcpd::ckSn() const { return m_ck->currentIndex() < 0 ? QString() : m_ck->currentSn(); }
// The warehouse of the sheet selected in the pending list, as opposed to ckSn, which reads the box
// of the entry tab.
QString TF_Kcpd::pendingCk() const { return currentField("Q_Kcpd", "ck_sn"); }

// ---------------------------------------------------------------- activation

void TF_Kcpd::formActivate()
{
    // btnOKClick disables the button before saving, and this method is what it passes on to run
    // for the next sheet, so the button has to come back here.
    m_btnOK->setEnabled(true);
    m_btnInOut->hide();
    djKind = QStringLiteral("kcpd");
    const QDate t = QDate::currentDate();
    // The query period starts as the first of the current month up to today.
    m_date1->setDate(QDate(t.year(), t.month(), 1));
    m_date2->setDate(t);
    {
        // Without the blocker, setting the date while the window is showing would run dateCgChange
        // and move the old draft before the new number is taken.
        const QSignalBlocker block(m_date);
        m_date->setDate(t);
    }
    m_note->clear();
    m_kcsl->setText(QStringLiteral("0"));
    m_pdsl->setText(QStringLiteral("0"));
    // A draft left under the new number by an earlier showing is dropped.
    m_djh = getNewDjh(QStringLiteral("jxc_kcpd"), QStringLiteral("gl_djh"), QStringLiteral("PD"));
    // The login in the condition leaves lines alone that another operator has under the same
    // number.
    execSql(QStringLiteral("delete from jxc_kcpdsp where gl_djh=?1 and a_name=?2"), {p(m_djh), p(loginAName)});
    m_djhLabel->setText(m_djh);
    // The order matters: setButtons looks at the rows of the dataset opened here, and with an old
    // one open it would keep the warehouse box locked.
    openGridViewData();
    setButtons();
    fillUsers();
    kcdbui::fillWarehouses(*m_ck);
    // When the default warehouse is not in the list the first one is taken; with no warehouse at
    // all the index is -1, and btnAddClick then refuses to go on.
    if (!m_ck->selectText(getDefaultCkName()))
        m_ck->setCurrentIndex(m_ck->count() > 0 ? 0 : -1);
    m_ck->setEnabled(true);
    // The button is not kept as a member, so it is found by its object name; addUserBox has to
    // give it exactly this one, as the result is used directly. It is enabled only if the staff
    // window is registered.
    findChild<QToolButton*>(QStringLiteral("btnUserSele"))->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_User2")));

    // One right covers both directions: auditing in the pending tab and taking an audit back in
    // the query tab.
    const bool audit = checkQx(qx::kcgl, 8);
    m_btnUnCheck->setEnabled(audit);
    m_pending->setAuditEnabled(audit);
    m_pending->setDateEnabled(qxModiDate);
    // The cost each line is valued at, and the difference in money, are costs.
    for (ui::DataGrid* g : {m_grid, m_pending->lineGrid, m_viewGrid[1], m_viewLines})
        for (const char* f : {"pd_dj", "pd_zje"})
            g->setColumnVisible(QLatin1String(f), qxShowCbj);

    // Going back to the first tab must not set off the handlers for a tab change, which would
    // start searches.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(0);
}

void TF_Kcpd::fillUsers()
{
    fillCxComboBoxSnWhere(*m_user, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                          QStringLiteral("where u_kc<>0"), QStringLiteral("id"), QStringLiteral("u_sn"));
    m_user->setCurrentIndex(m_user->count() > 0 ? 0 : -1);
}

bool TF_Kcpd::formCloseQuery()
{
    // Passes on what closing may need: the way to save, the grids and the datasets behind them.
    // Q_GoodsPrin is among the datasets because setPrinPara opens it for printing.
    return settleDraft(lines(), QStringLiteral("jxc_kcpd"), QStringLiteral("jxc_kcpdsp"), [this] { btnOKClick(); },
                       {m_grid, m_viewGrid[0], m_viewGrid[1], m_viewLines},
                       {"Q_Kcpdsp", "Q_Kcpdcx", "Q_Kcpdcx1", "Q_Kcpdcx2", "Q_GoodsPrin"});
}

// ---------------------------------------------------------------- entry tab

void TF_Kcpd::openGridViewData()
{
    // The difference is counted minus stock: 8 counted against 10 in stock gives -2. Number and
    // login together select the draft, and the left join keeps a line whose goods record is
    // missing.
    openQuerySql(lines(),
                 QStringLiteral("select a.*,a.pd_sl-a.kc_sl as cysl,b.g_name,b.dw_name,b.gg_name,b.color_name "
                                "from jxc_kcpdsp a left join jxc_goods b on a.g_sn=b.g_sn "
                                "where a.gl_djh=?1 and a.a_name=?2 order by a.id"),
                 {p(m_djh), p(loginAName)});
    m_grid->setDataSet(&lines());
}

void TF_Kcpd::setButtons()
{
    // Works from the rows already loaded, so call openGridViewData first whenever lines have
    // changed.
    const bool any = hasRows(lines());
    m_btnModi->setVisible(any);
    m_btnDele->setVisible(any);
    m_btnPrin->setVisible(any);
    // The lines hold the stock of the warehouse they were counted in.
    m_ck->setEnabled(!any);
}

void TF_Kcpd::updateBottomJe()
{
    setButtons();
    db::DataSet s(&ADOConn());
    // Sums over the number without regard to the login, the same set of lines that btnOKClick
    // totals into the header. For a sheet without lines coalesce gives 0 instead of null.
    s.setSql(QStringLiteral("select coalesce(sum(pd_sl),0),coalesce(sum(kc_sl),0) from jxc_kcpdsp where gl_djh=?1"));
    s.addParam(m_djh);
    s.open();
    m_pdsl->setText(s.fields(0).asString());
    m_kcsl->setText(s.fields(1).asString());
}

void TF_Kcpd::btnAddClick()
{
    // A line records the stock of one warehouse, so lines cannot be added before a warehouse is
    // chosen.
    if (m_ck->count() == 0 || m_ck->currentIndex() < 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    ui::keptForm(F_Kcpd_Add, this)->showModal();
    updateBottomJe();
}

void TF_Kcpd::btnModiClick()
{
    if (!hasRows(lines()))
        return;
    editDraftLine(lines(), QStringLiteral("kcpd"), [this] { ui::keptForm(F_Kcpd_Sele, this)->showModal(); });
    // The row is reread after editing, and the totals after that, so grid and foot show the stored
    // figures.
    openGridViewData();
    updateBottomJe();
}

void TF_Kcpd::btnDeleClick()
{
    if (!hasRows(lines()))
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    {
        // Both deletes stand or fall together. They read the id and goods code from the current
        // row, which is why the dataset is not reopened until after the commit.
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("delete from jxc_kcpdsp where id=?1"), {p(lines().fieldByName(QStringLiteral("id")).asInteger())});
        // Takes out the other lines of the same goods in this sheet too. If goods were entered
        // twice, with 3 and 5, deleting either row removes both.
        execSql(QStringLiteral("delete from jxc_kcpdsp where g_sn=?1 and gl_djh=?2"),
                {p(lines().fieldByName(QStringLiteral("g_sn")).asString()), p(m_djh)});
        tr.commit();
    }
    openGridViewData();
    updateBottomJe();
}

void TF_Kcpd::btnPrinClick()
{
    if (!hasRows(lines()))
        return;
    report::Report rep;
    // Flag "1" prints the unsaved draft: there is no header in jxc_kcpd yet, so the heading values
    // come from the boxes on screen.
    setPrinPara(rep, m_djh, QStringLiteral("1"));
    rep.showPreview(this);
}

void TF_Kcpd::btnInOutClick()
{
    ui::keptForm(F_Kcpd_Import, this)->showModal();
    updateBottomJe();
}

void TF_Kcpd::dateCgChange()
{
    const QString date = m_date->text();
    // Text that is not a full valid date leaves the draft under its present number.
    if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
        return;
    // Past the saved sheets and the drafts too: a number another operator's draft
    // stands under would have both drafts saved as one sheet.
    const OwnNumberAside aside(m_djhLabel);
    const QString newDjh = getNewDjhPastDrafts(QStringLiteral("jxc_kcpd"), QStringLiteral("gl_djh"), QStringLiteral("jxc_kcpdsp"),
                                               QStringLiteral("gl_djh"), QStringLiteral("PD"), date);
    // The lines are moved while m_djh still names the old number; setDjh follows, and the totals
    // are then read under the new one.
    stockdoc::moveDraft(QStringLiteral("jxc_kcpdsp"), m_djh, newDjh);
    setDjh(newDjh);
    updateBottomJe();
}

void TF_Kcpd::btnOKClick()
{
    if (!hasRows(lines())) {
        ui::showMsg(QStringLiteral("单据中没有业务发生，不能保存！"));
        return;
    }
    const QString date = m_date->text();
    // Refuses a sheet dated before an existing one, whichever warehouse that belongs to. The
    // comparison is strict: for 2024-05-10 a sheet of the same day passes, and one of 2024-05-11
    // stops the save.
    if (!getSqlValue(QStringLiteral("select pd_rq from jxc_kcpd where pd_rq>?1 limit 1"), {p(date)}).isEmpty()) {
        ui::showMsg(QStringLiteral("在【") + date + QStringLiteral("】日期之后已有盘点单，不能再次盘点！"));
        return;
    }
    // Looks for movements of the counted goods after the end of the sheet's day. A movement on the
    // day itself does not count, because the limit is 23:59:59, and other goods are not
    // considered.
    if (!getSqlValue(QStringLiteral("select gl_kdrq from jxc_goodslist where gl_kdrq>?1 and g_sn in "
                                    "(select distinct g_sn from jxc_kcpdsp where gl_djh=?2) order by id limit 1"),
                     {p(date + QStringLiteral(" 23:59:59")), p(m_djh)})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("在【") + date + QStringLiteral("】日期之后盘点的商品已发生业务，不能盘点！"));
        return;
    }
    // Runs before the question below, so the operator is not asked to confirm a sheet that this
    // check refuses.
    if (!docwin::checkInOrder({docwin::boundsCheck(doclimits::Doc::Kcpd, m_djh)}))
        return;
    // The setting decides which of the two texts is asked and, passed on to saveDraft, whether the
    // audit follows the save.
    const bool auditNow = isParaTrue(csShdj);
    if (!stockdoc::askSave(auditNow,
                           QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存盘点查询”功能中取消审核！"),
                           QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的单据，可以在“待审核\r\n\r\n单据”面板中，进行修改及审核操作！")))
        return;
    // Keeps a second click from saving the same draft again while this one is under way. The call
    // below receives the header insert, the audit step and formActivate, which takes a new number
    // and enables the button again.
    m_btnOK->setEnabled(false);
    // The header's totals are those of every line of the number, as shown under the grid.
    stockdoc::saveDraft(doclimits::Doc::Kcpd, m_djh,
                        QStringLiteral("insert into jxc_kcpd (gl_djh,pd_sl,kc_sl,pd_status,pd_rq,pd_note,pd_checker,pd_chkrq,"
                                       "ck_sn,u_sn,a_name) select ?1,coalesce(sum(pd_sl),0),coalesce(sum(kc_sl),0),0,?2,?3,"
                                       "'','',?4,?5,?6 from jxc_kcpdsp where gl_djh=?1"),
                        {p(m_djh), p(date), p(replaceSqlChars(m_note->text().trimmed())), p(ckSn()), p(m_user->currentSn()),
                         p(loginAName)},
                        auditNow,
                        QStringLiteral("增加库存盘点单") + m_djh + QStringLiteral("，共") +
                            QString::number(lines().recordCount()) + QStringLiteral("种商品"),
                        [](const QString& djh) { kcpd::checkDj(djh); },
                        [this] { formActivate(); });
}

void TF_Kcpd::btnUserSeleClick()
{
    // The staff picker refills the handler box itself and selects its choice.
    openFrom = QStringLiteral("kcpd");
    // openFrom tells the picker which window asked. It is emptied afterwards so that a later
    // opening from elsewhere does not find this value.
    ui::openWindow(QStringLiteral("TF_User2"));
    openFrom.clear();
}

void TF_Kcpd::setPrinPara(report::Report& rep, const QString& djh, const QString& flag)
{
    loadDjReport(rep, fr3Kcpd);
    // The lines to print are read from the database by number in both cases; the flag affects just
    // the heading values.
    openQuerySql(q("Q_GoodsPrin"), getDjPrinSql(djh, QStringLiteral("PD")));
    // Our report variables are plain values: no quotes around them.
    rep.setVariable(QStringLiteral("comName"), companyName);
    // Flag "1" means a draft, whose date, note, warehouse and handler exist only in the boxes. Any
    // other flag means a saved sheet, whose values must come from its own record, since the boxes
    // belong to a different draft.
    if (flag == QLatin1String("1")) {
        rep.setVariable(QStringLiteral("jhDate"), m_date->text());
        rep.setVariable(QStringLiteral("Note"), m_note->text().trimmed());
        rep.setVariable(QStringLiteral("ckName"), m_ck->currentText());
        rep.setVariable(QStringLiteral("uName"), m_user->currentText());
        rep.setVariable(QStringLiteral("aName"), loginAName);
    } else {
        setDjPrinPara(rep, djh, QStringLiteral("kcpd"));
        // The inner join finds nothing if the warehouse record is gone, and the variable is then
        // empty. The handler's name below behaves the same way.
        rep.setVariable(QStringLiteral("ckName"),
                        getSqlValue(QStringLiteral("select b.ck_name from jxc_kcpd a join jxc_ckxx b on a.ck_sn=b.ck_sn "
                                                   "where a.gl_djh=?1 order by a.id limit 1"),
                                    {p(djh)}));
        rep.setVariable(QStringLiteral("uName"),
                        getSqlValue(QStringLiteral("select b.u_name from jxc_kcpd a join jxc_user b on a.u_sn=b.u_sn "
                                                   "where a.gl_djh=?1 order by a.id limit 1"),
                                    {p(djh)}));
    }
}

void TF_Kcpd::showPreview(const QString& djh)
{
    report::Report rep;
    // Flag "2" marks a saved sheet, so the preview does not pick up what is being typed in the
    // entry tab.
    setPrinPara(rep, djh, QStringLiteral("2"));
    rep.showPreview(this);
}
