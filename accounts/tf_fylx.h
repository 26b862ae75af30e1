#pragma once
#include "platform/ui/baseform.h"

namespace db { class DataSet; }
namespace ui { class DataGrid; }

// 类型: the expense types (openFrom "add") or the income types (openFrom "add1") of
// the expense and income register, opened from the entry dialogs' type button.
class TF_Fylx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Fylx(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();

    db::DataSet& list() const;   // Q_Fylx
    ui::DataGrid* cxGrid1View() const { return m_grid; }

private:
    ui::DataGrid* m_grid;
};

extern TF_Fylx* F_Fylx;
