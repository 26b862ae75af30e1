#pragma once
#include <QString>

// True when the file is an intact SQLite data file of this program's current
// version: it passes SQLite's quick check, holds every table and column the
// program's table builders make and no trigger or view (the builders make none),
// and its schema date is not later than the program's last upgrade step. why gets
// the reason when it is not.
bool isProgramDataFile(const QString& file, QString* why = nullptr);

// Replaces the open data file data/<name> with a backup: the backup is copied beside
// the data file, checked, brought to the current layout when it is of an earlier
// version (on the copy, never on the backup), checked again and given the data
// file's mode; then the connection is closed, the files are swapped and the
// connection reopened and the file checked again through it; the old file is kept
// aside until then. Any failure leaves the current data file in place and connected;
// false then, with the reason in error.
bool restoreDatabase(const QString& backupFile, const QString& dataFileName, QString* error = nullptr);

// Replaces a data file that is not open (another account set's) with a backup, with
// the same checks and upgrade: prepared beside it, swapped, opened and checked again,
// the old file kept aside until then. Any failure leaves the file as it was.
bool restoreClosedDataFile(const QString& backupFile, const QString& targetPath, QString* error = nullptr);
