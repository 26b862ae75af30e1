#pragma once
#include "platform/db/dberror.h"

#include <QString>

namespace db {

class Database;

// Another program (the point-of-sale screen) holding the data file past the busy
// timeout: SQLite's SQLITE_BUSY or SQLITE_LOCKED, extended codes included. The data
// layer throws these with busyText() as the message.
bool isBusyCode(int code);
inline bool isBusy(const DbError& e) { return isBusyCode(e.code()); }
// What the operator is told then: the same step may simply be tried again.
QString busyText();

// How long a statement waits for another program's write before it fails as busy:
// 5 s unless changed; applies to db and to every connection opened afterwards.
void setBusyTimeout(Database& db, int ms);

// While alive, statements on db that find the file held fail at once as busy instead
// of waiting the timeout: for work the program tries again later by itself, so the
// window never hangs on it.
class NoBusyWait {
public:
    explicit NoBusyWait(Database& db);
    ~NoBusyWait();
    NoBusyWait(const NoBusyWait&) = delete;
    NoBusyWait& operator=(const NoBusyWait&) = delete;

private:
    Database& m_db;
};

} // namespace db
