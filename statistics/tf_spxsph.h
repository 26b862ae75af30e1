#pragma once
#include "platform/ui/baseform.h"
#include "statistics/spxsph_query.h"

class GoodsClassTree;
class GoodsPicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace chart { class ChartView; }
namespace ui { class ComboBoxSn; class DataGrid; }

// Sales ranking ("商品销售排行"): goods ranked by what they sold over a period, overall,
// within a goods class, by customer for one goods, by goods and customer, and the slow
// sellers by their turnover. Only reads.
class TF_Spxsph : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxsph(QWidget* parent = nullptr);

    enum Page { RankPage = 0, ClassPage = 1, GoodsDetailPage = 2, CustomerPage = 3, SlowPage = 4 };
    enum Page3 { ByType = 0, ByRegion = 1, ByCustomer = 2 };

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearch1Click();
    void btnSearch2Click();
    void btnSearch3Click();
    void btnSearch4Click();
    void btnSearch5Click();
    // The active page's query (F2).
    void searchPage();
    void setTab1Chart();
    void setTab4Chart();
    // The goods picker: typing in a goods box, its button, 确定 and 退出.
    void goodsFilter();
    void btnGoodsSeleClick();
    void btnOkClick();
    void btnExitClick();
    void cxPageChange();
    void cxPage1Change();
    void cxPage3Change();
    void cxPage4Change();
    void showPage(Page page);
    void DBTreeViewClick();
    // Print and export of the active page.
    void btn_PrinClick();
    void btn_ExportClick();
    void presetClick(lists::Preset preset);
    void applyRights();

    Page page() const;
    lists::PeriodBar* periodBar(Page page) const { return m_period[page]; }
    QLineEdit* goodsBox(Page page) const { return m_goodsBox[page]; }
    QPushButton* printButton(Page page) const { return m_print[page]; }

    QTabWidget* cxPage;
    QTabWidget* cxPage1;
    QTabWidget* cxPage3;
    QTabWidget* cxPage4;
    ui::ComboBoxSn* comCk;
    ui::ComboBoxSn* comCk2;
    ui::ComboBoxSn* comCk5;
    ui::DataGrid* cxGrid1;
    ui::DataGrid* cxGrid2;
    ui::DataGrid* cxGrid31;
    ui::DataGrid* cxGrid32;
    ui::DataGrid* cxGrid33;
    ui::DataGrid* cxGrid4;
    ui::DataGrid* cxGrid5;
    GoodsClassTree* DBTreeView;
    QLabel* g_sn;
    QLabel* g_name;
    QLabel* dw_name;
    QLabel* gg_name;
    QComboBox* comNr;
    QComboBox* comNr4;
    QRadioButton* rZxt;
    QRadioButton* rBzt;
    chart::ChartView* DBChart_Tjh;
    chart::ChartView* DBChart4;
    GoodsPicker* goodsPicker;

private:
    QWidget* pageFrame(Page page, const QString& goodsCaption, ui::ComboBoxSn** combo, const QString& comboName,
                       QWidget* body);
    stats::XsphFilter filter(Page page) const;
    void query(Page page);
    void openGoodsPicker();

    lists::PeriodBar* m_period[5];
    QLineEdit* m_goodsBox[5];
    QPushButton* m_print[5];
    bool m_init = false;
};

extern TF_Spxsph* F_Spxsph;
