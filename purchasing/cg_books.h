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

// Moves the warehouse stock of one goods: current stock by dSl, book stock by dZsl.
// Its cost is the ledger's (the re-thread of the posting's rows sets it). A missing row
// is inserted only when insertMissing is set (with current stock dSl, book stock dZsl,
// cost price, until the re-thread).
void moveKcsp(const QString& ckSn, const QString& gSn, double dSl, double dZsl, double price, bool insertMissing);

// The receipt's ledger rows of goods with their lines' received quantity, in the order
// they were written (?1: the receipt's number).
QString receiptGoodsRowsSql();

// Moves the goods' total stock and purchase count; its average follows its stock rows.
void moveGoods(const QString& gSn, double dKc, int dCgpl);

} // namespace purch
