#pragma once
#include "platform/ui/baseform.h"
#include "statistics/rbyb_query.h"

class PartyPicker;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
namespace ui { class DataGrid; }

// The inbound and outbound daily and monthly reports are twins over the two sides of the
// goods ledger: goods received from suppliers, or issued to customers with their cost and
// profit. Each sums the ledger per party, goods and day (or month) and shows the rows
// behind the chosen sum. Only reads.
class RbybForm : public ui::BaseForm {
    Q_OBJECT
public:
    enum Page { DailyPage = 0, MonthlyPage = 1 };

    void formActivate() override;
    bool formCloseQuery() override;

    bool outbound() const { return m_outbound; }
    Page page() const;
    void showPage(Page p);
    lists::PeriodBar* periodBar() const { return m_period; }

    // 查询(F2) of each page.
    void btnSearch1Click();
    void btnSearch2Click();
    // The rows behind the current sum of a page.
    void showDetail(Page p);
    void cxPageChange();
    // The party picker: shown by the button beside a party box, filtered as the box is typed in.
    void btnPartySeleClick();
    void partyKeyUp(Page p);
    void btnPartyOkClick();
    void btnPartyExitClick();
    bool pickerVisible() const;
    void btn_PrinClick();
    void btn_Prin1Click();
    void btn_ExportClick();
    void btn_Export1Click();
    void presetClick(lists::Preset preset);
    void applyRights();

    QTabWidget* cxPage;
    QLineEdit* partyBox[2];
    QLineEdit* tKey1;
    QLineEdit* tKey2;
    QSpinBox* nian1;
    QSpinBox* yue1;
    QSpinBox* nian2;
    QSpinBox* yue2;
    QPushButton* btnSearch1;
    QPushButton* btnSearch2;
    QPushButton* btn_Prin;
    QPushButton* btn_Prin1;
    QPushButton* btn_Export;
    QPushButton* btn_Export1;
    ui::DataGrid* cxGrid1View;   // daily sums
    ui::DataGrid* cxGrid3View;   // daily rows
    ui::DataGrid* cxGrid2View;   // monthly sums
    ui::DataGrid* cxGrid4View;   // monthly rows
    QLabel* LGhsName;
    QLabel* LGhsName2;
    PartyPicker* picker;

protected:
    RbybForm(bool outbound, QWidget* parent);

private:
    QWidget* buildPage(Page p);
    QString& partyCode() const;
    stats::RbybFilter filter(Page p) const;
    ui::DataGrid* mainGrid(Page p) const { return p == DailyPage ? cxGrid1View : cxGrid2View; }
    ui::DataGrid* detailGrid(Page p) const { return p == DailyPage ? cxGrid3View : cxGrid4View; }
    void print(Page p);

    bool m_outbound;
    bool m_loading = false;
    lists::PeriodBar* m_period = nullptr;
};

// "入库日报月报": purchases and purchase returns per supplier.
class TF_Rkrbyb : public RbybForm {
    Q_OBJECT
public:
    explicit TF_Rkrbyb(QWidget* parent = nullptr) : RbybForm(false, parent) {}
};

// "出库日报月报": sales and customer returns per customer, with cost and profit.
class TF_Ckrbyb : public RbybForm {
    Q_OBJECT
public:
    explicit TF_Ckrbyb(QWidget* parent = nullptr) : RbybForm(true, parent) {}
};

extern TF_Rkrbyb* F_Rkrbyb;
extern TF_Ckrbyb* F_Ckrbyb;
