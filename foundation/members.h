#pragma once
#include <QString>

// Member card and contract routines shared by the document windows.

// Takes back what a point-of-sale receipt ("unXS") or return ("unXT") did to the
// member's card: points, total spent, visits, stored value; then the grade and the
// points remainder. Nothing changes when the document is not found.
void updateHyByPosDj(const QString& djh, const QString& hySn, const QString& kind);
// The grade whose points range holds the points; "" when none.
QString getHyflByJf(const QString& points);
// Recomputes the member's points remainder (when the remainder is kept).
void updateHyYe(const QString& hySn);
// Deletes the contract and its local attachment copy (never the FTP copy).
void deleteHt(const QString& htSn);
// Ties a contract to the document and party it was chosen for.
void updateHtDj(const QString& htSn, const QString& partySn, const QString& djh);
