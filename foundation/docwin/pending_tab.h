#pragma once
#include "platform/report/listlayout.h"
#include "platform/ui/datagrid.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QHBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
namespace ui { class BaseForm; }

namespace docwin {

// Whose documents a pending list holds; picks the party panel's list and words.
enum class PartyKind { None, Supplier, Customer };

// The actions the pending list's right-click menu can offer.
enum class ListAction { View, Delete, Date, Audit, Print, Export };

// What a document window tells its pending tab about its documents.
struct PendingTabSpec {
    PartyKind party = PartyKind::Supplier;
    QString listQuery = QStringLiteral("Q_Shdj");   // the shared queries the tab works on
    QString lineQuery = QStringLiteral("Q_Shsp");
    QString numberField;                 // "j_sn", "gl_djh"
    QString partyNameField;              // "ghs_name", "kh_name"; shown above the lines
    QString lineHeadCaption;             // that field's caption when it is no party name ("仓库：")
    QString contractField;               // "ht_sn" when the documents carry contracts
    QString docWord;                     // "采购单", "退货单": the explanation at the bottom
    QString noteText;                    // an explanation of the window's own instead
    QList<ui::ColumnSpec> listColumns;   // Q_Shdj
    QList<ui::ColumnSpec> lineColumns;   // Q_Shsp
    QString reportTitle;                 // the list print
    QList<report::ListColumn> reportColumns;
    bool landscapeReport = true;
    bool lineButtons = true;             // "新增商品" / "修改商品" / "删除商品"
    bool lineButtonsNeedLines = false;   // enabled only while the document has lines
    // Captions that differ between windows.
    QString searchCaption = QStringLiteral("查询(F2)");
    QString keyCaption = QStringLiteral("请输入单据相关信息进行查询：");
    bool auditButton = true;             // "审核单据" beside "审核全部"
    bool dateButton = true;              // "更改日期", for documents whose date can change
    // Asked before a single audit that has no confirmation dialog (rules.auditDialog unset).
    QString auditQuestion;
    // Asked before 审核全部.
    QString auditAllQuestion =
        QStringLiteral("您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）");
    // 审核全部 shows the refusals of its gate together in one box at the end (one after
    // another, without a separator) rather than one box per document.
    bool collectAuditRefusals = false;
    // The list's right-click menu, in order, with its captions.
    QList<QPair<ListAction, QString>> listMenu = {
        {ListAction::View, QStringLiteral("查看单据(&X)")},
        {ListAction::Delete, QStringLiteral("删除单据(&Y)")},
        {ListAction::Date, QStringLiteral("更改日期(&Z)")},
        {ListAction::Audit, QStringLiteral("审核单据(&W)")},
        {ListAction::Export, QStringLiteral("导出Excel表(&E)")}};
    QString dateCaption = QStringLiteral("更改日期");
    QString lineDeleteMenuCaption = QStringLiteral("删除商品(&Z)");
    QString lineAddMenuCaption = QStringLiteral("增加商品(&X)");
};

// The "待审核…" tab shared by the document windows: a search over the pending
// documents (the list query, Q_Shdj by default), the lines of the current one (the
// line query, Q_Shsp), and the actions on them.
// The tab owns what every window does alike (questions, the audit-all loop, a line
// deletion that takes the document with its last line, list print and export, the
// party filter panel, the menus); the window supplies its own rules through `rules`.
class PendingTab : public QWidget {
    Q_OBJECT
public:
    PendingTab(ui::BaseForm* owner, PendingTabSpec spec, QWidget* parent = nullptr);

    struct Rules {
        // Opens the list query; party and key are trimmed and SQL-safe, party empty for "all".
        std::function<void(const QString& party, const QString& key)> search;
        // Opens the line query on the document's lines.
        std::function<void(const QString& number)> openLines;
        // Gate before any audit ("ok" passes; any other text is shown and refuses).
        std::function<QString(const QString& number)> auditGate;
        // Audits the current document through its confirmation dialog; without one the
        // tab asks spec.auditQuestion and audits with auditQuiet.
        std::function<void(const QString& number)> auditDialog;
        // Audits without a dialog (audit all); false when refused.
        std::function<bool(const QString& number)> auditQuiet;
        // Deletes a pending document with its lines (after the question).
        std::function<void(const QString& number)> deleteDocument;
        // Deletes one line and recomputes the header (one transaction); true when it
        // was the last line and the document went with it.
        std::function<bool(qint64 lineId, const QString& number)> deleteLine;
        // Header or date dialog on the current document; true when it changed it.
        // `number` is updated to the document's number afterwards.
        std::function<bool(QString& number)> changeDate;
        // Preview of the document.
        std::function<void(const QString& number)> view;
        // Line editing on the current document; the tab recomputes and re-searches after.
        std::function<void(const QString& number)> addLines;
        std::function<void(const QString& number)> modifyLine;
        // Header amounts after a line change (updateCheckShdjYfje).
        std::function<void(const QString& number)> afterLinesChanged;
    };
    Rules rules;

    // --- handlers, public so the window's named handlers and tests call them ---
    void search();
    void setShspList();
    void showDocument();
    void deleteDocument();
    void changeDate();
    void auditCurrent();
    void auditAll();
    void printList();
    void exportList();
    void addLines();
    void modifyLine();
    void deleteLine();
    void viewContract();
    void showPartyPanel();
    void partyPanelOk();
    void hidePartyPanel();
    bool partyPanelShown() const;
    // Puts the cursor back on a document after the list was reopened.
    void locate(const QString& number);

    QString currentNumber() const;
    bool hasRows() const;
    bool hasLines() const;

    // A further button beside the line buttons, enabled with them; its action runs on
    // the current document, after which the header is recomputed and the list re-read.
    QPushButton* addLineAction(const QString& caption, const QString& objectName,
                               std::function<void(const QString& number)> action);

    // Rights and settings: the window enables these at its activation.
    void setAuditEnabled(bool on);
    void setDateEnabled(bool on);
    void setContractVisible(bool on);

    // The "all parties" word of the filter box ("全部供货商" / "全部客户").
    QString allPartiesText() const;

    // Controls.
    QLineEdit* tPartyName;
    QPushButton* btnParty;
    QLineEdit* tchkKey;
    QPushButton* btnSearch;
    QPushButton* btnView;
    QPushButton* btnDeleteDoc;
    QPushButton* btnDate;
    QPushButton* btnAuditOne;
    QPushButton* btnAuditAll;
    QPushButton* btnPrint;
    QPushButton* btnExport;
    QPushButton* btnContract;
    QPushButton* btnExit;
    QFrame* partyPanel;
    QCheckBox* chkAllParties;
    ui::DataGrid* partyGrid;
    ui::DataGrid* listGrid;
    ui::DataGrid* lineGrid;
    QLabel* labParty;
    QPushButton* btnLineAdd;
    QPushButton* btnLineModify;
    QPushButton* btnLineDelete;
    QMenu* listMenu;
    QMenu* lineMenu;

    const PendingTabSpec& spec() const { return m_spec; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QString partyQuery() const;
    QList<QPushButton*> lineButtonList() const;
    void filterParties(const QString& text);
    void afterLineChange(const QString& number);
    ui::BaseForm* m_owner;
    PendingTabSpec m_spec;
    QHBoxLayout* m_lineBar = nullptr;
    QList<QPushButton*> m_extraLineButtons;
};

} // namespace docwin
