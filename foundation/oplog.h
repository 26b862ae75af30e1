#pragma once
#include <QString>

// Appends one line of the operation log for the current operator, stamped
// "yyyy-MM-dd hh:mm:ss". Uses QuerySelect: never call it while walking QuerySelect.
void writeLog(const QString& note);
