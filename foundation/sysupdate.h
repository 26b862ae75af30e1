#pragma once
#include <QStringList>

// Brings an older data file to the current layout after every login: each dated
// step the file has not had yet runs once, in date order. A step is all or
// nothing: its work and its date are written in one transaction, so a step that
// fails leaves the file as it was and runs again at the next login. The error
// propagates to the caller (the login shows it).
void updateDatabase();

// The same, returning the dates of the steps it ran.
QStringList updateDatabaseSteps();
