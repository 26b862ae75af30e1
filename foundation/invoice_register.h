#pragma once
#include <QString>
#include <QStringList>

// Postings of the invoice register jxc_fpdjb for one side (suppliers or customers),
// each in one transaction. Only confirmed rows count in the running balance fp_ljje;
// every change of a confirmed row's membership re-threads the party's balances from
// its date.
//
// Rows are addressed by id: numbers are not unique in the register. Each function
// works only on a row of its side in the state it expects (a list on screen may be
// out of date), so a second call writes nothing twice; they return whether they
// wrote anything.

// One side of the register.
struct FpSide {
    QString type;        // fp_type: "ghs" suppliers, "kh" customers
    QString prefix;      // number prefix of the invoices entered by hand: "CP", "XP"
    QString partyWord;   // the party in the log lines: "供货商", "客户"

    bool isCustomer() const { return type == QLatin1String("kh"); }
    // The party table and its columns follow the type: jxc_ghsxx.ghs_sn, jxc_khxx.kh_name ...
    QString partyTable() const { return QStringLiteral("jxc_") + type + QStringLiteral("xx"); }
    QString partyColumn(const char* name) const { return type + QLatin1Char('_') + QLatin1String(name); }
};

inline const FpSide kFpSupplier{QStringLiteral("ghs"), QStringLiteral("CP"), QStringLiteral("供货商")};
inline const FpSide kFpCustomer{QStringLiteral("kh"), QStringLiteral("XP"), QStringLiteral("客户")};

// An invoice as the invoice dialog hands it over.
struct FpInvoice {
    QString partySn;
    QString partyName;   // for the log
    QString date;        // invoice date "yyyy-MM-dd"
    QString fpNo;        // invoice number
    QString note;
    QString uSn;         // staff member
    double amount = 0;   // amount invoiced
};

// Adds an invoice numbered by its date under the side's prefix; confirmed at once
// (checked on the invoice date) when `confirmed`. Returns the number, or "" when the
// party, the staff member or the amount is missing (nothing is written).
QString addFpInvoice(const FpSide& side, const FpInvoice& inv, bool confirmed);
// Changes date, invoice number, amount, staff member and remark of an unconfirmed
// invoice; number, party and balance stay. False when the row is no unconfirmed
// invoice of the side.
bool modiFpInvoice(const FpSide& side, qint64 id, const FpInvoice& inv);
// Deletes an unconfirmed invoice of the side.
bool deleteFpInvoice(const FpSide& side, qint64 id);
// Confirms an unconfirmed row (an invoice, or a posting row sent back) today.
bool checkFpdj(const FpSide& side, qint64 id);
// Sends a confirmed row back to unconfirmed.
bool excludeFpdj(const FpSide& side, qint64 id);
// Re-threads the balances of the parties from the date on, all of them or none.
void recomputeFpLjje(const FpSide& side, const QStringList& partySns, const QString& fromDate);
// Every party of the side (disabled ones too), by id.
QStringList allFpParties(const FpSide& side);
// What the party still has to invoice: fp_ljje of its latest confirmed row, "" when none.
QString fpOpenAmount(const FpSide& side, const QString& partySn);
