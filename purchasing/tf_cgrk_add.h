#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace ui { class DataGrid; }

// 增加商品(商品入库): the outstanding lines of audited purchase receipts of the
// receipt's warehouse and supplier; the chosen ones collect in the operator's basket
// (jxc_tempspxf: ghs_sn holds the purchase line's id, t_zp its receipt number) and
// become lines of the goods receipt being entered (djKind "cgjh") or of the pending
// receipt focused on the window's second tab ("cgjhsh").
class TF_Cgrk_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgrk_Add(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Reloads the list of the tab shown.
    void loadLists();
    void tkeyChange();
    // "加入所选商品": the selected rows, or the focused one through the quantity dialog.
    void btnAddClick();
    // A double-click on a list row (data-set row).
    void listDoubleClick(int row);
    void btnModiClick();
    void btnDelClick();
    // "确定(F5)": the basket onto the receipt, then closes.
    void btnOKClick();
    // "整单入库": every outstanding line of the focused row's purchase receipt, then closes.
    void btnZdrkClick();

    QString targetNumber() const;

    QLineEdit* tkey;
    QTabWidget* tabs;
    QTreeWidget* tree;
    ui::DataGrid* gridAll;     // 商品清单
    ui::DataGrid* gridClass;   // 商品列表
    ui::DataGrid* gridBasket;
    QPushButton* btnZdrk;

private:
    ui::DataGrid* visibleList() const;
    void openBasket();
    void updateZdrkButton();
    // The duplicate test of a purchase line; shows its refusal unless quiet. True when refused.
    bool refuseDuplicate(const QString& lineId, const QString& jSn, bool quiet);
    // Adds the focused row of the list shown at its outstanding quantity.
    void addDirect();
    void transfer();
    void closeLists();
    QString m_ckSn, m_ghsSn;
    bool m_batch = false;   // the duplicate message was shown for this selection
};

extern TF_Cgrk_Add* F_Cgrk_Add;
