// The receipt reprint of the point-of-sale windows, on generated till rows.
#include "../support/pdf_text.h"
#include "../support/pos_rows.h"
#include "pos_fixture.h"
#include "retail_fixture.h"
#include "platform/report/preview.h"
#include "foundation/textutil.h"
#include "retail/pos_print.h"

#include <QDir>

using testing_support::ScriptedHooks;

namespace {

class PosPrint : public retail_test::RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        folder->copyFromProgram("report");
    }
    // Reprints the number and returns the text of the page the preview shows.
    QString reprint(const QString& djh, bool giftExchange = false)
    {
        const QString pdf = folder->path() + djh + ".pdf";
        {
            ScriptedHooks hooks;
            hooks.expectDialog("TF_Preview", [&](QDialog* d) {
                EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
                return int(QDialog::Accepted);
            });
            EXPECT_TRUE(printPos(djh, giftExchange)) << djh.toStdString();
        }
        if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR") && QDir().mkpath(qEnvironmentVariable("JXC_SCREENSHOT_DIR")))
            QFile::copy(testing_support::pdfFirstPagePng(pdf),
                        qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/" + djh.left(2) + "_reprint.png");
        return testing_support::pdfText(pdf);
    }
    // A reprint that shows nothing (any dialog would fail the script).
    static bool showsNothing(const QString& djh, bool giftExchange)
    {
        ScriptedHooks hooks;
        return !printPos(djh, giftExchange);
    }
};

using pos_test::money;

} // namespace

// A receipt and a return each print their own title, number, lines in entry order and
// totals; the receipt's amounts due and paid come in capital money.
TEST_F(PosPrint, ReceiptAndReturnPrintTheirLinesAndTotals)
{
    pos_rows::Options o;
    o.seed = 3;
    o.receipts = 6;
    o.returns = 2;
    o.maxLines = 3;
    const auto docs = pos_rows::generate(o);
    for (const auto& d : docs) {
        if (d.lines.size() < (d.isReturn() ? 1u : 2u))
            continue;
        const QString text = reprint(d.djh);
        ASSERT_FALSE(text.isEmpty()) << d.djh.toStdString();
        EXPECT_TRUE(text.contains(d.isReturn() ? "POS 退货单" : "POS 销售单")) << text.toStdString();
        EXPECT_TRUE(text.contains(d.djh));
        EXPECT_TRUE(text.contains(d.xsrq));
        EXPECT_TRUE(text.contains(d.cashier));
        EXPECT_TRUE(text.contains(money(d.amount()))) << money(d.amount()).toStdString() << "\n" << text.toStdString();
        int last = -1;
        for (const auto& l : d.lines) {
            const int at = text.indexOf(pos_rows::goodsName(l.gSn));
            EXPECT_GT(at, last) << "lines in entry order";
            last = at;
        }
        EXPECT_TRUE(text.contains("应付金额：" + getCapMoney(QString::number(d.yfje)))) << text.toStdString();
        EXPECT_TRUE(text.contains("实付金额：" + getCapMoney(QString::number(d.sfje)))) << text.toStdString();
    }
}

// A gift exchange prints only through the member manager's reprint; other numbers print nothing.
TEST_F(PosPrint, GiftExchangeOnlyForTheMemberManagerAndOtherNumbersNothing)
{
    pos_rows::addMasters();
    execSql("insert into jxc_dhd (gl_djh,hy_sn,dh_dhrq,dh_sl,dh_jf,a_name) values "
            "('DH26010110001','100002','2026-01-01',2,300,'admin')");
    execSql("insert into jxc_dhzp (gl_djh,g_sn,dh_zpjf,dh_sl,dh_jf,a_name) values "
            "('DH26010110001','10000003',150,2,300,'admin')");
    EXPECT_TRUE(showsNothing("DH26010110001", false));
    const QString text = reprint("DH26010110001", true);
    for (const char* part : {"DH26010110001", "2026-01-01", "围城", "300"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_TRUE(showsNothing("CJ26010110001", true));
}

// The generator: the same seed writes the same rows; tenders add up to what was paid,
// and the ledger holds each line once with the return's signs.
TEST_F(PosPrint, GeneratedRowsAreRepeatableAndConsistent)
{
    pos_rows::Options o;
    o.seed = 11;
    o.receipts = 15;
    o.returns = 5;
    const auto a = pos_rows::generate(o);
    double tenders = 0, paid = 0, net = 0;
    int lines = 0;
    for (const auto& d : a) {
        if (!d.isReturn()) {
            tenders += d.xj + d.czk + d.yhk + d.djq;
            paid += d.sfje;
        }
        net += d.isReturn() ? -d.amount() : d.amount();
        lines += int(d.lines.size());
    }
    EXPECT_NEAR(tenders, paid, 0.005);
    EXPECT_EQ(val("select count(*) from jxc_goodslist where gl_fdmc='99'").toInt(), lines);
    EXPECT_NEAR(val("select sum(gl_zje) from jxc_goodslist where gl_fdmc='99'").toDouble(), net, 0.005);
    EXPECT_EQ(val("select count(*) from jxc_posthd").toInt(), 5);

    // A second data file with the same seed holds the same documents.
    folder.reset();
    folder = std::make_unique<testing_support::ProgramFolder>();
    const auto b = pos_rows::generate(o);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].djh, b[i].djh);
        EXPECT_EQ(a[i].xsrq, b[i].xsrq);
        EXPECT_EQ(a[i].amount(), b[i].amount());
    }
}
