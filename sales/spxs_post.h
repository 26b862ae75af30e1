#pragma once
#include <QString>

// Posts one sales slip whose header the caller has just marked audited
// (ls_status 1, checker, audit date): the salesperson's counter, the cash journal,
// the customer's receivable, the invoice register (when invoices are on), freight
// and packing paid by the shop, the goods ledger, warehouse stock, goods totals,
// the log line and the month's stock rows. Runs in one transaction: a failure
// throws db::DbError and leaves none of it written. A caller that marks the header
// in its own transaction gets the mark rolled back with the rest.
void checkLsxsd(const QString& djh);
