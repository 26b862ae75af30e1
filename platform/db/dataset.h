#pragma once
#include "platform/db/database.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace db {

class DataSet;

// Who watches a data set's rows. A copied data set is watched by nobody; the token
// expires with the data set, so a watcher that outlives it knows not to touch it.
class ChangeListeners {
public:
    ChangeListeners() = default;
    ChangeListeners(const ChangeListeners&) {}
    ChangeListeners& operator=(const ChangeListeners&) { return *this; }
    int add(std::function<void()> f);
    void remove(int id);
    void notify() const;
    std::weak_ptr<void> token() const { return m_token; }

private:
    std::vector<std::pair<int, std::function<void()>>> m_fns;
    int m_next = 0;
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};

// A column of the current row of a data set, read or written by name.
class Field {
public:
    Field(DataSet* ds, int col) : m_ds(ds), m_col(col) {}
    QString fieldName() const;
    QVariant value() const;
    bool isNull() const;
    QString asString() const;   // the text rules of valueToText
    double asFloat() const;     // NULL and non-numbers give 0
    qint64 asInteger() const;
    bool asBoolean() const;     // true for non-zero numbers, "True", "1"
    // Writing needs the data set in append or edit state.
    void setValue(const QVariant& v) const;
    void clear() const { setValue(QVariant()); }
    Field& operator=(const QVariant& v) { setValue(v); return *this; }

private:
    DataSet* m_ds;
    int m_col;
};

// A query with a static snapshot of its result, in place of an ADO query with a
// static cursor: the rows are read once at open and walked in memory, so walking a
// set while other statements change the tables never disturbs the walk.
// Appending or editing a row and posting it writes an INSERT or UPDATE on the
// table the columns come from.
class DataSet {
public:
    enum State { Inactive, Browse, Insert, Edit };

    explicit DataSet(Database* conn = nullptr, const QString& name = {});
    virtual ~DataSet();
    // A copy holds every row (those still to be read are read first) and no watcher.
    DataSet(const DataSet& o);
    DataSet& operator=(const DataSet& o);

    void setConnection(Database* conn) { close(); m_conn = conn; }
    Database* connection() const { return m_conn; }
    const QString& name() const { return m_name; }

    // SQL text; setting it closes the data set.
    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }

    // Named parameters (":name") or positional ones ("?") of the SQL text.
    void setParam(const QString& name, const QVariant& value);
    void addParam(const QVariant& value) { m_params.append({QString(), value}); }
    void clearParams() { m_params.clear(); }

    void open();
    void close();
    // A large list reads its rows as they are first reached rather than all at open,
    // so its first screen shows at once. The rows still form one snapshot: they come
    // from a read transaction of a second connection on the file, begun at open and
    // ended when the last row is read or the data set closes. Outside a transaction
    // of this connection only (the second one would not see its writes); else, or
    // when the file cannot give a snapshot beside writers, the rows are read at open.
    // The first rows are read at open all the same: a short list is then whole at once.
    void setFetchOnDemand(bool on) { m_onDemand = on; }
    bool fetchPending() const { return m_pending != nullptr; }
    // Rows read so far (the first ones): every row unless some are still pending.
    int fetchedRows() const { return loadedRows(); }
    // Reads up to rows more of a pending result (a list reading ahead while idle).
    void fetchMore(int rows);
    void fetchAll() { if (m_pending) fetchUpTo(rowCount() - 1); }
    bool active() const;
    State state() const { return active() ? m_state : Inactive; }
    void requery();          // reopen, keeping the current row number where possible
    // The last opening was a requery() that kept the row (a list re-read after an edit),
    // not a fresh open (a search).
    bool keptRowAtOpen() const { return m_keptRow; }
    void execSql();          // runs the SQL text as a statement (no rows kept)

    // Navigation over the snapshot.
    void first();
    void last();
    void next();
    void prior();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const { return rowCount() == 0; }
    int recordCount() const { return rowCount(); }
    int recNo() const { return m_row + 1; }           // 1-based, 0 when none
    void setRecNo(int recNo);
    bool locate(const QString& field, const QVariant& value, bool caseInsensitive = false);

    // Columns.
    int fieldCount() const { return int(m_cols.size()); }
    QString fieldNameAt(int col) const { return m_cols[size_t(col)].name; }
    int fieldIndex(const QString& name) const;       // -1 when missing
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    bool isBitField(int col) const { return m_cols[size_t(col)].isBit; }
    Field fieldByName(const QString& name);          // throws DbError when missing
    Field fields(int col) { return Field(this, col); }

    // Editing.
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();     // deletes the current row from its table by id
    const QString& baseTable() const { return m_table; }

    // Raw access (grids, reports).
    int rowCount() const { return m_pending ? m_total : loadedRows(); }
    QVariant cell(int row, int col) const
    {
        if (m_pending && row >= loadedRows())
            fetchUpTo(row);
        return cellValue(m_cells.get(row, col));
    }
    QString cellText(int row, int col) const;
    // The stored UTF-8 bytes of a text cell, without making a string (searches over
    // many rows); false for any other cell, whose text is cellText's.
    bool cellUtf8(int row, int col, QByteArrayView& out) const;
    int currentRow() const { return m_row; }

    // Called after the rows change (open, close, a posted row, a deleted row), so a grid
    // showing the data set follows it. The token expires when the data set goes.
    int addChangeListener(std::function<void()> f) { return m_listeners.add(std::move(f)); }
    void removeChangeListener(int id) { m_listeners.remove(id); }
    std::weak_ptr<void> lifeToken() const { return m_listeners.token(); }

    // Text columns captured at open time, for callers that build a result by hand
    // (in-memory reports): define columns, then add rows.
    void defineColumns(const QStringList& names);
    void addRow(const QList<QVariant>& values);

private:
    friend class Field;
    // A stored value: numbers inline, text and blobs as a slice of the texts' blocks,
    // so opening a large result copies bytes instead of building strings.
    struct Cell {
        enum Type : quint8 { Null, Int, Real, Text, Blob };
        union {
            qint64 i = 0;
            double d;
            struct {
                quint32 off;
                quint32 len;
            } t;
        };
        Type type = Null;
    };
    // The cells, a row after another, in chunks of a power of two rows: reading more
    // rows never moves those read, and a cell costs its eight bytes and a type byte.
    class Cells {
    public:
        Cells() = default;
        Cells(const Cells& o) : m_chunks(o.m_chunks), m_ncols(o.m_ncols), m_rows(o.m_rows), m_shift(o.m_shift), m_mask(o.m_mask) {}
        Cells& operator=(const Cells& o)
        {
            if (this != &o) {
                m_chunks = o.m_chunks;
                m_ncols = o.m_ncols;
                m_rows = o.m_rows;
                m_shift = o.m_shift;
                m_mask = o.m_mask;
                m_left = 0;
            }
            return *this;
        }
        void reset(int ncols);   // no rows; keeps the first chunk's memory
        int rows() const { return m_rows; }
        Cell get(int row, int col) const
        {
            const Chunk& c = m_chunks[size_t(row) >> m_shift];
            const size_t i = (size_t(row) & m_mask) * size_t(m_ncols) + size_t(col);
            Cell out;
            out.type = Cell::Type(c.types[i]);
            std::memcpy(&out.i, &c.values[i], sizeof out.i);
            return out;
        }
        void set(int row, int col, const Cell& cell);
        // A new last row: where its values and types go.
        void appendRow(quint64*& values, quint8*& types)
        {
            // most rows go on in the chunk the last row went into
            if (m_left >= size_t(m_ncols) && m_ncols > 0) {
                values = m_nextValue;
                types = m_nextType;
                m_nextValue += m_ncols;
                m_nextType += m_ncols;
                m_left -= size_t(m_ncols);
                m_cur->size += size_t(m_ncols);
                ++m_rows;
                return;
            }
            appendRowSlow(values, types);
        }
        void eraseRow(int row);

    private:
        // Room for cells left unwritten until a row takes them: a large result then
        // writes its memory once.
        struct Chunk {
            std::unique_ptr<quint64[]> values;
            std::unique_ptr<quint8[]> types;
            size_t size = 0;       // cells used
            size_t capacity = 0;
            Chunk() = default;
            Chunk(Chunk&&) = default;
            Chunk& operator=(Chunk&&) = default;
            Chunk(const Chunk& o);
            Chunk& operator=(const Chunk& o);
            void reserve(size_t cells);
        };
        void appendRowSlow(quint64*& values, quint8*& types);
        std::vector<Chunk> m_chunks;
        int m_ncols = 0;
        int m_rows = 0;
        unsigned m_shift = 0;
        size_t m_mask = 0;
        // Where the next row of the last chunk goes and the cells left there before the
        // chunk grows or a new one starts (0 whenever that is unknown).
        Chunk* m_cur = nullptr;
        quint64* m_nextValue = nullptr;
        quint8* m_nextType = nullptr;
        size_t m_left = 0;
    };
    // The bytes of the text and blob cells, in blocks that are filled and never moved.
    // A slice is named by its block (upper bits) and its place in the block.
    class Texts {
    public:
        Texts() = default;
        // A copy shares the blocks until either side writes into one: neither writes
        // through a place found before the copy.
        Texts(const Texts& o) : m_blocks(o.m_blocks), m_fill(o.m_fill) {}
        Texts& operator=(const Texts& o)
        {
            if (this != &o) {
                m_blocks = o.m_blocks;
                m_fill = o.m_fill;
                m_at = nullptr;
                m_room = 0;
            }
            return *this;
        }
        quint32 add(const char* p, quint32 len)
        {
            if (len != 0 && len <= m_room) {
                const quint32 off = m_block | quint32(m_fill);
                std::memcpy(m_at, p, len);
                m_at += len;
                m_room -= len;
                m_fill += len;
                return off;
            }
            return addSlow(p, len);
        }
        const char* at(quint32 off, quint32 len) const
        {
            return len ? m_blocks[off >> kPlaceBits].constData() + (off & kPlaceMask) : "";
        }
        void reset();    // no texts; keeps the first block

    private:
        quint32 addSlow(const char* p, quint32 len);
        static constexpr unsigned kPlaceBits = 20;
        static constexpr quint32 kPlaceMask = (1u << kPlaceBits) - 1;
        std::vector<QByteArray> m_blocks;
        qsizetype m_fill = 0;   // bytes used of the last block
        // The free end of the last block, its room and the block's part of a slice's
        // name (no room while unknown: the next add finds them).
        char* m_at = nullptr;
        quint32 m_room = 0;
        quint32 m_block = 0;
    };
    struct Pending;
    int loadedRows() const { return m_ncols ? m_cells.rows() : 0; }
    // Steps st for up to limit rows (all when negative) into the cells; the last step's code.
    int readRows(sqlite3_stmt* st, int limit) const;
    void fetchUpTo(int row) const;
    bool openPending(const QByteArray& sql);
    void describeColumns(sqlite3_stmt* st);
    Cell makeCell(const QVariant& v);
    void storeRow(int row);
    QVariant cellValue(const Cell& c) const;
    struct Column {
        QString name;
        QString origin;   // column name in the base table, empty when computed
        QString table;    // table the column comes from
        bool isBit = false;
    };
    QVariant currentValue(int col) const;
    void setCurrentValue(int col, const QVariant& v);
    void checkActive() const;
    void buildIndex();

    Database* m_conn = nullptr;
    QString m_name;
    QString m_sql;
    Params m_params;
    std::vector<Column> m_cols;
    QHash<QString, int> m_index;   // lower-case name -> column
    QHash<QString, int> m_exact;   // name as the query gave it -> column
    // Filled as rows are read: at open, or on demand from m_pending.
    mutable Cells m_cells;
    mutable Texts m_texts;
    mutable std::unique_ptr<Pending> m_pending;
    int m_total = 0;                // rows of a pending result
    bool m_onDemand = false;
    int m_ncols = 0;
    int m_row = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_active = false;
    bool m_manual = false;          // columns defined by hand, no connection needed
    int m_generation = 0;
    bool m_keptRow = false;
    State m_state = Inactive;
    QString m_table;
    std::vector<QVariant> m_buffer;
    QSet<int> m_dirty;
    int m_editRow = -1;
    int m_savedRow = -1;
    ChangeListeners m_listeners;
};

} // namespace db
