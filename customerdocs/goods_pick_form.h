#pragma once
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

class QBoxLayout;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
namespace db { class DataSet; }

// The goods pickers of the loan and quotation windows: the goods of every class
// (page 商品清单) or of the class chosen in the tree (page 商品列表), a filter box,
// and the operator's basket (jxc_tempspxf, shown through Q_Spxf3) that "确定(F5)"
// turns into the caller's rows. The basket is emptied at each opening.
class GoodsPickForm : public ui::BaseForm {
    Q_OBJECT
public:
    struct Spec {
        QString title;
        QString list1, list2;               // data-module queries of the two pages
        QList<ui::ColumnSpec> goodsColumns;
        QList<ui::ColumnSpec> basketColumns;
    };
    GoodsPickForm(const Spec& spec, QWidget* parent);

    void formActivate() override;
    bool formCloseQuery() override;

    void openGoods1();
    void openGoods2();
    void openBasket();
    // Filters the shown goods on name, short code, code and author, or the exact barcode.
    void tkeyChange();
    // 加入所选商品: the focused goods through the caller's dialog.
    void btnAddSelClick();
    void btnModiClick();            // 修改(F9)
    void btnDeleClick();            // 删除(Del)
    // 确定(F5): false when the caller refused (nothing written).
    virtual bool btnOKClick() = 0;

    ui::DataGrid* goodsGrid() const;   // the grid of the page shown
    db::DataSet& basket() const;
    bool basketEmpty() const;

    QLineEdit* tkey;
    QTabWidget* cxPage;
    QTreeWidget* tree;
    ui::DataGrid* cxGrid1;
    ui::DataGrid* cxGrid2;
    ui::DataGrid* cxGridBasket;

protected:
    // Opens a goods page: every goods item, or those of the class gcSn when byClass.
    virtual void openGoods(db::DataSet& ds, bool byClass, const QString& gcSn) = 0;
    // Adds the goods through the price or quantity dialog (editMode/selGSn set by the caller).
    virtual void addGoods(const QString& gSn) = 0;
    // A double click in a goods list; by default the same as 加入所选商品.
    virtual void goodsDoubleClicked() { btnAddSelClick(); }
    virtual void modifyBasketRow(const QString& gSn) = 0;
    // What the form does at each opening before the lists are read.
    virtual void activate() {}
    // Where a caller puts its own controls above the goods.
    QBoxLayout* topArea() const { return m_top; }
    QBoxLayout* bottomArea() const { return m_bottom; }

private:
    Spec m_spec;
    QBoxLayout* m_top;
    QBoxLayout* m_bottom;
};

// Fills a goods-class tree (every class under the root, nested by parent) and makes the
// first class without children the current one.
void fillGoodsClassTree(QTreeWidget* tree);
