#pragma once
#include <QString>

// An audited sales slip ("XS") or customer return ("XT") as the sales query shows it.
struct SalesDocRef {
    QString djh;      // gl_djh
    QString rq;       // ls_xsrq / th_xsrq
    QString ckSn;
    QString khSn;
    QString checker;  // ls_checker / th_checker
};

// The audited document of that number; an empty djh when there is none.
SalesDocRef findAuditedSalesDoc(const QString& djh);

// The sales query's 取消审核 on one document: the refusals and the question of the
// un-audit, the stock check of a return, then the reversal. True when the document
// went back to pending. Nothing is written when it stops.
bool unCheckXsdj(const QString& djh);

// The reversals alone (no gates, no questions), each in one transaction: the
// document's ledger, stock, cash, money-ledger, registration, invoice and (for a
// slip) expense rows go and the balances are re-threaded from the document date.
void unCheckLsxsd(const SalesDocRef& doc);
void unCheckXsthd(const SalesDocRef& doc);
