/*
 * Keeps the list of account sets in the registry database in step with their data files under
 * data/. Rows are changed through registry(), files through the path that accountSetFile builds,
 * and an empty path means the name must not be used. The set in use is treated apart throughout:
 * it is backed up over the open connection, and its file is neither deleted nor replaced.
 */
#include "shell/accountsets.h"
#include "foundation/datamodule.h"
#include "foundation/dbo/registry.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "foundation/para.h"
#include "foundation/textutil.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/file_errors.h"
#include "platform/db/transaction.h"
#include "shell/backup.h"
#include "shell/restore.h"
#include "shell/tf_login.h"

#include <QDateTime>
#include <QFile>

namespace {
db::Database& registry() { return DM().ADOConnZT; }
// An empty curDbFile stands for jxc.mdb, so comparisons with a set's stored name work in that case
// too.
QString inUse() { return curDbFile.isEmpty() ? QStringLiteral("jxc.mdb") : curDbFile; }
} // namespace

QString accountSetFile(const QString& dbName)
{
    if (dbName.isEmpty() || dbName.contains(QLatin1Char('/')) || dbName.contains(QLatin1Char('\\')) ||
        dbName == QLatin1String(".") || dbName == QLatin1String(".."))
        return {};
    return appDir() + QStringLiteral("data/") + dbName;
}

// Failures reach the caller in two ways: a failed snapshot gives "" with error filled, while a
// failed registry write throws.
QString addAccountSet(const QString& name, const QString& note, bool isDefault, bool forbid, QString* error)
{
    const QString code = getNewZtSn(QStringLiteral("jxc_xtzt"), QStringLiteral("zt_sn"));
    const QString file = QStringLiteral("jxc_") + code + QStringLiteral(".mdb");
    // The set's file first: a row never names a file that is not there.
    if (!snapshotDatabase(ADOConn(), accountSetFile(file), error))
        return {};
    try {
        // The old default is cleared before the insert, in the same transaction, so the new row is
        // not cleared with it and a failure leaves the old default standing.
        db::Transaction tr(registry());
        if (isDefault)
            registry().exec(QStringLiteral("update jxc_xtzt set zt_default=0"));
        registry().exec(QStringLiteral("insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,zt_dbname,"
                                       "zt_dbpwd) values (:sn,:name,:cdefault,:cforbid,:note,:dbname,:dbpwd)"),
                        {{QStringLiteral(":sn"), code},
                         {QStringLiteral(":name"), replaceSqlChars2(name.trimmed())},
                         {QStringLiteral(":cdefault"), isDefault ? 1 : 0},
                         {QStringLiteral(":cforbid"), forbid ? 1 : 0},
                         {QStringLiteral(":note"), replaceSqlChars2(note.trimmed())},
                         {QStringLiteral(":dbname"), file},
                         {QStringLiteral(":dbpwd"), accountSetPassword()}});
        tr.commit();
    } catch (...) {
        // Without its row the new file would belong to no set, so it is removed before the
        // exception goes on.
        QFile::remove(accountSetFile(file));
        throw;
    }
    return code;
}

void modifyAccountSet(qint64 id, const QString& name, const QString& note, bool isDefault, bool forbid)
{
    db::Transaction tr(registry());
    registry().exec(QStringLiteral("update jxc_xtzt set zt_name=?,zt_note=?,zt_default=?,zt_forbid=? where id=?"),
                    {{QString(), replaceSqlChars2(name.trimmed())},
                     {QString(), replaceSqlChars2(note.trimmed())},
                     {QString(), isDefault ? 1 : 0},
                     {QString(), forbid ? 1 : 0},
                     {QString(), id}});
    // Here the row already exists, so the others are cleared by id<>?, which spares the one just
    // set.
    if (isDefault)
        registry().exec(QStringLiteral("update jxc_xtzt set zt_default=0 where id<>?"), {{QString(), id}});
    tr.commit();
}

// The row goes first: if that fails the exception leaves the file untouched, and no row is left
// pointing to a deleted file.
void deleteAccountSet(qint64 id, const QString& dbName)
{
    registry().exec(QStringLiteral("delete from jxc_xtzt where id=?"), {{QString(), id}});
    const QString file = accountSetFile(dbName);
    if (file.isEmpty() || dbName == inUse())
        return;
    QFile::remove(file);
    // SQLite keeps these side files next to the database; one left behind could be taken for part
    // of a later file of the same name.
    for (const char* journal : {"-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(journal));
}

void ensureDefaultAccountSet()
{
    if (getZtSqlValue(QStringLiteral("select count(*) from jxc_xtzt where zt_default<>0")).toInt() == 0)
        registry().exec(QStringLiteral("update jxc_xtzt set zt_default=1 where zt_sn=?"), {{QString(), builtinAccountSet()}});
}

QString backupAccountSet(const QString& dbName, const QString& setName, const QString& folder, QString* error)
{
    const QString source = accountSetFile(dbName);
    if (source.isEmpty() || !QFile::exists(source)) {
        if (error)
            *error = QStringLiteral("帐套数据文件不存在：") + dbName;
        return {};
    }
    QString dir = folder;
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('/');
    // The set's name starts the file name; a separator in it would name a folder.
    QString stem = setName;
    // A set named "A/B" backed up on 9 March 2024 at 14:05:30 gives A_B24_03_09_14_05_30.DAT.
    stem.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString target =
        dir + stem + QDateTime::currentDateTime().toString(QStringLiteral("yy_MM_dd_HH_mm_ss")) + QStringLiteral(".DAT");
    bool ok = false;
    if (dbName == inUse()) {
        ok = snapshotDatabase(ADOConn(), target, error);
    } else {
        // Another set's file is opened only for the snapshot. A database error here becomes a
        // message in error instead of leaving the function; a code of 0 means the exception
        // carries a ready text.
        try {
            db::Database set;
            set.open(source);
            ok = snapshotDatabase(set, target, error);
            set.close();
        } catch (const db::DbError& e) {
            if (error)
                *error = e.code() ? QStringLiteral("无法打开帐套数据文件（") + db::fileErrorText(e.code()) + QStringLiteral("）")
                                  : e.message();   // the program's own words
        }
    }
    return ok ? target : QString();
}

// The set in use is refused because its file is open in the program, and the replacement works on
// a closed file.
bool restoreAccountSet(const QString& backupFile, const QString& dbName, QString* error)
{
    const QString target = accountSetFile(dbName);
    if (target.isEmpty() || dbName == inUse()) {
        if (error)
            *error = QStringLiteral("不能恢复该帐套的数据文件：") + dbName;
        return false;
    }
    return restoreClosedDataFile(backupFile, target, error);
}
