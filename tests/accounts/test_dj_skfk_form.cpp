// Collecting and paying against one document from the account lists, through the
// real collect and pay dialogs.
#include "money_fixture.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"
#include "../support/key_entry.h"
#include "accounts/regs_list.h"
#include "accounts/tf_yfkfk.h"
#include "accounts/tf_yfkgl.h"
#include "accounts/tf_yfkgl_fk.h"
#include "accounts/tf_ysksk.h"
#include "accounts/tf_yskgl.h"
#include "accounts/tf_yskgl_sk.h"
#include "accounts/wlzw_windows.h"
#include "foundation/balances.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using money_test::MoneyTest;
using testing_support::ScriptedHooks;

namespace {

// Keys typed into a widget as the operator types them.
void typeKey(QWidget* w, int key, const QString& text = QString())
{
    // The events go straight to the widget, whichever one has the focus. sendEvent delivers at
    // once and does not take ownership, so events on the stack are fine; postEvent would need them
    // on the heap.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}
// Qt's key codes for letters, digits and the point equal the Unicode values of the upper-case
// characters, so the code is computed and the text carries the character itself: a is sent as
// Key_A with the text a.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text)
        typeKey(w, c.toUpper().unicode(), QString(c));
}

// The caption a form row shows beside its box.
QString rowCaption(QWidget* box)
{
    // A window may hold several form layouts. labelForField gives null for a box that is not in
    // the layout asked, and the cast passes null on, so the search simply goes to the next one.
    for (auto* form : box->window()->findChildren<QFormLayout*>())
        if (auto* l = qobject_cast<QLabel*>(form->labelForField(box)))
            return l->text();
    // A box without a caption gives empty text, so the comparison in the test fails instead of a
    // null label being read.
    return {};
}

// The digits after the prefix agree with the dates SetUp gives the documents: 160308 for the slip,
// 160309 and 160310 for the receipts.
const QString XS = QStringLiteral("XS16030810001");
const QString CJ = QStringLiteral("CJ16030910001");
const QString CJ2 = QStringLiteral("CJ16031010001");

// March 2016 of a small shop. Customer 100001 owes 120 from February and bought a
// slip of 500 on 8 March paying 200 on it (balance 420). Supplier 100001 is owed 700
// for a receipt of 9 March and 90 for one of 10 March (balance 790).
class DjMoneyDialogs : public MoneyTest {
protected:
    // Documents and ledger rows are written separately and have to agree, because the dialogs show
    // figures from both: the amount due from the document, the balance from the ledger. csShdj is
    // not set here; a test that wants the audit on save sets it itself.
    void SetUp() override
    {
        MoneyTest::SetUp();
        loginRSn = QStringLiteral("100001");
        loginASn = QStringLiteral("100001");
        csCgyh = QStringLiteral("0");
        // Cleared so that the payment test can tell that the dialog filled it.
        selGhsSn.clear();
        registerWlzwWindows();
        // A second employee, so that the slip's salesperson differs from the other rows' 100001
        // and the dialog's choice of handler can be told from a default.
        execSql("insert into jxc_user (u_sn,u_name) values ('100002','小王')");
        execSql("insert into jxc_lsxsd (gl_djh,kh_sn,u_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,ls_hkje,ls_yhje,ls_kmmc,ls_note,"
                "ls_status) values (?1,'100001','100002','100001','2016-03-08',500,200,0,0,'工行帐号','old',1)",
                {{QString(), XS}});
        // The second receipt has NULL as its paid amount, so it also covers a first payment into
        // an empty column.
        execSql("insert into jxc_jhd (j_sn,ghs_sn,u_sn,ck_sn,j_jhrq,j_yfje,j_sfje,j_hkje,j_yhje,j_kmmc,j_note,j_status) "
                "values (?1,'100001','100001','100001','2016-03-09',700,0,0,0,'建行帐号','',1),"
                "(?2,'100001','100001','100001','2016-03-10',90,0,NULL,0,'现金','',1)",
                {{QString(), CJ}, {QString(), CJ2}});
        // This row is older than the March range the lists are opened with, yet its 120 must be
        // part of the balance: 120 + 500 - 200 = 420.
        ledger("YS16021000001", "kh", "2016-02-10", 120, 0);
        ledger(XS, "kh", "2016-03-08", 500, 200);
        ledger(CJ, "ghs", "2016-03-09", 700, 0);
        ledger(CJ2, "ghs", "2016-03-10", 90, 0);
        // ledger() writes every running balance as 0, so this recalculation has to come after the
        // last row. A test that changes ledger amounts has to run it again.
        resetYsyfLjje("100001", "kh", "2016-01-01");
        resetYsyfLjje("100001", "ghs", "2016-01-01");
    }

    // Writes one ledger row. The document type is cut from the first two characters of the number,
    // so XS16030810001 is stored as XS; the amounts are due (yf) and paid (sf).
    static void ledger(const QString& djh, const QString& side, const QString& date, double yf, double sf)
    {
        execSql("insert into jxc_ysyfk (gl_djh,k_rq,k_type,k_djlx,k_djtxt,k_yfje,k_sfje,k_qcje,k_ljje,k_ghskh,u_sn,"
                "k_fkfs) values (?1,?2,?3,substr(?1,1,2),'单据',?4,?5,0,0,'100001','100001','')",
                {{QString(), djh}, {QString(), date}, {QString(), side}, {QString(), yf}, {QString(), sf}});
    }

    // Brings a list to the state an operator would have: activated, searched for March 2016 and
    // standing on the given document, which the document button then works on. A document that is
    // not found is reported but does not stop the test.
    template <class W>
    static W* openMarch(W*& slot, const QString& djh)
    {
        W* w = ui::keptForm(slot);
        w->formActivate();
        w->date1()->setText("2016-03-01");
        w->date2()->setText("2016-03-31");
        w->btnSearch1Click();
        EXPECT_TRUE(w->detail().locate("gl_djh", djh));
        return w;
    }

    // The first row of a select, its cells as the data set reads them, joined by "|".
    static QString row(const QString& sql, const Params& p = {})
    {
        // Parameters are bound in the order given and their names are ignored, which is why
        // callers pass empty names with ?1, ?2 and so on.
        db::DataSet q(&ADOConn());
        q.setSql(sql);
        for (const auto& x : p)
            q.addParam(x.second);
        q.open();
        QStringList cells;
        // The emptiness check in the loop condition makes a select without rows give empty text
        // instead of reading row 0.
        for (int c = 0; !q.isEmpty() && c < q.fieldCount(); ++c)
            cells << q.cellText(0, c);
        return cells.join('|');
    }

    // The balance on the party's own row is stored apart from the running balance in the ledger,
    // so the tests check both.
    static QString kh() { return val("select kh_lwje from jxc_khxx where kh_sn='100001'"); }
    static QString ghs() { return val("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'"); }
};

TEST_F(DjMoneyDialogs, CollectAgainstASlipPostsAtOnceWithAuditOnSave)
{
    // Must be set before the save; with it the collection is audited in the same step and reaches
    // the ledger and the account book.
    csShdj = "1";
    auto* w = openMarch(F_Yskgl, XS);
    ASSERT_TRUE(w->docButton()->isEnabled());
    w->updatePopupMenu();
    EXPECT_TRUE(w->popupDoc()->isEnabled());
    const int rowsBefore = w->detail().recordCount();

    ScriptedHooks h;
    // The function runs when the dialog opens, and what it returns serves as the dialog's result.
    // It is registered before the click, because the click does not come back until the dialog is
    // done.
    h.expectDialog("TF_Yskgl_Sk", [](QDialog* d) {
        auto* f = static_cast<TF_Yskgl_Sk*>(d);
        EXPECT_EQ(f->windowTitle(), "单据收款");
        EXPECT_EQ(f->gldjh->text(), XS);
        EXPECT_EQ(f->partyName->text(), "普通客户");
        EXPECT_EQ(f->kh_ye->text(), "420");
        // the customer's balance and the slip's amount due are told apart
        EXPECT_EQ(rowCaption(f->kh_ye), "客户应收款：");
        EXPECT_EQ(rowCaption(f->tyfje), "应收金额：");
        EXPECT_EQ(f->comUser->currentText(), "小王");        // the slip's salesperson
        EXPECT_EQ(f->comYhzh->currentText(), "工行帐号");    // the slip's account
        EXPECT_DOUBLE_EQ(f->tyfje->value(), 500);
        EXPECT_DOUBLE_EQ(f->tsfje->value(), 200);
        // 500 due less 200 paid at the sale and 0 later. The customer's balance of 420 plays no
        // part in the proposal.
        EXPECT_DOUBLE_EQ(f->tje->value(), 300);
        EXPECT_EQ(f->dateCg->date(), QDate::currentDate());
        EXPECT_TRUE(f->dateCg->isEnabled());
        // The dialog opens with today's date. A fixed one is needed for the expected number
        // SK16032010001 and to keep the collection inside the March list.
        f->dateCg->setText("2016-03-20");
        f->tje->setValue(250);
        f->tnote->setText("first part");
        EXPECT_TRUE(f->btnSaveClick());
        return int(f->result());
    });
    w->btn_FukuanClick();
    ASSERT_TRUE(h.allDone());
    EXPECT_EQ(passValue2, "250");

    const QString sk = "SK16032010001";
    EXPECT_EQ(row("select k_check,k_sfje,gl_djh2,k_fkfs,u_sn,k_note from jxc_ysyfk_dj"),
              "True|250|" + XS + "|工行帐号|100002|单据【" + XS + "】收款 first part");
    // The customer's balance falls by what was collected; the bank account rises by it.
    EXPECT_EQ(val("select k_ljje from jxc_ysyfk where gl_djh=?1", {{QString(), sk}}), "170");
    // 420 - 250 = 170, the same on the customer's row as in the ledger.
    EXPECT_EQ(kh(), "170");
    EXPECT_EQ(row("select xj_rq,xj_dlx,xj_je,xj_ljje,xj_kmmc,u_name,ghs_name from jxc_xjyh where gl_djh=?1",
                  {{QString(), sk}}),
              "2016-03-20|收款单|250|250|工行帐号|小王|普通客户");
    EXPECT_EQ(getXjyhYe("工行帐号"), "250");
    // Only the collected 250 goes into ls_hkje; the 200 paid at the sale stays in its own column.
    EXPECT_EQ(row("select ls_hkje,ls_note from jxc_lsxsd"),
              "250| 收款:" + sk + "金额:250，收款日期：2016-03-20 first part");
    // The list was read again: the collection stands in it.
    EXPECT_EQ(w->detail().recordCount(), rowsBefore + 1);
    EXPECT_TRUE(w->detail().locate("gl_djh", sk));
}

TEST_F(DjMoneyDialogs, PayAgainstAReceiptPendingThenSettleAnotherOnly)
{
    // csShdj is left alone in this test, so the payment stays pending after the save.
    auto* w = openMarch(F_Yfkgl, CJ);
    {
        ScriptedHooks h;
        h.expectDialog("TF_Yfkgl_Fk", [](QDialog* d) {
            auto* f = static_cast<TF_Yfkgl_Fk*>(d);
            EXPECT_EQ(f->windowTitle(), "单据付款");
            EXPECT_EQ(f->partyName->text(), "普通供货商");
            // The balance covers both receipts, 700 + 90, while the amount proposed below is that
            // of the chosen one alone.
            EXPECT_EQ(f->kh_ye->text(), "790");
            EXPECT_EQ(rowCaption(f->kh_ye), "供货商应付款：");
            EXPECT_EQ(rowCaption(f->tyfje), "应付金额：");
            EXPECT_EQ(f->comYhzh->currentText(), "建行帐号");
            EXPECT_DOUBLE_EQ(f->tje->value(), 700);
            f->dateCg->setText("2016-03-21");
            // More than is outstanding on the receipt is accepted.
            f->tje->setValue(750);
            // Presses the real button, so the connection from button to save is tested too; the
            // collection test calls btnSaveClick directly.
            f->btnSave->click();
            return int(f->result());
        });
        w->btn_FukuanClick();
    }
    EXPECT_EQ(selGhsSn, "100001");   // the pay dialog leaves the supplier paid
    EXPECT_EQ(row("select gl_djh,k_check,k_sfje,k_type,k_djlx,k_djtxt from jxc_ysyfk_dj"),
              "FK16032110001|False|750|ghs|FK|单据付款");
    // Pending: neither the supplier's balance nor any account moved yet.
    EXPECT_EQ(ghs(), "790");
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh like 'FK%'"), "0");
    // The receipt counts the pending 750 at once, though the balance and the accounts above have
    // not moved.
    EXPECT_EQ(val("select j_hkje from jxc_jhd where j_sn=?1", {{QString(), CJ}}), "750");
    EXPECT_EQ(logLines().last(), "增加付款，供货商：普通供货商，金额：750");

    // 该单据已付款: the receipt's debt is cleared without a registration.
    const QStringList books = MoneyTest::books();
    const int logs = logLines().size();
    // The list has to be moved from the first receipt to the second, or the dialog would open for
    // the wrong one.
    ASSERT_TRUE(w->detail().locate("gl_djh", CJ2));
    {
        ScriptedHooks h;
        h.expectDialog("TF_Yfkgl_Fk", [](QDialog* d) {
            auto* f = static_cast<TF_Yfkgl_Fk*>(d);
            EXPECT_FALSE(f->chkQk->isChecked());
            EXPECT_EQ(f->chkQk->text(), "该单据已付款，直接清除本单据的欠款(不改变该供货商的应付款)");
            EXPECT_DOUBLE_EQ(f->tje->value(), 90);
            // An amount other than the 90 owed makes the tick ask before it replaces what was
            // entered.
            f->tje->setValue(5);
            f->chkQk->click();   // proposes the outstanding amount again, once asked
            EXPECT_DOUBLE_EQ(f->tje->value(), 90);
            f->dateCg->setText("2016-03-22");
            f->tnote->setText("现金结清");
            EXPECT_TRUE(f->btnSaveClick());
            return int(QDialog::Accepted);
        });
        // The question names both amounts, 5 and 90, so this also checks that the dialog saw the
        // changed value.
        h.answerYes("直接清除本单据的欠款，付款金额将由5改为90，是否继续？");
        w->btn_FukuanClick();
    }
    // The fixture's function is called by its qualified name because the local variable books
    // hides it.
    EXPECT_EQ(MoneyTest::books(), books);
    EXPECT_EQ(logLines().size(), logs);
    EXPECT_EQ(row("select j_hkje,j_note from jxc_jhd where j_sn=?1", {{QString(), CJ2}}),
              "90|单据清款:90，清款日期：2016-03-22 现金结清");
}

// A registration made against a document and then changed through 修改 moves what is
// paid on the document by the difference; deleted, pending or after its audit was
// taken back, it is no longer paid: the document owes it again and the next payment
// proposes it, while a settlement without a registration stays.
TEST_F(DjMoneyDialogs, ChangedOrDeletedRegistrationMovesWhatIsPaidOnTheDocument)
{
    using testing_support::showActive;
    // One row for each direction, so the same steps run for paying and collecting. The windows are
    // given as functions because they are opened again for each step and must show what the step
    // before wrote.
    const struct Side {
        const char* name;
        std::function<LedgerListForm*()> ledger;
        const char* dialog;
        std::function<RegListForm*()> regs;
        QString djh;
        const char* hkje;
        double outstanding;
    } sides[] = {
        {"应付帐表 → 采购付款", [this] { return openMarch(F_Yfkgl, CJ); }, "TF_Yfkgl_Fk",
         [] { return ui::keptForm(F_Yfkfk); }, CJ, "select j_hkje from jxc_jhd where j_sn=?1", 700},
        {"应收帐表 → 销售收款", [this] { return openMarch(F_Yskgl, XS); }, "TF_Yskgl_Sk",
         [] { return ui::keptForm(F_Ysksk); }, XS, "select ls_hkje from jxc_lsxsd where gl_djh=?1", 300},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        const auto hkje = [&] { return val(side.hkje, {{QString(), side.djh}}); };
        // The document's button, the amount typed, saved with the mouse.
        const auto pay = [&](const QString& amount, bool settleOnly) {
            // Returns the amount the dialog proposed on opening, which tells the caller what the
            // document was thought to owe before this payment.
            LedgerListForm* w = side.ledger();
            showActive(w);
            ScriptedHooks h;
            double proposed = 0;
            h.expectDialog(side.dialog, [&](QDialog* d) {
                auto* f = static_cast<DjMoneyForm*>(d);
                // Keys typed as a person would go to the focused widget, and Qt gives the focus
                // only within the active window, so the dialog is activated first.
                showActive(f);
                proposed = f->tje->value();
                // Ticked before the amount is typed: the box still shows the outstanding amount,
                // so no question comes up and none is scripted. The click is aimed near the left
                // edge, at the tick box and not at its long text.
                if (settleOnly)
                    QTest::mouseClick(f->chkQk, Qt::LeftButton, {}, QPoint(4, f->chkQk->height() / 2));
                f->tje->setFocus();
                f->tje->selectAll();
                testing_support::typeAsPerson(amount, 60);
                QTest::mouseClick(f->btnSave, Qt::LeftButton);
                return int(f->result());
            });
            QTest::mouseClick(w->docButton(), Qt::LeftButton);
            EXPECT_TRUE(h.allDone());
            // Hidden so that the next window shown can become the active one.
            w->hide();
            return proposed;
        };
        // The registrations window, its first row deleted with the mouse; an audited
        // one is un-audited first through its pop-up item.
        const auto deleteRegistration = [&](bool auditFirst) {
            RegListForm* r = side.regs();
            r->formActivate();
            showActive(r);
            // The payment kept the dialog's date of today, and the window lists it without a
            // search being set up. ASSERT leaves only this lambda, so the calling test goes on
            // after a failure here.
            ASSERT_EQ(r->list().recordCount(), 1);
            ScriptedHooks h;
            // The audit posts the money and taking it back must undo the posting; the caller
            // compares the books afterwards to see that nothing is left behind.
            if (auditFirst) {
                h.answerYes(r->kind().askAudit);
                QTest::mouseClick(r->checkButton(), Qt::LeftButton);
                ASSERT_EQ(r->list().fieldByName("k_check").asString(), "True");
                h.answerYes(r->kind().askUnaudit);
                // The menu's state is refreshed by hand, as opening it would do, before its item
                // is triggered.
                r->updatePopupMenu();
                r->popupCheck()->trigger();
                ASSERT_EQ(r->list().fieldByName("k_check").asString(), "False");
            }
            h.answerYes(r->kind().askDelete);
            QTest::mouseClick(r->findChild<QPushButton*>("btn_Dele"), Qt::LeftButton);
            EXPECT_TRUE(h.allDone());
            EXPECT_EQ(r->list().recordCount(), 0);
            r->hide();
        };
        // The registrations window, its first row changed through 修改: the amount typed
        // over the one shown (selected), F5.
        const auto modify = [&](const QString& amount) {
            RegListForm* r = side.regs();
            r->formActivate();
            showActive(r);
            ASSERT_EQ(r->list().recordCount(), 1);
            ScriptedHooks h;
            // The new amount is typed by keys inside the change dialog, whose name comes from the
            // window's kind and so fits both directions.
            h.expectDialog(r->kind().dialogName,
                           testing_support::lineByKeys([&] { testing_support::typeAsPerson(amount, 60); }));
            QTest::mouseClick(r->findChild<QPushButton*>("btn_Modi"), Qt::LeftButton);
            EXPECT_TRUE(h.allDone());
            EXPECT_EQ(r->list().fieldByName("k_sfje").asString(), amount);
            r->hide();
        };
        const QStringList books = MoneyTest::books();

        // Nothing is paid yet, so the proposal is the full 700 for the receipt and 300 for the
        // slip.
        EXPECT_DOUBLE_EQ(pay("40", false), side.outstanding);
        EXPECT_EQ(hkje(), "40");
        // The document moves by the difference: 40 + (30 - 40) = 30, then 30 + (45.5 - 30) = 45.5.
        modify("30");
        EXPECT_EQ(hkje(), "30");
        modify("45.5");
        EXPECT_EQ(hkje(), "45.5");
        deleteRegistration(false);
        EXPECT_EQ(hkje(), "0");
        EXPECT_EQ(MoneyTest::books(), books);

        // The full amount is proposed again, which shows that the deletion gave the document its
        // debt back.
        EXPECT_DOUBLE_EQ(pay("25.5", false), side.outstanding);
        EXPECT_EQ(hkje(), "25.5");
        deleteRegistration(true);
        EXPECT_EQ(hkje(), "0");
        EXPECT_EQ(MoneyTest::books(), books);

        // Settled without a registration: nothing to delete, the amount stays.
        EXPECT_DOUBLE_EQ(pay("10", true), side.outstanding);
        EXPECT_EQ(hkje(), "10");
        EXPECT_EQ(val("select count(*) from jxc_ysyfk_dj"), "0");
        // The settled 10 still counts as paid, so 690 or 290 is proposed.
        EXPECT_DOUBLE_EQ(pay("1", false), side.outstanding - 10);
        EXPECT_EQ(hkje(), "11");
        // 11 + (3 - 1) = 13: only the registration's own part changes, not the settled 10.
        // Deleting it then takes off 3 and leaves 10.
        modify("3");
        EXPECT_EQ(hkje(), "13");
        deleteRegistration(false);
        EXPECT_EQ(hkje(), "10");
    }
}

// An amount typed is not replaced by the tick without a word, and money dated before its
// document is saved only when the operator says so; both sides, with the mouse and keys.
TEST_F(DjMoneyDialogs, TickKeepsATypedAmountUnlessToldAndMoneyBeforeItsDocumentIsAsked)
{
    using testing_support::showActive;
    const struct {
        const char* name;
        std::function<LedgerListForm*()> ledger;
        const char* dialog;
        QString djh;
        const char* money;
        const char* docDate;
        const char* outstanding;
    } sides[] = {
        {"单据付款", [this] { return openMarch(F_Yfkgl, CJ2); }, "TF_Yfkgl_Fk", CJ2, "付款", "2016-03-10", "90"},
        {"单据收款", [this] { return openMarch(F_Yskgl, XS); }, "TF_Yskgl_Sk", XS, "收款", "2016-03-08", "300"},
    };
    for (const auto& side : sides) {
        SCOPED_TRACE(side.name);
        // The two questions are built in full with the amounts and dates of the side, so a wrong
        // figure in the text fails the test as well.
        const QString tick = QStringLiteral("直接清除本单据的欠款，%1金额将由5改为%2，是否继续？").arg(side.money, side.outstanding);
        const QString early =
            QStringLiteral("%1日期2016-03-01早于单据日期%2，是否继续保存？").arg(side.money, side.docDate);
        LedgerListForm* w = side.ledger();
        showActive(w);
        ScriptedHooks h;
        h.expectDialog(side.dialog, [&](QDialog* d) {
            auto* f = static_cast<DjMoneyForm*>(d);
            showActive(f);
            const auto clickTick = [f] { QTest::mouseClick(f->chkQk, Qt::LeftButton, {}, QPoint(4, f->chkQk->height() / 2)); };
            f->tje->setFocus();
            f->tje->selectAll();
            // The 5 differs from the outstanding 90 or 300, which is what makes the tick ask.
            testing_support::typeAsPerson("5", 60);
            clickTick();   // No: the tick is taken back, the 5 stays
            EXPECT_FALSE(f->chkQk->isChecked());
            EXPECT_DOUBLE_EQ(f->amount(), 5);
            clickTick();   // Yes: the document's debt
            EXPECT_TRUE(f->chkQk->isChecked());
            EXPECT_EQ(db::numberToText(f->amount()), side.outstanding);
            // Taking the tick off asks nothing, and no answer is scripted for it.
            clickTick();   // taken off again, the amount shown stays
            EXPECT_FALSE(f->chkQk->isChecked());
            EXPECT_EQ(db::numberToText(f->amount()), side.outstanding);
            // 1 March lies before both documents, dated 10 and 8 March.
            f->dateCg->setText("2016-03-01");
            QTest::mouseClick(f->btnSave, Qt::LeftButton);   // No: nothing saved, still open
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(val("select count(*) from jxc_ysyfk_dj where gl_djh2=?1", {{QString(), side.djh}}), "0");
            QTest::mouseClick(f->btnSave, Qt::LeftButton);   // Yes
            return int(f->result());
        });
        // The answers are listed in the order the questions come up: the tick twice, then the
        // early date twice. They have to be in place before the click, which runs the whole
        // dialog.
        h.answerNo(tick).answerYes(tick).answerNo(early).answerYes(early);
        QTest::mouseClick(w->docButton(), Qt::LeftButton);
        EXPECT_TRUE(h.allDone());
        w->hide();
        // The tick was off at the save, so an ordinary registration is written, with the amount
        // the tick had put in.
        EXPECT_EQ(row("select k_rq,k_sfje from jxc_ysyfk_dj where gl_djh2=?1", {{QString(), side.djh}}),
                  QStringLiteral("2016-03-01|") + side.outstanding);
    }
}

TEST_F(DjMoneyDialogs, BadInputIsRefusedAndWritesNothing)
{
    const QStringList books = MoneyTest::books();
    const QString slip = val("select ls_hkje||'|'||ls_note from jxc_lsxsd");
    const struct {
        const char* name;
        std::function<void(DjMoneyForm*)> enter;
        const char* msg;
    } cases[] = {
        {"zero", [](DjMoneyForm* f) { f->tje->setValue(0); }, "收款不能为0！"},
        {"letters",
         [](DjMoneyForm* f) {
             // With the old amount deleted and the letters dropped the box is empty, and an empty
             // box is refused like a zero.
             f->tje->selectAll();
             typeKey(f->tje, Qt::Key_Delete);
             typeText(f->tje, "abc");
         },
         "收款不能为0！"},
        {"no handler", [](DjMoneyForm* f) { f->comUser->setCurrentIndex(-1); }, "经办人不能为空！"},
    };
    auto* w = openMarch(F_Yskgl, XS);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHooks h;
        h.expectDialog("TF_Yskgl_Sk", [&](QDialog* d) {
            auto* f = static_cast<DjMoneyForm*>(d);
            // The dialog is opened anew for each case. The last one changes only the handler, so
            // it relies on the opening to propose a valid amount after the emptied one.
            c.enter(f);
            EXPECT_FALSE(f->btnSaveClick());
            return int(QDialog::Rejected);
        });
        h.expectMessage(c.msg, ui::Ok, true);
        w->btn_FukuanClick();
        EXPECT_TRUE(h.allDone());
        EXPECT_EQ(passValue2, "");
    }
    // Compared once after the loop, which covers all three refusals together.
    EXPECT_EQ(MoneyTest::books(), books);
    EXPECT_EQ(val("select ls_hkje||'|'||ls_note from jxc_lsxsd"), slip);
    EXPECT_TRUE(logLines().isEmpty());

    // Letters never enter the box: typed among digits they are dropped.
    auto* f = ui::keptForm(F_Yskgl_Sk);
    f->tje->selectAll();
    typeKey(f->tje, Qt::Key_Delete);
    typeText(f->tje, "1a2b.5");
    // From 1a2b.5 the digits and the point remain: 12.5.
    EXPECT_DOUBLE_EQ(f->amount(), 12.5);
}

TEST_F(DjMoneyDialogs, WithoutTheDateRightEveryMoneyIsDatedToday)
{
    // Sets the eleventh character of the role's rights text to 0 and keeps the ten before it and
    // the rest after it. SQL counts from 1, so the tail starts at 12.
    execSql("update jxc_role set wlzk=substr(wlzk,1,10)||'0'||substr(wlzk,12) where r_sn='100001'");
    auto* w = openMarch(F_Yfkgl, CJ);
    ScriptedHooks h;
    h.expectDialog("TF_Yfkgl_Fk", [](QDialog* d) {
        auto* f = static_cast<TF_Yfkgl_Fk*>(d);
        EXPECT_FALSE(f->dateCg->isEnabled());
        // The date stays at today, which is later than the receipt's, so the question about an
        // early date does not come up.
        f->tje->setValue(100);
        f->btnSaveClick();
        return int(QDialog::Accepted);
    });
    w->btn_FukuanClick();
    EXPECT_EQ(val("select k_rq from jxc_ysyfk_dj"), QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST_F(DjMoneyDialogs, ScreenshotsOfBothDialogs)
{
    // The dialogs are opened here without their lists, so the number of the document is put where
    // a list would leave it before formActivate reads it.
    selGSn = XS;
    auto* sk = ui::keptForm(F_Yskgl_Sk);
    sk->formActivate();
    // Sized to its contents, so the picture does not depend on an earlier size of the window.
    sk->adjustSize();
    EXPECT_LOOK(sk, "tf_yskgl_sk",
        {"单据收款", "XS16030810001", "单据编号：", "收款日期：", "客户名称：", "应收金额：", "实收金额：", "回款金额：", "收款账户：",
         "收款金额：", "该单据已收款，直接清除本单据的欠款", "保存(F5)", "退出(Esc)"});
    selGSn = CJ;
    auto* fk = ui::keptForm(F_Yfkgl_Fk);
    fk->formActivate();
    fk->adjustSize();
    EXPECT_LOOK(fk, "tf_yfkgl_fk",
        {"单据付款", "CJ16030910001", "单据编号：", "付款日期：", "供货商名称：", "应付金额：", "实付金额：", "已付金额：", "付款账户：",
         "付款金额：", "该单据已付款，直接清除本单据的欠款", "保存(F5)", "退出(Esc)"});
    EXPECT_EQ(fk->partyName->text(), "普通供货商");
}

} // namespace

namespace {

// A document of more than a million: its figures show whole, the amount typed key by
// key is taken whole, the tick clears all the document owes, and Enter walked through
// the dialog presses nothing and saves nothing (F5 saves).
TEST_F(DjMoneyDialogs, AMillionShowsWholeTheTickClearsAllOfItAndEnterSavesNothing)
{
    using testing_support::showActive;
    using testing_support::typeAsPerson;
    // Document and ledger are changed together and the balances rebuilt afterwards, as in SetUp.
    // The slip then owes 1234587.89 - 100 = 1234487.89, with cents that a rounded display or input
    // would lose.
    execSql("update jxc_lsxsd set ls_yfje=1234587.89, ls_sfje=100 where gl_djh=?1", {{QString(), XS}});
    execSql("update jxc_ysyfk set k_yfje=1234587.89, k_sfje=100 where gl_djh=?1", {{QString(), XS}});
    execSql("update jxc_jhd set j_yfje=1100000 where j_sn=?1", {{QString(), CJ}});
    execSql("update jxc_ysyfk set k_yfje=1100000 where gl_djh=?1", {{QString(), CJ}});
    resetYsyfLjje("100001", "kh", "2016-01-01");
    resetYsyfLjje("100001", "ghs", "2016-01-01");
    const struct {
        const char* name;
        std::function<LedgerListForm*()> ledger;
        const char* dialog;
        QString djh;
        const char* paid;
        double due;
        double outstanding;
    } sides[] = {
        {"应付帐表 → 采购付款", [this] { return openMarch(F_Yfkgl, CJ); }, "TF_Yfkgl_Fk", CJ,
         "select j_hkje from jxc_jhd where j_sn=?1", 1100000, 1100000},
        {"应收帐表 → 销售收款", [this] { return openMarch(F_Yskgl, XS); }, "TF_Yskgl_Sk", XS,
         "select ls_hkje from jxc_lsxsd where gl_djh=?1", 1234587.89, 1234487.89},
    };
    for (const auto& side : sides) {
        SCOPED_TRACE(side.name);
        // Counts this document's registrations only, so it can be asked while the dialog is still
        // open and again after the save.
        const auto registrations = [&] {
            return val("select count(*) from jxc_ysyfk_dj where gl_djh2=?1", {{QString(), side.djh}});
        };
        LedgerListForm* w = side.ledger();
        showActive(w);
        ScriptedHooks h;
        h.expectDialog(side.dialog, [&](QDialog* d) {
            auto* f = static_cast<DjMoneyForm*>(d);
            showActive(f);
            EXPECT_DOUBLE_EQ(f->tyfje->value(), side.due);
            EXPECT_DOUBLE_EQ(f->amount(), side.outstanding) << "the whole debt is proposed";
            // Only Return, from the amount: round the boxes and over the buttons.
            f->tje->setFocus();
            // Eight presses are meant to carry the focus past the boxes and buttons. The save
            // button must not get the focus on the way, since Return could then press it.
            for (int i = 0; i < 8; ++i) {
                typeAsPerson(QStringLiteral("\r"), 0);
                EXPECT_NE(QApplication::focusWidget(), f->btnSave);
            }
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(registrations(), "0");
            // The focus is set with the reason Tab gives, because the button is to be reached as
            // by Tab, a way the Return presses above do not take.
            f->btnSave->setFocus(Qt::TabFocusReason);
            typeAsPerson(QStringLiteral("\r"), 0);
            EXPECT_TRUE(f->isVisible()) << "Return on 保存 reached by Tab moves on";
            EXPECT_EQ(registrations(), "0");
            f->tje->setFocus();
            f->tje->selectAll();
            // Differs from what either document owes, 1100000 and 1234487.89, so the tick has
            // something to replace and asks first.
            typeAsPerson(QStringLiteral("1234567.89"), 60);
            EXPECT_DOUBLE_EQ(f->amount(), 1234567.89) << "typed key by key, taken whole";
            QTest::mouseClick(f->chkQk, Qt::LeftButton, {}, QPoint(4, f->chkQk->height() / 2));
            EXPECT_DOUBLE_EQ(f->amount(), side.outstanding) << "the tick clears all that is owed";
            // Sent to whichever widget has the focus, so F5 has to work from there and not only
            // from one particular box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            return int(f->result());
        });
        // Only the opening words are given, since the rest of the question differs between the two
        // sides.
        h.answerYes(QStringLiteral("直接清除本单据的欠款"));
        QTest::mouseClick(w->docButton(), Qt::LeftButton);
        EXPECT_TRUE(h.allDone());
        w->hide();
        // Nothing was paid later on either document before, so the paid column now equals the
        // amount that was outstanding.
        EXPECT_EQ(val(side.paid, {{QString(), side.djh}}), db::numberToText(side.outstanding)) << "it owes nothing";
        EXPECT_EQ(registrations(), "0") << "a debt cleared moves no money";
    }
}

} // namespace
