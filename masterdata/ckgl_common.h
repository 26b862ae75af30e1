#pragma once
#include "platform/ui/baseform.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QTreeWidget;

// What the warehouse dialogs save.
struct WarehouseInput {
    QString name, fzr, tele, address, note;   // trimmed, stored as typed
    QString aname, asn;                       // bound operators: names and codes, each followed by ","
    bool isDefault = false, isPos = false;
};

// Writes a new warehouse with its zero month-stock row for this month; returns its code.
QString addWarehouse(const WarehouseInput& in);
// Saves a warehouse and carries a changed name into the goods ledger and cash journal.
void modifyWarehouse(const QString& code, const WarehouseInput& in);
// Refusal text for deleting the warehouse, or "" when it may go.
QString warehouseDeleteRefusal(const QString& code);

// The fields and operator check tree that the add and modify dialogs share.
class CkDialog : public ui::BaseForm {
    Q_OBJECT
public:
    CkDialog(const QString& rootText, QWidget* parent);

    virtual void saveValue() = 0;
    // One root with one child per operator (by r_sn), fully expanded, nothing ticked.
    void setTreeValue();
    // The ticked operators in tree order into aname / asn.
    void getTreeValue();
    // Ticks the operators named in a ","-terminated list.
    void tickNames(const QString& names);

    QLineEdit* tname;
    QLineEdit* tfzr;
    QLineEdit* ttele;
    QLineEdit* taddress;
    QLineEdit* tnote;
    QCheckBox* cbDefault;
    QCheckBox* cbPos;
    QTreeWidget* chkTree;
    QString aname, asn;

protected:
    // The input of the boxes, after getTreeValue.
    WarehouseInput input() const;

private:
    QString m_rootText;
};
