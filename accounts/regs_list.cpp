/*
 * Runs the list window of one registration kind: search, entry, deletion, audit, un-audit, print
 * and export over one shared query. btnSearch1Click builds the statement with listSql and opens
 * the query; the row handlers then work on its current row. Pending rows alone may be modified or
 * deleted, which is tested on the loaded row and again in the database, as another station may
 * have audited it meanwhile. Entry goes to the dialog, told by editMode what to do, and auditing
 * goes to the functions held by the RegKind. The query is run again after a change so that the
 * grid shows what is stored.
 */
#include "accounts/regs_list.h"
#include "accounts/dialog_buttons.h"
#include "accounts/dj_skfk.h"
#include "accounts/grid_formats.h"
#include "accounts/list_print.h"
#include "foundation/lists/listmech.h"
#include "foundation/party_picker.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/oplog.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using regs::kList;
using acctfmt::kMoney;

} // namespace

RegListForm::RegListForm(const RegKind& kind, QWidget* parent) : PartyListForm(kind.customer, parent), m_kind(kind)
{
    setObjectName(kind.windowName);
    setWindowTitle(kind.caption);
    // the note of a registration beside its amount and method on a shop's screen
    resize(1200, 600);
    auto* root = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout;
    auto* btnAdd = addRowButton(this, tools, QStringLiteral("btn_Add"), QStringLiteral("增加"), true);
    auto* btnModi = addRowButton(this, tools, QStringLiteral("btn_Modi"), QStringLiteral("修改"), true);
    auto* btnDele = addRowButton(this, tools, QStringLiteral("btn_Dele"), QStringLiteral("删除"), true);
    // Kept as a member because formActivate enables it by the operator's right and the pop-up menu
    // copies that state.
    m_btnCheck = addRowButton(this, tools, QStringLiteral("btn_Check"), QStringLiteral("审核"), true);
    auto* btnPrin = addRowButton(this, tools, QStringLiteral("btn_Prin"), QStringLiteral("打印"), true);
    auto* btnExport = addRowButton(this, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"), true);
    auto* btnExit = addRowButton(this, tools, QStringLiteral("btn_Exit"), QStringLiteral("退出"), true);
    tools->addStretch();
    root->addLayout(tools);

    auto* filters = new QHBoxLayout;
    addFilterRow(filters, kind.partyLabel, kind.partyBox, kind.keyBox, 12);
    auto* btnSearch = addRowButton(this, filters, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"), true);
    root->addLayout(filters);

    // The party picker lies over the list while it is shown.
    addPicker(root);

    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1View"));
    QList<ui::ColumnSpec> cols = {
        {QStringLiteral("gl_djh"), QStringLiteral("单据编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("k_rq"), QStringLiteral("开单日期")},
        {kind.partyName, kind.partyCaption},
        {kind.amountField, kind.amountCaption, kMoney, true, 0, ui::Summary::Sum, true},
    };
    // For the other kinds k_fkfs holds the same fixed noun in each row they add, so a column would
    // tell nothing.
    if (kind.cash)
        cols.append({QStringLiteral("k_fkfs"), kind.methodCaption});
    cols.append({{QStringLiteral("k_check"), QStringLiteral("审核")},
                 {QStringLiteral("u_name"), QStringLiteral("经办人")},
                 {QStringLiteral("a_name"), QStringLiteral("操作员")},
                 {QStringLiteral("k_note"), QStringLiteral("备注")}});
    m_grid->setColumns(cols);
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows keep the order of the statement until the operator sorts by a heading.
    m_grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    root->addWidget(m_grid, 1);

    m_popup = new QMenu(this);
    m_popup->addAction(QStringLiteral("增加(&W)"), this, [this] { run([this] { btn_AddClick(); }); });
    m_popModi = m_popup->addAction(QStringLiteral("修改(&X)"), this, [this] { run([this] { btn_ModiClick(); }); });
    m_popDele = m_popup->addAction(QStringLiteral("删除(&Y)"), this, [this] { run([this] { btn_DeleClick(); }); });
    m_popCheck = m_popup->addAction(QStringLiteral("审核(&Z)"), this, [this] { run([this] { popupCheckClick(); }); });

    connect(btnAdd, &QPushButton::clicked, this, [this] { run([this] { btn_AddClick(); }); });
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btn_ModiClick(); }); });
    connect(btnDele, &QPushButton::clicked, this, [this] { run([this] { btn_DeleClick(); }); });
    connect(m_btnCheck, &QPushButton::clicked, this, [this] { run([this] { btn_CheckClick(); }); });
    connect(btnPrin, &QPushButton::clicked, this, [this] { run([this] { btn_PrinClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btn_ExportClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearch1Click(); }); });
    ui::setSearchBox(keyBox(), [this] { run([this] { btnSearch1Click(); }); });
    lists::searchLandsOnCode(keyBox(), {m_grid});
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btn_ModiClick(); }); });
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (list().isEmpty())
            return;
        // Texts and states depend on the row under the menu, so they are set each time just before
        // it opens. Over an empty list no menu appears, and adding is then done from the toolbar.
        updatePopupMenu();
        m_popup->exec(m_grid->view()->viewport()->mapToGlobal(pos));
    });
}

// One dataset serves all four kinds, so a search replaces whatever statement and rows it held
// before.
db::DataSet& RegListForm::list() const { return DM().Q(kList); }

void RegListForm::formActivate()
{
    // Comes before the search, which reads the filter boxes.
    resetPartyFilters(!m_kind.keepKeyword);
    btnSearch1Click();
    m_btnCheck->setEnabled(checkQx(qx::wlzk, m_kind.auditRight));
}

bool RegListForm::formCloseQuery()
{
    m_picker->close();
    // The grid lets go of the dataset before it is closed; btnSearch1Click attaches it again at
    // the next showing.
    m_grid->setDataSet(nullptr);
    list().close();
    return true;
}

// Returns the statement and fills params in the order of its placeholders. The period and type
// always take ?1 to ?3 and each optional filter the next free number: with a party and a keyword
// these are ?4 and ?5, with a keyword alone it is ?4.
QString RegListForm::listSql(const RegKind& kind, const QString& from, const QString& to, bool partyChosen,
                             const QString& party, const QString& key, db::Params& params)
{
    // Rows whose handler or party no longer exists are not listed (inner joins).
    QString sql = QStringLiteral("select d.*,u.u_name,p.%1 from jxc_ysyfk_dj d inner join jxc_user u on u.u_sn=d.u_sn "
                                 "inner join %2 p on p.%3=d.k_ghskh where d.k_djlx=?1 and d.k_rq>=?2 and d.k_rq<=?3")
                      .arg(kind.partyName, kind.partyTable, kind.partyKey);
    // Dates are bound and compared as text. The added time keeps a row stamped 14:20 on the last
    // day inside the period; against the bare date its longer text would sort after the limit.
    params = {{QString(), kind.djlx}, {QString(), from}, {QString(), to + QStringLiteral(" 23:59:59")}};
    if (partyChosen) {
        sql += QStringLiteral(" and d.k_ghskh=?%1").arg(params.size() + 1);
        params.append({QString(), party});
    }
    if (!key.isEmpty()) {
        const int n = params.size() + 1;
        // Both LIKE tests name the same placeholder, so the key is appended once. The declared
        // escape character belongs to the form in which likeKey returns the key.
        sql += QStringLiteral(" and (d.gl_djh like '%'||?%1||'%' escape '\\' or d.k_note like '%'||?%1||'%' escape '\\')").arg(n);
        params.append({QString(), likeKey(key)});
    }
    // +d.id: the same order, but not one the planner gets by walking every registration
    // backwards; the period is read by its date index and sorted.
    return sql + QStringLiteral(" order by +d.id desc");
}

void RegListForm::btnSearch1Click()
{
    Params params;
    // The box only tells whether to filter; the party is the one last picked.
    const QString sql = listSql(m_kind, m_date1->text(), m_date2->text(), !m_partyBox->text().trimmed().isEmpty(),
                                partySn(), replaceSqlChars(m_keyBox->text().trimmed()), params);
    openQuerySql(list(), sql, params);
    m_grid->setDataSet(&list());
}

// Repeats the last search as it was opened; filters changed in the boxes since then wait for the
// next btnSearch1Click.
void RegListForm::reopenList()
{
    list().requery();
    m_grid->refresh();
}

// Tells the state as it was when the list was loaded; storedAudited asks the database for the
// present one.
bool RegListForm::currentAudited() const
{
    return list().fieldByName(QStringLiteral("k_check")).asBoolean();
}

// A null k_check counts as pending. A row deleted meanwhile also gives a count of 0 and so is
// reported as not audited.
bool RegListForm::storedAudited(qint64 id) const
{
    return getSqlValue(QStringLiteral("select count(*) from jxc_ysyfk_dj where id=?1 and coalesce(k_check,0)<>0"),
                       {{QString(), id}}) != QLatin1String("0");
}

void RegListForm::btn_AddClick()
{
    // The dialog takes the party from the last pick and has no field to choose one, so it must not
    // open without it.
    if (partySn().isEmpty()) {
        ui::showMsg(m_kind.noParty);
        return;
    }
    editMode = QStringLiteral("add");
    // Afterwards editMode tells the outcome: still "add" means that nothing was saved, anything
    // else is the new number. With csShdj on, that number is audited at once, without the question
    // btn_CheckClick asks.
    entryDialog()->showModal();
    m_grid->refresh();
    // The dialog leaves the new number in editMode after a save.
    if (editMode != QLatin1String("add") && isParaTrue(csShdj))
        checkDJ(editMode);
    // Cleared so that a finished entry leaves no mode behind for later code to read.
    editMode.clear();
}

void RegListForm::btn_ModiClick()
{
    if (list().isEmpty())
        return;
    // The list may be out of date: a registration audited meanwhile must not change
    // under its ledger row.
    if (currentAudited() || storedAudited(list().fieldByName(QStringLiteral("id")).asInteger())) {
        ui::showMsg(QStringLiteral("该单据已审核，不能修改！"));
        return;
    }
    editMode = QStringLiteral("modi");
    entryDialog()->showModal();
    editMode.clear();
    m_grid->refresh();
}

void RegListForm::btn_DeleClick()
{
    if (list().isEmpty())
        return;
    const qint64 id = list().fieldByName(QStringLiteral("id")).asInteger();
    if (currentAudited() || storedAudited(id)) {
        ui::showMsg(QStringLiteral("该单据已审核，不能删除！"));
        return;
    }
    if (!ui::askDestroying(m_kind.askDelete))
        return;
    // The log line needs these values after the row is gone, so they are read first.
    const QString djh = list().fieldByName(QStringLiteral("gl_djh")).asString();
    const QString name = list().fieldByName(m_kind.partyName).asString();
    const QString amount = list().fieldByName(m_kind.amountField).asString();
    {
        // The braces end the transaction object before the list is read again.
        db::Transaction tr(ADOConn());
        // Finds its registration through the table, so it has to run before the delete. Both
        // statements repeat the pending test because an audit may have happened while the question
        // was open.
        takeBackDjMoney(QStringLiteral("r.id=?1 and coalesce(r.k_check,0)=0"), {{QString(), id}});
        execSql(QStringLiteral("delete from jxc_ysyfk_dj where id=?1 and coalesce(k_check,0)=0"), {{QString(), id}});
        if (!m_kind.logDelete.isEmpty())
            writeLog(m_kind.logDelete + djh + QStringLiteral("，客户：") + name + QStringLiteral("，金额：") + amount);
        tr.commit();
    }
    reopenList();
}

void RegListForm::btn_CheckClick()
{
    // An audited row is passed over without a message; un-auditing has its own path through
    // popupCheckClick.
    if (list().isEmpty() || currentAudited())
        return;
    const QString djh = list().fieldByName(QStringLiteral("gl_djh")).asString();
    if (ui::askYesNo(m_kind.askAudit))
        checkDJ(djh);
}

// Audits by number, for the button and for a fresh entry alike. The number must be among the
// loaded rows: one outside the chosen period is not found and stays pending.
void RegListForm::checkDJ(const QString& djh)
{
    if (!list().active() || !list().locate(QStringLiteral("gl_djh"), djh))
        return;
    // The posting re-reads the state: an audited registration posts nothing.
    m_kind.check(djh);
    reopenList();
}

void RegListForm::unCheck()
{
    if (list().isEmpty())
        return;
    const QString djh = list().fieldByName(QStringLiteral("gl_djh")).asString();
    auto storedPending = [&djh] {
        return getSqlValue(QStringLiteral("select count(*) from jxc_ysyfk_dj where gl_djh=?1 and coalesce(k_check,0)=0"),
                           {{QString(), djh}}) != QLatin1String("0");
    };
    // Cash kinds ask first and then read the stored state, so a change made while the question was
    // open is noticed. The other kinds read first, and a row that is already pending brings no
    // question.
    if (m_kind.askBeforeStateCheck && !ui::askYesNo(m_kind.askUnaudit))
        return;
    // Nothing is left to undo when the stored row is pending; the list was out of date and is only
    // reloaded.
    if (storedPending()) {
        reopenList();
        return;
    }
    if (!m_kind.askBeforeStateCheck && !ui::askYesNo(m_kind.askUnaudit))
        return;
    m_kind.uncheck(djh);
    reopenList();
}

void RegListForm::updatePopupMenu()
{
    const bool audited = !list().isEmpty() && currentAudited();
    m_popModi->setEnabled(!audited);
    m_popDele->setEnabled(!audited);
    // Follows the toolbar button, so the right tested in formActivate governs both ways to audit.
    m_popCheck->setEnabled(m_btnCheck->isEnabled());
    m_popCheck->setText(audited ? QStringLiteral("取消审核(&Z)") : QStringLiteral("审核(&Z)"));
}

void RegListForm::popupCheckClick()
{
    if (list().isEmpty())
        return;
    // One menu entry serves both directions and decides by the same test that gave it its text.
    if (currentAudited())
        unCheck();
    else
        btn_CheckClick();
}

void RegListForm::btn_PrinClick()
{
    QList<report::ListColumn> cols{{QStringLiteral("发生日期"), QStringLiteral("k_rq"), 14},
                                   {QStringLiteral("单据编号"), QStringLiteral("gl_djh"), 18}};
    if (m_kind.cash)
        cols.append({m_kind.amountCaption, m_kind.amountField, 14, QStringLiteral("right"), QStringLiteral("0.00"), true});
    cols.append({m_kind.partyCaption, m_kind.partyName, 24});
    if (!m_kind.cash)
        cols.append({m_kind.amountCaption, m_kind.amountField, 14, QStringLiteral("right"), QStringLiteral("0.00"), true});
    cols.append({{QStringLiteral("经办人"), QStringLiteral("u_name"), 10}, {QStringLiteral("操作员"), QStringLiteral("a_name"), 10}});
    if (m_kind.cash) {
        // Position 3 lies between amount and party. The cash layout becomes date, number, amount,
        // note, party, handler, operator, method; the other kinds print date, number, party,
        // amount, handler, operator, note.
        cols.insert(3, {QStringLiteral("备注"), QStringLiteral("k_note"), 20});
        cols.append({m_kind.methodCaption, QStringLiteral("k_fkfs"), 12});
    } else {
        cols.append({QStringLiteral("备注"), QStringLiteral("k_note"), 20});
    }
    previewAmountList(this, list(), m_kind.printTitle, cols, m_date1->text(), m_date2->text(), true, true);
}

// Left to the grid, so the column list built for printing plays no part here.
void RegListForm::btn_ExportClick() { m_grid->exportToExcel(); }
