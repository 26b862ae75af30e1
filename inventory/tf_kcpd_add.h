#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTreeWidget;
namespace ui { class DataGrid; }

// 盘点商品添加: collects goods of the counted warehouse in the operator's basket
// (jxc_tempspxf), each counted at first at its current stock, and turns the basket
// into sheet lines. djKind "kcpd" adds to the entry tab's draft, "kcpd_wsh" to the
// pending sheet selected on the pending tab.
class TF_Kcpd_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kcpd_Add(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void openGoods1();
    void openGoods2();
    void openBasket();
    void hcjSx();
    // 加入所选商品: several selected goods at once, or the one through the quantity dialog.
    void btnAddSelectedClick();
    // Double-click with csTmzdsc on: the focused goods at once.
    void autoSelect();
    void btnModiClick();
    void btnDeleClick();
    void btnDeleAllClick();
    void btnOKClick();

    ui::DataGrid* goodsGrid() const;   // the visible goods grid
    ui::DataGrid* goods1() const { return m_goods1; }
    ui::DataGrid* goods2() const { return m_goods2; }
    ui::DataGrid* basket() const { return m_basket; }
    QLineEdit* tKey() const { return m_key; }
    QLabel* searchLabel() const { return m_searchLabel; }
    QTabWidget* tabs() const { return m_tabs; }
    QTreeWidget* tree() const { return m_tree; }

private:
    bool toPending() const;
    QString sheetNumber() const;
    // True when the goods is in the basket or on the sheet already.
    bool alreadyAdded(const QString& gSn) const;
    // Adds the goods without the dialog, counted at its current stock; the
    // already-added message once per batch.
    void addGoods(const QString& gSn);

    QString m_ck;
    bool m_shown = false;
    QLabel* m_searchLabel;
    QLineEdit* m_key;
    QTabWidget* m_tabs;
    QTreeWidget* m_tree;
    ui::DataGrid* m_goods1;
    ui::DataGrid* m_goods2;
    ui::DataGrid* m_basket;
    QMenu* m_goodsMenu;
    QMenu* m_basketMenu;
};

extern TF_Kcpd_Add* F_Kcpd_Add;
