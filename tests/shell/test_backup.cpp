/*
 * Exercises making, naming and pruning backup files, and the messages an operator sees when one of
 * these fails. The folder and the number of days to keep come from a row in jxc_backup, so most
 * tests write that row, call the backup functions, and look at what is left in a temporary folder.
 * The test of failure reasons instead types the folder into the kept form and clicks OK.
 * ScriptedHooks takes the place of the message boxes: expected texts are queued before the call
 * and the shown text is read back afterwards.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/settings.h"
#include "platform/db/database.h"
#include "shell/backup.h"
#include "shell/tf_backup.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

class Backup : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Backup file names begin with this set name, so the literal names in the tests below
        // depend on it.
        curZtName = QStringLiteral("雁栖账簿通");
    }
    void setBackup(const QString& path, const QString& days)
    {
        // Clearing the table first leaves exactly one settings row, however often a test calls
        // this.
        execSql(QStringLiteral("delete from jxc_backup"));
        execSql(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) "
                               "values (1,2,?,?,1)"),
                {{QString(), days}, {QString(), path}});
    }
    // Makes a one-byte file whose modification time lies daysAgo days back. A failed ASSERT here
    // returns from this helper only; the calling test runs on.
    static void touch(const QString& file, int daysAgo)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // Buffered bytes written at close would set the modification time back to now, so they go
        // out before the time is changed.
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime);
    }
};

TEST_F(Backup, FileNameIsTheSameWithOrWithoutTrailingSeparator)
{
    // The stamp has a two-digit year and zero-padded parts: 2016-03-05 14:30:07 becomes
    // 16_03_05_14_30_07.
    const QDateTime t(QDate(2016, 3, 5), QTime(14, 30, 7));
    EXPECT_EQ(backupFileName(QStringLiteral("/bak"), t), QStringLiteral("/bak/雁栖账簿通16_03_05_14_30_07.DAT"));
    EXPECT_EQ(backupFileName(QStringLiteral("/bak/"), t), QStringLiteral("/bak/雁栖账簿通16_03_05_14_30_07.DAT"));
    EXPECT_TRUE(isOwnBackupFile(QStringLiteral("雁栖账簿通16_03_05_14_30_07.DAT")));
    // Near misses: no stamp, another name, text after the extension, seconds left out, and a
    // character in front. The whole name has to match, since a match makes a file eligible for
    // deletion.
    for (const char* other : {"雁栖账簿通.DAT", "jxc.DAT", "雁栖账簿通16_03_05_14_30_07.DAT.bak",
                              "雁栖账簿通16_03_05_14_30.DAT", "x雁栖账簿通16_03_05_14_30_07.DAT"})
        EXPECT_FALSE(isOwnBackupFile(QString::fromUtf8(other))) << other;
}

// The backup is a snapshot of the live file: what was committed is in it, and it
// opens as one self-contained file.
TEST_F(Backup, WritesAConsistentSnapshotAndPrunes)
{
    QTemporaryDir bak;
    setBackup(bak.path(), QStringLiteral("0"));
    execSql(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2016-01-01 00:00:00','x','marker')"));
    ASSERT_TRUE(backupDatabase());
    const QStringList files = QDir(bak.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(isOwnBackupFile(files.first()));
    {
        db::Database copy;
        copy.open(bak.path() + QStringLiteral("/") + files.first());
        db::DataSet q(&copy);
        q.setSql(QStringLiteral("select count(*) as n from jxc_log where log_note='marker'"));
        q.open();
        EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("1"));
    }
    // A leftover log would mean that rows may sit outside the .DAT, and an operator who moves that
    // one file would lose them.
    EXPECT_FALSE(QFile::exists(bak.path() + QStringLiteral("/") + files.first() + QStringLiteral("-wal")));
}

TEST_F(Backup, PruningDeletesOnlyOwnExpiredBackups)
{
    QTemporaryDir bak;
    const QString d = bak.path() + QStringLiteral("/");
    const QString oldOwn = d + QStringLiteral("雁栖账簿通15_01_01_10_00_00.DAT");
    const QString newOwn = d + QStringLiteral("雁栖账簿通15_01_02_10_00_00.DAT");
    const QString foreign = d + QStringLiteral("客户资料.DAT");
    const QString similar = d + QStringLiteral("雁栖账簿通old.DAT");
    // Age is taken from the modification time, not from the stamp in the name: newOwn is stamped
    // 2015 but touched today, so it survives a limit of one day, while oldOwn at three days does
    // not.
    touch(oldOwn, 3);
    touch(newOwn, 0);
    touch(foreign, 30);
    touch(similar, 30);

    setBackup(bak.path(), QStringLiteral("0")); // 0 keeps everything
    deleteBackupFiles(bak.path());
    EXPECT_TRUE(QFile::exists(oldOwn));

    setBackup(bak.path(), QStringLiteral("1"));
    deleteBackupFiles(bak.path());
    EXPECT_FALSE(QFile::exists(oldOwn));
    EXPECT_TRUE(QFile::exists(newOwn));
    EXPECT_TRUE(QFile::exists(foreign)) << "a .DAT file the program did not make is kept";
    EXPECT_TRUE(QFile::exists(similar));
}

TEST_F(Backup, FailureIsReportedAndNoFolderMeansNoBackup)
{
    // With no folder set the call returns true and shows nothing, so true alone does not prove
    // that a copy was written.
    setBackup(QString(), QStringLiteral("0"));
    {
        ScriptedHooks script; // nothing shown
        EXPECT_TRUE(backupDatabase());
    }
    // A folder that cannot be written: the operator is told, nothing is pruned.
    QTemporaryDir bak;
    const QString blocked = bak.path() + QStringLiteral("/not-a-folder");
    touch(blocked, 0);
    setBackup(blocked, QStringLiteral("1"));
    ScriptedHooks script;
    script.expectMessage(QStringLiteral("数据库备份失败！"));
    EXPECT_FALSE(backupDatabase());
    EXPECT_EQ(script.messages().value(0).caption, QStringLiteral("系统提示"));
    EXPECT_TRUE(script.lastMessage().endsWith("\r\n备份路径不是文件夹：" + QDir::toNativeSeparators(blocked)))
        << script.lastMessage().toStdString();
}

// A backup the system will not write says why in Chinese, never in SQLite's English:
// the folder missing or a file, a name too long for the disk, a folder it may not write.
TEST_F(Backup, AFailedBackupSaysWhyInChinese)
{
    QTemporaryDir bak;
    const QString file = bak.path() + QStringLiteral("/文件");
    touch(file, 0);
    const QString readOnly = bak.path() + QStringLiteral("/只读");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ::chmod(readOnly.toLocal8Bit().constData(), 0555);
    // In the long-name case, 90 characters of three UTF-8 bytes each make 270 bytes, above the 255
    // that common Linux file systems allow for one name.
    const struct {
        const char* what;
        QString folder;
        QString setName;   // the account set's name starts the file name
        QString reason;
    } cases[] = {
        {"missing folder", bak.path() + QStringLiteral("/没有/这个"), curZtName,
         "备份文件夹不存在：" + QDir::toNativeSeparators(bak.path() + QStringLiteral("/没有/这个"))},
        {"a file, not a folder", file, curZtName, "备份路径不是文件夹：" + QDir::toNativeSeparators(file)},
        {"name too long", bak.path(), QString(90, QChar(0x8D26)), QStringLiteral("路径太长")},
        {"folder it may not write", readOnly, curZtName, QStringLiteral("没有写入该位置的权限")},
    };
    TF_Backup* w = ui::keptForm(F_Backup);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (QLatin1String(c.what) == QLatin1String("folder it may not write") && ::geteuid() == 0)
            continue;   // root writes anywhere
        curZtName = c.setName;
        // Activating the form reloads the path from the settings, so the case's folder is typed in
        // afterwards.
        w->formActivate();
        w->tPath->setText(c.folder);
        ScriptedHooks script;
        script.expectMessage(QStringLiteral("数据库备份失败！\r\n\r\n"));
        w->btnOKClick();
        const QString shown = script.lastMessage();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("\r\n") + c.reason)) << shown.toStdString();
        // nothing of the library's English, only the paths in their own letters
        QString why = shown.section(QStringLiteral("\r\n"), -1);
        // The folder is cut out first because temporary paths contain Latin letters; after that,
        // three in a row count as an English word.
        EXPECT_FALSE(why.remove(QDir::toNativeSeparators(c.folder)).contains(QRegularExpression("[A-Za-z]{3,}")))
            << shown.toStdString();
        // The trailing star also catches partial copies and side files such as a -wal.
        EXPECT_TRUE(QDir(bak.path()).entryList({QStringLiteral("*.DAT*")}, QDir::Files).isEmpty());
    }
    ::chmod(readOnly.toLocal8Bit().constData(), 0755);
}

TEST_F(Backup, NonNumericDaysShowsTheErrorAndKeepsFiles)
{
    QTemporaryDir bak;
    const QString own = bak.path() + QStringLiteral("/雁栖账簿通15_01_01_10_00_00.DAT");
    touch(own, 10);
    execSql(QStringLiteral("delete from jxc_backup"));
    // The file is ten days old, so a limit wrongly read as a small number would delete it; the
    // unreadable value must stop the pruning instead.
    execSql(QStringLiteral("insert into jxc_backup (back_days,back_path) values ('abc',?)"), {{QString(), bak.path()}});
    ScriptedHooks script;
    script.expectMessage(QStringLiteral("abc"));
    deleteBackupFiles(bak.path());
    EXPECT_EQ(script.messages().value(0).icon, ui::Icon::Error);
    EXPECT_TRUE(QFile::exists(own));
}

} // namespace
