#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace ui { class DataGrid; }

// 增加商品(商品出库): the open lines of the audited sales slips of the warehouse
// and customer; the chosen ones collect in the operator's basket (jxc_tempspxf: ghs_sn
// holds the slip line's id, t_zp its slip number) and become lines of the goods issue
// being entered (djKind "spck") or of the pending issue focused on the window's second
// tab ("spcksh").
class TF_Spck_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spck_Add(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Reloads the list of the tab shown.
    void loadLists();
    void tkeyChange();
    // "加入所选商品": the selected rows directly, or the focused one through the line dialog.
    void btnAddClick();
    // A double-click on a list row (data-set row).
    void listDoubleClick(int row);
    void btnModiClick();
    void btnDelClick();
    // "确定(F5)": the basket onto the issue, then closes.
    void btnOKClick();
    // "整单出库": every open line of the focused row's slip, then closes.
    void btnZdckClick();

    QString targetNumber() const;

    QLineEdit* tkey;
    QTabWidget* tabs;
    QTreeWidget* tree;
    ui::DataGrid* gridAll;     // 商品清单
    ui::DataGrid* gridClass;   // 商品列表
    ui::DataGrid* gridBasket;
    QPushButton* btnZdck;

private:
    ui::DataGrid* visibleList() const;
    void openClassTree();
    void openBasket();
    void updateZdckButton();
    // The duplicate test of a slip line; shows its refusal unless quiet. True when refused.
    bool refuseDuplicate(const QString& lineId, const QString& slipDjh, bool quiet);
    // Adds the focused row of the list shown at its outstanding quantity.
    void addDirect();
    void transfer();
    void closeLists();
    QString m_ckSn, m_khSn;
    bool m_batch = false;   // the duplicate message was shown for this selection
};

extern TF_Spck_Add* F_Spck_Add;
