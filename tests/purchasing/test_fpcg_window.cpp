/*
 * Works the purchase invoice window as a user would, with its dialogs and questions answered by
 * scripts. The first tab lists unconfirmed rows and the second confirmed ones, so confirming or
 * sending back a row moves it from one list to the other. A test plants rows with fp(), opens the
 * window, scripts the expected dialogs in a ScriptedHooks block and only then calls the click
 * handler. Results are checked twice, in the grid's dataset and in the stored register. The picked
 * supplier (selGhsSn) and editMode are shared outside the window, so tests watch them as well.
 */
#include "fpcg_fixture.h"

#include "../support/invoice_window_driver.h"
#include "../support/pdf_text.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "purchasing/fpcg_windows.h"
#include "purchasing/tf_fpcg.h"
#include "purchasing/tf_fpcg_js.h"
#include "purchasing/tf_fpcg_sele.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using fpcg_test::FpcgTest;
using testing_support::ScriptedHooks;
using invoice_driver::cell;
using invoice_driver::focus;
using invoice_driver::pick;

namespace {

class FpcgWindow : public FpcgTest {
protected:
    void SetUp() override
    {
        FpcgTest::SetUp();
        hooks.reset();   // each step scripts its own dialogs
    }
    void TearDown() override
    {
        // The window is a kept form that outlives the click handlers, so it is destroyed before
        // the base fixture is taken down and the next test opens a fresh one.
        ui::destroyAllForms();
        FpcgTest::TearDown();
    }

    // Activation is called by hand and fills the lists, so rows meant to be seen straight away
    // must be planted before open().
    TF_Fpcg* open()
    {
        TF_Fpcg* w = ui::keptForm(F_Fpcg);
        w->formActivate();
        return w;
    }
    // Only scripts the entry dialog, so it must come before the click that opens it. The check
    // runs before the new values are typed and therefore sees what the window put into the fields.
    static void enter(ScriptedHooks& h, const QString& fpNo, const QString& amount,
                      std::function<void(docwin::InvoiceDialog*)> check = {})
    {
        invoice_driver::enter(h, QStringLiteral("TF_Fpcg_Sele"), fpNo, amount, std::move(check));
    }
    // An invoice entered through the window is dated today, so the expected number follows the
    // clock: on 2016-03-05 it would be CP16030510001.
    static QString cpNumber() { return QStringLiteral("CP") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + "10001"; }
};

// An invoice's whole life through the window: entered, modified, confirmed into the
// statistics tab, sent back, deleted.
TEST_F(FpcgWindow, InvoiceLifeThroughBothTabs)
{
    const qint64 cj = fp(QStringLiteral("100001"), monthStart(), QStringLiteral("CJ"), 100, 0, true);
    TF_Fpcg* w = open();
    EXPECT_EQ(w->windowTitle(), "进货发票管理");
    EXPECT_EQ(w->cxPage->tabText(0), "进货发票管理");
    EXPECT_EQ(w->cxPage->tabText(1), "进货发票统计");
    EXPECT_TRUE(w->btn_Check->isEnabled());
    EXPECT_EQ(w->shdj().recordCount(), 0);
    // A short code is enough to find the supplier. The pick must set both the shared selGhsSn,
    // which the entry dialog works from, and the name shown in the field.
    pick(w, QStringLiteral("PTGHS"));
    EXPECT_EQ(selGhsSn, "100001");
    EXPECT_EQ(w->tkey21->text(), "普通供货商");
    {
        ScriptedHooks h;
        // These are the defaults of a new entry: 100 is the payable still without an invoice, and
        // the invoice amount starts at 0.
        enter(h, QStringLiteral(" FP-1 "), QStringLiteral("30"), [](docwin::InvoiceDialog* s) {
            EXPECT_EQ(s->windowTitle(), "增加进货发票");
            EXPECT_EQ(s->partyname->text(), "普通供货商");
            EXPECT_EQ(s->yfje->text(), "100");
            EXPECT_EQ(s->gldjh->text(), cpNumber());
            EXPECT_EQ(s->tkpje->text(), "0");
            EXPECT_EQ(s->comUser->currentText(), "默认员工");
        });
        w->btn_AddClick();
    }
    // editMode is shared state, so a finished dialog must leave it empty.
    EXPECT_TRUE(editMode.isEmpty());
    ASSERT_EQ(w->shdj().recordCount(), 1);
    EXPECT_EQ(cell(w->shdj(), 0, "gl_djh"), cpNumber());
    EXPECT_EQ(cell(w->shdj(), 0, "fp_no"), "FP-1");
    EXPECT_EQ(cell(w->shdj(), 0, "u_name"), "默认员工");
    EXPECT_EQ(w->cxGrid1->footerText("gl_djh"), "记录数：1");
    // No real menu opens here, so the enabled states are brought up to date for the current row by
    // hand.
    w->updatePopupMenu();
    EXPECT_TRUE(w->popModi->isEnabled());
    EXPECT_TRUE(w->popDele->isEnabled());

    {
        ScriptedHooks h;
        // The dialog must open on the stored invoice: same number, the invoice number already
        // stripped of its blanks, and the old amount of 30.
        enter(h, QStringLiteral("FP-2"), QStringLiteral("45.5"), [](docwin::InvoiceDialog* s) {
            EXPECT_EQ(s->windowTitle(), "修改进货发票");
            EXPECT_EQ(s->gldjh->text(), cpNumber());
            EXPECT_EQ(s->tfpno->text(), "FP-1");
            EXPECT_EQ(s->tkpje->text(), "30");
        });
        w->btn_ModiClick();
    }
    EXPECT_EQ(cell(w->shdj(), 0, "fp_kpje"), "45.5");
    EXPECT_EQ(logText(), "增加开票，供货商：普通供货商，金额：30|\n修改开票，供货商：普通供货商，金额：45.5|\n");
    // The id is read now because the row leaves this list once it is confirmed.
    const qint64 cp = w->shdj().fieldByName("id").asInteger();
    EXPECT_EQ(ljje(cj), "100");

    {
        ScriptedHooks h;
        h.answerYes(QStringLiteral("您确定要审核当前选中的单据吗！"));
        w->btn_CheckClick();
    }
    EXPECT_EQ(w->shdj().recordCount(), 0);
    // Confirming works with the modified amount: 100 - 45.5 = 54.5, not the 70 that the first
    // amount of 30 would give.
    EXPECT_EQ(ljje(cp), "54.5");

    w->cxPage->setCurrentIndex(1);   // the tab change searches it
    // The payable and the invoice both fall in the current month and nothing precedes it, so there
    // are two rows and no opening line.
    ASSERT_EQ(w->ghsFp().recordCount(), 2);
    EXPECT_EQ(cell(w->ghsFp(), 1, "gl_djh"), cpNumber());
    EXPECT_EQ(cell(w->ghsFp(), 1, "fp_ljje"), "54.5");
    // Sending back acts on the focused row; without this the payable could be taken instead of the
    // invoice.
    focus(w->cxGrid3, "gl_djh", cpNumber());
    {
        ScriptedHooks h;
        h.answerYes(QStringLiteral("该单据不开发票或发票不正确，从列表中排除，\r\n\r\n转到发票管理中等待处理，继续吗？"));
        w->btn_PcdjClick();
    }
    EXPECT_EQ(w->ghsFp().recordCount(), 1);
    EXPECT_EQ(field(cp, "fp_check,fp_checker,fp_chkrq"), "False||");

    w->cxPage->setCurrentIndex(0);
    // Unconfirmed again, the invoice is back in the first list, where it may be deleted.
    ASSERT_EQ(w->shdj().recordCount(), 1);
    {
        ScriptedHooks h;
        h.answerYes(QStringLiteral("您确定要删除该发票信息吗！"));
        w->btn_DeleClick();
    }
    EXPECT_EQ(w->shdj().recordCount(), 0);
    // Only the planted payable remains.
    EXPECT_EQ(val("select count(*) from jxc_fpdjb"), "1");
    expectBalancesContinuous();
}

// Each refusal shows its message and writes nothing.
TEST_F(FpcgWindow, RefusalsWriteNothing)
{
    fp(QStringLiteral("100001"), monthStart(), QStringLiteral("CJ"), 100, 0, true);
    TF_Fpcg* w = open();
    const QString before = registerRows();
    {
        ScriptedHooks h;
        h.expectMessage(QStringLiteral("请选择供货商！"), ui::Ok, true);
        w->btn_AddClick();
    }
    pick(w, QStringLiteral("普通"));
    // Besides blanks and plain zero, text that is no number and 0.001, too small to count as an
    // amount, must all be refused as zero.
    for (const char* typed : {"", "0", "0.001", "abc", "  "}) {
        ScriptedHooks h;
        enter(h, QStringLiteral("FP"), QString::fromLatin1(typed));
        h.expectMessage(QStringLiteral("开票金额不能为0！"), ui::Ok, true);
        w->btn_AddClick();
        // Checked inside the loop so that a dialog or message that did not appear is reported with
        // the input that caused it.
        EXPECT_TRUE(h.allDone()) << typed;
    }
    {
        ScriptedHooks h;
        // Scripted by hand because the staff member has to be removed as well. A refused OK
        // returns false and leaves the dialog open, so the script closes it as rejected; the
        // message expected below appears during btnOKClick.
        h.expectDialog(QStringLiteral("TF_Fpcg_Sele"), [](QDialog* d) {
            auto* s = static_cast<TF_Fpcg_Sele*>(d);
            s->tkpje->setText(QStringLiteral("10"));
            s->comUser->setCurrentIndex(-1);
            EXPECT_FALSE(s->btnOKClick());
            return int(QDialog::Rejected);
        });
        h.expectMessage(QStringLiteral("经办人不能为空！"), ui::Ok, true);
        w->btn_AddClick();
    }
    EXPECT_EQ(registerRows(), before);
    EXPECT_EQ(logText(), "");

    // The summaries take no row actions.
    w->setView1(false);
    // The only row is confirmed, so this summary is empty. The messages below still have to
    // appear, which means the view is checked before the row.
    EXPECT_EQ(w->wkp().recordCount(), 0);
    {
        ScriptedHooks h;
        // The messages are expected in the order of the clicks: modify, delete, confirm.
        h.expectMessage(QStringLiteral("修改操作只能在“明细表”进行。"), ui::Ok, true)
            .expectMessage(QStringLiteral("删除操作只能在“明细表”进行。"), ui::Ok, true)
            .expectMessage(QStringLiteral("审核操作只能在“明细表”进行。"), ui::Ok, true);
        w->btn_ModiClick();
        w->btn_DeleClick();
        w->btn_CheckClick();
        w->btn_ExportClick();   // an empty list exports nothing (no file dialog)
        w->btn_PrinClick();     // nor prints
    }
    w->cxPage->setCurrentIndex(1);
    w->setView2(false);
    // One supplier is listed, so the refusal that follows is due to the summary view and not to an
    // empty list.
    ASSERT_EQ(w->ghsFp2().recordCount(), 1);
    {
        ScriptedHooks h;
        h.expectMessage(QStringLiteral("排除发票只能在明细表进行！"), ui::Ok, true);
        w->btn_PcdjClick();
    }
    EXPECT_EQ(registerRows(), before);
}

// A posting row sent back waits in the first tab: it can be confirmed again, but
// neither modified nor deleted.
TEST_F(FpcgWindow, SentBackPostingRowIsOnlyConfirmed)
{
    // Planted unconfirmed, this payable stands for one that was sent back from the statistics tab.
    const qint64 cj = fp(QStringLiteral("100001"), monthStart(), QStringLiteral("CJ"), 100, 0, false);
    TF_Fpcg* w = open();
    ASSERT_EQ(w->shdj().recordCount(), 1);
    w->updatePopupMenu();
    EXPECT_FALSE(w->popModi->isEnabled());
    EXPECT_FALSE(w->popDele->isEnabled());
    EXPECT_TRUE(w->popCheck->isEnabled());
    const QString before = registerRows();
    {
        ScriptedHooks h;   // no dialog, no question
        w->btn_ModiClick();
        w->btn_DeleClick();
    }
    EXPECT_EQ(registerRows(), before);
    {
        // The same question is answered twice in order: No must leave the register untouched, Yes
        // then confirms the row.
        ScriptedHooks h;
        h.answerNo(QStringLiteral("您确定要审核当前选中的单据吗！"));
        h.answerYes(QStringLiteral("您确定要审核当前选中的单据吗！"));
        w->btn_CheckClick();
        EXPECT_EQ(registerRows(), before);
        w->btn_CheckClick();
    }
    EXPECT_EQ(field(cj, "fp_check,fp_checker,fp_chkrq,fp_ljje"), "True|admin|" + today() + "|100");
    EXPECT_EQ(w->shdj().recordCount(), 0);
}

// The statistics tab: an opening line per supplier with the balance before the period,
// the period's confirmed rows, summaries; disabled suppliers and rows without a staff
// member are left out; the opening line sends back the row it comes from.
TEST_F(FpcgWindow, StatisticsOpeningLinesAndSummary)
{
    supplier(QStringLiteral("100002"), QStringLiteral("乙供货商"));
    supplier(QStringLiteral("100003"), QStringLiteral("停用供货商"), true);
    fp(QStringLiteral("100001"), beforeMonth(), QStringLiteral("CJ"), 100, 0, true);
    // The last confirmed row before the period. It leaves supplier 100001 with 100 - 30 = 70, and
    // the opening line carries its id.
    const qint64 lastBefore = fp(QStringLiteral("100001"), beforeMonth(), QStringLiteral("CP"), 0, 30, true);
    const qint64 inPeriod = fp(QStringLiteral("100001"), monthStart(), QStringLiteral("CJ"), 50, 0, true);
    // No staff member has this number, so the row is missing from the detail list, yet its 5 still
    // counts in the summary's payables further down.
    fp(QStringLiteral("100001"), monthStart(), QStringLiteral("CJ"), 5, 0, true, QStringLiteral("999999"));
    fp(QStringLiteral("100002"), beforeMonth(), QStringLiteral("CJ"), 20, 0, true);
    fp(QStringLiteral("100003"), monthStart(), QStringLiteral("CJ"), 70, 0, true);
    TF_Fpcg* w = open();
    w->cxPage->setCurrentIndex(1);
    // A reference to the window's own dataset, so the later checks through d see the list as it
    // stands after each new search.
    db::DataSet& d = w->ghsFp();
    // Two opening lines and one row of the period; the row without staff and the disabled
    // supplier's row are gone.
    ASSERT_EQ(d.recordCount(), 3);
    // The opening line is dated on the first day of the period, not on the date of the row it
    // comes from.
    EXPECT_EQ(cell(d, 0, "fp_djtxt") + "|" + cell(d, 0, "fp_rq") + "|" + cell(d, 0, "fp_qcje") + "|" + cell(d, 0, "id"),
              "期初应开|" + monthStart() + "|70|" + QString::number(lastBefore));
    EXPECT_EQ(cell(d, 1, "id"), QString::number(inPeriod));
    // Opening 70 plus the period's 50.
    EXPECT_EQ(cell(d, 1, "fp_ljje"), "120");
    EXPECT_EQ(cell(d, 2, "fp_ghskh") + "|" + cell(d, 2, "fp_djtxt") + "|" + cell(d, 2, "fp_ljje"), "100002|期初应开|20");
    // The openings of both suppliers: 70 + 20.
    EXPECT_EQ(w->cxGrid3->footerText("fp_qcje"), "合计：90.00");

    // The summary leaves out the supplier with an opening balance only.
    w->setView2(false);
    db::DataSet& s = w->ghsFp2();
    ASSERT_EQ(s.recordCount(), 1);
    // Payables are 50 + 5 = 55, with no invoice in the period, so 70 + 55 - 0 = 125 remains to be
    // invoiced.
    EXPECT_EQ(cell(s, 0, "fp_ghskh") + "|" + cell(s, 0, "qcje") + "|" + cell(s, 0, "yfje") + "|" + cell(s, 0, "kpje") +
                  "|" + cell(s, 0, "wfje"),
              "100001|70|55|0|125");

    // Limited to the supplier picked on this tab.
    pick(w, QStringLiteral("乙"));
    // This supplier has an opening balance only, so its summary is empty while the detail view
    // below still shows its opening line.
    ASSERT_EQ(s.recordCount(), 0);
    w->setView2(true);
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(cell(d, 0, "fp_ghskh"), "100002");

    // Emptying the field and searching again lifts the limit to one supplier; the line focused
    // next belongs to 100001.
    w->tkey->clear();
    w->btnSearchClick();
    focus(w->cxGrid3, "id", QString::number(lastBefore));
    {
        ScriptedHooks h;
        h.answerYes(QStringLiteral("该单据不开发票或发票不正确，从列表中排除，\r\n\r\n转到发票管理中等待处理，继续吗？"));
        w->btn_PcdjClick();
    }
    EXPECT_EQ(field(lastBefore, "fp_check"), "False");
    // Without the invoice of 30 the opening rises from 70 to 100, and the period's row to 100 + 50
    // = 150.
    EXPECT_EQ(ljje(inPeriod), "150");
    EXPECT_EQ(cell(d, 0, "fp_qcje"), "100");
    expectBalancesContinuous();
}

// 重新计算 restores tampered balances: every supplier (disabled ones too) when no
// supplier is chosen on the statistics tab, else only the chosen one.
TEST_F(FpcgWindow, RecomputeThroughItsDialog)
{
    supplier(QStringLiteral("100002"), QStringLiteral("乙供货商"));
    supplier(QStringLiteral("100003"), QStringLiteral("停用供货商"), true);
    // Every supplier gets the same two balances, 100 and 100 - 40 = 60, so one pair of values
    // tells restored rows from tampered ones.
    for (const char* g : {"100001", "100002", "100003"}) {
        fp(QString::fromLatin1(g), monthStart(), QStringLiteral("CJ"), 100, 0, true);
        fp(QString::fromLatin1(g), today(), QStringLiteral("CP"), 0, 40, true);
    }
    const QString good = registerRows();
    // Turns 100 into 301 and 60 into 181, so no tampered balance can pass for a right one.
    auto tamper = [] { execSql(QStringLiteral("update jxc_fpdjb set fp_ljje=fp_ljje*3+1")); };
    TF_Fpcg* w = open();
    w->cxPage->setCurrentIndex(1);
    // Scripts one whole run: the dialog must take over the start date of the statistics tab and
    // name the suppliers in scope. Returning js->result() hands the window the outcome the dialog
    // itself reached. The completion message is expected only after Yes.
    auto recompute = [w](bool yes, const QString& scope) {
        ScriptedHooks h;
        h.expectDialog(QStringLiteral("TF_Fpcg_Js"), [=](QDialog* d) {
            auto* js = static_cast<TF_Fpcg_Js*>(d);
            EXPECT_EQ(js->windowTitle(), "重新计算发票数据");
            EXPECT_EQ(js->ksrq->text(), w->tdate11->text());
            EXPECT_EQ(js->partyname->text(), scope);
            js->btnSaveClick();
            return js->result();
        });
        const QString q = QStringLiteral("重新计算可能会修改期末应开发票金额，\r\n\r\n并且不可恢复。现在是否重新计算？");
        if (yes)
            h.answerYes(q).expectMessage(QStringLiteral("重新计算完成！"), ui::Ok, true);
        else
            h.answerNo(q);
        w->btn_CxjsClick();
        EXPECT_TRUE(editMode.isEmpty());
    };

    tamper();
    // Kept so that answering No can be shown to leave even wrong balances alone.
    const QString tampered = registerRows();
    recompute(false, QStringLiteral("所有供货商"));
    EXPECT_EQ(registerRows(), tampered);
    recompute(true, QStringLiteral("所有供货商"));
    EXPECT_EQ(registerRows(), good);
    EXPECT_EQ(cell(w->ghsFp(), 1, "fp_ljje"), "60");   // the list was reopened

    tamper();
    pick(w, QStringLiteral("乙"));
    recompute(true, QStringLiteral("乙供货商"));
    EXPECT_EQ(val("select count(*) from jxc_fpdjb where fp_ghskh='100002' and fp_ljje in (100,60)"), "2");
    // The other two suppliers must still hold 301 and 181, which shows that the recompute kept to
    // the chosen one.
    EXPECT_EQ(val("select count(*) from jxc_fpdjb where fp_ghskh<>'100002' and fp_ljje in (100,60)"), "0");
}

// The window is reachable from the main window's accounts panel; pictures of both tabs
// and of the statistics print for a person to look at.
TEST_F(FpcgWindow, RegisteredShownAndPrinted)
{
    registerFpcgWindows();
    for (const char* name : {"TF_Fpcg", "TF_Fpcg_Sele", "TF_Fpcg_Js"})
        EXPECT_TRUE(ui::isWindowRegistered(QString::fromLatin1(name))) << name;
    // The print further down needs the report templates in the test's own folder.
    folder->copyFromProgram(QStringLiteral("report"));
    fp(QStringLiteral("100001"), beforeMonth(), QStringLiteral("CJ"), 100, 0, true);
    fp(QStringLiteral("100001"), monthStart(), QStringLiteral("CJ"), 250, 0, true);
    fp(QStringLiteral("100001"), today(), QStringLiteral("CP"), 0, 350, true);
    // Unconfirmed, so it fills the first tab for its picture and stays out of the printed
    // statistics.
    fp(QStringLiteral("100001"), today(), QStringLiteral("CJ"), 88.8, 0, false);
    TF_Fpcg* w = open();
    // Stands in for picking a supplier, which adding an invoice requires.
    selGhsSn = QStringLiteral("100001");
    {
        ScriptedHooks h;
        enter(h, QStringLiteral("FP-1"), QStringLiteral("12.3"),
              [](docwin::InvoiceDialog* s) { testing_support::saveScreenshot(s, QStringLiteral("tf_fpcg_sele")); });
        w->btn_AddClick();
    }
    w->resize(1200, 560);
    // The supplier panel is opened for its own picture and closed again so that it does not cover
    // the tabs in the next ones.
    w->partyFilter();
    testing_support::saveScreenshot(w, QStringLiteral("tf_fpcg_panel"));
    w->btnPartyExitClick();
    testing_support::saveScreenshot(w, QStringLiteral("tf_fpcg_tab1"));
    w->cxPage->setCurrentIndex(1);
    testing_support::saveScreenshot(w, QStringLiteral("tf_fpcg_tab2"));

    const QString pdf = folder->path() + QStringLiteral("fpcgmxb.pdf");
    {
        ScriptedHooks h;
        // The preview is exported while its dialog is open. The statistics tab is current at this
        // point, so its detail list is what gets printed.
        h.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        w->btn_PrinClick();
    }
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("进货发票明细表"))) << text.toStdString();
    // The template's fields: the supplier, the period and the amounts of the rows.
    for (const QString& part : {QStringLiteral("普通供货商"), monthStart(), QStringLiteral("250.00"), QStringLiteral("350.00")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    // The picture of the printed page is kept only when a folder for it is set in the environment;
    // ordinary runs skip the copy.
    if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/fpcgmxb.png");
}

} // namespace
