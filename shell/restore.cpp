#include "shell/restore.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <sqlite3.h>

namespace {

const QString kNotOurs = QStringLiteral("不是本系统的数据库文件");
const QString kDamaged = QStringLiteral("数据库文件已损坏");

// "" when the open file holds every table and column the program's builders make and
// passes SQLite's quick check; otherwise the reason. A file of another program, or
// one holding only some of our tables, would fail on the first query that needs the
// rest, so it is refused before it can replace the data file.
QString checkOpenDataFile(sqlite3* h)
{
    QHash<QString, QSet<QString>> have;   // table (lower case) -> its columns (lower case)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h,
                               "select lower(m.name),lower(c.name) from sqlite_master m, pragma_table_info(m.name) c "
                               "where m.type='table'",
                               -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return kDamaged;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            have[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))].insert(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            return kDamaged;
    }
    if (!have.contains(QStringLiteral("jxc_xtcs")))
        return kNotOurs;
    {
        sqlite3_stmt* st = nullptr;
        bool intact = false;
        if (sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            intact = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == QLatin1String("ok");
        sqlite3_finalize(st);
        if (!intact)
            return kDamaged;
    }
    for (const QString& table : allTableNames()) {
        const auto it = have.constFind(table.toLower());
        if (it == have.constEnd())
            return kNotOurs + QStringLiteral("（缺少数据表") + table + QStringLiteral("）");
        for (const QString& column : tableColumns(table))
            if (!it->contains(column.toLower()))
                return kNotOurs + QStringLiteral("（数据表") + table + QStringLiteral("缺少字段") + column +
                       QStringLiteral("）");
    }
    return QString();
}

void removeJournals(const QString& file)
{
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    QFile::remove(file + QStringLiteral("-journal"));
}

} // namespace

bool isProgramDataFile(const QString& file, QString* why)
{
    auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("文件不能读取"));
        if (f.read(16) != QByteArray("SQLite format 3\0", 16))
            return fail(QStringLiteral("不是数据库文件"));
    }
    sqlite3* h = nullptr;
    QString reason = kDamaged;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        reason = checkOpenDataFile(h);
    sqlite3_close(h);
    return reason.isEmpty() ? true : fail(reason);
}

bool restoreDatabase(const QString& backupFile, const QString& dataFileName, QString* error)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString live = appDir() + QStringLiteral("data/") + dataFileName;
    const QString incoming = live + QStringLiteral(".restore");
    const QString previous = live + QStringLiteral(".previous");
    QFile::remove(incoming);
    removeJournals(incoming);
    if (!QFile::copy(backupFile, incoming))
        return fail(QStringLiteral("文件不能读取"));
    QFile::setPermissions(incoming, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString why;
    if (!isProgramDataFile(incoming, &why)) {
        QFile::remove(incoming);
        removeJournals(incoming);
        return fail(why);
    }
    removeJournals(incoming);

    // Closing the last connection folds the journal into the file, so the file
    // alone is the current data and can be set aside whole.
    ADOConn().close();
    removeJournals(live);
    QFile::remove(previous);
    bool swapped = QFile::rename(live, previous);
    if (swapped && !QFile::rename(incoming, live)) {
        QFile::rename(previous, live);
        swapped = false;
    }
    if (!swapped) {
        QFile::remove(incoming);
        connectDatabase(dataFileName);
        return fail(QStringLiteral("无法替换数据文件"));
    }
    // The set-aside file stays until the restored one has opened and passed the same
    // checks through the program's own connection; anything else puts it back.
    QString reason;
    try {
        connectDatabase(dataFileName);
        reason = checkOpenDataFile(ADOConn().handle());
    } catch (const db::DbError& e) {
        reason = e.message();
    }
    if (!reason.isEmpty()) {
        ADOConn().close();
        QFile::remove(live);
        removeJournals(live);
        QFile::rename(previous, live);
        connectDatabase(dataFileName);
        return fail(reason);
    }
    QFile::remove(previous);
    return true;
}

bool restoreClosedDataFile(const QString& backupFile, const QString& targetPath, QString* error)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString incoming = targetPath + QStringLiteral(".restore");
    const QString previous = targetPath + QStringLiteral(".previous");
    QFile::remove(incoming);
    removeJournals(incoming);
    if (!QFile::copy(backupFile, incoming))
        return fail(QStringLiteral("文件不能读取"));
    QFile::setPermissions(incoming, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString why;
    if (!isProgramDataFile(incoming, &why)) {
        QFile::remove(incoming);
        removeJournals(incoming);
        return fail(why);
    }
    removeJournals(incoming);
    removeJournals(targetPath);
    QFile::remove(previous);
    const bool hadFile = QFile::exists(targetPath);
    if (hadFile && !QFile::rename(targetPath, previous)) {
        QFile::remove(incoming);
        return fail(QStringLiteral("无法替换数据文件"));
    }
    if (!QFile::rename(incoming, targetPath)) {
        if (hadFile)
            QFile::rename(previous, targetPath);
        QFile::remove(incoming);
        return fail(QStringLiteral("无法替换数据文件"));
    }
    // Opened once as the program opens it, and checked again, before the old file goes.
    QString reason;
    try {
        db::Database check;
        check.open(targetPath);
        reason = checkOpenDataFile(check.handle());
        check.close();
    } catch (const db::DbError& e) {
        reason = e.message();
    }
    removeJournals(targetPath);
    if (!reason.isEmpty()) {
        QFile::remove(targetPath);
        if (hadFile)
            QFile::rename(previous, targetPath);
        return fail(reason);
    }
    QFile::remove(previous);
    return true;
}
