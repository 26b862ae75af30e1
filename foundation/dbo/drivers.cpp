#include "foundation/dbo/dbo.h"
#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>

namespace {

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

} // namespace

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

void insertRow(const char* table, RowValues values)
{
    QStringList cols, marks;
    db::Params params;
    for (const auto& v : values) {
        cols << QString::fromLatin1(v.first);
        marks << QStringLiteral("?");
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
    if (def.indexes) {
        int n = 0;
        for (const QString& ix : QString::fromLatin1(def.indexes).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QStringList cols = ix.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (auto& c : cols)
                c = QLatin1Char('[') + c.trimmed() + QLatin1Char(']');
            execSql(QStringLiteral("create index [ix_%1_%2] on [%1] (%3)").arg(name).arg(++n).arg(cols.join(QLatin1Char(','))));
        }
    }
    if (def.defaults)
        def.defaults();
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
