#pragma once
#include "platform/ui/baseform.h"
#include "foundation/lists/listmech.h"

class QAction;
class QLabel;
class QPushButton;
namespace ui { class ComboBoxSn; class DataGrid; class TimeEdit; }

// "收银员收银统计": per cashier, the amounts due and paid on the point-of-sale receipts
// between two points in time, and the receipts of the chosen cashier. Only reads.
class TF_Posxs_Sytj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Posxs_Sytj(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearchClick();
    // The receipts of the cashier on the summary's current row.
    void setSyyDetail();
    void btn_ChakanClick();
    void btnHz1Click();
    void btnMx1Click();
    void btnHz2Click();
    void btnMx2Click();
    void btnMenuClick();
    void presetClick(lists::Preset preset);

    // The bounds as compared with the sale times.
    QString beginText() const;
    QString endText() const;

    lists::PeriodBar* period;
    ui::TimeEdit* ttime1;
    ui::TimeEdit* ttime2;
    ui::ComboBoxSn* comAdmin;
    QPushButton* btnSearch;
    QPushButton* btn_Chakan;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    QPushButton* btn_Exit;
    QAction* btnHz1;
    QAction* btnMx1;
    QAction* btnHz2;
    QAction* btnMx2;
    ui::DataGrid* cxGrid11;
    QLabel* lMsg;
    ui::DataGrid* cxGrid12;
};

extern TF_Posxs_Sytj* F_Posxs_Sytj;
