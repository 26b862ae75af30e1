#pragma once
#include "platform/ui/baseform.h"

namespace ui { class DataGrid; }

// "快递公司管理": the courier firms that waybills are printed for, each with its own
// waybill template report/kd<code>.fr3.
class TF_Kdgs : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kdgs(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnDesignClick();   // 表单设计
    void btnOkClick();       // 确定: back to the waybill editor with the current firm

    ui::DataGrid* grid;

private:
    bool hasRows() const;
};

extern TF_Kdgs* F_Kdgs;
