#include "../support/key_entry.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/baseform.h"
#include "platform/sys/shellopen.h"
#include "purchasing/cgrk_windows.h"
#include "purchasing/tf_cgrk.h"
#include "shell/allwindows.h"
#include "shell/appctl.h"
#include "shell/tf_login.h"
#include "shell/tf_mainform.h"

#include <QSet>
#include <QApplication>
#include <QTest>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

// A stand-in business window: counts its openings and remembers its caption.
struct Opened {
    int count = 0;
    QString caption;
    QString dateFlag;
};
QHash<QString, Opened>& opened()
{
    static QHash<QString, Opened> o;
    return o;
}

class FakeWindow : public ui::BaseForm {
public:
    explicit FakeWindow(const QString& name) : m_name(name) { setObjectName(name); }
    void formActivate() override
    {
        Opened& o = opened()[m_name];
        ++o.count;
        o.caption = windowTitle();
        o.dateFlag = djDateFlag;
        // closes as soon as it is shown: the stand-in never waits for a hand, whether or
        // not an earlier test has already ended the application's event loops
        QTimer::singleShot(0, this, [this] { reject(); });
    }

private:
    QString m_name;
};

// The windows the program registers, found once; the registry is left as it was found.
const QSet<QString>& programWindows()
{
    static const QSet<QString> names = [] {
        const QStringList before = ui::registeredWindows();
        registerAllWindows();
        const QStringList all = ui::registeredWindows();
        for (const QString& n : all) {
            if (!before.contains(n))
                ui::unregisterWindow(n);
        }
        return QSet<QString>(all.begin(), all.end());
    }();
    return names;
}

// The program's windows watched: each is opened as a stand-in that counts its openings.
QSet<QString>& watched()
{
    static QSet<QString> w;
    return w;
}

// Watches one of the program's windows instead of showing it: the program's own window
// is registered under its name (and no other window is added), and opening it shows the
// stand-in. Never stands in for a window the program lacks.
void registerFake(const QString& name)
{
    ASSERT_TRUE(programWindows().contains(name)) << name.toStdString();
    const QStringList before = ui::registeredWindows();
    registerAllWindows();
    for (const QString& n : ui::registeredWindows())
        if (n != name && !before.contains(n))
            ui::unregisterWindow(n);
    watched().insert(name);
    ui::setWindowWatcher([](const QString& n) {
        if (!watched().contains(n))
            return false;
        FakeWindow w(n);
        w.showModal();
        return true;
    });
}

class MainForm : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        resetApplicationTermination();
        opened().clear();
    }
    void TearDown() override
    {
        ui::setWindowWatcher({});
        watched().clear();
        delete F_MainForm;
        F_MainForm = nullptr;
        resetApplicationTermination();
        DbTest::TearDown();
    }
    // Logs in as admin through the start-up road.
    void startUp()
    {
        F_MainForm = new TF_MainForm();
        ScriptedHooks script;
        script.expectDialog(QStringLiteral("F_Login"), [](QDialog* d) {
            static_cast<TF_Login*>(d)->btnOKClick();
            return d->result();
        });
        ASSERT_TRUE(F_MainForm->startUp());
    }
    // A clerk whose role lacks one right.
    static void loginAsClerk(const QString& column, int position)
    {
        QString rights(32, QLatin1Char('1'));
        rights[position - 1] = QLatin1Char('0');
        execSql(QStringLiteral("insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,wlzk,tjgl,rcgl,qtcz) "
                               "values ('200001','店员',?,?,?,?,?,?,?)"),
                {{QString(), column == QLatin1String("cggl") ? rights : QString(32, QLatin1Char('1'))},
                 {QString(), column == QLatin1String("xsgl") ? rights : QString(32, QLatin1Char('1'))},
                 {QString(), column == QLatin1String("kcgl") ? rights : QString(32, QLatin1Char('1'))},
                 {QString(), column == QLatin1String("wlzk") ? rights : QString(32, QLatin1Char('1'))},
                 {QString(), column == QLatin1String("tjgl") ? rights : QString(32, QLatin1Char('1'))},
                 {QString(), column == QLatin1String("rcgl") ? rights : QString(32, QLatin1Char('1'))},
                 {QString(), column == QLatin1String("qtcz") ? rights : QString(32, QLatin1Char('1'))}});
        execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd) values ('200001','clerk','200001','')"));
        loginAName = QStringLiteral("clerk");
        loginASn = QStringLiteral("200001");
        loginRSn = QStringLiteral("200001");
    }
};

TEST_F(MainForm, StartUpLogsInAndShowsThePurchasingPanel)
{
    folder->copyFromProgram(QStringLiteral("skinfiles"));
    startUp();
    TF_MainForm* m = F_MainForm;
    EXPECT_EQ(loginAName, QStringLiteral("admin"));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("衡舟雁栖账簿通管理系统 [衡舟软件] 2016V2"));
    EXPECT_EQ(m->RzStatusPane_Rj->text(), QStringLiteral("当前帐套:雁栖账簿通"));
    EXPECT_EQ(m->RzStatusPane_Admin->text(), QStringLiteral("操作员：admin"));
    EXPECT_EQ(m->RzStatusPane_Btns->text(), QStringLiteral("按F2键锁定屏幕"));
    EXPECT_TRUE(m->RzStatusPane_Help->text().startsWith(QStringLiteral("按F1键查看帮助文档  https://")));
    EXPECT_EQ(m->currentPanel(), 1);
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->panel(1)->isVisible());
    EXPECT_FALSE(m->panel(2)->isVisible());
    EXPECT_TRUE(m->Timer1->isActive());
    EXPECT_EQ(m->Timer1->interval(), 200);
    EXPECT_FALSE(m->TimerBackUp->isActive()) << "no automatic backup is set";
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_log where log_note='登录系统'")),
              QStringLiteral("1"));

    m->setWindowState(Qt::WindowNoState);
    m->resize(1280, 800);
    testing_support::saveScreenshot(m, QStringLiteral("mainform"));
    for (int menu : {2, 3, 8, 4, 5, 6}) {
        m->showPanel(menu);
        testing_support::saveScreenshot(m, QStringLiteral("mainform_panel%1").arg(menu));
    }
    ui::keptForm(F_Login)->formActivate();
    testing_support::saveScreenshot(F_Login, QStringLiteral("login"));
}

TEST_F(MainForm, RefusedRightNamesTheRightAndOpensNothing)
{
    registerCgrkWindows();
    registerFake(QStringLiteral("TF_Spxxgl"));
    loginAsClerk(QStringLiteral("cggl"), 8);
    F_MainForm = new TF_MainForm();
    csSprk = QStringLiteral("True");
    F_MainForm->showPanel(1);
    ASSERT_FALSE(F_MainForm->button(QStringLiteral("btn_Menu1_Btn6"))->isHidden());
    {
        ScriptedHooks script;
        script.expectMessage(QStringLiteral("您没有权限进行商品入库！\r\n\r\n或者没有可用的仓库。"), ui::Ok, true);
        F_MainForm->button(QStringLiteral("btn_Menu1_Btn6"))->click();
        EXPECT_EQ(script.messages().value(0).caption, QStringLiteral("系统提示"));
    }
    EXPECT_EQ(F_Cgrk, nullptr) << "the refused window is never made";

    // the shortcut runs the goods button's handler, under its right
    F_MainForm->navClick(QStringLiteral("btn_Menu1_Right1"));
    EXPECT_EQ(opened().value(QStringLiteral("TF_Spxxgl")).count, 1);
}

TEST_F(MainForm, WindowsOpenWithTheirHandOverValues)
{
    for (const char* w : {"TF_Kccx", "TF_Cgjh", "TF_WlzwKh", "TF_Djcx"})
        registerFake(QString::fromLatin1(w));
    loginAsClerk(QStringLiteral("tjgl"), 12); // document query yes, book query no
    F_MainForm = new TF_MainForm();
    struct Case {
        const char* control;
        const char* window;
        const char* caption;
    } cases[] = {
        {"btn_Menu1_Btn5", "TF_Kccx", "当前库存查询"},
        {"img_Menu3_Cangku", "TF_Kccx", "库存商品变动查询"},
        {"img_Menu8_Cangku", "TF_Kccx", "库存商品变动查询"},
        {"img_Menu5_Cangku", "TF_Kccx", "当前库存查询"},
        {"btn_Menu2_Btn5", "TF_WlzwKh", "往来账务(客户)"},
    };
    for (const Case& c : cases) {
        F_MainForm->navClick(QString::fromLatin1(c.control));
        EXPECT_EQ(opened().value(QString::fromLatin1(c.window)).caption, QString::fromUtf8(c.caption)) << c.control;
    }
    djDateFlag = QStringLiteral("x");
    F_MainForm->navClick(QStringLiteral("btn_Menu1_Btn1"));
    EXPECT_EQ(opened().value(QStringLiteral("TF_Cgjh")).dateFlag, QStringLiteral("0"));

    F_MainForm->navClick(QStringLiteral("btn_Djcx"));
    EXPECT_EQ(opened().value(QStringLiteral("TF_Djcx")).count, 1);
    ScriptedHooks script;
    script.expectMessage(QStringLiteral("您没有权限进行图书查询！"));
    F_MainForm->navClick(QStringLiteral("btn_Kcgl"));
}

TEST_F(MainForm, ButtonOfAnUnbuiltWindowIsDisabledUntilItRegisters)
{
    // The stock-take window taken out of the program's registry stands for a window
    // not built yet; registering the program's windows again brings its button back.
    registerAllWindows();
    ui::unregisterWindow(QStringLiteral("TF_Kcpd"));
    ASSERT_FALSE(ui::isWindowRegistered(QStringLiteral("TF_Kcpd")));
    F_MainForm = new TF_MainForm();
    F_MainForm->showPanel(3);
    QPushButton* b = F_MainForm->button(QStringLiteral("btn_Menu3_Btn4"));
    EXPECT_FALSE(b->isHidden());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(F_MainForm->button(QStringLiteral("btn_Menu3_Right4"))->isEnabled()) << "skins are part of the shell";
    registerAllWindows();
    F_MainForm->refreshButtons();
    EXPECT_TRUE(b->isEnabled());
}

TEST_F(MainForm, SettingsHideButtonsFromTheNextPanelSwitch)
{
    F_MainForm = new TF_MainForm();
    TF_MainForm* m = F_MainForm;
    auto hidden = [m](const char* n) { return m->button(QString::fromLatin1(n))->isHidden(); };
    auto picHidden = [m](const char* n) { return m->picture(QString::fromLatin1(n))->isHidden(); };

    csKddy = QStringLiteral("True");
    csSpck = QStringLiteral("0");
    m->showPanel(2);
    EXPECT_FALSE(hidden("btn_Menu2_Btn2"));
    EXPECT_TRUE(hidden("btn_Menu2_Btn7"));
    EXPECT_TRUE(hidden("btn_Menu2_Btn3"));
    EXPECT_TRUE(picHidden("img_Menu2_Center"));
    EXPECT_FALSE(picHidden("img_Menu2_Center2"));

    csKddy = QStringLiteral("False");
    EXPECT_FALSE(hidden("btn_Menu2_Btn2")) << "nothing changes before the switch";
    m->showPanel(1);
    m->showPanel(2);
    EXPECT_TRUE(hidden("btn_Menu2_Btn2"));
    EXPECT_FALSE(hidden("btn_Menu2_Btn7")) << "the stock query takes the waybill's place";

    csKp.clear();
    m->showPanel(8);
    EXPECT_TRUE(hidden("btn_Menu8_Btn7"));
    EXPECT_TRUE(hidden("btn_Menu8_Btn8"));
    csKp = QStringLiteral("1");
    m->showPanel(8);
    EXPECT_FALSE(hidden("btn_Menu8_Btn7"));
    EXPECT_FALSE(picHidden("img_Menu8_Center"));

    // never offered
    for (const char* n : {"btn_Menu6_Right1", "btn_Menu6_Right2", "btn_Menu6_Right3", "btn_Menu6_Right4"})
        EXPECT_TRUE(hidden(n)) << n;
}

TEST_F(MainForm, ExitAsksThenLogsAndBacksUp)
{
    QTemporaryDir bak;
    execSql(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) values (0,1,0,?,1)"),
            {{QString(), bak.path()}});
    startUp();
    auto exits = [] {
        return getSqlValue(QStringLiteral("select count(*) from jxc_log where log_note='退出系统'")).toInt();
    };
    {
        ScriptedHooks script;
        script.answerNo(QStringLiteral("是否要退出系统？"));
        F_MainForm->formKeyDown(Qt::Key_Escape);
        EXPECT_EQ(script.messages().value(0).caption, QStringLiteral("信息提醒"));
    }
    EXPECT_TRUE(F_MainForm->isVisible());
    EXPECT_EQ(exits(), 0);
    EXPECT_TRUE(QDir(bak.path()).isEmpty());
    {
        ScriptedHooks script;
        script.answerYes(QStringLiteral("是否要退出系统？"));
        F_MainForm->close();
    }
    EXPECT_FALSE(F_MainForm->isVisible());
    EXPECT_EQ(exits(), 1);
    EXPECT_EQ(QDir(bak.path()).entryList(QDir::Files).size(), 1);
}

// A barcode read at the main window, while its exit question is up, does not answer
// it: even a code that starts with the letter of 是(&Y).
TEST_F(MainForm, AScanDoesNotAnswerTheExitQuestion)
{
    execSql(QStringLiteral("update jxc_txdisp set t_mryt='0',t_sjtx='1'"));   // no start-up reminders
    startUp();
    testing_support::showActive(F_MainForm);
    bool stillAsking = false;
    {
        ScriptedHooks script;
        script.answerNo(QStringLiteral("是否要退出系统？")).whileShown([&] {
            ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("Y9787500000028"), 8));
            QTest::qWait(150);
            stillAsking = QApplication::activeModalWidget() != nullptr;
        });
        // The code reached no document: once the question is gone the clerk is told.
        script.expectMessage(QStringLiteral("条码“Y9787500000028”没有录入任何单据，请重新扫描！"), ui::Ok, true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return script.allDone(); }, 2000));
    }
    EXPECT_TRUE(stillAsking);
    EXPECT_TRUE(F_MainForm->isVisible());
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_log where log_note='退出系统'")).toInt(), 0);
    F_MainForm->hide();
}

// What a shop copies away is the data file alone: after a clean exit (and every few
// minutes before it) the day's work is in the file itself, not only in its log.
TEST_F(MainForm, CleanExitLeavesTheDayInTheDataFileItself)
{
    startUp();
    const QString file = folder->dataFile();
    QTemporaryDir copies;
    int n = 0;
    // A copy of jxc.mdb without its -wal, opened on its own: the receipts it holds.
    auto receiptsInCopyAlone = [&] {
        const QString copy = copies.path() + QStringLiteral("/copy%1.mdb").arg(++n);
        EXPECT_TRUE(QFile::copy(file, copy));
        db::Database d;
        d.open(copy);
        db::DataSet q(&d);
        q.setSql(QStringLiteral("select j_sn from jxc_jhd order by j_sn"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("j_sn")).asString();
        const QString exitLine = [&] {
            db::DataSet l(&d);
            l.setSql(QStringLiteral("select count(*) from jxc_log where log_note='退出系统'"));
            l.open();
            return l.fields(0).asString();
        }();
        if (exitLine != QLatin1String("0"))
            out << QStringLiteral("退出系统");
        return out;
    };
    auto saveReceipt = [](const QString& number) {
        db::Transaction t(ADOConn());
        execSql(QStringLiteral("insert into jxc_jhd (j_sn,j_jhrq,ghs_sn,ck_sn,j_status,a_name) "
                               "values (?,'2024-05-06','100001','100001',0,'admin')"),
                {{QString(), number}});
        execSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,a_name) values (?,'10010001',2,5,'admin')"),
                {{QString(), number}});
        t.commit();
    };

    saveReceipt(QStringLiteral("CJ24050610001"));
    ASSERT_TRUE(QFileInfo(file + QStringLiteral("-wal")).size() > 0);
    EXPECT_FALSE(receiptsInCopyAlone().contains(QStringLiteral("CJ24050610001"))); // only in the log yet

    // the idle pass, every few minutes
    EXPECT_TRUE(F_MainForm->TimerCheckpoint->isActive());
    EXPECT_LE(F_MainForm->TimerCheckpoint->interval(), 5 * 60 * 1000);
    F_MainForm->TimerCheckpointTimer();
    EXPECT_TRUE(receiptsInCopyAlone().contains(QStringLiteral("CJ24050610001")));

    saveReceipt(QStringLiteral("CJ24050610002")); // the last saved document
    {
        ScriptedHooks script;
        script.answerYes(QStringLiteral("是否要退出系统？"));
        F_MainForm->close();
    }
    EXPECT_EQ(receiptsInCopyAlone(), QStringList({QStringLiteral("CJ24050610001"), QStringLiteral("CJ24050610002"),
                                                  QStringLiteral("退出系统")}));
}

// A checkpoint never waits for the point-of-sale program: while it holds a write
// transaction the pass returns at once, and the next one copies everything.
TEST_F(MainForm, CheckpointDoesNotWaitForThePointOfSale)
{
    execSql(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2024-05-06','admin','x')"));
    db::Database pos;
    pos.open(folder->dataFile());
    pos.exec(QStringLiteral("begin immediate"));
    pos.exec(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2024-05-06','pos','y')"));
    QElapsedTimer t;
    t.start();
    ADOConn().checkpoint(true);
    ADOConn().checkpoint();
    EXPECT_LT(t.elapsed(), 1000);
    pos.exec(QStringLiteral("commit"));
    pos.close();
    EXPECT_TRUE(ADOConn().checkpoint(true));
}

// The POS statistics entries open windows the program may lack: each entry is enabled
// only with its window, and the button that opens the menu only with one such entry.
// The daily close's entry is built with its window but never shown.
TEST_F(MainForm, PosStatisticsEntriesAreEnabledOnlyWithTheirWindows)
{
    registerAllWindows();
    startUp();
    F_MainForm->showPanel(4);
    const QStringList entries = {QStringLiteral("btn_Poslsz"), QStringLiteral("btn_Posxstj"), QStringLiteral("btn_Posxsph"),
                                 QStringLiteral("btn_Hyxftj"), QStringLiteral("btn_Syytj"), QStringLiteral("btn_Syycrk"),
                                 QStringLiteral("btn_Posrj")};
    const QStringList windows = {QStringLiteral("TF_Posxs_Lsz"), QStringLiteral("TF_Posxs_Tj"), QStringLiteral("TF_Posxs_Ph"),
                                 QStringLiteral("TF_Posxs_Hy"), QStringLiteral("TF_Posxs_Sytj"), QStringLiteral("TF_Posxs_Crk"),
                                 QStringLiteral("TF_Posxs_Rj")};
    bool any = false;
    for (int i = 0; i < entries.size(); ++i) {
        auto* a = F_MainForm->PopupMenu_Pos->findChild<QAction*>(entries[i]);
        ASSERT_TRUE(a) << entries[i].toStdString();
        if (entries[i] == QLatin1String("btn_Posrj")) {
            // hidden (and so not enabled), its window still built
            EXPECT_FALSE(a->isVisible());
            EXPECT_TRUE(ui::isWindowRegistered(windows[i]));
            continue;
        }
        EXPECT_TRUE(a->isVisible()) << entries[i].toStdString();
        EXPECT_EQ(a->isEnabled(), ui::isWindowRegistered(windows[i])) << entries[i].toStdString();
        any = any || a->isEnabled();
    }
    EXPECT_EQ(F_MainForm->button(QStringLiteral("btn_Menu4_BtnB"))->isEnabled(), any);
    // Every offered entry's window is built.
    for (const char* name : {"btn_Poslsz", "btn_Posxstj", "btn_Posxsph", "btn_Hyxftj", "btn_Syytj", "btn_Syycrk"})
        EXPECT_TRUE(F_MainForm->PopupMenu_Pos->findChild<QAction*>(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(MainForm, BackupTimerFollowsTheSettings)
{
    F_MainForm = new TF_MainForm();
    struct Case {
        const char* autoOn;
        int hours;
        bool active;
        int interval;
    } cases[] = {
        {"1", 2, true, 7200000},
        {"1", 0, false, 0},          // 0 hours: the timer never fires
        {"0", 2, false, 0},
        {"1", 1000, true, INT_MAX},  // beyond what a timer can wait: the longest wait
    };
    for (const Case& c : cases) {
        backAuto = QString::fromLatin1(c.autoOn);
        backSj = c.hours;
        F_MainForm->startBackupTimer();
        EXPECT_EQ(F_MainForm->TimerBackUp->isActive(), c.active) << c.hours;
        if (c.active) {
            EXPECT_EQ(F_MainForm->TimerBackUp->interval(), c.interval);
        }
    }
}

TEST_F(MainForm, HelpKeysOpenTheHelpPageAndTheLock)
{
    QStringList shellOpened;
    sys::setShellOpener([&](const QString& p) {
        shellOpened << p;
        return true;
    });
    F_MainForm = new TF_MainForm();
    F_MainForm->formKeyDown(Qt::Key_F1);
    F_MainForm->helpPaneClick();
    sys::setShellOpener(nullptr);
    ASSERT_EQ(shellOpened.size(), 2);
    EXPECT_TRUE(shellOpened[0].endsWith(QStringLiteral("/readme.htm")));
    EXPECT_EQ(shellOpened[1], prodWeb);

    EXPECT_TRUE(F_MainForm->formKeyDown(Qt::Key_F2)); // no lock window yet: nothing happens
    registerFake(QStringLiteral("TF_Xtsd"));
    F_MainForm->formKeyDown(Qt::Key_F2);
    EXPECT_EQ(opened().value(QStringLiteral("TF_Xtsd")).count, 1);
}

} // namespace
