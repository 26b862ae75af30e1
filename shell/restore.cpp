#include "shell/restore.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "platform/db/dberror.h"

#include <QFile>
#include <sqlite3.h>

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
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    bool ours = false;
    bool intact = false;
    if (rc == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "select count(*) from sqlite_master where type='table' and name='jxc_xtcs'", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            ours = sqlite3_column_int(st, 0) > 0;
        sqlite3_finalize(st);
        st = nullptr;
        if (ours && sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            intact = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == QLatin1String("ok");
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    if (!ours)
        return fail(QStringLiteral("不是本系统的数据库文件"));
    if (!intact)
        return fail(QStringLiteral("数据库文件已损坏"));
    return true;
}

static void removeJournals(const QString& file)
{
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    QFile::remove(file + QStringLiteral("-journal"));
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
        return fail(why);
    }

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
    try {
        connectDatabase(dataFileName);
    } catch (const db::DbError& e) {
        ADOConn().close();
        QFile::remove(live);
        removeJournals(live);
        QFile::rename(previous, live);
        connectDatabase(dataFileName);
        return fail(e.message());
    }
    QFile::remove(previous);
    return true;
}
