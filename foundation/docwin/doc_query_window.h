#pragma once
#include "foundation/period.h"
#include "platform/db/database.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

#include <QColor>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
namespace ui { class DateEdit; }

namespace docwin {

class DocSearchDialog;

// Column helpers for the sides' specs.
namespace cols {
inline constexpr const char* kMoney = "0.00";
inline constexpr const char* kQty = "0.##";
ui::ColumnSpec text(const char* field, const QString& caption, ui::Summary summary = ui::Summary::None);
ui::ColumnSpec number(const char* field, const QString& caption, const char* format,
                      ui::Summary summary = ui::Summary::None);
ui::ColumnSpec wide(ui::ColumnSpec c, int width);
// The goods summary of both queries (Q_GoodsHZ, Q_GXsHZ); a name width of 0 keeps the default.
QList<ui::ColumnSpec> goodsSummary(int nameWidth = 0);
} // namespace cols

// What one side's document query lists and says.
struct DocQueryWindowSpec {
    QString objectName;                   // "TF_Jthcx"
    QString caption;                      // "进退货查询"
    QString keyCaption;                   // "按供货商/单据号/单据备注查询："
    QString keyHint;                      // tool tip of the key box
    QList<QPair<QString, QString>> filters;   // 数据过滤: caption, type
    // Kinds of a ledger row when no type filter is set: a condition on the kind column %1.
    QString allKindsCondition;
    // A fourth view of the side's own (a radio button after 明细表; the side adds its panel).
    QString extraViewName, extraViewCaption;
    // The side's buttons after 整单退货: object name, caption.
    QList<QPair<QString, QString>> sideButtons;

    // Grids and the shared queries they show.
    QList<ui::ColumnSpec> docColumns, lineColumns, summaryColumns, goodsRowColumns, detailColumns;
    QString docQuery, lineQuery, summaryQuery, goodsRowQuery, detailQuery;
    QString docHint;                      // tool tip of the document table
    QString goodsRowsCaption;             // above the summary's lower list
    bool lineRowOpensDocument = false;    // a double-click on a line of the document views it
    // The document lines of a number (bound as ?1).
    QString linesSql;
    // Fields of the document table: number, party name, returned-whole flag.
    QString numberField, partyNameField, returnedField;

    // Payment or collection of one document.
    QString payWindow;                    // "TF_Yfkgl_Fk"
    const QString* paySetting = nullptr;  // the setting that offers it (csBarunique, ...)
    QString payMenuCaption;               // "单据付款(&Y)"
    QString payOnlyInDocuments;           // "付款只能在“单据表”进行！"
    bool (*unAudit)(const QString& number) = nullptr;

    QString exportDocsCaption;            // "采购单据表(&Y)"
    QString exportGoodsRowsCaption;       // "商品采购明细表(&Z)"

    // Activation clears the type filter / the advanced conditions.
    bool typeFilterPerShowing = true;
    bool advancedPerShowing = false;
    QString openFrom;                     // set for the advanced search: "cgth_zdth"
    // Closed at closing; the return window's line query is reopened.
    QStringList closedQueries;
    QString returnLineQuery;              // "Q_Thsp"
};

// A document query of either side: the audited documents and returns of a period, as
// a document table with the lines of the current document, a goods summary with the
// ledger rows of the current goods, or a table of ledger rows. From it a document is
// viewed, un-audited, paid or collected against, its contract shown, or returned whole.
// The side's window supplies its statements, columns rules, prints and its whole return.
class DocQueryWindow : public ui::BaseForm {
    Q_OBJECT
public:
    enum View { Djb = 0, Hzb = 1, Mxb = 2, Extra = 3 };

    DocQueryWindow(DocQueryWindowSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- searching ---
    void btnSearch2Click();
    // Lines of the current document under the document table.
    void setLinesList();
    // Ledger rows of the current goods under the summary.
    void setGoodsList();
    // Shows one view's panel and searches.
    void setView(int view);
    int view() const { return m_view; }
    // The data filter (a kind, "qk" documents with a debt, "" all); then a search.
    void dataFilter(const QString& type);
    const QString& typeFilter() const { return m_type; }
    // A quick period into the date pickers, then a search.
    void periodPreset(PeriodPreset preset);
    // The advanced search dialog; its choices narrow the searches.
    void btn_ChaZhaoClick();
    QString ckFilter() const { return m_ck; }
    QString operatorFilter() const { return m_operator; }
    QString classFilter() const { return m_class; }
    // The statements of the views with the values they bind, as the search runs them.
    virtual QString documentsSql(db::Params& ps) const = 0;
    virtual QString summarySql(db::Params& ps) const = 0;
    virtual QString detailSql(db::Params& ps) const = 0;
    // The ledger rows of one goods under the summary, by the same conditions.
    virtual QString goodsRowsSql(const QString& gSn, db::Params& ps) const = 0;

    // --- actions ---
    // The number on the current row of the shown view; "" when its grid has no rows.
    QString currentDjh() const;
    virtual void btn_ChaKanClick() = 0;
    virtual void btn_PrinClick() = 0;
    // The export of the shown view: the detail table at once, the others through their menu.
    void btn_ExportClick();
    // Writes a grid as a workbook after asking for the file; a grid without rows is skipped.
    bool exportGridView(ui::DataGrid* grid);
    void btn_UnChkClick();
    virtual void btn_ZdthClick() = 0;
    // Payment or collection of the current document through the side's dialog.
    void payDocument();
    void btnRHtClick();
    // Enables the right-click items of the document table.
    virtual void updatePopupMenus();

    // Colour of a cell of the document table (data-set row, field); invalid for the default.
    QColor docCellColor(int row, const QString& field) const;

    const DocQueryWindowSpec& spec() const { return m_spec; }

    ui::DateEdit* tdate1;
    ui::DateEdit* tdate2;
    QToolButton* btnMenu;
    QMenu* PopupMenu_Date;
    QLineEdit* tchkKey;
    QToolButton* btn_Filter;
    QMenu* PopupMenu_Filter;
    QRadioButton* rDjb;
    QRadioButton* rHzb;
    QRadioButton* rMxb;
    QRadioButton* rExtra = nullptr;
    QPushButton* btnSearch2;
    QPushButton* btn_ChaKan;
    QPushButton* btn_UnChk;
    QPushButton* btn_Zdth;
    QList<QPushButton*> sideButtons;
    QPushButton* btn_ChaZhao;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    QPushButton* btn_Exit;
    QMenu* PopupMenu_Export1;   // document table and its lines
    QMenu* PopupMenu_Export2;   // summary and its lower list

    QFrame* RzPanel_Djb;
    QFrame* RzPanel_Hzb;
    QFrame* RzPanel_Mxb;
    ui::DataGrid* cxGrid2View;   // documents
    QLabel* labDjxx;
    ui::DataGrid* cxGrid3View;   // lines of the current document
    ui::DataGrid* cxGrid4View;   // goods summary
    QLabel* labSpxx;
    ui::DataGrid* cxGrid1View;   // ledger rows of the current goods
    ui::DataGrid* cxGrid5View;   // ledger rows

    QMenu* PopupMenu1;   // on the document table
    QAction* btnRUnChk;
    QAction* btnRZdth;
    QAction* btnRSk;
    QAction* btnRHt;

protected:
    // The side's kept advanced search dialog.
    virtual DocSearchDialog* searchDialog() = 0;
    // After the advanced search dialog closed, whatever its answer.
    virtual void afterSearchDialog() {}
    // Activation: the side's own state before the search, and its rights.
    virtual void resetSide() {}
    virtual void enableActions() = 0;
    // Columns and buttons by the settings and rights, after the activation's search.
    virtual void applyColumns() = 0;
    // Searches the side's own view.
    virtual void openExtraView() {}
    // Adds the side's own view panel (hidden) below the others.
    void addExtraPanel(QFrame* panel);
    // Opens a shared query and refreshes every grid showing it.
    void openAndShow(db::DataSet& ds, const QString& sql, const db::Params& ps);
    void refreshGridsOn(db::DataSet& ds);
    // Re-reads the document table after a change of one of its documents.
    void reloadDocuments();

    // Parts the side's statements share.
    QString bindingCondition(const QString& alias) const;
    QString typeCondition(const QString& column) const;
    // The key as typed, sanitised the way stored names and notes were.
    QString searchKey() const;
    // The values the statement names: :k, :d1, :d2, :t, :ck, :an, :gc, :asn.
    db::Params bindValues(const QString& sql, const QString& key, const QString& d2, const QString& cls) const;

    // Shows or hides fields of grids.
    static void showColumns(std::initializer_list<ui::DataGrid*> grids, std::initializer_list<const char*> fields,
                            bool on);

    int m_view = Djb;
    QString m_type;
    QString m_ck;
    QString m_operator;
    QString m_class;

private:
    void buildGrids();
    void buildMenus();
    QVBoxLayout* m_root;
    QFrame* m_extraPanel = nullptr;
    DocQueryWindowSpec m_spec;
};

} // namespace docwin
