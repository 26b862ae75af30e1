#pragma once
#include <QString>

// Year-end closing: every document of the year and the years before is condensed
// into fifteen summary rows of jxc_nj, then those documents, the ledgers and the
// other dated business rows up to that year are deleted. All in one transaction.

// True when the year has summary rows already (a year is closed once).
bool isYearClosed(const QString& year);
// Closes the year; today is the closing date written into the summary rows.
void closeYear(const QString& year, const QString& today);
