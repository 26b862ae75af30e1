#pragma once
// What the stock document windows (loss and overflow reports, transfers, stock-take
// sheets) build and do alike: the boxes of their entry tab, the save of a draft, the
// standard rules of their pending tab, and the query tab of single documents, goods
// totals and lines.
#include "foundation/docwin/pending_tab.h"
#include "foundation/doc_limits.h"
#include "foundation/docwin/save_checks.h"
#include "platform/db/database.h"
#include "platform/report/listlayout.h"
#include "platform/ui/datagrid.h"

#include <QString>
#include <functional>

class QComboBox;

class QBoxLayout;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QWidget;
namespace db { class DataSet; }
namespace ui { class BaseForm; class ComboBoxSn; class DateEdit; }

namespace stockdoc {

// A document kind's header and line tables, with the header's status and date columns.
struct Tables {
    QString header;   // "jxc_kcdbd"
    QString lines;    // "jxc_dbsp"
    QString status;   // "db_status"
    QString date;     // "db_dbrq"
};

// The number of the current row of a list ("" when it has none).
QString rowDjh(db::DataSet& ds);

// ---------------------------------------------------------------- entry tab

// The handlers behind the entry tab's tool bar.
struct EntryHandlers {
    std::function<void()> add, modi, dele, ok, print, preview;
};

// The entry tab's tool bar: 添加商品(F2), 修改, 删除, 保存(F5), 打印 with its print and
// preview menu, what `extra` adds, 退出(Esc), and the document number at the right.
struct EntryBar {
    QPushButton* add;
    QPushButton* modi;
    QPushButton* dele;
    QPushButton* ok;
    QPushButton* prin;
    QLabel* djh;
};
EntryBar buildEntryBar(ui::BaseForm* form, QWidget* tab, QBoxLayout* lay, const EntryHandlers& h,
                       const std::function<void(QHBoxLayout*)>& extra = {});

// The handler box with its staff-picker button (btnUserSele), appended to the row.
ui::ComboBoxSn* addUserBox(QWidget* tab, QBoxLayout* row, QToolButton** picker);
// The note row (备    注：) below the head, its box named `name`.
QLineEdit* addNoteRow(QWidget* tab, QBoxLayout* lay, const QString& name);

// Deletes the draft line `id` of the line table after the operator's confirmation;
// false when nothing was deleted.
bool deleteDraftLine(const QString& linesTable, qint64 id);
// Moves the operator's draft lines of `oldDjh` to `newDjh`.
void moveDraft(const QString& linesTable, const QString& oldDjh, const QString& newDjh);

// Asks before saving a draft: `auditAsk` when it is audited on saving, `pendingAsk`
// when it stays pending; true when the operator agreed.
bool askSave(bool auditNow, const QString& auditAsk, const QString& pendingAsk);
// A save check (docwin::checkInOrder) that a staff or warehouse box has a choice.
docwin::SaveCheck chosenCheck(const QComboBox* box, const QString& refusal);
// Writes a draft's header in one transaction, logging `logText` when it stays pending;
// audits it afterwards when auditNow. A failed audit leaves the saved header pending.
// `moveOn` (the window's fresh entry) runs once the header is saved, whatever the audit
// did: a window left on the saved number would save its header again at the next F5.
// The lines must keep the documents' bounds (doclimits), else nothing is written.
void saveDraft(doclimits::Doc doc, const QString& djh, const QString& insertSql, const db::Params& ps, bool auditNow,
               const QString& logText, const std::function<void(const QString&)>& audit,
               const std::function<void()>& moveOn);

// ---------------------------------------------------------------- pending tab

// The pending tab every stock document window starts from: no party, numbered by
// gl_djh, audited one at a time from the list's menu.
docwin::PendingTabSpec pendingSpec(const QString& listQuery, const QString& lineQuery, const QString& docWord,
                                   const QString& keyCaption);

// The rules of a pending tab every stock document shares: deleting a pending document
// (its lines stay when an audited document has the same number), deleting a line (the
// header goes with the last line, `afterLineKept` runs otherwise, inside the
// transaction), and moving a pending document to a new date and number.
// `tablesOf` gives the tables of a number; `listQuery` holds the pending list, its
// current row's date in `listDate`.
void installDocumentRules(docwin::PendingTab::Rules& r, std::function<Tables(const QString& djh)> tablesOf,
                          const QString& listQuery, const QString& listDate,
                          std::function<void(const QString& djh)> afterLineKept = {});
// Moves a pending document, header and lines, to a new number and date.
void renameDocument(const Tables& t, const QString& oldDjh, const QString& newDjh, const QString& newDate);

// Runs a dialog on a pending document: djKind is `pendingKind` meanwhile and
// `entryKind` after; with a line query, editMode is `mode` and selGSn its row's goods.
void runOnPending(const std::function<void()>& show, const QString& pendingKind, const QString& entryKind,
                  const QString& mode = QString(), const QString& lineQuery = QString());

// ---------------------------------------------------------------- query tab

// The words and names of a query tab of three views (单据表, 汇总表, 明细表).
struct QueryTabSpec {
    QString dateCaption;
    bool wideDates = false;          // the date boxes at least 110 wide
    QString searchName, viewName, exportName, prinName, unCheckName, exitName;
    QString detailCaptions[2];       // above the lines of the document and of the goods
    QList<ui::ColumnSpec> grids[3];  // the views' grids (empty: set later)
    QList<ui::ColumnSpec> lines[2];  // the lines below the first two views
    const char* viewQueries[3];      // the queries of the views
    const char* lineQueries[2];      // the queries of the lines below them
    const char* openQueries[3];      // where 查看单据 reads the number in each view
};

// The window's handlers behind the query tab's bar, radio buttons, period menu and the
// row changes of the first two views.
struct QueryHandlers {
    std::function<void()> search, cx, open, exportList, print, unCheck;
    std::function<void(int)> setView, preset;
    std::function<void()> docRowChanged, goodsRowChanged;
};

// The query tab of three views and what it does alike: searches, the lines of the
// chosen document or goods, the document shown, export, list print and un-audit.
// The window gives its statements and postings through the functions.
class QueryTab {
public:
    std::function<QString(int view, db::Params& ps)> querySql;
    std::function<QString(const QString& gSn, db::Params& ps)> goodsLinesSql;
    std::function<void(db::DataSet& ds, const QString& djh)> openDocLines;
    std::function<void(const QString& djh)> showDocument;
    std::function<void(const QString& djh)> unAudit;

    // Builds the tab's bar and views into `tab`; `afterPeriod` adds boxes after the period.
    void build(ui::BaseForm* form, QWidget* tab, const QueryTabSpec& spec, const QueryHandlers& h,
               const std::function<void(QHBoxLayout*)>& afterPeriod = {});

    int view() const { return m_view; }
    void setView(int view);
    void setPeriodPreset(int preset);
    void search();
    void showDocLines();
    void showGoodsLines();
    void openCurrent();
    void exportCurrent();
    void printList(const QString& title, const QList<report::ListColumn>& cols);
    void unAuditCurrent();

    ui::DateEdit* date1 = nullptr;
    ui::DateEdit* date2 = nullptr;
    QRadioButton* radio[3] = {};
    QButtonGroup* group = nullptr;
    QStackedWidget* views = nullptr;
    QLabel* detail[2] = {};
    ui::DataGrid* grid[3] = {};
    ui::DataGrid* lines[2] = {};
    QPushButton* btnSearch = nullptr;
    QPushButton* btnCx = nullptr;
    QPushButton* btnView = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnPrin = nullptr;
    QPushButton* btnUnCheck = nullptr;
    QPushButton* btnExit = nullptr;

private:
    ui::BaseForm* m_form = nullptr;
    QueryTabSpec m_spec;
    int m_view = 0;
};

// Sets the period boxes to a preset of the period menu.
void applyPeriodPreset(int preset, ui::DateEdit* date1, ui::DateEdit* date2);

} // namespace stockdoc
