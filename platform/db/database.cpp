#include "platform/db/database.h"
#include "platform/db/busy.h"
#include "platform/db/dberror.h"
#include "platform/db/log_copier.h"
#include "platform/db/optimize.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <sqlite3.h>
#include <algorithm>
#include <cmath>

namespace db {

static int s_busyMs = 5000;
// Generations are unique in the process: a connection opened afresh, by this object or
// another at the same address, never looks like one seen before.
static int s_generations = 0;

// A statement that writes many rows inside a posting (an insert from a select, an
// update of a document's lines) keeps the pages it changes in a statement journal, so
// that it alone can be undone; the temp schema keeps its own rollback journal the same
// way. Such journals are held in memory, whatever their size, and never written to a
// file (a negative spill limit). SQLite's default writes a journal to one of its
// temporary files once it passes 64 KiB: a 50-line slip's ledger rows, spread over the
// goods index, made every audit open, write and remove such a file (bare statements
// writing the same rows open it too). A spill limit is no remedy either way: SQLite takes
// the whole limit as one block for every journal it opens (at 8 MiB every line of a
// posting took and gave back a block of 8 MiB), and writes each block out in one call
// once the journal outgrows it, which its file layer cuts to the low 17 bits of the
// length, so a limit of 128 KiB or more failed as "database or disk is full" with the disk
// nearly empty (a large import, the session's notes of thousands of stock moves folded
// at once). In memory the journal grows in blocks of about 1 KiB as pages are written to
// it; it holds each page a statement changes once, and goes when the statement ends.
void configureSqlite()
{
    static const bool done = [] {
        // must come before SQLite's first use in the process; later it is refused and
        // the journals spill as by default
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1);
        return true;
    }();
    (void)done;
}

// SQLite's own mark: a commit that leaves this many pages in the write-ahead log asks
// for the log to be copied into the file (on the copier's thread, not in the commit).
constexpr int kLogMark = 1000;
// A commit that finds the log this long still copies it itself, after the copy under
// way, as SQLite's own commit would have: commits coming faster than the copies (an
// import, an audit of many documents) each begin while a copy is under way, so the log
// is never started again from its head and would only grow.
constexpr int kLogBackstop = 2 * kLogMark;

static int logCommitted(void* copier, sqlite3* h, const char* dbName, int pages)
{
    auto* c = static_cast<LogCopier*>(copier);
    if (pages < kLogMark || (pages < kLogBackstop && c->ask()))
        return SQLITE_OK;
    c->settle();   // a copy under way would make this one give up
    sqlite3_wal_checkpoint(h, dbName);
    return SQLITE_OK;
}

Database::Database() = default;
Database::~Database() { close(); }

void Database::open(const QString& path, bool create)
{
    configureSqlite();
    close();
    if (!create && !QFileInfo::exists(path))
        throw DbError(QStringLiteral("找不到数据文件：%1").arg(path));
    // One connection is only ever used by one thread: no per-call mutex.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
        sqlite3_close(h);
        throw DbError(QStringLiteral("无法打开数据文件 %1：%2").arg(path, msg), rc);
    }
    m_db = h;
    m_path = path;
    m_generation = ++s_generations;
    m_cache = new QHash<QString, Kept>();
    m_reusable = new QHash<QString, Kept>();
    sqlite3_busy_timeout(m_db, s_busyMs);
    sqlite3_extended_result_codes(m_db, 1);
    try {
        // Touch the schema so a file that is not a database fails here, not later.
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // A shop's file of years is a few hundred MB: the default 2 MB page cache
        // reads the same pages back from the system on every posting. Pages are
        // taken only as they are used, so a small file costs no more.
        exec(QStringLiteral("PRAGMA cache_size=-262144"));
        // No memory map: SQLite unmaps the whole file whenever another connection
        // (the till, with every receipt) has committed, and each page read after
        // that faults back in one by one, which made a posting right after a
        // receipt several times slower than reading through the page cache.
        exec(QStringLiteral("PRAGMA mmap_size=0"));
        exec(QStringLiteral("select count(*) from sqlite_master"));
    } catch (const DbError& e) {
        close();
        throw DbError(QStringLiteral("无法打开数据文件 %1：%2").arg(path, e.message().section(QLatin1Char('\n'), 0, 0)),
                      e.code());
    }
    registerFunctions();
    m_copier = std::make_unique<LogCopier>(QByteArray(sqlite3_db_filename(m_db, "main")));
    sqlite3_wal_hook(m_db, &logCommitted, m_copier.get());
}

void Database::finalizeCached()
{
    for (auto** cache : {&m_cache, &m_reusable}) {
        if (!*cache)
            continue;
        for (const Kept& k : std::as_const(**cache))
            sqlite3_finalize(k.st);
        delete *cache;
        *cache = nullptr;
    }
}

namespace {
// Prepares the first statement of u kept for reuse; with single, nullptr unless only
// blanks, semicolons or comments follow it (nullptr too for an error or no statement).
sqlite3_stmt* prepareKept(sqlite3* h, const QByteArray& u, bool single)
{
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(h, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail) != SQLITE_OK || !st)
        return nullptr;
    sqlite3_stmt* more = nullptr;
    const char* end = u.constData() + u.size();
    if (single && tail && tail < end
        && (sqlite3_prepare_v2(h, tail, int(end - tail), &more, nullptr) != SQLITE_OK || more)) {
        sqlite3_finalize(more);
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

// Texts built with values in them would grow the reusable cache without end: it starts
// afresh at this size.
constexpr int kReusableMax = 256;
} // namespace

sqlite3_stmt* Database::reusable(const QString& sql)
{
    if (auto it = m_reusable->find(sql); it != m_reusable->end()) {
        ++it->uses;
        return it->st;
    }
    // the caller's own path reports an error, an empty text or several statements
    sqlite3_stmt* st = prepareKept(m_db, sql.toUtf8(), true);
    if (!st)
        return nullptr;
    if (m_reusable->size() >= kReusableMax) {
        for (const Kept& old : std::as_const(*m_reusable))
            sqlite3_finalize(old.st);
        m_reusable->clear();
    }
    m_reusable->insert(sql, Kept{st, 1});
    return st;
}

namespace {
// Leaves a kept statement as if new: no read left open, no values bound.
struct Rewind {
    sqlite3_stmt* st;
    ~Rewind()
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};
} // namespace

bool Database::firstValue(const QString& sql, const Params& params, QVariant& value, bool& isBit)
{
    if (!m_db)
        throw DbError(QStringLiteral("数据库未连接"));
    sqlite3_stmt* st = reusable(sql);
    if (!st)
        return false;
    Rewind rewind{st};
    bindParams(*this, st, params);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        check(rc, sql);
    value = QVariant();
    isBit = false;
    if (rc == SQLITE_ROW && sqlite3_column_count(st) > 0) {
        value = columnValue(st, 0);
        if (const char* d = sqlite3_column_decltype(st, 0))
            isBit = qstrnicmp(d, "bit", 3) == 0;
    }
    return true;
}

void Database::close()
{
    if (!m_db)
        return;
    // readers kept for this file go with it (a restore may put another file in its place)
    m_readers.reset();
    // the copier's connection goes first: this one, the last, then empties the log
    sqlite3_wal_hook(m_db, nullptr, nullptr);
    m_copier.reset();
    writeStatementBook();
    m_book.clear();
    m_ahead.clear();
    finalizeCached();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_generation = ++s_generations;
}

std::unique_ptr<Database> Database::takeReader()
{
    if (!m_db)
        throw DbError(QStringLiteral("数据库未连接"));
    if (m_readers && !m_readers->idle.empty()) {
        std::unique_ptr<Database> r = std::move(m_readers->idle.back());
        m_readers->idle.pop_back();
        return r;
    }
    if (!m_readers)
        m_readers = std::make_shared<ReaderPool>(ReaderPool{m_path, {}});
    auto r = std::make_unique<Database>();
    r->open(m_path);
    r->m_statistics = m_readers->statistics;
    return r;
}

void Database::giveBackReader(const std::weak_ptr<ReaderPool>& pool, std::unique_ptr<Database> reader)
{
    // two: a list and the reading of its footer figures may both be under way
    constexpr size_t kept = 2;
    const auto p = pool.lock();
    if (!p || !reader || !reader->isOpen() || reader->inTransaction() || reader->path() != p->path || p->idle.size() >= kept
        || reader->m_statistics != p->statistics)
        return;   // closed with reader
    p->idle.push_back(std::move(reader));
}

void Database::dropReadersBeforeStatistics()
{
    if (!m_readers)
        return;
    m_readers->idle.clear();
    ++m_readers->statistics;
}

QString Database::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("数据库未连接");
}

void Database::check(int rc, const QString& context) const
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return;
    if (isBusyCode(rc))
        throw DbError(busyText(), rc);
    QString msg = lastError();
    if (!context.isEmpty())
        msg += QStringLiteral("\n") + context;
    throw DbError(msg, rc);
}

static void requireOpen(const Database& d)
{
    if (!d.isOpen())
        throw DbError(QStringLiteral("数据库未连接"));
}

void Database::exec(const QString& sql, const Params& params)
{
    requireOpen(*this);
    if (sqlite3_stmt* st = reusable(sql)) {
        Rewind rewind{st};
        if (!params.isEmpty())
            bindParams(*this, st, params);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            check(rc, sql);
        return;
    }
    QByteArray utf8 = sql.toUtf8();
    const char* tail = utf8.constData();
    const char* end = tail + utf8.size();
    bool first = true;
    while (tail && tail < end) {
        sqlite3_stmt* st = nullptr;
        const char* next = nullptr;
        int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &st, &next);
        if (rc != SQLITE_OK)
            check(rc, sql);
        if (!st) // only blanks or a comment left
            break;
        if (first && !params.isEmpty()) {
            try {
                bindParams(*this, st, params);
            } catch (...) {
                sqlite3_finalize(st);
                throw;
            }
        }
        first = false;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            check(rc, sql);
        tail = next;
    }
}

bool Database::checkpoint(bool emptyLog)
{
    if (!m_db || inTransaction())
        return false;
    m_copier->settle();   // a copy under way would make this one give up
    int logFrames = 0, copied = 0;
    int rc;
    if (emptyLog) {
        // Without a busy handler the truncating pass gives up at once where another
        // connection writes or reads, and copies what it can, as a passive one does.
        sqlite3_busy_timeout(m_db, 0);
        rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
        sqlite3_busy_timeout(m_db, s_busyMs);
    } else {
        rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    }
    return rc == SQLITE_OK && copied >= logFrames;
}

bool optimize(Database& db)
{
    if (!db.handle() || db.inTransaction())
        return false;
    sqlite3_busy_timeout(db.handle(), 0);
    const int rc = sqlite3_exec(db.handle(), "PRAGMA analysis_limit=400; PRAGMA optimize", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db.handle(), s_busyMs);
    if (rc != SQLITE_OK)
        return false;
    db.dropReadersBeforeStatistics();
    return true;
}

bool isBusyCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

QString busyText() { return QStringLiteral("数据文件正被其他程序使用，请稍后再试！"); }

void setBusyTimeout(Database& db, int ms)
{
    s_busyMs = ms;
    if (db.handle())
        sqlite3_busy_timeout(db.handle(), ms);
}

NoBusyWait::NoBusyWait(Database& db) : m_db(db)
{
    if (m_db.handle())
        sqlite3_busy_timeout(m_db.handle(), 0);
}

NoBusyWait::~NoBusyWait()
{
    if (m_db.handle())
        sqlite3_busy_timeout(m_db.handle(), s_busyMs);
}

int Database::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }
qint64 Database::lastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
bool Database::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

sqlite3_stmt* Database::prepareCached(const QString& sql)
{
    requireOpen(*this);
    auto it = m_cache->find(sql);
    if (it != m_cache->end()) {
        ++it->uses;
        sqlite3_reset(it->st);
        sqlite3_clear_bindings(it->st);
        return it->st;
    }
    sqlite3_stmt* st = nullptr;
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v3(m_db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    check(rc, sql);
    m_cache->insert(sql, Kept{st, 1});
    return st;
}

namespace {
constexpr quint32 kBookMark = 0x4a58534b;   // tells a statement book from any other file
constexpr quint32 kBookVersion = 1;
// The most used texts of each cache a book keeps: the reusable one stays below the size
// at which it starts afresh.
constexpr int kBookKept = 384;
constexpr int kBookReusable = 192;
} // namespace

void Database::setStatementBook(const QString& path)
{
    m_book = path;
    m_ahead.clear();
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 mark = 0, version = 0;
    qint32 n = 0;
    in >> mark >> version >> n;
    if (in.status() != QDataStream::Ok || mark != kBookMark || version != kBookVersion || n < 0
        || n > kBookKept + kBookReusable)
        return;
    QList<QPair<bool, QString>> texts;
    texts.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        bool reusable = false;
        QString sql;
        in >> reusable >> sql;
        if (in.status() != QDataStream::Ok)
            return;
        texts.append({reusable, sql});
    }
    // taken from the back, so the most used come first
    std::reverse(texts.begin(), texts.end());
    m_ahead = std::move(texts);
}

bool Database::prepareAhead(const QDeadlineTimer& until)
{
    while (m_db && !m_ahead.isEmpty()) {
        const auto [isReusable, sql] = m_ahead.takeLast();
        QHash<QString, Kept>& cache = isReusable ? *m_reusable : *m_cache;
        if (!cache.contains(sql) && (!isReusable || cache.size() < kBookReusable)) {
            if (sqlite3_stmt* st = prepareKept(m_db, sql.toUtf8(), isReusable))
                cache.insert(sql, Kept{st, 0});
        }
        if (until.hasExpired())
            break;
    }
    return m_db && !m_ahead.isEmpty();
}

void Database::writeStatementBook() const
{
    if (m_book.isEmpty() || !m_cache)
        return;
    QList<QPair<bool, QString>> book;
    for (const bool isReusable : {false, true}) {
        // what this session asked for, most first; then what it was given ahead and never
        // asked for, and what was still to be prepared, so a short session loses nothing
        QList<QPair<int, QString>> byUse;
        const QHash<QString, Kept>& cache = isReusable ? *m_reusable : *m_cache;
        for (auto it = cache.cbegin(); it != cache.cend(); ++it)
            byUse.append({it->uses, it.key()});
        for (auto it = m_ahead.crbegin(); it != m_ahead.crend(); ++it)
            if (it->first == isReusable && !cache.contains(it->second))
                byUse.append({-1, it->second});
        std::stable_sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        const int max = isReusable ? kBookReusable : kBookKept;
        for (int i = 0; i < byUse.size() && i < max; ++i)
            book.append({isReusable, byUse[i].second});
    }
    // a book that cannot be written is only a slower next start
    QSaveFile f(m_book);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&f);
    out.setVersion(QDataStream::Qt_6_0);
    out << kBookMark << kBookVersion << qint32(book.size());
    for (const auto& [isReusable, sql] : std::as_const(book))
        out << isReusable << sql;
    if (out.status() == QDataStream::Ok)
        f.commit();
}

bool Database::tableExists(const QString& table)
{
    requireOpen(*this);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(m_db, "select 1 from sqlite_master where type='table' and name=?1 collate nocase",
                             -1, &st, nullptr));
    QByteArray t = table.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

QStringList Database::columnNames(const QString& table)
{
    requireOpen(*this);
    QStringList out;
    sqlite3_stmt* st = nullptr;
    QByteArray q = QStringLiteral("select name from pragma_table_info(?1)").toUtf8();
    check(sqlite3_prepare_v2(m_db, q.constData(), -1, &st, nullptr));
    QByteArray t = table.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

QString notANumberText() { return QStringLiteral("数据中有不是数字的数值，不能保存，本次操作的修改均未保存！"); }

double notANumberRefused(double v)
{
    // SQLite stores a NaN as NULL, which every reader then takes for 0 (a quantity of
    // nothing, a count that empties the stock): it is refused, as no number, before
    // anything of the statement or its transaction is written.
    if (std::isnan(v))
        throw Refusal(notANumberText());
    return v;
}

void bindValue(Database& d, sqlite3_stmt* st, int i, const QVariant& v)
{
    int rc;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(st, i);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(st, i, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st, i, notANumberRefused(v.toDouble()));
            break;
        case QMetaType::QByteArray: {
            QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    d.check(rc);
}

void bindParams(Database& d, sqlite3_stmt* st, const Params& params)
{
    int positional = 0;
    for (const auto& p : params) {
        int idx;
        if (p.first.isEmpty()) {
            idx = ++positional;
        } else {
            QString name = p.first;
            if (!name.startsWith(QLatin1Char(':')) && !name.startsWith(QLatin1Char('@')) && !name.startsWith(QLatin1Char('$')))
                name.prepend(QLatin1Char(':'));
            idx = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
            if (idx == 0)
                throw DbError(QStringLiteral("参数 %1 不存在").arg(p.first));
        }
        bindValue(d, st, idx, p.second);
    }
}

QVariant columnValue(sqlite3_stmt* st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, col));
    case SQLITE_TEXT: {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, col)));
    }
    case SQLITE_BLOB: {
        auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
        return QVariant(QByteArray(p, sqlite3_column_bytes(st, col)));
    }
    default:
        return QVariant();
    }
}

// --- SQL functions the statements of the program use beyond SQLite's own ---

static QString argText(sqlite3_value* v)
{
    auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

static void resultText(sqlite3_context* c, const QString& s)
{
    QByteArray b = s.toUtf8();
    sqlite3_result_text(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// mid(text, start[, length]) with a 1-based start, as the old dialect had it.
static void fnMid(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    QString s = argText(argv[0]);
    int start = sqlite3_value_int(argv[1]);
    int len = argc > 2 ? sqlite3_value_int(argv[2]) : -1;
    resultText(c, s.mid(qMax(0, start - 1), len));
}

// len(text): characters, not bytes.
static void fnLen(sqlite3_context* c, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    sqlite3_result_int(c, int(argText(argv[0]).size()));
}

// round3(x, n): half away from zero like the books; SQLite's round() does the same,
// but this one is exact for values like 2.675 that binary floats store just below.
static void fnRound3(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    int n = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    double x = sqlite3_value_double(argv[0]);
    const double p = std::pow(10.0, n);
    const double a = std::fabs(x) * p;
    sqlite3_result_double(c, std::copysign(std::floor(a + 0.5 + a * 1e-15) / p, x));
}

// nz(x[, default]): NULL as 0 (or the given default).
static void fnNz(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(c, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(c, argv[1]);
    else
        sqlite3_result_int(c, 0);
}

// val(text): the leading number of a text, 0 when none.
static void fnVal(sqlite3_context* c, int, sqlite3_value** argv)
{
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        sqlite3_result_value(c, argv[0]);
        return;
    }
    QString s = argText(argv[0]).trimmed();
    int i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ++i;
    while (i < s.size() && (s[i].isDigit() || s[i] == QLatin1Char('.')))
        ++i;
    sqlite3_result_double(c, s.left(i).toDouble());
}

void Database::registerFunctions()
{
    const int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(m_db, "mid", 2, f, nullptr, fnMid, nullptr, nullptr);
    sqlite3_create_function(m_db, "mid", 3, f, nullptr, fnMid, nullptr, nullptr);
    sqlite3_create_function(m_db, "len", 1, f, nullptr, fnLen, nullptr, nullptr);
    sqlite3_create_function(m_db, "round3", 1, f, nullptr, fnRound3, nullptr, nullptr);
    sqlite3_create_function(m_db, "round3", 2, f, nullptr, fnRound3, nullptr, nullptr);
    sqlite3_create_function(m_db, "nz", 1, f, nullptr, fnNz, nullptr, nullptr);
    sqlite3_create_function(m_db, "nz", 2, f, nullptr, fnNz, nullptr, nullptr);
    sqlite3_create_function(m_db, "val", 1, f, nullptr, fnVal, nullptr, nullptr);
}

} // namespace db
