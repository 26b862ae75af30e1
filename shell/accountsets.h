#pragma once
#include <QString>

// Account sets: the registry data/codeinfo.dll lists them (jxc_xtzt on the registry
// connection), each with a data file of its own under data/. The program works on
// data/<curDbFile>; the other sets' files are kept apart and are reached only by
// these routines. Each returns false with a message to show in error.

// The path of a set's data file under data/; "" when the stored name is not a plain
// file name there (a name with a folder in it would reach outside data/).
QString accountSetFile(const QString& dbName);

// A new set: the next code, its file "jxc_<code>.mdb" made as a snapshot of the open
// data file, then its row (as the only default when isDefault). The code, or "".
QString addAccountSet(const QString& name, const QString& note, bool isDefault, bool forbid, QString* error);
// Name, note and flags of the set with the registry id; the only default when isDefault.
void modifyAccountSet(qint64 id, const QString& name, const QString& note, bool isDefault, bool forbid);
// Removes the set's row and its data file (never the file the program works on).
void deleteAccountSet(qint64 id, const QString& dbName);
// When no set is the default, the built-in set becomes it.
void ensureDefaultAccountSet();

// A backup of a set's data file into the folder: <folder>/<set name><yy_MM_dd_HH_mm_ss>.DAT,
// a consistent snapshot. The file written, or "".
QString backupAccountSet(const QString& dbName, const QString& setName, const QString& folder, QString* error);
// Replaces a set's data file (not the one in use) with a checked backup.
bool restoreAccountSet(const QString& backupFile, const QString& dbName, QString* error);
