#pragma once
#include <QString>
#include <QVariant>
#include <QList>
#include <QPair>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

class QDeadlineTimer;
struct sqlite3;
struct sqlite3_stmt;

namespace db {

class LogCopier;

// A named or positional parameter: {":name", value} or {"", value} for "?".
using Param = QPair<QString, QVariant>;
using Params = QList<Param>;

// One connection on an SQLite file, in place of an ADO connection.
// Opened with a WAL journal and a busy timeout so another program
// (the point-of-sale screen) can write the same file beside us.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file; never creates one unless create is set (build tools only).
    void open(const QString& path, bool create = false);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // Runs one statement (or, without parameters, several separated by ';').
    void exec(const QString& sql, const Params& params = {});
    // Number of rows the last statement changed.
    int changes() const;
    qint64 lastInsertId() const;

    // Cached prepared statement for hot paths (ledger re-threading); owned by the connection.
    sqlite3_stmt* prepareCached(const QString& sql);

    // The first column of the first row of one statement, and whether its column is
    // declared a bit. False when sql holds no statement or several (nothing was run).
    bool firstValue(const QString& sql, const Params& params, QVariant& value, bool& isBit);

    bool inTransaction() const;

    // Statements kept prepared outlive the session: the texts this connection kept, most
    // used first, are written to path as it closes, and those the last session wrote are
    // read back now, for prepareAhead to prepare at the new session's first idle moments,
    // so its first postings do not compile them. A missing or unreadable book is no book.
    void setStatementBook(const QString& path);
    // Prepares the book's next texts until the deadline passes; false once none is left.
    // A text this connection cannot prepare (another version's, a table gone) is dropped.
    bool prepareAhead(const QDeadlineTimer& until);
    // How many texts of the book are still to be prepared.
    int aheadLeft() const { return int(m_ahead.size()); }

    // Copies the changes committed to the write-ahead log into the data file itself,
    // so that the file alone (what a shop copies away) holds them. Never waits for
    // the point-of-sale program: pages it is still reading or writing stay in the
    // log for a later pass. With emptyLog the log is also emptied when nothing else
    // holds it (at exit). Nothing happens inside an open transaction. True when the
    // whole log reached the data file. A commit that leaves the log long has the copy
    // made on a thread of its own (LogCopier); this one waits for that first.
    bool checkpoint(bool emptyLog = false);
    bool tableExists(const QString& table);
    QStringList columnNames(const QString& table);

    // Text of the last error of this connection.
    QString lastError() const;
    // Throws DbError with the connection's message when rc is an error code.
    void check(int rc, const QString& context = {}) const;

    // Changes whenever the connection is opened or closed, to a value no connection of the
    // process had before; data sets opened before are stale.
    int generation() const { return m_generation; }

    // Second connections on the same file, for reading a snapshot beside this one (a
    // list read on demand). One given back is kept for the next while this connection
    // stays open, so its pages and its mapping of the file are read only once.
    struct ReaderPool {
        QString path;
        std::vector<std::unique_ptr<Database>> idle;
        int statistics = 0;   // bumped when the planner's statistics were gathered anew
    };
    // An open reader (kept or new); throws DbError when the file cannot be opened.
    std::unique_ptr<Database> takeReader();
    // Where a reader goes back when done; expires when this connection closes.
    std::weak_ptr<ReaderPool> readerPool() const { return m_readers; }
    // Keeps the reader in pool if the pool still exists and has room, else closes it.
    // The reader must have no transaction open.
    static void giveBackReader(const std::weak_ptr<ReaderPool>& pool, std::unique_ptr<Database> reader);
    // A connection reads the planner's statistics only with its schema, and gathering
    // them anew does not make another connection read it again: readers opened before
    // would keep planning without them. They are closed (those under way once done).
    void dropReadersBeforeStatistics();

private:
    void registerFunctions();
    void finalizeCached();
    void writeStatementBook() const;
    // A single statement prepared once and kept for exec and firstValue, which run the
    // same texts again and again in postings; nullptr for no statement or several.
    sqlite3_stmt* reusable(const QString& sql);

    sqlite3* m_db = nullptr;
    QString m_path;
    int m_generation = 0;
    int m_statistics = 0;   // of the pool, when this connection was opened as its reader
    // A kept statement and how often it was asked for (0: prepared ahead, never used).
    struct Kept {
        sqlite3_stmt* st = nullptr;
        int uses = 0;
    };
    QHash<QString, Kept>* m_cache = nullptr;
    QHash<QString, Kept>* m_reusable = nullptr;
    QString m_book;
    QList<QPair<bool, QString>> m_ahead;   // still to prepare: (reusable, text)
    std::shared_ptr<ReaderPool> m_readers;
    std::unique_ptr<LogCopier> m_copier;
};

// What SQLite takes only before its first use in the process (how much of a statement's
// journal stays in memory). Opening a connection calls it; code that uses SQLite before
// that, on a connection of its own, calls it first.
void configureSqlite();

// Binds params to a prepared statement (names with or without the leading ':').
void bindParams(Database& db, sqlite3_stmt* st, const Params& params);
void bindValue(Database& db, sqlite3_stmt* st, int index, const QVariant& v);
// A number to bind, or a db::Refusal when it is NaN (SQLite would store NULL).
double notANumberRefused(double v);
QString notANumberText();
// Reads a column of the current row as a QVariant (NULL, qlonglong, double or QString).
QVariant columnValue(sqlite3_stmt* st, int col);

} // namespace db
