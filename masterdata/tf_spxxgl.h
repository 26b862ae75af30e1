#pragma once
#include "masterdata/goodslist_search.h"
#include "platform/ui/baseform.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace ui { class DataGrid; }

// The goods list "商品信息管理": the class tree on the left, the goods grid on the
// right, with searches, list filters, class maintenance and the goods actions.
class TF_Spxxgl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl(QWidget* parent = nullptr);
    ~TF_Spxxgl() override;

    // The grid's statement at activation: every goods item but the discount goods.
    static QString goodsSql();

    void formActivate() override;
    void done(int r) override;

    // --- goods searches and filters ---
    void hcjSx();                       // search by the text of tkey
    void tkeyChange();                  // the text changed (searches unless csHcj)
    void tkeyReturn();                  // Enter in tkey or its search button
    void filterGoods();                 // class filter of the tree's current class
    void goods_Filter(int item);        // 0 all .. 6 not giftable
    void setBtns();                     // unticks the list filter items
    int listFilterItem() const { return m_listItem; }

    // Footer: the goods the list shows, and the stock total of enabled goods.
    int goodsCount() const;
    QString stockTotal() const;
    void updateFooter();

    // The grid's sort changed; an empty field removes the sort.
    void goodsSortChange(const QString& field, bool descending);

    // --- goods actions ---
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void N_JyClick();                   // toggle the disabled flag of the focused goods
    void btnTjClick();                  // price adjustment of the focused goods
    void btnZkClick();                  // discount of the selected goods
    void N_PfjClick();                  // bulk price levels
    void N_ClassClick();                // move the selected goods to another class
    void btnExportClick();
    void btnImportClick();
    void printGoods(bool selectedOnly);
    void checkAllClick(bool on);

    // --- class tree ---
    void selectClass(int cid);          // selects the node (as a click does) without filtering
    int currentClassCid() const;
    QString currentClassSn() const;
    QString currentClassName() const;
    void treeClick(int cid);            // a click: select and filter
    void classAdd();
    void classRename(const QString& name);
    void classDelete();
    void classSearch(const QString& text, bool fallBackToRoot);
    void tnameChange();
    void btnClassSearchClick();
    void zlzkClick();                   // whole-class discount

    ui::DataGrid* grid;
    QTreeWidget* tree;
    QLineEdit* tkey;
    QLabel* lKey;
    QLineEdit* tname;
    QCheckBox* cbAll;
    QLabel* lFooter;
    QMenu* menuFilter;
    QMenu* menuGrid;
    QMenu* menuTree;

private:
    void openGoods();
    std::vector<int> searchColumns() const;   // the goods columns a search reads
    void prepareSearch();                     // while idle after an opening
    void loadTree();
    // The tree built again where the goods windows' class panel may have renamed, added
    // or deleted classes: the open nodes and the selected class stay.
    void reloadTreeInPlace();
    QTreeWidgetItem* nodeOf(int cid) const;
    // Goods shown; the data set is put on the goods the grid shows as current.
    bool hasGoods();
    QString focusedSn() const;
    void locateGoods(const QString& sn);
    void applyFilter(std::function<bool(int)> f);
    bool positionClass(int cid);

    class QTimer* m_prepare;
    int m_goodsListener = 0;
    std::weak_ptr<void> m_goodsLife;
    GoodsKeyIndex m_keyIndex;      // the searched columns, taken in as the goods are read
    bool m_footerWaits = false;    // the stock total waits for the idle time after an opening
    bool m_countWaits = false;     // the count of a filtered list waits for the rows still being read
    mutable GoodsStockTotals m_stockTotals;   // read while idle after an opening, or at the first keyed total
    QString m_key;          // last search key, upper-cased, for the footer
    int m_listItem = 0;
    bool m_resettingSort = false;
};

extern TF_Spxxgl* F_Spxxgl;
