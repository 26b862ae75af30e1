#pragma once
#include <QString>

// Posts one customer return whose header the caller has just marked audited
// (th_status 1, checker, audit date): the salesperson's counter, the refund in the
// cash journal, the customer's receivable, the invoice register (when invoices are
// on), the goods ledger (quantities and amounts negated), warehouse stock, goods
// totals, the log line and the month's stock rows. All or nothing, as checkLsxsd.
void checkXsthd(const QString& djh);
