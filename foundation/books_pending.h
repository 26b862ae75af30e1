#pragma once
#include <QString>

// Settings, operator and numbering services the books call. The shared-services
// code owns them; until it is in the tree, books_pending.cpp gives weak stand-ins
// that yield to the real definitions as soon as those are linked.
extern QString loginAName;
extern QString csKc;
extern QString csXsjgts;

bool isParaTrue(const QString& s);
QString getNewDjh(const QString& table, const QString& column, const QString& prefix);
QString getDefaultUserSn();
QString getDefaultGhsSn();
