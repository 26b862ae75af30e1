#pragma once
#include <QString>

namespace db { class DataSet; }
class QWidget;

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
// The next number of the date past the saved headers and every operator's drafts.
QString getNewDjhPastDrafts(const QString& header, const QString& headerColumn, const QString& lines,
                            const QString& lineColumn, const QString& prefix, const QString& dateText);
// A number shown in the entry tab of a window on screen is taken, whether lines are
// written under it yet or not: the number source above hands none of them out, so
// no renumbering, new document or import meets the document being entered. Each
// entry tab hands its number box (a QLabel or QLineEdit) here once; its text is read
// at each call, while its window is shown.
void showsDocNumber(QWidget* numberBox);
// The number the box shows is not counted as taken while this lives: the box itself
// asks for a fresh number (a date change of the document it shows).
class OwnNumberAside {
public:
    explicit OwnNumberAside(const QWidget* numberBox);
    ~OwnNumberAside();
    OwnNumberAside(const OwnNumberAside&) = delete;
    OwnNumberAside& operator=(const OwnNumberAside&) = delete;

private:
    const QWidget* m_previous;
};
// The number is shown in an entry tab of a window on screen (other than an aside box).
bool isDocNumberShown(const QString& djh);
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
