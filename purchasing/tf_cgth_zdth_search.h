#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace ui {
class ComboBoxSn;
class DateEdit;
} // namespace ui

// 高级查询 of the purchase and return query: period, warehouse, operator, goods class
// and supplier. "查询(F5)" sets seleFlag to "1" and closes; the class chosen is left
// in selGSn; the opener reads the rest from the controls.
class TF_Cgth_Zdth_Search : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgth_Zdth_Search(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // The class panel: shown by a click in the class box; 确定 (or a double-click on
    // a node) takes the current node's name into the box and its code into selGSn.
    void tsplbClick();
    void btnClassOKClick();
    void btnClassExitClick();
    // The supplier picker, placed beside the supplier box.
    void btnGhsClick();
    void btnOKClick();

    ui::DateEdit* tdate1;
    ui::DateEdit* tdate2;
    ui::ComboBoxSn* comCk;
    QComboBox* comAdmin;
    QLineEdit* tsplb;
    QLineEdit* tghs;
    QPushButton* btnGhs;
    QFrame* RzPanel_Class;
    QTreeWidget* tvClass;
    QPushButton* btnOK;
    QPushButton* btnExit;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

extern TF_Cgth_Zdth_Search* F_Cgth_Zdth_Search;
