#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
namespace ui { class DataGrid; }

// 增加商品(销售退货): picks goods into the operator's basket (jxc_tempspxf) and moves
// the basket onto the return being entered (djKind "xsth") or onto the current
// pending return ("xsthsh"). With csXt on only goods the customer bought from the
// warehouse on audited slips are offered.
class TF_Xsth_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Xsth_Add(QWidget* parent = nullptr);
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
    // One basket row of the goods at quantity 1 without the line dialog.
    void AddGoods(const QString& gSn);
    void btnModiClick();
    void btnDelClick();
    void btnRDelAllClick();
    // Moves the basket onto the return and closes. True when done.
    bool btnOKClick();

    QTabWidget* cxPage;
    QLineEdit* tkey;
    QLabel* Label5;
    QTreeWidget* DBTreeView;
    ui::DataGrid* cxGridView;         // 商品清单, Q_GoodsTh
    ui::DataGrid* cxGridGoods2View;   // 商品列表, Q_Goods2
    ui::DataGrid* basketView;         // 所选商品, Q_Tempspxf

    QString warehouse() const { return m_ck; }
    QString customer() const { return m_kh; }

private:
    ui::DataGrid* activeList() const;
    QString selectedClass() const;
    void openBasket();
    bool moveBasket();
    QString m_ck, m_kh;
};

extern TF_Xsth_Add* F_Xsth_Add;
