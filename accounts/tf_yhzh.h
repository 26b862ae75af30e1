#pragma once
#include "platform/ui/baseform.h"

namespace db { class DataSet; }
namespace ui { class DataGrid; }

// 现金银行期初建账: the cash and bank accounts with their opening amounts. The
// built-in account "现金" can only be given an opening amount.
class TF_Yhzh : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Yhzh(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnQcjeClick();

    db::DataSet& list() const;   // Q_Yhzh
    ui::DataGrid* cxGridView() const { return m_grid; }

private:
    void reopen();
    ui::DataGrid* m_grid;
};

extern TF_Yhzh* F_Yhzh;
