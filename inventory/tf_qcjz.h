#pragma once
#include "platform/ui/baseform.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace db { class DataSet; }
namespace ui { class ComboBoxSn; class DataGrid; }

// Opening stock ("库存商品期初建帐"): the stock rows of a warehouse above, the goods
// not yet opened there below (all goods, or by class). Opens one goods, a class or
// all goods at once, changes an opening of a goods without business and deletes one.
class TF_Qcjz : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Qcjz(QWidget* parent = nullptr);

    void formActivate() override;

    void comCkChange();          // another warehouse: both lists again
    void pageChange();           // tab or class: the visible goods list again
    void openGoodsList();        // Q_Goods1, or Q_Goods2 for the selected class
    void seleGoods();            // the warehouse's stock rows into Q_Kcsp
    void tKey2Change();          // filters the visible goods list
    void btnFindClick();         // 商品查询(F4): filters the stock list
    void showAllClick();         // 显示所有商品(&Z)
    void showClassClick();       // 显示该类别商品(&X)
    void btnAddClick();          // 增加到仓库(F2): single opening
    void btnModiClick();         // 修改数量或成本价(F3)
    void deleteClick();          // 删除该商品(&Y)
    void btnPlClick();           // 批量建账

    // The visible goods list and its grid (Q_Goods2 on the class tab, else Q_Goods1).
    db::DataSet& goodsList() const;
    ui::DataGrid* goodsGrid() const;
    QString ckSn() const;
    QString ckName() const;

    bool initFlag = false;
    bool noWarehouse = false;

    ui::ComboBoxSn* comCk = nullptr;
    QLineEdit* tKey1 = nullptr;       // 商品相关信息：
    QLineEdit* tKey2 = nullptr;       // 商品编号或名称：
    QPushButton* btnFind = nullptr;
    QPushButton* btnModi = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnPl = nullptr;
    ui::DataGrid* kcGrid = nullptr;
    QTabWidget* tabs = nullptr;
    ui::DataGrid* goodsGrid1 = nullptr;
    ui::DataGrid* goodsGrid2 = nullptr;
    QTreeWidget* classTree = nullptr;
    QMenu* kcMenu = nullptr;

private:
    void filterGrid(ui::DataGrid* grid, const QString& key, const QStringList& fields);
    bool hasStockRow() const;
};

extern TF_Qcjz* F_Qcjz;
