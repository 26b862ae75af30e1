// Goods lent to customers through the loan window: a loan audited (stock out of the
// shelf, not out of the books), partly returned, the rest sold through a posted sales
// slip; the pending tab; the un-audit; refusals that write nothing.
#include "khjh_fixture.h"
#include "../support/key_entry.h"
#include "../support/pdf_text.h"
#include "../support/entry_round.h"
#include "../support/picker_close.h"
#include "foundation/datamodule.h"
#include "platform/report/preview.h"
#include "customerdocs/khjh_post.h"
#include "platform/db/dberror.h"
#include "customerdocs/tf_khjhgl_hh.h"
#include "customerdocs/tf_khjhgl_xs.h"
#include "foundation/docwin/pending_tab.h"
#include "sales/tf_modidate.h"
#include "platform/ui/widgets.h"
#include "shell/tf_mainform.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace cdocs_test;

namespace {

// Lends goods A and B to a customer and follows the loan through saving, audit, return, sale and
// un-audit, comparing stock and books after the steps. Picked lines are stored at once under the
// number the entry tab shows, and the save adds the header; with csShdj at "1" it audits as well.
// Returns and sales then open from a selected loan line and add documents of their own that point
// back to the loan. Dialogs, questions and messages are queued in hooks before the click that
// raises them, and books() snapshots show that a refusal changed nothing.
class Khjh : public KhjhTest {};

// Builds the number the window is expected to give: loanNumber(2) is JH, today as yymmdd and
// 10002, and loanNumber(1, 1) is the first number of yesterday.
QString loanNumber(int serial = 1, int daysBack = 0) { return QStringLiteral("JH") + yymmdd(daysBack) + QString::number(10000 + serial); }

} // namespace

TEST_F(Khjh, LoanAuditedPartlyReturnedAndTheRestSoldKeepsTheBooks)
{
    // With this setting the save also audits, so the stock checks right after it already see the
    // goods gone.
    csShdj = QStringLiteral("1");
    TF_Khjhgl* w = open();
    EXPECT_EQ(w->number(), loanNumber());
    pickCustomer(w, QStringLiteral("阳光"));
    EXPECT_EQ(selKhSn, QStringLiteral("100002"));
    pick(w, {{A, QStringLiteral("5")}, {B, QStringLiteral("3")}});
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 2);
    // The footer adds both lines, 5 of A and 3 of B.
    EXPECT_EQ(w->cxGridView->footerText(QStringLiteral("jh_sl")), QStringLiteral("合计：8"));
    EXPECT_FALSE(w->btnModi->isHidden());
    EXPECT_FALSE(w->comCk->isEnabled()) << "the warehouse is fixed while the loan has lines";
    w->tnote->setText(QStringLiteral("开学借书"));
    testing_support::saveScreenshot(w, QStringLiteral("khjh_entry"));
    // The number is kept from the save, because the window has moved on to the next loan when the
    // save returns.
    const QString djh = save(w);

    // Audited at the save: the goods left the shelf, not the books.
    EXPECT_EQ(row("select kh_sn,ck_sn,jh_status,jh_checker,jh_chkrq,jh_note from jxc_khjh where gl_djh=?", {p(djh)}),
              "100002|100001|1|admin|" + ymd() + "|开学借书");
    // A starts with 20 in the warehouse and 5 are lent, so the shelf shows 15 while kc_zsl keeps
    // 20. B goes from 10 to 7.
    EXPECT_EQ(stock(A), 15);
    EXPECT_EQ(stock(A, "kc_zsl"), 20);
    EXPECT_EQ(total(A), 15);
    EXPECT_EQ(stock(B), 7);
    // Both rows were there before the loan; the books change only when something is sold.
    EXPECT_EQ(val("select count(*) from jxc_goodslist"), "2") << "a loan writes no ledger row";
    EXPECT_EQ(val("select group_concat(log_note) from jxc_log"), "增加未审核借货单" + djh + "，共2种商品");
    EXPECT_EQ(w->number(), loanNumber(2)) << "the window starts the next loan";
    expectBooksConsistent();

    queryAll(w, 0);
    ASSERT_TRUE(selectRow(w->cxGridKhjh5, "gl_djh", djh));
    // Fills the lower grid with the lines of the loan selected above, and the label with its
    // customer.
    w->setKhjh6Value();
    EXPECT_EQ(w->cxGridKhjh6->visibleRowCount(), 2);
    EXPECT_EQ(w->labKhjh6->text(), "阳光学校");
    testing_support::saveScreenshot(w, QStringLiteral("khjh_query"));

    // Two of the five come back.
    w->setQueryView(1);
    ASSERT_TRUE(selectLoanLine(w, djh, A));
    // Declared outside the callback because the return's number is known only inside the dialog
    // but is needed for the checks after it.
    QString hh;
    hooks->expectDialog(QStringLiteral("F_Khjhgl_Hh"), [&](QDialog* d) {
        auto* h = static_cast<TF_Khjhgl_Hh*>(d);
        EXPECT_EQ(h->tsl->text(), "5.00") << "the whole open quantity is proposed";
        EXPECT_EQ(h->line.lkh->text(), "阳光学校");
        EXPECT_EQ(h->line.ldjh->text(), djh);
        EXPECT_EQ(h->line.grid->visibleRowCount(), 2) << "the customer's open loan lines";
        // Returns have their own series, HH with today's date, which starts at 10001 whatever the
        // loan's number is.
        EXPECT_EQ(h->gldjh->text(), "HH" + yymmdd() + "10001");
        h->tsl->setText(QStringLiteral("2"));
        testing_support::saveScreenshot(h, QStringLiteral("khjh_hh"));
        // The confirmation comes from btnOKClick while this dialog is still open, so its answer is
        // queued here inside the callback.
        hooks->answerYes(QString::fromUtf8(kFinal));
        EXPECT_TRUE(h->btnOKClick());
        hh = h->gldjh->text();
        return int(QDialog::Accepted);
    });
    w->btnHhClick();
    // The return is a document in the same table as the loan, and it is audited from the start.
    EXPECT_EQ(row("select kh_sn,ck_sn,jh_rq,jh_status,jh_checker,jh_chkrq from jxc_khjh where gl_djh=?", {p(hh)}),
              "100002|100001|" + ymd() + "|1|admin|" + ymd());
    // The return's own line has 0 in jh_sl and 2 in jh_hhsl; gl_djh2 names the loan it belongs to.
    EXPECT_EQ(row("select g_sn,jh_sl,jh_hhsl,jh_xssl,gl_djh2,jh_flag from jxc_khjhsp where gl_djh=?", {p(hh)}),
              QString(A) + "|0|2|0|" + djh + "|还货");
    // The loan line adds up what came back, and later returns and sales are measured against what
    // is left of the 5.
    EXPECT_EQ(val("select jh_hhsl from jxc_khjhsp where gl_djh=? and g_sn=?", {p(djh), p(A)}), "2");
    // 15 on the shelf plus the 2 returned.
    EXPECT_EQ(stock(A), 17);
    EXPECT_EQ(total(A), 17);
    EXPECT_EQ(lastLog(), "增加还货单" + hh + "，共1种商品");
    expectBooksConsistent();

    // The other three are sold, part paid, the rest on the customer's account.
    ASSERT_TRUE(selectLoanLine(w, djh, A));
    QString xs;
    hooks->expectDialog(QStringLiteral("F_Khjhgl_Xs"), [&](QDialog* d) {
        auto* x = static_cast<TF_Khjhgl_Xs*>(d);
        // Of the 5 lent, 2 are back, so 3 are proposed for sale, and 3 at 30.00 make the 90.00
        // due.
        EXPECT_EQ(x->jh_xssl->text(), "3");
        EXPECT_EQ(x->tdj->text(), "30.00");
        EXPECT_EQ(x->tlsj->text(), "35.00");
        EXPECT_EQ(x->tyfje->text(), "90.00");
        EXPECT_EQ(x->tsfje->text(), "90.00");
        EXPECT_EQ(x->comJsfs->currentText(), "余款记入应收帐");
        EXPECT_EQ(x->comYhzh->currentText(), "现金");
        // Paying 50 of the 90 leaves 40 to be owed, which is checked on the customer row below.
        x->tsfje->setText(QStringLiteral("50"));
        testing_support::saveScreenshot(x, QStringLiteral("khjh_xs"));
        hooks->answerYes(QString::fromUtf8(kFinal));
        EXPECT_TRUE(x->btnOKClick());
        xs = x->gldjh->text();
        return int(QDialog::Accepted);
    });
    w->btnXsClick();
    EXPECT_EQ(xs, "XS" + yymmdd() + "10001");
    EXPECT_EQ(row("select kh_sn,ck_sn,ls_yfje,ls_sfje,ls_status,ls_checker,ls_jsfs,ls_kmmc,gl_djh2,ls_note from jxc_lsxsd "
                  "where gl_djh=?",
                  {p(xs)}),
              "100002|100001|90|50|1|admin|1|现金|" + djh + "|销售：借货转销售");
    // The cost is 10 a piece, so the line's total cost is 30 for the 3 sold.
    EXPECT_EQ(row("select g_sn,ls_sl,ls_dj,ls_zje,ls_cksl,ls_lsj,ls_cbj,ls_zcb,ls_qxsl from jxc_lsxssp where gl_djh=?", {p(xs)}),
              QString(A) + "|3|30|90|3|35|10|30|0");
    // A sale also writes a line flagged 销售 under a document of the loan table. It carries the 3 in
    // jh_xssl, where a plain return uses jh_hhsl.
    EXPECT_EQ(row("select l.jh_xssl,l.jh_flag,h.jh_note from jxc_khjhsp l join jxc_khjh h on h.gl_djh=l.gl_djh "
                  "where l.gl_djh2=? and l.jh_flag='销售'",
                  {p(djh)}),
              "3|销售|还货：借货转销售");
    // 2 returned and 3 sold add up to the 5 lent, which closes the line for the refusals further
    // down.
    EXPECT_EQ(val("select printf('%g/%g',jh_hhsl,jh_xssl) from jxc_khjhsp where gl_djh=? and g_sn=?", {p(djh), p(A)}), "2/3");
    // Against the state before the loan: the three sold are gone from the shelf, the
    // books and the goods total, through one ledger row; the two returned are back.
    EXPECT_EQ(stock(A), 17);
    // The total in the books drops from 20 to 17 only now. The shelf stays at 17, because the 3
    // sold had already left it with the loan.
    EXPECT_EQ(stock(A, "kc_zsl"), 17);
    EXPECT_EQ(total(A), 17);
    // One ledger row with quantity 3, found under the slip's number and not under the loan's.
    EXPECT_EQ(val("select count(*)||'/'||printf('%g',sum(gl_sl)) from jxc_goodslist where gl_flag='xs' and gl_djh=?", {p(xs)}), "1/3");
    // The 90 due less the 50 paid.
    EXPECT_EQ(num("select kh_lwje from jxc_khxx where kh_sn='100002'"), 40);
    // Only the money actually received goes into the cash book.
    EXPECT_EQ(row("select xj_dlx,xj_je,xj_kmmc from jxc_xjyh where gl_djh=?", {p(xs)}), "商品销售|50|现金");
    EXPECT_EQ(lastLog(), "审核销售单" + xs + "，共1种商品");
    expectBooksConsistent();

    // The line is closed now; the loan has something back, so it stays audited.
    ASSERT_TRUE(selectLoanLine(w, djh, A));
    hooks->expectMessage(QStringLiteral("该商品已经还货结束，无需还货！"), ui::Ok, true);
    w->btnHhClick();
    hooks->expectMessage(QStringLiteral("该商品已经还货结束，不能销售！"), ui::Ok, true);
    w->btnXsClick();
    // The line view is still shown here, and un-auditing works on whole documents, so it is
    // refused until the view is switched.
    hooks->expectMessage(QStringLiteral("取消审核操作只能在“单据表”进行。"), ui::Ok, true);
    w->btnUnCheckClick();
    w->setQueryView(0);
    ASSERT_TRUE(selectRow(w->cxGridKhjh5, "gl_djh", djh));
    // In the document view the request gets past the first check and is then refused because goods
    // have already come back.
    hooks->expectMessage(QStringLiteral("该借货单已有还货信息，不能取消审核。"), ui::Ok, true);
    w->btnUnCheckClick();
    ASSERT_TRUE(selectRow(w->cxGridKhjh5, "gl_djh", hh));
    // The HH document stands in the same list as the loans, so it can be selected, but it cannot
    // be un-audited.
    hooks->expectMessage(QStringLiteral("只能取消审核借货单，即单据号是以“JH”开头的单据。"), ui::Ok, true);
    w->btnUnCheckClick();
    // The reverse of the earlier rule: a return needs a single loan line, so it is refused in the
    // document view.
    hooks->expectMessage(QStringLiteral("商品还货操作只能在“明细表”进行。"), ui::Ok, true);
    w->btnHhClick();
    // Checks that no queued answer is left over, which would mean that an expected dialog or
    // message did not appear.
    EXPECT_TRUE(hooks->allDone());
}

TEST_F(Khjh, SaleByTheAmountPaidBalancesTheSlipAndIsNumberedByItsDate)
{
    csShdj = QStringLiteral("1");
    // With this at "0" the sale dialog proposes to settle by the amount paid; the test above saw
    // it propose to put the rest on the customer's account.
    csActivatets = QStringLiteral("0");
    TF_Khjhgl* w = open();
    pickCustomer(w, QStringLiteral("阳光"));
    pick(w, {{A, QStringLiteral("4")}});
    const QString djh = save(w);
    queryAll(w, 1);
    ASSERT_TRUE(selectLoanLine(w, djh, A));
    QString xs;
    hooks->expectDialog(QStringLiteral("F_Khjhgl_Xs"), [&](QDialog* d) {
        auto* x = static_cast<TF_Khjhgl_Xs*>(d);
        EXPECT_EQ(x->comJsfs->currentText(), "按实付款结算");
        // The sale is dated yesterday so that the slip's number can be told from the return
        // document's, which takes today.
        x->tdate->setDate(QDate::currentDate().addDays(-1));
        x->tdj->setText(QStringLiteral("25"));
        // Works out the amount due again after the price change: 4 at 25 make 100.00.
        x->tdjChange();
        EXPECT_EQ(x->tyfje->text(), "100.00");
        x->tsfje->setText(QStringLiteral("90"));
        hooks->answerYes(QString::fromUtf8(kFinal));
        EXPECT_TRUE(x->btnOKClick());
        xs = x->gldjh->text();
        return int(QDialog::Accepted);
    });
    w->btnXsClick();
    // The slip is numbered by the sale date, so it is the first of yesterday's series.
    EXPECT_EQ(xs, "XS" + yymmdd(1) + "10001") << "the slip carries the sale date";
    EXPECT_EQ(val("select gl_djh from jxc_khjhsp where jh_flag='销售'"), "HH" + yymmdd() + "10001")
        << "the HH document carries today";
    // Paid 90 of 100 and settled: the slip asks 90 and its line is priced at 22.5.
    EXPECT_EQ(row("select ls_xsrq,ls_yfje,ls_sfje,ls_jsfs from jxc_lsxsd where gl_djh=?", {p(xs)}), ymd(1) + "|90|90|0");
    // The 90 paid is spread over the 4 pieces, 90 / 4 = 22.5, so quantity times price still equals
    // the slip's amount.
    EXPECT_EQ(row("select ls_sl,ls_dj,ls_je from jxc_lsxssp where gl_djh=? and g_sn=?", {p(xs), p(A)}), "4|22.5|90");
    // The 10 short of the asked price is dropped and not owed, unlike the 40 in the test above.
    EXPECT_EQ(num("select kh_lwje from jxc_khxx where kh_sn='100002'"), 0);
    expectBooksConsistent();
}

TEST_F(Khjh, PendingLoanIsRedatedAuditedAndUnauditedBackToTheBooksItStartedFrom)
{
    TF_Khjhgl* w = open();
    pickCustomer(w, QStringLiteral("阳光"));
    pick(w, {{A, QStringLiteral("4")}});
    // The snapshot is taken before the save, with the draft lines already stored, and is compared
    // again after the save and after the un-audit.
    const QString before = books(false);
    const QString djh = save(w);
    // csShdj is not set in this test, and the loan stays at status 0 after the save.
    EXPECT_EQ(val("select jh_status from jxc_khjh where gl_djh=?", {p(djh)}), "0");
    EXPECT_EQ(books(false), before) << "a pending loan moves nothing";

    // pending tab: the search text must be found in the customer and in the number
    w->cxPage->setCurrentIndex(1);
    w->tKhName2->setText(QStringLiteral("阳光"));
    // 阳光 is in the customer's name but not in a number such as JH, date and 10001, so the list
    // stays empty.
    w->btnSearch2Click();
    EXPECT_EQ(w->pending->listGrid->visibleRowCount(), 0);
    w->tKhName2->clear();
    w->btnSearch2Click();
    ASSERT_EQ(w->pending->listGrid->visibleRowCount(), 1);
    EXPECT_EQ(w->pending->labParty->text(), "阳光学校 " + djh);
    // The last argument sends the goods to the loan selected in the pending tab instead of the one
    // being entered.
    pick(w, {{B, QStringLiteral("2")}}, true);
    EXPECT_EQ(w->pending->lineGrid->visibleRowCount(), 2) << "goods added to the pending loan";
    testing_support::saveScreenshot(w, QStringLiteral("khjh_pending"));

    // the loan document as printed
    folder->copyFromProgram(QStringLiteral("report"));
    const QString pdf = folder->path() + "khjh.pdf";
    // The preview is exported while it is open, so the printed text can be read back from the PDF.
    hooks->expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    w->btnShViewClick();
    const QString text = testing_support::pdfText(pdf);
    for (const QString& s : {QStringLiteral("客户借货单"), djh, QStringLiteral("阳光学校"), QStringLiteral("王老师"),
                             QStringLiteral("主仓库"), QStringLiteral("默认员工"), QStringLiteral("书甲"), QStringLiteral("书乙")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // The slip goes to the customer: neither the purchase price nor its caption is on it.
    for (const QString& s : {QStringLiteral("进价"), QStringLiteral("18.00"), QStringLiteral("6.00")})
        EXPECT_FALSE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // The data set used for printing has to be closed again once the preview is gone.
    EXPECT_FALSE(DM().Q("Q_GoodsPrin").active());
    if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/khjh_print.png");

    // re-dated to yesterday: header and lines take yesterday's number
    hooks->expectDialog(QStringLiteral("TF_ModiDate"), [](QDialog* d) {
        auto* m = static_cast<TF_ModiDate*>(d);
        // Yesterday has no loans yet, so the moved one becomes number 10001 of that day.
        m->dateCg->setDate(QDate::currentDate().addDays(-1));
        m->btnSaveClick();
        return int(QDialog::Accepted);
    });
    w->btnModiDateClick();
    const QString moved = loanNumber(1, 1);
    EXPECT_EQ(row("select gl_djh,jh_rq from jxc_khjh"), moved + "|" + ymd(1));
    // Every line must carry the new number. The distinct list would show two numbers if one of the
    // two lines had kept the old one.
    EXPECT_EQ(val("select group_concat(distinct gl_djh) from jxc_khjhsp"), moved);

    hooks->answerYes(QStringLiteral("您确定要审核当前选中的单据吗！"));
    w->btnRCheckClick();
    EXPECT_EQ(val("select jh_status from jxc_khjh where gl_djh=?", {p(moved)}), "1");
    // 20 less 4 of A, and below it 10 less the 2 of B that were added in the pending tab.
    EXPECT_EQ(stock(A), 16);
    EXPECT_EQ(stock(B), 8);
    expectBooksConsistent();
    // Calls the posting directly, without the window, so the refusal has to come from checkDj
    // itself; the unchanged 16 shows that the stock was not taken again.
    EXPECT_FALSE(khjh::checkDj(moved)) << "an audited loan is not audited twice";
    EXPECT_EQ(stock(A), 16);

    queryAll(w, 0);
    ASSERT_TRUE(selectRow(w->cxGridKhjh5, "gl_djh", moved));
    // the audited loan's slip names who audited it
    const QString audited = folder->path() + "khjh_audited.pdf";
    hooks->expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(audited));
        return int(QDialog::Accepted);
    });
    w->btnView3Click();
    EXPECT_TRUE(testing_support::pdfText(audited).contains("审核人：" + loginAName)) << testing_support::pdfText(audited).toStdString();
    // The question names the document, so the expected text is built with the number it got from
    // the re-dating.
    hooks->answerYes("您的操作将取消当前选中的已审核单据：" + moved + "，确认吗？");
    w->btnUnCheckClick();
    // In SQL, joining with NULL gives NULL, so a plain "0" also shows that the checker and the
    // check date are stored as empty text.
    EXPECT_EQ(val("select jh_status||jh_checker||jh_chkrq from jxc_khjh where gl_djh=?", {p(moved)}), "0");
    EXPECT_EQ(lastLog(), "取消审核客户借货单" + moved);
    EXPECT_EQ(books(false), before) << "un-audited, the books are as before the loan";

    // a pending loan deleted goes with its lines
    w->cxPage->setCurrentIndex(1);
    // Searches again, because the loan returned to the pending state after the list was last
    // filled.
    w->btnSearch2Click();
    hooks->answerYes(QStringLiteral("您确定要删除“待审核”单据吗！"));
    w->btnShDeleDjClick();
    // The two counts are joined as text, so "00" means no header and no line is left.
    EXPECT_EQ(val("select count(*) from jxc_khjh") + val("select count(*) from jxc_khjhsp"), "00");
}

// The number the entry tab shows is the loan being entered: a pending loan moved to
// that day takes a number of its own, and each keeps its own lines.
TEST_F(Khjh, ALoanMovedToTheEntryTabsDayTakesANumberOfItsOwn)
{
    // The pending loan of yesterday is inserted straight into the tables, so the window opens with
    // it already there and with no loan of today.
    const QString old = "JH" + yymmdd(1) + "10001";
    execSql("insert into jxc_khjh (gl_djh,kh_sn,ck_sn,jh_rq,u_sn,a_name,jh_status) values (?1,'100002','100001',?2,'100001','admin',0)",
            {p(old), p(ymd(1))});
    execSql("insert into jxc_khjhsp (gl_djh,g_sn,jh_sl,jh_dj,jh_hhsl,jh_xssl,jh_flag,a_name) values (?1,?2,2,12,0,0,'借货','admin')",
            {p(old), p(QLatin1String(B))});
    const QString entry = loanNumber(1);
    QString moved;
    // The whole scenario runs inside this callback while showModal below is open, because the
    // entry tab has to hold its number throughout.
    hooks->expectDialog(QStringLiteral("TF_Khjhgl"), [&](QDialog* d) {
        auto* w = static_cast<TF_Khjhgl*>(d);
        EXPECT_EQ(w->number(), entry);
        w->cxPage->setCurrentIndex(1);
        w->btnSearch2Click();
        EXPECT_TRUE(selectRow(w->pending->listGrid, "gl_djh", old));
        // Queued from inside the outer callback: the date dialog opens on top of the loan window
        // during btnModiDateClick.
        hooks->expectDialog(QStringLiteral("TF_ModiDate"), [&](QDialog* md) {
            auto* m = static_cast<TF_ModiDate*>(md);
            m->dateCg->setDate(QDate::currentDate());
            // The number proposed for today must already avoid the one shown in the entry tab,
            // although no saved loan holds that number yet.
            EXPECT_NE(m->gldjh->text(), entry);
            m->btnSaveClick();
            return int(QDialog::Accepted);
        });
        w->btnModiDateClick();
        // At this point the moved loan is the only one dated today, since the one being entered is
        // not saved, so the date alone finds it.
        moved = val("select gl_djh from jxc_khjh where jh_rq=?1", {p(ymd())});
        w->cxPage->setCurrentIndex(0);
        pickCustomer(w, QStringLiteral("阳光"));
        pick(w, {{A, QStringLiteral("4")}});
        save(w);
        return int(QDialog::Accepted);
    });
    ui::keptForm(F_Khjhgl)->showModal();
    EXPECT_EQ(moved, loanNumber(2));
    // The inner select puts the rows in number order before they are joined: the entered loan,
    // 10001, with A, then the moved one, 10002, with B.
    EXPECT_EQ(val("select group_concat(gl_djh||':'||g_sn,' ') from (select * from jxc_khjhsp order by gl_djh)"),
              entry + ":" + A + " " + moved + ":" + B);
    EXPECT_EQ(val("select count(*) from jxc_khjh where gl_djh=?1", {p(entry)}), "1");
}

// A pending loan whose customer row went (a file of an older version, another program
// on the same data) is refused by 审核全部 with the reason: no book leaves the warehouse.
TEST_F(Khjh, AuditAllRefusesALoanWhoseCustomerIsGone)
{
    TF_Khjhgl* w = open();
    pickCustomer(w, QStringLiteral("阳光"));
    pick(w, {{A, QStringLiteral("4")}});
    const QString djh = save(w);
    // The customer goes after the save, since the loan could not be entered without one.
    execSql("delete from jxc_khxx where kh_sn='100002'");
    // Taken after the delete, so that a difference later can only come from the audit.
    const QString before = books(false);
    w->cxPage->setCurrentIndex(1);
    w->btnSearch2Click();
    ASSERT_EQ(w->pending->listGrid->visibleRowCount(), 1);
    // The general question is answered with yes, and the refusal then comes for the single loan
    // with its number and reason.
    hooks->answerYes(QStringLiteral("您的操作将审核当前列表中所有未审核的单据"));
    hooks->expectMessage("借货单" + djh + "的客户不存在，不能审核！");
    w->btnCheckAllClick();
    EXPECT_EQ(val("select jh_status from jxc_khjh where gl_djh=?1", {p(djh)}), "0");
    EXPECT_EQ(books(false), before);
    EXPECT_EQ(stock(A), 20);
}

// The loan is saved before its audit: an audit that fails leaves it pending, and the
// window moves on to a fresh loan, so the next F5 does not save the same loan twice.
TEST_F(Khjh, AFailedAuditOnSaveMovesOnSoF5SavesNothingTwice)
{
    csShdj = QStringLiteral("1");
    TF_Khjhgl* w = open();
    pickCustomer(w, QStringLiteral("阳光"));
    pick(w, {{A, QStringLiteral("5")}});
    // Read before F5, because the window shows another number once the save has run.
    const QString djh = w->number();
    // The trigger makes an update of the warehouse stock fail. Saving the loan does not need such
    // an update and its audit does, so exactly the second half breaks.
    execSql(QStringLiteral("create trigger no_posting before update on jxc_kcsp begin select raise(abort, '记账失败'); end"));
    hooks->answerYes(QString::fromUtf8(kAuditAsk));
    hooks->expectMessage(QStringLiteral("记账失败"));
    EXPECT_TRUE(w->pressKey(Qt::Key_F5));
    EXPECT_TRUE(hooks->allDone());
    EXPECT_NE(w->number(), djh);
    // An empty line grid shows that the window has let go of the saved loan.
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 0);

    // The second F5 finds a loan without goods and may complain about it; notices are allowed
    // because that message is not what this test is about.
    hooks->setAllowNotices(true);
    w->pressKey(Qt::Key_F5);
    // One header with status 0: the loan was saved once, and the failed audit left it pending.
    EXPECT_EQ(val(QStringLiteral("select count(*)||'|'||min(jh_status) from jxc_khjh where gl_djh=?1"), {p(djh)}),
              QStringLiteral("1|0"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_khjhsp where gl_djh=?1"), {p(djh)}), QStringLiteral("1"));
    EXPECT_EQ(stock(A), 20);
}

TEST_F(Khjh, SaveRefusesInOrderAndWritesNothing)
{
    TF_Khjhgl* w = open();
    // Expects one message, a failed save and no header row. Each cause is removed before the next
    // call, so the calls below also fix the order of the checks.
    const auto refuse = [&](const QString& text) {
        hooks->expectMessage(text, ui::Ok, true);
        EXPECT_FALSE(w->btnSaveClick()) << text.toStdString();
        EXPECT_EQ(val("select count(*) from jxc_khjh"), "0") << text.toStdString();
    };
    refuse(QStringLiteral("还没有添加商品信息，不能保存！"));
    // 25 is more than the 20 in stock. That goes unnoticed until the handler, the warehouse and
    // the customer are right, because the stock is checked after them.
    pick(w, {{A, QStringLiteral("25")}});
    w->comUser->setCurrentIndex(-1);
    refuse(QStringLiteral("请选择经办人！"));
    w->comUser->setCurrentIndex(0);
    w->comCk->setCurrentIndex(-1);
    refuse(QStringLiteral("请选择仓库！"));
    w->comCk->setCurrentIndex(0);
    // a name typed over the picked customer would lend to someone else
    w->tkh->setText(QStringLiteral("阳光学校"));
    refuse(QStringLiteral("客户名称不正确，重新填写！"));
    pickCustomer(w, QStringLiteral("阳光"));
    // The customer is valid by now, so the 25 asked of 20 is the first fault left, and the message
    // names the goods by number.
    refuse(QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001”：不能出库！"));
    csKc = QStringLiteral("1");
    // With csKc at "1" the shortage is a question and no longer a refusal; answering no stops the
    // save.
    hooks->answerNo(QStringLiteral("出库将会出现负库存，是否继续？"));
    EXPECT_FALSE(w->btnSaveClick());
    // Two questions follow each other here. Accepting the shortage and declining the second one
    // must also leave nothing saved.
    hooks->answerYes(QStringLiteral("出库将会出现负库存，是否继续？")).answerNo(QString::fromUtf8(kPendingAsk));
    EXPECT_FALSE(w->btnSaveClick());
    EXPECT_EQ(val("select count(*) from jxc_khjh"), "0");
    EXPECT_TRUE(hooks->allDone());
}

TEST_F(Khjh, BadQuantitiesAndAmountsAreRefusedAndWriteNothing)
{
    csShdj = QStringLiteral("1");
    TF_Khjhgl* w = open();
    pickCustomer(w, QStringLiteral("阳光"));
    // the line dialog takes no quantity below one piece of goods
    hooks->expectDialog(QStringLiteral("F_Khjhgl_Add"), [this](QDialog* d) {
        auto* a = static_cast<TF_Khjhgl_Add*>(d);
        EXPECT_TRUE(selectRow(a->cxGrid1, "g_sn", A));
        // Zero, a negative number, letters and an empty box share one message, so text that is no
        // number is treated like a bad quantity.
        for (const char* typed : {"0", "-2", "abc", ""}) {
            hooks->expectDialog(QStringLiteral("F_Khjhgl_Sele"), [this, typed](QDialog* s) {
                auto* sele = static_cast<TF_Khjhgl_Sele*>(s);
                sele->tsl->setText(QString::fromLatin1(typed));
                hooks->expectMessage(QStringLiteral("数量不能为0或负数，重新输入！"), ui::Ok, true);
                EXPECT_FALSE(sele->btnOKClick()) << typed;
                return int(QDialog::Rejected);
            });
            // Opens the quantity dialog whose callback was queued in this round; after the refusal
            // nothing may have reached the basket.
            a->btnAddSelClick();
        }
        EXPECT_TRUE(a->basketEmpty());
        return int(QDialog::Rejected);
    });
    w->btnAddClick();
    EXPECT_EQ(val("select count(*) from jxc_khjhsp"), "0");

    pick(w, {{A, QStringLiteral("5")}});
    const QString djh = save(w);
    queryAll(w, 1);
    // The baseline after the audit, which the refused returns below must leave unchanged.
    const QString audited = books();
    const QString first = QStringLiteral("数量不能为0并且不能大于借货数量，重新输入！");
    const struct {
        const char* typed;
        QString message;
    } returns[] = {{"0", first}, {"-1", first}, {"abc", first}, {"", first}, {"6", first}};
    // The 6 is just above the 5 lent and gets the same message as the texts that are no quantity.
    // The loan line is selected again in each round.
    for (const auto& c : returns) {
        ASSERT_TRUE(selectLoanLine(w, djh, A));
        hooks->expectDialog(QStringLiteral("F_Khjhgl_Hh"), [&](QDialog* d) {
            auto* h = static_cast<TF_Khjhgl_Hh*>(d);
            h->tsl->setText(QString::fromLatin1(c.typed));
            hooks->expectMessage(c.message, ui::Ok, true);
            EXPECT_FALSE(h->btnOKClick()) << c.typed;
            return int(QDialog::Rejected);
        });
        w->btnHhClick();
        EXPECT_EQ(books(), audited) << c.typed;
    }
    // Two back; then four is more than the three still out, though not more than lent.
    ASSERT_TRUE(selectLoanLine(w, djh, A));
    hooks->expectDialog(QStringLiteral("F_Khjhgl_Hh"), [&](QDialog* d) {
        auto* h = static_cast<TF_Khjhgl_Hh*>(d);
        h->tsl->setText(QStringLiteral("2"));
        hooks->answerYes(QString::fromUtf8(kFinal));
        EXPECT_TRUE(h->btnOKClick());
        return int(QDialog::Accepted);
    });
    w->btnHhClick();
    // The new baseline, with 2 returned and 3 still open.
    const QString partly = books();
    ASSERT_TRUE(selectLoanLine(w, djh, A));
    hooks->expectDialog(QStringLiteral("F_Khjhgl_Hh"), [&](QDialog* d) {
        auto* h = static_cast<TF_Khjhgl_Hh*>(d);
        h->tsl->setText(QStringLiteral("4"));
        // 4 passes the first check, as it is not above the 5 lent, and fails the second because
        // only 3 are still open.
        hooks->expectMessage(QStringLiteral("还货数量不能大于剩余数量！"), ui::Ok, true);
        EXPECT_FALSE(h->btnOKClick());
        return int(QDialog::Rejected);
    });
    w->btnHhClick();
    EXPECT_EQ(books(), partly);
    // The posting refuses a return that the line no longer has open, whoever asks.
    const qint64 line = getSqlValue("select id from jxc_khjhsp where gl_djh=? and g_sn=?", {p(djh), p(A)}).toLongLong();
    // Goes around the dialog and asks for 3.5 with 3 open. The posting refuses with db::Refusal
    // and writes nothing, so the rule does not depend on the window.
    EXPECT_THROW(khjh::returnGoods({line, ymd(), QStringLiteral("100001"), QString(), 3.5}), db::Refusal);
    EXPECT_EQ(books(), partly);

    // the sale takes no price or payment that is no amount of money
    const struct {
        const char* tdj;
        const char* tsfje;
        const char* message;
    } sales[] = {{"abc", "90", "销售单价必须是不小于0的数字，重新输入！"},
                 {"-5", "90", "销售单价必须是不小于0的数字，重新输入！"},
                 {"30", "-1", "实付金额必须是不小于0的数字，重新输入！"},
                 {"30", "x", "实付金额必须是不小于0的数字，重新输入！"}};
    // In each case one of the two fields is valid, 30 for the price or 90 for the payment of 3
    // pieces, so the message can only come from the other.
    for (const auto& c : sales) {
        ASSERT_TRUE(selectLoanLine(w, djh, A));
        hooks->expectDialog(QStringLiteral("F_Khjhgl_Xs"), [&](QDialog* d) {
            auto* x = static_cast<TF_Khjhgl_Xs*>(d);
            x->tdj->setText(QString::fromLatin1(c.tdj));
            x->tsfje->setText(QString::fromLatin1(c.tsfje));
            hooks->expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
            EXPECT_FALSE(x->btnOKClick());
            return int(QDialog::Rejected);
        });
        w->btnXsClick();
        EXPECT_EQ(books(), partly) << c.tdj << "/" << c.tsfje;
    }
    EXPECT_TRUE(hooks->allDone());
}

// A barcode read into the picker's box finds its goods, by the whole code only; with
// quick entry each read adds one.
TEST_F(Khjh, ScansIntoThePickerAddTheBookByItsBarcode)
{
    csTmzdsc = QStringLiteral("1");
    csHcj = QStringLiteral("0");
    // Gives B a full barcode, so that the scan and the partial code below have something to match
    // or miss.
    execSql("update jxc_goods set g_sptm='9787000000028' where g_sn=?", {p(B)});
    TF_Khjhgl* w = open();
    hooks->expectDialog(QStringLiteral("F_Khjhgl_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Khjhgl_Add*>(d);
        // The scan is sent as key strokes, so the picker has to be shown and active to receive
        // them.
        testing_support::showActive(a);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(testing_support::scanKeys(QStringLiteral("9787000000028")));
        // Two reads give two basket rows of one piece and not one row with quantity 2.
        EXPECT_EQ(a->cxGridBasket->visibleRowCount(), 2);
        // Typed like a search text: 978700 is the start of B's barcode, and the goods list must
        // still stay empty.
        QTest::keyClicks(a->tkey, QStringLiteral("978700"));
        EXPECT_EQ(a->cxGrid1->visibleRowCount(), 0) << "a part of a barcode finds nothing";
        a->hide();
        return a->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    w->btnAddClick();
    EXPECT_EQ(val("select group_concat(g_sn) from jxc_khjhsp where gl_djh=?", {p(w->number())}),
              QString(B) + "," + B);
}

TEST_F(Khjh, PickerOffersOnlyStockedGoodsAndQuickEntryAddsOneEachTime)
{
    // The goods exist but have no row in the warehouse's stock table, so the picker must leave
    // them out and show 2 of the 3.
    goods("10010003", "书丙", 9, 9, 4);   // no stock row in the warehouse
    csTmzdsc = QStringLiteral("1");
    TF_Khjhgl* w = open();
    // another operator's draft already holds the number the window shows
    execSql("insert into jxc_khjhsp (gl_djh,g_sn,jh_sl,a_name,jh_flag) values (?,'10010002',1,'other','借货')",
            {p(w->number())});
    hooks->expectDialog(QStringLiteral("F_Khjhgl_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Khjhgl_Add*>(d);
        EXPECT_EQ(a->cxGrid1->visibleRowCount(), 2);
        EXPECT_FALSE(selectRow(a->cxGrid1, "g_sn", QStringLiteral("10010003")));
        a->tkey->setText(QStringLiteral("书乙"));
        EXPECT_EQ(a->cxGrid1->visibleRowCount(), 1);
        a->tkey->clear();
        EXPECT_TRUE(selectRow(a->cxGrid1, "g_sn", A));
        // The signal is emitted directly in place of a mouse double click; with quick entry on,
        // each one adds a piece without the quantity dialog.
        emit a->cxGrid1->rowDoubleClicked(0);
        emit a->cxGrid1->rowDoubleClicked(0);
        EXPECT_EQ(a->cxGridBasket->visibleRowCount(), 2);
        testing_support::saveScreenshot(a, QStringLiteral("khjh_add"));
        return a->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    w->btnAddClick();
    // Number 10001 is taken by the other operator's draft line, though no header exists for it, so
    // the picker's lines move to 10002.
    EXPECT_EQ(w->number(), loanNumber(2)) << "the lines went under a fresh number of the day";
    EXPECT_EQ(val("select group_concat(g_sn||'x'||printf('%g',jh_sl)) from jxc_khjhsp where gl_djh=?", {p(w->number())}),
              QString(A) + "x1," + A + "x1");
    // the line dialog shows the goods with its stock in the loan's warehouse
    hooks->expectDialog(QStringLiteral("F_Khjhgl_Sele"), [](QDialog* d) {
        auto* s = static_cast<TF_Khjhgl_Sele*>(d);
        EXPECT_EQ(s->lname->text(), "书甲");
        // Still the full 20: the two draft lines have not been taken off the stock.
        EXPECT_EQ(s->lkc->text(), "20");
        EXPECT_EQ(s->tsl->text(), "1");
        testing_support::saveScreenshot(s, QStringLiteral("khjh_sele"));
        s->tsl->setText(QStringLiteral("3"));
        return s->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    w->btnModiClick();
    // Only the focused line changes, to 3; the second keeps its 1, so the same goods stay on two
    // separate lines.
    EXPECT_EQ(val("select group_concat(printf('%g',jh_sl)) from jxc_khjhsp where a_name='admin'"), "3,1");

    // closing with draft lines: No drops them
    hooks->expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::No, true);
    // Returns true because the question about saving is answered with no, so the window may close.
    EXPECT_TRUE(w->formCloseQuery());
    EXPECT_EQ(val("select group_concat(a_name) from jxc_khjhsp"), "other") << "only this operator's draft goes";
}

// The goods picker of the loan and quotation windows, closed with goods in the basket.
// Printed, saved, closed: the save moves on to the next loan and the saved one keeps its
// lines; a loan on screen under a saved header keeps them through a close answered No.
TEST_F(Khjh, PrintThenSaveThenCloseKeepsTheSavedLoan)
{
    folder->copyFromProgram(QStringLiteral("report"));
    TF_Khjhgl* w = open();
    // Describes the loan window to the shared checks: its header and line tables, the number
    // column, and functions that read the number, count the lines, print, save and close.
    const testing_support::EntryRound r{QStringLiteral("客户借货"), QStringLiteral("jxc_khjh"), QStringLiteral("jxc_khjhsp"),
                                        QStringLiteral("gl_djh"), [w] { return w->number(); },
                                        [] {
                                            // A closed data set has no rows to ask for, so it
                                            // counts as zero lines.
                                            db::DataSet& q = DM().Q(QStringLiteral("Q_Jhadd"));
                                            return q.active() ? q.recordCount() : 0;
                                        },
                                        [w] { w->btnPrinClick(); }, [w] { w->btnSaveClick(); },
                                        [w] { return w->formCloseQuery(); }, true};
    pick(w, {{A, QStringLiteral("2")}});
    // A fatal failure inside a helper ends only the helper; the wrapper makes it stop this test as
    // well.
    ASSERT_NO_FATAL_FAILURE(testing_support::printSaveClose(*hooks, r, folder->path() + QStringLiteral("khjh_round.pdf")));
    // Activates the loan window again for the second half. The result is not needed, because the
    // functions in r still work through w.
    open();
    pick(w, {{B, QStringLiteral("1")}});
    ASSERT_NO_FATAL_FAILURE(testing_support::closeKeepsLinesOfASavedHeader(*hooks, r));
}

TEST_F(Khjh, PickerKeepsMovesOrDropsTheBasket)
{
    // The shared check runs the picker's close with goods in the basket. It is given the line
    // table, the basket's data set and the question to expect, and calls the function below to get
    // the picker.
    testing_support::checkPickerClose(
        *hooks, "jxc_khjhsp",
        [this] {
            open();
            // Tells the picker that it works for a loan; it is set after the loan window is open
            // and before the picker is fetched.
            djKind = QStringLiteral("khjh");
            return ui::keptForm(F_Khjhgl_Add, F_Khjhgl);
        },
        "Q_Spxf3", QStringLiteral("所选商品还未保存，是否保存？"));
}

TEST_F(Khjh, DailyManagementButtonOpensTheLoanWindow)
{
    // Held in a global, so the window is deleted and the pointer cleared at the end of the test.
    F_MainForm = new TF_MainForm();
    F_MainForm->showPanel(5);
    QPushButton* b = F_MainForm->button(QStringLiteral("btn_Menu5_Btn6"));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isEnabled());
    // Queued before the click; the loan window is closed again as soon as its title has been read.
    hooks->expectDialog(QStringLiteral("F_Khjhgl"), [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "客户借货管理");
        return int(QDialog::Rejected);
    });
    b->click();
    delete F_MainForm;
    F_MainForm = nullptr;
}
