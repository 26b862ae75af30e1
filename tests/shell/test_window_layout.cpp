// Every window of the program, shown off screen at its designed size: no two visible
// widgets overlap, nothing is cut off at the window's edge, every check box and radio
// button has an indicator. The test prints each window it checked.
#include "admin_default_look.h"
#include "window_walk.h"
#include "../support/layout_check.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "foundation/dcomm.h"
#include "masterdata/tf_ghsgl.h"
#include "platform/ui/datagrid.h"
#include "purchasing/tf_cgjh.h"
#include "sales/tf_spxs.h"
#include "sales/tf_spxs_sele.h"
#include "shell/allwindows.h"
#include "shell/tf_xtcs.h"
#include "shell/tf_mainform.h"
#include "shell/tf_skin.h"
#include "shell/tf_admin_add.h"
#include "shell/tf_admin_modi.h"
#include "purchasing/tf_cgjh_check.h"
#include "purchasing/tf_cgth_add.h"
#include "purchasing/tf_cgth_check.h"
#include "purchasing/tf_cgth_sele.h"
#include "purchasing/tf_cgth_zdth_search_ghssele.h"
#include "masterdata/tf_ckgl_add.h"
#include "masterdata/tf_ckgl_modi.h"
#include "masterdata/tf_ckgl_search.h"
#include "masterdata/tf_djbz_add.h"
#include "retail/tf_hygl_modi.h"
#include "retail/tf_hygl_sf.h"
#include "retail/tf_hyxf.h"
#include "inventory/tf_kccx_cx.h"
#include "inventory/tf_kccx_mx.h"
#include "inventory/tf_kcdb_add.h"
#include "inventory/tf_kcdb_cx.h"
#include "inventory/tf_kcdb_import.h"
#include "inventory/tf_kcdb_sele.h"
#include "masterdata/tf_kdgs_add.h"
#include "shell/tf_loading.h"
#include "shell/tf_login.h"
#include "shell/tf_role_add.h"
#include "shell/tf_role_modi.h"
#include "masterdata/tf_user_add.h"
#include "masterdata/tf_user_modi.h"
#include "masterdata/tf_user_search.h"
#include "accounts/tf_xjyh_ck.h"
#include "accounts/tf_xjyh_jk.h"
#include "accounts/tf_xjyh_zz.h"
#include "accounts/tf_yfkdj_sele.h"
#include "accounts/tf_yfkfk_sele.h"
#include "accounts/tf_yfkgl_js.h"
#include "accounts/tf_yhzh_add.h"
#include "accounts/tf_yhzh_modi.h"
#include "accounts/tf_yhzh_qcjz.h"
#include "accounts/tf_yskdj_sele.h"
#include "accounts/tf_yskgl_js.h"
#include "accounts/tf_ysksk_sele.h"
#include "masterdata/contact_dialogs.h"
#include "masterdata/tf_tmdy_modi.h"
#include "shell/tf_sjtxgl.h"
#include "shell/tf_ztgl_backup.h"
#include "shell/tf_ztgl_edit.h"
#include "shell/tf_ztgl_restore.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QRegularExpression>
#include <QDialog>
#include <QSet>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Shows each modal window instead of running it, checks it, and closes it again.
// Questions get the answer that changes nothing; file and printer dialogs are cancelled.
class WalkHooks : public shell_test::WalkingHooks {
public:
    struct Seen {
        QString opener;
        QString window;
        QString caption;
        QSize size;
        QStringList faults;
    };
    QString opener;
    QList<Seen> seen;
    QSet<QWidget*> checked;
    QStringList messages;
    // date and time boxes that are not the program's own (which take typed dates)
    QStringList foreignDateBoxes;
    int dateBoxes = 0;

    int message(const ui::MessageRequest& req) override
    {
        messages << req.text.simplified();
        return WalkingHooks::message(req);
    }
    int execDialog(QDialog* d) override
    {
        check(d, opener);
        return QDialog::Rejected;
    }

    void check(QWidget* d, const QString& from)
    {
        d->show();
        QApplication::processEvents();
        // cut texts (headings, hints, dates, one-line labels) at the size the window opens at
        const QStringList cut = testing_support::cutTextFaults(d);
        Seen s{from, testing_support::widgetName(d), d->windowTitle(), d->size(),
               testing_support::layoutFaultsWhenResized(d) + cut};
        seen << s;
        checked.insert(d);
        for (QDateTimeEdit* box : d->findChildren<QDateTimeEdit*>()) {
            ++dateBoxes;
            if (!qobject_cast<ui::DateEdit*>(box) && !qobject_cast<ui::TimeEdit*>(box))
                foreignDateBoxes << from + QStringLiteral(" -> ") + d->windowTitle() + QStringLiteral(": ") +
                                        testing_support::widgetName(box);
        }
        // Named after how the window was reached, so a window keeps its name when
        // its class changes and two builds can be compared picture by picture.
        QString key = from + QStringLiteral("__") + d->windowTitle();
        key.replace(QRegularExpression(QStringLiteral("[^\\w\\x{4e00}-\\x{9fff}]+")), QStringLiteral("_"));
        testing_support::saveScreenshot(d, QStringLiteral("layout_") + key);
        testing_support::saveWidgetTree(d, QStringLiteral("layout_") + key);
        d->hide();
    }
};

// Dialogs that no opener reaches by name: each one's owner builds it when needed.
struct Made {
    const char* name;
    std::function<QDialog*()> make;
};
const Made kUnregistered[] = {
    {"TF_Admin_Add", [] { return new TF_Admin_Add; }},
    {"TF_Admin_Modi", [] { return new TF_Admin_Modi; }},
    {"TF_Cgjh_Check", [] { return new TF_Cgjh_Check; }},
    {"TF_Cgth_Add", [] { return new TF_Cgth_Add; }},
    {"TF_Cgth_Check", [] { return new TF_Cgth_Check; }},
    {"TF_Cgth_Sele", [] { return new TF_Cgth_Sele; }},
    {"TF_Cgth_Zdth_Search_GhsSele", [] { return new TF_Cgth_Zdth_Search_GhsSele; }},
    {"TF_Ckgl_Add", [] { return new TF_Ckgl_Add; }},
    {"TF_Ckgl_Modi", [] { return new TF_Ckgl_Modi; }},
    {"TF_Ckgl_Search", [] { return new TF_Ckgl_Search; }},
    {"TF_Djbz_Add", [] { return new TF_Djbz_Add; }},
    {"TF_Hygl_Modi", [] { return new TF_Hygl_Modi; }},
    {"TF_Hygl_Sf", [] { return new TF_Hygl_Sf; }},
    {"TF_Hyxf", [] { return new TF_Hyxf; }},
    {"TF_Kccx_Cx", [] { return new TF_Kccx_Cx; }},
    {"TF_Kccx_Mx", [] { return new TF_Kccx_Mx; }},
    {"TF_Kcdb_Add", [] { return new TF_Kcdb_Add; }},
    {"TF_Kcdb_Cx", [] { return new TF_Kcdb_Cx; }},
    {"TF_Kcdb_Import", [] { return new TF_Kcdb_Import; }},
    {"TF_Kcdb_Sele", [] { return new TF_Kcdb_Sele; }},
    {"TF_Kdgs_Add", [] { return new TF_Kdgs_Add; }},
    {"TF_Loading", [] { return new TF_Loading; }},
    {"TF_Login", [] { return new TF_Login; }},
    {"TF_Role_Add", [] { return new TF_Role_Add; }},
    {"TF_Role_Modi", [] { return new TF_Role_Modi; }},
    {"TF_User_Add", [] { return new TF_User_Add; }},
    {"TF_User_Modi", [] { return new TF_User_Modi; }},
    {"TF_User_Search", [] { return new TF_User_Search; }},
    {"TF_Xjyh_Ck", [] { return new TF_Xjyh_Ck; }},
    {"TF_Xjyh_Jk", [] { return new TF_Xjyh_Jk; }},
    {"TF_Xjyh_Zz", [] { return new TF_Xjyh_Zz; }},
    {"TF_Yfkdj_Sele", [] { return new TF_Yfkdj_Sele; }},
    {"TF_Yfkfk_Sele", [] { return new TF_Yfkfk_Sele; }},
    {"TF_Yfkgl_Js", [] { return new TF_Yfkgl_Js; }},
    {"TF_Yhzh_Add", [] { return new TF_Yhzh_Add; }},
    {"TF_Yhzh_Modi", [] { return new TF_Yhzh_Modi; }},
    {"TF_Yhzh_Qcjz", [] { return new TF_Yhzh_Qcjz; }},
    {"TF_Yskdj_Sele", [] { return new TF_Yskdj_Sele; }},
    {"TF_Yskgl_Js", [] { return new TF_Yskgl_Js; }},
    {"TF_Ysksk_Sele", [] { return new TF_Ysksk_Sele; }},
    {"TF_Tmdy_Modi", [] { return new TF_Tmdy_Modi; }},
    {"TF_Ghslx_Add", [] { return new TF_Ghslx_Add; }},
    {"TF_Ghslx_Modi", [] { return new TF_Ghslx_Modi; }},
    {"TF_Khlx_Add", [] { return new TF_Khlx_Add; }},
    {"TF_Khlx_Modi", [] { return new TF_Khlx_Modi; }},
    {"TF_Ywyrz_Add", [] { return new TF_Ywyrz_Add; }},
    {"TF_Ywyrz_Modi", [] { return new TF_Ywyrz_Modi; }},
    {"TF_Sjtxgl_Add", [] { return new TF_Sjtxgl_Add; }},
    {"TF_Sjtxgl_Modi", [] { return new TF_Sjtxgl_Modi; }},
    {"TF_Ztgl_Add", [] { return new TF_Ztgl_Add; }},
    {"TF_Ztgl_Modi", [] { return new TF_Ztgl_Modi; }},
    {"TF_Ztgl_BackUp", [] { return new TF_Ztgl_BackUp; }},
    {"TF_Ztgl_Restore", [] { return new TF_Ztgl_Restore; }}
};

using WindowLayout = shell_test::WindowWalkTest<WalkHooks>;

TEST_F(WindowLayout, EveryWindowIsLaidOutWithoutOverlapsAndWithIndicators)
{
    const QStringList names = ui::registeredWindows();
    ASSERT_FALSE(names.isEmpty());
    QStringList openedNothing;
    for (const QString& name : names) {
        hooks.opener = name;
        const int before = int(hooks.seen.size());
        const int msgs = int(hooks.messages.size());
        ui::openWindow(name);
        if (hooks.seen.size() == before)
            openedNothing << name + QStringLiteral(": ") + hooks.messages.mid(msgs).join(QStringLiteral(" | "));
    }
    // Windows made on the way (pickers and line dialogs built by their owners) but
    // not shown by any opener above.
    for (QWidget* w : ui::keptForms())
        if (!hooks.checked.contains(w) && qobject_cast<QDialog*>(w))
            hooks.check(w, QStringLiteral("(kept, not opened)"));
    // The dialogs their owners build themselves, activated as their owners show them.
    for (const Made& m : kUnregistered) {
        hooks.opener = QString::fromLatin1(m.name);
        std::unique_ptr<QDialog> d(m.make());
        if (auto* f = qobject_cast<ui::BaseForm*>(d.get()))
            f->showModal();
        else
            hooks.check(d.get(), hooks.opener);
        if (!hooks.checked.contains(d.get()))
            hooks.check(d.get(), hooks.opener + QStringLiteral(" (activation showed nothing)"));
    }
    {
        hooks.opener = QStringLiteral("TF_MainForm");
        TF_MainForm main;
        main.showPanel(1);
        hooks.check(&main, hooks.opener);
    }

    int faulty = 0;
    for (const auto& s : hooks.seen) {
        std::cout << (s.faults.isEmpty() ? "  ok   " : "  FAULT ") << s.opener.toStdString() << " -> "
                  << s.window.toStdString() << " \"" << s.caption.toStdString() << "\" " << s.size.width() << "x"
                  << s.size.height() << "\n";
        for (const QString& f : s.faults)
            std::cout << "          " << f.toStdString() << "\n";
        faulty += s.faults.isEmpty() ? 0 : 1;
    }
    for (const QString& n : openedNothing)
        std::cout << "  none  " << n.toStdString() << "\n";
    std::cout << hooks.seen.size() << " windows checked, " << faulty << " with faults, " << openedNothing.size()
              << " openers showed no window\n";
    EXPECT_EQ(faulty, 0);
    EXPECT_GT(hooks.dateBoxes, 100) << "the walk met the windows' date boxes";
    EXPECT_TRUE(hooks.foreignDateBoxes.isEmpty()) << hooks.foreignDateBoxes.join(QLatin1Char('\n')).toStdString();
}

// The supplier list's yes/no columns (默认供货商, 禁用) read through the window's grid:
// check boxes, never "True"/"False". With JXC_SCREENSHOT_DIR set, the settings window,
// the purchase receipt window, the sales line dialog and this list are pictured in
// three skins, for a person to look at.
TEST_F(WindowLayout, ClerkWindowsInThreeSkins)
{
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_default,ghs_forbid) values "
                           "('100002','新华书店发行所',0,1)"));
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,gc_sn,dw_name,gg_name,color_name,g_jj,g_sj,g_jy) values "
                           "('10010001','红楼梦','1001','套','曹雪芹','人民文学出版社',40,59.8,0)"));
    ui::setHooks(nullptr);
    testing_support::ScriptedHooks script;
    script.setAllowNotices(true);

    TF_Ghsgl* list = ui::keptForm(F_Ghsgl);
    list->formActivate();
    auto* m = list->grid->view()->model();
    ASSERT_GE(m->rowCount(), 2);
    int boxes = 0;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString shown = m->index(r, c).data().toString();
            EXPECT_TRUE(shown != QLatin1String("True") && shown != QLatin1String("False")) << r << "," << c;
            boxes += m->index(r, c).data(Qt::CheckStateRole).isValid() ? 1 : 0;
        }
    EXPECT_EQ(boxes, 2 * m->rowCount()); // 默认供货商 and 禁用 on every row

    // each window activated just before its picture: the receipt window and the
    // supplier list share the supplier query
    auto settings = [] {
        TF_Xtcs* w = ui::keptForm(F_Xtcs);
        w->formActivate();
        w->findChild<QTabWidget*>()->setCurrentIndex(1); // the options, with audit-on-save
        return static_cast<QWidget*>(w);
    };
    auto receipt = [] {
        TF_Cgjh* w = ui::keptForm(F_Cgjh);
        w->formActivate();
        return static_cast<QWidget*>(w);
    };
    auto line = [] {
        djKind = QStringLiteral("spxs");
        selKhSn = QStringLiteral("100001");
        selGSn = QStringLiteral("10010001");
        editMode = QStringLiteral("spxs_add");
        TF_Spxs_Sele* w = ui::keptForm(F_Spxs_Sele);
        w->formActivate();
        return static_cast<QWidget*>(w);
    };
    auto suppliers = [] {
        TF_Ghsgl* w = ui::keptForm(F_Ghsgl);
        w->formActivate();
        w->resize(1240, w->height()); // wide enough for the yes/no columns
        return static_cast<QWidget*>(w);
    };
    for (const char* skin : {"iMaginary", "Black", "Office2016Colorful"}) {
        ASSERT_TRUE(TF_Skin::ChangeSkin(QString::fromLatin1(skin)));
        for (const auto& open : {std::function<QWidget*()>(settings), std::function<QWidget*()>(receipt),
                                 std::function<QWidget*()>(line), std::function<QWidget*()>(suppliers)}) {
            QWidget* w = open();
            w->show();
            QApplication::processEvents();
            EXPECT_TRUE(testing_support::layoutFaults(w).isEmpty()) << skin << " " << w->windowTitle().toStdString();
            testing_support::saveScreenshot(w, QStringLiteral("%1_%2").arg(QString::fromLatin1(skin),
                                                                        QString::fromLatin1(w->metaObject()->className())));
            w->hide();
        }
    }
    selGSn.clear();
    editMode.clear();
    djKind.clear();
}

} // namespace
