/*
 * Declares the contract list window, whose button handlers are public methods working on the
 * filter widgets and the current row of list().
 */
#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QLineEdit;
namespace db { class DataSet; }
namespace ui { class DataGrid; class DateEdit; }

// 合同管理: the supplier and customer contracts of a period, with their attachments.
class TF_Htgl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Htgl(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearch1Click();
    void setPeriodPreset(int preset);
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnViewClick();
    void btnExportClick();
    void btnFtpClick();

    db::DataSet& list() const;   // Q_GCXshh
    // Change, delete, view and export return silently when this is false.
    bool hasRows() const;

    ui::DateEdit* tdate11;
    ui::DateEdit* tdate12;
    QComboBox* comType;
    QLineEdit* tkey;
    ui::DataGrid* cxGridView;

private:
    // "1" for customer contracts, otherwise "0", also when nothing is selected in comType.
    QString typeIndex() const;
};

extern TF_Htgl* F_Htgl;
