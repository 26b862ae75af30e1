#include "../support/old_layout.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "foundation/sysupdate.h"
#include "platform/db/busy.h"
#include "platform/db/database.h"
#include "shell/backup.h"
#include "shell/restore.h"
#include "shell/tf_backup.h"
#include "shell/tf_mainform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::ScriptedHooks;

class BackupWindow : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        curZtName = QStringLiteral("雁栖账簿通");
        loginAName = QStringLiteral("admin");
        loginRSn = QStringLiteral("100001");
        f = ui::keptForm(F_Backup);
    }
    void TearDown() override
    {
        delete F_MainForm;
        F_MainForm = nullptr;
        DbTest::TearDown();
    }
    static QStringList backups(const QString& dir) { return QDir(dir).entryList({QStringLiteral("*.DAT")}, QDir::Files); }
    static QString count(const QString& where)
    {
        return getSqlValue(QStringLiteral("select count(*) from jxc_log where ") + where);
    }
    static void addLog(const QString& note)
    {
        execSql(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2016-01-01 00:00:00','admin',?)"),
                {{QString(), note}});
    }
    // Backs up the current data through the window into dir.
    void backupInto(const QString& dir)
    {
        f->formActivate();
        f->tPath->setText(dir);
        ScriptedHooks script;
        script.expectMessage(QStringLiteral("备份完成！"), ui::Ok, true);
        f->btnOKClick();
    }
    void restoreFrom(const QString& file, const QString& message)
    {
        f->formActivate();
        f->tabs->setCurrentIndex(1);
        f->tPath1->setText(file);
        ScriptedHooks script;
        script.expectMessage(message);
        f->btnOKClick();
        lastShown = script.lastMessage();
    }
    // A snapshot of the current data in dir, changed by edit through the program's
    // connection, which is back on the data file afterwards.
    static QString backupWith(const QTemporaryDir& dir, const QString& name, const std::function<void()>& edit)
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(snapshotDatabase(ADOConn(), file));
        ADOConn().close();
        ADOConn().open(file);
        edit();
        ADOConn().close();
        connectDatabase(QStringLiteral("jxc.mdb"));
        return file;
    }
    static QByteArray digest(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    TF_Backup* f = nullptr;
    QString lastShown;
};

TEST_F(BackupWindow, SettingsAreLoadedAndTheKeptDaysFallBackToSeven)
{
    struct Case {
        int days;
        QString shown;
    };
    for (const Case& c : {Case{15, QStringLiteral("15")}, Case{30, QStringLiteral("7")}}) {
        execSql(QStringLiteral("delete from jxc_backup"));
        execSql(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) "
                               "values (1,6,?,'/srv/bak',1)"),
                {{QString(), c.days}});
        f->formActivate();
        EXPECT_EQ(f->comDays->currentText(), c.shown) << c.days;
        EXPECT_EQ(f->tPath->text(), QStringLiteral("/srv/bak"));
        EXPECT_TRUE(f->chkAuto->isChecked());
        EXPECT_TRUE(f->tsj->isEnabled());
        EXPECT_EQ(f->tsj->value(), 6);
        EXPECT_TRUE(f->chkExit->isChecked());
    }
    // Without a row: everything off and empty.
    execSql(QStringLiteral("delete from jxc_backup"));
    f->formActivate();
    EXPECT_TRUE(f->tPath->text().isEmpty());
    EXPECT_FALSE(f->chkAuto->isChecked());
    EXPECT_FALSE(f->tsj->isEnabled());
}

TEST_F(BackupWindow, BackupOnDemandStoresTheSettingsAndStartsOrStopsTheTimer)
{
    F_MainForm = new TF_MainForm();
    QTemporaryDir bak;
    f->formActivate();
    {
        ScriptedHooks script;
        script.expectMessage(QStringLiteral("备份路径必须填写！"), ui::Ok, true);
        f->btnOKClick();
    }
    f->tPath->setText(bak.path() + QStringLiteral("/"));
    f->chkAuto->setChecked(true);
    f->tsj->setValue(6);
    f->comDays->setCurrentText(QStringLiteral("10"));
    f->chkExit->setChecked(true);
    {
        ScriptedHooks script;
        script.expectMessage(QStringLiteral("备份完成！"), ui::Ok, true);
        f->btnOKClick();
    }
    const QStringList files = backups(bak.path());
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(isOwnBackupFile(files.first()));
    EXPECT_EQ(getSqlValue(QStringLiteral("select back_auto||','||back_sj||','||back_days||','||back_exit||','||back_path "
                                         "from jxc_backup")),
              QStringLiteral("1,6,10,1,") + bak.path() + QStringLiteral("/"));
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_backup")), QStringLiteral("1"));
    EXPECT_EQ(backAuto, QStringLiteral("1"));
    EXPECT_EQ(backExit, QStringLiteral("1"));
    EXPECT_TRUE(F_MainForm->TimerBackUp->isActive());
    EXPECT_EQ(F_MainForm->TimerBackUp->interval(), 21600000);

    // The progress bar fills in five ticks after the copy.
    for (int i = 0; i < 5; ++i)
        f->Timer1Timer();
    EXPECT_EQ(f->progressBar->value(), 100);
    EXPECT_FALSE(f->Timer1->isActive());

    f->formActivate();
    f->chkAuto->setChecked(false);
    f->chkExit->setChecked(false);
    {
        ScriptedHooks script;
        script.expectMessage(QStringLiteral("备份完成！"), ui::Ok, true);
        f->btnOKClick();
    }
    EXPECT_FALSE(F_MainForm->TimerBackUp->isActive());
    EXPECT_EQ(backAuto, QStringLiteral("0"));
    EXPECT_EQ(backExit, QStringLiteral("0"));
}

TEST_F(BackupWindow, LongFolderServesTheCopyButIsNotKeptAndAFailedCopyIsNotReportedAsDone)
{
    QTemporaryDir bak;
    QString deep = bak.path();
    while (deep.size() < 150)
        deep += QStringLiteral("/abcdefghij");
    ASSERT_TRUE(QDir().mkpath(deep));
    backupInto(deep);
    EXPECT_EQ(backups(deep).size(), 1);
    f->formActivate();
    EXPECT_TRUE(f->tPath->text().isEmpty());

    // A folder that is a file: the operator is told the backup failed.
    const QString blocked = bak.path() + QStringLiteral("/file");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    f->tPath->setText(blocked);
    ScriptedHooks script;
    script.expectMessage(QStringLiteral("数据库备份失败！"));
    f->btnOKClick();
    EXPECT_FALSE(script.shown().contains(QStringLiteral("备份完成！")));
}

TEST_F(BackupWindow, RestoreBringsTheBackupsRowsAndSettingsBack)
{
    QTemporaryDir bak;
    addLog(QStringLiteral("before"));
    execSql(QStringLiteral("update jxc_company set c_jc='旧店名'"));
    backupInto(bak.path());
    const QString file = bak.path() + QStringLiteral("/") + backups(bak.path()).first();

    addLog(QStringLiteral("after"));
    execSql(QStringLiteral("delete from jxc_log where log_note='before'"));
    execSql(QStringLiteral("update jxc_company set c_jc='新店名'"));
    loadSysPara();
    restoreFrom(file, QStringLiteral("恢复完成！"));
    EXPECT_EQ(count(QStringLiteral("log_note='before'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("log_note='after'")), QStringLiteral("0"));
    EXPECT_EQ(companyJc, QStringLiteral("旧店名"));
    // The restored file is the live one: it takes writes and keeps them across a reconnect.
    addLog(QStringLiteral("later"));
    connectDatabase(QStringLiteral("jxc.mdb"));
    EXPECT_EQ(count(QStringLiteral("log_note='later'")), QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(folder->dataFile() + QStringLiteral(".restore")));
    EXPECT_FALSE(QFile::exists(folder->dataFile() + QStringLiteral(".previous")));
}

// A backup taken before a program update is brought to the current layout on the way
// in, on a copy: its rows come back, the restored file is current, and the backup the
// operator picked (read-only here) is left as it was.
TEST_F(BackupWindow, ABackupOfAnEarlierVersionIsUpgradedAsItIsRestored)
{
    QTemporaryDir bak;
    addLog(QStringLiteral("before"));
    execSql(QStringLiteral("update jxc_company set c_jc='旧店名'"));
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,gc_sn,gc_cid,g_jy) values ('10000001','旧版样书','1000',2,0)"));
    const QString file = backupWith(bak, QStringLiteral("old.DAT"), [] {
        old_layout::makeLayoutBefore(QStringLiteral("2015-02-19"));   // no tax column in the settings yet
    });
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    QString why;
    ASSERT_FALSE(isProgramDataFile(file, &why));
    ASSERT_EQ(why, QStringLiteral("不是本系统的数据库文件（数据表jxc_xtcs缺少字段cs_tax）"));
    const QByteArray picked = digest(file);

    addLog(QStringLiteral("after"));
    execSql(QStringLiteral("delete from jxc_log where log_note='before'"));
    execSql(QStringLiteral("update jxc_company set c_jc='新店名'"));
    restoreFrom(file, QStringLiteral("恢复完成！"));
    EXPECT_EQ(count(QStringLiteral("log_note='before'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("log_note='after'")), QStringLiteral("0"));
    EXPECT_EQ(getSqlValue(QStringLiteral("select g_name from jxc_goods where g_sn='10000001'")), QStringLiteral("旧版样书"));
    EXPECT_EQ(companyJc, QStringLiteral("旧店名"));
    EXPECT_TRUE(isProgramDataFile(folder->dataFile(), &why)) << why.toStdString();
    EXPECT_EQ(getSqlValue(QStringLiteral("select cs_employdate from jxc_xtcs")), lastSchemaDate());
    EXPECT_EQ(digest(file), picked);
    EXPECT_FALSE(QFile::exists(folder->dataFile() + QStringLiteral(".restore")));
    EXPECT_FALSE(QFile::exists(folder->dataFile() + QStringLiteral(".previous")));
}

// The point-of-sale program, or another account sharing the data file, keeps its access.
TEST_F(BackupWindow, TheRestoredFileKeepsTheModeOfTheLiveFile)
{
    QTemporaryDir bak;
    backupInto(bak.path());
    const QString file = bak.path() + QStringLiteral("/") + backups(bak.path()).first();
    const QByteArray live = QFile::encodeName(folder->dataFile());
    auto modeOf = [](const QByteArray& f) {
        struct stat st {};
        EXPECT_EQ(::stat(f.constData(), &st), 0) << f.constData();
        return st.st_mode & 07777;
    };
    for (const mode_t mode : {mode_t(0644), mode_t(0664), mode_t(0640)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(live.constData(), mode), 0);
        restoreFrom(file, QStringLiteral("恢复完成！"));
        addLog(QStringLiteral("after"));   // the journal beside the file
        EXPECT_EQ(modeOf(live), mode);
        EXPECT_EQ(modeOf(live + "-wal"), mode);
    }
}

// A backup made with another page size than the live file's is written into it all
// the same (a data file with a write-ahead log takes only pages of its own size).
TEST_F(BackupWindow, ABackupOfAnotherPageSizeIsRestored)
{
    QTemporaryDir bak;
    addLog(QStringLiteral("before"));
    const QString file = bak.filePath(QStringLiteral("small-pages.DAT"));
    ASSERT_TRUE(snapshotDatabase(ADOConn(), file));
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, "PRAGMA page_size=1024; VACUUM", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    addLog(QStringLiteral("after"));
    restoreFrom(file, QStringLiteral("恢复完成！"));
    EXPECT_EQ(count(QStringLiteral("log_note='before'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("log_note='after'")), QStringLiteral("0"));
    EXPECT_NE(getSqlValue(QStringLiteral("PRAGMA page_size")), QStringLiteral("1024"));
}

// The point-of-sale program: its own connection on the live file, written through
// SQLite's C API as that program writes.
class TillConnection {
public:
    explicit TillConnection(const QString& file)
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &m_h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(m_h, 100);
    }
    ~TillConnection() { sqlite3_close(m_h); }
    TillConnection(const TillConnection&) = delete;
    TillConnection& operator=(const TillConnection&) = delete;
    int exec(const char* sql) { return sqlite3_exec(m_h, sql, nullptr, nullptr, nullptr); }
    int addLog(const char* note)
    {
        return exec((std::string("insert into jxc_log (log_time,a_name,log_note) values "
                                 "('2016-01-02 00:00:00','pos','") + note + "')").c_str());
    }

private:
    sqlite3* m_h = nullptr;
};

// The till writes into the data file all day. While it holds a write, a restore is
// refused with the busy message and leaves the live file as it was, and the till's
// write, committed afterwards, is in the live file; once the till has let go, the
// restore goes through.
TEST_F(BackupWindow, ARestoreWhileTheTillWritesIsRefusedAndTheTillsWriteIsKept)
{
    QTemporaryDir bak;
    addLog(QStringLiteral("before"));
    backupInto(bak.path());
    const QString file = bak.path() + QStringLiteral("/") + backups(bak.path()).first();
    addLog(QStringLiteral("current"));
    db::setBusyTimeout(ADOConn(), 100);

    TillConnection till(folder->dataFile());
    ASSERT_EQ(till.exec("begin immediate"), SQLITE_OK);
    ASSERT_EQ(till.addLog("till"), SQLITE_OK);
    restoreFrom(file, QStringLiteral("数据库恢复失败，当前数据未作改动！"));
    EXPECT_TRUE(lastShown.contains(QStringLiteral("数据文件正被其他程序使用，请稍后再试！"))) << lastShown.toStdString();
    EXPECT_FALSE(lastShown.contains(QStringLiteral("恢复完成！")));
    ASSERT_EQ(till.exec("commit"), SQLITE_OK);
    EXPECT_EQ(count(QStringLiteral("log_note='current'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("log_note='till'")), QStringLiteral("1"));
    addLog(QStringLiteral("after"));
    EXPECT_EQ(count(QStringLiteral("log_note='after'")), QStringLiteral("1"));

    restoreFrom(file, QStringLiteral("恢复完成！"));
    EXPECT_EQ(count(QStringLiteral("log_note in ('current','till','after')")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("log_note='before'")), QStringLiteral("1"));
    db::setBusyTimeout(ADOConn(), 5000);
}

// What the till writes after a restore, on the connection it had open all along,
// lands in the restored live file: the program sees it, and so does a connection
// opened on the file afterwards. The program's own kept state follows the restored
// content too: a warehouse's stock total it kept is not carried over.
TEST_F(BackupWindow, WhatTheTillWritesAfterARestoreLandsInTheLiveFile)
{
    QTemporaryDir bak;
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn) values ('100009')"));
    execSql(QStringLiteral("insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj) values ('100009','10000001',2,5)"));
    updateKcjs(QStringLiteral("2016-01"));
    backupInto(bak.path());
    const QString file = bak.path() + QStringLiteral("/") + backups(bak.path()).first();
    TillConnection till(folder->dataFile());
    ASSERT_EQ(till.addLog("till before"), SQLITE_OK);
    // the program's posting moves the total it keeps for the warehouse
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=7 where ck_sn='100009' and g_sn='10000001'"));
    updateCkKcjs(QStringLiteral("100009"), QStringLiteral("2016-01"));
    ASSERT_EQ(getSqlValue(QStringLiteral("select js_sl from jxc_kcjs where ck_sn='100009' and js_rq='2016-01'")),
              QStringLiteral("7"));

    restoreFrom(file, QStringLiteral("恢复完成！"));
    EXPECT_EQ(count(QStringLiteral("log_note='till before'")), QStringLiteral("0"));
    ASSERT_EQ(till.addLog("till after"), SQLITE_OK);
    EXPECT_EQ(count(QStringLiteral("log_note='till after'")), QStringLiteral("1"));
    updateCkKcjs(QStringLiteral("100009"), QStringLiteral("2016-01"));
    EXPECT_EQ(getSqlValue(QStringLiteral("select js_sl||'/'||js_zje from jxc_kcjs where ck_sn='100009' and js_rq='2016-01'")),
              QStringLiteral("2.0/10.0"));
    connectDatabase(QStringLiteral("jxc.mdb"));
    EXPECT_EQ(count(QStringLiteral("log_note='till after'")), QStringLiteral("1"));
}

// The live data file picked as the backup, under any of its names: the till's row
// committed into the write-ahead log (not yet in the file itself) stays, and the
// operator is told why nothing was restored. So does another data file in use.
TEST_F(BackupWindow, ADataFileInUseIsRefusedAsTheBackupAndTheTillsCommittedRowStays)
{
    // another set's file the till writes into
    const QFileInfo live(folder->dataFile());
    const QString other = live.path() + QStringLiteral("/jxc_100002.mdb");
    ASSERT_TRUE(snapshotDatabase(ADOConn(), other));
    TillConnection otherTill(other);
    ASSERT_EQ(otherTill.exec("PRAGMA journal_mode=WAL"), SQLITE_OK);
    ASSERT_EQ(otherTill.addLog("other till"), SQLITE_OK);

    ADOConn().checkpoint(true);
    TillConnection till(folder->dataFile());
    ASSERT_EQ(till.exec("PRAGMA wal_autocheckpoint=0"), SQLITE_OK);
    ASSERT_EQ(till.addLog("till"), SQLITE_OK);
    QTemporaryDir dir;
    {
        // the row is in the log only: a plain copy of the file does not have it
        const QString plain = dir.filePath(QStringLiteral("plain.mdb"));
        ASSERT_TRUE(QFile::copy(folder->dataFile(), plain));
        db::Database copy;
        copy.open(plain);
        db::DataSet q(&copy);
        q.setSql(QStringLiteral("select count(*) from jxc_log where log_note='till'"));
        q.open();
        ASSERT_EQ(q.fields(0).asString(), QStringLiteral("0"));
    }
    const QString link = dir.filePath(QStringLiteral("jxc-link.DAT"));
    ASSERT_TRUE(QFile::link(folder->dataFile(), link));
    const QString hard = dir.filePath(QStringLiteral("jxc-hard.DAT"));
    ASSERT_EQ(::link(QFile::encodeName(live.filePath()).constData(), QFile::encodeName(hard).constData()), 0);
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {live.filePath(), "所选文件是正在使用的数据文件，不能用它恢复，请选择备份文件"},
        {live.path() + QStringLiteral("/../data/./jxc.mdb"), "所选文件是正在使用的数据文件"},
        {link, "所选文件是正在使用的数据文件"},
        {hard, "所选文件是正在使用的数据文件"},
        {other, "所选文件正被其他程序使用，或有尚未写入文件的更改（jxc_100002.mdb-wal），不能用它恢复，请选择备份文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        restoreFrom(c.file, QStringLiteral("数据库恢复失败，当前数据未作改动！"));
        EXPECT_TRUE(lastShown.contains(QString::fromUtf8(c.reason))) << lastShown.toStdString();
        EXPECT_EQ(count(QStringLiteral("log_note='till'")), QStringLiteral("1"));
    }
    // the row is in the file for every program that opens it
    connectDatabase(QStringLiteral("jxc.mdb"));
    EXPECT_EQ(count(QStringLiteral("log_note='till'")), QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(folder->dataFile() + QStringLiteral(".restore")));
}

TEST_F(BackupWindow, AFileThatIsNoDataFileOfOursIsRefusedAndNothingChanges)
{
    QTemporaryDir dir;
    const QString text = dir.path() + QStringLiteral("/notes.DAT");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("plain text, not a database\n");
    }
    const QString foreign = dir.path() + QStringLiteral("/other.DAT");
    {
        db::Database other;
        other.open(foreign, true);
        other.exec(QStringLiteral("create table customers (id integer primary key, name text)"));
    }
    const QString truncated = dir.path() + QStringLiteral("/cut.DAT");
    {
        QFile src(folder->dataFile());
        ASSERT_TRUE(src.open(QIODevice::ReadOnly));
        QFile dst(truncated);
        ASSERT_TRUE(dst.open(QIODevice::WriteOnly));
        dst.write(src.read(4096)); // the header and the first page only
    }
    // A whole backup cut in half: its first pages, the settings table among them, read well.
    const QString half = dir.path() + QStringLiteral("/half.DAT");
    {
        ASSERT_TRUE(snapshotDatabase(ADOConn(), half));
        QFile f(half);
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    // A file that has our settings table and nothing else.
    const QString settingsOnly = dir.path() + QStringLiteral("/xtcs.DAT");
    {
        db::Database other;
        other.open(settingsOnly, true);
        other.exec(QStringLiteral("create table jxc_xtcs (id integer primary key autoincrement, cs_employdate text)"));
    }
    // A data file of ours that lacks one column the program reads.
    const QString oldLayout = dir.path() + QStringLiteral("/layout.DAT");
    {
        ASSERT_TRUE(snapshotDatabase(ADOConn(), oldLayout));
        db::Database other;
        other.open(oldLayout);
        other.exec(QStringLiteral("alter table jxc_goods drop column g_kc"));
    }
    // A trigger would act on every later posting: this one wipes the stock rows.
    const QString trigger = backupWith(dir, QStringLiteral("trigger.DAT"), [] {
        execSql(QStringLiteral("create trigger wipe_stock after insert on jxc_goodslist begin delete from jxc_kcsp; end"));
    });
    const QString view = backupWith(dir, QStringLiteral("view.DAT"), [] {
        execSql(QStringLiteral("create view goods_names as select g_sn,g_name from jxc_goods"));
    });
    // A file of a newer version, with a table and a column this program does not know.
    const QString newer = backupWith(dir, QStringLiteral("newer.DAT"), [] {
        old_layout::setSchemaDate(QStringLiteral("2099-12-31"));
        execSql(QStringLiteral("create table jxc_future (id integer primary key, f_note text)"));
        execSql(QStringLiteral("alter table jxc_goods add column g_future text"));
    });
    // An older version whose upgrade fails: a table its steps rework is gone.
    const QString broken = backupWith(dir, QStringLiteral("broken.DAT"), [] {
        old_layout::setSchemaDate(QStringLiteral("2014-02-15"));
        execSql(QStringLiteral("drop table jxc_yyfy"));
    });
    // An older file whose settings row has no schema date column: its upgrade cannot begin.
    const QString noDateColumn = backupWith(dir, QStringLiteral("nodate.DAT"), [] {
        old_layout::dropColumn(QStringLiteral("jxc_xtcs"), QStringLiteral("cs_employdate"));
    });
    // No schema date, and a layout no version had: a later step's columns without an earlier one's.
    const QString noVersion = backupWith(dir, QStringLiteral("noversion.DAT"), [] {
        old_layout::setSchemaDate(QString());
        old_layout::dropColumn(QStringLiteral("jxc_jhd"), QStringLiteral("j_checker"));
    });
    addLog(QStringLiteral("current"));
    {
        ScriptedHooks script;
        f->formActivate();
        f->tabs->setCurrentIndex(1);
        script.expectMessage(QStringLiteral("恢复路径必须填写！"), ui::Ok, true);
        f->btnOKClick();
    }
    const struct {
        QString file;
        const char* reason;
    } bad[] = {{text, "不是数据库文件"},
               {foreign, "不是本系统的数据库文件"},
               {truncated, "数据库文件已损坏"},
               {half, "数据库文件已损坏"},
               {settingsOnly, "不是本系统的数据库文件（"},
               {oldLayout, "不是本系统的数据库文件（数据表jxc_goods缺少字段g_kc）"},
               {trigger, "不是本系统的数据库文件（含有本系统不建立的触发器wipe_stock）"},
               {view, "不是本系统的数据库文件（含有本系统不建立的视图goods_names）"},
               {newer, "数据库文件来自本系统的更新版本（数据版本2099-12-31，本程序的数据版本2015-03-05）"},
               {broken, "不是本系统的数据库文件（缺少数据表jxc_yyfy）\r\n备份文件不能升级到本程序的版本"},
               {noDateColumn, "不是本系统的数据库文件（数据表jxc_xtcs缺少字段cs_employdate）\r\n备份文件不能升级到本程序的版本"},
               {noVersion, "备份文件不能升级到本程序的版本：数据文件没有记录其版本，其结构又与任何版本都不相符"},
               {dir.path() + QStringLiteral("/missing.DAT"), "文件不能读取"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.file.toStdString());
        restoreFrom(b.file, QStringLiteral("数据库恢复失败，当前数据未作改动！"));
        EXPECT_TRUE(lastShown.contains(QString::fromUtf8(b.reason))) << lastShown.toStdString();
        // SQLite's own words and statements stay out of what the operator reads
        EXPECT_FALSE(lastShown.contains(QStringLiteral("no such")) || lastShown.contains(QStringLiteral("select ")))
            << lastShown.toStdString();
        // the live file is the one it was, and the program goes on working with it
        EXPECT_EQ(count(QStringLiteral("log_note='current'")), QStringLiteral("1"));
        EXPECT_EQ(getSqlValue(QStringLiteral("select coalesce(sum(g_kc),0) from jxc_goods")), QStringLiteral("0"));
        addLog(QStringLiteral("after"));
        EXPECT_NE(count(QStringLiteral("log_note='after'")), QStringLiteral("0"));
        EXPECT_FALSE(QFile::exists(folder->dataFile() + QStringLiteral(".restore")));
        EXPECT_FALSE(QFile::exists(folder->dataFile() + QStringLiteral(".previous")));
    }

    f->resize(520, 300);
    f->tabs->setCurrentIndex(0);
    testing_support::saveScreenshot(f, QStringLiteral("backup"));
}

} // namespace
