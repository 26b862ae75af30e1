/*
 * Holds the result of one SQL select in memory and lets a caller walk it, read it, change it and
 * write it back row by row. Opening prepares the statement, records its columns and copies cells
 * into chunks, with text and blob bytes kept apart and found by offset; on request, a second
 * connection supplies the rest of the rows later from one snapshot. Edits gather in a buffer and a
 * set of changed columns until a post turns them into an insert or update, then into the in-memory
 * row. The database is changed first and the memory after, so a refused statement leaves the rows
 * as they were. Field objects are only handles that go back to the set on each call.
 */
#include "platform/db/dataset.h"
#include "platform/db/busy.h"
#include "platform/db/dberror.h"
#include "platform/db/value.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <cctype>
#include <limits>
#include <vector>
#include <sqlite3.h>

namespace db {

// ---------------------------------------------------------------- Field

QString Field::fieldName() const { return m_ds->fieldNameAt(m_col); }
// Looked up afresh on each call: it follows the current row, and during an edit or insert it gives
// the buffered value, not the stored one.
QVariant Field::value() const { return m_ds->currentValue(m_col); }
bool Field::isNull() const
{
    // Also true when there is no current row, since currentValue then returns an invalid QVariant.
    QVariant v = value();
    return !v.isValid() || v.isNull();
}
QString Field::asString() const { return valueToText(value(), m_ds->isBitField(m_col)); }
double Field::asFloat() const { return valueToDouble(value()); }
qint64 Field::asInteger() const { return valueToInt(value()); }
bool Field::asBoolean() const
{
    // Text counts as true only as "True" in any case or as "1", with spaces around it ignored; "
    // true " is true, "yes" and "2" are false. Other types are true when their number is not zero,
    // so an integer 2 is true.
    QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
    }
    return valueToDouble(v) != 0;
}
// Const because the handle itself does not change. On a set in Browse this starts an edit, so the
// caller still has to post.
void Field::setValue(const QVariant& v) const { m_ds->setCurrentValue(m_col, v); }

// ---------------------------------------------------------------- DataSet

// The rest of a result read on demand: its own connection in a read transaction,
// so the rows read later belong to the same snapshot as those read at open.
// The reader goes back to its connection's pool when done, for the next list.
struct DataSet::Pending {
    std::unique_ptr<Database> reader;
    // Weak, because the main connection may close while this result is still being read; the pool
    // goes with it.
    std::weak_ptr<Database::ReaderPool> pool;
    sqlite3_stmt* st = nullptr;
    int generation = 0;   // of the data set's connection at open
    // The order matters: the statement is finalized before the rollback, and the transaction must
    // have ended before giveBackReader takes the connection. The transaction only read, so rolling
    // it back loses nothing. Each early return in openPending relies on this to clean up.
    ~Pending()
    {
        sqlite3_finalize(st);
        if (reader && reader->isOpen() && reader->inTransaction())
            sqlite3_exec(reader->handle(), "rollback", nullptr, nullptr, nullptr);
        Database::giveBackReader(pool, std::move(reader));
    }
};

// ---------------------------------------------------------------- cells and texts

// About this many cells a chunk: big enough that a large result takes few of them,
// small enough that the memory allocator keeps them for the next result.
static constexpr size_t kChunkCells = size_t(1) << 16;

// Empties the store and sets its layout for ncols columns. The first chunk keeps its memory but
// has no used cells; m_left at zero sends the next append through appendRowSlow, which works out
// its pointers again.
void DataSet::Cells::reset(int ncols)
{
    m_left = 0;
    m_ncols = ncols;
    m_rows = 0;
    if (m_chunks.size() > 1)
        m_chunks.resize(1);
    if (!m_chunks.empty())
        m_chunks[0].size = 0;
    const size_t perChunk = ncols > 0 ? std::max<size_t>(1, kChunkCells / size_t(ncols)) : 1;
    m_shift = 0;
    // Finds the largest power of two not above perChunk, so a row number splits with a shift and a
    // mask. With 10 columns perChunk is 6553, the shift ends at 12 and a chunk holds 4096 rows:
    // row 5000 is row 904 of chunk 1. A row wider than a whole chunk's cells gives shift 0, one
    // row a chunk.
    while ((size_t(2) << m_shift) <= perChunk)
        ++m_shift;
    m_mask = (size_t(1) << m_shift) - 1;
}

// Reserves just the cells in use, so a copied chunk has no spare room and the next row added to it
// makes it grow.
DataSet::Cells::Chunk::Chunk(const Chunk& o)
{
    reserve(o.size);
    std::copy_n(o.values.get(), o.size, values.get());
    std::copy_n(o.types.get(), o.size, types.get());
    size = o.size;
}

DataSet::Cells::Chunk& DataSet::Cells::Chunk::operator=(const Chunk& o)
{
    // The copy is complete before it is moved in, so a failed allocation leaves this chunk
    // unchanged.
    if (this != &o)
        *this = Chunk(o);
    return *this;
}

// Grows to exactly the asked capacity and moves the used cells over. Pointers taken earlier into
// the arrays dangle afterwards, which is why appendRowSlow takes its own only after calling this.
void DataSet::Cells::Chunk::reserve(size_t cells)
{
    if (cells <= capacity)
        return;
    std::unique_ptr<quint64[]> v(new quint64[cells]);
    std::unique_ptr<quint8[]> t(new quint8[cells]);
    std::copy_n(values.get(), size, v.get());
    std::copy_n(types.get(), size, t.get());
    values = std::move(v);
    types = std::move(t);
    capacity = cells;
}

void DataSet::Cells::set(int row, int col, const Cell& cell)
{
    Chunk& c = m_chunks[size_t(row) >> m_shift];
    const size_t i = (size_t(row) & m_mask) * size_t(m_ncols) + size_t(col);
    c.types[i] = cell.type;
    // The eight bytes are copied as they stand, whichever member is in use: an integer, a double,
    // or an offset with its length. The type stored beside them tells how to read them back.
    std::memcpy(&c.values[i], &cell.i, sizeof cell.i);
}

// Makes room for one row, counts it and hands back where its values and types go; the caller must
// fill every cell, as new arrays are not cleared. It also sets up the pointers and the room left
// for the rows after it.
void DataSet::Cells::appendRowSlow(quint64*& values, quint8*& types)
{
    const size_t ci = size_t(m_rows) >> m_shift;
    if (ci == m_chunks.size()) {
        m_chunks.emplace_back();
        if (ci > 0)   // the first chunk grows as it fills, for the many small results
            m_chunks.back().reserve((m_mask + 1) * size_t(m_ncols));
    }
    // Taken after emplace_back, which may move the chunks to new memory.
    Chunk& c = m_chunks[ci];
    const size_t at = c.size;
    // A new first chunk starts with 16 rows and doubles: for 10 columns 160 cells, then 320, then
    // 640. The first term covers a capacity left from a result with another number of columns.
    if (at + size_t(m_ncols) > c.capacity)
        c.reserve(std::max({at + size_t(m_ncols), c.capacity * 2, size_t(m_ncols) * 16}));
    c.size = at + size_t(m_ncols);
    ++m_rows;
    values = c.values.get() + at;
    types = c.types.get() + at;
    // the rows that still fit this chunk, up to its last row
    const size_t rowsInChunk = (size_t(m_rows - 1) & m_mask) + 1;
    // Both limits are needed. With 10000 columns a chunk holds 4 rows, yet the first reserve gives
    // room for 16; without the second limit, rows past the fourth would land where the shift and
    // mask do not look for them.
    const size_t roomRows = std::min((c.capacity - c.size) / size_t(m_ncols), m_mask + 1 - rowsInChunk);
    m_cur = &c;
    m_nextValue = values + m_ncols;
    m_nextType = types + m_ncols;
    m_left = roomRows * size_t(m_ncols);
}

void DataSet::Cells::eraseRow(int row)
{
    // The append pointers stand behind the last row, which is about to move, so they are given up.
    m_left = 0;
    // Each later row moves up by one, so the cost grows with the rows behind the erased one. Text
    // bytes of the erased row stay in their block until the set is closed.
    for (int r = row; r + 1 < m_rows; ++r)
        for (int col = 0; col < m_ncols; ++col)
            set(r, col, get(r + 1, col));
    const size_t ci = size_t(m_rows - 1) >> m_shift;
    Chunk& c = m_chunks[ci];
    c.size -= size_t(m_ncols);
    if (c.size == 0 && ci > 0)
        m_chunks.pop_back();
    --m_rows;
}

// Starts a new block when the last one cannot take the text whole, since a text never spans two.
// The offset it returns has the block number in its high bits and the place within the block in
// its low kPlaceBits.
quint32 DataSet::Texts::addSlow(const char* p, quint32 len)
{
    if (len == 0)
        return 0;
    if (m_blocks.empty() || m_fill + qsizetype(len) > m_blocks.back().size()) {
        // The block number must fit in the bits above kPlaceBits, or offsets would point into the
        // wrong block.
        if (m_blocks.size() >= (size_t(1) << (32 - kPlaceBits)))
            throw DbError(QStringLiteral("查询结果太大"));
        // blocks double up to a megabyte; a longer text has a block of its own
        qsizetype size = m_blocks.empty() ? 4096 : std::min<qsizetype>(qsizetype(kPlaceMask) + 1, m_blocks.back().size() * 2);
        // A text longer than the normal block starts at place 0 of its own, so only its start has
        // to fit in the low bits. The block after it is back to the normal limit.
        size = std::max(size, qsizetype(len));
        m_blocks.emplace_back(size, Qt::Uninitialized);
        m_fill = 0;
    }
    // data() makes the block this set's own if a copy still shares it
    m_block = quint32(m_blocks.size() - 1) << kPlaceBits;
    m_at = m_blocks.back().data() + m_fill;
    m_room = quint32(m_blocks.back().size() - m_fill);
    return add(p, len);
}

void DataSet::Texts::reset()
{
    if (m_blocks.size() > 1)
        m_blocks.resize(1);
    m_fill = 0;
    // With no room left, the next text goes through addSlow, which fetches the block's address
    // again.
    m_at = nullptr;
    m_room = 0;
}

DataSet::DataSet(Database* conn, const QString& name) : m_conn(conn), m_name(name) {}
DataSet::~DataSet() = default;

DataSet::DataSet(const DataSet& o) { *this = o; }

DataSet& DataSet::operator=(const DataSet& o)
{
    if (this == &o)
        return *this;
    // A reader and its statement cannot be shared, so the source first reads all its remaining
    // rows. This may throw, and does so before anything here has changed. The copy then stands on
    // its own, with nothing pending.
    if (o.m_pending)
        o.fetchUpTo(o.m_total - 1);
    m_pending.reset();
    m_conn = o.m_conn;
    m_name = o.m_name;
    m_sql = o.m_sql;
    m_params = o.m_params;
    m_cols = o.m_cols;
    m_index = o.m_index;
    m_exact = o.m_exact;
    m_cells = o.m_cells;
    m_texts = o.m_texts;
    m_total = 0;
    m_onDemand = o.m_onDemand;
    m_ncols = o.m_ncols;
    m_row = o.m_row;
    m_eof = o.m_eof;
    m_bof = o.m_bof;
    m_active = o.m_active;
    m_manual = o.m_manual;
    m_generation = o.m_generation;
    m_keptRow = o.m_keptRow;
    m_state = o.m_state;
    m_table = o.m_table;
    m_buffer = o.m_buffer;
    m_dirty = o.m_dirty;
    m_editRow = o.m_editRow;
    m_savedRow = o.m_savedRow;
    m_listeners = o.m_listeners;   // copies no watcher
    return *this;
}

void DataSet::setSql(const QString& sql)
{
    // Closing comes first, and the parameters of the old text are dropped, so setParam has to
    // follow setSql.
    close();
    m_sql = sql;
    m_params.clear();
}

void DataSet::setParam(const QString& name, const QVariant& value)
{
    // Names are compared exactly as written; the same name given again replaces its value and
    // keeps its place.
    for (auto& p : m_params) {
        if (p.first == name) {
            p.second = value;
            return;
        }
    }
    m_params.append({name, value});
}

int ChangeListeners::add(std::function<void()> f)
{
    // Ids only count up, so the id of a removed listener is not given to a later one.
    m_fns.emplace_back(++m_next, std::move(f));
    return m_next;
}

void ChangeListeners::remove(int id)
{
    for (auto it = m_fns.begin(); it != m_fns.end(); ++it)
        if (it->first == id) {
            // Erasing invalidates the iterator, hence the return at once. An unknown id is
            // ignored.
            m_fns.erase(it);
            return;
        }
}

void ChangeListeners::notify() const
{
    if (m_fns.empty())
        return;
    // Working on a copy also means that a listener added during the round is first called in the
    // next one, and one removed during it is still called in this one.
    const auto fns = m_fns; // a listener may remove itself
    for (const auto& f : fns)
        f.second();
}

// An in-memory set needs no connection. Any other goes stale once its connection is closed or
// opened again, because the generation then differs; the rows are still in memory but no longer
// count as open.
bool DataSet::active() const
{
    if (!m_active)
        return false;
    if (m_manual)
        return true;
    return m_conn && m_conn->isOpen() && m_conn->generation() == m_generation;
}

void DataSet::checkActive() const
{
    if (!active())
        throw DbError(QStringLiteral("数据集 %1 未打开").arg(m_name));
}

void DataSet::close()
{
    const bool wasOpen = m_active;
    // Ends the reader's transaction and gives the connection back. The SQL text, the parameters
    // and the listeners survive a close, so open can run the same query again.
    m_pending.reset();
    m_total = 0;
    m_active = false;
    m_manual = false;
    m_state = Inactive;
    m_cols.clear();
    m_index.clear();
    m_exact.clear();
    // The first chunk of cells and block of texts stay for the next open: a small list
    // re-opened on every filter or refresh then writes into memory it already has.
    m_cells.reset(0);
    m_texts.reset();
    m_ncols = 0;
    m_row = -1;
    m_eof = m_bof = true;
    m_table.clear();
    m_buffer.clear();
    m_dirty.clear();
    // Told last, so that a listener finds the set already closed. Opening an open set therefore
    // notifies twice, once here and once with the new rows.
    if (wasOpen)
        m_listeners.notify();
}

// The table a post writes to: the table of the first column that has one,
// else the first name after "from".
static QString guessTable(const QString& sql)
{
    // Takes a plain ASCII name with or without brackets: "select * from [Goods] g" gives Goods.
    // With no such name the result is empty and post refuses to write.
    static const QRegularExpression re(QStringLiteral("\\bfrom\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"),
                                       QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

void DataSet::open()
{
    // The set becomes active only after the last row has been read, so a failure on the way throws
    // and leaves it not open.
    close();
    m_keptRow = false;
    if (!m_conn || !m_conn->isOpen())
        throw DbError(QStringLiteral("数据库未连接"));
    QByteArray u = m_sql.toUtf8();
    // When a result cannot be read on demand, openPending returns false with the columns cleared,
    // and everything is read below as usual.
    if (m_onDemand && openPending(u))
        return;
    sqlite3* h = m_conn->handle();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(h, u.constData(), int(u.size()), &st, nullptr);
    if (rc != SQLITE_OK)
        m_conn->check(rc, m_sql);
    // SQLite reports success with no statement for a text that is empty or only comments.
    if (!st)
        throw DbError(QStringLiteral("SQL 语句为空"));
    struct Fin {
        sqlite3_stmt* s;
        ~Fin() { sqlite3_finalize(s); }
    } fin{st};
    // This and the calls after it may throw; fin finalizes the statement either way.
    bindParams(*m_conn, st, m_params);

    describeColumns(st);
    rc = readRows(st, -1);
    if (rc != SQLITE_DONE)
        m_conn->check(rc, m_sql);

    m_active = true;
    m_generation = m_conn->generation();
    m_state = Browse;
    m_row = rowCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = rowCount() == 0;
    m_listeners.notify();
}

// Expects m_cols and m_table to be empty, as close leaves them: names are only set where SQLite
// has some, so old ones would otherwise remain.
void DataSet::describeColumns(sqlite3_stmt* st)
{
    const int n = sqlite3_column_count(st);
    m_cols.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        Column& c = m_cols[size_t(i)];
        c.name = QString::fromUtf8(sqlite3_column_name(st, i));
        // Null for a computed column. These table and origin names need an SQLite built with
        // column metadata.
        if (const char* t = sqlite3_column_table_name(st, i))
            c.table = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(st, i))
            c.origin = QString::fromUtf8(o);
        // Any declared type that begins with "bit" counts, in either case. An expression has no
        // declared type, so it is never a bit.
        if (const char* d = sqlite3_column_decltype(st, i))
            c.isBit = qstrnicmp(d, "bit", 3) == 0;
    }
    m_ncols = n;
    buildIndex();
    // In a join, the first column that comes from a table decides the one table that post and
    // deleteRecord write to.
    for (const auto& c : m_cols) {
        if (!c.table.isEmpty()) {
            m_table = c.table;
            break;
        }
    }
    if (m_table.isEmpty())
        m_table = guessTable(m_sql);
    m_cells.reset(n);
}

// Reads up to limit rows, or all when it is negative. Returns SQLITE_ROW when the limit stopped it
// with more perhaps to come, SQLITE_DONE at the end, else the error code; the callers tell these
// apart.
int DataSet::readRows(sqlite3_stmt* st, int limit) const
{
    const int n = m_ncols;
    int rc = SQLITE_DONE;
    for (int got = 0; limit < 0 || got < limit; ++got) {
        if ((rc = sqlite3_step(st)) != SQLITE_ROW)
            break;
        if (n == 0)
            continue;
        quint64* values;
        quint8* types;
        m_cells.appendRow(values, types);
        for (int i = 0; i < n; ++i) {
            // One call into the statement per cell; the value's own accessors take no
            // lock and leave no error state to clear. Only this thread steps the
            // statement, and a value is read by its own type, so none is converted.
            sqlite3_value* v = sqlite3_column_value(st, i);
            Cell c;
            // Clears all eight bytes, so a NULL cell is stored with defined contents.
            c.i = 0;
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                c.type = Cell::Int;
                c.i = sqlite3_value_int64(v);
                break;
            case SQLITE_FLOAT:
                c.type = Cell::Real;
                c.d = sqlite3_value_double(v);
                break;
            case SQLITE_TEXT: {
                // SQLite's pointer is good only until the next step, so the bytes go into m_texts
                // and the cell keeps just offset and length. The length is asked for after the
                // text, as it belongs to the UTF-8 form.
                const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                const quint32 len = quint32(sqlite3_value_bytes(v));
                c.type = Cell::Text;
                c.t.off = m_texts.add(p, len);
                c.t.len = len;
                break;
            }
            case SQLITE_BLOB: {
                const char* p = static_cast<const char*>(sqlite3_value_blob(v));
                const quint32 len = quint32(sqlite3_value_bytes(v));
                c.type = Cell::Blob;
                c.t.off = m_texts.add(p, len);
                c.t.len = len;
                break;
            }
            default:
                break;
            }
            types[i] = c.type;
            std::memcpy(&values[i], &c.i, sizeof c.i);
        }
    }
    return rc;
}

// The statement without its closing "order by", when it has one and no "limit": a
// count of its rows need not sort them.
static QByteArray withoutTrailingOrder(const QByteArray& sql)
{
    // Matches a whole word in any case at position i, so "order" is not found inside "border" or
    // "order_no".
    auto word = [&sql](qsizetype i, const char* w) {
        const qsizetype n = qsizetype(qstrlen(w));
        auto isName = [](char c) { return std::isalnum(uchar(c)) || c == '_'; };
        return i + n <= sql.size() && qstrnicmp(sql.constData() + i, w, n) == 0 && (i == 0 || !isName(sql[i - 1]))
               && (i + n == sql.size() || !isName(sql[i + n]));
    };
    int depth = 0;
    qsizetype order = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // Skips quoted text and bracketed names, so words inside them do not count. A doubled
        // quote needs no care: 'it''s' is passed as two strings side by side. An unclosed quote
        // leaves the statement whole.
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const qsizetype e = sql.indexOf(close, i + 1);
            if (e < 0)
                return sql;
            i = e;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            // A comment running to the end of the text may stay in the result; the newline
            // openPending puts before its closing parenthesis keeps the comment from swallowing
            // it.
            const qsizetype e = sql.indexOf('\n', i);
            if (e < 0)
                break;
            i = e;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const qsizetype e = sql.indexOf("*/", i + 2);
            if (e < 0)
                return sql;
            i = e + 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && (word(i, "limit") || word(i, "union") || word(i, "except") || word(i, "intersect"))) {
            // Cutting "order by a limit 10" at its order would lose the limit and count too many
            // rows, so such statements stay whole, as do compound ones.
            return sql;
        } else if (depth == 0 && word(i, "order")) {
            qsizetype j = i + 5;
            while (j < sql.size() && std::isspace(uchar(sql[j])))
                ++j;
            // Only an order by outside parentheses counts: "select a from t order by a" becomes
            // "select a from t ", while one in a subquery is left alone.
            if (word(j, "by"))
                order = i;
        }
    }
    return order < 0 ? sql : sql.left(order);
}

bool DataSet::openPending(const QByteArray& sql)
{
    const QString path = m_conn->path();
    // Another connection cannot see this one's uncommitted changes, nor a database in memory or
    // without a file name. Such results are read in full on the connection itself.
    if (m_conn->inTransaction() || path.isEmpty() || path.startsWith(QLatin1Char(':')))
        return false;
    auto p = std::make_unique<Pending>();
    try {
        p->reader = m_conn->takeReader();
        p->pool = m_conn->readerPool();
        sqlite3* h = p->reader->handle();
        // Only a write-ahead log lets a reader keep its snapshot without holding writers off.
        if (sqlite3_exec(h, "begin", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        sqlite3_stmt* jm = nullptr;
        bool wal = false;
        if (sqlite3_prepare_v2(h, "pragma journal_mode", -1, &jm, nullptr) == SQLITE_OK && sqlite3_step(jm) == SQLITE_ROW)
            wal = qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(jm, 0)), "wal") == 0;
        sqlite3_finalize(jm);
        if (!wal)
            return false;
        // The count and the rows in the same transaction: the same snapshot.
        const QByteArray countSql = "select count(*) from (" + withoutTrailingOrder(sql) + "\n)";
        sqlite3_stmt* cnt = nullptr;
        // A statement that cannot stand inside parentheses, for instance one that ends in ";" with
        // no order by, fails here and is read in full instead.
        if (sqlite3_prepare_v2(h, countSql.constData(), int(countSql.size()), &cnt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(cnt);
            return false;
        }
        try {
            bindParams(*p->reader, cnt, m_params);
        } catch (const DbError&) {
            // cnt is a plain pointer that nothing else frees, so it is finalized before the error
            // goes on to the outer catch.
            sqlite3_finalize(cnt);
            throw;
        }
        const int rc = sqlite3_step(cnt);
        const qint64 total = rc == SQLITE_ROW ? sqlite3_column_int64(cnt, 0) : -1;
        sqlite3_finalize(cnt);
        // Rows are numbered with int, so a larger count cannot be served this way.
        if (total < 0 || total > std::numeric_limits<int>::max())
            return false;
        if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &p->st, nullptr) != SQLITE_OK || !p->st)
            return false;
        bindParams(*p->reader, p->st, m_params);
        describeColumns(p->st);
        m_total = int(total);
        p->generation = m_conn->generation();
    } catch (const DbError&) {
        // describeColumns may have filled these already; they are emptied for the ordinary read
        // that follows.
        m_cols.clear();
        m_index.clear();
        m_exact.clear();
        m_ncols = 0;
        m_table.clear();
        return false;   // read at open instead
    }
    m_pending = std::move(p);
    if (m_total == 0 || m_ncols == 0)
        m_pending.reset();
    // More than a screen, a millisecond or so of reading.
    constexpr int firstRows = 500;
    // Outside the try on purpose of the fallback: an error while reading these rows reaches the
    // caller of open.
    fetchMore(firstRows);
    m_active = true;
    m_generation = m_conn->generation();
    m_state = Browse;
    m_row = rowCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = rowCount() == 0;
    m_listeners.notify();
    return true;
}

void DataSet::fetchUpTo(int row) const
{
    if (!m_pending)
        return;
    // The number of rows still missing: for row 999 with 500 loaded it is 500. When nothing is
    // missing, rc stays SQLITE_ROW and the reader is kept.
    const int want = row + 1 - loadedRows();
    int rc = SQLITE_ROW;
    if (want > 0)
        rc = readRows(m_pending->st, want);
    // The rows counted at open are all there is: the snapshot cannot change.
    if (loadedRows() >= m_total || rc != SQLITE_ROW) {
        const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
        // Fetched before the reset, which gives the reader away and its error text with it.
        const QString msg = failed ? m_pending->reader->lastError() : QString();
        m_pending.reset();
        if (failed)
            throw DbError(isBusyCode(rc) ? busyText() : msg + QStringLiteral("\n") + m_sql, rc);
        // a shorter result than counted (never in one snapshot) still reads as rows
        while (loadedRows() < m_total) {
            quint64* values;
            quint8* types;
            m_cells.appendRow(values, types);
            std::fill_n(values, m_ncols, 0);
            std::fill_n(types, m_ncols, quint8(Cell::Null));
        }
    }
}

void DataSet::fetchMore(int rows)
{
    // With 1200 rows in all and 1000 loaded, asking for 500 more stops at row 1199.
    if (m_pending)
        fetchUpTo(std::min(m_total, loadedRows() + rows) - 1);
}

void DataSet::buildIndex()
{
    m_index.clear();
    m_exact.clear();
    for (int i = 0; i < int(m_cols.size()); ++i) {
        // The first of several columns with one name wins. For "Id" and "ID" both exact names are
        // found, while "id" leads to whichever comes first.
        if (!m_exact.contains(m_cols[size_t(i)].name))
            m_exact.insert(m_cols[size_t(i)].name, i);
        QString key = m_cols[size_t(i)].name.toLower();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

// Turns the set into an in-memory table with no SQL behind it. It starts with no current row; the
// first addRow gives it one.
void DataSet::defineColumns(const QStringList& names)
{
    close();
    m_cols.resize(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i)
        m_cols[size_t(i)].name = names[i];
    m_ncols = int(names.size());
    m_cells.reset(m_ncols);
    buildIndex();
    m_active = true;
    m_manual = true;
    m_state = Browse;
}

void DataSet::addRow(const QList<QVariant>& values)
{
    if (m_ncols == 0)
        return;
    quint64* vals;
    quint8* types;
    m_cells.appendRow(vals, types);
    // Missing values become NULL and surplus ones are ignored. Listeners are not told of rows
    // added this way.
    for (int i = 0; i < m_ncols; ++i)
        m_cells.set(m_cells.rows() - 1, i, makeCell(i < values.size() ? values[i] : QVariant()));
    if (m_row < 0) {
        m_row = 0;
        m_eof = false;
        m_bof = true;
    }
}

void DataSet::requery()
{
    // Keeps the row number, not the record: if rows were added or removed before it, another
    // record is now current. When the number no longer exists, open's choice of the first row
    // stands.
    int keep = m_row;
    open();
    if (keep >= 0 && keep < rowCount()) {
        m_row = keep;
        m_eof = false;
        m_keptRow = true;
    }
}

void DataSet::execSql()
{
    if (!m_conn)
        throw DbError(QStringLiteral("数据库未连接"));
    // The rows are dropped before the statement runs, so they are gone even if it fails; the text
    // and parameters survive the close.
    close();
    m_conn->exec(m_sql, m_params);
}

void DataSet::first()
{
    checkActive();
    m_row = rowCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = rowCount() == 0;
}

void DataSet::last()
{
    checkActive();
    m_row = rowCount() - 1;
    m_eof = true;
    m_bof = rowCount() == 0;
    if (m_row >= 0)
        m_eof = false;
}

void DataSet::next()
{
    checkActive();
    // Moving on saves a started edit or insert, and a failing post stops the move.
    if (m_state != Browse)
        post();
    if (m_row + 1 < rowCount()) {
        ++m_row;
        m_bof = false;
    } else {
        // The current row stays on the last one and only the flag changes, so a loop that runs
        // until eof handles each row once.
        m_eof = true;
    }
}

void DataSet::prior()
{
    checkActive();
    if (m_row > 0) {
        --m_row;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

// A closed or stale set counts as at its end, so a loop over it stops without throwing.
bool DataSet::eof() const { return !active() || m_eof; }
bool DataSet::bof() const { return !active() || m_bof; }

void DataSet::setRecNo(int recNo)
{
    checkActive();
    // Numbers count from 1; one out of range is ignored and the position stays.
    if (recNo < 1 || recNo > rowCount())
        return;
    m_row = recNo - 1;
    m_eof = m_bof = false;
}

bool DataSet::locate(const QString& field, const QVariant& value, bool caseInsensitive)
{
    checkActive();
    int col = fieldIndex(field);
    if (col < 0)
        throw DbError(QStringLiteral("字段 %1 不存在").arg(field));
    const QString want = valueToText(value);
    const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Scans from the first row and compares whole values as text, so a number can be found by its
    // written form. Without a match the current row does not move.
    for (int r = 0; r < rowCount(); ++r) {
        if (valueToText(cell(r, col), m_cols[size_t(col)].isBit).compare(want, cs) == 0) {
            m_row = r;
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

int DataSet::fieldIndex(const QString& name) const
{
    // Names are nearly always written as the column is: try that before folding case.
    auto it = m_exact.constFind(name);
    if (it != m_exact.constEnd())
        return *it;
    return m_index.value(name.toLower(), -1);
}

Field DataSet::fieldByName(const QString& name)
{
    int col = fieldIndex(name);
    if (col < 0)
        throw DbError(QStringLiteral("字段 %1 不存在").arg(name));
    // The handle keeps the column's number, not its name: after opening with other columns it
    // reads whatever stands at that number.
    return Field(this, col);
}

bool DataSet::cellUtf8(int row, int col, QByteArrayView& out) const
{
    if (m_pending && row >= loadedRows())
        fetchUpTo(row);
    const Cell c = m_cells.get(row, col);
    if (c.type != Cell::Text)
        return false;
    // The view points into the set's own storage without copying, so it must not be used after the
    // set is closed or opened again. For a cell that is not text, out is left untouched.
    out = QByteArrayView(m_texts.at(c.t.off, c.t.len), qsizetype(c.t.len));
    return true;
}

QString DataSet::cellText(int row, int col) const { return valueToText(cell(row, col), m_cols[size_t(col)].isBit); }

QVariant DataSet::currentValue(int col) const
{
    if (m_state == Insert || m_state == Edit)
        return m_buffer[size_t(col)];
    if (m_row < 0 || m_row >= rowCount())
        return QVariant();
    return cell(m_row, col);
}

void DataSet::setCurrentValue(int col, const QVariant& v)
{
    // Assigning a field while browsing starts an edit of the current row by itself. The column is
    // then marked as changed even if the value is the same.
    if (m_state == Browse && active())
        edit();
    if (m_state != Insert && m_state != Edit)
        throw DbError(QStringLiteral("数据集 %1 不在编辑状态").arg(m_name));
    m_buffer[size_t(col)] = v;
    m_dirty.insert(col);
}

void DataSet::append()
{
    checkActive();
    // An unfinished edit is posted first. The current row stays where it is until the post, and
    // m_savedRow lets cancel return to it.
    if (m_state != Browse)
        post();
    m_buffer.assign(size_t(m_ncols), QVariant());
    m_dirty.clear();
    m_savedRow = m_row;
    m_state = Insert;
}

void DataSet::edit()
{
    checkActive();
    // Calling this during an edit or insert keeps what is already in the buffer.
    if (m_state != Browse)
        return;
    if (m_row < 0 || m_row >= rowCount())
        throw DbError(QStringLiteral("没有当前记录可以修改"));
    m_buffer.clear();
    for (int c = 0; c < m_ncols; ++c)
        m_buffer.push_back(cell(m_row, c));
    m_dirty.clear();
    m_editRow = m_row;
    m_state = Edit;
}

void DataSet::cancel()
{
    if (m_state == Insert)
        m_row = m_savedRow;
    m_buffer.clear();
    m_dirty.clear();
    // A closed set must stay Inactive, so only an active one goes back to Browse.
    if (active())
        m_state = Browse;
}

void DataSet::post()
{
    if (m_state != Insert && m_state != Edit)
        return;
    if (m_manual) {
        // in-memory result: no table behind it
        if (m_state == Insert) {
            storeRow(-1);
            m_row = rowCount() - 1;
        } else {
            storeRow(m_editRow);
        }
        m_eof = m_bof = false;
        cancel();
        return;
    }
    if (m_table.isEmpty())
        throw DbError(QStringLiteral("无法确定要写入的数据表"));
    QStringList cols;
    Params params;
    QList<int> order(m_dirty.begin(), m_dirty.end());
    // In column order, the same changed fields give the same statement text every time, so the
    // connection can reuse what it has prepared.
    std::sort(order.begin(), order.end());
    for (int c : order) {
        const Column& col = m_cols[size_t(c)];
        if (!col.table.isEmpty() && col.table.compare(m_table, Qt::CaseInsensitive) != 0)
            continue;
        // The table's own column name, not the alias: for "select price as p" the statement writes
        // price.
        QString name = col.origin.isEmpty() ? col.name : col.origin;
        if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 && m_state == Insert)
            continue; // the key numbers itself
        cols << name;
        params.append({QString(), m_buffer[size_t(c)]});
    }
    const int idCol = fieldIndex(QStringLiteral("id"));
    if (m_state == Insert) {
        QString sql;
        if (cols.isEmpty()) {
            // With no field set, SQLite has no empty column list to accept, so the row is made
            // from defaults alone.
            sql = QStringLiteral("insert into [%1] default values").arg(m_table);
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("insert into [%1] ([%2]) values (%3)")
                      .arg(m_table, cols.join(QStringLiteral("],[")), marks.join(QLatin1Char(',')));
        }
        m_conn->exec(sql, params);
        // Read before any other insert on the connection can replace it. Only the id is filled in;
        // other values the database sets itself show after a requery.
        if (idCol >= 0)
            m_buffer[size_t(idCol)] = QVariant(qlonglong(m_conn->lastInsertId()));
        storeRow(-1);
        m_row = rowCount() - 1;
    } else {
        if (!cols.isEmpty()) {
            if (idCol < 0)
                throw DbError(QStringLiteral("数据集 %1 没有 id 字段，无法修改").arg(m_name));
            QStringList sets;
            for (const auto& c : cols)
                sets << QStringLiteral("[%1]=?").arg(c);
            // The id comes from the stored row, not the buffer, so the record is found even when
            // its id is what changed. It goes last, to match the final mark: "update [t] set
            // [a]=?,[b]=? where id=?".
            params.append({QString(), cell(m_editRow, idCol)});
            m_conn->exec(QStringLiteral("update [%1] set %2 where id=?").arg(m_table, sets.join(QLatin1Char(','))),
                         params);
        }
        // Reached only when the statement succeeded; after an error the buffer and the edit state
        // remain, and the caller can correct and post again or cancel.
        storeRow(m_editRow);
        m_row = m_editRow;
    }
    m_eof = m_bof = false;
    m_buffer.clear();
    m_dirty.clear();
    m_state = Browse;
}

DataSet::Cell DataSet::makeCell(const QVariant& v)
{
    Cell c;
    if (!v.isValid() || v.isNull())
        return c;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        c.type = Cell::Int;
        c.i = v.toLongLong();
        return c;
    case QMetaType::Double:
    case QMetaType::Float:
        c.type = Cell::Real;
        c.d = v.toDouble();
        return c;
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        c.type = Cell::Blob;
        c.t.off = m_texts.add(b.constData(), quint32(b.size()));
        c.t.len = quint32(b.size());
        return c;
    }
    default: {
        // Text and all types not named above are kept as their text form. Each call adds new bytes
        // to m_texts; those of an overwritten cell stay until the set closes.
        QByteArray b = v.toString().toUtf8();
        c.type = Cell::Text;
        c.t.off = m_texts.add(b.constData(), quint32(b.size()));
        c.t.len = quint32(b.size());
        return c;
    }
    }
}

// Integers of any width and booleans come back as qlonglong, so a stored true reads as 1.
QVariant DataSet::cellValue(const Cell& c) const
{
    switch (c.type) {
    case Cell::Int:
        return QVariant(qlonglong(c.i));
    case Cell::Real:
        return QVariant(c.d);
    case Cell::Text:
        return QVariant(QString::fromUtf8(m_texts.at(c.t.off, c.t.len), qsizetype(c.t.len)));
    case Cell::Blob:
        return QVariant(QByteArray(m_texts.at(c.t.off, c.t.len), qsizetype(c.t.len)));
    default:
        return QVariant();
    }
}

// Writes the edit buffer into the snapshot: a new row at the end (row < 0) or over a row.
void DataSet::storeRow(int row)
{
    // The remaining rows of an on-demand result have to be in memory first, or a new row would end
    // up in front of them.
    fetchAll();
    for (int c = 0; c < m_ncols; ++c) {
        const Cell cell = makeCell(m_buffer[size_t(c)]);
        if (row < 0 && c == 0) {
            quint64* vals;
            quint8* types;
            m_cells.appendRow(vals, types);
        }
        m_cells.set(row < 0 ? m_cells.rows() - 1 : row, c, cell);
    }
    m_listeners.notify();
}

void DataSet::deleteRecord()
{
    checkActive();
    // Dropping an insert goes back to the row that was current before it, and that is the row
    // deleted.
    if (m_state != Browse)
        cancel();
    if (m_row < 0 || m_row >= rowCount())
        throw DbError(QStringLiteral("没有当前记录可以删除"));
    // The reader's snapshot still holds the row to be deleted, and its count would no longer fit,
    // so reading is finished first.
    fetchAll();
    if (!m_manual) {
        const int idCol = fieldIndex(QStringLiteral("id"));
        if (idCol < 0 || m_table.isEmpty())
            throw DbError(QStringLiteral("数据集 %1 没有 id 字段，无法删除").arg(m_name));
        m_conn->exec(QStringLiteral("delete from [%1] where id=?").arg(m_table), {{QString(), cell(m_row, idCol)}});
    }
    m_cells.eraseRow(m_row);
    // The following row moves into the deleted one's place, so the caller need not call next to
    // reach it. Deleting the last of three rows makes the second current; deleting the only row
    // leaves -1 and eof.
    if (m_row >= rowCount())
        m_row = rowCount() - 1;
    m_eof = rowCount() == 0;
    m_listeners.notify();
}

} // namespace db
