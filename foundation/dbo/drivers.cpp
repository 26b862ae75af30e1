/*
 * Turns the table definitions of the area functions into SQLite tables and indexes. The registry
 * gathers the definitions once; a name finds its definition, small parsers split the column and
 * index strings, and the results go out as create statements. buildTable remakes one table and
 * loses its rows, createAllTables does so for the whole list, and ensureIndexes leaves the rows
 * alone and only adds or replaces indexes. Each of the three opens a transaction on ADOConn() and
 * commits as its last step, so an exception on the way skips the commit.
 */
#include "foundation/dbo/dbo.h"
#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "platform/db/dberror.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>

namespace {

// Owns the definitions and finds them by lower-case name. byName holds positions in defs, so it is
// filled after the last add function. A table name must occur once whatever its case: a second
// definition would replace the first in byName, yet allTableNames would list both.
struct Registry {
    std::vector<TableDef> defs;
    QHash<QString, size_t> byName;
    Registry()
    {
        addSettingsTables(defs);
        addMasterTables(defs);
        addDocumentTables(defs);
        addLedgerTables(defs);
        addRetailTables(defs);
        addCustomerDocTables(defs);
        for (size_t i = 0; i < defs.size(); ++i)
            byName.insert(QString::fromLatin1(defs[i].name).toLower(), i);
    }
};

const Registry& registry()
{
    static Registry r;
    return r;
}

// Maps a declared type to the one written into the create statement: "numeric(28,6)" gives "REAL",
// and "varchar (16)" loses its inner space to give "varchar(16)". Types such as int, bit and text
// pass unchanged. Only the start of the type is tested, in either case, so the precision is
// dropped with it.
QString sqliteType(QString t)
{
    t = t.trimmed();
    if (t.startsWith(QLatin1String("numeric"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("decimal"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("money"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("float"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("double"), Qt::CaseInsensitive))
        return QStringLiteral("REAL");
    t.replace(QRegularExpression(QStringLiteral("\\s*\\(\\s*")), QStringLiteral("("));
    return t;
}

} // namespace

namespace {

// The declared columns of a definition as (name, declared type) pairs.
QList<QPair<QString, QString>> declaredColumns(const TableDef& def)
{
    const QStringList cols = QString::fromUtf8(def.columns).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // "numeric(28,6)" holds a comma: rejoin the pieces that belong to a type
    QStringList merged;
    for (const QString& c : cols) {
        // "cs_ts varchar (64), cs_tax numeric(28,6)" splits into three pieces; " cs_tax
        // numeric(28" has one more opening than closing bracket, so "6)" goes back on with its
        // comma and two columns remain.
        if (!merged.isEmpty() && merged.last().count(QLatin1Char('(')) > merged.last().count(QLatin1Char(')')))
            merged.last() += QLatin1Char(',') + c;
        else
            merged << c;
    }
    QList<QPair<QString, QString>> out;
    for (const QString& c : merged) {
        const QString s = c.trimmed();
        const int sp = int(s.indexOf(QLatin1Char(' ')));
        out.append({sp < 0 ? s : s.left(sp), sp < 0 ? QStringLiteral("text") : s.mid(sp + 1)});
    }
    return out;
}

struct IndexDef {
    QString name;
    QStringList columns;
    QString where;  // the condition of an index of part of the rows, else empty
};

// A condition as compared between the builder and the file: lower case, no spaces.
QString conditionKey(QString c)
{
    c = c.toLower();
    c.remove(QRegularExpression(QStringLiteral("\\s+")));
    return c;
}

// The indexes a builder makes, named after the table and their place in its list.
QList<IndexDef> indexDefs(const TableDef& def)
{
    QList<IndexDef> out;
    if (!def.indexes)
        return out;
    const QString table = QString::fromLatin1(def.name);
    for (const QString& ix : QString::fromLatin1(def.indexes).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Without a condition w is -1, and left(-1) returns the whole string, so both forms share
        // the same split. The search is case-sensitive: a condition has to start with a lower-case
        // " where ".
        const qsizetype w = ix.indexOf(QLatin1String(" where "));
        QStringList cols = ix.left(w).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (auto& c : cols)
            c = c.trimmed();
        // Numbering starts at 1 because out still lacks this entry: "gl_djh; kh_sn" on jxc_jhgl
        // gives ix_jxc_jhgl_1 on gl_djh and ix_jxc_jhgl_2 on kh_sn.
        out.append({QStringLiteral("ix_%1_%2").arg(table).arg(out.size() + 1), cols,
                    w < 0 ? QString() : ix.mid(w + 7).trimmed()});
    }
    return out;
}

void createIndex(const QString& table, const IndexDef& ix)
{
    QString sql = QStringLiteral("create index [%1] on [%2] ([%3])").arg(ix.name, table, ix.columns.join(QStringLiteral("],[")));
    if (!ix.where.isEmpty())
        sql += QStringLiteral(" where ") + ix.where;
    execSql(sql);
}

// What an index is: its columns in order (lower case) and the condition of its rows.
struct IndexShape {
    QStringList columns;
    QString where;  // conditionKey of the condition, empty for an index of all rows
    bool operator==(const IndexShape&) const = default;
};

// The indexes a table has in the file, by name (lower case).
QHash<QString, IndexShape> fileIndexes(const QString& table)
{
    QHash<QString, IndexShape> out;
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select l.name as ix,i.name as col,iif(l.partial,m.sql,'') as def from pragma_index_list(?) l "
                            "join pragma_index_info(l.name) i left join sqlite_master m on m.type='index' and m.name=l.name "
                            "order by l.name,i.seqno"));
    q.addParam(table);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        IndexShape& s = out[q.fieldByName(QStringLiteral("ix")).asString().toLower()];
        s.columns << q.fieldByName(QStringLiteral("col")).asString().toLower();
        const QString def = q.fieldByName(QStringLiteral("def")).asString();
        const qsizetype w = def.lastIndexOf(QLatin1String(" where "), -1, Qt::CaseInsensitive);
        if (w >= 0)
            s.where = conditionKey(def.mid(w + 7));
    }
    return out;
}

QStringList lowered(QStringList l)
{
    for (auto& s : l)
        s = s.toLower();
    return l;
}

} // namespace

// For jxc_txm this yields "create table [jxc_txm] ([id] integer primary key autoincrement ,
// [tm_code] varchar(64) null)". The definition need not be in the registry.
QString createStatement(const TableDef& def)
{
    QStringList parts{QStringLiteral("[id] integer primary key autoincrement")};
    for (const auto& [name, type] : declaredColumns(def))
        parts << QStringLiteral("[%1] %2 null").arg(name, sqliteType(type));
    return QStringLiteral("create table [%1] (%2)").arg(QString::fromLatin1(def.name), parts.join(QStringLiteral(" , ")));
}

QStringList tableColumns(const QString& table)
{
    auto it = registry().byName.constFind(table.toLower());
    if (it == registry().byName.constEnd())
        return {};
    QStringList out{QStringLiteral("id")};
    for (const auto& c : declaredColumns(registry().defs[*it]))
        out << c.first;
    return out;
}

// The id column is added by createStatement and is not among the declared ones, so asking for "id"
// gives an empty string although tableColumns lists it.
QString declaredColumnType(const QString& table, const QString& column)
{
    auto it = registry().byName.constFind(table.toLower());
    if (it == registry().byName.constEnd())
        return {};
    for (const auto& [name, type] : declaredColumns(registry().defs[*it]))
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return sqliteType(type);
    return {};
}

void insertRow(const char* table, RowValues values)
{
    QStringList cols, marks;
    db::Params params;
    for (const auto& v : values) {
        cols << QString::fromLatin1(v.first);
        marks << QStringLiteral("?");
        // Parameters have an empty name and are matched to the question marks by position, so
        // cols, marks and params must grow together.
        params.append({QString(), v.second});
    }
    execSql(QStringLiteral("insert into [%1] ([%2]) values (%3)")
                .arg(QString::fromLatin1(table), cols.join(QStringLiteral("],[")), marks.join(QLatin1Char(','))),
            params);
}

bool hasTableBuilder(const QString& table) { return registry().byName.contains(table.toLower()); }

QStringList allTableNames()
{
    QStringList out;
    for (const auto& d : registry().defs)
        out << QString::fromLatin1(d.name);
    return out;
}

// The lookup comes before the transaction, so an unknown name throws with nothing dropped. Default
// rows go in last, once the table and its indexes exist.
void buildTable(const QString& table)
{
    auto it = registry().byName.constFind(table.toLower());
    if (it == registry().byName.constEnd())
        throw db::DbError(QStringLiteral("没有数据表 %1 的定义").arg(table));
    const TableDef& def = registry().defs[*it];
    const QString name = QString::fromLatin1(def.name);
    db::Transaction tr(ADOConn());
    dropTable(name);
    // a dropped autoincrement table forgets its counter, so ids restart at 1
    execSql(createStatement(def));
    for (const IndexDef& ix : indexDefs(def))
        createIndex(name, ix);
    if (def.defaults)
        def.defaults();
    tr.commit();
}

void ensureIndexes()
{
    db::Transaction tr(ADOConn());
    for (const auto& def : registry().defs) {
        const QList<IndexDef> wanted = indexDefs(def);
        const QString table = QString::fromLatin1(def.name);
        if (wanted.isEmpty() || !ADOConn().tableExists(table))
            continue;
        const QStringList have = lowered(ADOConn().columnNames(table));
        QHash<QString, IndexShape> present = fileIndexes(table);
        for (const IndexDef& ix : wanted) {
            const IndexShape shape{lowered(ix.columns), conditionKey(ix.where)};
            bool columnsThere = true;
            for (const QString& c : shape.columns)
                columnsThere = columnsThere && have.contains(c);
            if (!columnsThere)
                continue;  // the column comes with a later upgrade step, and its index then
            // Compares columns and condition but not the name, so an index under another name
            // counts too. Column order matters: (g_sn,a_name) does not cover (a_name,g_sn).
            bool covered = false;
            for (auto it = present.cbegin(); it != present.cend() && !covered; ++it)
                covered = it.value() == shape;
            if (covered)
                continue;
            // an index of that name on other columns would take the name: indexes change no result
            if (present.remove(ix.name.toLower()))
                execSql(QStringLiteral("drop index [%1]").arg(ix.name));
            createIndex(table, ix);
            present.insert(ix.name.toLower(), shape);
        }
    }
    tr.commit();
}

void createAllTables()
{
    db::Transaction tr(ADOConn());
    for (const auto& d : registry().defs)
        buildTable(QString::fromLatin1(d.name));
    tr.commit();
}

// clearBusinessData and reinitBasicData live with the table lists they keep (clearing.cpp).
