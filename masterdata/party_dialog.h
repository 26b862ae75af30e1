#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class ZonePanel;
namespace ui { class ComboBoxSn; }

// What the supplier and customer add and modify dialogs share: the party's texts,
// its type, region (with the drop-down panel), bound warehouse, default and disabled
// flags, the disabled opening-balance box and, for customers, the salesperson tree.
class PartyDialog : public ui::BaseForm {
    Q_OBJECT
public:
    PartyDialog(bool customer, QWidget* parent);

    virtual void saveValue() = 0;
    void done(int r) override;

    // The type combo: supplier types by name with a blank item first, or the six
    // customer types with their codes.
    void fillTypeCombo();
    // Warehouses: "所有仓库" ("-1") and the warehouses, or, for a bound operator, only
    // the warehouses listing the operator with "所有仓库" last.
    void fillWarehouseCombo();
    // Clears every box and flag, hides the region panel and opens Q_Zone.
    void resetFields();
    // Customers: the salesperson tree, one child per staff row under "选择业务员".
    void setTreeValue();
    // Customers: the ticked salespersons' names and codes, each followed by ",".
    void getTreeValue();
    // Customers: ticks the salespersons of the stored lists.
    void tickSalespersons(const QString& unames, const QString& usns);
    // The type window, under openFrom = the dialog's tag.
    void btnTypeClick();

    QLineEdit* tname;
    QLineEdit* tlxr;
    QLineEdit* ttele;
    QLineEdit* taddress;
    QLineEdit* tnote;
    QLineEdit* tzone;
    QPushButton* btnZone;
    ZonePanel* zonePanel;
    ui::ComboBoxSn* comType;
    QPushButton* btnType;
    QLabel* lCk;
    ui::ComboBoxSn* comCk;
    QCheckBox* cbDefault;
    QCheckBox* cbForbid;
    QLineEdit* tqc;            // opening balance, shown disabled
    QTreeWidget* chkTree = nullptr;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    QString khUname, khUsn;    // filled by getTreeValue
    QString tag;               // openFrom while a child window of the dialog is open

protected:
    bool m_customer;
};
