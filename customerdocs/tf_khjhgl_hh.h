#pragma once
#include "customerdocs/khjh_line_panel.h"
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; class DateEdit; }

// 新增还货: goods coming back from a customer against one open loan line, booked as
// an audited return document (HH) at once.
class TF_Khjhgl_Hh : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Khjhgl_Hh(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void tdateChange();
    // 确定(F5): false when refused or not confirmed.
    bool btnOKClick();

    ui::DateEdit* tdate;
    ui::ComboBoxSn* comUser;
    QLineEdit* tnote;
    QLabel* gldjh;
    QLineEdit* tsl;
    LoanLinePanel line;
};

extern TF_Khjhgl_Hh* F_Khjhgl_Hh;
