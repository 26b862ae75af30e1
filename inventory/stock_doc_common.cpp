/*
 * Widget builders and database steps that several stock document windows share, with each window's
 * differences passed in as functions, table names and query names. An entry tab's lines exist
 * under a number before any header does; saveDraft writes that header and may then audit it. The
 * pending rules work on saved headers, and header and lines are tied together by gl_djh alone, so
 * changes touching both run in one transaction. QueryTab has to be built before its other methods
 * are used. After that its current view number picks the query, grid and page, and a search
 * refills the lines below the list.
 */
#include "inventory/stock_doc_common.h"
#include "foundation/doc_limits.h"
#include "inventory/kcdb_common.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/oplog.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace stockdoc {

namespace {
using dmq::p;
using dmq::q;
} // namespace

QString rowDjh(db::DataSet& ds)
{
    // The active test comes first, so no row is read from a closed query. Callers take the empty
    // string as "no document chosen" and stop there.
    return ds.active() && !ds.isEmpty() ? ds.fieldByName(QStringLiteral("gl_djh")).asString() : QString();
}

// ---------------------------------------------------------------- entry tab

EntryBar buildEntryBar(ui::BaseForm* form, QWidget* tab, QBoxLayout* lay, const EntryHandlers& h,
                       const std::function<void(QHBoxLayout*)>& extra)
{
    using kcdbui::addButton;
    // The struct's pointers have no default values, so each of its six members must be assigned
    // before the return.
    EntryBar bar;
    auto* tools = new QHBoxLayout;
    bar.add = addButton(tab, tools, QStringLiteral("btnAdd"), QStringLiteral("添加商品(F2)"));
    bar.modi = addButton(tab, tools, QStringLiteral("btnModi"), QStringLiteral("修改"));
    bar.dele = addButton(tab, tools, QStringLiteral("btnDele"), QStringLiteral("删除"));
    bar.ok = addButton(tab, tools, QStringLiteral("btnOK"), QStringLiteral("保存(F5)"));
    bar.prin = addButton(tab, tools, QStringLiteral("btnPrin"), QStringLiteral("打印"));
    auto* prinMenu = new QMenu(bar.prin);
    // The lambdas copy h because it is a reference to the caller's object, while the menu and
    // buttons go on firing long after this call. Naming form as context ends the connections when
    // the form is destroyed.
    prinMenu->addAction(QStringLiteral("打印单据(&W)"), form, [form, h] { form->run(h.print); });
    prinMenu->addAction(QStringLiteral("预览单据(&X)"), form, [form, h] { form->run(h.preview); });
    bar.prin->setMenu(prinMenu);
    if (extra)
        extra(tools);
    auto* btnExit = addButton(tab, tools, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    tools->addStretch();
    tools->addWidget(new QLabel(QStringLiteral("单据编号："), tab));
    bar.djh = new QLabel(tab);
    bar.djh->setObjectName(QStringLiteral("gldjh"));
    bar.djh->setStyleSheet(QStringLiteral("color:#c00000;font-weight:bold"));
    tools->addWidget(bar.djh);
    lay->addLayout(tools);

    QObject::connect(bar.add, &QPushButton::clicked, form, [form, h] { form->run(h.add); });
    QObject::connect(bar.modi, &QPushButton::clicked, form, [form, h] { form->run(h.modi); });
    QObject::connect(bar.dele, &QPushButton::clicked, form, [form, h] { form->run(h.dele); });
    QObject::connect(bar.ok, &QPushButton::clicked, form, [form, h] { form->run(h.ok); });
    // Exit is the one button here without a handler of the window: it goes straight to close(), so
    // any question about leaving belongs in the form's close handling.
    QObject::connect(btnExit, &QPushButton::clicked, form, &QDialog::close);
    return bar;
}

// The picker button comes back through the pointer, which must not be null. Its click is not
// connected here; that is left to the caller.
ui::ComboBoxSn* addUserBox(QWidget* tab, QBoxLayout* row, QToolButton** picker)
{
    row->addWidget(new QLabel(QStringLiteral("经办人："), tab));
    auto* user = new ui::ComboBoxSn(tab);
    user->setObjectName(QStringLiteral("comUser"));
    row->addWidget(user, 1);
    auto* btn = new QToolButton(tab);
    btn->setObjectName(QStringLiteral("btnUserSele"));
    btn->setText(QStringLiteral("…"));
    row->addWidget(btn);
    *picker = btn;
    return user;
}

QLineEdit* addNoteRow(QWidget* tab, QBoxLayout* lay, const QString& name)
{
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(new QLabel(QStringLiteral("备    注："), tab));
    auto* note = new QLineEdit(tab);
    note->setObjectName(name);
    // The limit counts characters, not bytes, and also cuts text set from code: a note of 120
    // characters keeps its first 100.
    note->setMaxLength(100);
    ui::installCharFilter(note);
    noteRow->addWidget(note, 1);
    lay->addLayout(noteRow);
    return note;
}

bool deleteDraftLine(const QString& linesTable, qint64 id)
{
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return false;
    // A table name cannot be bound as a parameter, so it is put into the text through %1, while
    // the id is bound as ?1. The table name must therefore be one of the program's own, not
    // something typed in.
    execSql(QStringLiteral("delete from %1 where id=?1").arg(linesTable), {p(id)});
    return true;
}

void moveDraft(const QString& linesTable, const QString& oldDjh, const QString& newDjh)
{
    // The a_name condition keeps the move to the logged-in operator's lines; another operator's
    // lines under the same old number stay where they are.
    execSql(QStringLiteral("update %1 set gl_djh=?1 where gl_djh=?2 and a_name=?3").arg(linesTable),
            {p(newDjh), p(oldDjh), p(loginAName)});
}

bool askSave(bool auditNow, const QString& auditAsk, const QString& pendingAsk)
{
    return ui::askYesNo(auditNow ? auditAsk : pendingAsk);
}

docwin::SaveCheck chosenCheck(const QComboBox* box, const QString& refusal)
{
    // Both tests are needed. Text typed into an editable box without choosing an entry can leave
    // the index at -1, and a blank first entry has index 0 but no text; either one yields a failed
    // check carrying the refusal.
    return {box->currentIndex() >= 0 && !box->currentText().isEmpty(), refusal};
}

void saveDraft(doclimits::Doc doc, const QString& djh, const QString& insertSql, const db::Params& ps, bool auditNow,
               const QString& logText, const std::function<void(const QString&)>& audit,
               const std::function<void()>& moveOn)
{
    // Events already waiting are handled here, before the transaction opens, and not between its
    // statements.
    QApplication::processEvents();
    {
        // The inner block ends the transaction before the audit starts. An exception from the
        // limits, the insert or the log leaves the block before the commit, and moveOn is then not
        // reached, so the window stays on the draft.
        db::Transaction tr(ADOConn());
        // The result is not looked at, so a refusal can stop the save only by throwing. It has to
        // come ahead of the insert.
        doclimits::check(doc, djh, doclimits::Step::Save);
        execSql(insertSql, ps);
        if (!auditNow)
            writeLog(logText);
        tr.commit();
    }
    // The saved header stands on its own: an audit refused or failed leaves it pending.
    if (auditNow) {
        try {
            audit(djh);
        } catch (...) {
            // moveOn runs here because the rethrow skips the call at the end; on either path it
            // runs once. The bare throw passes the original exception on, so the caller can still
            // report why the audit failed.
            moveOn();
            throw;
        }
    }
    moveOn();
}

// ---------------------------------------------------------------- pending tab

docwin::PendingTabSpec pendingSpec(const QString& listQuery, const QString& lineQuery, const QString& docWord,
                                   const QString& keyCaption)
{
    docwin::PendingTabSpec spec;
    spec.party = docwin::PartyKind::None;
    spec.listQuery = listQuery;
    spec.lineQuery = lineQuery;
    spec.numberField = QStringLiteral("gl_djh");
    // With no party to show, the party name column is given the document number as well.
    spec.partyNameField = QStringLiteral("gl_djh");
    spec.docWord = docWord;
    spec.keyCaption = keyCaption;
    // The audit button is off, so the audit is offered through the list menu set below, along with
    // deletion.
    spec.auditButton = false;
    spec.auditQuestion = QStringLiteral("您确定要审核当前选中的单据吗！");
    spec.listMenu = {{docwin::ListAction::Audit, QStringLiteral("审核单据(&Y)")},
                     {docwin::ListAction::Delete, QStringLiteral("删除单据(&Z)")}};
    return spec;
}

void renameDocument(const Tables& t, const QString& oldDjh, const QString& newDjh, const QString& newDate)
{
    db::Transaction tr(ADOConn());
    // %1 and %2 take the header table and its date column, while ?1 to ?3 are bound values. If
    // this update were committed without the next one, the lines would remain under the old number
    // and the renamed header would have none.
    execSql(QStringLiteral("update %1 set gl_djh=?1,%2=?2 where gl_djh=?3").arg(t.header, t.date),
            {p(newDjh), p(newDate), p(oldDjh)});
    execSql(QStringLiteral("update %1 set gl_djh=?1 where gl_djh=?2").arg(t.lines), {p(newDjh), p(oldDjh)});
    tr.commit();
}

void installDocumentRules(docwin::PendingTab::Rules& r, std::function<Tables(const QString& djh)> tablesOf,
                          const QString& listQuery, const QString& listDate,
                          std::function<void(const QString& djh)> afterLineKept)
{
    // The rules are stored and called later, so they capture by value. Tables are looked up from
    // the number at each call, which lets one pending list hold documents kept in different
    // tables.
    r.deleteDocument = [tablesOf](const QString& djh) {
        const Tables t = tablesOf(djh);
        db::Transaction tr(ADOConn());
        // Only pending rows: an audited document of the same number keeps its lines.
        const QString audited =
            getSqlValue(QStringLiteral("select count(*) from %1 where gl_djh=?1 and %2=1").arg(t.header, t.status), {p(djh)});
        // Example: a number has one pending and one audited header. The count is "1", this
        // statement removes the pending header, and the lines stay for the audited one. With a
        // count of "0" the lines are deleted too.
        execSql(QStringLiteral("delete from %1 where gl_djh=?1 and %2=0").arg(t.header, t.status), {p(djh)});
        if (audited == QLatin1String("0"))
            execSql(QStringLiteral("delete from %1 where gl_djh=?1").arg(t.lines), {p(djh)});
        tr.commit();
    };
    r.deleteLine = [tablesOf, afterLineKept](qint64 id, const QString& djh) {
        const Tables t = tablesOf(djh);
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("delete from %1 where id=?1").arg(t.lines), {p(id)});
        // A pending document without lines is no document: its header goes too.
        bool headerGone = false;
        // The count runs after the delete in the same transaction, so it no longer includes the
        // removed line. From two lines it gives "1" and the header stays; from one line it gives
        // "0" and the header is deleted.
        if (getSqlValue(QStringLiteral("select count(*) from %1 where gl_djh=?1").arg(t.lines), {p(djh)}) ==
            QLatin1String("0")) {
            execSql(QStringLiteral("delete from %1 where gl_djh=?1 and %2=0").arg(t.header, t.status), {p(djh)});
            headerGone = true;
        } else if (afterLineKept) {
            // This runs before the commit, so an exception from it keeps the line's deletion from
            // being committed.
            afterLineKept(djh);
        }
        tr.commit();
        // Tells the caller whether the whole document went or just a line of it.
        return headerGone;
    };
    r.changeDate = [tablesOf, listQuery, listDate](QString& djh) {
        QString newDjh, newDate;
        // The old date is read from the list's current row, so the list must stand on the document
        // djh names. A cancelled question leaves both the database and djh untouched.
        if (!kcdbui::askNewDate(djh, DM().Q(listQuery).fieldByName(listDate).asString(), newDjh, newDate))
            return false;
        renameDocument(tablesOf(djh), djh, newDjh, newDate);
        // djh is also an output: it takes the new number only after the rename has committed, so
        // the caller can go on with the document under it.
        djh = newDjh;
        return true;
    };
}

void runOnPending(const std::function<void()>& show, const QString& pendingKind, const QString& entryKind,
                  const QString& mode, const QString& lineQuery)
{
    // djKind, editMode and selGSn are globals through which the dialog learns what it works on, so
    // they must be set before show() is called.
    djKind = pendingKind;
    if (!lineQuery.isEmpty()) {
        editMode = mode;
        // Takes the goods from the line query's current row, which must be the line the operator
        // means to edit.
        selGSn = DM().Q(lineQuery).fieldByName(QStringLiteral("g_sn")).asString();
    }
    show();
    // The kind is set to entryKind, not put back to what it was before, so the caller must pass
    // the kind its entry tab works under.
    djKind = entryKind;
    if (!lineQuery.isEmpty()) {
        editMode.clear();
        selGSn.clear();
    }
}

// ---------------------------------------------------------------- query tab

void applyPeriodPreset(int preset, ui::DateEdit* date1, ui::DateEdit* date2)
{
    QDate from, to;
    kcdbui::periodPresetDates(preset, from, to);
    date1->setDate(from);
    date2->setDate(to);
}

void QueryTab::build(ui::BaseForm* form, QWidget* tab, const QueryTabSpec& spec, const QueryHandlers& h,
                     const std::function<void(QHBoxLayout*)>& afterPeriod)
{
    using kcdbui::addButton;
    m_form = form;
    // The spec is copied because searching, printing and opening look up their query names in it
    // long after this call.
    m_spec = spec;
    auto* lay = new QVBoxLayout(tab);
    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(spec.dateCaption, tab));
    date1 = new ui::DateEdit(tab);
    date1->setObjectName(QStringLiteral("tdate1"));
    date2 = new ui::DateEdit(tab);
    date2->setObjectName(QStringLiteral("tdate2"));
    if (spec.wideDates) {
        date1->setMinimumWidth(110);
        date2->setMinimumWidth(110);
    }
    tools->addWidget(date1);
    tools->addWidget(new QLabel(QStringLiteral("至"), tab));
    tools->addWidget(date2);
    tools->addWidget(kcdbui::periodMenuButton(form, tab, h.preset));
    if (afterPeriod)
        afterPeriod(tools);
    btnSearch = addButton(tab, tools, spec.searchName, QStringLiteral("查询(F2)"));
    group = new QButtonGroup(tab);
    const QStringList names = {QStringLiteral("单据表"), QStringLiteral("汇总表"), QStringLiteral("明细表")};
    for (int i = 0; i < 3; ++i) {
        radio[i] = new QRadioButton(names[i], tab);
        // The button id is also the view number, the page index in the stack and the index into
        // the spec's arrays, so the order of names, pages and queries must stay the same.
        group->addButton(radio[i], i);
        tools->addWidget(radio[i]);
    }
    // Matches the initial view number 0. Checking a button from code does not emit idClicked, so
    // no view change is triggered.
    radio[0]->setChecked(true);
    btnCx = addButton(tab, tools, QStringLiteral("btnCx"), QStringLiteral("高级查询"));
    btnView = addButton(tab, tools, spec.viewName, QStringLiteral("查看单据"));
    btnExport = addButton(tab, tools, spec.exportName, QStringLiteral("导出"));
    btnPrin = addButton(tab, tools, spec.prinName, QStringLiteral("打印"));
    btnUnCheck = addButton(tab, tools, spec.unCheckName, QStringLiteral("取消审核"));
    btnExit = addButton(tab, tools, spec.exitName, QStringLiteral("退出"));
    tools->addStretch();
    lay->addLayout(tools);

    views = new QStackedWidget(tab);
    for (int v = 0; v < 3; ++v) {
        auto* page = new QWidget(views);
        auto* pl = new QVBoxLayout(page);
        pl->setContentsMargins(0, 0, 0, 0);
        grid[v] = kcdbui::makeGrid(page, QStringLiteral("cxGridView%1").arg(v + 1), spec.grids[v]);
        pl->addWidget(grid[v], 3);
        // The goods lines and document lines sit below views 0 and 1; view 2 lists lines itself,
        // and detail and lines have just two elements, so index 2 would run past their end.
        if (v < 2) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(spec.detailCaptions[v], page));
            detail[v] = new QLabel(page);
            row->addWidget(detail[v]);
            row->addStretch();
            pl->addLayout(row);
            lines[v] = kcdbui::makeGrid(page, QStringLiteral("cxGridLines%1").arg(v + 1), spec.lines[v]);
            pl->addWidget(lines[v], 2);
            // The handler is chosen by v while connecting and copied into the lambda: view 0 gets
            // docRowChanged, view 1 goodsRowChanged.
            QObject::connect(grid[v], &ui::DataGrid::currentRowChanged, form,
                             [form, f = v == 0 ? h.docRowChanged : h.goodsRowChanged] { form->run(f); });
        }
        views->addWidget(page);
    }
    lay->addWidget(views, 1);

    // A row of a single document opens it: the document view, the lines of a goods, the line view.
    for (ui::DataGrid* g : {grid[0], lines[1], grid[2]})
        QObject::connect(g, &ui::DataGrid::rowDoubleClicked, form, [form, h] { form->run(h.open); });
    // A click calls the window's setView handler, not the method of this class; the page changes
    // when that handler calls QueryTab::setView.
    QObject::connect(group, &QButtonGroup::idClicked, form, [form, h](int id) { form->run([h, id] { h.setView(id); }); });
    QObject::connect(btnSearch, &QPushButton::clicked, form, [form, h] { form->run(h.search); });
    QObject::connect(btnCx, &QPushButton::clicked, form, [form, h] { form->run(h.cx); });
    QObject::connect(btnView, &QPushButton::clicked, form, [form, h] { form->run(h.open); });
    QObject::connect(btnExport, &QPushButton::clicked, form, [form, h] { form->run(h.exportList); });
    QObject::connect(btnPrin, &QPushButton::clicked, form, [form, h] { form->run(h.print); });
    QObject::connect(btnUnCheck, &QPushButton::clicked, form, [form, h] { form->run(h.unCheck); });
    QObject::connect(btnExit, &QPushButton::clicked, form, &QDialog::close);
}

// The view must be 0 to 2, as it indexes the arrays unchecked. Switching runs no search, so the
// page shows what its grid last held.
void QueryTab::setView(int view)
{
    m_view = view;
    radio[view]->setChecked(true);
    views->setCurrentIndex(view);
}

void QueryTab::setPeriodPreset(int preset) { applyPeriodPreset(preset, date1, date2); }

void QueryTab::search()
{
    db::Params ps;
    // querySql fills ps while it builds the text, so the statement must be made before the query
    // is opened with both.
    const QString sql = querySql(m_view, ps);
    auto& d = q(m_spec.viewQueries[m_view]);
    openQuerySql(d, sql, ps);
    // The grid is attached once its query is open, and the lines are refreshed after that, since
    // they depend on the list's current row.
    grid[m_view]->setDataSet(&d);
    if (m_view == 0)
        showDocLines();
    else if (m_view == 1)
        showGoodsLines();
}

void QueryTab::showDocLines()
{
    auto& l = q(m_spec.lineQueries[0]);
    const QString djh = rowDjh(q(m_spec.viewQueries[0]));
    detail[0]->setText(djh);
    if (djh.isEmpty()) {
        // The grid is detached before its query is closed, so lines of an earlier document do not
        // stay on screen when the list has no current row.
        lines[0]->setDataSet(nullptr);
        l.close();
        return;
    }
    openDocLines(l, djh);
    lines[0]->setDataSet(&l);
}

void QueryTab::showGoodsLines()
{
    auto& up = q(m_spec.viewQueries[1]);
    auto& l = q(m_spec.lineQueries[1]);
    if (!up.active() || up.isEmpty()) {
        detail[1]->clear();
        lines[1]->setDataSet(nullptr);
        l.close();
        return;
    }
    detail[1]->setText(up.fieldByName(QStringLiteral("g_name")).asString());
    db::Params ps;
    // The lines are fetched by g_sn, while the label above shows g_name, which serves for display
    // alone.
    const QString sql = goodsLinesSql(up.fieldByName(QStringLiteral("g_sn")).asString(), ps);
    openQuerySql(l, sql, ps);
    lines[1]->setDataSet(&l);
}

void QueryTab::openCurrent()
{
    // The number may come from another query than the view's own: a goods total covers several
    // documents, so there it can be read from the lines below. Whichever query is named must have
    // a gl_djh field.
    const QString djh = rowDjh(q(m_spec.openQueries[m_view]));
    if (!djh.isEmpty())
        showDocument(djh);
}

void QueryTab::exportCurrent()
{
    auto& d = q(m_spec.viewQueries[m_view]);
    if (d.active() && !d.isEmpty())
        grid[m_view]->exportToExcel();
}

void QueryTab::printList(const QString& title, const QList<report::ListColumn>& cols)
{
    const QString set = QStringLiteral("frxDBDataset1");
    report::Report rep;
    // The data set name given to the layout must equal the one passed to setDataSet, and [date1]
    // and [date2] in the heading are filled by the two variables of those names.
    rep.setTemplate(report::makeListLayout(title, cols, set, true, QStringLiteral("统计日期：[date1]至[date2]")));
    rep.setVariable(QStringLiteral("date1"), date1->text());
    rep.setVariable(QStringLiteral("date2"), date2->text());
    rep.setDataSet(set, &q(m_spec.viewQueries[m_view]));
    rep.showPreview(m_form);
}

void QueryTab::unAuditCurrent()
{
    // The summary and line views show several documents per row or lines of one:
    // only the document view names the document to reverse.
    if (m_view != 0) {
        ui::showMsg(QStringLiteral("取消审核操作只能在“单据表”进行。"));
        return;
    }
    const QString djh = rowDjh(q(m_spec.viewQueries[0]));
    if (djh.isEmpty())
        return;
    unAudit(djh);
    // Searches again so the list shows the state after the reversal; an exception from unAudit
    // skips this and leaves the list as it was.
    search();
}

} // namespace stockdoc
