#pragma once
#include "platform/ui/baseform.h"
#include "statistics/spxstj_query.h"

class ClassPicker;
class PartyPicker;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QComboBox;
class QTabWidget;
namespace chart { class ChartView; }
namespace ui { class ComboBoxSn; class DataGrid; }

// Goods sales statistics ("商品销售统计"): what was sold over a period, read from the
// goods ledger (posted sales and customer returns, point-of-sale rows too). The goods
// page lists the rows, the goods, the goods classes or charts the classes; the supplier
// page sets what was bought from each supplier against how its goods sold; the customer
// page what each customer bought. Only reads.
class TF_Spxstj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxstj(QWidget* parent = nullptr);

    enum Page { GoodsPage = 0, SupplierPage = 1, CustomerPage = 2 };
    enum SubPage { DetailTab = 0, GoodsTab = 1, ClassTab = 2, ChartTab = 3 };
    enum CustomerView { Mxb = 0, Hzb = 1, Tjt = 2 };

    void formActivate() override;
    bool formCloseQuery() override;

    // --- the goods page ---
    void btnSearch1Click();
    // The class chart from the class query: bars or a pie by 柱状显示 / 饼状显示.
    void setChartValue();
    // Previews the sales slip or customer return of the number; others do nothing.
    void prinDj(const QString& djh);
    void btn_ChaKanClick();
    void btn_PrinClick();
    // The single-goods analysis of the current row of the active list.
    void btn_FxClick();
    // The filter dialog "过滤"; confirmed, its conditions hold until it is confirmed again.
    void btn_Search1Click();
    void comCkPropertiesChange();
    void cxPage2Change();
    void showSubPage(SubPage page);

    // --- the supplier page ---
    void btnSearch2Click();
    // The rows of the goods of the supplier list's current supplier.
    void setDjList();
    void btnGjcxClick();
    void btn_ChaKan2Click();
    void btn_Prin2Click();
    void btnSearchClick();     // the picker button beside the supplier box
    void tghsKeyUp();
    void chkGhsAllClick();
    void btnGhs2OKClick();
    void btnGhs2ExitClick();

    // --- the customer page ---
    void btnSearch3Click();
    // The lower view of the customer list's current customer: its rows, goods totals or pie.
    void setSubList();
    void setKhChartValue();
    void setCustomerView(CustomerView view);   // 明细表 / 汇总表 / 图表
    void btnGjcx3Click();
    void btn_ChaKan3Click();
    void btn_Prin3Click();
    void btnSearch_3Click();   // the picker button beside the customer box
    void tkhKeyUp();
    void chkKhAllClick();
    void btnKhOkClick();
    void btnKhExitClick();

    // --- the whole window ---
    void btn_ExportClick();    // the list of the active page
    void cxPageChange();
    void showPage(Page page);
    // The class box of the active page shows the class picker; 确定 takes its class.
    void tsplbClick();
    void btnOk2Click();
    void btnExit2Click();
    // A period preset on the active page's dates, then that page's search.
    void presetClick(lists::Preset preset);
    void applyRights();

    Page page() const;
    SubPage subPage() const;
    // The date pair of each page.
    lists::PeriodBar* periodBar(Page page) const { return m_period[page]; }
    QString classCode(Page page) const { return m_classCode[page]; }

    QTabWidget* cxPage;
    QTabWidget* cxPage2;
    // goods page
    QLineEdit* tsplb1;
    QLineEdit* tName;
    ui::ComboBoxSn* comCk;
    QPushButton* btnSearch1;
    QPushButton* btn_Search1;
    QPushButton* btn_Fx;
    QPushButton* btn_ChaKan;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    ui::DataGrid* cxGrid1;
    ui::DataGrid* cxGrid2;
    ui::DataGrid* cxGrid3;
    QRadioButton* rZxt;
    QRadioButton* rBzt;
    chart::ChartView* DBChart_Tjh;
    // supplier page
    QLineEdit* tsplb2;
    QLineEdit* tghs;
    PartyPicker* ghsPicker;
    QPushButton* btnSearch2;
    QPushButton* btnGjcx;
    QPushButton* btn_ChaKan2;
    QPushButton* btn_Prin2;
    QPushButton* btn_Export2;
    QLabel* ghsname;
    ui::DataGrid* cxGrid21;
    ui::DataGrid* cxGrid22;
    // customer page
    QLineEdit* tsplb3;
    QLineEdit* tkh;
    PartyPicker* khPicker;
    QPushButton* btnSearch3;
    QPushButton* btnGjcx3;
    QPushButton* btn_ChaKan3;
    QPushButton* btn_Fx3;
    QPushButton* btn_Prin3;
    QPushButton* btn_Export3;
    QLabel* khxssp;
    QRadioButton* rMxb;
    QRadioButton* rHzb;
    QRadioButton* rTjt;
    ui::DataGrid* cxGrid31;
    ui::DataGrid* cxGrid32;
    ui::DataGrid* cxGrid33;
    QComboBox* comNr;
    chart::ChartView* DBChart61;
    ClassPicker* classPicker;
    QMenu* popupMenu;

private:
    QWidget* buildGoodsPage();
    QWidget* buildSupplierPage();
    QWidget* buildCustomerPage();
    void openPopup(ui::DataGrid* grid, const QPoint& pos);
    stats::SptjPartyFilter partyFilter(Page page) const;
    void resetPartyPage(Page page);
    // The dates and class box every page's head begins with.
    QHBoxLayout* pageBar(Page page, QWidget* parent);
    // The supplier and customer pages alike: the head with the party box, the picker,
    // and what the picker and the criteria dialog do on either page.
    QHBoxLayout* partyBar(Page page, QWidget* parent);
    PartyPicker* partyPicker(Page page, QWidget* parent);
    QString& chosenParty(Page page) const;   // selGhsSn or selKhSn
    QString currentParty(Page page) const;
    void searchParties(Page page);
    void filterParties(Page page);
    void takePickedParty(Page page);
    void takeAllParties(Page page);
    void openCriteria(Page page);

    lists::PeriodBar* m_period[3];
    QString m_classCode[3];
    QLineEdit* m_classBox[3];
    QLineEdit* m_partyBox[3] = {};     // the party pages' tghs and tkh
    PartyPicker* m_picker[3] = {};     // and their pickers
    QFrame* m_custPanel[3];
    bool m_loading = false;   // a list being refilled: its row changes refill nothing
    // the goods page's filter-dialog conditions (kept until confirmed again)
    QString m_cxCustomer, m_cxSalesperson, m_cxKind;
    // the criteria dialogs' region and type, of whichever party page is active
    QString m_region, m_type;
    bool m_init = false;
};

extern TF_Spxstj* F_Spxstj;
