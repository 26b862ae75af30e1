#pragma once
#include "foundation/docwin/doc_number.h"
#include "foundation/docwin/line_grid.h"
#include "foundation/docwin/party_panel.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/docwin/scan_panel.h"
#include "platform/db/database.h"
#include "platform/report/listlayout.h"
#include "platform/ui/baseform.h"

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
namespace report { class Report; }
namespace ui {
class ComboBoxSn;
class DataGrid;
class DateEdit;
} // namespace ui

namespace docwin {

// A query of the audited lists whose shared conditions (period, warehouse, key) go
// where "{f}" stands, on the aliases of its header, warehouse and party tables.
struct FilteredSql {
    QString sql;
    QString head, warehouse, party;
};

// A list print of the audited tab.
struct StockListReport {
    QString title;
    QList<report::ListColumn> columns;
    bool periodSubtitle = true;   // "查询日期：[date1]至[date2]"
};

// The goods columns of the audited lists: number, name, unit, author, publisher.
QList<ui::ColumnSpec> stockGoodsColumns();

// What one side's goods receipt or issue window works on and says. Most names follow
// from a few tags: the document ("rk": jxc_rkd, jxc_rksp, rk_sl, rk_rq, Q_Rksp, "RK"),
// the party ("ghs": jxc_ghsxx, ghs_name, Q_Ghsxx, the controls tghs, panelGhs, ...)
// and the source documents waited for ("Jh": Q_Jhd, Q_Jhsp2, cxGridJhd, labJhd).
struct StockDocSpec {
    QString objectName;     // "TF_Cgrk"
    QString word;           // "入库": in captions and messages
    QString doc;            // "rk"
    QString party;          // "ghs"
    QString partyTag;       // "Ghs": the party controls' names
    QString partyWord;      // "供货商"
    QString partyCaption;   // "供货商：" beside the party box
    QString source;         // "Jh"
    QString kind;           // "cgjh": djKind and editMode of the entry; "…sh" on the pending tab
    QString right;          // rights column: qx::cggl
    int othersUnAuditRight = 0;
    const bool* moneyRight = nullptr;   // may see the source documents' amounts
    QString keyBox3, keyBox4;           // the audited and waiting tabs' key boxes: "tkey3", "tkey4"
    // Entry lines: the source number column and the query joining the goods.
    ui::ColumnSpec sourceColumn;
    QString entryLinesSql;
    // The party panel.
    QList<ui::ColumnSpec> partyColumns;
    QStringList partyFilterFields;
    bool partyFilterFocusFirst = false;    // the filter puts the cursor on the first row
    bool partyBoxCharFilter = false;       // the party box refuses the characters SQL dislikes
    QString (*defaultPartyName)() = nullptr;
    QString (*defaultPartySn)() = nullptr;
    void (*openParties)() = nullptr;
    QString* chosenParty = nullptr;        // selGhsSn / selKhSn
    // Print: the stored header with ck_name, u_name (and the party's name); its auditor
    // prints as chkName.
    QString printHeadSql;
    QString printPartySql;                 // the party's row by its number
    QList<QPair<QString, QString>> printPartyVariables;   // variable, column of printPartySql
    bool printPartyName = false;                          // khName from the document
    QString scanNotFound;                  // no open source line carries the barcode
    // Postings.
    void (*insertLine)(const QString& number, const QString& gSn, double sl, const QString& source, qint64 sourceLine) = nullptr;
    QString (*checkDocument)(const QString& number) = nullptr;
    QString (*cancelledRefusal)(const QString& number) = nullptr;
    void (*unCheckDocument)(const QString& number) = nullptr;
    void (*recount)(const QString& number) = nullptr;
    void (*deletePending)(const QString& number) = nullptr;
    bool (*deletePendingLine)(qint64 lineId, const QString& number) = nullptr;
    QString (*cancelRest)(const QString& source) = nullptr;
    void (*takeWhole)(const QString& number, const QString& source, bool replaceDrafts) = nullptr;
    // Pending tab: whose filter panel it has, and whether its list menu prints.
    PartyKind pendingParty = PartyKind::Supplier;
    bool pendingPrintMenu = true;
    QString pendingLinesSql;
    // Audited tab.
    QString detailCaption;                 // a caption before the focused document's label, if any
    // The quantity of the source line ("jh_sl" 进货数量), and the summary's quantity
    // columns between the stock and the note.
    ui::ColumnSpec soldColumn;
    QList<ui::ColumnSpec> sumQuantityColumns;
    QString sumLinesUnitCaption = QStringLiteral("单位");
    bool listWarehouse = false;   // the detail list shows the warehouse after the date
    FilteredSql docSql, sumSql, sumLinesSql, listSql;
    QString docLinesSql;
    StockListReport reports[3];
    // Waiting tab.
    QString waitingDateCaption = QStringLiteral("开单日期：");
    QString waitingKeyCaption;
    QList<ui::ColumnSpec> waitingColumns, waitingLineColumns;
    QStringList waitingMoneyFields, waitingLineMoneyFields;
    QString sourceNumberField;             // "j_sn", "gl_djh"
    QString waitingLabel;                  // "%1" number, "%2" party name
    QString waitingLinesSql;
    bool waitingEmptyClears = true;        // an empty line list also clears the label
    QString cancelQuestion;
    // The whole take selects the source's warehouse and staff by name; an unknown name
    // leaves the box without a choice (true) or as it was (false).
    bool wholeTakeClearsUnknown = true;
};

// The goods receipt and goods issue window: tab one enters a new document (drafts in
// the line table under the window's number and the operator's name; the save writes
// the header), tab two edits and audits the pending ones, tab three lists the audited
// ones and un-audits them, tab four lists the source documents still waiting, to take
// one whole into tab one or to cancel what will not move.
class StockDocWindow : public ui::BaseForm {
    Q_OBJECT
public:
    StockDocWindow(StockDocSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    const StockDocSpec& spec() const { return m_spec; }

    // --- the document being entered ---
    void btnAddClick();            // 商品添加(F2)
    void btnModiClick();
    void btnDelClick();
    // Saves; false when a check refused or the operator said No.
    bool btnOKClick();
    void btnPrin_WClick();         // 打印单据
    void btnPrin_XClick();         // 预览单据
    void tSptmKeyDown(int key = Qt::Key_Return);   // Enter in the barcode box
    void dateCgChange();
    void toggleTmPanel();
    // Party panel.
    void partyKeyUp();
    void btnSelePartyClick();
    void partyKeyChange();
    void btnPartyOKClick();
    void btnPartyExitClick();

    // Operations the dialogs and the other tabs use.
    // Audits a document; its refusal is shown. True when nothing refused.
    bool checkDj(const QString& number);
    // Reloads the entry grid with the operator's lines of the number; true when any.
    bool openGridViewData(const QString& number);
    // Totals of the entry lines, and the lock of warehouse and party while there are lines.
    void updateBottomJe();
    // Recounts the focused pending document.
    void updateCheckShdjYfje();
    void show_Add_Form();
    // Loads the side's template and its variables: flag "1" from the window, otherwise
    // from the stored document.
    void setPrinPara(const QString& number, const QString& flag, bool print);

    QString number() const;
    void setNumber(const QString& number);
    // Replaces the number when another operator holds lines under it.
    void ensureOwnNumber();
    QString dateText() const;
    QString warehouseSn() const;
    int lineCount() const;
    void showLineButtons(bool on);

    // --- pending documents ---
    void btnSearchChkClick();
    void setShspList();
    void btn_ChakanClick();
    void btn_DeleClick();
    void btn_CheckClick();     // 审核全部
    void btnRCheckClick();     // 单据审核(&W)
    void btn_PrinClick();
    void btn_ExportClick();
    void btnShAddClick();      // 新增商品
    void btnShModiClick();     // 修改商品
    void btnShDeleClick();     // 删除商品

    // --- audited documents ---
    void setQueryView(int view);   // 0 单据表, 1 汇总表, 2 明细表
    int queryView() const { return m_view; }
    void btnSearch3Click();
    void setDocLines();            // lines of the focused document
    void setGoodsLines();          // lines of the focused goods of the summary
    void btnView3Click();
    void btnPrin3Click();
    void btnExport3Click();
    void btnUnCheckClick();
    // The un-audit posting after the refusals: the stock-take gate, then the reversal.
    void unCheck(const QString& number);

    // --- source documents waiting ---
    void btnSearch4Click();
    void setWaitingLines();
    void btnWhole4Click();         // 整单入库 / 整单出库
    void btn_QxckClick();
    void btnExport4Click();

    // The period presets of the date menus, for the tab shown (2 or 3).
    void setPeriod(int tab, int preset);

    static bool boundToWarehouses();

    // The side's refusals, shown by the side; the picker asks them too.
    // A scanned goods the warehouse cannot give one of.
    virtual bool scanRefused(const QString&, const QString&) { return false; }
    // Taking the source document whole from the warehouse.
    virtual bool wholeRefused(const QString&, const QString&) { return false; }

    // Controls, public for the dialogs and tests.
    QTabWidget* cxPage;
    // entry
    ui::DateEdit* dateCg;
    QLabel* jsn;
    ui::ComboBoxSn* comCk;
    QLineEdit* partyBox;
    QPushButton* btnSeleParty;
    QPushButton* btnAdd;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnPrin;
    QPushButton* btnOK;
    ui::DataGrid* cxGridView;
    QLabel* totalLabel;         // 入库数量 / 出库数量
    ui::ComboBoxSn* comUser;
    QLineEdit* tnote;
    QFrame* panelTm;
    QLineEdit* tSptm;
    QAction* actModiAfterTm;    // 添加完商品后打开修改窗口(&Z)
    QFrame* panelParty;
    QLineEdit* tkeyParty;
    ui::DataGrid* cxGridPartyView;
    // pending
    docwin::PendingTab* pending;
    QLineEdit* tchkKey;
    ui::DataGrid* cxGrid6View;
    ui::DataGrid* cxGrid7View;
    // audited
    ui::DateEdit* tdate1;
    ui::DateEdit* tdate2;
    ui::ComboBoxSn* comCk3;
    QLineEdit* tkey3;
    QRadioButton* rbView[3];
    QStackedWidget* views3;
    ui::DataGrid* cxGridDoc;
    ui::DataGrid* cxGridDocLines;
    QLabel* labDoc;
    ui::DataGrid* cxGridSum;
    ui::DataGrid* cxGridSumLines;
    QLabel* labSum;
    ui::DataGrid* cxGridList;
    QPushButton* btnUnCheck;
    // waiting
    ui::DateEdit* tdate41;
    ui::DateEdit* tdate42;
    QLineEdit* tkey4;
    ui::DataGrid* cxGridWaiting;
    ui::DataGrid* cxGridWaitingLines;
    QLabel* labWaiting;

    // One-shot: the next activation keeps the document as it is (after the printer dialog).
    QString prinFlag = QStringLiteral("0");

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

    // The side's own steps.
    virtual void openLineDialog() = 0;    // the kept line dialog, modal
    virtual void openPicker() = 0;        // the kept picker, modal
    // An open source line: its id and its document's number.
    struct SourceLine {
        qint64 id = 0;
        QString source;
    };
    // The goods of a scanned barcode and its open source lines in the warehouse, oldest
    // first; shows why when there is none.
    virtual bool findScanned(const QString& code, const QString& ck, QString& gSn, QList<SourceLine>& lines) = 0;
    // Writes the header; returns the refusal of an audit done with the save.
    virtual QString saveDocument(bool audit, QString& saved) = 0;
    // The save leaves the audit to the window (true), which then audits the saved number.
    virtual bool auditsAfterSave() const { return false; }
    virtual void fillUsers() = 0;
    virtual void partyChosen() {}
    virtual QString waitingQuery(const QString& from, const QString& to, const QString& key, db::Params& ps) = 0;
    virtual void pendingSearch(const QString& party, const QString& key) = 0;

private:
    void buildEntryTab(QWidget* page);
    void buildPendingTab(QWidget* page);
    PendingTabSpec pendingSpec() const;
    void buildQueryTab(QWidget* page);
    void buildWaitingTab(QWidget* page);
    void fillQueryWarehouses(ui::ComboBoxSn& box);   // with "所有仓库"
    void fillPrinReport(report::Report& rep, const QString& number, const QString& flag);
    void placeTmPanel();
    void showGridMenu(const QPoint& pos);
    void tabChanged(int index);
    QString field(const char* name) const;   // field name of the document: "rk_" + name
    QString entryQuery() const;              // Q_Rksp
    QString partyQuery() const;              // Q_Ghsxx
    QString sourceQuery() const;             // Q_Jhd
    QString sourceLinesQuery() const;        // Q_Jhsp2
    QString openSql(const FilteredSql& q, const QString& filters) const;
    StockDocSpec m_spec;
    std::unique_ptr<DocNumber> m_number;
    std::unique_ptr<PartyPanel> m_party;
    std::unique_ptr<ScanPanel> m_scan;
    std::unique_ptr<LineGrid> m_lines;
    int m_view = 0;
    bool m_loading = false;
    QPoint m_dragFrom;
};

} // namespace docwin
