#pragma once
#include <QDateTime>
#include <QString>

namespace db { class Database; }

// Backups of the data file: <folder>/<account-set name><yy_MM_dd_hh_mm_ss>.DAT.

// The backup file name for a folder (with or without its trailing separator).
QString backupFileName(const QString& folder, const QDateTime& when);
// True when a file name is one of this program's backups (the pattern above).
bool isOwnBackupFile(const QString& fileName);

// Writes a consistent snapshot of the open database to target through SQLite's
// online backup, replacing a file of that name only once the snapshot is complete.
// False with the reason in error when it fails.
bool snapshotDatabase(db::Database& source, const QString& target, QString* error = nullptr);

// One backup into the folder of the backup settings, then the expired backups are
// deleted. Nothing happens when no folder is set. A backup that fails is reported
// to the operator; returns false then.
bool backupDatabase();
// Deletes the program's own backups in the folder that are older than the
// configured number of days (none when it is 0). Other files are never touched.
void deleteBackupFiles(const QString& path);
