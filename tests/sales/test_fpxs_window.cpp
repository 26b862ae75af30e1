/*
 * Drives the customers' invoice window as a clerk would and checks the register rows, balances and
 * log that result. The first tab holds rows waiting for confirmation, the second the confirmed
 * ones, and tests move a row between them by confirming it or sending it back. Dialog answers are
 * scripted before the button is clicked, since the click runs the dialog to its end. Most expected
 * balances follow one sum: the previous confirmed balance plus the slip amount minus the invoiced
 * amount.
 */
#include "fpxs_fixture.h"

#include "../support/invoice_window_driver.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "foundation/party_picker.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "sales/fpxs_windows.h"
#include "sales/spxs_post.h"
#include "sales/tf_fpxs.h"
#include "sales/tf_fpxs_js.h"
#include "sales/tf_fpxs_sele.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using fpxs_test::FpxsTest;
using invoice_driver::cell;
using invoice_driver::focus;
using invoice_driver::pick;
using testing_support::ScriptedHooks;
using namespace fp_rows;

namespace {

class FpxsWindow : public FpxsTest {
protected:
    // The kept windows go first, while the fixture their datasets were opened under still stands,
    // and so that no window carries its state into the next test.
    void TearDown() override
    {
        ui::destroyAllForms();
        FpxsTest::TearDown();
    }

    // The window is kept between calls, so formActivate() is called by hand each time; a second
    // open() is how a test makes it take up changed rights.
    static TF_Fpxs* open()
    {
        TF_Fpxs* w = ui::keptForm(F_Fpxs);
        w->formActivate();
        return w;
    }
    // Only scripts the dialog; the caller must click the button while h is still alive. The check
    // runs on the open dialog and may also change its boxes.
    static void enter(ScriptedHooks& h, const QString& fpNo, const QString& amount,
                      std::function<void(docwin::InvoiceDialog*)> check = {})
    {
        invoice_driver::enter(h, QStringLiteral("TF_Fpxs_Sele"), fpNo, amount, std::move(check));
    }
    // Holds for the first invoice of the day that keeps the dialog's proposed date, today.
    static QString xpNumber() { return "XP" + QDate::currentDate().toString("yyMMdd") + "10001"; }
    static QString fields(qint64 id, const char* columns) { return field(id, QString::fromLatin1(columns)); }
};

// An invoice issued to a customer, through both tabs: entered against what an audited
// slip left to invoice, modified, confirmed, sent back from the statistics, deleted.
TEST_F(FpxsWindow, InvoiceLifeThroughBothTabs)
{
    // Confirmed and dated inside the statistics' period, so it gives the dialog its 1000 to
    // invoice and later appears on the second tab.
    const qint64 xs = fp("100001", monthStart(), "XS", 1000, 0, true);
    TF_Fpxs* w = open();
    EXPECT_EQ(w->windowTitle(), "销售发票管理");
    EXPECT_EQ(w->cxPage->tabText(0), "销售发票管理");
    EXPECT_EQ(w->cxPage->tabText(1), "销售发票统计");
    EXPECT_TRUE(w->btn_Check->isEnabled());
    pick(w, "ptkh");   // the short code, in either case
    EXPECT_EQ(selKhSn, "100001");
    EXPECT_EQ(w->tkey21->text(), "普通客户");
    {
        ScriptedHooks h;
        // The blanks around the number are deliberate: the stored fp_no below is expected without
        // them.
        enter(h, " FP-1 ", "300", [](docwin::InvoiceDialog* s) {
            EXPECT_EQ(s->windowTitle(), "增加销售发票");
            EXPECT_EQ(s->partyname->text(), "普通客户");
            EXPECT_EQ(s->yfje->text(), "1000");
            EXPECT_EQ(s->gldjh->text(), xpNumber());
            EXPECT_EQ(s->tkpje->text(), "0");
            EXPECT_EQ(s->comUser->currentText(), "默认员工");
        });
        w->btn_AddClick();
    }
    // csShdj is "0" here, so the saved invoice waits on this tab instead of being confirmed.
    ASSERT_EQ(w->shdj().recordCount(), 1);
    const qint64 xp = w->shdj().fieldByName("id").asInteger();
    // The pending row already carries 1000 - 300 = 700, though fp_check is still False.
    EXPECT_EQ(fields(xp, "gl_djh,fp_type,fp_djlx,fp_djtxt,fp_no,fp_note,fp_kpje,fp_yfje,fp_ljje,fp_check,fp_ghskh"),
              xpNumber() + "|kh|XP|增加发票|FP-1|备注|300|0|700|False|100001");
    EXPECT_EQ(cell(w->shdj(), 0, "kh_name"), "普通客户");
    EXPECT_EQ(w->cxGrid1->footerText("fp_kpje"), "合计：300.00");
    {
        ScriptedHooks h;
        enter(h, "FP-2", "250", [](docwin::InvoiceDialog* s) {
            EXPECT_EQ(s->windowTitle(), "修改销售发票");
            EXPECT_EQ(s->partyname->text(), "普通客户");
            EXPECT_EQ(s->tfpno->text(), "FP-1");
            EXPECT_EQ(s->tkpje->text(), "300");
        });
        w->btn_ModiClick();
    }
    // The amount is now 250 but the balance stays 700: changing a pending row does not thread it
    // again. Confirming it does, which gives 1000 - 250 = 750 below.
    EXPECT_EQ(fields(xp, "gl_djh,fp_no,fp_kpje,fp_ljje"), xpNumber() + "|FP-2|250|700");
    EXPECT_EQ(logText(), "增加开票，客户：普通客户，金额：300|\n修改开票，客户：普通客户，金额：250|\n");
    {
        ScriptedHooks h;
        h.answerYes("您确定要审核当前选中的单据吗！");
        w->btn_CheckClick();
    }
    EXPECT_EQ(w->shdj().recordCount(), 0);
    EXPECT_EQ(fields(xp, "fp_check,fp_checker,fp_chkrq,fp_ljje"), "True|admin|" + today() + "|750");

    w->cxPage->setCurrentIndex(1);
    // The second tab lists the slip row and the invoice, now that both are confirmed.
    ASSERT_EQ(w->ghsFp().recordCount(), 2);
    EXPECT_EQ(cell(w->ghsFp(), 0, "id"), QString::number(xs));
    EXPECT_EQ(cell(w->ghsFp(), 1, "fp_ljje"), "750");
    // The button acts on the focused row, so the invoice has to be focused by its id first.
    focus(w->cxGrid3, "id", QString::number(xp));
    {
        ScriptedHooks h;
        h.answerYes(invoice_driver::kExcludeQuestion);
        w->btn_PcdjClick();
    }
    EXPECT_EQ(w->ghsFp().recordCount(), 1);
    // Sending back clears the checker and the date along with the mark, and so the row is pending
    // again and can be deleted on the first tab.
    EXPECT_EQ(fields(xp, "fp_check,fp_checker,fp_chkrq"), "False||");

    w->cxPage->setCurrentIndex(0);
    ASSERT_EQ(w->shdj().recordCount(), 1);
    {
        ScriptedHooks h;
        h.answerYes("您确定要删除该发票信息吗！");
        w->btn_DeleClick();
    }
    EXPECT_EQ(w->shdj().recordCount(), 0);
    // The invoice row is really removed; the one left is the slip's.
    EXPECT_EQ(val("select count(*) from jxc_fpdjb"), "1");
    expectBalancesContinuous();
}

// With audit on save the invoice is confirmed at once on its own date: an invoice of
// 300 against the 1000 an audited slip left carries 700, and the customer's later
// rows are re-threaded from the invoice date.
TEST_F(FpxsWindow, AuditOnSaveConfirmsTheInvoiceAtOnce)
{
    // Set-up leaves this at "0"; it has to be "1" before the invoice is saved.
    csShdj = "1";
    sales_test::Slip slip;
    slip.rq = "2016-03-01";
    slip.yfje = 1000;
    slip.lines = {{"10010001", 2, 500, 10}};
    writeSlip(slip);
    // Posting the slip is what puts its 1000 (2 x 500) into the register. It must come before the
    // next row is inserted, whose balance builds on it: 1000 + 200 = 1200.
    checkLsxsd(slip.djh);
    const qint64 later = fp("100001", "2016-03-20", "XS", 200, 0, true);
    ASSERT_EQ(ljje(later), "1200");

    TF_Fpxs* w = open();
    pick(w, "普通");
    {
        ScriptedHooks h;
        enter(h, "FP-9", "300", [](docwin::InvoiceDialog* s) {
            // Read while the dialog still has its first date, so the later slip of 200 is
            // included.
            EXPECT_EQ(s->yfje->text(), "1200");
            // Changing the date renumbers the invoice at once: 2016-03-10 gives XP160310 and
            // 10001.
            s->dateCg->setText("2016-03-10");
            EXPECT_EQ(s->gldjh->text(), "XP16031010001");
        });
        w->btn_AddClick();
    }
    EXPECT_EQ(w->shdj().recordCount(), 0);   // not waiting for 审核
    const qint64 xp = val("select id from jxc_fpdjb where gl_djh='XP16031010001'").toLongLong();
    // The balance starts from the 1000 standing on 10 March, not from the 1200 the dialog showed,
    // and the check date is the invoice's date rather than today.
    EXPECT_EQ(fields(xp, "fp_ljje,fp_check,fp_checker,fp_chkrq"), "700|True|admin|2016-03-10");
    // The row of 20 March drops from 1200 to 900, as the invoice of 300 now lies before it.
    EXPECT_EQ(ljje(later), "900");
    expectBalancesContinuous();
}

// Each refusal shows its message and writes nothing; in the summary every row action
// is refused with the message that names the detail view.
TEST_F(FpxsWindow, RefusalsWriteNothing)
{
    // One confirmed row and none pending: the first tab's summary is then empty, and the second
    // tab's has one line.
    fp("100001", monthStart(), "XS", 100, 0, true);
    // A customer chosen in another window is not this window's choice.
    selKhSn = "100001";
    TF_Fpxs* w = open();
    const QString before = registerRows();
    {
        // No dialog is scripted, because the refusal has to come before the entry dialog opens.
        ScriptedHooks h;
        h.expectMessage("请选择客户！", ui::Ok, true);
        w->btn_AddClick();
    }
    pick(w, "普通客户");
    // Empty text and letters count as 0, and so does 0.001, although it is not zero as typed.
    for (const char* typed : {"", "0", "0.001", "abc"}) {
        ScriptedHooks h;
        enter(h, "FP", QString::fromLatin1(typed));
        h.expectMessage("开票金额不能为0！", ui::Ok, true);
        w->btn_AddClick();
        // Proves that both the dialog and the message really came, and names the amount if one did
        // not.
        EXPECT_TRUE(h.allDone()) << typed;
    }
    {
        ScriptedHooks h;
        h.expectDialog("TF_Fpxs_Sele", [](QDialog* d) {
            auto* s = static_cast<TF_Fpxs_Sele*>(d);
            // A valid amount, so that the missing staff member is the sole reason for the refusal.
            s->tkpje->setText("10");
            s->comUser->setCurrentIndex(-1);
            EXPECT_FALSE(s->btnOKClick());
            // The refused save leaves the dialog open; returning Rejected ends it without an
            // invoice.
            return int(QDialog::Rejected);
        });
        h.expectMessage("经办人不能为空！", ui::Ok, true);
        w->btn_AddClick();
    }

    w->setView1(false);
    // Even with nothing in the list the actions below must name the detail view, so the view is
    // tested before the row.
    ASSERT_EQ(w->wkp().recordCount(), 0);
    for (auto action : {&TF_Fpxs::btn_ModiClick, &TF_Fpxs::btn_DeleClick, &TF_Fpxs::btn_CheckClick}) {
        ScriptedHooks h;
        h.expectMessage("审核操作只能在“明细表”进行。", ui::Ok, true);
        (w->*action)();
    }
    w->cxPage->setCurrentIndex(1);
    w->setView2(false);
    ASSERT_EQ(w->ghsFp2().recordCount(), 1);
    {
        ScriptedHooks h;
        h.expectMessage("排除发票只能在明细表进行！", ui::Ok, true);
        w->btn_PcdjClick();
    }
    // One comparison at the end covers all the refusals above, and the empty log shows that none
    // of them was recorded as done.
    EXPECT_EQ(registerRows(), before);
    EXPECT_EQ(logText(), "");
}

// A slip row sent back waits on the first tab: neither changed nor deleted there, but
// confirmed again by "审核", which the sales invoice right (wlzk 15) enables.
TEST_F(FpxsWindow, SentBackSlipRowIsOnlyConfirmed)
{
    // An unconfirmed XS row is what a slip row looks like after being sent back from the
    // statistics.
    const qint64 xs = fp("100001", monthStart(), "XS", 100, 0, false);
    // The purchase invoice right alone does not do.
    execSql("update jxc_role set wlzk='11111111111111011111111111111111' where r_sn='100001'");
    TF_Fpxs* w = open();
    ASSERT_EQ(w->shdj().recordCount(), 1);
    // Called directly because no menu is opened here; it sets the popup entries from the rights
    // and the focused row.
    w->updatePopupMenu();
    EXPECT_FALSE(w->btn_Check->isEnabled());
    EXPECT_EQ(w->popCheck->text(), "审核单据(&W)");
    EXPECT_FALSE(w->popCheck->isEnabled());
    EXPECT_FALSE(w->popModi->isEnabled());
    EXPECT_FALSE(w->popDele->isEnabled());
    const QString before = registerRows();
    {
        ScriptedHooks h;   // no dialog, no question
        // Both handlers are called although their menu entries are disabled, so they must turn the
        // slip row away themselves.
        w->btn_ModiClick();
        w->btn_DeleClick();
    }
    EXPECT_EQ(registerRows(), before);

    // The 0 moves one place to the right: the sales invoice right is granted and its neighbour
    // withdrawn, which shows that this single position decides.
    execSql("update jxc_role set wlzk='11111111111111101111111111111111' where r_sn='100001'");
    w = open();
    w->updatePopupMenu();
    EXPECT_TRUE(w->popCheck->isEnabled());
    {
        ScriptedHooks h;
        h.answerYes("您确定要审核当前选中的单据吗！");
        w->btn_CheckClick();
    }
    // Confirming works out the balance afresh, 0 + 100, and stamps today as the check date, not
    // the slip's own date.
    EXPECT_EQ(fields(xs, "fp_check,fp_checker,fp_chkrq,fp_ljje"), "True|admin|" + today() + "|100");
    EXPECT_EQ(w->shdj().recordCount(), 0);
}

// The statistics: an opening line per customer standing for its last confirmed row
// before the period; the summary only of customers with rows in the period; sending
// back the opening line un-confirms that earlier row.
TEST_F(FpxsWindow, StatisticsOpeningLineAndSummary)
{
    // Customer 100002 will have rows before the period only, and the disabled 100003 a row inside
    // it.
    customer("100002", "乙客户", "YKH");
    customer("100003", "停用客户", "TYKH", true);
    fp("100001", beforeMonth(), "XS", 1000, 0, true);
    // The last confirmed row before the period, with 1000 - 300 = 700; the opening line takes its
    // balance and its id.
    const qint64 lastBefore = fp("100001", beforeMonth(), "XP", 0, 300, true);
    const qint64 inPeriod = fp("100001", monthStart(), "XS", 50, 0, true);
    fp("100002", beforeMonth(), "XS", 20, 0, true);
    fp("100003", monthStart(), "XS", 70, 0, true);
    TF_Fpxs* w = open();
    w->cxPage->setCurrentIndex(1);
    db::DataSet& d = w->ghsFp();
    // Two lines for 100001 and the opening line of 100002. The disabled 100003 is missing despite
    // its confirmed row in the period.
    ASSERT_EQ(d.recordCount(), 3);
    // The opening line shows the first day of the period, not the date of the row whose id it
    // carries.
    EXPECT_EQ(cell(d, 0, "fp_djtxt") + "|" + cell(d, 0, "fp_rq") + "|" + cell(d, 0, "fp_qcje") + "|" + cell(d, 0, "id"),
              "期初应开|" + monthStart() + "|700|" + QString::number(lastBefore));
    EXPECT_EQ(cell(d, 1, "fp_ljje"), "750");
    EXPECT_EQ(cell(d, 2, "kh_name") + "|" + cell(d, 2, "fp_djtxt") + "|" + cell(d, 2, "fp_ljje"), "乙客户|期初应开|20");

    w->setView2(false);
    db::DataSet& s = w->ghsFp2();
    // 100002 drops out, having no row in the period. For 100001 the sum is 700 + 50 - 0 = 750.
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_EQ(cell(s, 0, "kh_name") + "|" + cell(s, 0, "qcje") + "|" + cell(s, 0, "yfje") + "|" + cell(s, 0, "kpje") +
                  "|" + cell(s, 0, "wfje"),
              "普通客户|700|50|0|750");

    // The picker finds customers by name or short code, not by code.
    w->tkey->setText("100002");
    w->partyFilter();
    EXPECT_EQ(w->picker->grid()->visibleRowCount(), 0);
    pick(w, "ykh");
    // The same customer has no summary line but does have its opening line in the detail view.
    EXPECT_EQ(s.recordCount(), 0);
    w->setView2(true);
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(cell(d, 0, "fp_ghskh"), "100002");

    // Without clearing the choice, the list would still show 100002 alone and the opening line of
    // 100001 could not be focused.
    w->tkey->clear();
    w->btnSearchClick();
    focus(w->cxGrid3, "id", QString::number(lastBefore));
    {
        ScriptedHooks h;
        h.answerYes(invoice_driver::kExcludeQuestion);
        w->btn_PcdjClick();
    }
    EXPECT_EQ(fields(lastBefore, "fp_check"), "False");
    // With the invoice of 300 unconfirmed, the row in the period becomes 1000 + 50 = 1050, and the
    // opening line falls back to the slip row's 1000.
    EXPECT_EQ(ljje(inPeriod), "1050");
    EXPECT_EQ(cell(d, 0, "fp_qcje"), "1000");
    expectBalancesContinuous();
}

// 重新计算 restores tampered balances of every customer (disabled ones too) when none
// is chosen on the statistics tab, else of the chosen one only.
TEST_F(FpxsWindow, RecomputeThroughItsDialog)
{
    customer("100002", "乙客户", "YKH");
    customer("100003", "停用客户", "TYKH", true);
    // Each customer's balances run 100 and then 100 - 40 = 60, the two values counted at the end.
    for (const char* k : {"100001", "100002", "100003"}) {
        fp(k, monthStart(), "XS", 100, 0, true);
        fp(k, today(), "XP", 0, 40, true);
    }
    const QString good = registerRows();
    // Turns 100 into 301 and 60 into 181, so no tampered balance can pass for a right one.
    auto tamper = [] { execSql("update jxc_fpdjb set fp_ljje=fp_ljje*3+1"); };
    TF_Fpxs* w = open();
    w->cxPage->setCurrentIndex(1);
    // Runs one whole recomputation. The dialog must take its start date from the statistics tab,
    // and its party from the choice there; the question and the closing message are scripted
    // before the click.
    auto recompute = [w](const QString& scope) {
        ScriptedHooks h;
        h.expectDialog("TF_Fpxs_Js", [=](QDialog* d) {
            auto* js = static_cast<TF_Fpxs_Js*>(d);
            EXPECT_EQ(js->ksrq->text(), w->tdate11->text());
            EXPECT_EQ(js->partyname->text(), scope);
            testing_support::saveScreenshot(js, "tf_fpxs_js");
            js->btnSaveClick();
            return js->result();
        });
        h.answerYes(invoice_driver::kRecomputeQuestion).expectMessage("重新计算完成！", ui::Ok, true);
        w->btn_CxjsClick();
    };

    tamper();
    // The whole register is compared, so the disabled 100003 must be restored as well.
    recompute("所有客户");
    EXPECT_EQ(registerRows(), good);

    tamper();
    pick(w, "乙客户");
    recompute("乙客户");
    // Just the two rows of the chosen customer are right again; the four others keep their
    // tampered balances.
    EXPECT_EQ(val("select count(*) from jxc_fpdjb where fp_ghskh='100002' and fp_ljje in (100,60)"), "2");
    EXPECT_EQ(val("select count(*) from jxc_fpdjb where fp_ghskh<>'100002' and fp_ljje in (100,60)"), "0");
}

// Registered for the accounts panel's button; pictures of the window and its dialog,
// and the statistics printed through its template.
TEST_F(FpxsWindow, RegisteredShownAndPrinted)
{
    registerFpxsWindows();
    for (const char* name : {"TF_Fpxs", "TF_Fpxs_Sele", "TF_Fpxs_Js"})
        EXPECT_TRUE(ui::isWindowRegistered(QString::fromLatin1(name))) << name;
    // The printout is built from a template, so the report folder has to be in the test's own
    // folder before printing.
    folder->copyFromProgram("report");
    customer("100002", "乙客户", "YKH");
    fp("100001", beforeMonth(), "XS", 100, 0, true);
    fp("100001", monthStart(), "XS", 250, 0, true);
    // A return carries a negative amount and lowers what is left to invoice.
    fp("100002", monthStart(), "XT", -30, 0, true);
    fp("100001", today(), "XP", 0, 350, true);
    // Left unconfirmed so that the first tab has a row to show; it stays out of the statistics.
    fp("100001", today(), "XS", 88.8, 0, false);
    TF_Fpxs* w = open();
    w->resize(1200, 560);
    pick(w, "普通");
    {
        ScriptedHooks h;
        enter(h, "FP-1", "12.3",
              [](docwin::InvoiceDialog* s) { testing_support::saveScreenshot(s, "tf_fpxs_sele"); });
        w->btn_AddClick();
    }
    // Drops the customer chosen above, so that the pictures show the unfiltered list.
    w->tkey21->clear();
    w->btnSearchClick();
    w->partyFilter();
    testing_support::saveScreenshot(w, "tf_fpxs_panel");
    // The picker panel has to be closed before the plain picture of the tab is taken.
    w->btnPartyExitClick();
    testing_support::saveScreenshot(w, "tf_fpxs_tab1");
    w->cxPage->setCurrentIndex(1);
    testing_support::saveScreenshot(w, "tf_fpxs_tab2");

    const QString pdf = folder->path() + "fpxsmxb.pdf";
    {
        ScriptedHooks h;
        // The preview is exported to PDF from inside its dialog, as it is open only during the
        // click on print.
        h.expectDialog("TF_Preview", [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        w->btn_PrinClick();
    }
    // The text is read back from the PDF, so the check covers what the template printed and not
    // just the window's data.
    const QString text = testing_support::pdfText(pdf);
    for (const QString& part : {QStringLiteral("销售发票明细表"), QStringLiteral("普通客户"), QStringLiteral("乙客户"),
                                monthStart(), QStringLiteral("250.00"), QStringLiteral("350.00")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    // The picture is made on request only. QFile::copy does not overwrite, so an earlier picture
    // in that folder stays.
    if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/fpxsmxb.png");
}

} // namespace
