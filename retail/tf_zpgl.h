#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui { class DataGrid; class DateEdit; }

// "赠品管理": the gift exchanges made (one row per line), the reversal of a line,
// the exchange window, and the goods offered as gifts with the points each needs.
class TF_Zpgl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Zpgl(QWidget* parent = nullptr);
    void formActivate() override;

    void btnSearch1Click();
    void periodChosen(int preset);
    void btnDele6Click();
    void btnDhzpClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void cxPageChange(int index);
    void loadGifts();
    void tKey3Change();
    void btnZpAddClick();
    void btnZpModiClick();
    void btnZpDeleClick();

    QTabWidget* cxPage;
    ui::DateEdit *tdate11, *tdate12;
    QLineEdit *tgkey, *tKey, *tKey3;
    QPushButton *btnSearch1, *btnDele6, *btnDhzp, *btn_Export, *btn_Prin, *btn_Exit;
    ui::DataGrid *cxGrid1View, *cxGrid3View, *cxGrid4View;
    QPushButton *btnZpAdd, *btnZpModi, *btnZpDele;

protected:
    void done(int r) override;
};

extern TF_Zpgl* F_Zpgl;
