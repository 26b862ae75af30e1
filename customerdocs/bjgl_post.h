#pragma once
#include <QString>

// Quotations: prices the shop quoted to customers (jxc_khbj) and prices suppliers
// quoted to the shop (jxc_ghsbj). Free-standing rows: no number, no audit, no log.
namespace bjgl {

// The operator's basket (jxc_tempspxf) becomes one quotation per basket row, dated
// today, for the customer and salesperson; the basket is emptied. One transaction.
// Returns the number of rows written.
int addCustomerQuotes(const QString& khSn, const QString& uSn, const QString& note);
// The same for a supplier's quotations (salesperson "100001").
int addSupplierQuotes(const QString& ghsSn, const QString& note);

// A stored quotation's price; nothing else of it changes.
void setCustomerPrice(qint64 id, double price);
void setSupplierPrice(qint64 id, double price);

void deleteCustomerQuote(qint64 id);
void deleteSupplierQuote(qint64 id);

} // namespace bjgl
