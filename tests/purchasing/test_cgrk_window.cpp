/*
 * Drives the goods receipt window with its add and quantity dialogs and proves each step by the
 * tables behind them. A picked purchase line goes through the quantity dialog into the basket
 * jxc_tempspxf; confirming the add dialog moves the basket to the receipt lines in jxc_rksp, and
 * saving writes the header to jxc_rkd. The audit raises shelf stock and the purchase line's
 * received quantity, and the un-audit takes both back. Dialogs and messages are modal, so their
 * answers are queued in hooks before the click that raises them.
 */
#include "purch_fixture.h"
#include "../support/key_entry.h"
#include "../support/window_look.h"
#include "../support/entry_round.h"
#include "../support/pdf_text.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/cgrk_post.h"
#include "purchasing/purch_unaudit.h"
#include "purchasing/tf_cgrk.h"
#include "purchasing/tf_cgrk_add.h"
#include "purchasing/tf_cgrk_sele.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using purch_test::PurchTest;

namespace {

using purch_test::kFirstReceipt;

// Types the text into the widget key by key, as an operator would.
void typeInto(QWidget* w, const QString& text)
{
    // Key code 0 leaves the text as the only content of the event. sendEvent returns after the
    // widget has handled the key, so a message raised by one character is answered before the next
    // character is sent.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// With the goods-in step on: purchase receipt kFirstReceipt ordered 10 of 10010001 at 2 and 5 of
// 10010002 at 3, audited, nothing received yet.
class CgrkWindow : public PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        // Keeps purchase audit and arrival of the goods apart; without it there would be no
        // outstanding quantity for these tests to receive.
        csSprk = QStringLiteral("1");
        csShdj = QStringLiteral("0");
        csTmzdsc = QStringLiteral("0");
        csKp = QStringLiteral("1");
        qxShowCbj = true;
        execSql(QStringLiteral("update jxc_goods set g_jy=0"));
        receipt({}, {{"10010001", 2, 10, 1, 0, 0}, {"10010002", 3, 5, 1, 0, 0}});
        EXPECT_TRUE(checkCgjhDj(kFirstReceipt));
        // The form registry owns the window, so the fixture keeps a plain pointer and never
        // deletes it.
        w = ui::keptForm(F_Cgrk);
        // Activated last, when the settings are made and the audited purchase is in the tables.
        w->formActivate();
    }
    void TearDown() override
    {
        // The forms go first, while what the base fixture has set up is still there for them.
        ui::destroyAllForms();
        PurchTest::TearDown();
    }

    // The query does not name the purchase receipt. Where a test puts the same goods on a second
    // purchase and needs that line's id, it reads the id by j_sn instead.
    static qint64 lineOf(const char* g)
    {
        return val(QStringLiteral("select id from jxc_jhsp where g_sn=?1"), QString::fromLatin1(g)).toLongLong();
    }
    // What the goods receipts move: current and book stock, goods totals, purchase lines.
    static QString receivedBooks()
    {
        // The cost, the ids and id2 are part of the text, so an un-audit that restored the
        // quantities but not these would be noticed as well.
        return snapshot(QStringLiteral("jxc_kcsp where g_sn like '1001%'"), QStringLiteral("g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj")) +
               snapshot(QStringLiteral("jxc_goods where g_sn like '1001%'"), QStringLiteral("g_sn,g_kc")) +
               snapshot(QStringLiteral("jxc_jhsp"), QStringLiteral("id,j_sn,g_sn,jh_sl,jh_rksl,jh_qxsl,id2"));
    }
    // A goods receipt of today of `sl` of purchase line g, written the way the window
    // saves it: audited, or pending.
    static QString received(const char* g, double sl, const QString& number = QStringLiteral("RK16030510001"),
                            bool audit = true)
    {
        // The line has to be stored before the header is saved: the header brings no quantity of
        // its own, and its total comes from the lines under the same number.
        insertCgrkLine(number, QString::fromLatin1(g), sl, kFirstReceipt, lineOf(g));
        // The number is fixed but the date is today's, which lets the tests find the receipt on
        // the query tab without setting a period there.
        CgrkHeader h{number, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("100001"),
                     QStringLiteral("100001"), QStringLiteral("100001"), QString()};
        EXPECT_EQ(saveCgrk(h, audit, 1), QString());
        return number;
    }
    // Sets the quantity in the line dialog the window or the add dialog opens next.
    void expectQuantity(double sl, const QString& refusal = {})
    {
        // The quantity is captured by value because the callback runs later, when the button has
        // opened the dialog and this function has long returned.
        hooks->expectDialog(QStringLiteral("TF_Cgrk_Sele"), [sl](QDialog* d) {
            auto* s = static_cast<TF_Cgrk_Sele*>(d);
            s->tsl->setValue(sl);
            s->btnOKClick();
            return int(QDialog::Accepted);
        });
        if (!refusal.isEmpty())
            hooks->expectMessage(refusal, ui::Ok, true);
    }
    static QString linesOf(const QString& number)
    {
        // j_sn and id2 tie a receipt line to its purchase receipt and purchase line; a_name tells
        // whose entry it is, since operators can hold lines under the same number.
        return snapshot(QStringLiteral("jxc_rksp where gl_djh='%1'").arg(number),
                        QStringLiteral("g_sn,rk_sl,j_sn,id2,a_name"));
    }

    TF_Cgrk* w = nullptr;
};

TEST_F(CgrkWindow, ReceiptSavedAuditedFoundAndUnAuditedLeavesTheBooksAsBefore)
{
    // the purchase audit booked the order, but nothing is on the shelf yet
    EXPECT_EQ(stock("10010001").sl, 0);
    // The purchase audit raises the book stock kc_zsl at once, while kc_sl and the goods total
    // g_kc stay at 0 until a goods receipt is audited.
    EXPECT_EQ(stock("10010001").zsl, 10);
    EXPECT_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")), 0);
    const QString before = receivedBooks();
    // Kept in a variable because a successful save moves the window on to the next number.
    const QString n = w->number();
    EXPECT_EQ(n, QStringLiteral("RK") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("10001"));

    // 4 of the first line through the add dialog: it offers the outstanding lines of
    // the supplier in the warehouse, and the quantity starts at what is outstanding
    hooks->expectDialog(QStringLiteral("TF_Cgrk_Add"), [this](QDialog* d) {
        auto* a = static_cast<TF_Cgrk_Add*>(d);
        EXPECT_EQ(a->gridAll->visibleRowCount(), 2);
        EXPECT_FALSE(a->btnZdrk->isHidden());
        a->gridAll->setCurrentViewRow(0);
        // Queued from inside the outer callback, as the quantity dialog opens while the add dialog
        // is still up.
        hooks->expectDialog(QStringLiteral("TF_Cgrk_Sele"), [](QDialog* d2) {
            auto* s = static_cast<TF_Cgrk_Sele*>(d2);
            EXPECT_EQ(s->gsn->text(), QStringLiteral("10010001"));
            EXPECT_EQ(s->tjhsl->text(), QStringLiteral("10"));
            EXPECT_EQ(s->tjsn->text(), kFirstReceipt);
            EXPECT_DOUBLE_EQ(s->tsl->value(), 10);
            s->tsl->setValue(4);
            EXPECT_TRUE(s->btnOKClick());
            return int(QDialog::Accepted);
        });
        a->btnAddClick();
        // The footer counts what is in the basket, here the 4 just picked, and not the 15 on
        // offer.
        EXPECT_EQ(a->gridBasket->footerText(QStringLiteral("ts_sl")), QStringLiteral("合计：4"));
        EXPECT_TRUE(a->btnZdrk->isHidden()) << "no whole receipt once something is picked";
        a->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btnAddClick();

    // the second by barcode, raised to 5; a second scan of it is refused
    execSql(QStringLiteral("update jxc_goods set g_sptm='9787020002207' where g_sn='10010002'"));
    // A scan adds the line with quantity 1 and opens no dialog, which is why none is queued here.
    w->tSptm->setText(QStringLiteral("9787020002207"));
    w->tSptmKeyDown(Qt::Key_Return);
    w->tSptm->setText(QStringLiteral("9787020002207"));
    hooks->expectMessage(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"), ui::Ok, true);
    w->tSptmKeyDown(Qt::Key_Return);
    // The edit button works on the current line, which after the scan is the scanned one, so its
    // quantity goes from 1 to 5.
    expectQuantity(5);
    w->btnModiClick();
    EXPECT_EQ(linesOf(n), QStringLiteral("10010001|4|%1|%2|admin|\n10010002|5|%1|%3|admin|\n")
                              .arg(kFirstReceipt)
                              .arg(lineOf("10010001"))
                              .arg(lineOf("10010002")));
    // 4 picked in the dialog plus 5 of the scanned goods.
    EXPECT_EQ(w->trksl->text(), QStringLiteral("9"));
    // Lines on the receipt belong to one supplier and one warehouse, so both boxes are locked as
    // soon as there are lines.
    EXPECT_FALSE(w->comCk->isEnabled());
    EXPECT_FALSE(w->tghs->isEnabled());

    // saved pending: nothing moves yet
    hooks->answerYes(QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的入库单，可以在“待审核"
                                    "\r\n\r\n入库单”面板中，进行修改及审核操作！"));
    EXPECT_TRUE(w->btnOKClick());
    EXPECT_EQ(snapshot(QStringLiteral("jxc_rkd"), QStringLiteral("gl_djh,rk_zsl,ck_sn,ghs_sn,u_sn,rk_status,a_name")),
              n + QStringLiteral("|9|100001|100001|100001|0|admin|\n"));
    // The log has a wording of its own for a pending save; the audit below adds a second entry.
    // Both give the number of different goods, 2, and not the 9 pieces.
    EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
              QStringLiteral("增加未审核入库单") + n + QStringLiteral("，共2种商品"));
    EXPECT_EQ(receivedBooks(), before);
    // The entry tab is already on a fresh number, so later input cannot fall into the saved
    // receipt.
    EXPECT_NE(w->number(), n);

    // pending tab: audited after its question
    w->cxPage->setCurrentIndex(1);
    ASSERT_EQ(DM().Q(QStringLiteral("Q_Shdj")).recordCount(), 1);
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Shsp")).recordCount(), 2);
    EXPECT_EQ(w->pending->labParty->text(), QStringLiteral("主仓库"));
    hooks->answerYes(QStringLiteral("您确定要审核当前选中的单据吗！"));
    w->btnRCheckClick();
    EXPECT_TRUE(DM().Q(QStringLiteral("Q_Shdj")).isEmpty());
    // The audit raises the shelf stock to 4 and 5 and leaves the book stock at 10 and 5, because
    // the purchase audit has counted those already.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_kcsp where g_sn like '1001%'"), QStringLiteral("g_sn,kc_sl,kc_zsl")),
              QStringLiteral("10010001|4|10|\n10010002|5|5|\n"));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_goods where g_sn like '1001%'"), QStringLiteral("g_kc")),
              QStringLiteral("4|\n5|\n"));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_jhsp"), QStringLiteral("jh_rksl")), QStringLiteral("4|\n5|\n"));
    EXPECT_EQ(val(QStringLiteral("select rk_status||'/'||rk_checker from jxc_rkd")), QStringLiteral("1/admin"));
    EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
              QStringLiteral("审核入库单") + n + QStringLiteral("，共2种商品"));
    // A goods receipt writes no ledger row: the rows in jxc_goodslist are still those of the
    // purchase audit, flagged 'cj'.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_goodslist where gl_flag<>'cj'")), QStringLiteral("0"));

    // found in the three views of the query tab
    w->cxPage->setCurrentIndex(2);
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Rkd")).recordCount(), 1);
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Rksp2")).recordCount(), 2);
    EXPECT_TRUE(w->labRkd->text().contains(n));
    w->setQueryView(1);
    // The summary sets what has arrived, 4 + 5 = 9, against what the purchase ordered, 10 + 5 =
    // 15.
    EXPECT_EQ(w->cxGridRkhz->footerText(QStringLiteral("rksl")), QStringLiteral("合计：9"));
    EXPECT_EQ(w->cxGridRkhz->footerText(QStringLiteral("jhsl")), QStringLiteral("合计：15"));
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Rkhz2")).recordCount(), 1);
    w->setQueryView(2);
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Rklist")).recordCount(), 2);
    // the supplier-or-number key narrows the lists
    w->tkey3->setText(QStringLiteral("no such supplier"));
    // The key narrows the list to nothing here, then to the two lines again once it is the
    // receipt's own number, so both directions are covered.
    w->btnSearch3Click();
    EXPECT_TRUE(DM().Q(QStringLiteral("Q_Rklist")).isEmpty());
    w->tkey3->setText(n);
    w->btnSearch3Click();
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Rklist")).recordCount(), 2);

    // the audited receipt's preview signs with its auditor
    w->setQueryView(0);
    folder->copyFromProgram(QStringLiteral("report"));
    const QString audited = folder->path() + QStringLiteral("cgrk_audited.pdf");
    hooks->expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(audited));
        return int(QDialog::Accepted);
    });
    w->btnView3Click();
    // Blanks are removed first, because text read out of a PDF can come with spaces between the
    // characters.
    EXPECT_TRUE(QString(testing_support::pdfText(audited)).remove(QLatin1Char(' ')).contains(QStringLiteral("审核人：admin")))
        << testing_support::pdfText(audited).toStdString();
    w->setQueryView(2);

    // un-audit, from the receipt list only
    hooks->expectMessage(QStringLiteral("取消审核只能在单据表进行！"), ui::Ok, true);
    // View 2 is still showing, the list of single lines, where no receipt is selected as a whole;
    // the button refuses there before asking anything.
    w->btnUnCheckClick();
    w->setQueryView(0);
    hooks->answerNo(QStringLiteral("您的操作将取消当前已审核的单据，确认吗？"));
    w->btnUnCheckClick();
    // Answering No must leave the receipt audited.
    EXPECT_EQ(val(QStringLiteral("select rk_status from jxc_rkd")), QStringLiteral("1"));
    hooks->answerYes(QStringLiteral("您的操作将取消当前已审核的单据，确认吗？"));
    w->btnUnCheckClick();
    // Everything the audit moved has to be back: shelf stock 0, goods totals 0 and nothing
    // received on the purchase lines.
    expectSameBooks(receivedBooks(), before);
    // Status 0 followed by an empty auditor and an empty audit date; the un-audit clears both
    // along with the status.
    EXPECT_EQ(val(QStringLiteral("select rk_status||'/'||rk_checker||'/'||rk_chkrq from jxc_rkd")), QStringLiteral("0//"));
    EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
              QStringLiteral("取消审核商品入库单：") + n);
    EXPECT_TRUE(DM().Q(QStringLiteral("Q_Rkd")).isEmpty());
    w->cxPage->setCurrentIndex(1);
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Shdj")).recordCount(), 1) << "pending again";
}

TEST_F(CgrkWindow, QuantityDialogRefusesBadQuantitiesAndWritesNothing)
{
    // Leaves 10 - 3 = 7 outstanding, the limit that the whole test works against.
    received("10010001", 3);
    auto* a = ui::keptForm(F_Cgrk_Add, w);
    // The dialogs take their input from globals, so a test that opens them by hand has to set
    // these itself: the document kind before the add dialog is activated, the mode and the line
    // before the quantity dialog is.
    djKind = QStringLiteral("cgjh");
    a->formActivate();
    editMode = QStringLiteral("cgjh_add");
    // Despite its name the variable holds the id of the purchase line here, not a goods number.
    selGSn = QString::number(lineOf("10010001"));
    auto* s = ui::keptForm(F_Cgrk_Sele, a);
    s->formActivate();
    EXPECT_EQ(s->trksl->text(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(s->tsl->value(), 7) << "starts at what is outstanding";

    // neither a minus sign nor letters can be typed into the quantity: the sign is told
    s->tsl->selectAll();
    hooks->expectMessage(QStringLiteral("入库数量不能为负数，请重新输入！"));
    // The minus sign raises the message and is dropped; the letters are dropped without one. The
    // selected 7 must survive, although typing normally replaces a selection.
    typeInto(s->tsl, QStringLiteral("-abc"));
    EXPECT_DOUBLE_EQ(s->tsl->value(), 7);
    EXPECT_FALSE(s->tsl->text().contains(QLatin1Char('-')));

    struct Case {
        double sl;
        const char* refusal;
    } cases[] = {{7.01, "入库数量不能大于进货数量！"}, {8, "入库数量不能大于进货数量！"}, {0, "数量不能为0！"}, {-3, "数量不能为0！"}};
    // 7.01 shows that the limit is compared with its decimals and not rounded to whole pieces. A
    // negative value set from code passes the key check, so the button has to refuse it too, with
    // the wording used for 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sl);
        s->tsl->setValue(c.sl);
        hooks->expectMessage(QString::fromUtf8(c.refusal), ui::Ok, true);
        EXPECT_FALSE(s->btnOKClick());
        // A refusal must leave the basket empty, so that a corrected second try does not meet a
        // leftover row.
        EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_tempspxf")), QStringLiteral("0"));
    }
    s->tsl->setValue(7);   // exactly what is outstanding
    EXPECT_TRUE(s->btnOKClick());
    // The basket uses its columns in its own way: ghs_sn holds the id of the purchase line and
    // t_zp the number of the purchase receipt.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_tempspxf"), QStringLiteral("g_sn,ts_sl,ghs_sn,t_zp")),
              QStringLiteral("10010001|7|%1|%2|\n").arg(lineOf("10010001")).arg(kFirstReceipt));

    // a purchase line goes once per basket and once per receipt; a selection of
    // several shows the refusal once and takes the rest at their outstanding quantity
    a->gridAll->setCurrentViewRow(0);
    hooks->expectMessage(QStringLiteral("该商品已添加，不能重复添加"));
    // No quantity dialog is queued, as the repeat is refused before one would open. This first
    // refusal is due to the basket.
    a->btnAddClick();
    a->btnOKClick();
    EXPECT_EQ(linesOf(w->number()), QStringLiteral("10010001|7|%1|%2|admin|\n").arg(kFirstReceipt).arg(lineOf("10010001")));
    // Activating the dialog again starts it with an empty basket, so the next refusal can come
    // only from the line that is already on the receipt.
    a->formActivate();
    a->gridAll->view()->selectAll();
    hooks->expectMessage(QStringLiteral("该商品已添加，不能重复添加"));
    a->btnAddClick();
    // Of the two selected rows the first is refused and the second is taken with all of its
    // outstanding 5, without a quantity dialog.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_tempspxf"), QStringLiteral("g_sn,ts_sl")), QStringLiteral("10010002|5|\n"));
}

// A scanner reads on while a refusal is up: an unknown code and repeats refused in
// turn, and every code that is no repeat still becomes its line.
TEST_F(CgrkWindow, ScansReadWhileARefusalIsUpStillLand)
{
    execSql(QStringLiteral("update jxc_goods set g_sptm='TM1' where g_sn='10010001'"));
    execSql(QStringLiteral("update jxc_goods set g_sptm='TM2' where g_sn='10010002'"));
    // Scanned keys go to the widget that has the focus, so the window must be shown and active
    // first.
    testing_support::showActive(w);
    w->tSptm->setFocus();
    // A failed ASSERT inside the lambda leaves the lambda and not the test; the failure is
    // recorded and the following lines still run.
    const auto scan = [](const char* code) { ASSERT_TRUE(testing_support::scanKeys(QString::fromLatin1(code))); };
    const QString dup = QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！");

    hooks->expectMessage(QStringLiteral("没有找到与该条码匹配的商品，\r\n\r\n或收货已完成。请检查！"), ui::Ok, true)
        .whileShown([&] { scan("TM1"); });
    // TM9 belongs to no goods and raises the message. TM1, read while that message is up, must
    // wait and then become the first receipt line.
    scan("TM9");
    // Five reads with repeats, the last four while the first is refused.
    hooks->expectMessage(dup, ui::Ok, true).whileShown([&] {
        scan("TM2");
        scan("TM2");
        scan("TM1");
        scan("TM2");
    });
    // Of the four codes read meanwhile, the first TM2 becomes a line, and the second TM2, TM1 and
    // the third TM2 are repeats. That makes three more refusals after the one for the first TM1.
    for (int i = 0; i < 3; ++i)
        hooks->expectMessage(dup, ui::Ok, true);
    scan("TM1");
    // Six reads end as two lines of quantity 1: a repeated scan does not raise the quantity of a
    // line.
    EXPECT_EQ(linesOf(w->number()), QStringLiteral("10010001|1|%1|%2|admin|\n10010002|1|%1|%3|admin|\n")
                                        .arg(kFirstReceipt)
                                        .arg(lineOf("10010001"))
                                        .arg(lineOf("10010002")));
    // After the last message the focus must be back in the barcode box, or the next read would go
    // elsewhere.
    EXPECT_EQ(QApplication::focusWidget(), w->tSptm);
    EXPECT_EQ(w->tSptm->selectedText(), QStringLiteral("TM2")) << "the refused repeat, for the next read to replace";
    w->hide();
}

// A book the purchases hold on two lines (5 on the first receipt, 1 on a later one):
// each scan of it in the barcode box takes the next line not on the receipt yet, so
// a second copy arrives; only when every open line is taken is a scan refused.
TEST_F(CgrkWindow, ASecondCopyOfABookGoesToItsNextOpenPurchaseLine)
{
    // The second purchase holds a single copy, so the book has two open lines with 5 and 1 pieces.
    Receipt later;
    later.sn = QStringLiteral("CJ16030210001");
    receipt(later, {{"10010002", 3, 1, 1, 0, 0}});
    ASSERT_TRUE(checkCgjhDj(later.sn));
    // Read by the receipt number, since the goods number alone now fits two purchase lines.
    const qint64 laterLine = val(QStringLiteral("select id from jxc_jhsp where j_sn=?1"), later.sn).toLongLong();
    execSql(QStringLiteral("update jxc_goods set g_sptm='TM2' where g_sn='10010002'"));
    testing_support::showActive(w);
    w->tSptm->setFocus();
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("TM2")));
    // The first line still has 4 pieces open, yet the second scan goes to the later purchase: a
    // line counts as taken once it is on the receipt, whatever its quantity.
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("TM2")));
    hooks->expectMessage(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"), ui::Ok, true);
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("TM2")));
    EXPECT_TRUE(hooks->allDone()) << "the third copy is refused";
    EXPECT_EQ(linesOf(w->number()), QStringLiteral("10010002|1|%1|%2|admin|\n10010002|1|%3|%4|admin|\n")
                                        .arg(kFirstReceipt)
                                        .arg(lineOf("10010002"))
                                        .arg(later.sn)
                                        .arg(laterLine));
    w->hide();
}

// The same in the add dialog: a scan leaving the two lines of one book takes the first
// line not taken yet, through its quantity dialog, typed and confirmed with F5 (Return
// only moves on there).
TEST_F(CgrkWindow, AScanInTheAddDialogTakesTheNextOpenLineOfTheBook)
{
    Receipt later;
    later.sn = QStringLiteral("CJ16030210001");
    receipt(later, {{"10010002", 3, 1, 1, 0, 0}});
    ASSERT_TRUE(checkCgjhDj(later.sn));
    execSql(QStringLiteral("update jxc_goods set g_sptm='9787020002207' where g_sn='10010002'"));
    testing_support::showActive(w);
    const auto typeLine = [this](const QString& source, const char* qty) {
        // Noted when the expectation is queued, while the add dialog is still the active window;
        // the callback needs it to hand the activation back.
        QWidget* picker = QApplication::activeWindow();
        hooks->expectDialog(QStringLiteral("TF_Cgrk_Sele"), [source, qty, picker](QDialog* d) {
            auto* s = static_cast<TF_Cgrk_Sele*>(d);
            EXPECT_EQ(s->tjsn->text(), source);
            testing_support::showActive(s);
            // Selects the proposed quantity so that the typed digits replace it instead of being
            // added to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(qty));
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(s->isVisible()) << "Return moves on and presses no button";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            EXPECT_FALSE(s->isVisible()) << "F5 confirms";
            // Closing the quantity dialog must leave the add dialog active, otherwise the keys of
            // the next scan would miss its key box.
            testing_support::showActive(picker);
            // Passes on the result that F5 gave the dialog, so the pick counts only if the key
            // really confirmed it.
            return s->result();
        });
    };
    hooks->expectDialog(QStringLiteral("TF_Cgrk_Add"), [&](QDialog* d) {
        auto* a = static_cast<TF_Cgrk_Add*>(d);
        testing_support::showActive(a);
        // The dialog opens with the focus in its key box, so a scan works without a click.
        EXPECT_EQ(QApplication::focusWidget(), a->tkey);
        typeLine(kFirstReceipt, "5");
        EXPECT_TRUE(testing_support::scanKeys(QStringLiteral("9787020002207")));
        // The scan filters the list to the lines of the book, one from each purchase, and the pick
        // goes on from there.
        EXPECT_EQ(a->gridAll->visibleRowCount(), 2) << "the book's two lines";
        typeLine(later.sn, "1");
        EXPECT_TRUE(testing_support::scanKeys(QStringLiteral("9787020002207")));
        hooks->expectMessage(QStringLiteral("该商品已添加，不能重复添加"));
        EXPECT_TRUE(testing_support::scanKeys(QStringLiteral("9787020002207")));
        EXPECT_TRUE(hooks->allDone()) << "two lines taken, the third scan refused";
        // The two rows have the same goods number and differ in t_zp, the purchase receipt they
        // came from.
        EXPECT_EQ(snapshot(QStringLiteral("jxc_tempspxf"), QStringLiteral("g_sn,ts_sl,t_zp")),
                  QStringLiteral("10010002|5|%1|\n10010002|1|%2|\n").arg(kFirstReceipt, later.sn));
        a->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btnAddClick();
    EXPECT_TRUE(hooks->allDone());
    w->hide();
}

// What was cancelled of a purchase line will not arrive: the line dialog proposes and
// accepts, and a direct pick takes, only what is neither received nor cancelled.
TEST_F(CgrkWindow, CancelledPartOfAPurchaseLineIsNeitherProposedNorTaken)
{
    // Of the 10 ordered, 3 are received here and 4 get cancelled below, which leaves 10 - 3 - 4 =
    // 3.
    received("10010001", 3);
    execSql(QStringLiteral("update jxc_jhsp set jh_qxsl=4 where g_sn='10010001'"));   // 3 still open
    auto* a = ui::keptForm(F_Cgrk_Add, w);
    djKind = QStringLiteral("cgjh");
    a->formActivate();
    editMode = QStringLiteral("cgjh_add");
    selGSn = QString::number(lineOf("10010001"));
    auto* s = ui::keptForm(F_Cgrk_Sele, a);
    s->formActivate();
    EXPECT_DOUBLE_EQ(s->tsl->value(), 3);
    // 4 would fit if only the received pieces were counted, as 10 - 3 = 7; the refusal shows that
    // the cancelled ones count as well.
    s->tsl->setValue(4);
    hooks->expectMessage(QStringLiteral("入库数量不能大于进货数量！"), ui::Ok, true);
    EXPECT_FALSE(s->btnOKClick());
    // Clears the globals that were set by hand for the quantity dialog, before the add dialog is
    // used through its own list.
    editMode.clear();
    selGSn.clear();

    csTmzdsc = QStringLiteral("1");   // a double-click takes the line at once
    a->formActivate();
    ASSERT_EQ(a->gridAll->visibleRowCount(), 2);
    // No dialog is queued, so the row must go straight into the basket, with the open 3 and not
    // the ordered 10.
    a->listDoubleClick(0);
    EXPECT_EQ(snapshot(QStringLiteral("jxc_tempspxf"), QStringLiteral("g_sn,ts_sl")), QStringLiteral("10010001|3|\n"));
}

TEST_F(CgrkWindow, AuditRefusesWhatWouldPassThePurchasedQuantity)
{
    // a pending receipt of 8, then another receipt of 5 audited first: 13 of 10
    received("10010001", 8, QStringLiteral("RK16030510002"), false);
    // Saving the pending 8 has not used up anything, so these 5 pass the audit, being within the
    // ordered 10.
    received("10010001", 5);
    const QString before = receivedBooks();
    w->cxPage->setCurrentIndex(1);
    hooks->answerYes(QStringLiteral("您确定要审核当前选中的单据吗！"));
    hooks->expectMessage(QStringLiteral("采购进货单【") + kFirstReceipt + QStringLiteral("】的商品【10010001】\r\n\r\n已经完成入库或入库"
                                                                             "数量大于采购数量或已经取消入库，\r\n\r\n"
                                                                             "不能重复入库，请检查！"),
                         ui::Ok, true);
    // The limit is checked again at the audit, against what has been received by then: 5 + 8 = 13
    // is more than 10, though the 8 would have fitted when it was saved.
    w->btnRCheckClick();
    EXPECT_EQ(receivedBooks(), before);
    // The refused receipt stays pending, so it can still be changed.
    EXPECT_EQ(val(QStringLiteral("select rk_status from jxc_rkd where gl_djh='RK16030510002'")), QStringLiteral("0"));
}

TEST_F(CgrkWindow, WholeReceiptTakesExactlyTheOutstandingLines)
{
    // Leaves 6 of the first line outstanding beside the untouched 5 of the second.
    received("10010001", 4);
    Receipt done;   // fully received: never waiting
    done.sn = QStringLiteral("CJ16030110002");
    receipt(done, {{"10010002", 3, 2}});
    ASSERT_TRUE(checkCgjhDj(done.sn));
    // a draft of the operator under the entry number goes
    insertCgrkLine(w->number(), QStringLiteral("10010002"), 1, done.sn, 999);

    w->cxPage->setCurrentIndex(3);
    // The purchases are dated 2016, so the list needs the widest period to show them.
    w->setPeriod(3, 7);   // 所有时间
    ASSERT_EQ(DM().Q(QStringLiteral("Q_Jhd")).recordCount(), 1);
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Jhd")).fieldByName(QStringLiteral("j_sn")).asString(), kFirstReceipt);
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Jhsp2")).recordCount(), 2);
    // Supplier and staff member are emptied so that the values checked below must have come from
    // the purchase receipt.
    w->tghs->clear();
    w->comUser->setCurrentIndex(-1);
    w->btn_Zdrk4Click();
    // The button takes the operator to the entry tab, where the receipt is filled in but not
    // saved.
    EXPECT_EQ(w->cxPage->currentIndex(), 0);
    // The quantities are 10 - 4 = 6 and 5. The draft line of the other purchase, entered under
    // this number before, has been replaced and not added to.
    EXPECT_EQ(linesOf(w->number()), QStringLiteral("10010001|6|%1|%2|admin|\n10010002|5|%1|%3|admin|\n")
                                        .arg(kFirstReceipt)
                                        .arg(lineOf("10010001"))
                                        .arg(lineOf("10010002")));
    EXPECT_EQ(w->trksl->text(), QStringLiteral("11"));
    EXPECT_EQ(w->tghs->text(), QStringLiteral("普通供货商"));
    EXPECT_EQ(w->comCk->currentSn(), QStringLiteral("100001"));
    EXPECT_EQ(w->comUser->currentSn(), QStringLiteral("100001"));

    // a staff member no longer in the list leaves the box empty: the save refuses
    execSql(QStringLiteral("update jxc_user set u_cg=0 where u_sn='100001'"));
    // The activation reads the staff list anew, now without the member whose u_cg was set to 0.
    w->formActivate();
    w->setPeriod(3, 7);
    w->btn_Zdrk4Click();
    EXPECT_EQ(w->comUser->currentIndex(), -1);
    hooks->expectMessage(QStringLiteral("请选择经办人！"), ui::Ok, true);
    EXPECT_FALSE(w->btnOKClick());
    // The one header is that of the receipt audited at the start; the refused save has added none.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_rkd")), QStringLiteral("1"));
}

TEST_F(CgrkWindow, CancellationPostsAReturnThatItsUnAuditTakesBack)
{
    csKp = QStringLiteral("1");
    const QString rk = received("10010001", 4);
    received("10010002", 1, QStringLiteral("RK16030510002"), false);   // pending, still holding a line of kFirstReceipt
    // The purchase audit owes the supplier the whole order, 10 × 2 + 5 × 3 = 35, whatever has
    // arrived so far.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'")), 35);
    // Taken after both receipts are saved, so at the end the un-audit of the return has to lead
    // back to exactly this state.
    const QString before = books() + receivedBooks();

    w->cxPage->setCurrentIndex(3);
    w->setPeriod(3, 7);
    hooks->answerNo(QStringLiteral("您的操作将取消当前单据所有未入库的商品"));
    w->btn_QxckClick();
    // Answering No must not leave a return behind.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thd")), QStringLiteral("0"));
    hooks->answerYes(QStringLiteral("您的操作将取消当前单据所有未入库的商品，\r\n\r\n未入库的商品数量将不再入库，\r\n\r\n"
                                    "将会自动生成一个新的采购退货单据\r\n\r\n冲平本单据未入库商品的数量，确认吗？"));
    w->btn_QxckClick();
    const QString ct = val(QStringLiteral("select gl_djh from jxc_thd"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(ct, QStringLiteral("CT") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
                      QStringLiteral("10001"));
    // The list holds receipts with something outstanding, and a cancelled rest no longer counts as
    // that.
    EXPECT_TRUE(DM().Q(QStringLiteral("Q_Jhd")).isEmpty()) << "nothing of A is outstanding";

    // the rest of each line is cancelled and returned, audited today
    EXPECT_EQ(snapshot(QStringLiteral("jxc_jhsp"), QStringLiteral("jh_rksl,jh_qxsl")), QStringLiteral("4|6|\n0|5|\n"));
    // The return takes 6 × 2 + 5 × 3 = 27 off what is owed and is audited in the same step, with
    // today's date and the current operator as auditor.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thd"), QStringLiteral("th_thrq,th_yfje,th_sfje,th_status,th_checker,th_chkrq,"
                                                                 "th_note,th_kmmc,th_jsfs")),
              QStringLiteral("%1|-27|0|1|admin|%1|单据%2取消出库|现金|1|\n").arg(today, kFirstReceipt));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thsp"), QStringLiteral("g_sn,th_sl,th_dj,th_je,th_zje,id2")),
              QStringLiteral("10010001|6|2|12|12|%1|\n10010002|5|3|15|15|%2|\n")
                  .arg(lineOf("10010001"))
                  .arg(lineOf("10010002")));
    // book stock, payables and invoices fall; what is on the shelf stays
    EXPECT_EQ(snapshot(QStringLiteral("jxc_kcsp where g_sn like '1001%'"), QStringLiteral("g_sn,kc_sl,kc_zsl")),
              QStringLiteral("10010001|4|4|\n10010002|0|0|\n"));
    // The goods totals follow the shelf and stay at 4 and 0: the cancelled pieces never arrived,
    // so none leave.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_goods where g_sn like '1001%'"), QStringLiteral("g_kc")),
              QStringLiteral("4|\n0|\n"));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_ysyfk where gl_djh like 'CT%'"), QStringLiteral("k_yfje,k_sfje,k_ljje,k_note")),
              QStringLiteral("-27|0|8|单据%1取消出库|\n").arg(kFirstReceipt));
    // 35 - 27 = 8, which is the price of the 4 pieces that did arrive; the running balances of the
    // payables and invoice rows end on the same 8.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'")), 8);
    EXPECT_EQ(snapshot(QStringLiteral("jxc_fpdjb where gl_djh like 'CT%'"), QStringLiteral("fp_yfje,fp_ljje,fp_check")),
              QStringLiteral("-27|8|True|\n"));
    // A cash row is written although no money flows back, with the amount 0.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_xjyh where gl_djh like 'CT%'"), QStringLiteral("xj_dlx,xj_je")),
              QStringLiteral("采购退货|0|\n"));
    EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
              QStringLiteral("增加采购退货单") + ct + QStringLiteral("，共2种商品"));
    expectStockMatchesLedger();
    expectCashContinuous();

    // the pending receipt's line of kFirstReceipt can no longer be received
    w->cxPage->setCurrentIndex(1);
    hooks->answerYes(QStringLiteral("您确定要审核当前选中的单据吗！"));
    // Without the third argument a part of the message is enough to match. The second line has 5
    // ordered and 5 cancelled, so even the single pending piece is too many.
    hooks->expectMessage(QStringLiteral("已经完成入库或入库数量大于采购数量或已经取消入库"));
    w->btnRCheckClick();
    EXPECT_EQ(val(QStringLiteral("select rk_status from jxc_rkd where gl_djh='RK16030510002'")), QStringLiteral("0"));

    // the audited receipt waits for the return's un-audit
    w->cxPage->setCurrentIndex(2);
    hooks->expectMessage(QStringLiteral("入库单：") + rk + QStringLiteral("，至少有一种商品做了取消入库，\r\n\r\n请先取消审核退货单：") +
                             ct + QStringLiteral("，\r\n\r\n然后才能取消审核该入库单！"),
                         ui::Ok, true);
    // The return rests on what this receipt left open, so the order is fixed: first the return is
    // un-audited, then the receipt.
    w->btnUnCheckClick();
    EXPECT_EQ(val(QStringLiteral("select rk_status from jxc_rkd where gl_djh=?1"), rk), QStringLiteral("1"));

    // un-auditing the return in the purchase query puts the books back as they were
    hooks->answerYes(QStringLiteral("您的操作将取消当前选中的已审核单据：") + ct + QStringLiteral("，确认吗？"));
    ASSERT_TRUE(unAuditCgDj(ct));
    // Both parts have to match: the money side goes back to 35 owed, and the cancelled quantities
    // on the purchase lines are 0 again.
    expectSameBooks(books() + receivedBooks(), before);
}

TEST_F(CgrkWindow, UnAuditOfAnotherOperatorsReceiptNeedsTheAuditorsRole)
{
    // The receipt is saved and audited under this name, which makes boss its auditor.
    loginAName = QStringLiteral("boss");
    const QString rk = received("10010001", 4);
    // The two roles differ only in the tenth character of cggl: 200002 has nine characters, 200003
    // has a tenth set to 1.
    execSql(QStringLiteral("insert into jxc_role (r_sn,cggl) values ('200002','111111111'),('200003','1111111111')"));
    execSql(QStringLiteral("insert into jxc_admin (a_name,r_sn) values ('clerk','200002'),('boss','200002')"));
    loginAName = QStringLiteral("clerk");
    loginRSn = QStringLiteral("200002");
    // Activated again so that the window works for the new login.
    w->formActivate();
    w->cxPage->setCurrentIndex(2);
    hooks->expectMessage(QStringLiteral("单据：") + rk + QStringLiteral("，的审核人：boss\r\n\r\n不允许其他人取消审核！"),
                         ui::Ok, true);
    w->btnUnCheckClick();
    EXPECT_EQ(val(QStringLiteral("select rk_status from jxc_rkd")), QStringLiteral("1"));
    // It is the auditor's role that changes; clerk stays logged in with 200002. The window is not
    // activated again, so the role must be read from the table at the click.
    execSql(QStringLiteral("update jxc_admin set r_sn='200003' where a_name='boss'"));
    hooks->answerYes(QStringLiteral("您的操作将取消当前已审核的单据，确认吗？"));
    w->btnUnCheckClick();
    EXPECT_EQ(val(QStringLiteral("select rk_status from jxc_rkd")), QStringLiteral("0"));
}

TEST_F(CgrkWindow, CloseWithUnsavedLines)
{
    // Two operators hold a line under the same number; closing may clear away just the lines of
    // the one who is logged in.
    insertCgrkLine(w->number(), QStringLiteral("10010001"), 2, kFirstReceipt, lineOf("10010001"));
    execSql(QStringLiteral("insert into jxc_rksp (gl_djh,g_sn,rk_sl,a_name) values (?1,'10010002',1,'other')"),
            {{QString(), w->number()}});
    w->openGridViewData(w->number());
    hooks->expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::Cancel);
    // Cancel keeps the window open and the lines where they are, so the same question comes again
    // at the next close.
    EXPECT_FALSE(w->formCloseQuery());
    hooks->expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::No);
    EXPECT_TRUE(w->formCloseQuery());
    // No discards the unsaved line of admin, and the line of the other operator must survive.
    EXPECT_EQ(val(QStringLiteral("select group_concat(a_name) from jxc_rksp")), QStringLiteral("other"));
}

// Printed, saved, closed: the save moves on to the next receipt and the saved one keeps
// its lines; a receipt on screen under a saved header keeps them through a close answered No.
TEST_F(CgrkWindow, PrintThenSaveThenCloseKeepsTheSavedReceipt)
{
    folder->copyFromProgram(QStringLiteral("report"));
    // The shared entry checks know nothing of this window: they get the title, the two tables with
    // their key column, and callbacks for number, line count, print, save and close.
    const testing_support::EntryRound r{QStringLiteral("商品入库"), QStringLiteral("jxc_rkd"), QStringLiteral("jxc_rksp"),
                                        QStringLiteral("gl_djh"), [this] { return w->number(); },
                                        [this] { return w->lineCount(); }, [this] { w->btnPrin_WClick(); },
                                        [this] { w->btnOKClick(); }, [this] { return w->formCloseQuery(); }};
    // The number is asked for again in each pass, because the save in the first pass moves the
    // window on; the second pass enters its line under the new number.
    for (const char* g : {"10010001", "10010002"}) {
        insertCgrkLine(w->number(), QString::fromLatin1(g), 2, kFirstReceipt, lineOf(g));
        // The line was written straight into the table, so the window has to load it before it can
        // print or count it.
        w->openGridViewData(w->number());
        if (QLatin1String(g) == QLatin1String("10010001"))
            ASSERT_NO_FATAL_FAILURE(testing_support::printSaveClose(*hooks, r, folder->path() + QStringLiteral("cgrk_round.pdf")));
        else
            ASSERT_NO_FATAL_FAILURE(testing_support::closeKeepsLinesOfASavedHeader(*hooks, r));
    }
}

TEST_F(CgrkWindow, Picture)
{
    // One audited receipt, one pending receipt and one line being entered give the first three
    // tabs something to show; the rest of the purchase fills the fourth.
    received("10010001", 4);
    received("10010002", 3, QStringLiteral("RK16030510002"), false);
    insertCgrkLine(w->number(), QStringLiteral("10010002"), 2, kFirstReceipt, lineOf("10010002"));
    w->openGridViewData(w->number());
    // The line came in behind the window's back, so the totals at the bottom are worked out
    // explicitly.
    w->updateBottomJe();
    // A fixed size keeps the pictures comparable from run to run.
    w->resize(1100, 660);
    EXPECT_LOOK(w, QStringLiteral("cgrk_entry"),
        {"商品入库", "入库日期：", "单据编号：", "入库仓库：", "供货商：", "商品编号", "入库数量", "保存(F5)", "待审核入库单", "入库查询", "待入库单据查询"});
    const struct {
        const char* name;
        QStringList captions;
    } pages[] = {
        {"cgrk_entry", {}},
        {"cgrk_pending", {"请输入单据相关信息进行查询：", "查看单据", "审核全部", "新增商品", "单据号", "入库数量"}},
        {"cgrk_query", {"入库日期：", "单据表", "汇总表", "明细表", "取消审核", "审核人"}},
        {"cgrk_waiting", {"开单日期：", "整单入库", "取消入库", "进货数量", "应付金额"}},
    };
    // Starts at 1 because the entry tab has been checked above; the first element of the array
    // just keeps its index equal to the tab number.
    for (int i = 1; i < 4; ++i) {
        w->cxPage->setCurrentIndex(i);
        if (i == 3)
            w->setPeriod(3, 7);
        EXPECT_LOOK(w, QString::fromLatin1(pages[i].name),
                                              QStringList{"商品入库"} + pages[i].captions);
    }
}

} // namespace
