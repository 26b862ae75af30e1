/*
 * Gives the stock document windows their common behaviour: three tabs, the F2, F5 and Esc keys,
 * the draft's number and the settling of unsaved lines. The constructor leaves the tab widget
 * empty, and a subclass fills it through addTabs. It must also hand over its number label with
 * takeEntryBar before setDjh, and assign m_pending before any pending-tab handler runs, because
 * those handlers forward straight to it.
 */
#include "inventory/stock_doc_window.h"
#include "foundation/numbering.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/doc_number.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "platform/ui/datagrid.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stockdoc {

DocWindow::DocWindow(const QString& objectName, const QString& title, QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    root->addWidget(m_tabs);
}

void DocWindow::addTabs(QWidget* entry, QWidget* pending, QWidget* query, const QString (&captions)[3],
                        std::function<void()> showPending, std::function<void()> showQuery)
{
    m_tabs->addTab(entry, captions[0]);
    m_tabs->addTab(pending, captions[1]);
    m_tabs->addTab(query, captions[2]);
    // Connected after the tabs are added, so the change of index that the first addTab causes
    // reaches no handler. The numbers 1 and 2 here and in bindTabKeys follow the order of the
    // addTab calls; a tab put in front would shift both.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this, showPending, showQuery](int i) {
        if (!isShowing())
            return;
        if (i == 1)
            run(showPending);
        else if (i == 2)
            run(showQuery);
    });
}

void DocWindow::bindTabKeys(std::function<void()> searchPending, std::function<void()> searchQuery,
                            std::function<void()> add, std::function<void()> save)
{
    bindKey(Qt::Key_F2, [this, searchPending, searchQuery, add] {
        // The tab is read at each key press, not at binding. Index 0 falls through to add, as does
        // -1 when there are no tabs.
        const int tab = m_tabs->currentIndex();
        tab == 1 ? searchPending() : tab == 2 ? searchQuery() : add();
    });
    bindKey(Qt::Key_F5, save);
    bindKey(Qt::Key_Escape, [this] { close(); });
}

void DocWindow::takeEntryBar(const EntryBar& bar)
{
    m_btnModi = bar.modi;
    m_btnDele = bar.dele;
    m_btnOK = bar.ok;
    m_btnPrin = bar.prin;
    m_djhLabel = bar.djh;
    showsDocNumber(m_djhLabel);
}

void DocWindow::setDjh(const QString& djh)
{
    // The number has to change before openDraft, which loads the lines of the number now held in
    // m_djh.
    m_djh = djh;
    m_djhLabel->setText(djh);
    openDraft();
}

QString DocWindow::pendingDjh() const { return m_pending->currentNumber(); }
ui::DataGrid* DocWindow::shGrid() const { return m_pending->listGrid; }
ui::DataGrid* DocWindow::shLineGrid() const { return m_pending->lineGrid; }

void DocWindow::btnSearchClick() { m_pending->search(); }
void DocWindow::btnShAddClick() { m_pending->addLines(); }
void DocWindow::btnShModiClick() { m_pending->modifyLine(); }
void DocWindow::btnShDeleClick() { m_pending->deleteLine(); }
void DocWindow::btnShViewClick() { m_pending->showDocument(); }
void DocWindow::btnShDeleDjClick() { m_pending->deleteDocument(); }
void DocWindow::btnCheckAllClick() { m_pending->auditAll(); }
void DocWindow::btnCheckOneClick() { m_pending->auditCurrent(); }
void DocWindow::btnModiDateClick() { m_pending->changeDate(); }
void DocWindow::btnShPrinClick() { m_pending->printList(); }
void DocWindow::btnShExportClick() { m_pending->exportList(); }

QString DocWindow::currentField(const char* listQuery, const char* field)
{
    auto& h = DM().Q(QString::fromLatin1(listQuery));
    // active() is asked first, so a query not opened yet gives an empty string like one without
    // rows.
    return h.active() && !h.isEmpty() ? h.fieldByName(QString::fromLatin1(field)).asString() : QString();
}

void DocWindow::editDraftLine(db::DataSet& lines, const QString& mode, const std::function<void()>& show)
{
    // editMode and selGSn hand the mode and the goods to the dialog. They are cleared as soon as
    // show returns, so show must block until the dialog has closed.
    editMode = mode;
    selGSn = lines.fieldByName(QStringLiteral("g_sn")).asString();
    show();
    editMode.clear();
    selGSn.clear();
}

bool DocWindow::settleDraft(db::DataSet& lines, const QString& headTable, const QString& linesTable,
                            const std::function<void()>& save, const QList<ui::DataGrid*>& grids,
                            const QStringList& queries)
{
    // The number column is gl_djh in both the head and the line table. The discard handler copies
    // this spec but reads m_djh when it runs, so it drops the lines of the number held at that
    // moment.
    const docwin::DocNumberSpec where{headTable, QStringLiteral("gl_djh"), linesTable, QStringLiteral("gl_djh"), {}};
    if (!docwin::settleUnsaved(this, lines, save, [this, where] { docwin::discardDrafts(where, m_djh); }))
        return false;
    // Reached only once the draft is settled; a window that stays open still needs its grids and
    // queries.
    docwin::releaseData(grids, queries);
    return true;
}

} // namespace stockdoc
