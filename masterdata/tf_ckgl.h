#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QMenu;
namespace ui { class DataGrid; }

// "仓库管理": the warehouse list with quick and criteria search, add, modify, delete
// and print.
class TF_Ckgl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ckgl(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    void search2Value();   // 查询(F2)
    void btnAllClick();    // 全部(&Y)
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnSearchClick();
    void btnPrinClick();

    ui::DataGrid* grid;
    QLineEdit* tkey;
    QMenu* popup;

private:
    bool hasRows() const;
    void reshow();
};

extern TF_Ckgl* F_Ckgl;
