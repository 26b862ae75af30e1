#pragma once
#include "platform/db/database.h"

#include <functional>

namespace db {

// All or nothing: a posting opens a Transaction, does its work and commits; an
// exception leaves the guard's scope and rolls everything back. Guards nest: an
// inner guard is a savepoint inside the outer transaction. When SQLite ends the
// whole transaction itself (a trigger's raise(rollback), a full disk, some I/O
// errors), every guard still open refuses with a DbError from then on (a new one,
// a commit, an inner rollback) and nothing written meanwhile reaches the file.
//
// A posting that other postings call inside their own transaction (an audit that
// marks the header and then posts it) may join the transaction around it instead of
// opening a savepoint (Nesting::Join): while a savepoint is open SQLite keeps every
// page the posting changes in one in-memory journal, and at the end of each statement
// that journaled a page walks that whole journal from its start, so a posting of
// thousands of lines spent most of its time there. A joined guard commits nothing of
// its own; one that ends without its commit (an exception, a rollback) leaves the
// transaction around it unable to commit: it refuses as when SQLite ended it, and the
// outermost guard rolls it all back. Called alone, it is the transaction itself.
enum class Nesting { Savepoint, Join };

class Transaction {
public:
    explicit Transaction(Database& db, Nesting nesting = Nesting::Savepoint);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

    // Runs fn once when the connection's outermost transaction ends: fn(true) right before
    // its commit, inside it (what fn writes commits with the rest; a throw fails the commit
    // and the guard rolls everything back), fn(false) after a rollback (fn must not write
    // then). Outside a transaction fn(true) runs at once. Work that a whole posting must
    // finish once, whichever routines of it asked, waits for its end this way.
    static void whenOutermostEnds(Database& db, std::function<void(bool committing)> fn);

private:
    // Marks the guard done and no longer open on the connection.
    void leave();

    Database& m_db;
    QString m_savepoint;  // empty for the outermost transaction and a joined guard
    bool m_joined = false;
    bool m_done = false;
};

} // namespace db
