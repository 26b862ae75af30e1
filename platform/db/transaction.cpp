#include "platform/db/transaction.h"

#include <QHash>

namespace db {

namespace {

// Savepoints are named by their depth: guards nest strictly, so a name only has to
// differ from those of the guards around it, and the few texts that repeat are
// prepared once instead of at every posting routine a posting calls.
QHash<const Database*, int>& savepointDepths()
{
    static QHash<const Database*, int> depths;
    return depths;
}

} // namespace

Transaction::Transaction(Database& db) : m_db(db)
{
    int& depth = savepointDepths()[&db];
    if (m_db.inTransaction()) {
        const QString name = QStringLiteral("sp%1").arg(depth + 1);
        m_db.exec(QStringLiteral("savepoint ") + name);
        m_savepoint = name;
        ++depth;
    } else {
        m_db.exec(QStringLiteral("begin immediate"));
        depth = 0;
    }
}

void Transaction::leaveSavepoint()
{
    int& depth = savepointDepths()[&m_db];
    if (depth > 0)
        --depth;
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
    else {
        m_db.exec(QStringLiteral("release ") + m_savepoint);
        leaveSavepoint();
    }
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
        leaveSavepoint();
        m_db.exec(QStringLiteral("rollback to ") + m_savepoint);
        m_db.exec(QStringLiteral("release ") + m_savepoint);
    }
}

} // namespace db
