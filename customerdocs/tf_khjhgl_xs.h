#pragma once
#include "customerdocs/khjh_line_panel.h"
#include "platform/ui/baseform.h"

class QFrame;
class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; class DateEdit; }

// 新增借货转销售: the whole open rest of a loan line sold to the customer: an HH sale
// line, and an audited sales slip posted like any other (stock, ledger, receivable,
// cash journal).
class TF_Khjhgl_Xs : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Khjhgl_Xs(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void tdateChange();
    // The sale price changed: both amounts follow.
    void tdjChange();
    // The account panel beside 实付金额 (entering the amount shows it).
    void showYhzhPanel();
    void hideYhzhPanel();
    // 确定(F5): false when refused or not confirmed.
    bool btnOKClick();

    ui::DateEdit* tdate;
    ui::ComboBoxSn* comUser;
    QLineEdit* tnote;
    QLabel* gldjh;
    QLabel* jh_xssl;            // 销售数量：
    QLineEdit* tdj;
    QLabel* labLsj;
    QLineEdit* tlsj;
    QLineEdit* tyfje;
    QLineEdit* tsfje;
    QFrame* panelYhzh;
    ui::ComboBoxSn* comYhzh;
    ui::ComboBoxSn* comJsfs;
    LoanLinePanel line;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

extern TF_Khjhgl_Xs* F_Khjhgl_Xs;
