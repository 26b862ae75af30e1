#pragma once
// Writes on the pending documents of an entry window (a header of status 0 and its
// lines), the same for purchase receipts and sales slips given the tables' names.
// Each runs in one transaction: all of it is written, or nothing.
#include <QString>

namespace docwin {

struct PendingDocTables {
    QString head;           // "jxc_jhd"
    QString lines;          // "jxc_jhsp"
    QString numberField;    // "j_sn", in both tables
    QString headPending;    // what else a header statement requires of the header: " and ls_status=0"
    QString amountField;    // "jh_zje"
    QString payableField;   // "j_yfje"
    QString paidField;      // "j_sfje"
    QString jsfsField;      // "j_jsfs"
    // The setting that keeps the paid amount apart when the rest goes to the balance
    // (settled by the paid amount, jsfs 1).
    const QString* keepPaid = nullptr;   // &csCgje
};

// Deletes a pending document: header, the lines of every operator, and its contract.
void deletePendingDoc(const PendingDocTables& t, const QString& number);

// Deletes one line of a pending document and recomputes its amounts; the header goes
// with the last line. True when the document itself was removed.
bool deletePendingDocLine(const PendingDocTables& t, qint64 lineId, const QString& number);

// Sets a pending document's payable amount from its goods lines (the discount goods
// left out) and its paid amount from every line, unless it is settled by the paid
// amount and the setting keeps that apart.
void updatePendingAmounts(const PendingDocTables& t, const QString& number);

} // namespace docwin
