#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QFrame;
class QPushButton;
class QTreeWidget;
namespace ui {
class ComboBoxSn;
class DateEdit;
} // namespace ui

// 高级查询 of the sales document query: period, customer, warehouse, operator and goods
// class. "查询(F5)" sets seleFlag to "1" and closes; the class chosen is left in
// selGSn; the opener reads the rest from the controls.
class TF_Xsth_Search : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Xsth_Search(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // The class panel: shown by a click in the class box; 确定 (or a double-click on
    // a node) takes the current node's name into the box and its code into selGSn.
    void tsplbClick();
    void btnClassOKClick();
    void btnClassExitClick();
    // The customer picker, placed beside the customer box.
    void btnKhClick();
    void btnOKClick();

    ui::DateEdit* tdate1;
    ui::DateEdit* tdate2;
    QLineEdit* tkh;
    QPushButton* btnKh;
    ui::ComboBoxSn* comCk;
    ui::ComboBoxSn* comAdmin;
    QLineEdit* tsplb;
    QFrame* RzPanel_Class;
    QTreeWidget* tvClass;
    QPushButton* btnOK;
    QPushButton* btnExit;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

extern TF_Xsth_Search* F_Xsth_Search;
