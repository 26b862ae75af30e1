#pragma once
#include <QString>

// What an audited customer return stands for. CancelledRest: the return written when
// the unissued rest of a sales slip is cancelled (goods-issue step). Those goods never
// left the warehouse, so only the book stock rises and the sold quantity falls; the
// current stock, the goods totals and the month's stock rows stay as they are, the
// return counts as no sale of the salesperson's, its ledger rows keep the slip lines'
// link (id2) for the un-audit, and the caller writes the log line.
enum class XsthPosting { Ordinary, CancelledRest };

// Posts one customer return whose header the caller has just marked audited
// (th_status 1, checker, audit date): the salesperson's counter, the refund in the
// cash journal, the customer's receivable, the invoice register (when invoices are
// on), the goods ledger (quantities and amounts negated), warehouse stock, goods
// totals, the log line and the month's stock rows. All or nothing, as checkLsxsd.
void checkXsthd(const QString& djh, XsthPosting kind = XsthPosting::Ordinary);
