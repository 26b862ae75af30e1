#pragma once
#include <QString>

namespace db { class DataSet; }

// Codes and document numbers. Every call reads the tables afresh; nothing is
// reserved, so windows check isDjhUsed at save and audits call fixDupDjh.
// A maximum that is not a number raises db::DbError (a conversion error).

// Next master code of a table: largest code plus one, "100001" for the first.
QString getNewSn(const QString& table, const QString& column);
// The same on the account-set registry.
QString getNewZtSn(const QString& table, const QString& column);

// Next document number: prefix + yymmdd + a five-digit serial from 10001.
QString getNewDjh(const QString& table, const QString& column, const QString& prefix);
QString getNewDjhByDate(const QString& table, const QString& column, const QString& prefix, const QString& dateText);
// The number already belongs to another operator (or to the point-of-sale tables).
bool isDjhUsed(const QString& table, const QString& column, const QString& djh);
// Before an audit: pending documents of several operators under one number (kind
// CJ, CT, XS or XT) are separated; one keeps the number, the others are renumbered,
// header and lines, in one transaction.
void fixDupDjh(const QString& djh, const QString& kind);

// Goods-class codes: four digits under the root, the parent's code plus three below.
QString getNewGcSn(const QString& gcCid);
// Gives the current record of a goods-class query its code and short code, and posts it.
void setGoodsClassSn(db::DataSet& query);
// Renames the current goods-class record, with its short code, and posts it.
void setGoodsClassName(db::DataSet& query, const QString& name);
// Next automatic goods code: eight digits beginning with the class id.
QString getNewGoodsSn(const QString& gcCid);
// Next member card number, "HY100001" first.
QString getNewHyBh(const QString& table, const QString& column);
