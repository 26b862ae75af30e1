#pragma once
#include <QString>

namespace db {

// Why SQLite could not read or write a file, in words a clerk reads: from the
// operating system's error number where SQLite kept one (sqlite3_system_errno), else
// from SQLite's result code (extended codes included). Never SQLite's English.
QString fileErrorText(int code, int systemErrno = 0);

// Why the operating system refused to read or write a file (an errno value), in the
// same words; empty for an error number it has no words for.
QString systemErrorText(int systemErrno);

} // namespace db
