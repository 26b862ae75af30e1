#pragma once
#include "platform/db/database.h"

namespace db {

// All or nothing: a posting opens a Transaction, does its work and commits; an
// exception leaves the guard's scope and rolls everything back. Guards nest: an
// inner guard is a savepoint inside the outer transaction.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    void leaveSavepoint();

    Database& m_db;
    QString m_savepoint;  // empty for the outermost transaction
    bool m_done = false;
};

} // namespace db
