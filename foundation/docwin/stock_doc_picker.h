#pragma once
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace docwin {

class StockDocWindow;

// What one side's goods picker lists and where its basket goes.
struct StockDocPickerSpec {
    QString objectName;             // "TF_Cgrk_Add"
    QString word, doc, party, kind; // as the window's: "入库", "rk", "ghs", "cgjh"
    QString listQuery, classQuery;  // the two lists' data sets
    QString classCountLabel;        // the count caption of the class list's footer
    // The open source lines' quantity columns, after number, name, unit and author.
    QList<ui::ColumnSpec> lineColumns;
    QList<ui::ColumnSpec> basketColumns;   // after number, name, unit, author, publisher
    bool boldClassTree = false;            // the chosen class shows red and bold
    void (*openClassTree)(QTreeWidget& tree) = nullptr;
    // The open source lines of the warehouse (?1) and party (?2), with the goods' name,
    // short name, barcode, author and unit; the class list adds its class.
    QString linesSql;
    QString linesOrder;
    QString sourceField;            // "j_sn", "gl_djh": the source number of a line
    QString soldField, doneField, cancelledField;   // "jh_sl", "jh_rksl", "jh_qxsl"
    // A line taken whole must not ask for more than the warehouse holds.
    QString stockRefusal;
    StockDocWindow* (*window)() = nullptr;
    void (*openLineDialog)(QWidget* parent) = nullptr;
    void (*moveBasket)(const QString& number) = nullptr;
    void (*takeWhole)(const QString& number, const QString& source, bool replaceDrafts) = nullptr;
};

// 增加商品: the open lines of the audited source documents of the document's warehouse
// and party; the chosen ones collect in the operator's basket (jxc_tempspxf: ghs_sn
// holds the source line's id, t_zp its document number) and become lines of the
// document being entered (djKind the window's kind) or of the pending document focused
// on the window's second tab (its kind with "sh").
class StockDocPicker : public ui::BaseForm {
    Q_OBJECT
public:
    StockDocPicker(StockDocPickerSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Reloads the list of the tab shown.
    void loadLists();
    void tkeyChange();
    // "加入所选商品": the selected rows directly, or the focused one through the line dialog.
    void btnAddClick();
    // A double-click on a list row (data-set row).
    void listDoubleClick(int row);
    void btnModiClick();
    void btnDelClick();
    // "确定(F5)": the basket onto the document, then closes.
    void btnOKClick();
    // "整单…": every open line of the focused row's source document, then closes.
    void btnWholeClick();

    QString targetNumber() const;

    QLineEdit* tkey;
    QTabWidget* tabs;
    QTreeWidget* tree;
    ui::DataGrid* gridAll;     // 商品清单
    ui::DataGrid* gridClass;   // 商品列表
    ui::DataGrid* gridBasket;
    QPushButton* btnWhole;

private:
    bool pendingTarget() const;
    ui::DataGrid* visibleList() const;
    void openBasket();
    void updateWholeButton();
    // The source line is in the basket or on the target document already.
    bool taken(const QString& lineId, const QString& source) const;
    // Leaves q on its current row when that line is not taken; else, with `sameGoods`,
    // moves it to the first row of the list holding the same goods whose line is not.
    // False, with the duplicate refusal shown unless quiet, when none is left.
    bool toFreeLine(db::DataSet& q, bool sameGoods, bool quiet);
    // The rows the list shows are all lines of one goods.
    bool showsOneGoods(ui::DataGrid* g) const;
    // Adds the focused row of the list shown at its open quantity (or, with `sameGoods`,
    // the next free line of its goods, see toFreeLine).
    void addDirect(bool sameGoods);
    void transfer();
    void closeLists();
    StockDocPickerSpec m_spec;
    QString m_ckSn, m_partySn;
    bool m_batch = false;   // the duplicate message was shown for this selection
};

} // namespace docwin
