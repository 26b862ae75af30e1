#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QLineEdit;

// The criteria dialog shared by the supplier and customer lists: name, contact,
// phone, address, type and region. 确定 (F5) calls searchData(), which each list's
// dialog implements to hand the criteria to its list.
class PartySearchForm : public ui::BaseForm {
    Q_OBJECT
public:
    // party: "供货商" or "客户"; typeTable/typeName: the party-type table and its name column.
    PartySearchForm(const QString& party, const QString& typeTable, const QString& typeName, QWidget* parent);
    void formActivate() override;
    virtual void searchData() = 0;

    QLineEdit* tname;
    QLineEdit* tlxr;
    QLineEdit* ttele;
    QLineEdit* taddress;
    QComboBox* comType;
    QComboBox* comZone;

private:
    QString m_typeTable;
    QString m_typeName;
};
