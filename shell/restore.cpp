#include "shell/restore.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "foundation/sysupdate.h"
#include "platform/db/busy.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kNotOurs = QStringLiteral("不是本系统的数据库文件");
const QString kDamaged = QStringLiteral("数据库文件已损坏");

QString text(sqlite3_stmt* st, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)));
}

// The table and column names of the open file, in lower case; false when they cannot be read.
bool readLayout(sqlite3* h, QHash<QString, QSet<QString>>& have)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h,
                           "select lower(m.name),lower(c.name) from sqlite_master m, pragma_table_info(m.name) c "
                           "where m.type='table'",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        have[text(st, 0)].insert(text(st, 1));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// "" when the open file is an intact data file of this program or of one of its
// earlier versions, which the upgrade can bring to the current layout; otherwise why
// not. Nothing the upgrade does mends what is refused here: a damaged file, one of
// another program, a trigger or view (the builders make none, and one would act on
// every posting: a trigger deleting the stock rows after each ledger row, say), or a
// file of a newer version, whose extra tables and changed meanings this program
// would not know.
QString refusal(sqlite3* h, const QHash<QString, QSet<QString>>& have)
{
    if (!have.contains(QStringLiteral("jxc_xtcs")))
        return kNotOurs;
    {
        sqlite3_stmt* st = nullptr;
        bool intact = false;
        if (sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            intact = text(st, 0) == QLatin1String("ok");
        sqlite3_finalize(st);
        if (!intact)
            return kDamaged;
    }
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "select type,name from sqlite_master where type in ('trigger','view') order by type,name",
                               -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return kDamaged;
        }
        QString reason;
        if (sqlite3_step(st) == SQLITE_ROW)
            reason = kNotOurs + QStringLiteral("（含有本系统不建立的") +
                     (text(st, 0) == QLatin1String("view") ? QStringLiteral("视图") : QStringLiteral("触发器")) +
                     text(st, 1) + QStringLiteral("）");
        sqlite3_finalize(st);
        if (!reason.isEmpty())
            return reason;
    }
    {
        sqlite3_stmt* st = nullptr;
        QString date;
        if (sqlite3_prepare_v2(h, "select cs_employdate from jxc_xtcs", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            date = text(st, 0).trimmed();
        sqlite3_finalize(st);
        if (date.compare(lastSchemaDate()) > 0)
            return QStringLiteral("数据库文件来自本系统的更新版本（数据版本%1，本程序的数据版本%2），本程序不能使用")
                .arg(date, lastSchemaDate());
    }
    return QString();
}

// "" when the file holds every table and column the program's builders make; a
// file holding only some of them would fail on the first query that needs the rest.
QString missingFromLayout(const QHash<QString, QSet<QString>>& have)
{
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

// "" when the open file is a data file of this program's current version that it
// may use as it is; otherwise the reason.
QString checkOpenDataFile(sqlite3* h)
{
    QHash<QString, QSet<QString>> have;
    if (!readLayout(h, have))
        return kDamaged;
    const QString reason = refusal(h, have);
    return reason.isEmpty() ? missingFromLayout(have) : reason;
}

// "" when the file starts as an SQLite file does and can be read.
QString headerReason(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("文件不能读取");
    if (f.read(16) != QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("不是数据库文件");
    return QString();
}

// Runs check on the file opened read-only; kDamaged when it does not open.
template <typename Check>
QString withReadOnly(const QString& file, Check check)
{
    sqlite3* h = nullptr;
    QString reason = kDamaged;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        reason = check(h);
    sqlite3_close(h);
    return reason;
}

void removeJournals(const QString& file)
{
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    QFile::remove(file + QStringLiteral("-journal"));
}

void discard(const QString& file)
{
    QFile::remove(file);
    removeJournals(file);
}

// A file put in place of another takes its mode and, where the process may, its owner
// and group: the point-of-sale program, or another account sharing the file, keeps
// its access. SQLite gives the journal files the mode of the data file. In place of a
// file not there yet it gets what a newly made file gets.
bool takeModeOf(const QString& target, const QString& file)
{
    const QByteArray f = QFile::encodeName(file);
    struct stat st {};
    mode_t mode;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        mode = st.st_mode & 07777;
        if (::chown(f.constData(), st.st_uid, st.st_gid) != 0) {
            // a process that may not give the owner may still give one of its own groups
            [[maybe_unused]] const int groupOnly = ::chown(f.constData(), uid_t(-1), st.st_gid);
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    return ::chmod(f.constData(), mode) == 0;
}

// Why the upgrade of a candidate failed, in the operator's words. SQLite's own text
// (its English message and the statement it ran) stays out: when it names a table or
// column the file lacks, that is said, else the first gap in the current layout, else
// only that the file is not ours. A reason the upgrade gives itself is told as it is.
QString upgradeRefusal(const db::DbError& e, const QHash<QString, QSet<QString>>& have, const QString& gap)
{
    const QString cannot = QStringLiteral("备份文件不能升级到本程序的版本");
    if (e.code() == 0)
        return (gap.isEmpty() ? QString() : gap + QStringLiteral("\r\n")) + cannot + QStringLiteral("：") + e.message();
    static const QRegularExpression noTable(QStringLiteral("no such table: (?:\\w+\\.)?(\\w+)"));
    static const QRegularExpression noColumn(QStringLiteral("no such column: (?:\\w+\\.)?(\\w+)"));
    static const QRegularExpression noNamedColumn(QStringLiteral("table (\\w+) has no column named (\\w+)"));
    QString missing;
    if (const auto m = noTable.match(e.message()); m.hasMatch()) {
        missing = QStringLiteral("缺少数据表") + m.captured(1);
    } else if (const auto n = noNamedColumn.match(e.message()); n.hasMatch()) {
        missing = QStringLiteral("数据表") + n.captured(1) + QStringLiteral("缺少字段") + n.captured(2);
    } else if (const auto c = noColumn.match(e.message()); c.hasMatch()) {
        const QString column = c.captured(1);
        missing = QStringLiteral("缺少字段") + column;
        // the table it belongs to: one of ours the file has, without that column
        for (const QString& table : allTableNames()) {
            const auto it = have.constFind(table.toLower());
            if (it != have.constEnd() && !it->contains(column.toLower()) &&
                tableColumns(table).contains(column, Qt::CaseInsensitive)) {
                missing = QStringLiteral("数据表") + table + missing;
                break;
            }
        }
    }
    const QString what = !missing.isEmpty() ? kNotOurs + QStringLiteral("（") + missing + QStringLiteral("）")
                         : !gap.isEmpty()   ? gap
                                            : kNotOurs;
    return what + QStringLiteral("\r\n") + cannot;
}

// Copies the backup to incoming, beside the data file it is for, and makes it ready
// to become that file's content: checked, brought to the current layout when it is of an earlier version,
// and checked again. The upgrade works on the copy only, never on the operator's
// backup. "" when incoming is ready, else the reason, incoming gone.
QString prepareIncoming(const QString& backupFile, const QString& incoming)
{
    discard(incoming);
    if (!QFile::copy(backupFile, incoming))
        return QStringLiteral("文件不能读取");
    // writable by us meanwhile, whatever mode the backup has: the upgrade writes to it
    QFile::setPermissions(incoming, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto reasonOf = [&]() -> QString {
        if (const QString why = headerReason(incoming); !why.isEmpty())
            return why;
        QHash<QString, QSet<QString>> have;
        QString gap;
        const QString why = withReadOnly(incoming, [&](sqlite3* h) {
            if (!readLayout(h, have))
                return kDamaged;
            gap = missingFromLayout(have);
            return refusal(h, have);
        });
        if (!why.isEmpty())
            return why;
        try {
            updateDataFile(incoming);
        } catch (const db::DbError& e) {
            return upgradeRefusal(e, have, gap);
        }
        removeJournals(incoming);
        return withReadOnly(incoming, checkOpenDataFile);
    };
    const QString reason = reasonOf();
    if (reason.isEmpty())
        removeJournals(incoming);
    else
        discard(incoming);
    return reason;
}

// Puts the prepared file where there is none, or where the file there does not open
// as a data file (so nothing can be working on it), keeping the old one aside until
// the new one is in place. "" when done, else the reason, the old file as it was.
QString putInPlace(const QString& incoming, const QString& target)
{
    if (!takeModeOf(target, incoming))
        return QStringLiteral("无法设置数据文件的权限");
    const QString previous = target + QStringLiteral(".previous");
    removeJournals(target);
    QFile::remove(previous);
    const bool hadFile = QFile::exists(target);
    if (hadFile && !QFile::rename(target, previous))
        return QStringLiteral("无法替换数据文件");
    if (!QFile::rename(incoming, target)) {
        if (hadFile)
            QFile::rename(previous, target);
        return QStringLiteral("无法替换数据文件");
    }
    QFile::remove(previous);
    return QString();
}

sqlite3_int64 filePageSize(sqlite3* h)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_prepare_v2(h, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        size = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return size;
}

// Writes the prepared incoming file's content into the data file open on target,
// through SQLite's online backup, as one write transaction of that connection. The
// file is never swapped under anyone: another program's connection (the till) keeps
// working on the same file and sees the restored content once it is committed, and
// a write it holds is respected. Waited for up to the busy timeout, it is refused
// with the busy message and the data file is left untouched, as it is on any other
// failure. "" when the content was written, else the reason.
QString writeInto(db::Database& target, const QString& incoming)
{
    if (!target.isOpen())
        return QStringLiteral("数据库未连接");
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(incoming).constData(), &source, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(source);
        return QStringLiteral("文件不能读取");
    }
    // A data file with a write-ahead log takes only pages of its own size; a backup
    // made with another size is rewritten with the live file's first (on the copy).
    int rc = SQLITE_OK;
    if (const sqlite3_int64 size = filePageSize(target.handle()); size > 0 && filePageSize(source) != size) {
        const QByteArray sql = "PRAGMA journal_mode=DELETE; PRAGMA page_size=" + QByteArray::number(size) + "; VACUUM";
        rc = sqlite3_exec(source, sql.constData(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(target.handle(), "main", source, "main");
        if (b) {
            rc = sqlite3_backup_step(b, -1);
            // an unfinished copy is rolled back here, leaving the data file as it was
            const int finished = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE)
                rc = finished;
        } else {
            rc = sqlite3_errcode(target.handle());
        }
    }
    sqlite3_close(source);
    if (rc == SQLITE_OK)
        return QString();
    return db::isBusyCode(rc) ? db::busyText() : QStringLiteral("无法替换数据文件");
}

// Two names of one file (a symbolic or hard link, another spelling of the path):
// the same device and inode.
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// "" unless the picked file is a data file in use: the restore's own target or the
// file the program works on, under whatever name, or any file with a write-ahead log
// beside it. Rows committed there may still be in that log only, which a copy of the
// file does not take: restored from it, they would be lost.
QString liveFileRefusal(const QString& backupFile, const QStringList& liveFiles)
{
    for (const QString& live : liveFiles)
        if (!live.isEmpty() && sameFile(backupFile, live))
            return QStringLiteral("所选文件是正在使用的数据文件，不能用它恢复，请选择备份文件");
    const QString real = QFileInfo(backupFile).canonicalFilePath();
    const QFileInfo wal((real.isEmpty() ? backupFile : real) + QStringLiteral("-wal"));
    if (wal.exists() && wal.size() > 0)
        return QStringLiteral("所选文件正被其他程序使用，或有尚未写入文件的更改（") + wal.fileName() +
               QStringLiteral("），不能用它恢复，请选择备份文件");
    return QString();
}

} // namespace

bool isProgramDataFile(const QString& file, QString* why)
{
    QString reason = headerReason(file);
    if (reason.isEmpty())
        reason = withReadOnly(file, checkOpenDataFile);
    if (why)
        *why = reason;
    return reason.isEmpty();
}

bool restoreDatabase(const QString& backupFile, const QString& dataFileName, QString* error)
{
    const QString live = appDir() + QStringLiteral("data/") + dataFileName;
    const QString incoming = live + QStringLiteral(".restore");
    QString reason = liveFileRefusal(backupFile, {live, ADOConn().path()});
    if (reason.isEmpty())
        reason = prepareIncoming(backupFile, incoming);
    if (reason.isEmpty())
        reason = writeInto(ADOConn(), incoming);
    discard(incoming);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    // What the connection keeps of the content it had goes, as at any reconnect: its
    // prepared statements, the stock totals of its temporary tables, the readers kept
    // for lists, and the data sets opened before (they read as closed).
    connectDatabase(dataFileName);
    ADOConn().checkpoint();
    return true;
}

bool restoreClosedDataFile(const QString& backupFile, const QString& targetPath, QString* error)
{
    const QString incoming = targetPath + QStringLiteral(".restore");
    QString reason = liveFileRefusal(backupFile, {targetPath, ADOConn().path()});
    if (reason.isEmpty())
        reason = prepareIncoming(backupFile, incoming);
    if (reason.isEmpty()) {
        // The till may work on this set's file too: its content is written as the
        // open data file's is, whenever the file opens as a data file.
        db::Database target;
        bool opened = false;
        try {
            if (QFile::exists(targetPath)) {
                target.open(targetPath);
                opened = true;
            }
        } catch (const db::DbError& e) {
            if (db::isBusy(e))
                reason = db::busyText();
        }
        if (opened) {
            reason = writeInto(target, incoming);
            if (reason.isEmpty())
                target.checkpoint();
            target.close();
        } else if (reason.isEmpty()) {
            reason = putInPlace(incoming, targetPath);
        }
    }
    discard(incoming);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}
