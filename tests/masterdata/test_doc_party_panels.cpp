/*
 * Checks the customer, supplier and staff pickers of the document windows, above all when several
 * windows work over one shared list. A picker keeps its own typed filter, while the list's current
 * record can be moved by another window to a row that filter hides; the picker then shows no
 * current row, and confirming must take nothing. One table of adapters lets the same test body run
 * over six windows, on the customer or the supplier side. Results are read from the document's
 * party box and from the program-wide selKhSn and selGhsSn. Windows are closed at the end of a
 * round, so the next one starts with its own window in front.
 */
#include "party_fixture.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "customerdocs/tf_khjhgl.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/party_picker.h"
#include "masterdata/party_dialog.h"
#include "masterdata/tf_user.h"
#include "masterdata/tf_user2.h"
#include "masterdata/tf_user_add.h"
#include "platform/ui/widgets.h"
#include "masterdata/party_windows.h"
#include "masterdata/staff_windows.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgrk.h"
#include "purchasing/tf_cgth.h"
#include "sales/tf_spck.h"
#include "sales/tf_spxs.h"
#include "sales/tf_xsth.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>

using testing_support::ScriptedHooks;

namespace {

// The party panels of the entry tabs: what they hand to the document is the party the
// grid shows as current, or nothing, whatever another list over the same parties did.
class DocPartyPanels : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        csShtc = QStringLiteral("0");
        loginRSn = QStringLiteral("100001");
        // Done before any window is opened, since the panels open the party and staff dialogs by
        // the names the scripts wait for.
        registerPartyWindows();
        registerStaffWindows();
        // Customers and suppliers get the same three numbers, names and short codes, so one test
        // body can expect the same texts on both sides. The short codes start with different
        // letters, and each name has a first character of its own, so a short key leaves exactly
        // one row.
        execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_tele,kt_sn,kt_name,kh_lwje,kh_default,kh_forbid,"
                               "ck_sn,ck_name) values ('100002','阳光小学','YGXX','1','1001','一级',0,0,0,'-1','所有仓库'),"
                               "('100003','曦光书屋','XGSW','2','1001','一级',0,0,0,'-1','所有仓库'),"
                               "('100004','辰光书社','CGSS','3','1001','一级',0,0,0,'-1','所有仓库')"));
        execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_tele,ghs_lwje,ghs_default,ghs_forbid,ghs_pl,"
                               "ck_sn,ck_name,gt_name,z_name) values ('100002','阳光小学','YGXX','1',0,0,0,0,'-1','','',''),"
                               "('100003','曦光书屋','XGSW','2',0,0,0,0,'-1','','',''),"
                               "('100004','辰光书社','CGSS','3',0,0,0,0,'-1','','','')"));
    }

    // Adapter for one document window. The callbacks take the base type and cast it back to the
    // concrete window, so they must be given the window that the same entry's open returned.
    struct Side {
        // Labels the failure trace, and is the key by which the pending list test finds the entry
        // for a document.
        const char* window;
        // Chooses between the customer and the supplier variant of the table, the name field, the
        // dialog and the chosen number.
        bool customer;
        std::function<ui::BaseForm*()> open;
        std::function<void(ui::BaseForm*)> showPanel;
        // The box on the document that shows the name of the party taken.
        std::function<QLineEdit*(ui::BaseForm*)> partyBox;
        std::function<QFrame*(ui::BaseForm*)> panel;
        bool modi;   // the panel has 修改(F9)
    };
    // TF_Spxs and TF_Cgjh must stay the first two entries: the tests that add a party take them
    // with mid(0, 2).
    static QList<Side> sides()
    {
        return {
            {"TF_Spxs", true, [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Spxs)); },
             [](ui::BaseForm* w) { static_cast<TF_Spxs*>(w)->showKhPanel(); },
             [](ui::BaseForm* w) { return static_cast<TF_Spxs*>(w)->tkh(); },
             [](ui::BaseForm* w) { return static_cast<TF_Spxs*>(w)->khPanel(); }, true},
            {"TF_Cgjh", false, [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Cgjh)); },
             [](ui::BaseForm* w) { static_cast<TF_Cgjh*>(w)->btnSeleGhsClick(); },
             [](ui::BaseForm* w) { return static_cast<TF_Cgjh*>(w)->tghs; },
             [](ui::BaseForm* w) { return static_cast<TF_Cgjh*>(w)->panelGhs; }, true},
            {"TF_Xsth", true, [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Xsth)); },
             [](ui::BaseForm* w) { static_cast<TF_Xsth*>(w)->btnSeleGhsClick(); },
             [](ui::BaseForm* w) { return static_cast<TF_Xsth*>(w)->partyBox; },
             [](ui::BaseForm* w) { return static_cast<TF_Xsth*>(w)->partyPanel; }, true},
            {"TF_Cgth", false, [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Cgth)); },
             [](ui::BaseForm* w) { static_cast<TF_Cgth*>(w)->btnSeleGhsClick(); },
             [](ui::BaseForm* w) { return static_cast<TF_Cgth*>(w)->partyBox; },
             [](ui::BaseForm* w) { return static_cast<TF_Cgth*>(w)->partyPanel; }, true},
            {"TF_Spck", true, [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Spck)); },
             [](ui::BaseForm* w) { static_cast<TF_Spck*>(w)->btnSelePartyClick(); },
             [](ui::BaseForm* w) { return static_cast<TF_Spck*>(w)->partyBox; },
             [](ui::BaseForm* w) { return static_cast<TF_Spck*>(w)->panelParty; }, false},
            {"TF_Cgrk", false, [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Cgrk)); },
             [](ui::BaseForm* w) { static_cast<TF_Cgrk*>(w)->btnSelePartyClick(); },
             [](ui::BaseForm* w) { return static_cast<TF_Cgrk*>(w)->partyBox; },
             [](ui::BaseForm* w) { return static_cast<TF_Cgrk*>(w)->panelParty; }, false},
        };
    }

    // A real mouse click in the middle of the row's first cell, so selection runs through the view
    // as for an operator. The table receives mouse events on its viewport, and the row is counted
    // as shown, not as stored.
    static void clickRow(ui::DataGrid* grid, int viewRow)
    {
        QTableView* v = grid->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(viewRow, 0)).center());
    }
    // Matches the whole caption, shortcut text included, and returns null if no button has it.
    static QPushButton* button(QWidget* panel, const QString& caption)
    {
        for (QPushButton* b : panel->findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
    // Walks up from the parent to the nearest tab widget, or returns null if there is none.
    static QTabWidget* tabsOf(QWidget* w)
    {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(p))
                return t;
        return nullptr;
    }
    // A reference to the program-wide number itself, so it gives the present value each time it is
    // called.
    static QString& chosenSn(bool customer) { return customer ? selKhSn : selGhsSn; }
    static QString nameField(bool customer) { return customer ? QStringLiteral("kh_name") : QStringLiteral("ghs_name"); }
    // Reads the current row of the view, not the current record of the data set. The two part ways
    // when the record is hidden by the grid's filter; then this returns an empty string.
    static QString shownName(ui::DataGrid* grid, bool customer)
    {
        const QModelIndex cur = grid->view()->currentIndex();
        if (!cur.isValid())
            return QString();
        db::DataSet& q = *grid->dataSet();
        // The index counts rows as shown, so it is mapped to the data set row before the cell is
        // read.
        return q.cellText(grid->sourceRow(cur.row()), q.fieldIndex(nameField(customer)));
    }
};

// The entry panel filtered to one party; the pending tab's party picker then takes
// another over the same list. The entry panel shows no current row: 确定(F5) and 修改(F9)
// take nothing. Clicked, the one party shown is the one modified and taken.
TEST_F(DocPartyPanels, TakeTheRowTheGridShowsOrNothing)
{
    for (const Side& s : sides()) {
        SCOPED_TRACE(s.window);
        ui::BaseForm* w = s.open();
        w->formActivate();
        testing_support::showActive(w);
        QFrame* panel = s.panel(w);
        QTabWidget* tabs = tabsOf(panel);
        ASSERT_TRUE(tabs);
        // The entry tab comes first. These windows are kept, so an earlier test may have left
        // another tab open.
        tabs->setCurrentIndex(0);
        s.showPanel(w);
        ASSERT_TRUE(panel->isVisible());
        auto* grid = panel->findChild<ui::DataGrid*>();
        QLineEdit* find = panel->findChild<QLineEdit*>();
        find->setFocus();
        testing_support::typeText(find, QStringLiteral("曦"));
        ASSERT_EQ(grid->visibleRowCount(), 1);
        // Typing a filter that leaves one match also makes that match the current row.
        EXPECT_EQ(shownName(grid, s.customer).toStdString(), "曦光书屋");

        // A pending tab's party picker chooses 阳光小学 over the same shared list: this
        // window's own, or the sales slip's / purchase receipt's for a window without one.
        auto* pending = w->findChild<docwin::PendingTab*>();
        ASSERT_TRUE(pending);
        // A window whose pending tab has no party filter borrows the tab of the sales slip or of
        // the purchase window, which works over the same customer or supplier list.
        if (pending->spec().party == docwin::PartyKind::None) {
            ui::BaseForm* other = s.customer ? static_cast<ui::BaseForm*>(ui::keptForm(F_Spxs))
                                             : static_cast<ui::BaseForm*>(ui::keptForm(F_Cgjh));
            pending = other->findChild<docwin::PendingTab*>();
        } else {
            // The window's own pending tab is brought to the front first, found as the page that
            // contains it.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(pending))
                    tabs->setCurrentIndex(i);
        }
        pending->showPartyPanel();
        // Stays -1 if the party is not listed, which the ASSERT after the loop catches before the
        // row is used.
        int yg = -1;
        for (int v = 0; v < pending->partyGrid->visibleRowCount(); ++v) {
            db::DataSet& q = *pending->partyGrid->dataSet();
            if (q.cellText(pending->partyGrid->sourceRow(v), q.fieldIndex(nameField(s.customer))) == QStringLiteral("阳光小学"))
                yg = v;
        }
        ASSERT_GE(yg, 0);
        pending->partyGrid->setCurrentViewRow(yg);
        pending->partyPanelOk();
        EXPECT_EQ(pending->tPartyName->text().toStdString(), "阳光小学");
        tabs->setCurrentIndex(0);
        QApplication::processEvents();
        // The filter 曦 still stands and shows its one row, but the shared list is now on 阳光小学,
        // which this grid hides.
        ASSERT_EQ(grid->visibleRowCount(), 1);
        EXPECT_FALSE(grid->view()->currentIndex().isValid()) << "the entry panel shows no current row";

        QLineEdit* box = s.partyBox(w);
        // Both are noted before the buttons are pressed, so the comparison holds whatever an
        // earlier round left in them.
        const QString boxBefore = box->text();
        const QString snBefore = chosenSn(s.customer);
        ScriptedHooks script;
        if (s.modi) {
            button(panel, QStringLiteral("修改(F9)"))->click();   // no dialog expected
            EXPECT_TRUE(script.allDone());
        }
        // The record the list stands on is 阳光小学. Taking it from here would put a party on the
        // document that the operator does not see.
        button(panel, QStringLiteral("确定(F5)"))->click();
        EXPECT_EQ(box->text().toStdString(), boxBefore.toStdString()) << "nothing shown selected, nothing taken";
        EXPECT_EQ(chosenSn(s.customer).toStdString(), snBefore.toStdString());

        // The click makes the visible row current again, and with it moves the shared list back to
        // 曦光书屋.
        clickRow(grid, 0);
        if (s.modi) {
            QString opened;
            script.expectDialog(s.customer ? QStringLiteral("F_Khgl_Modi") : QStringLiteral("F_Ghsgl_Modi"),
                                [&opened](QDialog* d) {
                                    // The name the dialog loaded tells which party it was opened
                                    // for. It is rejected, so nothing is changed.
                                    opened = static_cast<PartyDialog*>(d)->tname->text();
                                    return int(QDialog::Rejected);
                                });
            button(panel, QStringLiteral("修改(F9)"))->click();
            EXPECT_EQ(opened.toStdString(), "曦光书屋");
            EXPECT_EQ(shownName(grid, s.customer).toStdString(), "曦光书屋") << "the panel stays on the party modified";
        }
        button(panel, QStringLiteral("确定(F5)"))->click();
        EXPECT_EQ(box->text().toStdString(), "曦光书屋");
        // 曦光书屋 has the number 100003 both as a customer and as a supplier.
        EXPECT_EQ(chosenSn(s.customer).toStdString(), "100003");
        EXPECT_TRUE(script.allDone());
        static_cast<QDialog*>(w)->reject();
    }
}

// The "..." beside the party box: the panel lists every party with its search box
// empty and holding the cursor, so typed letters narrow the list, each showing afresh.
// Typing in the party box filters by that text, and the search box shows that key.
TEST_F(DocPartyPanels, PickerButtonPutsTheCursorInAFreshSearch)
{
    for (const Side& s : sides()) {
        SCOPED_TRACE(s.window);
        ui::BaseForm* w = s.open();
        w->formActivate();
        testing_support::showActive(w);
        QLineEdit* box = s.partyBox(w);
        QFrame* panel = s.panel(w);
        QTabWidget* tabs = tabsOf(panel);
        ASSERT_TRUE(tabs);
        tabs->setCurrentIndex(0);
        QApplication::processEvents();
        // the picker button: the dots on the party box's row, right of it
        QAbstractButton* dots = nullptr;
        // The window may hold several such buttons, so the right one is found by its place: on the
        // height of the party box, to the right of it, and the nearest of those.
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if ((b->text() != QLatin1String("...") && b->text() != QStringLiteral("…")) || !b->isVisible())
                continue;
            // Button and box may have different parents, so both are mapped to the window's
            // coordinates before they are compared.
            const QPoint at = b->mapTo(w, b->rect().center());
            const QRect boxAt(box->mapTo(w, QPoint(0, 0)), box->size());
            if (at.y() >= boxAt.top() && at.y() <= boxAt.bottom() && at.x() > boxAt.right() &&
                (!dots || at.x() < dots->mapTo(w, dots->rect().center()).x()))
                dots = b;
        }
        ASSERT_TRUE(dots);
        auto* grid = panel->findChild<ui::DataGrid*>();
        QLineEdit* find = panel->findChild<QLineEdit*>();
        // The click and the count are wrapped together so that the full number of parties can be a
        // constant, taken before anything is typed.
        const int all = [&] {
            QTest::mouseClick(dots, Qt::LeftButton);
            return grid->visibleRowCount();
        }();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_TRUE(find->hasFocus());
        // No widget is named: the keys go to whatever has the focus, so the text arrives in the
        // search box only if the cursor is really there. The letters are lower case and must match
        // the short code XGSW.
        testing_support::typeAsPerson(QStringLiteral("xg"), 20);
        EXPECT_EQ(find->text().toStdString(), "xg");
        EXPECT_EQ(grid->visibleRowCount(), 1);
        EXPECT_EQ(shownName(grid, s.customer).toStdString(), "曦光书屋");
        panel->hide();

        // The search box still holds xg from before the panel was hidden. Showing it again must
        // empty the box and bring back the full list.
        QTest::mouseClick(dots, Qt::LeftButton);
        EXPECT_TRUE(find->text().isEmpty()) << "each showing starts a fresh search";
        EXPECT_EQ(grid->visibleRowCount(), all);
        testing_support::typeAsPerson(QStringLiteral("yg"), 20);
        EXPECT_EQ(grid->visibleRowCount(), 1);
        EXPECT_EQ(shownName(grid, s.customer).toStdString(), "阳光小学");
        panel->hide();

        // Here the panel is hidden at first. Typing in the party box has to open it and narrow the
        // list by that text, without the picker button.
        box->setFocus();
        box->clear();
        testing_support::typeAsPerson(QStringLiteral("cg"), 20);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(find->text().toStdString(), "cg") << "the search box shows the key the list is filtered by";
        EXPECT_EQ(grid->visibleRowCount(), 1);
        EXPECT_EQ(shownName(grid, s.customer).toStdString(), "辰光书社");
        panel->hide();
        static_cast<QDialog*>(w)->reject();
    }
}

// 添加客户(F8) / 添加供货商(F8) with a search typed that the new party does not match: the
// party just added is the panel's current row, and the slip takes it at once.
TEST_F(DocPartyPanels, APartyJustAddedIsTheOneTaken)
{
    for (const Side& s : sides().mid(0, 2)) {
        SCOPED_TRACE(s.window);
        ui::BaseForm* w = s.open();
        w->formActivate();
        testing_support::showActive(w);
        s.showPanel(w);
        QFrame* panel = s.panel(w);
        auto* grid = panel->findChild<ui::DataGrid*>();
        QLineEdit* find = panel->findChild<QLineEdit*>();
        find->setFocus();
        // The new party will be called 星辰书局, which does not contain 曦, so under this filter it
        // would be hidden.
        testing_support::typeText(find, QStringLiteral("曦"));
        ASSERT_EQ(grid->visibleRowCount(), 1);

        ScriptedHooks script;
        script.expectDialog(s.customer ? QStringLiteral("F_Khgl_Add") : QStringLiteral("F_Ghsgl_Add"), [](QDialog* d) {
            auto* add = static_cast<PartyDialog*>(d);
            add->tname->setText(QStringLiteral("星辰书局"));
            add->saveValue();
            return d->result();
        });
        button(panel, s.customer ? QStringLiteral("添加客户(F8)") : QStringLiteral("添加供货商(F8)"))->click();
        EXPECT_TRUE(script.allDone());
        // The program assigns the number, so it is looked up by name for the comparison further
        // down.
        const QString added = getSqlValue(s.customer ? QStringLiteral("select kh_sn from jxc_khxx where kh_name='星辰书局'")
                                                     : QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_name='星辰书局'"));
        ASSERT_FALSE(added.isEmpty());
        // The panel may close by itself once the party is added, or stay open with the party
        // current. In both cases the document must end up with the new party.
        if (panel->isVisible()) {
            EXPECT_EQ(shownName(grid, s.customer).toStdString(), "星辰书局");
            button(panel, QStringLiteral("确定(F5)"))->click();
        }
        EXPECT_EQ(s.partyBox(w)->text().toStdString(), "星辰书局");
        EXPECT_EQ(chosenSn(s.customer), added);

        // The add window closed without saving: nothing new, nothing taken.
        s.showPanel(w);
        // Taken after the first part, so it holds 星辰书局, and cancelling the second dialog must
        // leave that text as it is.
        const QString box = s.partyBox(w)->text();
        script.expectDialog(s.customer ? QStringLiteral("F_Khgl_Add") : QStringLiteral("F_Ghsgl_Add"),
                            [](QDialog*) { return int(QDialog::Rejected); });
        button(panel, s.customer ? QStringLiteral("添加客户(F8)") : QStringLiteral("添加供货商(F8)"))->click();
        EXPECT_EQ(s.partyBox(w)->text(), box);
        EXPECT_TRUE(script.allDone());
        static_cast<QDialog*>(w)->reject();
    }
}

// The clerk's way: 查找 filtered to 曦, the pending tab's party picker takes another party
// over the same list (the entry panel is left with no current row), then on the entry tab
// F8 adds a party, saved with F5: that party is on the document and the panel closes.
// And on the sales slip, "lm" typed into 客户名称, then F8: the same.
TEST_F(DocPartyPanels, APartyAddedWithF8IsPutOnTheDocument)
{
    // Sends F8 to the widget with the focus, so the caller has to put the cursor in the right
    // place first. The script lives for one call, which ties its allDone check to this one dialog.
    auto addWithKeys = [](bool customer, const QString& name) {
        auto script = std::make_unique<ScriptedHooks>();
        script->expectDialog(customer ? QStringLiteral("F_Khgl_Add") : QStringLiteral("F_Ghsgl_Add"), [name](QDialog* d) {
            static_cast<PartyDialog*>(d)->tname->setText(name);
            // The dialog is saved by its own key and not by calling a method, so the key's path is
            // tested as well.
            QTest::keyClick(d, Qt::Key_F5);
            return d->result();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        EXPECT_TRUE(script->allDone());
    };
    for (const Side& s : sides().mid(0, 2)) {
        SCOPED_TRACE(s.window);
        ui::BaseForm* w = s.open();
        w->formActivate();
        testing_support::showActive(w);
        QFrame* panel = s.panel(w);
        QTabWidget* tabs = tabsOf(panel);
        tabs->setCurrentIndex(0);
        s.showPanel(w);
        auto* grid = panel->findChild<ui::DataGrid*>();
        QLineEdit* find = panel->findChild<QLineEdit*>();
        find->setFocus();
        testing_support::typeText(find, QStringLiteral("曦"));
        ASSERT_EQ(grid->visibleRowCount(), 1);

        auto* pending = w->findChild<docwin::PendingTab*>();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(pending))
                tabs->setCurrentIndex(i);
        pending->showPartyPanel();
        // Clicking a row moves the shared list, and Esc then leaves the picker without confirming.
        // The move alone is enough to leave the entry panel with no current row.
        clickRow(pending->partyGrid, 1);
        QTest::keyClick(pending->partyGrid->view(), Qt::Key_Escape);
        tabs->setCurrentIndex(0);
        QApplication::processEvents();

        // Puts the focus back into the entry panel, where F8 is to be pressed.
        find->setFocus();
        addWithKeys(s.customer, QStringLiteral("新客户丙"));
        const QString added = getSqlValue(s.customer ? QStringLiteral("select kh_sn from jxc_khxx where kh_name='新客户丙'")
                                                     : QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_name='新客户丙'"));
        ASSERT_FALSE(added.isEmpty());
        // Nothing presses 确定 here: adding with F8 must by itself fill the box, set the chosen
        // number and close the panel.
        EXPECT_EQ(s.partyBox(w)->text().toStdString(), "新客户丙");
        EXPECT_EQ(chosenSn(s.customer).toStdString(), added.toStdString());
        EXPECT_FALSE(panel->isVisible());
        static_cast<QDialog*>(w)->reject();
    }

    auto* w = ui::keptForm(F_Spxs);
    w->formActivate();
    testing_support::showActive(w);
    w->tkh()->setFocus();
    // The whole text is selected so that the typed letters replace it instead of being added to a
    // party name left from before.
    w->tkh()->selectAll();
    testing_support::typeAsPerson(QStringLiteral("lm"));
    // The letters lm fit none of the three short codes inserted in SetUp, yet the panel must stay
    // open so that F8 can add the party looked for.
    ASSERT_TRUE(w->khPanel()->isVisible());
    addWithKeys(true, QStringLiteral("李明书社"));
    EXPECT_EQ(w->tkh()->text().toStdString(), "李明书社");
    EXPECT_EQ(selKhSn, getSqlValue(QStringLiteral("select kh_sn from jxc_khxx where kh_name='李明书社'")));
    EXPECT_FALSE(w->khPanel()->isVisible());
    static_cast<QDialog*>(w)->reject();
}

// A pending document whose party, warehouse and staff member were deleted after it was
// saved (their lists allow it while nothing is audited) stays on its pending list, so
// it can still be audited, changed or deleted.
TEST_F(DocPartyPanels, PendingListsKeepADocumentWhoseMasterRowsWent)
{
    // The number 999999 stands for a party, warehouse and staff member without a row in their
    // tables. The status 0 makes each document a pending one.
    const struct {
        const char* window;
        const char* insert;
    } docs[] = {
        {"TF_Spxs", "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_status,ls_dhbz) "
                    "values ('XS99010110001','999999','999999','999999','2099-01-01',0,0)"},
        {"TF_Cgjh", "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,u_sn,j_jhrq,j_status,j_dhbz) "
                    "values ('JH99010110001','999999','999999','999999','2099-01-01',0,0)"},
        {"TF_Xsth", "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,u_sn,th_xsrq,th_status) "
                    "values ('XT99010110001','999999','999999','999999','2099-01-01',0)"},
        {"TF_Cgth", "insert into jxc_thd (gl_djh,ghs_sn,ck_sn,u_sn,th_thrq,th_status) "
                    "values ('TH99010110001','999999','999999','999999','2099-01-01',0)"},
        {"TF_Spck", "insert into jxc_ckd (gl_djh,kh_sn,ck_sn,u_sn,ck_rq,ck_status) "
                    "values ('CK99010110001','999999','999999','999999','2099-01-01',0)"},
        {"TF_Cgrk", "insert into jxc_rkd (gl_djh,ghs_sn,ck_sn,u_sn,rk_rq,rk_status) "
                    "values ('RK99010110001','999999','999999','999999','2099-01-01',0)"},
    };
    const QList<Side> all = sides();
    for (const auto& d : docs) {
        SCOPED_TRACE(d.window);
        execSql(QString::fromUtf8(d.insert));
        // Dereferenced directly, so every window named in the table above needs an entry of the
        // same name in sides().
        const Side& s = *std::find_if(all.begin(), all.end(), [&](const Side& x) { return qstrcmp(x.window, d.window) == 0; });
        ui::BaseForm* w = s.open();
        w->formActivate();
        auto* pending = w->findChild<docwin::PendingTab*>();
        ASSERT_TRUE(pending);
        // An old party filter in the kept window would hide the document for another reason than
        // the one tested.
        pending->tPartyName->clear();
        pending->search();
        db::DataSet& list = *pending->listGrid->dataSet();
        // Cuts the number out of the insert itself: the text after the first "values ('", limited
        // to 13 characters, two letters and eleven digits as in XS99010110001.
        const QString number = QString::fromUtf8(d.insert).section(QStringLiteral("values ('"), 1).left(13);
        // The purchase table calls its document number j_sn; the lists without that field use
        // gl_djh.
        const int numberCol = list.fieldIndex(list.hasField(QStringLiteral("j_sn")) ? QStringLiteral("j_sn") : QStringLiteral("gl_djh"));
        bool listed = false;
        // Goes through the rows of the data set, so the result does not depend on what the grid
        // shows.
        for (int r = 0; r < list.rowCount(); ++r)
            listed = listed || list.cellText(r, numberCol) == number;
        EXPECT_TRUE(listed) << number.toStdString();
        static_cast<QDialog*>(w)->reject();
    }
}

// The staff picker of a document hands over the person its grid shows as current, or
// nobody (the document keeps its own) when the staff list was re-read elsewhere on a
// person the typed search hides; a person just added shows as the current row and is
// the one taken.
TEST_F(DocPartyPanels, StaffPickerTakesThePersonItShowsOrNobody)
{
    // The staff already present get u_xs set to 1, like the two added next.
    execSql(QStringLiteral("update jxc_user set u_xs=1"));
    execSql(QStringLiteral("insert into jxc_user (u_sn,u_name,u_jm,u_xs,u_cg,u_kc) values ('100002','星光','XG',1,1,1),"
                           "('100003','晨曦','CX',1,1,1)"));
    TF_Spxs* doc = ui::keptForm(F_Spxs);
    doc->formActivate();
    // The document starts on 晨曦, so taking 星光 by mistake would be visible in its box.
    ASSERT_TRUE(doc->comUser()->selectText(QStringLiteral("晨曦")));

    // Tells the staff picker which document it works for, and is set before the picker is
    // activated.
    openFrom = QStringLiteral("xs");
    TF_User2* picker = ui::keptForm(F_User2);
    picker->formActivate();
    testing_support::showActive(picker);
    picker->tkey->setFocus();
    testing_support::typeText(picker->tkey, QStringLiteral("晨曦"));
    ASSERT_EQ(picker->grid->visibleRowCount(), 1);

    // The staff list re-reads the same list and is left on 星光.
    TF_User* list = ui::keptForm(F_User);
    list->formActivate();
    // The loop does not stop at the match, which is harmless as one person has this name. The
    // click leaves the shared staff list on 星光, hidden by the picker's filter.
    for (int v = 0; v < list->grid->visibleRowCount(); ++v)
        if (list->grid->dataSet()->cellText(list->grid->sourceRow(v), list->grid->dataSet()->fieldIndex(QStringLiteral("u_name"))) ==
            QStringLiteral("星光"))
            clickRow(list->grid, v);
    static_cast<QDialog*>(list)->reject();
    QApplication::processEvents();
    // The picker still shows 晨曦, but not as current, because the list now stands on somebody else.
    ASSERT_FALSE(picker->grid->view()->currentIndex().isValid());
    const QString before = doc->comUser()->currentText();
    picker->btnOKClick();
    EXPECT_EQ(doc->comUser()->currentText().toStdString(), before.toStdString()) << "nobody shown selected, nobody taken";

    // Added while the search hides the new person.
    picker->formActivate();
    testing_support::showActive(picker);
    // The same filter is typed again. 新店员 does not match it, so the picker has to bring the person
    // into view in spite of the search.
    picker->tkey->setFocus();
    testing_support::typeText(picker->tkey, QStringLiteral("晨曦"));
    ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_User_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_User_Add*>(d);
        a->tname->setText(QStringLiteral("新店员"));
        a->btnOkClick();
        return a->result();
    });
    picker->btnAddClick();
    EXPECT_TRUE(script.allDone());
    // Read from the view and not from the data set, since what counts is the row the operator sees
    // marked.
    const QModelIndex cur = picker->grid->view()->currentIndex();
    ASSERT_TRUE(cur.isValid());
    db::DataSet& users = *picker->grid->dataSet();
    EXPECT_EQ(users.cellText(picker->grid->sourceRow(cur.row()), users.fieldIndex(QStringLiteral("u_name"))).toStdString(),
              "新店员");
    picker->btnOKClick();
    EXPECT_EQ(doc->comUser()->currentText().toStdString(), "新店员");
    static_cast<QDialog*>(doc)->reject();
}

// Other pickers over the shared customer list: the loan's customer picker and the slip's
// pending-tab filter take the row their grid shows as current, or nothing, after the
// list was re-read elsewhere on a customer their typed text hides.
TEST_F(DocPartyPanels, OtherPartyPickersTakeTheRowTheyShowOrNothing)
{
    TF_Spxs* slip = ui::keptForm(F_Spxs);
    slip->formActivate();
    testing_support::showActive(slip);
    auto* pending = slip->findChild<docwin::PendingTab*>();
    QTabWidget* tabs = tabsOf(slip->khPanel());
    // Opens the page holding the pending tab, so that its party box can take the focus.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(pending))
            tabs->setCurrentIndex(i);
    pending->tPartyName->setFocus();
    testing_support::typeText(pending->tPartyName, QStringLiteral("曦"));
    ASSERT_EQ(pending->partyGrid->visibleRowCount(), 1);

    // The slip's own customer panel modifies 阳光小学: the list is read again on it.
    tabs->setCurrentIndex(0);
    slip->showKhPanel();
    ui::DataGrid* entry = slip->khGrid();
    // Makes 阳光小学 current in the entry panel, the party that the pending tab's filter 曦 hides.
    for (int v = 0; v < entry->visibleRowCount(); ++v)
        if (entry->dataSet()->cellText(entry->sourceRow(v), entry->dataSet()->fieldIndex(QStringLiteral("kh_name"))) ==
            QStringLiteral("阳光小学"))
            entry->setCurrentViewRow(v);
    ScriptedHooks script;
    // Even though the dialog is cancelled, the list is read again and left on 阳光小学.
    script.expectDialog(QStringLiteral("F_Khgl_Modi"), [](QDialog*) { return int(QDialog::Rejected); });
    slip->btnKhModi()->click();
    EXPECT_TRUE(script.allDone());
    QApplication::processEvents();
    EXPECT_FALSE(pending->partyGrid->view()->currentIndex().isValid());
    pending->partyPanelOk();
    // The box keeps the typed key: had a party been taken, its full name would stand here.
    EXPECT_EQ(pending->tPartyName->text().toStdString(), "曦") << "nothing shown selected, nothing taken";
    static_cast<QDialog*>(slip)->reject();

    // The loan's picker filtered to 曦光书屋; the slip's pending picker then takes 阳光小学.
    TF_Khjhgl* loan = ui::keptForm(F_Khjhgl);
    loan->formActivate();
    testing_support::showActive(loan);
    loan->tkh->setFocus();
    loan->tkh->selectAll();
    testing_support::typeText(loan->tkh, QStringLiteral("曦"));
    ASSERT_EQ(loan->RzPanelKh->grid()->visibleRowCount(), 1);
    // Emptied so that a number written by either picker would show. The pending tab's picker only
    // fills its own filter box, so the number must still be empty after both confirmations.
    selKhSn.clear();
    // The slip has been closed, but its pending tab can still be used: the window is kept and
    // works over the same customer list.
    pending->showPartyPanel();
    for (int v = 0; v < pending->partyGrid->visibleRowCount(); ++v)
        if (pending->partyGrid->dataSet()->cellText(pending->partyGrid->sourceRow(v),
                                                    pending->partyGrid->dataSet()->fieldIndex(QStringLiteral("kh_name"))) ==
            QStringLiteral("阳光小学"))
            pending->partyGrid->setCurrentViewRow(v);
    pending->partyPanelOk();
    QApplication::processEvents();
    // The loan's picker is filtered to 曦光书屋 while the list is on 阳光小学, so it has no current row to
    // give.
    EXPECT_FALSE(loan->RzPanelKh->grid()->view()->currentIndex().isValid());
    loan->btnKhOKClick();
    EXPECT_TRUE(selKhSn.isEmpty());
    EXPECT_EQ(loan->tkh->text().toStdString(), "曦");
    // With the row clicked, the same confirmation takes the customer and replaces the typed key
    // with the full name.
    clickRow(loan->RzPanelKh->grid(), 0);
    loan->btnKhOKClick();
    EXPECT_EQ(selKhSn, QStringLiteral("100003"));
    EXPECT_EQ(loan->tkh->text().toStdString(), "曦光书屋");
    static_cast<QDialog*>(loan)->reject();
}

} // namespace
