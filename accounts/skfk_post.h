#pragma once
#include <QString>

// Audit postings of money registrations (jxc_ysyfk_dj), each in one transaction.
//
// A receivable (YS) or payable (YF) registration enters the money ledger jxc_ysyfk
// and re-threads the party's balance. A collection (SK) or payment (FK) does the
// same and also enters the cash and bank journal jxc_xjyh as an audited row on the
// registration's account and date (collections in, payments out), re-threading the
// account's balance.
//
// Each function works on the registration of that number only in the state it
// expects: an audit posts only a pending registration and an un-audit undoes only
// an audited one, so a second call posts nothing twice. They return whether they
// wrote anything. Database errors propagate as db::DbError after a rollback; an audit
// of a registration whose party, or account (collections and payments), no longer
// exists is refused as a db::Refusal before anything is written.

bool checkSkd(const QString& djh);     // collection from a customer
bool checkFkd(const QString& djh);     // payment to a supplier
bool unCheckSkd(const QString& djh);
bool unCheckFkd(const QString& djh);

bool checkYskdj(const QString& djh);   // receivable of a customer
bool checkYfkdj(const QString& djh);   // payable to a supplier
bool unCheckYskdj(const QString& djh);
bool unCheckYfkdj(const QString& djh);
