#pragma once
#include "foundation/docwin/close_query.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace stockdoc {

// What a stock document's goods picker shows and where it keeps its lists.
struct GoodsPickerSpec {
    QString objectName;
    QString title;
    // The stock-take layout: the goods list and the basket side by side in group boxes,
    // with hints under the search and 加入所选商品(F8).
    bool sideBySide = false;
    QString searchName = QStringLiteral("tSearch");
    bool namedGrids = true;              // cxGrid1 .. cxGrid3
    bool multiSelect = false;            // several goods added at once
    bool menus = false;                  // right-click menus on the goods and the basket
    QList<ui::ColumnSpec> goodsColumns;
    QList<ui::ColumnSpec> basketColumns;
    QString basketCaption;               // above the basket
    const char* goodsQueries[2];         // the whole list, the class chosen in the tree
    const char* basketQuery;
    // The goods of the warehouse ?1 the document may take; the orders of the two lists.
    QString goodsSql;
    QString goodsOrder[2];
    QString basketOrder;                 // "a.id" or "a.id desc"
    QString modiMode;                    // editMode of a basket row in the line dialog
    docwin::OnFailure onCloseFailure = docwin::OnFailure::Close;
    QString closeQuestion;               // asked when the basket is left unsaved ("" the default)
};

// The goods picker of a stock document: goods of the document's warehouse (all of them,
// or the class chosen in the tree) into the operator's basket (jxc_tempspxf), which
// 确定(F5) turns into the document's lines. The document supplies how goods are added
// and how the basket is saved.
class GoodsPickerDialog : public ui::BaseForm {
public:
    GoodsPickerDialog(const GoodsPickerSpec& spec, QWidget* parent);

    void formActivate() override;
    bool formCloseQuery() override;

    void openGoods1();
    void openGoods2();
    void openBasket();
    void hcjSx();
    // 加入所选商品: the focused goods (or the selected ones) into the basket.
    virtual void btnAddSelectedClick() = 0;
    // Double-click with csTmzdsc on: the focused goods at once.
    virtual void autoSelect() = 0;
    void btnModiClick();
    void btnDeleClick();
    void btnDeleAllClick();
    virtual void btnOKClick() = 0;

    ui::DataGrid* goodsGrid() const;   // the visible goods grid
    ui::DataGrid* goods1() const { return m_goods1; }
    ui::DataGrid* goods2() const { return m_goods2; }
    ui::DataGrid* basket() const { return m_basket; }
    QLineEdit* tSearch() const { return m_search; }
    QLabel* searchLabel() const { return m_searchLabel; }
    QTabWidget* tabs() const { return m_tabs; }
    QTreeWidget* tree() const { return m_tree; }

protected:
    // The warehouse whose goods are offered.
    virtual QString warehouse() const = 0;
    // The line dialog on the basket row (editMode and selGSn set).
    virtual void showLineDialog() = 0;
    // The basket's data set.
    db::DataSet& basketData() const;

    GoodsPickerSpec m_spec;
    QString m_ck;
    QLabel* m_searchLabel;
    QLineEdit* m_search;
    QTabWidget* m_tabs;
    QTreeWidget* m_tree;
    ui::DataGrid* m_goods1;
    ui::DataGrid* m_goods2;
    ui::DataGrid* m_basket;
};

} // namespace stockdoc
