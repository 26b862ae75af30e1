#pragma once
#include "platform/ui/baseform.h"

class QTabWidget;
namespace ui { class DataGrid; }

// "单据备注信息设置": standard document remarks and the remark history. The opener
// sets openFrom; 确定 writes the chosen text into the opener's note box.
class TF_Djbz : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Djbz(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    void btnAddClick();    // 新增
    void btnModiClick();   // 修改
    void btnDeleClick();   // 删除
    void btnOkClick();     // 确定

    QTabWidget* tabs;
    ui::DataGrid* grid;       // 单据常用备注信息
    ui::DataGrid* gridHist;   // 单据备注录入历史

private:
    bool hasRows() const;
};

extern TF_Djbz* F_Djbz;
