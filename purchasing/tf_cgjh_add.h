#pragma once
#include "platform/ui/baseform.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
namespace ui { class DataGrid; }

// The operator's basket of goods picked for a purchase document.
inline const QString kBasketQuery = QStringLiteral("Q_Tempspxf");

// 增加商品(采购进货): lists goods (all, of a class, of the document's warehouse or
// supplier), collects picks in the operator's basket (jxc_tempspxf) and moves the
// basket into the document's lines: the receipt being entered (djKind "cgjh") or
// the pending receipt selected on its second tab ("cgjhsh").
class TF_Cgjh_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgjh_Add(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Reloads the visible list by the check boxes and the selected class.
    void loadGoodsLists();
    void tkeyChange();
    // "加入所选商品": the selected rows of the visible list (data-set rows).
    void btnAddClick();
    void btnAddNewClick();
    void btnModiClick();
    void btnDelClick();
    void btnDelAllClick();
    // "确定(F5)": the basket into the document's lines.
    void btnOKClick();

    // The document the picks go to.
    QString targetNumber() const;

    QCheckBox* chkCk;    // 只显示所选仓库的商品信息
    QCheckBox* chkGhs;   // 只显示当前供货商的商品信息
    QLineEdit* tkey;
    QLabel* lblKey;
    QTreeWidget* tree;
    QTabWidget* tabs;
    ui::DataGrid* gridAll;     // 商品清单, Q_GoodsJh
    ui::DataGrid* gridClass;   // 商品列表, Q_Goods2
    ui::DataGrid* gridBasket;  // the basket

private:
    ui::DataGrid* visibleList() const;
    void openBasket();
    void transfer();
    void closeLists();
    void openTree();
    // Adds the goods with its default price and quantity 1, asking about a duplicate
    // unless an earlier answer of this selection decides; false when skipped.
    bool addDirect(const QString& gSn);
    bool alreadyPicked(const QString& gSn) const;
    QString m_ckSn, m_ghsSn;
    enum class Dup { None, AddAll, SkipAll } m_dup = Dup::None;
};

extern TF_Cgjh_Add* F_Cgjh_Add;
