#include "foundation/sysupdate.h"
#include "foundation/sysupdate_impl.h"

#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>

namespace sysupdate {

bool probe(const QString& sql)
{
    try {
        getSqlValue(sql);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

namespace {

QString columnType(const QString& type)
{
    if (type.isEmpty() || type.startsWith(QLatin1String("numeric"), Qt::CaseInsensitive))
        return QStringLiteral("REAL");
    QString t = type;
    t.replace(QRegularExpression(QStringLiteral("\\s*\\(\\s*")), QStringLiteral("("));
    return t;
}

bool containsName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

QStringList commonColumns(const QString& from, const QString& to)
{
    const QStringList target = ADOConn().columnNames(to);
    QStringList out;
    for (const QString& c : ADOConn().columnNames(from))
        if (containsName(target, c))
            out << c;
    return out;
}

QString bracketed(const QStringList& cols)
{
    return QLatin1Char('[') + cols.join(QStringLiteral("],[")) + QLatin1Char(']');
}

enum class Keep { Rows, SettingsRow };

// Copies the table aside, builds it anew, carries the old rows (or the old
// settings row) into the new layout and drops the copy, all in one transaction.
// A table that is not there yet is simply built.
void rebuildCarrying(const QString& table, Keep keep)
{
    db::Database& conn = ADOConn();
    if (!conn.tableExists(table)) {
        buildTable(table);
        return;
    }
    db::Transaction tr(conn);
    const QString old = table + QStringLiteral("_upgrade_old");
    dropTable(old);
    // a copy rather than a rename: the old table's indexes go with it when the builder drops it
    execSql(QStringLiteral("create table [%1] as select * from [%2]").arg(old, table));
    const QString counter = getSqlValue(QStringLiteral("select seq from sqlite_sequence where name=?"), {{QString(), table}});
    buildTable(table);
    const bool hadRows = getSqlValue(QStringLiteral("select count(*) from [%1]").arg(old)) != QLatin1String("0");
    const bool hasDefaultRow = getSqlValue(QStringLiteral("select count(*) from [%1]").arg(table)) != QLatin1String("0");
    if (hadRows) {
        QStringList cols = commonColumns(old, table);
        if (keep == Keep::SettingsRow && hasDefaultRow) {
            cols.removeIf([](const QString& c) { return c.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0; });
            if (!cols.isEmpty()) {
                QStringList sets;
                for (const QString& c : cols)
                    sets << QStringLiteral("[%1]=(select [%1] from [%2] order by id limit 1)").arg(c, old);
                execSql(QStringLiteral("update [%1] set %2").arg(table, sets.join(QLatin1Char(','))));
            }
        } else {
            const QString list = bracketed(cols);
            execSql(QStringLiteral("delete from [%1]").arg(table));
            QString select = QStringLiteral("select %1 from [%2] order by id").arg(list, old);
            if (keep == Keep::SettingsRow)
                select += QStringLiteral(" limit 1");
            execSql(QStringLiteral("insert into [%1] (%2) %3").arg(table, list, select));
        }
    }
    execSql(QStringLiteral("drop table [%1]").arg(old));
    // ids are never handed out twice, also not those of rows deleted before the upgrade
    if (!counter.isEmpty()) {
        const db::Params p{{QStringLiteral(":t"), table}, {QStringLiteral(":n"), counter.toLongLong()}};
        execSql(QStringLiteral("update sqlite_sequence set seq=max(seq,:n) where name=:t"), p);
        if (getSqlValue(QStringLiteral("select count(*) from sqlite_sequence where name=:t"), {p[0]}) == QLatin1String("0"))
            execSql(QStringLiteral("insert into sqlite_sequence (name,seq) values (:t,:n)"), p);
    }
    tr.commit();
}

} // namespace

void addColumns(const QString& table, std::initializer_list<const char*> columns, Existing existing)
{
    const QStringList have = ADOConn().columnNames(table);
    for (const char* spec : columns) {
        const QString s = QString::fromUtf8(spec).trimmed();
        const qsizetype sp = s.indexOf(QLatin1Char(' '));
        const QString name = sp < 0 ? s : s.left(sp);
        if (containsName(have, name)) {
            if (existing == Existing::Fail)
                throw db::DbError(QStringLiteral("%1 already has the column %2").arg(table, name));
            continue;
        }
        execSql(QStringLiteral("alter table [%1] add column [%2] %3")
                    .arg(table, name, columnType(sp < 0 ? QString() : s.mid(sp + 1).trimmed())));
    }
}

void recreate(const QString& table) { buildTable(table); }
void recreateKeeping(const QString& table) { rebuildCarrying(table, Keep::Rows); }
void recreateSettings(const QString& table) { rebuildCarrying(table, Keep::SettingsRow); }

void ignoringErrors(const std::function<void()>& group)
{
    try {
        db::Transaction sp(ADOConn());
        group();
        sp.commit();
    } catch (const db::DbError&) {
        // tolerated: the savepoint has undone whatever of the group had run
    }
}

} // namespace sysupdate

namespace {

// Without a settings row the schema date could never be stored and every step
// would run again at each login: give the file its default settings row first.
void ensureSettingsRow()
{
    if (getSqlValue(QStringLiteral("select count(*) from jxc_xtcs")) == QLatin1String("0"))
        buildTable(QStringLiteral("jxc_xtcs"));
}

} // namespace

QStringList updateDatabaseSteps()
{
    ensureSettingsRow();
    const QString schemaDate = getSqlValue(QStringLiteral("select cs_employdate from jxc_xtcs"));
    QStringList ran;
    for (const sysupdate::Step& step : sysupdate::steps()) {
        const QString date = QString::fromLatin1(step.date);
        if (schemaDate.compare(date) >= 0)
            continue;
        db::Transaction tr(ADOConn());
        step.run();
        // the date goes with the step's own work: a failed step is not recorded as done
        execSql(QStringLiteral("update jxc_xtcs set cs_employdate=?"), {{QString(), date}});
        tr.commit();
        ran << date;
    }
    return ran;
}

void updateDatabase() { updateDatabaseSteps(); }
