/*
 * Runs the window for stock loss and overflow documents: an entry tab that collects a draft, a
 * pending tab for auditing and a query tab over saved documents. The kind object picked by the
 * kind box supplies the table names, column names and number prefix, so the same code serves both
 * kinds. Draft lines are kept in the kind's line table under the number m_djh and the operator's
 * name, while the header row is written when btnOKClick saves. formActivate resets the boxes and
 * starts a draft with a fresh number. After a change to the lines, openLines must run before
 * setButtons.
 */
#include "inventory/tf_bsby.h"
#include "inventory/bsby_post.h"
#include "inventory/kcdb_common.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_bsby_add.h"
#include "inventory/tf_bsby_sele.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Bsby* F_Bsby = nullptr;

namespace {

using kcdbui::addButton;
using kcdbui::makeGrid;

using dmq::p;
using dmq::q;

using stockwin::kNum;
using stockwin::kMoney;

// The kind box and the query tab's type box list the kinds in this order.
const bsby::Kind& kindAt(int index) { return index == 1 ? bsby::overflow() : bsby::loss(); }

QString dateCaption(const bsby::Kind& k)
{
    return k.isLoss() ? QStringLiteral("报损日期：") : QStringLiteral("报溢日期：");
}

// Operators without the right to see costs (qxShowCbj) get a template of their own, so a printout
// follows the same right as the grids' price columns.
QString reportTemplate() { return qxShowCbj ? QStringLiteral("bsby.fr3") : QStringLiteral("bsby2.fr3"); }

} // namespace

namespace bsbyui {

// The aliases sl, dj, zje and dnote hide the kind's column prefix, so one column list fits both
// kinds. The text ends after the joins with a blank, and callers append their own where and order
// by. The joins are left joins, so a line whose goods record is gone still shows.
QString lineSelect(const bsby::Kind& k)
{
    return QStringLiteral("select a.id,a.gl_djh,a.g_sn,a.%1_sl as sl,a.%1_dj as dj,a.%1_zje as zje,a.%1_note as dnote,a.a_name,"
                          "b.g_name,b.g_jm,b.gg_name,b.dw_name,b.color_name,c.gc_name from %2 a "
                          "left join jxc_goods b on a.g_sn=b.g_sn "
                          "left join jxc_goodsclass c on c.gc_sn=b.gc_sn and c.gc_sn<>'' ")
        .arg(k.k, k.lines);
}

// The field names are the aliases given by lineSelect; renaming one there without changing it here
// leaves a column without data. The pending tab inserts a column by position, so the order matters
// too.
QList<ui::ColumnSpec> lineColumns(const QString& qtyCaption)
{
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("sl"), qtyCaption, kNum, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("dj"), QStringLiteral("单价"), kMoney, true, 0, ui::Summary::None, true},
        {QStringLiteral("zje"), QStringLiteral("总金额"), kMoney, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("dnote"), QStringLiteral("备注"), QString(), true, 160},
    };
}

} // namespace bsbyui

TF_Bsby::TF_Bsby(QWidget* parent) : stockdoc::DocWindow(QStringLiteral("F_Bsby"), QStringLiteral("商品报损/报溢"), parent)
{
    // One after another: each tab's boxes stand when the next is built.
    QWidget* entry = buildEntryTab();
    QWidget* pendingTab = buildPendingTab();
    QWidget* query = buildQueryTab();
    // The tabs are handed over in the order entry, pending, query; formActivate relies on it when
    // it selects index 0 or 1.
    addTabs(entry, pendingTab, query,
            {QStringLiteral("报损/报溢"), QStringLiteral("报损/报溢审核"), QStringLiteral("报损/报溢查询")},
            [this] {
                // A key left from an earlier visit would narrow the list, so it is dropped before
                // the search.
                m_pending->tchkKey->clear();
                btnSearchClick();
            },
            [this] { showQueryTab(); });

    // F5 saves the entry tab's report whichever tab is shown.
    bindTabKeys([this] { btnSearchClick(); }, [this] { btnSearch1Click(); }, [this] { btnAddClick(); }, [this] { btnOKClick(); });
}

QWidget* TF_Bsby::buildEntryTab()
{
    auto* tab = new QWidget(this);
    auto* lay = new QVBoxLayout(tab);

    const auto entry = stockdoc::buildEntryBar(this, tab, lay,
                                             {[this] { btnAddClick(); }, [this] { btnModiClick(); },
                                              [this] { btnDeleClick(); }, [this] { btnOKClick(); },
                                              [this] { btnPrintClick(); }, [this] { btnPreviewClick(); }});
    takeEntryBar(entry);

    m_title = new QLabel(tab);
    m_title->setObjectName(QStringLiteral("lbTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold"));
    lay->addWidget(m_title);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("单据类型："), tab));
    m_kind = new QComboBox(tab);
    m_kind->setObjectName(QStringLiteral("comKind"));
    // The order must match kindAt: index 0 is the loss and index 1 the overflow.
    m_kind->addItems({bsby::loss().kindText, bsby::overflow().kindText});
    head->addWidget(m_kind);
    m_dateLabel = new QLabel(tab);
    head->addWidget(m_dateLabel);
    m_date = new ui::DateEdit(tab);
    m_date->setObjectName(QStringLiteral("dateCg"));
    m_date->setMinimumWidth(110);
    head->addWidget(m_date);
    head->addWidget(new QLabel(QStringLiteral("仓库："), tab));
    m_ck = new ui::ComboBoxSn(tab);
    m_ck->setObjectName(QStringLiteral("comCk"));
    head->addWidget(m_ck, 1);
    QToolButton* btnUser = nullptr;
    m_user = stockdoc::addUserBox(tab, head, &btnUser);
    lay->addLayout(head);
    m_note = stockdoc::addNoteRow(tab, lay, QStringLiteral("tNote"));

    m_grid = makeGrid(tab, QStringLiteral("cxGrid1DBTableView1"), bsbyui::lineColumns());
    // Without this policy Qt does not emit customContextMenuRequested, and the menu connected
    // below would not open.
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(m_grid, 1);

    m_popup = new QMenu(this);
    m_popup->addAction(QStringLiteral("增加商品(&W)"), this, [this] { run([this] { btnAddClick(); }); });
    auto* popModi = m_popup->addAction(QStringLiteral("修改商品(&X)"), this, [this] { run([this] { btnModiClick(); }); });
    auto* popDele = m_popup->addAction(QStringLiteral("删除商品(&Y)"), this, [this] { run([this] { btnDeleClick(); }); });
    auto* popPrin = m_popup->addMenu(QStringLiteral("打印单据(&Z)"));
    popPrin->addAction(QStringLiteral("打印单据(&Y)"), this, [this] { run([this] { btnPrintClick(); }); });
    popPrin->addAction(QStringLiteral("预览单据(&Z)"), this, [this] { run([this] { btnPreviewClick(); }); });
    // The menu entries are judged each time the menu opens, because lines come and go while the
    // window stands. The three pointers are captured by value, since they are locals that end with
    // this method.
    connect(m_popup, &QMenu::aboutToShow, this, [=, this] {
        const bool any = lines().active() && !lines().isEmpty();
        popModi->setEnabled(any);
        popDele->setEnabled(any);
        popPrin->setEnabled(any);
    });
    // For a scroll area such as an item view the position is given in viewport coordinates, so it
    // is mapped from the viewport and not from the view.
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popup->exec(m_grid->view()->viewport()->mapToGlobal(pos)); });

    connect(btnUser, &QToolButton::clicked, this, [this] { run([this] { btnUserSeleClick(); }); });
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    // Changes made while the window is not showing are ignored; formActivate takes a number itself
    // once the boxes are filled.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        if (isShowing())
            run([this] { comKindChange(); });
    });
    // This fires on any change of the date, typed or picked, and not just when the calendar
    // closes. newNumber blocks the signal when it sets today's date, as there is no draft to move
    // then.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (isShowing())
            run([this] { dateCgCloseUp(); });
    });
    return tab;
}

QWidget* TF_Bsby::buildPendingTab()
{
    auto* tab = new QWidget(this);
    auto* lay = new QVBoxLayout(tab);
    lay->setContentsMargins(0, 0, 0, 0);
    auto spec = stockdoc::pendingSpec(QStringLiteral("Q_Bsbysh"), QStringLiteral("Q_Bsbysh2"), QStringLiteral("报损报溢单"),
                                      QStringLiteral("单据号/备注："));
    spec.lineHeadCaption = QStringLiteral("单据编号：");
    spec.listColumns = {
        {QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 130, ui::Summary::Count, false,
         QStringLiteral("单据数：")},
        {QStringLiteral("rq"), QStringLiteral("开单日期")},
        {QStringLiteral("lx"), QStringLiteral("单据类型")},
        {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
        {QStringLiteral("u_name"), QStringLiteral("经办人")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
        {QStringLiteral("note"), QStringLiteral("备注"), QString(), true, 200},
    };
    spec.lineColumns = bsbyui::lineColumns();
    // Position 5 puts the class between color_name (4) and the quantity sl, which moves to 6.
    // Adding a column to the front of lineColumns shifts this place.
    spec.lineColumns.insert(5, {QStringLiteral("gc_name"), QStringLiteral("类别")});
    spec.reportTitle = QStringLiteral("待审核商品报损报溢单");
    spec.reportColumns = {
        {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18}, {QStringLiteral("开单日期"), QStringLiteral("rq"), 12},
        {QStringLiteral("单据类型"), QStringLiteral("lx"), 12},   {QStringLiteral("仓库名称"), QStringLiteral("ck_name"), 14},
        {QStringLiteral("经办人"), QStringLiteral("u_name"), 10}, {QStringLiteral("操作员"), QStringLiteral("a_name"), 10},
        {QStringLiteral("备注"), QStringLiteral("note"), 22}};
    m_pending = new docwin::PendingTab(this, spec, tab);
    lay->addWidget(m_pending);
    m_pending->tchkKey->setObjectName(QStringLiteral("tSearch"));
    // Comes after m_pending has been created, as the rules belong to that tab.
    installPendingRules();
    return tab;
}

QWidget* TF_Bsby::buildQueryTab()
{
    auto* tab = new QWidget(this);
    stockdoc::QueryTabSpec spec;
    spec.dateCaption = QStringLiteral("日期：");
    spec.wideDates = true;
    spec.searchName = QStringLiteral("btnSearch1");
    spec.viewName = QStringLiteral("btnView1");
    spec.exportName = QStringLiteral("btnExport1");
    spec.prinName = QStringLiteral("btnPrin1");
    spec.unCheckName = QStringLiteral("btn_UnChk");
    spec.exitName = QStringLiteral("btnExit1");
    spec.detailCaptions[0] = QStringLiteral("单据详细信息：");
    spec.detailCaptions[1] = QStringLiteral("商品明细：");
    // The array index is the view number: view 0 lists documents, view 1 sums up and view 2 lists
    // goods lines. Views 0 and 1 have a line query of their own for the lower grid, while view 2
    // consists of lines already.
    spec.viewQueries[0] = "Q_Bsby1";
    spec.viewQueries[1] = "Q_BsbyHzb";
    spec.viewQueries[2] = "Q_BsbyList3";
    spec.lineQueries[0] = "Q_BsbyList";
    spec.lineQueries[1] = "Q_BsbyList2";
    spec.openQueries[0] = "Q_Bsby1";
    spec.openQueries[1] = "Q_BsbyList2";
    spec.openQueries[2] = "Q_BsbyList3";
    m_query.querySql = [this](int view, db::Params& ps) { return querySql(view, ps); };
    m_query.goodsLinesSql = [this](const QString& gSn, db::Params& ps) { return goodsLinesSql(gSn, ps); };
    m_query.openDocLines = [](db::DataSet& ds, const QString& djh) {
        // The kind comes from the document number and not from the kind box or the type box, since
        // the two may stand on the other kind and so point to the wrong line table.
        openQuerySql(ds, bsbyui::lineSelect(bsby::kindOf(djh)) + QStringLiteral("where a.gl_djh=?1 order by a.id"), {p(djh)});
    };
    m_query.showDocument = [this](const QString& djh) { showPreview(djh); };
    m_query.unAudit = [](const QString& djh) { bsby::unAudit(djh); };
    m_query.build(this, tab, spec,
                  {[this] { btnSearch1Click(); }, [this] { btnCxClick(); }, [this] { btnView1Click(); },
                   [this] { btnExport1Click(); }, [this] { btnPrin1Click(); }, [this] { btnUnChkClick(); },
                   [this](int v) { setView(v); }, [this](int preset) { setPeriodPreset(preset); },
                   [this] { setBsbyDjb(); }, [this] { setBsbyHzb(); }},
                  [this, tab](QHBoxLayout* tools) {
                      // The type box is created inside this lambda, so m_type can be used only
                      // after build has run it; the connect below depends on that. tab is captured
                      // by value because it is a local pointer.
                      tools->addWidget(new QLabel(QStringLiteral("类型："), tab));
                      m_type = new QComboBox(tab);
                      m_type->setObjectName(QStringLiteral("comType"));
                      m_type->addItems({bsby::loss().kindText, bsby::overflow().kindText});
                      tools->addWidget(m_type);
                  });
    setQueryColumns();
    // Setting the box while the window is not showing starts no query; a change by the operator
    // does.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (isShowing())
            run([this, i] { setQueryType(i); });
    });
    return tab;
}

db::DataSet& TF_Bsby::lines() { return q("Q_Bsby"); }
// Anything but index 1 counts as the loss, including -1 when nothing is chosen, so callers get a
// valid kind in every case.
const bsby::Kind& TF_Bsby::kind() const { return kindAt(m_kind->currentIndex()); }
// An empty result stands for no warehouse chosen; the box is not asked for a code at index -1.
QString TF_Bsby::ckSn() const { return m_ck->currentIndex() < 0 ? QString() : m_ck->currentSn(); }
// The warehouse of the document selected on the pending tab, which may differ from the one in the
// entry tab's box.
QString TF_Bsby::pendingCk() const { return currentField("Q_Bsbysh", "ck_sn"); }

// ---------------------------------------------------------------- activation

void TF_Bsby::formActivate()
{
    // Coming back from the printer dialog is no activation here, so no one-shot
    // flag is needed to keep the document on screen.
    m_btnOK->setEnabled(true);
    // Read before openFrom is cleared further down, because the choice of the tab at the end still
    // needs it.
    const bool fromAnalysis = openFrom == QLatin1String("yyfx");
    djKind = QStringLiteral("bsby");
    m_btnModi->hide();
    m_btnDele->hide();
    m_btnPrin->hide();
    {
        // Blocked so that resetting the box does not take a number through comKindChange;
        // newNumber below takes it once. The kind must be set before that call, as the number's
        // table and prefix depend on it.
        const QSignalBlocker block(m_kind);
        m_kind->setCurrentIndex(0);
    }
    m_kind->setEnabled(true);
    newNumber();
    fillUsers();
    kcdbui::fillWarehouses(*m_ck);
    // Falls back to the first warehouse when the default name is not in the list, and to -1 when
    // the list is empty; btnAddClick then refuses to add goods.
    if (!m_ck->selectText(getDefaultCkName()))
        m_ck->setCurrentIndex(m_ck->count() > 0 ? 0 : -1);
    m_ck->setEnabled(true);
    m_note->clear();
    m_cxCk.clear();
    m_cxUser.clear();
    m_cxPd = QStringLiteral("0");
    openFrom.clear();
    // The picker is opened by its registered name, so the button is usable only where that window
    // has been registered.
    findChild<QToolButton*>(QStringLiteral("btnUserSele"))->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_User2")));

    // One right governs both directions: auditing on the pending tab and undoing an audit on the
    // query tab.
    const bool audit = checkQx(qx::kcgl, 9);
    m_query.btnUnCheck->setEnabled(audit);
    m_pending->setAuditEnabled(audit);
    m_pending->setDateEnabled(qxModiDate);
    m_query.btnPrin->setEnabled(qxShowCbj);
    setPriceColumns();

    // Showing a tab searches it; the tab is set last so it sees the refreshed boxes.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(fromAnalysis ? 1 : 0);
    // The tab signals are blocked here, so the search that normally comes with showing the pending
    // tab has to be started by hand.
    if (fromAnalysis) {
        m_pending->tchkKey->clear();
        btnSearchClick();
    }
}

// Called on activation rather than at construction, so a kept window follows the rights as they
// stand when it is shown again.
void TF_Bsby::setPriceColumns()
{
    // Prices are costs: only for operators who may see them.
    for (ui::DataGrid* g : {m_grid, m_pending->lineGrid, m_query.lines[0], m_query.lines[1], m_query.grid[2]})
        for (const QString& f : {QStringLiteral("dj"), QStringLiteral("zje")})
            g->setColumnVisible(f, qxShowCbj);
}

// Titles the entry tab for the chosen kind, sets today's date and takes the next number from that
// kind's header table. Runs on activation and on a change of kind; the latter is possible only
// while the draft has no lines, because setButtons locks the box, so no line is left behind under
// the old number.
void TF_Bsby::newNumber()
{
    const bsby::Kind& k = kind();
    m_title->setText(k.kindText);
    m_dateLabel->setText(dateCaption(k));
    {
        const QSignalBlocker block(m_date);
        m_date->setDate(QDate::currentDate());
    }
    const OwnNumberAside aside(m_djhLabel);
    setDjh(getNewDjh(k.header, QStringLiteral("gl_djh"), k.prefix));
}

void TF_Bsby::fillUsers()
{
    kcdbui::fillStockUsers(*m_user);
}

// Filters by number and operator, because draft lines of two operators can carry the same number
// until one of them saves. With the number alone, the other operator's goods would show up in this
// grid.
void TF_Bsby::openLines()
{
    openQuerySql(lines(), bsbyui::lineSelect(kind()) + QStringLiteral("where a.gl_djh=?1 and a.a_name=?2 order by a.id"),
                 {p(m_djh), p(loginAName)});
    m_grid->setDataSet(&lines());
}

// Passes the chosen kind's tables and btnOKClick to settleDraft, so a draft saved on closing goes
// through the same checks and the same question as one saved with the button.
bool TF_Bsby::formCloseQuery()
{
    return settleDraft(lines(), kind().header, kind().lines, [this] { btnOKClick(); },
                       {m_grid, m_query.grid[0], m_query.lines[0], m_query.grid[1], m_query.lines[1], m_query.grid[2]},
                       {"Q_Bsby", "Q_Bsby1", "Q_BsbyList", "Q_BsbyHzb", "Q_BsbyList2", "Q_BsbyList3", "Q_GoodsPrin"});
}

// ---------------------------------------------------------------- entry tab

void TF_Bsby::comKindChange() { newNumber(); }

// Judges by the rows in the data set, so it must follow openLines. Deleting the last line hides
// the three buttons and frees the kind and warehouse boxes again.
void TF_Bsby::setButtons()
{
    const bool any = lines().active() && !lines().isEmpty();
    m_btnModi->setVisible(any);
    m_btnDele->setVisible(any);
    m_btnPrin->setVisible(any);
    // The lines are priced at the warehouse's cost and stand in the kind's table.
    m_kind->setEnabled(!any);
    m_ck->setEnabled(!any);
}

void TF_Bsby::btnAddClick()
{
    if (m_ck->count() == 0 || m_ck->currentIndex() < 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    auto* add = ui::keptForm(F_Bsby_Add, this);
    add->setWindowTitle(QStringLiteral("增加商品(") + kind().kindText + QStringLiteral(")"));
    add->showModal();
    // Reopened however the dialog ended, since it writes to the line table and not to this data
    // set.
    openLines();
    setButtons();
}

// The context menu and a double click on the grid lead here as well, so the hidden button alone
// does not keep an empty draft out.
void TF_Bsby::btnModiClick()
{
    if (!lines().active() || lines().isEmpty())
        return;
    editDraftLine(lines(), QStringLiteral("bsby"), [this] { ui::keptForm(F_Bsby_Sele, this)->showModal(); });
}

void TF_Bsby::btnDeleClick()
{
    if (!lines().active() || lines().isEmpty())
        return;
    // The line is named by its id, so another line with the same goods is not touched. When the
    // deletion does not go ahead, the grid stays as it is.
    if (!stockdoc::deleteDraftLine(kind().lines, lines().fieldByName(QStringLiteral("id")).asInteger()))
        return;
    openLines();
    setButtons();
}

// Gives the draft a number that belongs to the newly chosen date and moves its lines to it. A text
// that is not a full yyyy-MM-dd date changes nothing, so the old number stays.
void TF_Bsby::dateCgCloseUp()
{
    const QString date = m_date->text();
    if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
        return;
    const bsby::Kind& k = kind();
    // Past another operator's draft too: both would be saved as one document.
    const OwnNumberAside aside(m_djhLabel);
    const QString newDjh = getNewDjhPastDrafts(k.header, QStringLiteral("gl_djh"), k.lines, QStringLiteral("gl_djh"), k.prefix, date);
    // The lines move while m_djh still holds the old number. With setDjh first, the old number
    // would be lost and the lines would stay behind under it.
    stockdoc::moveDraft(k.lines, m_djh, newDjh);
    setDjh(newDjh);
}

// Saves the draft in this order: checks, question, header row with an optional audit, then a new
// draft through formActivate. A failed check or a declined question leaves the draft and the
// button as they were.
void TF_Bsby::btnOKClick()
{
    if (!docwin::checkInOrder({{lines().active() && !lines().isEmpty(), QStringLiteral("请选择商品！")},
                               stockdoc::chosenCheck(m_user, QStringLiteral("请选择经办人！")),
                               stockdoc::chosenCheck(m_ck, QStringLiteral("请选择仓库！")),
                               docwin::boundsCheck(kind().isLoss() ? doclimits::Doc::Bs : doclimits::Doc::By, m_djh)}))
        return;
    // The parameter decides both which question is asked and whether the document is audited along
    // with the save.
    const bool auditNow = isParaTrue(csShdj);
    if (!stockdoc::askSave(auditNow,
                           QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以取消审核！"),
                           QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的报损报溢单，可以在“待审核报损\r\n\r\n报溢单”面板中，进行修改及审核操作！")))
        return;
    // Disabled before the save begins, so a second click cannot save the same draft twice;
    // formActivate enables it again.
    m_btnOK->setEnabled(false);
    // k refers to the kind itself and not to the box, so it still names the saved kind after
    // formActivate has put the box back to its first entry.
    const bsby::Kind& k = kind();
    // Two numberings meet in the statement: %1 to %6 are table and column names filled in by arg,
    // ?1 to ?6 are bound values. So ?4, the date, lands in the column named by %2, and ?5, the
    // note, in %3. The status starts at 0 even when the audit follows at once; the audit function
    // is chosen by kind.
    stockdoc::saveDraft(k.isLoss() ? doclimits::Doc::Bs : doclimits::Doc::By, m_djh,
                        QStringLiteral("insert into %1 (gl_djh,ck_sn,u_sn,%2,%3,a_name,%4,%5,%6) values (?1,?2,?3,?4,?5,?6,0,'','')")
                            .arg(k.header, k.dateCol, k.col("note"), k.col("status"), k.col("checker"), k.col("chkrq")),
                        {p(m_djh), p(ckSn()), p(m_user->currentSn()), p(m_date->text()), p(m_note->text().trimmed()),
                         p(loginAName)},
                        auditNow,
                        QStringLiteral("增加未审核") + k.logName + m_djh + QStringLiteral("，共") +
                            QString::number(lines().recordCount()) + QStringLiteral("种商品"),
                        [&k](const QString& djh) { k.isLoss() ? bsby::checkDJ(djh) : bsby::checkDJBy(djh); },
                        [this] { formActivate(); });
}

// Fills the report for the draft on screen. Its header row is not written yet, so warehouse,
// handler, date and note come from the boxes and only the goods rows are queried by number.
void TF_Bsby::setPrinPara(report::Report& rep)
{
    loadDjReport(rep, reportTemplate());
    const bsby::Kind& k = kind();
    openQuerySql(q("Q_GoodsPrin"), getDjPrinSql(m_djh, k.prefix));
    // Our report variables are plain values: no quotes around them.
    rep.setVariable(QStringLiteral("title"), k.kindText + QStringLiteral("单"));
    rep.setVariable(QStringLiteral("jhDate"), m_date->text());
    rep.setVariable(QStringLiteral("aName"), loginAName);
    rep.setVariable(QStringLiteral("ckName"), m_ck->currentText());
    rep.setVariable(QStringLiteral("uName"), m_user->currentText());
    rep.setVariable(QStringLiteral("dNote"), m_note->text().trimmed());
}

// For a document given by number: the kind follows from the number, and setDjPrinPara supplies the
// head values, because the entry tab's boxes belong to another document.
void TF_Bsby::setPrinPara2(report::Report& rep, const QString& djh)
{
    loadDjReport(rep, reportTemplate());
    const bsby::Kind& k = bsby::kindOf(djh);
    openQuerySql(q("Q_GoodsPrin"), getDjPrinSql(djh, k.prefix));
    setDjPrinPara(rep, djh, k.isLoss() ? QStringLiteral("spbs") : QStringLiteral("spby"));
}

void TF_Bsby::btnPrintClick()
{
    if (!lines().active() || lines().isEmpty())
        return;
    report::Report rep;
    setPrinPara(rep);
    rep.print(true, this);
    // Closed after print has returned, since the report takes its goods rows from this query.
    q("Q_GoodsPrin").close();
}

// Unlike btnPrintClick this leaves Q_GoodsPrin open on return; formCloseQuery names it among the
// queries it hands to settleDraft.
void TF_Bsby::btnPreviewClick()
{
    if (!lines().active() || lines().isEmpty())
        return;
    report::Report rep;
    setPrinPara(rep);
    rep.showPreview(this);
}

void TF_Bsby::btnUserSeleClick()
{
    // The staff picker refills the handler box itself and selects its choice.
    openFrom = QStringLiteral("bsby");
    ui::openWindow(QStringLiteral("TF_User2"));
    // Cleared once the picker returns, so that a window opened later does not take this value for
    // its own caller.
    openFrom.clear();
}
