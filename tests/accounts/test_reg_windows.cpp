/*
 * Drives the registration windows for receivables, payables, collections and payments through
 * their button handlers and checks what reaches the database. Tests open a window with open(),
 * script its dialogs and questions on a ScriptedHooks before the click that raises them, and read
 * the outcome back with val(), rec() and cur(). A saved registration sits in jxc_ysyfk_dj; an
 * audit carries it into the ledger jxc_ysyfk, the party's balance and, for money paid or
 * collected, the journal jxc_xjyh, and an un-audit takes that back. Login role, settings and
 * picked party are program-wide variables that the tests set or read directly.
 */
#include "money_fixture.h"
#include "../support/grid_find.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "accounts/regs_entry.h"
#include "accounts/skfk_post.h"
#include "accounts/tf_yfkdj.h"
#include "accounts/tf_yfkfk.h"
#include "accounts/tf_yskdj.h"
#include "accounts/tf_ysksk.h"
#include "accounts/windows.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QTableView>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using money_test::MoneyTest;
using testing_support::ScriptedHooks;

namespace {

QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }

// Helpers shared by the tests: open() readies a window, enter() scripts its entry dialog, and
// cur() reads the list while rec() and val() read the database, so a test can tell a stale list
// from the stored state.
class RegWindows : public MoneyTest {
protected:
    void SetUp() override
    {
        MoneyTest::SetUp();
        loginRSn = "100001";   // the administrator role holds every right
    }

    // Shows the window as its opener does (activation) and picks party "100001".
    template <class W>
    static W* open(W*& slot, bool pick = true)
    {
        // Activation comes first, since it drops a party picked at an earlier showing.
        W* w = ui::keptForm(slot);
        w->formActivate();
        if (pick) {
            // This text occurs in the names of both customer and supplier 100001, so one helper
            // serves the four windows.
            w->partyBox()->setText("普通");
            w->pickerFilter();
            w->btnPickerOKClick();
        }
        return w;
    }

    // Scripts the entry dialog: amount, date ("" keeps it), note, then save.
    static void enter(ScriptedHooks& h, const QString& dialog, double amount, const QString& date = {},
                      const QString& note = "n", std::function<void(RegEntryForm*)> more = {})
    {
        // The lambda runs only when a later click opens the dialog, after enter() has returned, so
        // it copies its captures.
        h.expectDialog(dialog, [=](QDialog* d) {
            auto* f = static_cast<RegEntryForm*>(d);
            f->tgsj()->setValue(amount);
            if (!date.isEmpty())
                f->dateCg()->setText(date);
            f->tnote()->setText(note);
            // The extra step runs last, so it can override what was filled in above; an empty
            // std::function must not be called.
            if (more)
                more(f);
            return f->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    // The first row of a query, its fields as the program reads them, joined by "|".
    static QString rec(const QString& sql, const Params& p = {}) { return money_test::rec(sql, p); }

    static QString cur(RegListForm* w, const char* field) { return w->list().fieldByName(field).asString(); }
    static QString khLwje() { return val("select kh_lwje from jxc_khxx where kh_sn='100001'"); }
};

// Receivable: enter, save, audit later, refusals while audited, un-audit, delete.
TEST_F(RegWindows, ReceivableRoundTrip)
{
    auto* w = open(F_Yskdj);
    EXPECT_EQ(w->windowTitle(), "应收款登记");
    EXPECT_EQ(selKhSn, "100001");
    EXPECT_TRUE(w->checkButton()->isEnabled());
    {
        ScriptedHooks h;
        // The blanks around the note must be gone once it is stored.
        enter(h, "TF_Yskdj_Sele", 1234.5, {}, "  first  ");
        w->btn_AddClick();
    }
    EXPECT_TRUE(editMode.isEmpty());
    ASSERT_EQ(w->list().recordCount(), 1);
    const QString djh = cur(w, "gl_djh");
    // The number is the kind's prefix, the date as yyMMdd and a counter that starts at 10001: the
    // first receivable of 2026-01-02 is YS26010210001.
    EXPECT_EQ(djh, "YS" + QDate::currentDate().toString("yyMMdd") + "10001");
    EXPECT_EQ(rec("select k_fkfs,k_yfje,k_sfje,k_flag,k_type,k_djtxt,k_note,k_check,u_sn,a_name,k_ghskh,k_rq from jxc_ysyfk_dj"),
              "应收款|1234.5|0|1|kh|增加应收款|first|False|100001|admin|100001|" + today());
    EXPECT_EQ(val("select count(*) from jxc_ysyfk"), "0");
    EXPECT_EQ(w->grid()->footerText("gl_djh"), "记录数：1");
    // 应收金额 in the money format of the lists, "￥,0.00"
    QAbstractItemModel* shown = w->grid()->view()->model();
    const int amountCol = testing_support::captionedColumn(shown, QStringLiteral("应收金额"));
    // Stops the test here, as a column of -1 has no cell to read below.
    ASSERT_GE(amountCol, 0);
    EXPECT_EQ(shown->index(0, amountCol).data().toString().toStdString(), "￥1,234.50");

    {
        ScriptedHooks h;
        h.answerYes("您确定要审核该应收款信息吗！");
        w->btn_CheckClick();
    }
    EXPECT_EQ(cur(w, "k_check"), "True");
    EXPECT_EQ(val("select k_ljje from jxc_ysyfk where gl_djh=?1", {{QString(), djh}}), "1234.5");
    EXPECT_EQ(khLwje(), "1234.5");
    {
        ScriptedHooks h;
        // The two refusals are scripted in the order of the clicks; the audit click has none, as
        // it must stay silent.
        h.expectMessage("该单据已审核，不能修改！", ui::Ok, true).expectMessage("该单据已审核，不能删除！", ui::Ok, true);
        w->btn_ModiClick();
        w->btn_DeleClick();
        w->btn_CheckClick();   // an audited row is left alone
    }
    // Called by hand because no menu is popped up here; it sets the entries from the current row.
    w->updatePopupMenu();
    EXPECT_EQ(w->popupCheck()->text(), "取消审核(&Z)");
    EXPECT_FALSE(w->popupModi()->isEnabled());
    {
        ScriptedHooks h;
        // Declining first shows that the question alone changes nothing: the second click still
        // finds the row audited and asks again.
        h.answerNo("您确定要取消审核该应收款信息吗！");
        w->popupCheckClick();
        h.answerYes("您确定要取消审核该应收款信息吗！");
        w->popupCheckClick();
    }
    EXPECT_EQ(cur(w, "k_check"), "False");
    EXPECT_EQ(val("select k_checker||k_chkrq from jxc_ysyfk_dj"), "");
    EXPECT_EQ(val("select count(*) from jxc_ysyfk"), "0");
    EXPECT_EQ(khLwje(), "0");
    {
        ScriptedHooks h;
        h.answerNo("您确定要删除该应收款信息吗！").answerYes("您确定要删除该应收款信息吗！");
        w->btn_DeleClick();
        EXPECT_EQ(w->list().recordCount(), 1);
        w->btn_DeleClick();
    }
    EXPECT_EQ(w->list().recordCount(), 0);
    // Three lines only: neither a declined question nor the delete writes to the log.
    EXPECT_EQ(logLines(), (QStringList{"增加应收款，客户：普通客户，金额：1234.5", "审核应收款，客户：普通客户，金额：1234.5",
                                      "取消审核应收款，客户：普通客户，金额：1234.5"}));
}

// Refusals of every kind before anything is written.
TEST_F(RegWindows, RefusalsOfEachKind)
{
    const struct {
        // Returns the common base, which lets one loop run four window classes; the flag says
        // whether a party is picked.
        std::function<RegListForm*(bool)> open;
        const char* dialog;
        const char* noParty;
        const char* zero;
    } cases[] = {
        {[](bool p) { return open(F_Yskdj, p); }, "TF_Yskdj_Sele", "请选择客户！", "应收款不能为0！"},
        {[](bool p) { return open(F_Yfkdj, p); }, "TF_Yfkdj_Sele", "请选择供货商！", "应付款不能为0！"},
        {[](bool p) { return open(F_Ysksk, p); }, "TF_Ysksk_Sele", "请选择客户！", "收款不能为0！"},
        {[](bool p) { return open(F_Yfkfk, p); }, "TF_Yfkfk_Sele", "请选择供货商！", "付款不能为0！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // A party picked before the window was last shown does not count.
        RegListForm* w = c.open(true);
        w = c.open(false);
        ScriptedHooks h;
        h.expectMessage(c.noParty, ui::Ok, true);
        w->btn_AddClick();
        w = c.open(true);
        // The dialog does open; the refusal comes from its save, so enter() ends it as rejected.
        enter(h, c.dialog, 0);
        h.expectMessage(c.zero, ui::Ok, true);
        w->btn_AddClick();
        // The amount is valid here, so the missing handler is the only thing left to refuse.
        enter(h, c.dialog, 5, {}, "n", [](RegEntryForm* f) { f->comUser()->setCurrentIndex(-1); });
        h.expectMessage("经办人不能为空！", ui::Ok, true);
        w->btn_AddClick();
        EXPECT_TRUE(editMode.isEmpty());
    }
    EXPECT_EQ(val("select count(*) from jxc_ysyfk_dj"), "0");
    EXPECT_TRUE(logLines().isEmpty());
}

// Audit at save: a collection inside the list is audited at once, without the audit
// right; one dated before the period stays pending. Un-audit restores the books.
TEST_F(RegWindows, CollectionAuditAtSaveAndUnaudit)
{
    // With csShdj at "1" saving also audits; the role nobody holds no audit right, as the disabled
    // button below shows.
    csShdj = "1";
    loginRSn = "nobody";
    // Starting from zero makes the journal's running balances exact: 30 after the first
    // collection, 130 after the second.
    execSql("update jxc_yhzh set yh_zje=0");
    // An earlier ledger row and journal row that the collection re-threads past.
    registration("SK00000000001", "SK", "2010-01-01", 30, "工行帐号");
    ASSERT_TRUE(checkSkd("SK00000000001"));
    auto* w = open(F_Ysksk);
    EXPECT_FALSE(w->checkButton()->isEnabled());
    auto ledgers = [] { return rows("jxc_ysyfk") + rows("jxc_xjyh") + QStringList{khLwje()}; };
    // Taken with the 30 posted and before the 100 is entered, so it is the state an un-audit has
    // to bring back exactly.
    const QStringList before = ledgers();
    {
        ScriptedHooks h;
        enter(h, "TF_Ysksk_Sele", 100, {}, "n", [](RegEntryForm* f) { f->comYhzh()->selectText("工行帐号"); });
        w->btn_AddClick();
        enter(h, "TF_Ysksk_Sele", 7, "2011-05-06");
        w->btn_AddClick();
    }
    // Two were saved, but the one dated 2011-05-06 lies before the list's period.
    ASSERT_EQ(w->list().recordCount(), 1);
    const QString djh = cur(w, "gl_djh");
    EXPECT_EQ(cur(w, "k_check"), "True");
    EXPECT_EQ(cur(w, "k_fkfs"), "工行帐号");
    EXPECT_EQ(val("select k_check from jxc_ysyfk_dj where k_rq='2011-05-06'"), "False");
    // The number follows the registration's own date, not today.
    EXPECT_EQ(val("select gl_djh from jxc_ysyfk_dj where k_rq='2011-05-06'"), "SK11050610001");
    // 30 and 100 collected lower the customer's balance to -130; the pending 7 does not count.
    EXPECT_EQ(khLwje(), "-130");
    EXPECT_EQ(rec("select xj_dlx,xj_je,xj_ljje,xj_kmmc,xj_chk from jxc_xjyh where gl_djh=?1",
                  {{QString(), djh}}),
              "收款单|100|130|工行帐号|1");
    EXPECT_EQ(w->grid()->footerText("gl_djh"), "记录数：1");

    // Un-audit through the pop-up is only possible with the right; the handler asks first.
    loginRSn = "100001";
    {
        ScriptedHooks h;
        h.answerYes("您确定要取消审核该收款信息吗！");
        w->unCheck();
    }
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh=?1", {{QString(), djh}}), "0");
    EXPECT_EQ(ledgers(), before);
    {
        ScriptedHooks h;
        h.answerYes("您确定要审核该收款信息吗！");
        w->btn_CheckClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh=?1", {{QString(), djh}}), "1");
    EXPECT_EQ(khLwje(), "-130");
    const QStringList log = logLines();
    EXPECT_TRUE(log.contains("增加收款，客户：普通客户，金额：100"));
    EXPECT_TRUE(log.contains("取消审核收款，单据号：" + djh + "，客户：普通客户，金额：100"));
}

// 增加应收款, 增加收款 and 增加付款 walked with the keyboard: Return alone presses no
// button and saves nothing, an amount typed key by key is taken whole, F5 saves it.
TEST_F(RegWindows, ReturnSavesNothingAndAnAmountTypedIsTakenWhole)
{
    const struct {
        const char* name;
        std::function<RegListForm*()> open;
    } kinds[] = {
        {"应收款登记", [] { return open(F_Yskdj); }},
        {"收款登记", [] { return open(F_Ysksk); }},
        {"付款登记", [] { return open(F_Yfkfk); }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        RegListForm* w = k.open();
        const QString dialog = w->kind().dialogName;
        const auto saved = [] { return val("select count(*) from jxc_ysyfk_dj"); };
        const QString before = saved();
        ScriptedHooks h;
        // Capturing by reference works only because the dialog runs inside btn_AddClick below,
        // while these locals still exist.
        h.expectDialog(dialog, [&](QDialog* d) {
            auto* f = static_cast<RegEntryForm*>(d);
            // Typed keys go to the focused widget, so the dialog must be shown and active first.
            testing_support::showActive(f);
            f->tgsj()->setFocus();
            f->tgsj()->selectAll();
            testing_support::typeAsPerson(QStringLiteral("5"), 60);
            // A default button taking any of these would close the dialog or save the 5.
            for (int i = 0; i < 12; ++i)
                testing_support::typeAsPerson(QStringLiteral("\r"), 0);
            EXPECT_TRUE(f->isVisible()) << "Return alone saves nothing";
            EXPECT_EQ(saved(), before);
            f->tgsj()->setFocus();
            f->tgsj()->selectAll();
            testing_support::typeAsPerson(QStringLiteral("1234567.89"), 60);
            EXPECT_DOUBLE_EQ(f->tgsj()->value(), 1234567.89);
            // Sent to whatever has the focus, so F5 has to work from inside the amount field.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            return int(f->result());
        });
        w->btn_AddClick();
        EXPECT_TRUE(h.allDone());
        // The amount column differs by kind, k_yfje for receivables and k_sfje for money moved;
        // the highest id is the row just saved, since earlier rounds leave theirs.
        EXPECT_EQ(val("select " + w->kind().amountField + " from jxc_ysyfk_dj order by id desc limit 1"), "1234567.89");
    }
}

// Payment: money out of the account, modify keeps its number and may lose a renamed
// account, delete writes no line.
TEST_F(RegWindows, PaymentModifyAndPost)
{
    auto* w = open(F_Yfkfk);
    EXPECT_EQ(w->partyBox()->objectName(), "tkey");
    {
        ScriptedHooks h;
        enter(h, "TF_Yfkfk_Sele", 80, {}, "pay", [](RegEntryForm* f) { f->comYhzh()->selectText("建行帐号"); });
        w->btn_AddClick();
    }
    const QString djh = cur(w, "gl_djh");
    // Renamed straight in the table, so the registration keeps a name the account box no longer
    // offers; that is why the box opens with nothing selected.
    execSql("update jxc_yhzh set yh_name='建设银行' where yh_name='建行帐号'");
    {
        ScriptedHooks h;
        h.expectDialog("TF_Yfkfk_Sele", [&](QDialog* d) {
            auto* f = static_cast<RegEntryForm*>(d);
            EXPECT_EQ(f->windowTitle(), "修改付款");
            EXPECT_EQ(f->comYhzh()->currentIndex(), -1);
            EXPECT_EQ(f->tgsj()->value(), 80);
            f->dateCg()->setText(QDate::currentDate().addDays(-1).toString("yyyy-MM-dd"));
            // The dialog shows another number for the new date, yet the stored row must keep its
            // first one.
            EXPECT_NE(f->gldjh()->text(), djh);
            f->tgsj()->setValue(90);
            return f->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        w->btn_ModiClick();
    }
    // The empty field between the bars is the account, lost because none was selected at save.
    EXPECT_EQ(rec("select gl_djh,k_sfje,k_fkfs,k_rq from jxc_ysyfk_dj"),
              djh + "|90||" + QDate::currentDate().addDays(-1).toString("yyyy-MM-dd"));
    execSql("update jxc_ysyfk_dj set k_fkfs='现金'");
    w->btnSearch1Click();
    {
        ScriptedHooks h;
        h.answerYes("您确定要审核该付款信息吗！");
        w->btn_CheckClick();
    }
    // Money paid out is posted as a negative amount, and the supplier's balance ends at the same
    // -90.
    EXPECT_EQ(rec("select xj_dlx,xj_je,ghs_name from jxc_xjyh where gl_djh=?1", {{QString(), djh}}), "付款单|-90|普通供货商");
    EXPECT_EQ(val("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'"), "-90");
    {
        ScriptedHooks h;
        // Un-audit comes first, since an audited row refuses the delete.
        h.answerYes("您确定要取消审核该付款信息吗！").answerYes("您确定要删除该付款信息吗！");
        w->unCheck();
        w->btn_DeleClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_ysyfk_dj"), "0");
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh like 'FK%'"), "0");
    EXPECT_EQ(logLines(), (QStringList{"增加付款，供货商：普通供货商，金额：80", "修改付款，供货商：普通供货商，金额：90",
                                      "审核付款，供货商：普通供货商，金额：90", "取消审核付款，供货商：普通供货商，金额：90"}));
}

// A list out of date must not let an audited registration be changed or deleted, and
// an un-audit of one already pending only refreshes.
TEST_F(RegWindows, StaleListDoesNotTouchAuditedRows)
{
    auto* w = open(F_Yfkdj);
    {
        ScriptedHooks h;
        // A negative amount is accepted; only 0 is refused.
        enter(h, "TF_Yfkdj_Sele", -20);
        w->btn_AddClick();
    }
    const QString djh = cur(w, "gl_djh");
    ASSERT_TRUE(checkYfkdj(djh));   // audited elsewhere; the list still shows it pending
    {
        ScriptedHooks h;
        // The list says pending, so these refusals can only come from the stored state.
        h.expectMessage("该单据已审核，不能修改！", ui::Ok, true).expectMessage("该单据已审核，不能删除！", ui::Ok, true);
        w->btn_ModiClick();
        w->btn_DeleClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_ysyfk_dj"), "1");
    EXPECT_EQ(val("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'"), "-20");

    // Refreshed while audited, so that the un-audit behind its back leaves the list out of date
    // the other way round.
    w->btnSearch1Click();
    ASSERT_TRUE(unCheckYfkdj(djh));   // un-audited elsewhere; the list shows it audited
    {
        ScriptedHooks h;   // no question: the stored state is read first
        w->unCheck();
    }
    EXPECT_EQ(cur(w, "k_check"), "False");
    EXPECT_EQ(logLines(), (QStringList{"增加未审核应付款，供货商：普通供货商，金额：-20", "审核应付款，供货商：普通供货商，金额：-20",
                                      "取消审核应付款，供货商：普通供货商，金额：-20"}));
}

// Filters: the party box filters by the party last picked, the keyword by number or
// note; the collection window keeps its keyword from the last showing.
TEST_F(RegWindows, SearchFilters)
{
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid) values ('100002','书友会','SYH',0)");
    registration("SK26010110001", "SK", today(), 5);
    registration("SK26010110002", "SK", today(), 6);
    // Moves the second registration to the new customer, so that each party owns one.
    execSql("update jxc_ysyfk_dj set k_ghskh='100002' where gl_djh='SK26010110002'");
    auto* w = open(F_Ysksk, false);
    EXPECT_EQ(w->list().recordCount(), 2);
    w->partyBox()->setText("syh");
    w->pickerFilter();
    EXPECT_EQ(w->pickerGrid()->visibleRowCount(), 1);
    w->btnPickerOKClick();
    EXPECT_EQ(selKhSn, "100002");
    EXPECT_EQ(w->partyBox()->text(), "书友会");
    ASSERT_EQ(w->list().recordCount(), 1);
    EXPECT_EQ(cur(w, "gl_djh"), "SK26010110002");
    w->partyBox()->setText("anything");   // the text itself does not filter
    w->btnSearch1Click();
    EXPECT_EQ(w->list().recordCount(), 1);

    // Matches despite the blanks at both ends, which therefore have to be trimmed.
    w->keyBox()->setText(" note SK26010110002 ");   // the note as well as the number
    w->partyBox()->clear();
    w->btnSearch1Click();
    ASSERT_EQ(w->list().recordCount(), 1);
    EXPECT_EQ(cur(w, "gl_djh"), "SK26010110002");
    // SK26010110001 contains 10001 and SK26010110002 does not. The row found belongs to customer
    // 100001, so clearing the box has also lifted the party filter.
    w->keyBox()->setText("10001");
    w->btnSearch1Click();
    EXPECT_EQ(w->list().recordCount(), 1);
    w->formActivate();
    EXPECT_EQ(w->keyBox()->text(), "10001");
    EXPECT_EQ(w->list().recordCount(), 1);

    auto* r = open(F_Yskdj, false);
    r->keyBox()->setText("x");
    r->formActivate();
    // Unlike the collection window, this one starts with an empty keyword at each activation.
    EXPECT_TRUE(r->keyBox()->text().isEmpty());

    // Both rows are dated today, so this day takes in neither.
    w->setPeriodPreset(2);   // 前天
    EXPECT_EQ(w->list().recordCount(), 0);
    w->setPeriodPreset(7);
    EXPECT_EQ(w->date1()->text(), "2010-01-01");
    EXPECT_EQ(w->list().recordCount(), 1);
}

TEST_F(RegWindows, RegisteredUnderTheNavigationNames)
{
    registerAccountsWindows();
    for (const char* name : {"TF_Yskdj", "TF_Yfkdj", "TF_Ysksk", "TF_Yfkfk", "TF_Yskgl", "TF_Yfkgl"})
        EXPECT_TRUE(ui::isWindowRegistered(name)) << name;
    auto* w = open(F_Ysksk);
    registration("SK26010110003", "SK", today(), 12.5, "工行帐号");
    w->btnSearch1Click();
    w->resize(1000, 520);
    testing_support::saveScreenshot(w, "tf_ysksk");
    {
        ScriptedHooks h;
        enter(h, "TF_Ysksk_Sele", 3, {}, "n", [](RegEntryForm* f) { testing_support::saveScreenshot(f, "tf_ysksk_sele"); });
        w->btn_AddClick();
        // Newest first as the statement orders them, not sorted by the number.
        ASSERT_EQ(w->grid()->visibleRowCount(), 2);
        // Row 0 of the grid being row 0 of the list means the grid applied no sort of its own.
        EXPECT_EQ(w->grid()->sourceRow(0), 0);
        // The registration entered last comes first, ahead of SK26010110003.
        EXPECT_EQ(w->list().cellText(0, w->list().fieldIndex("gl_djh")), "SK" + QDate::currentDate().toString("yyMMdd") + "10001");
        h.expectDialog("TF_Preview", [](QDialog* d) {
            testing_support::saveScreenshot(d, "tf_ysksk_print");
            return int(QDialog::Rejected);
        });
        w->btn_PrinClick();
    }
}

} // namespace
