#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QTabWidget;
class QTreeWidget;
namespace ui { class DataGrid; }

// Picks gifts for a sales slip: only goods flagged as gifts that have stock in the
// slip's warehouse are listed; picked gifts gather in the operator's basket
// (jxc_tempspxf) and "确定(F5)" copies the basket into the slip as gift lines.
// djKind "spxs" serves the slip being entered, "spxssh" the selected pending slip.
class TF_Spxs_Add2 : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxs_Add2(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void loadGoods();
    void search();
    // "加入所选商品": the current row through the gift line dialog.
    void btnAddClick();
    // A double-click on a list row: added at once with quantity 1 when the setting
    // asks for it, otherwise as "加入所选商品".
    void goodsDoubleClick(int row);
    void btnBasketModiClick();
    void btnBasketDelClick();
    void btnOKClick();

    // The grid of the active tab: the whole list or the gifts of the chosen class.
    ui::DataGrid* goodsGrid() const;
    ui::DataGrid* listGrid() const { return m_goods; }
    ui::DataGrid* classGrid() const { return m_classGoods; }
    QTreeWidget* classTree() const { return m_tree; }
    QTabWidget* tabs() const { return m_tabs; }
    ui::DataGrid* basketGrid() const { return m_basket; }
    QLineEdit* tkey() const { return m_search; }

private:
    void openBasket();
    bool basketHasRows() const;
    QString m_ckSn;
    QLineEdit* m_search;
    QTabWidget* m_tabs;
    ui::DataGrid* m_goods;
    QTreeWidget* m_tree;
    ui::DataGrid* m_classGoods;
    ui::DataGrid* m_basket;
};

extern TF_Spxs_Add2* F_Spxs_Add2;
