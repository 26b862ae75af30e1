#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
namespace db { class DataSet; }
namespace ui { class DataGrid; }

// Fills a goods class tree from the open class rows (gc_cid / gc_pid links), each
// item carrying its class code, and makes the first class without children current.
void loadGoodsClassTree(QTreeWidget* tree, db::DataSet& classes);

// Picks goods for a sales slip: picked goods gather in the operator's basket
// (jxc_tempspxf) and "确定(F5)" copies the basket into the slip's lines. djKind
// "spxs" serves the slip being entered, "spxssh" the selected pending slip.
class TF_Spxs_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxs_Add(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void loadGoods();
    void search();
    // "加入所选商品": one row through the line dialog, several without it.
    void btnAddClick();
    // Adds the rows without dialog; the answers hold for the whole action.
    void addGoods(const QList<int>& rows);
    void btnBasketModiClick();
    void btnBasketDelClick();
    void btnBasketDelAllClick();
    void btnOKClick();

    // The grid of the active tab: the whole list or the goods of the chosen class.
    ui::DataGrid* goodsGrid() const;
    ui::DataGrid* listGrid() const { return m_goods; }
    ui::DataGrid* classGrid() const { return m_classGoods; }
    QTreeWidget* classTree() const { return m_tree; }
    QTabWidget* tabs() const { return m_tabs; }
    ui::DataGrid* basketGrid() const { return m_basket; }
    QLineEdit* searchBox() const { return m_search; }
    QCheckBox* customerOnly() const { return m_khOnly; }

private:
    void openBasket();
    void openClassTree();
    bool alreadyPicked(const QString& gSn) const;

    QString m_ckSn, m_khSn;
    QString m_dupAnswer, m_stockAnswer;
    QLabel* m_searchLabel;
    QLineEdit* m_search;
    QCheckBox* m_khOnly;
    QTabWidget* m_tabs;
    ui::DataGrid* m_goods;
    QTreeWidget* m_tree;
    ui::DataGrid* m_classGoods;
    ui::DataGrid* m_basket;
};

extern TF_Spxs_Add* F_Spxs_Add;
