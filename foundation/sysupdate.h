#pragma once
#include <QStringList>

// Brings an older data file to the current layout after every login: each dated
// step the file has not had yet runs once, in date order. A step is all or
// nothing: its work and its date are written in one transaction, so a step that
// fails leaves the file as it was and runs again at the next login. The error
// propagates to the caller (the login shows it).
//
// A file without a schema date (no settings row, or an empty date) has had the
// steps its layout shows: it gets that date first, so no step that corrects data
// runs twice; a layout that fits no version is refused. Every run ends by making
// sure the file has every index of the table builders.
void updateDatabase();

// The same, returning the dates of the steps it ran.
QStringList updateDatabaseSteps();

// The same for a data file that is not the open one (a backup about to be
// restored): the program's connection and the queries open on it stay as they are.
QStringList updateDataFile(const QString& path);

// The date of the last upgrade step: a file whose schema date is later comes from
// a newer version of the program.
QString lastSchemaDate();
