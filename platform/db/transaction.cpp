#include "platform/db/transaction.h"
#include "platform/db/dberror.h"

#include <QHash>
#include <vector>

namespace db {

namespace {

// The guards open on a connection. Savepoints are named by their depth: guards nest
// strictly, so a name only has to differ from those of the guards around it, and the
// few texts that repeat are prepared once instead of at every posting routine a
// posting calls.
struct Guards {
    int open = 0;       // guards alive, the outermost included
    bool lost = false;  // SQLite ended their transaction; the outermost guard ends the rest
    std::vector<std::function<void(bool)>> atEnd;   // whenOutermostEnds, in the order asked
};

QHash<const Database*, Guards>& guardsOf()
{
    static QHash<const Database*, Guards> guards;
    return guards;
}

// The callbacks of a transaction that ended without them (taken back): each told so.
void endWithout(Guards& g)
{
    std::vector<std::function<void(bool)>> fns;
    fns.swap(g.atEnd);
    for (auto& fn : fns)
        fn(false);
}

QString lostText() { return QStringLiteral("数据库事务已被中止，本次操作的修改均未保存，请重新操作！"); }

// SQLite rolls the whole transaction back itself on some errors (a trigger's
// raise(rollback), a full disk, some I/O and memory errors) while guards are still
// open. Whatever the caller writes next would then commit row by row. A transaction
// is begun again to catch those writes, the outermost guard rolls it back, and every
// guard refuses from now on.
[[noreturn]] void refuseLost(Database& db, Guards& g)
{
    g.lost = true;
    if (db.isOpen() && !db.inTransaction())
        db.exec(QStringLiteral("begin"));
    throw DbError(lostText());
}

} // namespace

Transaction::Transaction(Database& db, Nesting nesting) : m_db(db)
{
    Guards& g = guardsOf()[&db];
    if (g.open == 0) {
        g.lost = false;
        endWithout(g);
    }
    else if (g.lost || !m_db.inTransaction())
        refuseLost(m_db, g);
    if (m_db.inTransaction() && nesting == Nesting::Join && g.open > 0) {
        m_joined = true;
    } else if (m_db.inTransaction()) {
        const QString name = QStringLiteral("sp%1").arg(g.open);
        m_db.exec(QStringLiteral("savepoint ") + name);
        m_savepoint = name;
    } else {
        m_db.exec(QStringLiteral("begin immediate"));
    }
    ++g.open;
}

void Transaction::leave()
{
    m_done = true;
    Guards& g = guardsOf()[&m_db];
    if (g.open > 0)
        --g.open;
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
    Guards& g = guardsOf()[&m_db];
    if (g.lost || !m_db.inTransaction()) {
        leave();
        if (m_savepoint.isEmpty() && !m_joined) {
            g.lost = false;
            if (m_db.inTransaction())
                m_db.exec(QStringLiteral("rollback"));
            endWithout(g);
            throw DbError(lostText());
        }
        refuseLost(m_db, g);
    }
    if (m_savepoint.isEmpty() && !m_joined) {
        // What the callbacks write may ask for more: until none is left. The guards are
        // looked up again after each (a guard made meanwhile on another connection may
        // move them).
        while (!guardsOf()[&m_db].atEnd.empty()) {
            std::vector<std::function<void(bool)>> fns;
            fns.swap(guardsOf()[&m_db].atEnd);
            for (size_t i = 0; i < fns.size(); ++i) {
                try {
                    fns[i](true);
                } catch (...) {
                    auto& rest = guardsOf()[&m_db].atEnd;
                    for (size_t k = i + 1; k < fns.size(); ++k)
                        rest.push_back(std::move(fns[k]));
                    throw;   // the guard's destructor rolls back and tells the rest
                }
            }
        }
        m_db.exec(QStringLiteral("commit"));
    } else if (!m_joined) {
        m_db.exec(QStringLiteral("release ") + m_savepoint);
    }
    // a joined guard leaves the commit to the transaction around it
    leave();
}

void Transaction::rollback()
{
    if (m_done)
        return;
    leave();
    Guards& g = guardsOf()[&m_db];
    if (m_joined) {
        // nothing of its own to take back: the transaction around it may no longer commit
        g.lost = true;
        return;
    }
    if (m_savepoint.isEmpty()) {
        // all is undone here, whatever SQLite ended before
        g.lost = false;
        if (m_db.isOpen() && m_db.inTransaction())
            m_db.exec(QStringLiteral("rollback"));
        endWithout(g);
        return;
    }
    if (!m_db.isOpen())
        return;
    if (g.lost || !m_db.inTransaction())
        refuseLost(m_db, g);
    m_db.exec(QStringLiteral("rollback to ") + m_savepoint);
    m_db.exec(QStringLiteral("release ") + m_savepoint);
}

void Transaction::whenOutermostEnds(Database& db, std::function<void(bool)> fn)
{
    Guards& g = guardsOf()[&db];
    if (g.open == 0 || !db.inTransaction()) {
        fn(true);
        return;
    }
    g.atEnd.push_back(std::move(fn));
}

} // namespace db
