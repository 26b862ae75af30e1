#pragma once
#include "platform/db/dataset.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace docwin {

class ReturnWindow;

// What one side's goods picker of a return lists and where its basket goes.
struct ReturnPickerSpec {
    QString objectName;                  // "TF_Cgth_Add"
    QString caption;                     // "增加商品(采购退货)"
    QString kind;                        // "cgth": the pending return's kind adds "sh", the line dialog's modes "_add", "_modi"
    QString partyField;                  // the pending return's party: "ghs_sn"
    const QString* partySn = nullptr;    // the party of the return being entered
    QString keyLabelName;                // the object name of the search caption
    QString listTip;                     // the goods list's tool tip
    QString treeStyle;                   // the class tree's style sheet
    QList<ui::ColumnSpec> goodsColumns, basketColumns;
    bool basketCaption = false;          // "所选商品" above the basket
    bool delAllButton = true;            // "删除全部" under the basket, else in its right-click menu
    bool menus = false;                  // right-click menus on the goods lists and the basket
    bool stockToDialog = false;          // the line dialog is handed the stock of the row (dlgResult)
    bool focusStaff = false;             // the return's staff box has the focus after the move
    QString classQuery;                  // the class tree's own query, else the shared class list
    void (*moveBasket)(const QString& number) = nullptr;
    ReturnWindow* (*window)() = nullptr; // the return being entered, when its window exists
};

// 增加商品 of a return: picks goods into the operator's basket (jxc_tempspxf) and
// moves the basket onto the return being entered (djKind the side's kind) or onto the
// current pending return (its kind with "sh"). The side gives the goods it offers, how
// one goods enters the basket and its line dialog.
class ReturnPicker : public ui::BaseForm {
    Q_OBJECT
public:
    ReturnPicker(ReturnPickerSpec spec, QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    // Loads the list of the visible page (on activation, page change, class click).
    void cxPageChange();
    // Filters the visible list by the search box.
    void hcjSx();
    // 加入所选商品 (F8): several rows at once, one row through the line dialog.
    void btnSeleClick();
    // A double-click on a goods row.
    void AutoSelect();
    void btnModiClick();
    void btnDelClick();
    void btnRDelAllClick();
    // Moves the basket onto the return and closes. True when done.
    bool btnOKClick();

    QTabWidget* cxPage;
    QLineEdit* tkey;
    QLabel* keyLabel;
    QTreeWidget* DBTreeView;
    ui::DataGrid* cxGridView;         // 商品清单, Q_GoodsTh
    ui::DataGrid* cxGridGoods2View;   // 商品列表, Q_Goods2
    ui::DataGrid* basketView;         // Q_Tempspxf

    QString warehouse() const { return m_ck; }

protected:
    // The goods the list offers: the SQL with its values (":w" the warehouse, ":s" or
    // ":k" the party, ":c" the class when byClass).
    virtual QString goodsSql(bool byClass) const = 0;
    // One basket row of the goods at quantity 1 without the line dialog.
    virtual void addGoods(const QString& gSn, double stock) = 0;
    // A new batch of goods starts (a click of 加入所选商品 or a double-click).
    virtual void startBatch() {}
    virtual void openLineDialog() = 0;
    virtual void applyRights() = 0;
    bool pendingReturn() const;

    const ReturnPickerSpec m_spec;
    QString m_ck, m_party;

private:
    ui::DataGrid* activeList() const;
    QString selectedClass() const;
    void openBasket();
    bool moveBasket();
};

} // namespace docwin
