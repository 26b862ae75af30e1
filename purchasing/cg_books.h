#pragma once
#include <QMap>
#include <QString>

// Stock and header helpers shared by the purchase postings and their reversal.
// Every routine runs inside the caller's transaction.
namespace purch {

// Today as "yyyy-MM-dd".
QString today();

// One row of a query as text by column name ("" for NULL); empty when no row.
QMap<QString, QString> readRow(const QString& sql, const QString& key);

// Moves the warehouse stock of one goods: current stock by dSl, book stock by dZsl,
// book value by dJe. The cost becomes the book-stock weighted average
// (kc_zsl*kc_cbj+dJe)/(kc_zsl+dZsl) rounded to 3 decimals, or the fallback price
// when the book stock would not stay above zero. A missing row is inserted only
// when insertMissing is set (with current stock dSl, book stock dZsl, cost price).
void moveKcsp(const QString& ckSn, const QString& gSn, double dSl, double dZsl, double dJe, double price,
              bool insertMissing);

// Moves the goods' total stock and purchase count and sets its average to the
// book-stock weighted average of all its warehouses (the fallback price when the
// book stock is not above zero).
void moveGoods(const QString& gSn, double dKc, int dCgpl, double price);

} // namespace purch
