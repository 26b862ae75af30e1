#include "platform/db/transaction.h"

#include <atomic>

namespace db {

static std::atomic<int> s_counter{0};

Transaction::Transaction(Database& db) : m_db(db)
{
    if (m_db.inTransaction()) {
        m_savepoint = QStringLiteral("sp%1").arg(++s_counter);
        m_db.exec(QStringLiteral("savepoint ") + m_savepoint);
    } else {
        m_db.exec(QStringLiteral("begin immediate"));
    }
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
            // the connection may already be gone; nothing else can be done here
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (m_savepoint.isEmpty())
        m_db.exec(QStringLiteral("commit"));
    else
        m_db.exec(QStringLiteral("release ") + m_savepoint);
    m_done = true;
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_db.isOpen())
        return;
    if (m_savepoint.isEmpty()) {
        if (m_db.inTransaction())
            m_db.exec(QStringLiteral("rollback"));
    } else {
        m_db.exec(QStringLiteral("rollback to ") + m_savepoint);
        m_db.exec(QStringLiteral("release ") + m_savepoint);
    }
}

} // namespace db
