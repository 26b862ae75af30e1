#pragma once
#include "platform/db/database.h"
#include <QDate>
#include <QString>

// Money taken against one goods document: collected from the customer of a sales
// slip ("XS") or customer return ("XT"), or paid to the supplier of a purchase
// receipt ("CJ") or purchase return ("CT"). Returns store their amounts negative,
// so what is outstanding on them, and the money taken against them, is negative.

enum class DjMoneySide { Collect, Pay };

// Where a document keeps its money, chosen by the first two characters of the
// number. A collection reads jxc_xsthd for "XT" and jxc_lsxsd for anything else; a
// payment jxc_thd for "CT" and jxc_jhd for anything else.
struct DjMoneyColumns {
    QString table, key, partyKey, account, yfje, sfje, hkje, note, date;
    bool known = false;   // one of the four prefixes
};
DjMoneyColumns djMoneyColumns(DjMoneySide side, const QString& djh);

// The document as the collect and pay dialogs show it.
struct DjMoneyDoc {
    bool found = false;
    QString partySn, partyName, uName, account;
    QDate date;                            // the document's own date
    double yfje = 0, sfje = 0, hkje = 0;   // 0 unless the prefix is known
    double outstanding() const { return yfje - sfje - hkje; }
};
DjMoneyDoc readDjMoneyDoc(DjMoneySide side, const QString& djh);

// What the operator entered in the dialog.
struct DjMoneyEntry {
    DjMoneySide side = DjMoneySide::Collect;
    QString djh;          // the goods document
    QString partySn, partyName;
    QDate date;
    QString uSn;          // handler
    QString account;      // text of the account box, "" when none is chosen
    double amount = 0;
    QString note;         // as typed
    bool settleOnly = false;   // clear the document's debt without a registration
};

// The refusals of saveDjMoney (an amount of 0, a missing handler): false with the
// message shown.
bool djMoneyAcceptable(const DjMoneyEntry& e);

// Saves the entry: refuses an amount of 0 or a missing handler with a message and
// returns false. Otherwise, in one transaction, writes the pending "SK"/"FK"
// registration with its log line (audited at once when csShdj is on), unless
// settleOnly, then adds the amount to the document's paid-afterwards column and
// replaces its note. On success passValue2 holds the amount as text and the
// registration number (empty for settleOnly) goes to *number when given.
bool saveDjMoney(const DjMoneyEntry& e, QString* number = nullptr);

// A document's paid-afterwards amount is what the registrations made against it
// hold: whatever removes such a registration (k_djlx "SK"/"FK" with gl_djh2 naming
// the document) takes its amount back off the document. `where` selects the
// registrations about to go from jxc_ysyfk_dj under the alias r, with `params`;
// call it inside the removal's transaction, before the delete. A settlement made
// with "直接清除本单据的欠款" has no registration and is left as it is.
void takeBackDjMoney(const QString& where, const db::Params& params);
// Adds the amounts of the registrations `where` selects to their documents: a change
// (修改) takes the old amount back before it writes the registration and gives the new
// one after, so the document moves by the difference, in the change's transaction.
void giveDjMoney(const QString& where, const db::Params& params);
