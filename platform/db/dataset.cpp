#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/value.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace db {

// ---------------------------------------------------------------- Field

QString Field::fieldName() const { return m_ds->fieldNameAt(m_col); }
QVariant Field::value() const { return m_ds->currentValue(m_col); }
bool Field::isNull() const
{
    QVariant v = value();
    return !v.isValid() || v.isNull();
}
QString Field::asString() const { return valueToText(value(), m_ds->isBitField(m_col)); }
double Field::asFloat() const { return valueToDouble(value()); }
qint64 Field::asInteger() const { return valueToInt(value()); }
bool Field::asBoolean() const
{
    QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
    }
    return valueToDouble(v) != 0;
}
void Field::setValue(const QVariant& v) const { m_ds->setCurrentValue(m_col, v); }

// ---------------------------------------------------------------- DataSet

DataSet::DataSet(Database* conn, const QString& name) : m_conn(conn), m_name(name) {}

void DataSet::setSql(const QString& sql)
{
    close();
    m_sql = sql;
    m_params.clear();
}

void DataSet::setParam(const QString& name, const QVariant& value)
{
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
    m_fns.emplace_back(++m_next, std::move(f));
    return m_next;
}

void ChangeListeners::remove(int id)
{
    for (auto it = m_fns.begin(); it != m_fns.end(); ++it)
        if (it->first == id) {
            m_fns.erase(it);
            return;
        }
}

void ChangeListeners::notify() const
{
    if (m_fns.empty())
        return;
    const auto fns = m_fns; // a listener may remove itself
    for (const auto& f : fns)
        f.second();
}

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
    m_active = false;
    m_manual = false;
    m_state = Inactive;
    m_cols.clear();
    m_index.clear();
    m_exact.clear();
    m_data.clear();
    m_data.shrink_to_fit();
    m_arena.clear();
    m_ncols = 0;
    m_row = -1;
    m_eof = m_bof = true;
    m_table.clear();
    m_buffer.clear();
    m_dirty.clear();
    if (wasOpen)
        m_listeners.notify();
}

// The table a post writes to: the table of the first column that has one,
// else the first name after "from".
static QString guessTable(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("\\bfrom\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"),
                                       QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

void DataSet::open()
{
    close();
    if (!m_conn || !m_conn->isOpen())
        throw DbError(QStringLiteral("数据库未连接"));
    sqlite3* h = m_conn->handle();
    QByteArray u = m_sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(h, u.constData(), int(u.size()), &st, nullptr);
    if (rc != SQLITE_OK)
        m_conn->check(rc, m_sql);
    if (!st)
        throw DbError(QStringLiteral("SQL 语句为空"));
    struct Fin {
        sqlite3_stmt* s;
        ~Fin() { sqlite3_finalize(s); }
    } fin{st};
    bindParams(*m_conn, st, m_params);

    const int n = sqlite3_column_count(st);
    m_cols.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        Column& c = m_cols[size_t(i)];
        c.name = QString::fromUtf8(sqlite3_column_name(st, i));
        if (const char* t = sqlite3_column_table_name(st, i))
            c.table = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(st, i))
            c.origin = QString::fromUtf8(o);
        if (const char* d = sqlite3_column_decltype(st, i))
            c.isBit = qstrnicmp(d, "bit", 3) == 0;
    }
    m_ncols = n;
    buildIndex();
    for (const auto& c : m_cols) {
        if (!c.table.isEmpty()) {
            m_table = c.table;
            break;
        }
    }
    if (m_table.isEmpty())
        m_table = guessTable(m_sql);

    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            Cell c;
            const int type = sqlite3_column_type(st, i);
            switch (type) {
            case SQLITE_INTEGER:
                c.type = Cell::Int;
                c.i = sqlite3_column_int64(st, i);
                break;
            case SQLITE_FLOAT:
                c.type = Cell::Real;
                c.d = sqlite3_column_double(st, i);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const bool text = type == SQLITE_TEXT;
                const char* p = text ? reinterpret_cast<const char*>(sqlite3_column_text(st, i))
                                     : static_cast<const char*>(sqlite3_column_blob(st, i));
                const int len = sqlite3_column_bytes(st, i);
                c.type = text ? Cell::Text : Cell::Blob;
                c.t.off = quint32(m_arena.size());
                c.t.len = quint32(len);
                m_arena.append(p, len);
                break;
            }
            default:
                break;
            }
            m_data.push_back(c);
        }
    }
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

void DataSet::buildIndex()
{
    m_index.clear();
    m_exact.clear();
    for (int i = 0; i < int(m_cols.size()); ++i) {
        if (!m_exact.contains(m_cols[size_t(i)].name))
            m_exact.insert(m_cols[size_t(i)].name, i);
        QString key = m_cols[size_t(i)].name.toLower();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

void DataSet::defineColumns(const QStringList& names)
{
    close();
    m_cols.resize(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i)
        m_cols[size_t(i)].name = names[i];
    m_ncols = int(names.size());
    buildIndex();
    m_active = true;
    m_manual = true;
    m_state = Browse;
}

void DataSet::addRow(const QList<QVariant>& values)
{
    for (int i = 0; i < m_ncols; ++i)
        m_data.push_back(makeCell(i < values.size() ? values[i] : QVariant()));
    if (m_row < 0) {
        m_row = 0;
        m_eof = false;
        m_bof = true;
    }
}

void DataSet::requery()
{
    int keep = m_row;
    open();
    if (keep >= 0 && keep < rowCount()) {
        m_row = keep;
        m_eof = false;
    }
}

void DataSet::execSql()
{
    if (!m_conn)
        throw DbError(QStringLiteral("数据库未连接"));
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
    if (m_state != Browse)
        post();
    if (m_row + 1 < rowCount()) {
        ++m_row;
        m_bof = false;
    } else {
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

bool DataSet::eof() const { return !active() || m_eof; }
bool DataSet::bof() const { return !active() || m_bof; }

void DataSet::setRecNo(int recNo)
{
    checkActive();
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
    return Field(this, col);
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
    std::sort(order.begin(), order.end());
    for (int c : order) {
        const Column& col = m_cols[size_t(c)];
        if (!col.table.isEmpty() && col.table.compare(m_table, Qt::CaseInsensitive) != 0)
            continue;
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
            sql = QStringLiteral("insert into [%1] default values").arg(m_table);
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("insert into [%1] ([%2]) values (%3)")
                      .arg(m_table, cols.join(QStringLiteral("],[")), marks.join(QLatin1Char(',')));
        }
        m_conn->exec(sql, params);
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
            params.append({QString(), cell(m_editRow, idCol)});
            m_conn->exec(QStringLiteral("update [%1] set %2 where id=?").arg(m_table, sets.join(QLatin1Char(','))),
                         params);
        }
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
        c.t.off = quint32(m_arena.size());
        c.t.len = quint32(b.size());
        m_arena.append(b);
        return c;
    }
    default: {
        QByteArray b = v.toString().toUtf8();
        c.type = Cell::Text;
        c.t.off = quint32(m_arena.size());
        c.t.len = quint32(b.size());
        m_arena.append(b);
        return c;
    }
    }
}

QVariant DataSet::cellValue(const Cell& c) const
{
    switch (c.type) {
    case Cell::Int:
        return QVariant(qlonglong(c.i));
    case Cell::Real:
        return QVariant(c.d);
    case Cell::Text:
        return QVariant(QString::fromUtf8(m_arena.constData() + c.t.off, qsizetype(c.t.len)));
    case Cell::Blob:
        return QVariant(QByteArray(m_arena.constData() + c.t.off, qsizetype(c.t.len)));
    default:
        return QVariant();
    }
}

// Writes the edit buffer into the snapshot: a new row at the end (row < 0) or over a row.
void DataSet::storeRow(int row)
{
    for (int c = 0; c < m_ncols; ++c) {
        Cell cell = makeCell(m_buffer[size_t(c)]);
        if (row < 0)
            m_data.push_back(cell);
        else
            m_data[size_t(row) * size_t(m_ncols) + size_t(c)] = cell;
    }
    m_listeners.notify();
}

void DataSet::deleteRecord()
{
    checkActive();
    if (m_state != Browse)
        cancel();
    if (m_row < 0 || m_row >= rowCount())
        throw DbError(QStringLiteral("没有当前记录可以删除"));
    if (!m_manual) {
        const int idCol = fieldIndex(QStringLiteral("id"));
        if (idCol < 0 || m_table.isEmpty())
            throw DbError(QStringLiteral("数据集 %1 没有 id 字段，无法删除").arg(m_name));
        m_conn->exec(QStringLiteral("delete from [%1] where id=?").arg(m_table), {{QString(), cell(m_row, idCol)}});
    }
    m_data.erase(m_data.begin() + ptrdiff_t(m_row) * m_ncols, m_data.begin() + ptrdiff_t(m_row + 1) * m_ncols);
    if (m_row >= rowCount())
        m_row = rowCount() - 1;
    m_eof = rowCount() == 0;
    m_listeners.notify();
}

} // namespace db
