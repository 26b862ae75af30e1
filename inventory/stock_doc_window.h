#pragma once
#include "inventory/stock_doc_common.h"
#include "platform/ui/baseform.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace db { class DataSet; }
namespace docwin { class PendingTab; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

namespace stockdoc {

// The frame of a stock document window (loss and overflow reports, transfers,
// stock-take sheets): three tabs (the entry of a draft, the pending documents, the
// audited ones), the draft's number, date, handler, note and lines, and what the
// windows do alike with them. The window builds the tabs' contents and keeps its own
// rules and postings.
class DocWindow : public ui::BaseForm {
public:
    // State and controls, for the dialogs and tests.
    QString djh() const { return m_djh; }
    // The draft moves under another number (another operator took this one).
    void setDjh(const QString& djh);
    QString pendingDjh() const;
    QTabWidget* tabs() const { return m_tabs; }
    ui::DateEdit* dateCg() const { return m_date; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    QLineEdit* tNote() const { return m_note; }
    QLabel* labelDjh() const { return m_djhLabel; }
    QPushButton* btnOK() const { return m_btnOK; }
    QPushButton* btnModi() const { return m_btnModi; }
    QPushButton* btnDele() const { return m_btnDele; }
    QPushButton* btnPrin() const { return m_btnPrin; }
    ui::DataGrid* grid() const { return m_grid; }
    docwin::PendingTab* pending() const { return m_pending; }
    ui::DataGrid* shGrid() const;
    ui::DataGrid* shLineGrid() const;

    // --- pending tab ---
    void btnSearchClick();
    void btnShAddClick();
    void btnShModiClick();
    void btnShDeleClick();
    void btnShViewClick();
    void btnShDeleDjClick();
    void btnCheckAllClick();
    void btnCheckOneClick();
    void btnModiDateClick();
    void btnShPrinClick();
    void btnShExportClick();

protected:
    // The window with its name and caption and the tab widget, still empty.
    DocWindow(const QString& objectName, const QString& title, QWidget* parent);
    // Adds the three tabs; showing the pending or the query tab runs its handler.
    void addTabs(QWidget* entry, QWidget* pending, QWidget* query, const QString (&captions)[3],
                 std::function<void()> showPending, std::function<void()> showQuery);
    // F2 searches the pending or the query tab, or adds goods on the entry tab; F5
    // saves; Esc closes.
    void bindTabKeys(std::function<void()> searchPending, std::function<void()> searchQuery, std::function<void()> add,
                     std::function<void()> save);
    // Takes the entry tab's buttons and number label.
    void takeEntryBar(const EntryBar& bar);
    // Reloads the operator's draft lines of the current number into the entry grid.
    virtual void openDraft() = 0;
    // A field of the current row of the pending list ("" when none).
    static QString currentField(const char* listQuery, const char* field);
    // Opens the line dialog on the draft's current line: editMode `mode`, selGSn its goods.
    void editDraftLine(db::DataSet& lines, const QString& mode, const std::function<void()>& show);
    // Asks to save (`save`) or drop the draft's lines (linesTable; kept when headTable
    // holds the number saved) before the window closes, then lets go of the grids and
    // their queries. False keeps the window open.
    bool settleDraft(db::DataSet& lines, const QString& headTable, const QString& linesTable,
                     const std::function<void()>& save,
                     const QList<ui::DataGrid*>& grids, const QStringList& queries);

    QString m_djh;
    QTabWidget* m_tabs;
    ui::DateEdit* m_date = nullptr;
    ui::ComboBoxSn* m_user = nullptr;
    QLineEdit* m_note = nullptr;
    QLabel* m_djhLabel = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnModi = nullptr;
    QPushButton* m_btnDele = nullptr;
    QPushButton* m_btnPrin = nullptr;
    ui::DataGrid* m_grid = nullptr;
    docwin::PendingTab* m_pending = nullptr;
};

} // namespace stockdoc
