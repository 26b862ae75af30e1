#include "shell/backup.h"
#include "foundation/dcomm.h"
#include "foundation/settings.h"
#include "platform/db/database.h"
#include "platform/db/file_errors.h"
#include "platform/ui/hooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

static QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

QString backupFileName(const QString& folder, const QDateTime& when)
{
    return withSeparator(folder) + curZtName + when.toString(QStringLiteral("yy_MM_dd_HH_mm_ss")) +
           QStringLiteral(".DAT");
}

bool isOwnBackupFile(const QString& fileName)
{
    static QRegularExpression stamp(QStringLiteral("^\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}\\.DAT$"));
    if (!fileName.startsWith(curZtName))
        return false;
    return stamp.match(fileName.mid(curZtName.size())).hasMatch();
}

bool snapshotDatabase(db::Database& source, const QString& target, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!source.isOpen())
        return fail(QStringLiteral("数据库未连接"));
    // The folder is told apart before SQLite tries: its own words for a missing
    // folder are only "unable to open database file".
    const QFileInfo folder(QFileInfo(target).absolutePath());
    if (!folder.exists())
        return fail(QStringLiteral("备份文件夹不存在：") + QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return fail(QStringLiteral("备份路径不是文件夹：") + QDir::toNativeSeparators(folder.filePath()));
    // Written beside the target first, so a failure never leaves half a file under
    // the backup's name or destroys an older backup of the same second.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(part.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString why;
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", source.handle(), "main");
        if (b) {
            rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(dest);
        }
        // The copy is one self-contained file, whatever journal the live file uses.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(dest, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        int sysErrno = dest ? sqlite3_system_errno(dest) : 0;
        // A file SQLite could not create is tried again read-only, and that attempt's
        // "no such file" hides why: the folder exists, so ask whether it may be written.
        if ((rc & 0xff) == SQLITE_CANTOPEN && sysErrno == ENOENT)
            sysErrno = ::access(QFile::encodeName(folder.filePath()).constData(), W_OK) == 0 ? 0 : errno;
        why = dest ? db::fileErrorText(rc, sysErrno) : db::fileErrorText(SQLITE_NOMEM);
    }
    sqlite3_close(dest);
    if (rc != SQLITE_OK) {
        QFile::remove(part);
        return fail(why);
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return fail(QStringLiteral("无法写入备份文件"));
    }
    // The live file too: what the log holds goes into it, without waiting for anyone.
    source.checkpoint();
    return true;
}

bool backupDatabase()
{
    const QString folder = getSqlValue(QStringLiteral("select back_path from jxc_backup"));
    if (folder.isEmpty())
        return true; // no backup folder set: no backup
    const QString target = backupFileName(folder, QDateTime::currentDateTime());
    QString error;
    if (!snapshotDatabase(ADOConn(), target, &error)) {
        ui::showMsg(QStringLiteral("数据库备份失败！\r\n\r\n") + target + QStringLiteral("\r\n") + error);
        return false;
    }
    deleteBackupFiles(folder);
    return true;
}

void deleteBackupFiles(const QString& path)
{
    QString text = getSqlValue(QStringLiteral("select back_days from jxc_backup"));
    if (text.isEmpty())
        text = QStringLiteral("0");
    bool ok = false;
    const int days = text.toInt(&ok);
    if (!ok) {
        ui::showError(QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
        return;
    }
    // 0 keeps every backup; so does a negative count, which would otherwise delete
    // even the backup just made.
    if (days <= 0)
        return;
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    const QDir dir(path);
    const auto files = dir.entryInfoList({QStringLiteral("*.DAT")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : files) {
        // Only the program's own backups: a folder may hold other .DAT files.
        if (!isOwnBackupFile(fi.fileName()))
            continue;
        const double age = fi.lastModified().msecsTo(midnight) / 86400000.0;
        if (age > days)
            QFile::remove(fi.absoluteFilePath());
    }
}
