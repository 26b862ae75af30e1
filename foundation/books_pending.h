#pragma once
#include <QString>

// Settings, operator and numbering services the books call. The shared-services
// code owns them. Until it is linked in, the globals are weak references (an
// absent one reads as empty) and books_pending.cpp gives weak stand-ins for the
// functions; the real definitions take over as soon as they are linked.
extern QString loginAName __attribute__((weak));
extern QString csKc __attribute__((weak));
extern QString csXsjgts __attribute__((weak));

bool isParaTrue(const QString& s);
QString getNewDjh(const QString& table, const QString& column, const QString& prefix);
QString getDefaultUserSn();
QString getDefaultGhsSn();

namespace books {
// The value of a settings or login global, empty when none is linked.
inline QString global(const QString* g) { return g ? *g : QString(); }
} // namespace books
