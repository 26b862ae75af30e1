#include "party_fixture.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "masterdata/party_common.h"
#include "masterdata/party_dialog.h"
#include "masterdata/tf_ghsgl.h"
#include "masterdata/tf_khgl.h"
#include "masterdata/tf_khgl_add.h"
#include "masterdata/tf_user.h"
#include "masterdata/tf_user2.h"
#include "masterdata/tf_user_modi.h"
#include "masterdata/tf_zone.h"
#include "masterdata/windows.h"
#include "platform/ui/datagrid.h"
#include "purchasing/tf_cgjh.h"
#include "sales/tf_spxs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

using testing_support::ScriptedHooks;

namespace {

class ListSelection : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        csShtc = QStringLiteral("0");
        loginRSn = QStringLiteral("100001");
    }
    // Clicks the view row of a grid, as the operator does.
    static void clickRow(ui::DataGrid* grid, int viewRow)
    {
        QTableView* v = grid->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(viewRow, 0)).center());
    }
    static QString shownName(ui::DataGrid* grid, const QString& field)
    {
        db::DataSet& q = *grid->dataSet();
        return q.cellText(grid->sourceRow(grid->view()->currentIndex().row()), q.fieldIndex(field));
    }
};

// A party list's modify, delete and disable act on the party the grid shows as current,
// whatever another window's list over the same parties did with their data set, and
// after a quick search, a click and a print.
TEST_F(ListSelection, PartyListsActOnThePartyTheyShow)
{
    const struct Side {
        const char* word;
        QString table, prefix, modiDialog;
        std::function<PartyList*()> open;
        // Another window's party panel over the same data set, left filtered and closed.
        std::function<void(const QString&)> leaveOtherPanel;
    } sides[] = {
        {"客户", QStringLiteral("jxc_khxx"), QStringLiteral("kh"), QStringLiteral("F_Khgl_Modi"),
         [] { return static_cast<PartyList*>(ui::keptForm(F_Khgl)); },
         [](const QString& key) {
             TF_Spxs* w = ui::keptForm(F_Spxs);
             w->formActivate();
             w->showKhPanel();
             w->filterKh(key);
             static_cast<QDialog*>(w)->reject();
         }},
        {"供货商", QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs"), QStringLiteral("F_Ghsgl_Modi"),
         [] { return static_cast<PartyList*>(ui::keptForm(F_Ghsgl)); },
         [](const QString& key) {
             TF_Cgjh* w = ui::keptForm(F_Cgjh);
             w->formActivate();
             w->btnSeleGhsClick();
             w->tkey->setText(key);
             static_cast<QDialog*>(w)->reject();
         }},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.word);
        const QString word = QString::fromUtf8(s.word);
        const QString sn = s.prefix + QStringLiteral("_sn"), name = s.prefix + QStringLiteral("_name");
        if (s.prefix == QLatin1String("kh"))
            execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kt_sn,kt_name,kh_lwje,kh_default,kh_forbid,"
                                   "ck_sn,ck_name) values ('100002','星光书店','XGSD','1001','一级',12.5,0,0,'-1','所有仓库'),"
                                   "('100003','晨曦书社','CXSS','1001','一级',0,0,0,'-1','所有仓库'),"
                                   "('100004','远方书局','YFSJ','1001','一级',0,0,0,'-1','所有仓库')"));
        else
            execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_default,ghs_forbid,ghs_pl,"
                                   "ck_sn,ck_name,gt_name,z_name) values ('100002','星光书店','XGSD',12.5,0,0,0,'-1','','',''),"
                                   "('100003','晨曦书社','CXSS',0,0,0,0,'-1','','',''),"
                                   "('100004','远方书局','YFSJ',0,0,0,0,'-1','','','')"));
        s.leaveOtherPanel(QStringLiteral("星光"));

        PartyList* f = s.open();
        f->formActivate();
        testing_support::showActive(f);   // the other panel follows the reopened list now
        const QString first = shownName(f->grid, name);
        ASSERT_EQ(first.toStdString(), row(QStringLiteral("select %1 from %2 order by id limit 1").arg(name, s.table)));

        ScriptedHooks script;
        QString opened;
        auto expectModi = [&] {
            script.expectDialog(s.modiDialog, [&opened](QDialog* d) {
                opened = static_cast<PartyDialog*>(d)->tname->text();
                return int(QDialog::Rejected);
            });
        };
        // nothing clicked: the first party shown, the built-in one
        expectModi();
        f->btnModiClick();
        EXPECT_EQ(opened.toStdString(), first.toStdString());
        script.expectMessage(QStringLiteral("该") + word + QStringLiteral("为系统内置") + word + QStringLiteral("，不能删除！"),
                             ui::Ok, true);
        f->btnDelClick();

        // quick search, the one row left clicked, printed and the preview closed
        f->tkey->setFocus();
        testing_support::typeText(f->tkey, QStringLiteral("晨曦"));
        QTest::keyClick(f->tkey, Qt::Key_F2);
        ASSERT_EQ(f->grid->visibleRowCount(), 1);
        clickRow(f->grid, 0);
        script.expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Rejected); });
        f->btnPrintClick();
        expectModi();
        f->btnModiClick();
        EXPECT_EQ(opened.toStdString(), "晨曦书社");
        script.answerNo(QStringLiteral("您确定要删除当前") + word + QStringLiteral("吗！"));
        f->btnDelClick();
        f->forbidClick(true);
        EXPECT_EQ(row(QStringLiteral("select group_concat(%1) from %2 where %3_forbid<>0").arg(sn, s.table, s.prefix)),
                  "100003");
        EXPECT_TRUE(script.allDone());
        static_cast<QDialog*>(f)->reject();
    }
}

// The staff list after the staff picker of the documents was left filtered: modify
// opens the person the list shows, before and after a quick search, a click and a print.
TEST_F(ListSelection, StaffListActsOnThePersonItShows)
{
    execSql(QStringLiteral("insert into jxc_user (u_sn,u_name,u_jm,u_duty) values ('100002','星光','XG','店员'),"
                           "('100003','晨曦','CX','店员'),('100004','远方','YF','店长')"));
    TF_User2* picker = ui::keptForm(F_User2);
    picker->formActivate();
    picker->tkey->setText(QStringLiteral("星光"));
    static_cast<QDialog*>(picker)->reject();

    TF_User* f = ui::keptForm(F_User);
    f->formActivate();
    testing_support::showActive(f);
    const QString first = shownName(f->grid, QStringLiteral("u_name"));
    ScriptedHooks script;
    QString opened;
    auto expectModi = [&] {
        script.expectDialog(QStringLiteral("F_User_Modi"), [&opened](QDialog* d) {
            opened = static_cast<TF_User_Modi*>(d)->tname->text();
            return int(QDialog::Rejected);
        });
    };
    expectModi();
    f->btn_ModiClick();
    EXPECT_EQ(opened.toStdString(), first.toStdString());

    f->tkey->setFocus();
    testing_support::typeText(f->tkey, QStringLiteral("店员"));
    QTest::keyClick(f->tkey, Qt::Key_F2);
    ASSERT_EQ(f->grid->visibleRowCount(), 2);
    clickRow(f->grid, 1);
    script.expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Rejected); });
    f->btn_PrinClick();
    expectModi();
    f->btn_ModiClick();
    EXPECT_EQ(opened.toStdString(), "晨曦");
    EXPECT_TRUE(script.allDone());
    static_cast<QDialog*>(f)->reject();
}

// The region window opened from a party dialog whose region panel is filtered by the
// region typed: renaming and deleting act on the region the window shows, not on the
// one the panel shows.
TEST_F(ListSelection, RegionWindowOverTheDialogsPanelActsOnTheRegionItShows)
{
    registerMasterdataWindows();
    execSql(QStringLiteral("delete from jxc_zone"));
    execSql(QStringLiteral("insert into jxc_zone (z_sn,z_name,z_jm,z_default) values ('1001','华东','HD',0),"
                           "('1002','华南','HN',0),('1003','西北','XB',0)"));
    execSql(QStringLiteral("update jxc_khxx set z_name='西北'"));   // 西北 is in use
    TF_Khgl_Add* add = ui::keptForm(F_Khgl_Add);
    add->formActivate();
    testing_support::showActive(add);
    add->zonePanel->showPanel();
    add->tzone->setFocus();
    testing_support::typeText(add->tzone, QStringLiteral("西北"));
    ASSERT_EQ(add->zonePanel->grid->visibleRowCount(), 1);

    ScriptedHooks script;
    QString loaded;
    script.expectDialog(QStringLiteral("F_Zone"), [&](QDialog* d) {
        auto* z = static_cast<TF_Zone*>(d);
        QApplication::processEvents();   // what the window's own event loop does first
        z->btnModiClick();
        loaded = z->tname->text();
        z->btnCancelClick();
        script.answerNo(QStringLiteral("您确定要删除当前地区吗！"));
        z->btnDelClick();
        return int(QDialog::Rejected);
    });
    add->zonePanel->addRegion(QStringLiteral("khgl_add"));
    EXPECT_EQ(loaded.toStdString(), "华东");
    EXPECT_TRUE(script.allDone());
    static_cast<QDialog*>(add)->reject();
}

} // namespace
