/*
 * Google Test cases that drive small shell windows (daily tip, start-up guide, notes, sliding
 * notice, plain backup) by calling their handlers directly instead of clicking through an event
 * loop. A test fetches its window with ui::keptForm, and where the window loads from the database,
 * formActivate stands for opening it and done for closing it. Results are checked on the widgets
 * and in the database rows behind them. Steps inside a test build on each other, because rows and
 * window state left by one step are the input of the next. Questions and messages are scripted
 * before the click that raises them.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "platform/ui/widgets.h"
#include "shell/backup.h"
#include "shell/restore.h"
#include "shell/shellwindows.h"
#include "shell/tf_backup2.h"
#include "shell/tf_bqjl.h"
#include "shell/tf_guide.h"
#include "shell/tf_mryt.h"
#include "shell/tf_tips.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

class ShellSmall : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        loginRSn = QStringLiteral("100001");
        curZtName = QStringLiteral("雁栖账簿通");
        // The guide test compares its buttons with this registry, so the windows have to be
        // registered before it runs.
        registerShellWindows();
    }
    void TearDown() override
    {
        // The backup test sets this global to "1", and a global outlives the fixture, so it is
        // emptied here to keep the value from reaching a later test.
        backAuto.clear();
        DbTest::TearDown();
    }
    static QString tipState()
    {
        // Joins every flagged row as "id:date" with a blank between rows. Comparing the result
        // with a single pair such as "2:" plus today therefore also proves that no other tip is
        // still flagged.
        return getSqlValue(QStringLiteral("select group_concat(id||':'||mr_rq,' ') from jxc_mryt where mr_state='1'"));
    }
};

TEST_F(ShellSmall, TipOfTheDayChoosesStampsAndWrapsAround)
{
    TF_Mryt* f = ui::keptForm(F_Mryt);
    const QString today = ui::todayText();
    // All tips are old: the second of the (shown-last, id) order is shown and stamped.
    f->formActivate();
    EXPECT_TRUE(f->chkDisp->isChecked());
    EXPECT_EQ(f->currentTip(), QStringLiteral("2"));
    EXPECT_EQ(tipState(), QStringLiteral("2:") + today);
    EXPECT_EQ(f->lTip->text(), getSqlValue(QStringLiteral("select mr_ts from jxc_mryt where id=2")));
    testing_support::saveScreenshot(f, QStringLiteral("tf_mryt"));
    // A first tip already shown today is shown again.
    execSql(QStringLiteral("update jxc_mryt set mr_rq=? where id=1"), {{QString(), today}});
    // The first activation stamped tip 2 with today's date, so two tips now carry it, and the one
    // with id 1 is expected.
    f->formActivate();
    EXPECT_EQ(f->currentTip(), QStringLiteral("1"));
    // Around the ends.
    const QString last = getSqlValue(QStringLiteral("select max(id) from jxc_mryt"));
    // From id 1, going back lands on the highest id, and going forward from there returns to 1.
    // The flag has to move along, which the tipState check below confirms.
    f->btnPriorClick();
    EXPECT_EQ(f->currentTip(), last);
    f->btnNextClick();
    EXPECT_EQ(f->currentTip(), QStringLiteral("1"));
    EXPECT_EQ(tipState(), QStringLiteral("1:") + today);
    // Leaving it unchecked keeps start-up silent.
    f->chkDisp->setChecked(false);
    // Closing with Rejected still has to store the check box, here as 0 in t_mryt.
    f->done(QDialog::Rejected);
    EXPECT_EQ(getSqlValue(QStringLiteral("select t_mryt from jxc_txdisp")), QStringLiteral("0"));
    f->formActivate();
    EXPECT_FALSE(f->chkDisp->isChecked());
    // Without any tip nothing fails.
    execSql(QStringLiteral("delete from jxc_mryt"));
    // With the table empty, activation and both browse handlers must cope with having no current
    // tip.
    f->formActivate();
    f->btnNextClick();
    f->btnPriorClick();
    EXPECT_TRUE(f->lTip->text().isEmpty());
}

TEST_F(ShellSmall, GuideWalksThePanelsWritesTheCompanyAndClearsOnlyAfterYes)
{
    TF_Guide* f = ui::keptForm(F_Guide);
    f->formActivate();
    EXPECT_EQ(f->lTitle->text(), QStringLiteral("欢迎使用") + prodBrand + QStringLiteral("进销存管理系统"));
    EXPECT_EQ(f->currentPanel(), 1);
    EXPECT_TRUE(f->rDemo->isChecked());
    EXPECT_EQ(f->btnNext1->text(), QStringLiteral("确定"));
    testing_support::saveScreenshot(f, QStringLiteral("tf_guide"));
    f->rFormal->setChecked(true);
    // The button's caption follows the chosen radio button before anything is clicked.
    EXPECT_EQ(f->btnNext1->text(), QStringLiteral("下一步"));
    f->btnNext1Click();
    EXPECT_EQ(f->currentPanel(), 2);
    EXPECT_EQ(f->tname->text(), getSqlValue(QStringLiteral("select c_name from jxc_company")));
    // An empty name neither advances nor writes.
    const QString before = getSqlValue(QStringLiteral("select c_name||c_jc from jxc_company"));
    // Two blanks count as an empty name. The short name is changed as well, so that a write of
    // only that column would show up in the comparison with the text read before.
    f->tname->setText(QStringLiteral("  "));
    f->tjc->setText(QStringLiteral("改了"));
    f->btnNext2Click();
    EXPECT_EQ(f->currentPanel(), 2);
    EXPECT_EQ(getSqlValue(QStringLiteral("select c_name||c_jc from jxc_company")), before);
    // The blanks around the name must be trimmed and the apostrophe must reach the table unharmed:
    // " 城南'书店 " is stored as "城南'书店".
    f->tname->setText(QStringLiteral(" 城南'书店 "));
    f->tjc->setText(QStringLiteral("城南"));
    f->btnNext2Click();
    EXPECT_EQ(f->currentPanel(), 3);
    EXPECT_EQ(getSqlValue(QStringLiteral("select c_name||'|'||c_jc from jxc_company")), QStringLiteral("城南'书店|城南"));

    // The backup link opens the plain backup window.
    ScriptedHooks script;
    // The callback answers in place of the user and returns Rejected at once, so no backup is made
    // here.
    script.expectDialog(QStringLiteral("F_Backup2"), [](QDialog*) { return int(QDialog::Rejected); });
    f->btnBackupClick();
    // Skipping asks; clearing asks, and only Yes clears.
    execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,u_sn,j_status) values ('CJ1','100001','100001','100001',1)"));
    f->rSkip->setChecked(true);
    script.answerNo(QStringLiteral("您确定不清除任何数据，准备进行下一步吗？"));
    f->btnNext3Click();
    EXPECT_EQ(f->currentPanel(), 3);
    f->rKeepParties->setChecked(true);
    script.answerNo(QStringLiteral("您确定要进行数据清理操做吗？"));
    f->btnNext3Click();
    EXPECT_EQ(f->currentPanel(), 3);
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_jhd")), QStringLiteral("1"));
    testing_support::saveScreenshot(f, QStringLiteral("tf_guide_clearing"));
    script.answerYes(QStringLiteral("您确定要进行数据清理操做吗？"));
    f->btnNext3Click();
    EXPECT_EQ(f->currentPanel(), 4);
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_jhd")), QStringLiteral("0"));
    // Clearing removes the receipt but has to leave the company name entered on panel 2.
    EXPECT_EQ(getSqlValue(QStringLiteral("select c_name from jxc_company")), QStringLiteral("城南'书店"));
    // Windows the program has are offered (the shell's own here), the others not.
    for (QPushButton* b : f->basicButtons)
        EXPECT_EQ(b->isEnabled(), ui::isWindowRegistered(b->objectName())) << b->objectName().toStdString();
    // Without this check the loop above would also pass if nothing were registered and every
    // button were disabled.
    EXPECT_TRUE(f->basicButtons.first()->isEnabled());   // TF_Admin
    f->btnPriorClick();
    EXPECT_EQ(f->currentPanel(), 3);
    // Jumps straight to panel 4, since going through btnNext3Click would raise the clearing
    // question again.
    f->showPanel(4);
    f->btnNext4Click();
    EXPECT_EQ(f->currentPanel(), 5);
    f->btnFinishClick();
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

TEST_F(ShellSmall, NotesAreWrittenOnlyWhenEditedAndSearchSkipsTheFirstCharacter)
{
    TF_Bqjl* f = ui::keptForm(F_Bqjl);
    f->formActivate();
    EXPECT_EQ(f->tsize->value(), 12);
    // Nothing was typed, so closing even with Accepted must not create a row.
    f->done(QDialog::Accepted);
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_bqjl")), QStringLiteral("0"));

    f->formActivate();
    f->bqNote->setPlainText(QStringLiteral("Hello 书店 hello"));
    f->tword->setText(QStringLiteral("HELLO"));
    f->btnFindClick();
    QTextCursor c = f->bqNote->textCursor();
    // In "Hello 书店 hello" the second word starts at position 9: five letters, a blank, two
    // characters and a blank take up 0 to 8. Typing HELLO and finding hello shows that case is
    // ignored.
    EXPECT_EQ(c.selectionStart(), 9);   // the hit at the very start is skipped
    // The selection covers the first character of the hit, not the whole word.
    EXPECT_EQ(c.selectedText(), QStringLiteral("h"));
    // Calling the handler directly does not toggle the button as a real click would, so its state
    // is set by hand first.
    f->btnB->setChecked(true);
    f->btnBoldClick();
    EXPECT_EQ(f->bqNote->textCursor().charFormat().fontWeight(), QFont::Bold);
    f->tword->setText(QStringLiteral("无此词"));
    f->btnFindClick();
    EXPECT_FALSE(f->bqNote->textCursor().hasSelection());
    // The stamp goes in at the cursor, so moving to the end makes it follow the last "hello"
    // without a gap.
    f->bqNote->moveCursor(QTextCursor::End);
    f->btnTimeClick();
    EXPECT_TRUE(f->bqNote->toPlainText().contains(QStringLiteral("hello") + ui::todayText() + QLatin1Char(' ')));
    testing_support::saveScreenshot(f, QStringLiteral("tf_bqjl"));
    f->done(QDialog::Accepted);
    f->formActivate();
    EXPECT_TRUE(f->bqNote->toPlainText().startsWith(QStringLiteral("Hello 书店 hello")));
    // Emptied, it keeps "无内容" in the one row.
    f->bqNote->clear();
    f->done(QDialog::Accepted);
    f->formActivate();
    EXPECT_EQ(f->bqNote->toPlainText(), QStringLiteral("无内容"));
    // A second save must change the existing row, not add another.
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_bqjl")), QStringLiteral("1"));
}

TEST_F(ShellSmall, SlidingNoticeRisesStaysAndSinksAway)
{
    TF_Tips* t = ui::keptForm(F_Tips);
    t->tipMsg = QStringLiteral("库存不足，请及时补货！");
    t->showTip();
    t->Timer1->stop();   // driven by hand below
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(t->label->text(), t->tipMsg);
    EXPECT_EQ(t->y(), area.height());
    int ticks = 0;
    // The limit of 1000 ticks keeps a notice that fails to rise from hanging the test; the check
    // of Step afterwards then reports it.
    while (t->Step == 1 && ++ticks < 1000)
        t->Timer1Timer();
    EXPECT_EQ(t->Step, 2);
    EXPECT_LE(t->y(), area.height() - 100);
    EXPECT_EQ(t->x(), area.width() - t->width() - 1);
    testing_support::saveScreenshot(t, QStringLiteral("tf_tips"));
    t->Timer1Timer();
    EXPECT_EQ(t->Step, 2);   // stays a while
    // Moves the start of the pause three seconds back instead of waiting for it to pass.
    t->ShowBeginTime = QDateTime::currentDateTime().addSecs(-3);
    t->Timer1Timer();
    t->Timer1Timer();
    EXPECT_TRUE(t->Timer2->isActive());
    // Stopped so that the sinking too advances only by the calls below.
    t->Timer2->stop();
    ticks = 0;
    while (t->isVisible() && ++ticks < 1000)
        t->Timer2Timer();
    EXPECT_FALSE(t->isVisible());
    EXPECT_GE(t->y(), area.height());
}

TEST_F(ShellSmall, PlainBackupKeepsFolderAndExitChoiceAndTurnsAutomaticBackupOff)
{
    QTemporaryDir bak;
    execSql(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) values (1,6,15,?,1)"),
            {{QString(), bak.path()}});
    // Set to differ from the 0 that the window will store, so the check further down can tell that
    // saving leaves the global alone.
    backAuto = QStringLiteral("1");
    TF_Backup2* f = ui::keptForm(F_Backup2);
    f->formActivate();
    EXPECT_EQ(f->tPath->text(), bak.path());
    EXPECT_TRUE(f->chkExit->isChecked());
    testing_support::saveScreenshot(f, QStringLiteral("tf_backup2"));
    ScriptedHooks script;
    f->tPath->clear();
    script.expectMessage(QStringLiteral("备份路径必须填写！"), ui::Ok, true);
    f->btnOKClick();
    // The path is stored without the blanks typed around it, as the comparison with bak.path()
    // shows.
    f->tPath->setText(QStringLiteral(" ") + bak.path() + QStringLiteral(" "));
    f->chkExit->setChecked(false);
    script.expectMessage(QStringLiteral("备份完成！"), ui::Ok, true);
    f->btnOKClick();
    // A null back_sj would turn the whole concatenation into null, hence ifnull. The expected
    // "0,0,0,-," means automatic backup, days and exit choice are all 0 and the time is null.
    EXPECT_EQ(getSqlValue(QStringLiteral("select back_auto||','||back_days||','||back_exit||','||ifnull(back_sj,'-')||','||back_path "
                                         "from jxc_backup")),
              QStringLiteral("0,0,0,-,") + bak.path());
    EXPECT_EQ(backAuto, QStringLiteral("1"));   // the globals follow at the next settings load
    const QStringList files = QDir(bak.path()).entryList({QStringLiteral("*.DAT")}, QDir::Files);
    // ASSERT rather than EXPECT, because first() on an empty list below is not allowed.
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(isOwnBackupFile(files.first()));
    EXPECT_TRUE(isProgramDataFile(bak.filePath(files.first())));
}

} // namespace
