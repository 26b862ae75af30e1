#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
namespace ui { class DataGrid; }

// 增加商品(商品报损) / 增加商品(商品报溢): picks goods of the report's warehouse into the
// operator's basket (jxc_tempspxf) and moves the basket into the report's lines, priced
// at the warehouse's cost. djKind "bsby" adds to the entry tab's draft, "bsby_sh" to
// the pending report selected on the pending tab.
class TF_Bsby_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Bsby_Add(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void openGoods1();
    void openGoods2();
    void openBasket();
    void hcjSx();
    // 加入所选商品: the focused goods through the line dialog.
    void btnAddSelectedClick();
    // Double-click with csTmzdsc on: the focused goods at once, quantity 1.
    void autoSelect();
    void btnModiClick();
    void btnDeleClick();
    void btnOKClick();

    ui::DataGrid* goodsGrid() const;   // the visible goods grid
    ui::DataGrid* goods1() const { return m_goods1; }
    ui::DataGrid* goods2() const { return m_goods2; }
    ui::DataGrid* basket() const { return m_basket; }
    QLineEdit* tSearch() const { return m_search; }
    QTabWidget* tabs() const { return m_tabs; }
    QTreeWidget* tree() const { return m_tree; }

private:
    bool toPending() const;
    QString sourceWarehouse() const;

    QString m_ck;
    QLabel* m_searchLabel;
    QLineEdit* m_search;
    QTabWidget* m_tabs;
    QTreeWidget* m_tree;
    ui::DataGrid* m_goods1;
    ui::DataGrid* m_goods2;
    ui::DataGrid* m_basket;
};

extern TF_Bsby_Add* F_Bsby_Add;
