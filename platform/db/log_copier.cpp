/*
 * Runs passive log checkpoints on one worker thread, started by the first ask and ended by the
 * destructor or by a failure to open the database. The flags pass between callers and worker under
 * m_mutex; m_wake carries requests in and m_settled carries completion out. The SQLite handle is
 * local to run, so it needs no lock.
 */
#include "platform/db/log_copier.h"

#include <sqlite3.h>
#include <system_error>

namespace db {

LogCopier::~LogCopier()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool LogCopier::ask()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_failed)
            return false;
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                m_failed = true;
                return false;
            }
        }
        m_asked = true;
    }
    m_wake.notify_one();
    return true;
}

void LogCopier::settle()
{
    std::unique_lock lock(m_mutex);
    m_settled.wait(lock, [this] { return (!m_asked && !m_busy) || m_failed || m_stop; });
}

void LogCopier::run()
{
    sqlite3* h = nullptr;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_asked || m_stop; });
        if (m_stop)
            break;
        // Cleared before the copy starts, so an ask made during it sets the flag again and brings
        // another round.
        m_asked = false;
        m_busy = true;
        lock.unlock();
        bool opened = h != nullptr;
        if (!opened) {
            // a connection of this thread alone; reading the schema opens the log
            opened = sqlite3_open_v2(m_path.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
                         SQLITE_OK &&
                     sqlite3_exec(h, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!opened) {
                // SQLite can hand back a handle even when opening fails, so it must be closed;
                // closing null does nothing.
                sqlite3_close(h);
                h = nullptr;
            }
        }
        if (opened)
            sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        m_busy = false;
        if (!opened)
            m_failed = true;   // the commits copy for themselves from now on
        // Comes after m_failed is set, so settle also returns when the worker gives up.
        m_settled.notify_all();
        if (m_failed)
            break;
    }
    lock.unlock();
    sqlite3_close(h);
}

} // namespace db
