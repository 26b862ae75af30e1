#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
namespace ui { class DataGrid; }

// 增加商品(库存调拨): picks goods of the source warehouse into the operator's basket
// (jxc_tempspxf) and moves the basket into the transfer's lines.
class TF_Kcdb_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kcdb_Add(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void openGoods1();
    void openGoods2();
    void openBasket();
    void hcjSx();
    // 加入所选商品: several rows at once, one through the line dialog.
    void btnAddSelectedClick();
    // Double-click with csTmzdsc on: the focused row at once.
    void autoSelect();
    // Appends one basket row of the goods with quantity 1; the batch's shortage answer applies.
    void addGoods(const QString& gSn, double stock);
    void btnModiClick();
    void btnDeleClick();
    void btnDeleAllClick();
    void btnOKClick();

    ui::DataGrid* goodsGrid() const;   // the visible goods grid
    ui::DataGrid* goods1() const { return m_goods1; }
    ui::DataGrid* goods2() const { return m_goods2; }
    ui::DataGrid* basket() const { return m_basket; }
    QLineEdit* tSearch() const { return m_search; }
    QTabWidget* tabs() const { return m_tabs; }

private:
    QString sourceWarehouse() const;
    void startBatch() { m_shortAnswer = 0; }

    QString m_ck;
    int m_shortAnswer = 0;   // 0 not asked in this batch, 1 add the short goods, 2 pass them over
    QLabel* m_searchLabel;
    QLineEdit* m_search;
    QTabWidget* m_tabs;
    QTreeWidget* m_tree;
    ui::DataGrid* m_goods1;
    ui::DataGrid* m_goods2;
    ui::DataGrid* m_basket;
};

extern TF_Kcdb_Add* F_Kcdb_Add;
