#pragma once
#include "platform/ui/baseform.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
namespace ui { class DataGrid; }

// "供货商信息": the supplier list with quick and criteria search, add, modify,
// delete, disable, short code, copy from a customer, print and export.
class TF_Ghsgl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ghsgl(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    void searchKeys();           // 查询(F2)
    void btnAllClick();          // 全部(&Y)
    void filterData();           // the criteria of the last criteria search
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnCopyClick();
    void btnSearchClick();
    void btnPrintClick();
    void btnExportClick();
    void btnImportClick();
    void forbidClick(bool down); // 禁用(&V)
    void jmClick();              // 修改简码(&W)
    // Prepares the pop-up menu for the current row (the disable entry's state).
    void popupPrepare();
    void updateFooter();

    // criteria of the last criteria search
    QString ghsname, ghslxr, ghstele, ghsaddress, ghstype, ghszone;

    ui::DataGrid* grid;
    QLineEdit* tkey;
    QLabel* lFooter;
    QMenu* popup;
    QAction* actForbid;

private:
    bool hasRows() const;
    void reopenKeepingRow();
};

extern TF_Ghsgl* F_Ghsgl;
