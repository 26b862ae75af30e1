#pragma once
#include <QByteArray>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace db {

// Copies the write-ahead log into the data file on a thread and connection of its own,
// for a connection whose commits have left the log long. SQLite does that copy inside
// the commit that passes its mark (1,000 pages by default), syncing the log and the file:
// a posting that happened to pass it waited for the copy of every page written since the
// last one, the till's receipts included. The copy here is a passive one, as SQLite's
// own: it never takes the write lock nor waits for a reader, so the till writes and
// reads beside it as it did beside the commit's; pages a reader still needs stay in the
// log for the next copy.
class LogCopier {
public:
    explicit LogCopier(QByteArray path) : m_path(std::move(path)) {}
    // Waits for a copy under way, then closes the thread's connection.
    ~LogCopier();
    LogCopier(const LogCopier&) = delete;
    LogCopier& operator=(const LogCopier&) = delete;

    // Asks for a copy as soon as the thread is free (one ask covers every commit before
    // it starts). False when the thread cannot be had: the caller copies itself.
    bool ask();
    // Returns once no copy is asked for or under way (before a copy of the caller's own
    // that must not find the log taken).
    void settle();

private:
    void run();

    const QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_settled;
    bool m_asked = false, m_busy = false, m_stop = false, m_failed = false;
    std::thread m_thread;
};

} // namespace db
