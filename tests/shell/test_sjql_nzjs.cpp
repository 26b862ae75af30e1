/*
 * Drives two maintenance windows against a test database: one wipes business data after offering a
 * backup, the other closes a year into summary rows and deletes the documents behind them. Each
 * fixture inserts a few rows whose fate is known, activates the window and then calls its click
 * handlers directly. ScriptedHooks supplies the answers to questions and the notices to expect, so
 * a script has to exist before the click that triggers them. The outcome is read back from the
 * tables with SQL, not just from the window.
 */
#include "../support/window_watch.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "shell/backup.h"
#include "shell/shellwindows.h"
#include "shell/tf_nzjs.h"
#include "shell/tf_sjql.h"
#include "shell/yearend.h"
#include "platform/ui/datagrid.h"

#include <QDate>
#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

const QString kBackupQuestion = QStringLiteral("系统初始化之前建议先备份数据库，现在是否备份数据库？");
const QString kDeleteQuestion = QStringLiteral("是否要删除所有营业数据？");

QString value(const QString& sql) { return getSqlValue(sql); }

// One sales slip stands for the business data and one goods record for the basic data, so a test
// can tell which kind of deletion ran. SetUp leaves the window on its second step, with Panel2
// showing.
class Sjql : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        curZtName = QStringLiteral("雁栖账簿通");
        loginAName = QStringLiteral("admin");
        loginRSn = QStringLiteral("100001");
        execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,ls_xsrq,ls_yfje,ls_status) values ('XS15060110001','2015-06-01',10,1)"));
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_kc) values ('10010001','书',0)"));
        f = ui::keptForm(F_Sjql);
        f->formActivate();
        f->rSele11->setChecked(true);
        f->btnOK1Click();
    }
    void TearDown() override
    {
        // Registers the shell windows again, because a test may have put a watch in place of
        // TF_Guide.
        registerShellWindows();
        DbTest::TearDown();
    }
    QStringList programBackups() const
    {
        // Yields bare file names; a caller puts folder->path() in front to open one.
        return QDir(folder->path()).entryList({QStringLiteral("*.DAT")}, QDir::Files);
    }
    TF_Sjql* f = nullptr;
};

TEST_F(Sjql, GuideChoiceHandsOverAndClosesWithTheGuide)
{
    // Declared ahead of the watch, whose callback refers to it, so that it outlives the callback.
    int guide = 0;
    // The program's guide is watched instead of shown.
    registerShellWindows();
    ASSERT_TRUE(ui::isWindowRegistered(QStringLiteral("TF_Guide")));
    testing_support::WindowWatch watch(QStringLiteral("TF_Guide"), [&guide] { ++guide; });
    // SetUp already went past the first step, so this activation also shows that the window
    // returns to it, with rSele12 preselected.
    f->formActivate();
    EXPECT_TRUE(f->rSele12->isChecked());
    EXPECT_FALSE(f->Panel2->isVisibleTo(f));
    // Rejected is also the value a dialog starts with. Setting Accepted first means the Rejected
    // checked below must come from the click.
    f->setResult(QDialog::Accepted);
    f->btnOK1Click();
    EXPECT_EQ(guide, 1);
    EXPECT_EQ(f->result(), QDialog::Rejected);
}

TEST_F(Sjql, KeepingBasicDataAsksOffersTheBackupAndClearsTheBusinessRows)
{
    EXPECT_TRUE(f->Panel2->isVisibleTo(f));
    EXPECT_TRUE(f->rSele21->isChecked());
    {
        ScriptedHooks script;
        script.answerYes(kBackupQuestion);
        script.expectMessage(QStringLiteral("备份成功！备份文件保存在") + folder->path() + curZtName);
        script.answerYes(kDeleteQuestion);
        script.expectMessage(QStringLiteral("删除完成！"), ui::Ok, true);
        f->btnOK2Click();
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_lsxsd")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_goods where g_sn='10010001'")), QStringLiteral("1"));
    // The backup holds the data as it was before the wipe.
    const QStringList files = programBackups();
    // Stops the test on any other count, since files.first() needs an entry.
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(isOwnBackupFile(files.first()));
    db::Database copy;
    // The backup opens directly as a database, so its slip count of 1 can be set against the 0 in
    // the live table.
    copy.open(folder->path() + files.first());
    db::DataSet q(&copy);
    q.setSql(QStringLiteral("select count(*) as n from jxc_lsxsd"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("1"));
}

TEST_F(Sjql, DecliningTheDeletionChangesNothingAndDeletingAllLeavesAnEmptySystem)
{
    {
        ScriptedHooks script;
        // Refusing the backup does not end the run: the deletion question still follows, and its
        // answer decides whether rows go.
        script.answerNo(kBackupQuestion);
        script.answerNo(kDeleteQuestion);
        f->btnOK2Click();
    }
    EXPECT_TRUE(programBackups().isEmpty());
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_lsxsd")), QStringLiteral("1"));

    // Activation returns to the first step, so the way to Panel2 has to be walked again before
    // rSele22 can be chosen.
    f->formActivate();
    f->rSele11->setChecked(true);
    f->btnOK1Click();
    f->rSele22->setChecked(true);
    // Gives the operator a password, so that the last check can see it being emptied.
    execSql(QStringLiteral("update jxc_admin set a_pwd='secret'"));
    {
        ScriptedHooks script;
        script.answerNo(kBackupQuestion);
        script.answerYes(kDeleteQuestion);
        script.expectMessage(QStringLiteral("删除完成！"), ui::Ok, true);
        f->btnOK2Click();
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_lsxsd")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_goods where g_sn='10010001'")), QStringLiteral("0"));
    // In SQL, || with a null gives null; coalesce lets 'admin/' stand for a null password as well
    // as an empty one.
    EXPECT_EQ(value(QStringLiteral("select a_name||'/'||coalesce(a_pwd,'') from jxc_admin")), QStringLiteral("admin/"));
}

// Places documents on both sides of the end of 2015, so that one closing shows what is counted,
// what is deleted uncounted and what stays.
class Nzjs : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        // Sales slips: two audited in the closed years, one pending, one after.
        slip(QStringLiteral("XS14123110001"), QStringLiteral("2014-12-31"), 1, 100, 2);
        slip(QStringLiteral("XS15060110001"), QStringLiteral("2015-06-01"), 1, 50, 3);
        slip(QStringLiteral("XS15070110001"), QStringLiteral("2015-07-01"), 0, 999, 9);
        slip(QStringLiteral("XS16010110001"), QStringLiteral("2016-01-01"), 1, 70, 1);
        execSql(QStringLiteral("insert into jxc_thd (gl_djh,th_thrq,th_yfje,th_status) values ('CT15030110001','2015-03-01',-30,1)"));
        execSql(QStringLiteral("insert into jxc_thsp (gl_djh,g_sn,th_sl) values ('CT15030110001','10010001',-4)"));
        execSql(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_rq,pd_sl,kc_sl,pd_status) values ('PD15050110001','2015-05-01',8,10,1)"));
        // The first date is the last day of the closed year and must go; the second lies just
        // after it and must stay.
        for (const char* d : {"2015-12-31", "2016-01-02"}) {
            execSql(QStringLiteral("insert into jxc_goodslist (gl_djh,gl_kdrq,g_sn,gl_sl) values ('x',?,'10010001',1)"),
                    {{QString(), QLatin1String(d)}});
            // As text, '2015-12-31 08:00:00' sorts after '2015-12-31', so a plain comparison with
            // the bare date would leave this line behind.
            execSql(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values (?,'admin','x')"),
                    {{QString(), QLatin1String(d) + QStringLiteral(" 08:00:00")}});
        }
        f = ui::keptForm(F_Nzjs);
        f->formActivate();
    }
    // Writes a slip header and one goods line under the same number. Status 1 means audited, 0
    // pending.
    static void slip(const QString& djh, const QString& date, int status, double amount, double qty)
    {
        // Values are bound by position, with empty names, so the amount has to come before the
        // status here although the parameters list them the other way round.
        execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,ls_xsrq,ls_yfje,ls_status) values (?,?,?,?)"),
                {{QString(), djh}, {QString(), date}, {QString(), amount}, {QString(), status}});
        execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl) values (?,'10010001',?)"),
                {{QString(), djh}, {QString(), qty}});
    }
    // ds/sl/je of one summary item of a year.
    static QString summary(const QString& year, const QString& item)
    {
        // Runs one query per column and joins the results, giving for example "2/5/150" for two
        // documents, quantity 5 and amount 150.
        QStringList out;
        for (const char* col : {"nj_ds", "nj_sl", "nj_je"})
            out << getSqlValue(QStringLiteral("select ") + QLatin1String(col) +
                                   QStringLiteral(" from jxc_nj where nj_year=? and nj_xm=?"),
                               {{QString(), year}, {QString(), item}});
        return out.join(QLatin1Char('/'));
    }
    // Expects a year that is still open: a closed one gets a refusal instead of the question
    // scripted here.
    void closeYearInWindow(int year)
    {
        f->tyear->setValue(year);
        ScriptedHooks script;
        script.answerYes(QStringLiteral("您确定要进行年终结算吗！"));
        script.expectMessage(QStringLiteral("结算完成！"), ui::Ok, true);
        f->btn_OKClick();
    }
    TF_Nzjs* f = nullptr;
};

TEST_F(Nzjs, ClosingCountsAuditedDocumentsAndDeletesEverythingUpToTheYear)
{
    // A spin box clamps to its maximum, so a year after the current one cannot be entered.
    EXPECT_EQ(f->tyear->maximum(), QDate::currentDate().year());
    EXPECT_EQ(f->tyear->value(), QDate::currentDate().year());

    // A year without documents still writes the fifteen rows, all zero.
    closeYearInWindow(2010);
    // The earliest document is dated 2014-12-31, so closing 2010 finds nothing to count.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_nj where nj_year='2010'")), QStringLiteral("15"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_nj where nj_year='2010' and nj_ds=0 and nj_sl=0 and nj_je=0")),
              QStringLiteral("15"));

    closeYearInWindow(2015);
    // The unclosed year 2014 is swept in as well: amounts 100 and 50 give 150, quantities 2 and 3
    // give 5. The pending slip over 999 is left out.
    EXPECT_EQ(summary(QStringLiteral("2015"), QStringLiteral("商品销售单")), QStringLiteral("2/5/150"));
    // The return was stored as -30 and -4; the summary turns the sign of the amount but keeps the
    // minus of the quantity.
    EXPECT_EQ(summary(QStringLiteral("2015"), QStringLiteral("采购退货单")), QStringLiteral("1/-4/30"));
    // For this document the second figure comes from pd_sl (8) and the third from kc_sl (10), not
    // from an amount.
    EXPECT_EQ(summary(QStringLiteral("2015"), QStringLiteral("库存盘点单")), QStringLiteral("1/8/10"));
    EXPECT_EQ(value(QStringLiteral("select nj_jsrq from jxc_nj where nj_year='2015' limit 1")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The pending slip of 2015 goes too, uncounted; 2016 stays with its lines.
    EXPECT_EQ(value(QStringLiteral("select group_concat(gl_djh) from jxc_lsxsd")), QStringLiteral("XS16010110001"));
    // group_concat joins whatever rows are left, so one bare value proves both which row stayed
    // and that it stayed alone.
    EXPECT_EQ(value(QStringLiteral("select group_concat(gl_djh) from jxc_lsxssp")), QStringLiteral("XS16010110001"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_thsp")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select group_concat(gl_kdrq) from jxc_goodslist")), QStringLiteral("2016-01-02"));
    EXPECT_EQ(value(QStringLiteral("select group_concat(log_time) from jxc_log where a_name='admin'")),
              QStringLiteral("2016-01-02 08:00:00"));
    // The grid shows the newest year first.
    EXPECT_EQ(f->grid->footerText(QStringLiteral("nj_jsrq")), QStringLiteral("记录数：30"));
    EXPECT_EQ(f->grid->model()->displayText(0, 1), QStringLiteral("2015"));
    EXPECT_TRUE(f->btn_OK->isEnabled());
    f->resize(680, 480);
    testing_support::saveScreenshot(f, QStringLiteral("nzjs"));

    // A second closing of the year is refused and changes nothing.
    ScriptedHooks script;
    // The year box still stands at 2015 from the closing above. No question is scripted, because
    // the refusal comes before it.
    script.expectMessage(QStringLiteral("2015年已经结算过了，不能重复结算！"), ui::Ok, true);
    f->btn_OKClick();
    // Fifteen rows each for 2010 and 2015; a second set for 2015 would make 45.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_nj")), QStringLiteral("30"));
}

TEST_F(Nzjs, DecliningTheQuestionDeletesNothing)
{
    f->tyear->setValue(2015);
    {
        ScriptedHooks script;
        script.answerNo(QStringLiteral("您确定要进行年终结算吗！"));
        f->btn_OKClick();
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_nj")), QStringLiteral("0"));
    // The four slips from SetUp, the one of 2014 included, are still there.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_lsxsd")), QStringLiteral("4"));
}

} // namespace
