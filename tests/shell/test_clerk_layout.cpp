// What a clerk sees through a day: the main window through every panel, the pending
// lists with real documents in them, and the small dialogs of backups and reminders,
// each checked as shown (tests/support/layout_check.h) and pictured with
// JXC_SCREENSHOT_DIR set.
#include "admin_default_look.h"
#include "../support/layout_check.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "purchasing/tf_cgjh.h"
#include "sales/tf_spxs.h"
#include "shell/allwindows.h"
#include "shell/tf_backup2.h"
#include "shell/tf_mainform.h"
#include "shell/tf_sjtxgl.h"
#include "shell/tf_skin.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

QList<QPair<int, QString>> leftBarPanels();

namespace {

std::string faults(QWidget* w) { return testing_support::layoutFaults(w).join(QLatin1Char('\n')).toStdString(); }

class ClerkLayout : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(shell_test::openAsAdminInDefaultLook(*folder));
        hooks.setAllowNotices(true);
    }
    void TearDown() override
    {
        clearSysPara();
        DbTest::TearDown();
    }
    static void show(QWidget* w)
    {
        w->show();
        QApplication::processEvents();
    }
    testing_support::ScriptedHooks hooks;
};

// The main window keeps its maximised place on the screen whatever panel it shows,
// with its status bar in view, so the next click lands where the clerk aims it.
TEST_F(ClerkLayout, MainWindowStaysMaximisedOnTheScreenThroughEveryPanel)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen->availableGeometry();
    if (avail.width() < 1280 || avail.height() < 720)
        GTEST_SKIP() << "a screen of " << avail.width() << "x" << avail.height()
                     << " is smaller than a shop's; test_shell_screen runs this on 1600x1000";
    TF_MainForm main;
    main.showMaximized();
    main.showPanel(1);
    testing_support::settle(&main);
    // to the tallest panel (统计报表) and away from it, from and to every other one
    const auto panels = leftBarPanels();
    QPair<int, QString> stats;
    for (const auto& p : panels)
        if (p.first == 4)
            stats = p;
    QList<QPair<int, QString>> order;
    for (const auto& p : panels)
        if (p.first != 4)
            order << p << stats;
    order << panels.first();
    for (const auto& [menu, caption] : order) {
        QPushButton* b = main.findChild<QPushButton*>(QStringLiteral("menu%1_btn").arg(menu));
        ASSERT_TRUE(b) << menu;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        const std::string what = caption.toStdString();
        EXPECT_EQ(main.currentPanel(), menu) << what;
        EXPECT_TRUE(main.isMaximized()) << what;
        EXPECT_TRUE(avail.contains(main.frameGeometry()))
            << what << ": " << main.frameGeometry().width() << "x" << main.frameGeometry().height() << " on "
            << avail.width() << "x" << avail.height();
        EXPECT_TRUE(main.statusBar()->isVisible()) << what;
        EXPECT_TRUE(main.rect().contains(main.statusBar()->geometry())) << what;
        EXPECT_EQ(faults(&main), "") << what;
        testing_support::saveScreenshot(&main, QStringLiteral("clerk_main_panel%1").arg(menu));
    }
    // a clerk who un-maximises it still finds the whole window on the screen
    main.showNormal();
    testing_support::settle(&main);
    EXPECT_LE(main.frameGeometry().height(), avail.height()) << main.frameGeometry().height() << " on " << avail.height();
    EXPECT_LE(main.frameGeometry().width(), avail.width());
}

// The 单据号, the dates and the amounts of the pending lists show whole, in the
// window's designed size and maximised.
TEST_F(ClerkLayout, PendingListsShowNumbersDatesAndAmountsWhole)
{
    execSql(QStringLiteral(
        "insert into jxc_jhd (j_sn,ghs_sn,u_sn,ck_sn,j_jhrq,j_yfje,j_sfje,j_hkje,j_yhje,j_yf,j_bzf,j_kmmc,j_sn2,"
        "j_status) values ('CJ25123110001','100001','100001','100001','2025-12-31',1234567.5,98765.43,0,"
        "12345.67,2500,1800,'现金','20251231-000123',0)"));
    execSql(QStringLiteral(
        "insert into jxc_lsxsd (gl_djh,kh_sn,u_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,ls_hkje,ls_yhje,ls_yf,ls_bzf,"
        "ls_kmmc,gl_djh2,ls_dhbz,ls_status) values ('XS25123110001','100001','100001','100001','2025-12-31',2345678.25,"
        "876543.21,0,23456.78,3500,2800,'现金','20251231-000456',0,0)"));
    // each window on the page of its pending list
    auto onPage = [](QWidget* w, docwin::PendingTab* tab) {
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(tab))
                    tabs->setCurrentIndex(i);
        tab->search();
        return std::pair<QWidget*, docwin::PendingTab*>(w, tab);
    };
    auto purchase = [&] {
        TF_Cgjh* w = ui::keptForm(F_Cgjh);
        w->formActivate();
        return onPage(w, w->pending);
    };
    auto sales = [&] {
        TF_Spxs* w = ui::keptForm(F_Spxs);
        w->formActivate();
        return onPage(w, w->pending());
    };
    for (const auto& open : {std::function<std::pair<QWidget*, docwin::PendingTab*>()>(purchase),
                             std::function<std::pair<QWidget*, docwin::PendingTab*>()>(sales)}) {
        auto [w, tab] = open();
        show(w);
        const std::string what = w->windowTitle().toStdString();
        ASSERT_EQ(tab->listGrid->visibleRowCount(), 1) << what;
        EXPECT_EQ(faults(tab), "") << what;
        testing_support::saveScreenshot(w, QStringLiteral("clerk_pending_") +
                                               QString::fromLatin1(w->metaObject()->className()));
        w->showMaximized();
        QApplication::processEvents();
        EXPECT_EQ(faults(tab), "") << what << " maximised";
        w->hide();
    }
}

// The backup dialog's folder button and the reminder dialog's goods button show their
// dots; the goods list the reminder dialog drops while the clerk types has room for rows.
TEST_F(ClerkLayout, BackupAndReminderDialogsShowTheirButtonsAndTheGoodsList)
{
    for (int i = 1; i <= 8; ++i)
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jy) values (?1,?2,'hlm','套',0)"),
                {{QString(), QStringLiteral("1001%1").arg(i, 4, 10, QLatin1Char('0'))},
                 {QString(), QStringLiteral("红楼梦%1").arg(i)}});
    TF_Backup2* backup = ui::keptForm(F_Backup2);
    backup->formActivate();
    show(backup);
    EXPECT_EQ(faults(backup), "");
    testing_support::saveScreenshot(backup, QStringLiteral("clerk_backup2"));
    backup->hide();

    TF_Sjtxgl_Add* add = ui::keptForm(F_Sjtxgl_Add);
    add->formActivate();
    show(add);
    EXPECT_EQ(faults(add), "");
    QTest::keyClicks(add->tgoods, QStringLiteral("hlm"));
    QApplication::processEvents();
    ASSERT_TRUE(add->goodsPanel->isVisible());
    EXPECT_EQ(add->goodsGrid->visibleRowCount(), 8);
    EXPECT_EQ(faults(add), "");
    testing_support::saveScreenshot(add, QStringLiteral("clerk_reminder_goods"));
    // the list gives way to the settings again once a goods item is taken
    add->goodsOkClick();
    EXPECT_FALSE(add->goodsPanel->isVisible());
    EXPECT_FALSE(add->goodsSn.isEmpty());
    add->hide();
}

} // namespace
