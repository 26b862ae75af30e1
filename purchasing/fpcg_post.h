#pragma once
#include <QString>
#include <QStringList>

// Postings of the suppliers' invoice register (jxc_fpdjb, side "ghs"), each in one
// transaction. Only confirmed rows count in the running balance fp_ljje; every change
// of a confirmed row's membership re-threads the supplier's balances from its date.
//
// Rows are addressed by id: numbers are not unique in the register. Each function
// works only on a row in the state it expects (a list on screen may be out of date),
// so a second call writes nothing twice; they return whether they wrote anything.

// An invoice received from a supplier, as the invoice dialog hands it over.
struct FpcgInvoice {
    QString ghsSn;     // supplier code
    QString ghsName;   // supplier name, for the log
    QString date;      // invoice date "yyyy-MM-dd"
    QString fpNo;      // invoice number
    QString note;
    QString uSn;       // staff member
    double amount = 0; // amount invoiced
};

// Adds a "CP" invoice numbered by its date; confirmed at once (checked on the invoice
// date) when `confirmed`. Returns the number, or "" when the supplier, the staff member
// or the amount is missing (nothing is written).
QString addFpcg(const FpcgInvoice& inv, bool confirmed);
// Changes date, invoice number, amount, staff member and remark of an unconfirmed
// invoice; number, supplier and balance stay. False when the row is no unconfirmed "CP" row.
bool modiFpcg(qint64 id, const FpcgInvoice& inv);
// Deletes an unconfirmed "CP" invoice.
bool deleteFpcg(qint64 id);
// Confirms an unconfirmed row (an invoice, or a posting row sent back) today.
bool checkFpdj(qint64 id);
// Sends a confirmed row back to unconfirmed.
bool excludeFpdj(qint64 id);
// Re-threads the balances of the suppliers from the date on, all of them or none.
void recomputeFpcg(const QStringList& ghsSns, const QString& fromDate);
