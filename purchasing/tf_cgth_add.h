#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
namespace ui { class DataGrid; }

// 增加商品(采购退货): picks goods into the operator's basket and moves the basket
// onto the return being entered ("cgth") or onto a pending return ("cgthsh").
class TF_Cgth_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgth_Add(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void cxPageChange();
    void hcjSx();
    void btnSeleClick();
    void AutoSelect();
    // Adds one goods to the basket at quantity 1, asking about a shortage once per batch.
    void AddGoods(const QString& gSn, double stock);
    void btnModiClick();
    void btnDelClick();
    void btnRDelAllClick();
    // Moves the basket onto the return. True when done.
    bool btnOKClick();

    QTabWidget* cxPage;
    QLineEdit* tkey;
    QLabel* labKey;
    QTreeWidget* DBTreeView;
    ui::DataGrid* cxGridView;          // 商品清单, Q_GoodsTh
    ui::DataGrid* cxGridGoods2View;    // 商品列表, Q_Goods2
    ui::DataGrid* basketView;          // Q_Tempspxf

    QString warehouse() const { return m_ck; }
    QString supplier() const { return m_ghs; }

private:
    ui::DataGrid* activeList() const;
    QString selectedClass() const;
    void openBasket();
    bool moveBasket();
    QString m_ck, m_ghs, m_short;
};

extern TF_Cgth_Add* F_Cgth_Add;
