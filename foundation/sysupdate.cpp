#include "foundation/sysupdate.h"
#include "foundation/sysupdate_impl.h"

#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/db/optimize.h"

#include <QList>
#include <QRegularExpression>

#include <iterator>
#include <vector>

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

struct Carry {
    Keep keep = Keep::Rows;
    QList<Fill> fills;
    // set for tables whose missing default rows are added after the carried ones
    QString codeColumn, nameColumn;
};

// Copies the table aside, builds it anew, carries the old rows (or the old
// settings row) into the new layout and drops the copy, all in one transaction.
// A table that is not there yet is simply built.
void rebuildCarrying(const QString& table, const Carry& carry)
{
    db::Database& conn = ADOConn();
    if (!conn.tableExists(table)) {
        buildTable(table);
        return;
    }
    db::Transaction tr(conn);
    const QString old = table + QStringLiteral("_upgrade_old");
    const QString defaults = table + QStringLiteral("_upgrade_defaults");
    const bool addDefaults = !carry.codeColumn.isEmpty();
    dropTable(old);
    // a copy rather than a rename: the old table's indexes go with it when the builder drops it
    execSql(QStringLiteral("create table [%1] as select * from [%2]").arg(old, table));
    const QString counter = getSqlValue(QStringLiteral("select seq from sqlite_sequence where name=?"), {{QString(), table}});
    buildTable(table);
    if (addDefaults) {
        dropTable(defaults);
        execSql(QStringLiteral("create table [%1] as select * from [%2]").arg(defaults, table));
    }
    const bool hadRows = getSqlValue(QStringLiteral("select count(*) from [%1]").arg(old)) != QLatin1String("0");
    const bool hasDefaultRow = getSqlValue(QStringLiteral("select count(*) from [%1]").arg(table)) != QLatin1String("0");
    if (hadRows) {
        QStringList cols = commonColumns(old, table);
        if (carry.keep == Keep::SettingsRow && hasDefaultRow) {
            cols.removeIf([](const QString& c) { return c.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0; });
            if (!cols.isEmpty()) {
                QStringList sets;
                for (const QString& c : cols)
                    sets << QStringLiteral("[%1]=(select [%1] from [%2] order by id limit 1)").arg(c, old);
                execSql(QStringLiteral("update [%1] set %2").arg(table, sets.join(QLatin1Char(','))));
            }
        } else {
            // the old rows fill the columns they have; a column new to them takes its fill
            QStringList targets = cols;
            QStringList values;
            for (const QString& c : cols)
                values << QLatin1Char('[') + c + QLatin1Char(']');
            const QStringList oldCols = conn.columnNames(old);
            const QStringList newCols = conn.columnNames(table);
            for (const Fill& f : carry.fills) {
                const QString c = QString::fromLatin1(f.column);
                if (!containsName(oldCols, c) && containsName(newCols, c)) {
                    targets << c;
                    values << QLatin1Char('(') + QString::fromUtf8(f.value) + QLatin1Char(')');
                }
            }
            execSql(QStringLiteral("delete from [%1]").arg(table));
            QString select = QStringLiteral("select %1 from [%2] order by id").arg(values.join(QLatin1Char(',')), old);
            if (carry.keep == Keep::SettingsRow)
                select += QStringLiteral(" limit 1");
            execSql(QStringLiteral("insert into [%1] (%2) %3").arg(table, bracketed(targets), select));
            if (addDefaults) {
                // a default the shop has renamed keeps its code, one it re-entered keeps its name
                QStringList cols2 = conn.columnNames(defaults);
                cols2.removeIf([](const QString& c) { return c.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0; });
                const QString list = bracketed(cols2);
                execSql(QStringLiteral("insert into [%1] (%2) select %2 from [%3] d where not exists "
                                       "(select 1 from [%1] t where t.[%4]=d.[%4] or t.[%5]=d.[%5]) order by d.id")
                            .arg(table, list, defaults, carry.codeColumn, carry.nameColumn));
            }
        }
    }
    if (addDefaults)
        execSql(QStringLiteral("drop table [%1]").arg(defaults));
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
        // the column as the table's builder declares it, so an upgraded file has the layout of a new one
        QString type = declaredColumnType(table, name);
        if (type.isEmpty())
            type = columnType(sp < 0 ? QString() : s.mid(sp + 1).trimmed());
        execSql(QStringLiteral("alter table [%1] add column [%2] %3").arg(table, name, type));
    }
}

void recreate(const QString& table) { buildTable(table); }

void recreateKeeping(const QString& table, std::initializer_list<Fill> fills)
{
    Carry carry;
    carry.fills = QList<Fill>(fills);
    rebuildCarrying(table, carry);
}

void recreateAddingDefaults(const QString& table, const QString& codeColumn, const QString& nameColumn)
{
    Carry carry;
    carry.codeColumn = codeColumn;
    carry.nameColumn = nameColumn;
    rebuildCarrying(table, carry);
}

void recreateSettings(const QString& table)
{
    Carry carry;
    carry.keep = Keep::SettingsRow;
    rebuildCarrying(table, carry);
}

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

// A column that only its own step adds, on a table no step re-creates: its
// presence shows that the step has been applied. Steps without such a column
// (those that only correct data, or add columns to tables that earlier steps
// re-create in the current layout) have none.
struct Mark {
    const char* date;
    const char* table;
    const char* column;
};
const Mark kMarks[] = {
    {"2013-10-31", "jxc_jhd", "j_checker"},  {"2013-12-08", "jxc_lsxssp", "t_zp"},
    {"2013-12-15", "jxc_goods", "g_sj1"},    {"2014-01-01", "jxc_kcsp", "kc_zsl"},
    {"2014-01-02", "jxc_jhd", "j_fpno"},     {"2014-02-08", "jxc_backup", "back_days"},
    {"2014-02-12", "jxc_yyfy", "fy_flag"},   {"2014-02-13", "jxc_lsxsd", "ls_yffs"},
    {"2014-02-14", "jxc_xjyh", "xj_ljje"},   {"2014-02-19", "jxc_jhd", "ht_sn"},
    {"2015-02-19", "jxc_lsxssp", "ls_qxsl"}, {"2015-02-25", "jxc_posprint", "pp_kd"},
    {"2015-02-28", "jxc_thsp", "id2"},       {"2015-03-05", "jxc_ghsxx", "ck_sn"},
};

bool hasMark(const Mark& m)
{
    return ADOConn().columnNames(QString::fromLatin1(m.table)).contains(QString::fromLatin1(m.column), Qt::CaseInsensitive);
}

// The date of the last step a file without a schema date has had, read from its
// layout: the steps run in order, so the file has had every step before the first
// one whose column is missing. Steps that only correct data must not run twice,
// so a layout that fits no version (a later step's column there, an earlier one's
// not) is refused rather than guessed at.
QString dateFromLayout()
{
    const std::vector<sysupdate::Step>& steps = sysupdate::steps();
    for (size_t i = 0; i < std::size(kMarks); ++i) {
        if (hasMark(kMarks[i]))
            continue;
        for (size_t j = i + 1; j < std::size(kMarks); ++j)
            if (hasMark(kMarks[j]))
                throw db::DbError(QStringLiteral("数据文件没有记录其版本，其结构又与任何版本都不相符，"
                                                 "无法确定需要哪些升级，系统未升级数据文件。"));
        QString before;
        for (const sysupdate::Step& step : steps) {
            if (QLatin1String(step.date) == QLatin1String(kMarks[i].date))
                break;
            before = QString::fromLatin1(step.date);
        }
        return before;
    }
    return QString::fromLatin1(steps.back().date);
}

// A file without a settings row (or with an empty schema date) gets the row and
// the date of the version its layout shows, before any step runs.
QString settleSchemaDate()
{
    const QString stored = getSqlValue(QStringLiteral("select cs_employdate from jxc_xtcs"));
    if (!stored.isEmpty())
        return stored;
    const QString date = dateFromLayout();
    db::Transaction tr(ADOConn());
    if (getSqlValue(QStringLiteral("select count(*) from jxc_xtcs")) == QLatin1String("0"))
        buildTable(QStringLiteral("jxc_xtcs"));
    execSql(QStringLiteral("update jxc_xtcs set cs_employdate=?"), {{QString(), date}});
    tr.commit();
    return date;
}

} // namespace

QStringList updateDatabaseSteps()
{
    const QString schemaDate = settleSchemaDate();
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
    // columns added by the steps come without the indexes the builders give them
    ensureIndexes();
    if (!ran.isEmpty())
        db::optimize(ADOConn());
    return ran;
}

void updateDatabase() { updateDatabaseSteps(); }

QStringList updateDataFile(const QString& path)
{
    // The steps work through the shared data module's connection and queries. A
    // module of their own, open on the file, stands in for it meanwhile, so nothing
    // open on the program's connection is closed or sees the other file.
    struct PutBack {
        TF_DataModule* shared;
        ~PutBack() { F_DataModule = shared; }
    } putBack{F_DataModule};
    TF_DataModule scratch;   // registers itself as the shared module until it goes
    scratch.ADOConn.open(path);
    QStringList ran = updateDatabaseSteps();
    scratch.ADOConn.close();
    return ran;
}

QString lastSchemaDate() { return QString::fromLatin1(sysupdate::steps().back().date); }
