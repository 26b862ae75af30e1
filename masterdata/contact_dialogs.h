#pragma once
#include "platform/ui/baseform.h"

class QPlainTextEdit;
namespace ui { class ComboBoxSn; class DateEdit; }

// The contact log dialogs of the supplier and customer dossiers and the work log
// dialogs of the salesperson dossier: a date, the staff member who made the contact
// (not for the work log) and the text. Adding writes a row for the dossier's chosen
// party; modifying edits the dossier's current log row.
class ContactDialog : public ui::BaseForm {
    Q_OBJECT
public:
    enum Log { SupplierContacts, CustomerContacts, StaffLog };
    ContactDialog(Log log, bool modify, QWidget* parent);

    void formActivate() override;
    void btnOkClick();   // 确定(F5)

    ui::DateEdit* trq;
    ui::ComboBoxSn* comUser;   // nullptr for the work log
    QPlainTextEdit* tnote;

private:
    Log m_log;
    bool m_modify;
    qint64 m_id = 0;
};

// "供货商联系记录"
class TF_Ghslx_Add : public ContactDialog {
    Q_OBJECT
public:
    explicit TF_Ghslx_Add(QWidget* parent = nullptr) : ContactDialog(SupplierContacts, false, parent) {}
};
class TF_Ghslx_Modi : public ContactDialog {
    Q_OBJECT
public:
    explicit TF_Ghslx_Modi(QWidget* parent = nullptr) : ContactDialog(SupplierContacts, true, parent) {}
};
// "客户联系记录"
class TF_Khlx_Add : public ContactDialog {
    Q_OBJECT
public:
    explicit TF_Khlx_Add(QWidget* parent = nullptr) : ContactDialog(CustomerContacts, false, parent) {}
};
class TF_Khlx_Modi : public ContactDialog {
    Q_OBJECT
public:
    explicit TF_Khlx_Modi(QWidget* parent = nullptr) : ContactDialog(CustomerContacts, true, parent) {}
};
// "业务员日志"
class TF_Ywyrz_Add : public ContactDialog {
    Q_OBJECT
public:
    explicit TF_Ywyrz_Add(QWidget* parent = nullptr) : ContactDialog(StaffLog, false, parent) {}
};
class TF_Ywyrz_Modi : public ContactDialog {
    Q_OBJECT
public:
    explicit TF_Ywyrz_Modi(QWidget* parent = nullptr) : ContactDialog(StaffLog, true, parent) {}
};

extern TF_Ghslx_Add* F_Ghslx_Add;
extern TF_Ghslx_Modi* F_Ghslx_Modi;
extern TF_Khlx_Add* F_Khlx_Add;
extern TF_Khlx_Modi* F_Khlx_Modi;
extern TF_Ywyrz_Add* F_Ywyrz_Add;
extern TF_Ywyrz_Modi* F_Ywyrz_Modi;
