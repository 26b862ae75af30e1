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
// The local folder of a side's contract attachments, with its trailing "/": ghsht/ for
// suppliers, khht/ for customers, beside the program. The editor keeps a copy of every
// attachment there under its stored name.
QString contractFolder(bool customer);
// Where the viewer puts a contract's attachment fetched from the FTP server: under the
// name the operator chose, in a folder of that contract and that attachment (code, then
// stored name), so contracts whose files share a name never open each other's copy.
QString contractDownloadFile(bool customer, const QString& htSn, const QString& fujian, const QString& fjname);
// Deletes the contract with the copies of its attachment on this computer: the one kept
// at its save and those the viewer downloaded (never the FTP copy). A kept copy that
// another contract names as well stays.
void deleteHt(const QString& htSn);
// Ties a contract to the document and party it was chosen for.
void updateHtDj(const QString& htSn, const QString& partySn, const QString& djh);
