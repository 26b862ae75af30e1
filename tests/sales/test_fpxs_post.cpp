/*
 * Checks that invoice postings made for customers leave suppliers' register rows alone even when
 * both parties have the same code. Six calls on unsuitable rows must return false and change
 * nothing; then an invoice is added, an earlier slip row is confirmed and the balances are
 * recomputed, with the supplier's balance checked along the way.
 */
#include "fpxs_fixture.h"

#include "foundation/invoice_register.h"

#include <functional>

using fpxs_test::FpxsTest;
using namespace fp_rows;

namespace {

class FpxsPost : public FpxsTest {
protected:
    static FpInvoice invoice(const QString& date, double amount)
    {
        FpInvoice inv;
        inv.partySn = QStringLiteral("100001");
        inv.partyName = QStringLiteral("普通客户");
        inv.date = date;
        inv.fpNo = QStringLiteral("No.5");
        inv.uSn = QStringLiteral("100001");
        inv.amount = amount;
        return inv;
    }
};

// Supplier 100001 and customer 100001 share their code: the customers' postings
// neither read nor write the suppliers' rows, and take only their own "XP" invoices
// for changes.
TEST_F(FpxsPost, CustomerSideKeepsToItsOwnRows)
{
    // This 100 is the trap: were the sides mixed, the invoice of 30 added below would carry 70
    // instead of -30.
    const qint64 ghsConfirmed = insert(kFpSupplier, "100001", "2016-03-01", "CJ", 100, 0, true, "100001", "采购进货单");
    const qint64 ghsPending = insert(kFpSupplier, "100001", "2016-03-02", "CP", 0, 40, false, "100001", "");
    const qint64 xsPending = fp("100001", "2016-03-03", "XS", 80, 0, false);
    const QString before = registerRows();

    struct Case {
        const char* what;
        std::function<bool()> post;
    };
    // The lambdas run in the loop below, while the ids they capture by reference are still in
    // scope.
    const Case refused[] = {
        {"confirm a supplier row", [&] { return checkFpdj(kFpCustomer, ghsPending); }},
        {"exclude a supplier row", [&] { return excludeFpdj(kFpCustomer, ghsConfirmed); }},
        {"change a supplier invoice", [&] { return modiFpInvoice(kFpCustomer, ghsPending, invoice("2016-03-09", 9)); }},
        {"delete a supplier invoice", [&] { return deleteFpInvoice(kFpCustomer, ghsPending); }},
        {"change a slip row", [&] { return modiFpInvoice(kFpCustomer, xsPending, invoice("2016-03-09", 9)); }},
        {"delete a slip row", [&] { return deleteFpInvoice(kFpCustomer, xsPending); }},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(c.post()) << c.what;
    EXPECT_EQ(registerRows(), before);

    // The customer's balance knows only customer rows: none confirmed yet.
    const QString djh = addFpInvoice(kFpCustomer, invoice("2016-03-05", 30), true);
    // The number is XP, the invoice date as yymmdd, then 10001 for the first of that day.
    EXPECT_EQ(djh, "XP16030510001");
    const qint64 id = val("select id from jxc_fpdjb where gl_djh=?1", {{QString(), djh}}).toLongLong();
    // 0 - 30 = -30: the pending slip row of 80 does not count until it is confirmed.
    EXPECT_EQ(field(id, "fp_type,fp_djlx,fp_djtxt,fp_ljje"), "kh|XP|增加发票|-30");
    EXPECT_EQ(logText(), "增加开票，客户：普通客户，金额：30|\n");
    EXPECT_TRUE(checkFpdj(kFpCustomer, xsPending));   // earlier: the invoice is re-threaded after it
    EXPECT_EQ(ljje(xsPending), "80");
    // 80 - 30, because the slip of 3 March now precedes the invoice of 5 March.
    EXPECT_EQ(ljje(id), "50");
    EXPECT_EQ(ljje(ghsConfirmed), "100");
    // The start date lies before every row, so the customer's whole chain is recomputed.
    recomputeFpLjje(kFpCustomer, allFpParties(kFpCustomer), "2000-01-01");
    EXPECT_EQ(ljje(ghsConfirmed), "100");
    expectBalancesContinuous();
    // The qualifier is needed: the fixture's own function of this name takes no argument and hides
    // the one in fp_rows.
    fp_rows::expectBalancesContinuous(kFpSupplier);
}

} // namespace
