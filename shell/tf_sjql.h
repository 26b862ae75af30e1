#pragma once
#include "platform/ui/baseform.h"

class QFrame;
class QPushButton;
class QRadioButton;

// "软件数据清理(系统初始化)": either hands over to the first-use guide or wipes the
// data file back to its basic information or to an empty system.
class TF_Sjql : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Sjql(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOK1Click();   // "确定(F5)"
    void btnOK2Click();   // "确定(F6)"

    QFrame *Panel1, *Panel2;
    QRadioButton *rSele11, *rSele12, *rSele21, *rSele22;
    QPushButton *btnOK1, *btnOK2;
};

extern TF_Sjql* F_Sjql;
