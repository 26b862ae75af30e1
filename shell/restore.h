#pragma once
#include <QString>

// True when the file is an intact SQLite data file of this program's current
// version: it passes SQLite's quick check, holds every table and column the
// program's table builders make and no trigger or view (the builders make none),
// and its schema date is not later than the program's last upgrade step. why gets
// the reason when it is not.
bool isProgramDataFile(const QString& file, QString* why = nullptr);

// Restores the open data file data/<name> from a backup: the backup is copied beside
// the data file, checked, brought to the current layout when it is of an earlier
// version (on the copy, never on the backup) and checked again; then its content is
// written into the data file through the program's own connection, in one write
// transaction (SQLite's online backup). The file itself is never swapped, so another
// program working on it (the till) keeps writing into the live file; while it holds a
// write past the busy timeout the restore is refused with the busy message. Any
// refusal or failure leaves the data file as it was; false then, with the reason in
// error. After a restore the connection is opened afresh (a DbError if that fails),
// so nothing it kept of the old content remains. A data file in use is refused as the
// backup (the live file itself under any name, or a file with a write-ahead log beside
// it): the rows committed into its log would not be restored.
bool restoreDatabase(const QString& backupFile, const QString& dataFileName, QString* error = nullptr);

// Restores a data file that is not open (another account set's) from a backup, with
// the same checks and upgrade, written into the file the same way; a file that is
// missing or does not open as a data file is replaced instead, kept aside until the
// new one is in place. A data file in use is refused as the backup as above (this
// set's file or the program's). Any failure leaves the file as it was.
bool restoreClosedDataFile(const QString& backupFile, const QString& targetPath, QString* error = nullptr);
