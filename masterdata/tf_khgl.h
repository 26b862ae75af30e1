#pragma once
#include "platform/ui/baseform.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
namespace ui { class DataGrid; }

// "客户信息": the customer list with quick and criteria search, add, modify, delete,
// disable, short code, print and export.
class TF_Khgl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Khgl(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    void searchKeys();           // 查询(F2)
    void btnAllClick();          // 全部(&Y)
    void filterData();           // the criteria of the last criteria search
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnSearchClick();
    void btnPrintClick();
    void btnExportClick();
    void btnImportClick();
    void forbidClick(bool down); // 禁用(&V)
    void jmClick();              // 修改简码(&W)
    void popupPrepare();
    void updateFooter();

    // criteria of the last criteria search
    QString strname, strlxr, strtele, straddress, khtype, khzone;

    ui::DataGrid* grid;
    QLineEdit* tkey;
    QLabel* lFooter;
    QMenu* popup;
    QAction* actForbid;

private:
    bool hasRows() const;
    void reopenKeepingRow();
};

extern TF_Khgl* F_Khgl;
