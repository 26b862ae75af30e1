/*
 * Drives the account-set window, the restore function behind it, the branch settings and the
 * workbook export against real database files in a temporary program folder. The window keeps a
 * registry of sets, each row naming a data file, while the program's own connection stays open on
 * jxc.mdb. Tests queue the expected dialogs and messages first, then call the click handler that
 * brings them up. Results are read back through separate connections to the files, so what counts
 * is the stored data and not what the window shows.
 */
#include "../support/old_layout.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/db/busy.h"
#include "platform/db/database.h"
#include "platform/excel/workbook.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shell/accountsets.h"
#include "shell/backup.h"
#include "shell/restore.h"
#include "shell/tf_fdexport.h"
#include "shell/tf_fdsz.h"
#include "shell/tf_login.h"
#include "shell/tf_ztgl.h"
#include "shell/tf_ztgl_backup.h"
#include "shell/tf_ztgl_edit.h"
#include "shell/tf_ztgl_restore.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

namespace {

using testing_support::ScriptedHooks;

// Fixture with jxc.mdb open, one goods row in it and the account-set window activated. The row
// 10000001 is the common starting point: a set or backup made from the open file holds it, and
// later rows tell the files apart.
class AccountSets : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below use its folder and the database
        // connection.
        DbTest::SetUp();
        folder->copyFromProgram(QStringLiteral("data/codeinfo.dll"));
        curDbFile = QStringLiteral("jxc.mdb");
        loginAName = QStringLiteral("admin");
        // Added before any set exists, so each file copied from the open one starts with this row.
        addGoods(QStringLiteral("10000001"));
        f = ui::keptForm(F_Ztgl);
        f->formActivate();
    }
    // Without a database the row goes through execSql into the file the program has open; with
    // one, it goes into that connection's file. The tests use this to make two files differ by a
    // known code.
    static void addGoods(const QString& sn, db::Database* db = nullptr)
    {
        const QString sql = QStringLiteral("insert into jxc_goods (g_sn,g_name,gc_sn,gc_cid,g_jy) values (?,'样书','1000',2,0)");
        if (db)
            db->exec(sql, {{QString(), sn}});
        else
            execSql(sql, {{QString(), sn}});
    }
    // The goods codes of a data file that is not the open one.
    static QStringList goodsIn(const QString& file)
    {
        // A connection of its own, so the program's connection and its open queries are not
        // disturbed. The query is declared after the database and therefore destroyed before it.
        db::Database d;
        d.open(file);
        db::DataSet q(&d);
        // The row coded 00000000 is left out and the order is fixed, so the result can be compared
        // with a plain list.
        q.setSql(QStringLiteral("select g_sn from jxc_goods where g_sn<>'00000000' order by g_sn"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.fields(0).asString();
        return out;
    }
    // Reads the same list through the program's shared QuerySelect. It replaces whatever was open
    // there and closes it afterwards, so a check on an already open query has to come before this
    // call.
    static QStringList openGoods()
    {
        openSelectSql(QStringLiteral("select g_sn from jxc_goods where g_sn<>'00000000' order by g_sn"));
        QStringList out;
        for (auto& q = DM().QuerySelect; !q.eof(); q.next())
            out << q.fields(0).asString();
        DM().QuerySelect.close();
        return out;
    }
    // Reads one value from the registry of sets, not from the goods data.
    static QString reg(const QString& sql) { return getZtSqlValue(sql); }
    QString dataPath(const QString& name) const { return folder->path() + QStringLiteral("data/") + name; }
    // Makes the set with this number the current one, as the add, change, delete, backup and
    // restore handlers are then called for it. An ASSERT in a helper ends only the helper, so the
    // test itself runs on after a failure here.
    void select(const QString& sn)
    {
        auto& q = DM().QueryXtzt;
        // Rows on screen are numbered apart from rows in the query, so each view row is translated
        // with sourceRow before its cell is read, and the view row is what gets selected.
        for (int v = 0; v < f->grid->visibleRowCount(); ++v)
            if (q.cellText(f->grid->sourceRow(v), q.fieldIndex(QStringLiteral("zt_sn"))) == sn)
                f->grid->setCurrentViewRow(v);
        // Checks that the query's current record followed the grid, which also fails when no row
        // has this number.
        ASSERT_EQ(q.fieldByName(QStringLiteral("zt_sn")).asString(), sn);
    }
    void addSet(ScriptedHooks& script, const QString& name, bool isDefault)
    {
        // The dialog is answered from inside btnAddClick, so the answer must be queued before that
        // call.
        script.expectDialog(QStringLiteral("F_Ztgl_Add"), [name, isDefault](QDialog* d) {
            auto* a = static_cast<ZtEditDialog*>(d);
            a->tname->setText(name);
            a->tnote->setText(QStringLiteral("分店的帐"));
            a->rDefault->setChecked(isDefault);
            a->btnOkClick();
            return a->result();
        });
        f->btnAddClick();
    }
    void makeDefault(ScriptedHooks& script, const QString& sn)
    {
        // The change dialog opens for the current row, so the row is chosen first.
        select(sn);
        script.expectDialog(QStringLiteral("F_Ztgl_Modi"), [](QDialog* d) {
            auto* m = static_cast<ZtEditDialog*>(d);
            m->rDefault->setChecked(true);
            m->btnOkClick();
            return m->result();
        });
        f->btnModiClick();
    }
    // The kept form as returned by ui::keptForm; the fixture does not delete it.
    TF_Ztgl* f = nullptr;
};

TEST_F(AccountSets, ASecondSetIsMadeSwitchedToBackedUpAndRestoredWhileTheFirstStaysUntouched)
{
    ScriptedHooks script;
    // The set already registered is 100001, so the new one gets 100002 and, from that number, the
    // file name jxc_100002.mdb.
    addSet(script, QStringLiteral("二号帐套"), false);
    EXPECT_EQ(reg(QStringLiteral("select count(*) from jxc_xtzt")), QStringLiteral("2"));
    EXPECT_EQ(reg(QStringLiteral("select zt_dbname||'|'||zt_note||'|'||zt_dbpwd from jxc_xtzt where zt_sn='100002'")),
              QStringLiteral("jxc_100002.mdb|分店的帐|yq2016"));
    const QString second = dataPath(QStringLiteral("jxc_100002.mdb"));
    ASSERT_TRUE(isProgramDataFile(second));
    EXPECT_EQ(goodsIn(second), (QStringList{"10000001"}));   // a copy of the data at that moment
    // From now on the two files are apart.
    addGoods(QStringLiteral("10000002"));
    EXPECT_EQ(goodsIn(second), (QStringList{"10000001"}));

    // Switching the default to the new set and back leaves exactly one default each time.
    makeDefault(script, QStringLiteral("100002"));
    EXPECT_EQ(reg(QStringLiteral("select group_concat(zt_sn) from jxc_xtzt where zt_default<>0")), QStringLiteral("100002"));
    makeDefault(script, QStringLiteral("100001"));
    EXPECT_EQ(reg(QStringLiteral("select group_concat(zt_sn) from jxc_xtzt where zt_default<>0")), QStringLiteral("100001"));
    makeDefault(script, QStringLiteral("100002"));
    EXPECT_EQ(reg(QStringLiteral("select group_concat(zt_sn) from jxc_xtzt where zt_default<>0")), QStringLiteral("100002"));
    testing_support::saveScreenshot(f, QStringLiteral("tf_ztgl"));

    // A backup of the second set.
    QTemporaryDir out;
    // Filled from inside the dialog's answer, because the window makes up the file name itself.
    QString backup;
    select(QStringLiteral("100002"));
    script.expectDialog(QStringLiteral("F_Ztgl_BackUp"), [&](QDialog* d) {
        auto* b = static_cast<TF_Ztgl_BackUp*>(d);
        EXPECT_EQ(b->lname->text(), QStringLiteral("二号帐套"));
        // The first OK only brings the message about the missing folder and leaves the window
        // open. The second one, with a path, does the backup, which is why two messages are queued
        // below.
        b->btnOkClick();   // no folder
        b->tPath->setText(out.path());   // without a trailing separator
        testing_support::saveScreenshot(b, QStringLiteral("tf_ztgl_backup"));
        b->btnOkClick();
        backup = b->lastFile;
        return b->result();
    });
    script.expectMessage(QStringLiteral("备份路径必须填写！"), ui::Ok, true);
    script.expectMessage(QStringLiteral("备份完成！"), ui::Ok, true);
    f->N_BackupClick();
    // Stops here if no file was written, since the checks below open it.
    ASSERT_FALSE(backup.isEmpty());
    EXPECT_TRUE(QFileInfo(backup).fileName().startsWith(QStringLiteral("二号帐套")));
    EXPECT_EQ(QFileInfo(backup).absolutePath(), QFileInfo(out.path()).absoluteFilePath());
    // The open file holds 10000002 as well by now, so its absence shows that the backup was read
    // from the chosen set and not from the program's connection.
    EXPECT_EQ(goodsIn(backup), (QStringList{"10000001"}));

    // The set's data changes, then the backup is put back.
    {
        // The inner block ends this connection before the restore replaces the data.
        db::Database d;
        d.open(second);
        addGoods(QStringLiteral("20000009"), &d);
    }
    EXPECT_EQ(goodsIn(second), (QStringList{"10000001", "20000009"}));
    const QString junk = out.filePath(QStringLiteral("junk.DAT"));
    {
        QFile j(junk);
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write("not a data file");
    }
    select(QStringLiteral("100002"));
    // The junk file goes first: it must leave 20000009 in place, and the real backup then removes
    // it. In the other order a junk file that did nothing and one that damaged the set would be
    // judged on already restored data.
    for (const QString& file : {junk, backup}) {
        script.expectDialog(QStringLiteral("F_Ztgl_Restore"), [file](QDialog* d) {
            auto* r = static_cast<TF_Ztgl_Restore*>(d);
            r->btnOkClick();   // no file
            r->tPath->setText(file);
            testing_support::saveScreenshot(r, QStringLiteral("tf_ztgl_restore"));
            r->btnOkClick();
            return r->result();
        });
        script.expectMessage(QStringLiteral("恢复路径必须填写！"), ui::Ok, true);
        script.expectMessage(file == junk ? QStringLiteral("数据库恢复失败，当前数据未作改动！") : QStringLiteral("恢复完成！"));
        f->N_RestoreClick();
        EXPECT_EQ(goodsIn(second), file == junk ? (QStringList{"10000001", "20000009"}) : (QStringList{"10000001"}));
    }
    // The set in use is restored only from the backup window.
    select(QStringLiteral("100001"));
    script.expectMessage(QStringLiteral("该帐套为当前正在使用帐套，请在软件“系统维护”窗口，\r\n\r\n打开“备份恢复数据”窗口进行恢复操作！"),
                         ui::Ok, true);
    f->N_RestoreClick();

    // The first set never moved: the program's connection is open on it and holds its own rows.
    EXPECT_TRUE(ADOConn().isOpen());
    EXPECT_EQ(openGoods(), (QStringList{"10000001", "10000002"}));
    // Neither the failed nor the successful restore may leave its working files behind in data/.
    EXPECT_TRUE(QDir(folder->path() + QStringLiteral("data")).entryList({QStringLiteral("*.restore"), QStringLiteral("*.previous")},
                                                                      QDir::Files).isEmpty());
    f->done(QDialog::Accepted);
    // Closing the window also closes the registry's connection, while the program's data
    // connection is a separate one.
    EXPECT_FALSE(DM().ADOConnZT.isOpen());
}

// A set's restore takes a backup of an earlier version as the main restore does,
// upgraded on the way in, and refuses what the main restore refuses; the set's file
// keeps its mode, and the program's own connection and what is open on it stay as they are.
TEST_F(AccountSets, ASetsRestoreUpgradesAnEarlierVersionKeepsTheModeAndRefusesATrigger)
{
    const QString second = dataPath(QStringLiteral("jxc_100002.mdb"));
    // The file is made directly, without a registry row, because restoreAccountSet is given a file
    // name and not a set number.
    ASSERT_TRUE(snapshotDatabase(ADOConn(), second));
    // Read and write for owner and group, read for others; a mode chosen here so that the check
    // after the restore has a known value.
    ASSERT_EQ(::chmod(QFile::encodeName(second).constData(), 0664), 0);
    QTemporaryDir out;
    // Makes a backup with altered contents. The edits go through functions that work on the
    // program's connection, so that connection is pointed at the copy for a while and then back at
    // jxc.mdb. EXPECT is used because ASSERT cannot stand in a lambda that returns a value.
    auto backupWith = [&](const QString& name, const std::function<void()>& edit) {
        const QString file = out.filePath(name);
        EXPECT_TRUE(snapshotDatabase(ADOConn(), file));
        ADOConn().close();
        ADOConn().open(file);
        edit();
        ADOConn().close();
        connectDatabase(QStringLiteral("jxc.mdb"));
        return file;
    };
    const QString oldest = backupWith(QStringLiteral("old.DAT"), [] {
        addGoods(QStringLiteral("20000001"));
        // Takes the copy back to the layout before the first step date, so the restore has the
        // whole upgrade to do.
        old_layout::makeLayoutBefore(old_layout::kStepDates.first());
    });
    const QString trigger = backupWith(QStringLiteral("trigger.DAT"), [] {
        // A backup can carry code as well as rows: this trigger would empty jxc_kcsp at the next
        // insert into jxc_goodslist.
        execSql(QStringLiteral("create trigger wipe_stock after insert on jxc_goodslist begin delete from jxc_kcsp; end"));
    });
    // Opened only now, since making the backups closes the connection. It is left open on purpose
    // to see whether the restore disturbs it.
    openSelectSql(QStringLiteral("select g_sn from jxc_goods order by g_sn"));

    QString error;
    ASSERT_TRUE(restoreAccountSet(oldest, QStringLiteral("jxc_100002.mdb"), &error)) << error.toStdString();
    EXPECT_EQ(goodsIn(second), (QStringList{"10000001", "20000001"}));
    EXPECT_TRUE(isProgramDataFile(second, &error)) << error.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(second).constData(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    // Must be checked before openGoods, which opens this same query again.
    EXPECT_TRUE(DM().QuerySelect.active());
    EXPECT_EQ(openGoods(), (QStringList{"10000001"}));

    EXPECT_FALSE(restoreAccountSet(trigger, QStringLiteral("jxc_100002.mdb"), &error));
    EXPECT_EQ(error, QStringLiteral("不是本系统的数据库文件（含有本系统不建立的触发器wipe_stock）"));
    // The file still holds the result of the first restore, so the refusal came before anything
    // was written to it.
    EXPECT_EQ(goodsIn(second), (QStringList{"10000001", "20000001"}));
    EXPECT_TRUE(QDir(folder->path() + QStringLiteral("data")).entryList({QStringLiteral("*.restore"), QStringLiteral("*.previous")},
                                                                      QDir::Files).isEmpty());
}

// A set's file may be the till's too: its restore is refused while the till holds a
// write, which then lands in the set's file, and what the till writes after a
// restore lands in the restored file.
TEST_F(AccountSets, ASetsRestoreRespectsAWriteOfAnotherProgram)
{
    const QString second = dataPath(QStringLiteral("jxc_100002.mdb"));
    ASSERT_TRUE(snapshotDatabase(ADOConn(), second));
    QTemporaryDir out;
    const QString backup = out.filePath(QStringLiteral("set.DAT"));
    // Taken before the till adds its row, so a restore from it is recognised by the loss of
    // 20000001.
    ASSERT_TRUE(snapshotDatabase(ADOConn(), backup));
    // A short wait, so that the refusal below comes soon; the longer value is set again at the end
    // of the test.
    db::setBusyTimeout(ADOConn(), 100);
    db::Database till;
    till.open(second);
    // In SQLite this takes the write lock at once, and it is held until the commit further down.
    till.exec(QStringLiteral("begin immediate"));
    addGoods(QStringLiteral("20000001"), &till);

    QString error;
    EXPECT_FALSE(restoreAccountSet(backup, QStringLiteral("jxc_100002.mdb"), &error));
    EXPECT_EQ(error, QStringLiteral("数据文件正被其他程序使用，请稍后再试！"));
    // The refused restore must not have broken the till's transaction: its commit succeeds and the
    // row is found in the set's file.
    till.exec(QStringLiteral("commit"));
    EXPECT_EQ(goodsIn(second), (QStringList{"10000001", "20000001"}));

    ASSERT_TRUE(restoreAccountSet(backup, QStringLiteral("jxc_100002.mdb"), &error)) << error.toStdString();
    EXPECT_EQ(goodsIn(second), (QStringList{"10000001"}));
    // The till's connection was opened before the restore and is still the same one. If the
    // restore had put a new file in place of the old, this row would go into the replaced file and
    // goodsIn would not see it.
    addGoods(QStringLiteral("20000002"), &till);
    EXPECT_EQ(goodsIn(second), (QStringList{"10000001", "20000002"}));
    EXPECT_TRUE(QDir(folder->path() + QStringLiteral("data")).entryList({QStringLiteral("*.restore"), QStringLiteral("*.previous")},
                                                                      QDir::Files).isEmpty());
    db::setBusyTimeout(ADOConn(), 5000);
}

// A set's own file, while another program has committed into its write-ahead log,
// or the file the program works on, picked as the backup: refused, whatever the
// name, and the committed row stays.
TEST_F(AccountSets, ASetsRestoreRefusesADataFileInUseAsTheBackup)
{
    ScriptedHooks script;
    addSet(script, QStringLiteral("二号帐套"), false);
    const QString second = dataPath(QStringLiteral("jxc_100002.mdb"));
    db::Database till;
    // Stays open through the whole test. When the last connection closes, SQLite moves the log
    // into the main file and removes it, and the case would be gone.
    till.open(second);
    addGoods(QStringLiteral("20000001"), &till);
    // A plain copy of the main file would lack the row at this point, which makes such a file a
    // bad source for a restore.
    ASSERT_GT(QFileInfo(second + QStringLiteral("-wal")).size(), 0) << "the row is still in the log";
    QTemporaryDir out;
    const QString link = out.filePath(QStringLiteral("set.DAT"));
    ASSERT_TRUE(QFile::link(second, link));
    const QString inUse = QStringLiteral("所选文件是正在使用的数据文件，不能用它恢复，请选择备份文件");
    // The set's file by its own path, through a link with a backup's name, and by a roundabout
    // path, then the program's own file. Comparing the names as text would catch just the first of
    // these.
    for (const QString& picked : {second, link, folder->path() + QStringLiteral("data/../data/jxc_100002.mdb"),
                                  folder->dataFile()}) {
        SCOPED_TRACE(picked.toStdString());
        QString error;
        EXPECT_FALSE(restoreAccountSet(picked, QStringLiteral("jxc_100002.mdb"), &error));
        EXPECT_EQ(error, inUse);
        // goodsIn reads the log along with the main file, so the row counts as kept even while it
        // is only in the log.
        EXPECT_EQ(goodsIn(second), (QStringList{"10000001", "20000001"}));
    }
    // through the window: the operator reads why
    select(QStringLiteral("100002"));
    script.expectDialog(QStringLiteral("F_Ztgl_Restore"), [&](QDialog* d) {
        auto* r = static_cast<TF_Ztgl_Restore*>(d);
        r->tPath->setText(link);
        r->btnOkClick();
        return r->result();
    });
    // The window's message is put together from the general failure text, the picked path as it
    // was entered, and the reason given by the restore.
    script.expectMessage(QStringLiteral("数据库恢复失败，当前数据未作改动！\r\n\r\n") + link + QStringLiteral("\r\n") + inUse,
                         ui::Ok, true);
    f->N_RestoreClick();
    EXPECT_TRUE(script.allDone());
    EXPECT_EQ(goodsIn(second), (QStringList{"10000001", "20000001"}));
}

TEST_F(AccountSets, DeletingRefusesDefaultAndBuiltInSetsAndNeverTouchesTheFileInUse)
{
    ScriptedHooks script;
    // Making 100002 the default takes that mark from 100001, so the two refusals below can be told
    // apart: one set is only the default, the other only built in.
    addSet(script, QStringLiteral("二号帐套"), true);
    addSet(script, QStringLiteral("三号帐套"), false);
    script.expectDialog(QStringLiteral("F_Ztgl_Add"), [](QDialog* d) {
        auto* a = static_cast<ZtEditDialog*>(d);
        // Spaces alone count as no name. The dialog stays open after the message and is then given
        // up, so no fourth set is added.
        a->tname->setText(QStringLiteral("   "));
        a->btnOkClick();
        testing_support::saveScreenshot(a, QStringLiteral("tf_ztgl_add"));
        return int(QDialog::Rejected);
    });
    script.expectMessage(QStringLiteral("帐套名称必须填写！"), ui::Ok, true);
    f->btnAddClick();
    EXPECT_EQ(reg(QStringLiteral("select count(*) from jxc_xtzt")), QStringLiteral("3"));

    select(QStringLiteral("100002"));
    script.expectMessage(QStringLiteral("默认帐套不能删除！"), ui::Ok, true);
    f->btnDelClick();
    select(QStringLiteral("100001"));
    script.expectMessage(QStringLiteral("系统内置帐套不能删除！"), ui::Ok, true);
    f->btnDelClick();
    // The built-in set cannot be disabled either.
    script.expectDialog(QStringLiteral("F_Ztgl_Modi"), [](QDialog* d) {
        // 100001 is still the current row from the deletion attempt above.
        EXPECT_FALSE(static_cast<ZtEditDialog*>(d)->rForbid->isEnabled());
        return int(QDialog::Rejected);
    });
    f->btnModiClick();

    const QString question = QStringLiteral("删除帐套后，该帐套所包含的数据也将一起被删除，\r\n\r\n确定要删除所选的帐套信息吗？");
    select(QStringLiteral("100003"));
    // The same question is answered with no first, which must keep the file, then with yes, which
    // removes both the row and the file.
    script.answerNo(question);
    f->btnDelClick();
    EXPECT_TRUE(QFile::exists(dataPath(QStringLiteral("jxc_100003.mdb"))));
    script.answerYes(question);
    f->btnDelClick();
    EXPECT_FALSE(QFile::exists(dataPath(QStringLiteral("jxc_100003.mdb"))));
    EXPECT_EQ(reg(QStringLiteral("select group_concat(zt_sn) from jxc_xtzt")), QStringLiteral("100001,100002"));

    // A row naming the file in use, or a file outside data/, loses its row but no file.
    QFile outside(folder->path() + QStringLiteral("keep.mdb"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    // Written straight into the registry, past the checks of the add dialog. File names are taken
    // relative to data/, so '../keep.mdb' leads to keep.mdb in the program folder.
    DM().ADOConnZT.exec(QStringLiteral("insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_dbname) values "
                                       "('100008','甲',0,0,'jxc.mdb'),('100009','乙',0,0,'../keep.mdb')"));
    // The grid shows the rows from its last query, so it must be opened again before the new ones
    // can be selected.
    f->reopen();
    for (const char* sn : {"100008", "100009"}) {
        select(QLatin1String(sn));
        script.answerYes(question);
        f->btnDelClick();
    }
    EXPECT_TRUE(QFile::exists(dataPath(QStringLiteral("jxc.mdb"))));
    EXPECT_TRUE(outside.exists());
    EXPECT_TRUE(ADOConn().isOpen());

    // With no default left (the file edited by hand), the next change makes the built-in set it.
    DM().ADOConnZT.exec(QStringLiteral("update jxc_xtzt set zt_default=0"));
    f->reopen();
    select(QStringLiteral("100002"));
    script.expectDialog(QStringLiteral("F_Ztgl_Modi"), [](QDialog* d) {
        // OK without a change is enough to restore the rule. The set being edited is 100002, yet
        // the default goes to 100001.
        static_cast<ZtEditDialog*>(d)->btnOkClick();
        return d->result();
    });
    f->btnModiClick();
    EXPECT_EQ(reg(QStringLiteral("select group_concat(zt_sn) from jxc_xtzt where zt_default<>0")), QStringLiteral("100001"));
}

TEST_F(AccountSets, BranchNameAndTheExportWorkbook)
{
    ScriptedHooks script;
    TF_Fdsz* fd = ui::keptForm(F_Fdsz);
    fd->formActivate();
    EXPECT_EQ(fd->tsn->text(), QStringLiteral("100001"));
    fd->tsn->clear();
    script.expectMessage(QStringLiteral("分店编号不能为空，请重新输入！"), ui::Ok, true);
    fd->btnOkClick();
    fd->tsn->setText(QStringLiteral("FD02"));
    // A single space is refused like an empty name, and the number FD02 typed before stays in the
    // field for the next try.
    fd->tname->setText(QStringLiteral(" "));
    script.expectMessage(QStringLiteral("分店名称不能为空，请重新输入！"), ui::Ok, true);
    fd->btnOkClick();
    fd->tname->setText(QStringLiteral("城东店"));
    testing_support::saveScreenshot(fd, QStringLiteral("tf_fdsz"));
    script.expectMessage(QStringLiteral("保存成功！"), ui::Ok, true);
    fd->btnOkClick();
    // group_concat runs over the whole table, so this also shows that saving changed the existing
    // branch row and added no second one.
    EXPECT_EQ(getSqlValue(QStringLiteral("select group_concat(fd_sn||'|'||fd_name) from jxc_fd")), QStringLiteral("FD02|城东店"));

    // One sale of today and one of 2015, so the export has both a current and an old slip to deal
    // with.
    execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_status) values "
                           "('XS1','100001','100001','100001',?,1),('XS2','100001','100001','100001','2015-01-01',1)"),
            {{QString(), ui::todayText()}});
    // The lines belong to the slips through gl_djh, and the amounts fit: 12.5 times 2 is 25, 9
    // times 1 is 9.
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zhje) values "
                           "('XS1','10000001',12.5,2,25),('XS2','10000001',9,1,9)"));
    TF_FdExport* ex = ui::keptForm(F_FdExport);
    ex->formActivate();
    // The title is built from the branch row saved above, so the branch form has to be done first.
    EXPECT_EQ(ex->windowTitle(), QStringLiteral("数据导出(分店编号:FD02分店名称:城东店)"));
    // No date follows the label because nothing has been exported yet; the export below stores
    // today's date in fd_dcrq.
    EXPECT_EQ(ex->lLast->text(), QStringLiteral("最后一次导出时间为："));
    QTemporaryDir out;
    ex->tPath->clear();
    script.expectMessage(QStringLiteral("导出路径不能为空，请重新输入！"), ui::Ok, true);
    ex->btnOkClick();
    ex->tPath->setText(out.path());
    testing_support::saveScreenshot(ex, QStringLiteral("tf_fdexport"));
    script.expectMessage(QStringLiteral("备份完成！"), ui::Ok, true);
    ex->btnOkClick();
    EXPECT_EQ(getSqlValue(QStringLiteral("select fd_dcrq from jxc_fd")), ui::todayText());
    ASSERT_EQ(QFileInfo(ex->lastFile).absolutePath(), QFileInfo(out.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(ex->lastFile).fileName().startsWith(QStringLiteral("系统数据库")));
    // Sheet 1 is the goods list.
    const excel::Sheet goods = excel::readFirstSheet(ex->lastFile);
    EXPECT_TRUE(goods.headings.contains(QStringLiteral("g_sn")));
    // Unlike goodsIn, this count has no filter, so the sheet must hold each row of the table,
    // 00000000 included if present.
    EXPECT_EQ(goods.rows.size(), getSqlValue(QStringLiteral("select count(*) from jxc_goods")).toInt());
    // The workbook holds the sheets 1 to 5.
    QFile book(ex->lastFile);
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    // A workbook is a zip archive, and zip keeps the entry names uncompressed, so the sheets can
    // be found in the raw bytes without unpacking.
    const QByteArray zip = book.readAll();
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(zip.contains(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i).toLatin1())) << i;

    // Without a branch row nothing can be exported.
    execSql(QStringLiteral("delete from jxc_fd"));
    script.expectMessage(QStringLiteral("分店信息不存在，不能导出！"), ui::Ok, true);
    // Activating again makes the kept form read the branch row anew; it finds none, shows the
    // message and switches both buttons off.
    ex->formActivate();
    EXPECT_FALSE(ex->btnOk->isEnabled());
    EXPECT_FALSE(ex->btnBrowse->isEnabled());
}

} // namespace
