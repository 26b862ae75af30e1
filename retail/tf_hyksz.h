#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
namespace ui { class DataGrid; class DateEdit; }

// "会员卡设置": the member grades, the stored-value schemes and the points settings.
// The grade and scheme "100001" are built in and can be neither changed nor deleted.
class TF_Hyksz : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hyksz(QWidget* parent = nullptr);
    void formActivate() override;

    void btnAdd2Click();
    void btnModi2Click();
    void btnDele2Click();
    void btnAdd1Click();
    void btnModi1Click();
    void btnDele1Click();
    void btnSave1Click();
    void comSRChange();

    ui::DataGrid *cxGridView, *cxGrid1View;
    QPushButton *btnAdd2, *btnModi2, *btnDele2, *btnExit2, *btnAdd1, *btnModi1, *btnDele1, *btnSave1;
    QComboBox *comJfgz, *comSR;
    QSpinBox *tmfje, *tdbjf, *tqhts, *tjfbs;
    ui::DateEdit *tdate1, *tdate2;
    QCheckBox* chkYelj;

protected:
    void done(int r) override;

private:
    void openGrids();
};

extern TF_Hyksz* F_Hyksz;
