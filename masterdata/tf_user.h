#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QMenu;
namespace ui { class DataGrid; }

// "员工信息": the staff list.
class TF_User : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_User(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    void btn_AddClick();
    void btn_ModiClick();
    void btn_DeleClick();
    void btn_SearchClick();
    void btnSearch2Click();   // 查询(F2)
    void btn_AllClick();      // 全部
    void btn_PrinClick();
    void filterData();        // the criteria of the search dialog

    // criteria of the search dialog
    QString strname, strlxr, strtele, straddress;

    ui::DataGrid* grid;
    QLineEdit* tkey;
    QMenu* popup;

private:
    // Rows shown, and the data set on the one the grid shows as current.
    bool hasRows();
    void reshow();
};

extern TF_User* F_User;
