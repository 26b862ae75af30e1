#pragma once
#include "accounts/party_cols.h"
#include "platform/db/dataset.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
#include <QVariant>

class PartyPicker;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
namespace report { struct ListColumn; }
namespace ui { class DateEdit; }

namespace wlzw {
// A grid column of the statement windows: numeric when it has a format.
ui::ColumnSpec col(const char* field, const QString& caption, const char* format = "",
                   ui::Summary summary = ui::Summary::None);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption);
} // namespace wlzw

// What the customer and supplier statements differ in on their first tab.
struct WlzwKind : PartyCols {
    QString windowName, caption, docsTab;
    QString partyLabel, partyBox, partyCaption;
    QString docsQuery, linesQuery;
    QString yfCaption, sfCaption, hkCaption, typeField, typeCaption;
    QString yfField, bzfField, yffsField;   // freight, packing, who pays
    QString skButton, skPopup, skDialog, skRefuse;
    QString firstWarehouse, secondWarehouse;   // line caption: 出货/入货 of the two kinds
    QList<QPair<QString, QString>> filterMenu, filterPopup;   // caption, filter
    QString statementTemplate, statementSet, statementTitle, feeTitle;
    // The fee summary's documents: table, column prefix, date column, and the quantity
    // of a document's goods lines ("a" the document).
    QString feeDocs, feePrefix, feeDate, feeLineQty;

    static const WlzwKind& kh();
    static const WlzwKind& ghs();
};

// The statement window of one side: its first tab lists the audited documents of
// one party or of all in a period, with what is due, paid and outstanding on each,
// the goods lines of the chosen one, and takes money against a document through the
// collect or pay dialog; a second mode sums freight and packing per party. The
// customer and supplier windows add their own analysis tabs.
class WlzwForm : public ui::BaseForm {
    Q_OBJECT
public:
    WlzwForm(const WlzwKind& kind, QWidget* parent);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- documents tab ---
    void btnSearchClick();
    // "单据表" (false) or "费用汇总表" (true), then a search.
    void setFeeMode(bool fee);
    bool feeMode() const;
    // The goods lines of the current document; closed when the list shows no row.
    void loadLines();
    // "" all, "1" / "2" the first / second kind of document, "qk" with a debt, "yh" with a discount.
    void dataFilter(const QString& filter);
    void btn_ChaKanClick();
    void btn_SkClick();
    void btn_PrinClick();
    void btn_ExportClick();
    // The ledger balance the statement prints for the period's end (one party or all).
    QString statementBalance() const;
    // The "all parties" balance at the end of a day (?1 side, ?2 statementBalanceBound(end)).
    static QString statementBalanceSql(const QString& end);
    static QString statementBalanceBound(const QString& end);
    // The fee summary's statement, narrowed to the party :p and to the number key :k when
    // those are given; the period is :d1 .. :d2.
    QString feeSql(bool party, bool key) const;
    // The number on the current row of the list; "" when it shows none.
    QString currentDjh() const;

    // --- shared by the tabs ---
    // A period menu entry: the dates of the tab the menu serves, then its search.
    void periodPreset(int preset);
    // F2: the search of the active tab.
    void searchActiveTab();
    // Shows the party picker under a name box, filtered by its text as it is typed; the
    // "…" beside the box lists every party, so another can be picked over the one named.
    void showPicker(QLineEdit* box, bool byText = true);
    void btnPickerOKClick();
    bool pickerVisible() const;
    void hidePicker();
    void chkAllClick();

    const WlzwKind& kind() const { return m_kind; }
    QColor docCellColor(int row, const QString& field) const;

    QTabWidget* pcMain;
    QWidget* tabDocs;
    ui::DateEdit* tdate1;
    ui::DateEdit* tdate2;
    QLineEdit* tName;
    QLineEdit* tKey;
    QGroupBox* gbMode;
    QRadioButton* rDjb;
    QRadioButton* rFyhz;
    QPushButton* btnSearch;
    QPushButton* btn_ChaKan;
    QPushButton* btn_Sk;
    QPushButton* btn_Export;
    QPushButton* btn_Prin;
    QToolButton* btn_Filter;
    QPushButton* btn_Exit;
    QFrame* RzPanel_Dj;
    QFrame* RzPanel_Fy;
    ui::DataGrid* cxGridDj;       // documents
    QLabel* labDjxx;
    ui::DataGrid* cxGridDjList;   // goods lines of the current document
    ui::DataGrid* cxGridFy;       // freight and packing per party
    PartyPicker* picker;
    QCheckBox* chkAll = nullptr;  // 查询全部客户 (customers only)
    QMenu* PopupMenu1;
    QAction* popView;
    QAction* popSk;
    QMenu* popFilter;
    QAction* popExport;

protected:
    db::DataSet& q(const QString& name) const;
    QString& partySn() const;
    // The name box of the active tab (the picker writes there); null when the tab has none.
    virtual QLineEdit* activeNameBox() const;
    // A tab after the first: its search, its period, what a picked party does there.
    virtual void searchTab(int tab);
    virtual bool setTabPeriod(int tab, const QDate& from, const QDate& to);
    virtual void partyPicked(int tab);
    // The column rules of the documents tab, applied at activation.
    virtual void applyDocColumns() = 0;
    // The statement of the list, narrowed as feeSql's.
    virtual QString docsSql(bool party, bool key) const = 0;
    virtual QString linesSql() const = 0;
    virtual QList<ui::ColumnSpec> lineColumns() const = 0;
    virtual void viewDocument(const QString& djh) = 0;
    // Words meaning "every party" in the name box.
    virtual bool meansAll(const QString& name) const;

    // " and <alias>.ck_asn contains the operator" under warehouse binding, else "".
    static QString binding(const QString& alias);
    // The join of the rows (alias rows: ledger rows or document headers) to their
    // warehouse d that binding("d") asks for, else "": a join nothing reads still costs a
    // lookup per row read.
    static QString bindingJoin(const QString& rows = QStringLiteral("l"));
    // The values a statement names, bound by name (":d1", ":n" ...).
    static db::Params bindNamed(const QString& sql, const QList<QPair<QString, QVariant>>& values);
    static QString contains(const QString& column, const QString& param);
    // How a total over the period reads the ledger: " not indexed" (one pass in its stored
    // order) when the period covers most of its dates, else "" (by the date index, which
    // costs a second read per row).
    static QString ledgerRead(const ui::DateEdit* from, const ui::DateEdit* to);
    // The grouping of such a total by ledger columns ("l.g_sn"), given how it reads the
    // ledger. Read by the date index, each column is written "+l.g_sn" so the planner sorts
    // the period's rows rather than walking a goods or party index over the whole ledger
    // for the grouping. Read in one pass there is no index to walk, and the plain columns
    // keep the sort's records small: the sorter takes a plain column selected beside it
    // once, "+l.g_sn" a second time (on a shop's year of sales a sort buffer twice the size).
    static QString groupedBy(const QString& read, const QStringList& columns);
    // A grid over a named query.
    ui::DataGrid* makeGrid(QWidget* parent, const QString& name, const QList<ui::ColumnSpec>& cols,
                           const QString& query);
    // The period button of a tab; its entries go to periodPreset.
    QToolButton* periodButton(QWidget* parent);
    // Writes the rows a grid shows into a copy for printing.
    static void copyShownRows(ui::DataGrid* grid, db::DataSet& out);
    // Exports a grid when it shows rows.
    static void exportGrid(ui::DataGrid* grid);
    void placePicker(QLineEdit* box);
    // Previews a list print laid out in code over a data set ("frxDBDataset1"), with
    // the variables given and, when asked, the record count under the totals.
    void printList(const QString& title, const QList<report::ListColumn>& columns, db::DataSet& rows,
                   const QString& subtitle, const QList<QPair<QString, QString>>& variables, bool landscape,
                   bool recordCount);
    // The goods summary of an analysis tab (per goods: quantity, amount, stock) over the
    // period from .. to, when it holds rows.
    void printGoodsSummary(const QString& title, db::DataSet& rows, const QString& from, const QString& to);

    QVBoxLayout* m_docsLayout = nullptr;
    // The documents list's amounts the operator may not see (set with the column rules):
    // the printed statement leaves out their columns and the balance with them.
    QStringList m_withheld;

private:
    int currentDocRow() const;
    void buildDocsTab();
    void buildMenus();

    const WlzwKind& m_kind;
    QString m_filter;
};
