#pragma once
#include "platform/ui/baseform.h"

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTreeWidget;
namespace ui { class DataGrid; class DateEdit; }

// "商品调价": the goods with their prices and special-price settings, what each
// customer category pays for the focused goods item, and the price adjustment log.
class TF_Sptj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Sptj(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    // --- 调价管理
    void tkeyChange();                  // goods search while typing
    void treeClick(int cid);            // class filter of that class
    void filterGoods();                 // class filter of the tree's current class
    void tnameChange();                 // class search by the class box
    void N_TjspClick();                 // "只显示特价商品(&Y)"
    void N_JyClick();                   // "只显示禁用商品(&Z)"
    void btnTjClick();                  // "商品调价(F2)"
    void setGridMx();                   // price detail of the focused goods item
    void N_RecordsClick();              // "该商品调价记录(&X)"
    // --- 调价查询
    void tabChange(int index);
    void btnSearchClick();              // "查询(F2)"
    void setPeriod(int preset);         // the date menu's items, 0 今天 .. 7 所有时间
    void btnPrintClick();               // "打印"
    void btnExportClick();              // "导出"

    // Goods codes the goods grid shows, in order.
    QStringList shownGoods() const;
    void focusGoods(const QString& gSn);

    QTabWidget* pages;
    QTreeWidget* tree;
    QLineEdit* tname;
    QLineEdit* tkey;
    ui::DataGrid* grid;                 // goods
    ui::DataGrid* gridMx;               // 商品售价明细
    QMenu* menuGrid;
    QAction* actTjsp;
    QAction* actJy;
    ui::DateEdit* date1;
    ui::DateEdit* date2;
    QLineEdit* tgkey;
    ui::DataGrid* gridCx;               // adjustment records

private:
    void applyFilter(std::function<bool(int)> f);
    QString focusedSn() const;
    QString m_flag = QStringLiteral("0");   // "1" while the records item opens the query tab
};

extern TF_Sptj* F_Sptj;
