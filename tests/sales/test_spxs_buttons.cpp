// The entry tab's helper buttons: staff and remark pickers, contracts, the
// workbook menu and the barcode panel.
#include "sales_fixture.h"
#include "../support/scripted_hooks.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "masterdata/staff_windows.h"
#include "masterdata/tf_djbz.h"
#include "masterdata/tf_user2.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "sales/tf_spxs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

// Gives the settings that shape the sales window fixed values before each test. Tests that depend
// on csHt or qxShowCbj set those themselves.
class SpxsButtons : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        csShdj = "0";
        csXsyh = "0";
        csDjrq = "0";
        djDateFlag = "0";
        qxShowSj = true;
    }
    static TF_Spxs* open()
    {
        TF_Spxs* w = ui::keptForm(F_Spxs);
        w->formActivate();
        return w;
    }
};

TEST_F(SpxsButtons, StaffAndRemarkPickersFillTheSlip)
{
    // Done before the window opens, because a button whose picker is not registered stays off, as
    // the contract buttons show in the next test.
    registerStaffWindows();
    execSql("insert into jxc_user (u_sn,u_name,u_xs,u_kc) values ('100002','销售乙',1,0)");
    execSql("insert into jxc_djbz (dj_sn,dj_name,dj_pl) values ('001','货到付款',0)");
    TF_Spxs* w = open();
    ASSERT_EQ(w->comUser()->currentText(), "默认员工");
    EXPECT_TRUE(w->btnUser()->isEnabled());
    EXPECT_TRUE(w->btnDjbz()->isEnabled());

    // The picker buttons show beside the box that has the focus.
    w->show();
    w->activateWindow();
    // Focus changes take effect through events, so the window is made active and the events are
    // processed before each look at the buttons.
    QApplication::setActiveWindow(w);
    w->comUser()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w->btnUser()->isVisible());
    EXPECT_FALSE(w->btnDjbz()->isVisible());
    w->tnote()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w->btnUser()->isVisible());
    EXPECT_TRUE(w->btnDjbz()->isVisible());
    w->hide();

    ScriptedHooks h;
    h.expectDialog("TF_User2", [](QDialog* d) {
        auto* p = static_cast<TF_User2*>(d);
        // openFrom tells the picker who called it. It holds "xs" while either dialog is up and
        // must be empty again once both are closed.
        EXPECT_EQ(openFrom, "xs");
        db::DataSet* q = p->grid->dataSet();
        // Finds the row by name, not by a fixed place. The grid's row on screen is turned into the
        // data set's row before the cell is read.
        for (int r = 0; r < p->grid->visibleRowCount(); ++r)
            if (q->cellText(p->grid->sourceRow(r), q->fieldIndex("u_name")) == "销售乙")
                p->grid->setCurrentViewRow(r);
        p->btnOKClick();
        return int(QDialog::Accepted);
    });
    h.expectDialog("TF_Djbz", [](QDialog* d) {
        auto* p = static_cast<TF_Djbz*>(d);
        EXPECT_EQ(openFrom, "xs");
        p->grid->setCurrentViewRow(0);
        p->btnOkClick();
        return int(QDialog::Accepted);
    });
    // The clicks follow the order in which the two dialogs were queued above.
    w->btnUserClick();
    w->btnDjbzClick();
    EXPECT_EQ(w->comUser()->currentText(), "销售乙");
    EXPECT_EQ(w->comUser()->currentSn(), "100002");
    EXPECT_EQ(w->tnote()->text(), "货到付款");
    EXPECT_TRUE(openFrom.isEmpty());
}

// Without the contract windows registered (this program registers only the sales
// windows) the contract buttons show with the setting but stay off. The workbook
// menu has a button of its own.
TEST_F(SpxsButtons, ContractsOffWorkbookMenuOn)
{
    // The test rests on these windows being absent, so it stops here if they are registered after
    // all.
    ASSERT_FALSE(ui::isWindowRegistered("TF_Htgl_Sele"));
    ASSERT_FALSE(ui::isWindowRegistered("TF_Htgl_Chakan"));
    csHt = "1";
    TF_Spxs* w = open();
    EXPECT_TRUE(w->btnHt()->isVisibleTo(w));
    EXPECT_FALSE(w->btnHt()->isEnabled());
    EXPECT_TRUE(w->pending()->btnContract->isVisibleTo(w->pending()));
    EXPECT_FALSE(w->pending()->btnContract->isEnabled());
    // The setting is read on activation, so the button goes away only after formActivate has run
    // again.
    csHt = "0";
    w->formActivate();
    EXPECT_FALSE(w->btnHt()->isVisibleTo(w));

    // 导入、导出 is not shown; its menu is 添加合同's context menu
    w->show();
    // The window is shown first, since isVisible would be false for any button of a hidden window
    // and the check would prove nothing.
    EXPECT_FALSE(w->btnIo()->isVisible());
    w->hide();
    ASSERT_TRUE(w->btnIo()->menu());
    const QList<QAction*> items = w->btnIo()->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "从Excel导入商品销售单(&E)");
    EXPECT_EQ(items[1]->text(), "导出商品销售单到Excel(&X)");
    ScriptedHooks h;
    // Both answers cancel: the import dialog is rejected and the export gets no file name. The
    // test covers that each menu item reaches its own dialog.
    h.expectDialog("TF_Spxs_Import", [](QDialog*) { return int(QDialog::Rejected); });
    h.expectFile("");   // the export's save dialog, cancelled
    items[0]->trigger();
    items[1]->trigger();
}

TEST_F(SpxsButtons, BarcodePanelClosesAndTheActivationShowsItAgain)
{
    TF_Spxs* w = open();
    // The close button is searched for by its caption among the panel's buttons, and the test
    // stops if there is none, before the pointer is used.
    QAbstractButton* x = nullptr;
    for (QAbstractButton* b : w->tmPanel()->findChildren<QAbstractButton*>())
        if (b->text() == "X")
            x = b;
    ASSERT_TRUE(x);
    ASSERT_TRUE(w->tmPanel()->isVisibleTo(w));
    x->click();
    EXPECT_FALSE(w->tmPanel()->isVisibleTo(w));
    // Closing the panel lasts until the next activation and is not remembered beyond it.
    w->formActivate();
    EXPECT_TRUE(w->tmPanel()->isVisibleTo(w));
}

} // namespace

namespace {

// The pending slip's lines show their cost and total cost only to operators who may
// see cost prices.
TEST_F(SpxsButtons, PendingLineCostsFollowTheCostRight)
{
    Slip s;
    s.lines = {{"10010001", 2, 30, 10}, {"10010002", 1, 20, 4}};
    writeSlip(s);
    // Turns the stored slip into a pending one, with status 0 and no auditor, so that the pending
    // tab lists it.
    execSql("update jxc_lsxsd set ls_status=0,ls_checker='',ls_chkrq=''");
    for (const bool right : {true, false}) {
        // Set before open(), whose activation applies the right to the columns. The second pass
        // takes the right away again, so both directions are covered.
        qxShowCbj = right;
        TF_Spxs* w = open();
        ui::DataGrid* lines = w->pending()->lineGrid;
        ASSERT_EQ(lines->visibleRowCount(), 2);
        EXPECT_EQ(lines->isColumnVisible("ls_cbj"), right);
        EXPECT_EQ(lines->isColumnVisible("ls_zcb"), right);
        // 2 at a cost of 10 and 1 at 4 make 24. The sum is the same without the right, because the
        // column is hidden while its values stay loaded.
        EXPECT_DOUBLE_EQ(lines->sum("ls_zcb"), 24);
    }
}

} // namespace
