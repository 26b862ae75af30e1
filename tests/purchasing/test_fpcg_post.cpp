/*
 * Calls the invoice register's functions directly and compares the rows left in jxc_fpdjb with
 * what the books should hold. Earlier rows are planted with fp(), then invoices are added,
 * confirmed, sent back, modified, deleted or recomputed. The value followed throughout is fp_ljje,
 * a supplier's running balance in date order: payables raise it, invoices lower it, and a row
 * moves later balances only while it is confirmed. Refusals are told by an empty number or false,
 * failures of the database by db::DbError, and both must leave the register as it was.
 */
#include "fpcg_fixture.h"

#include "platform/db/dberror.h"
#include "foundation/invoice_register.h"

using fpcg_test::FpcgTest;

namespace {

class FpcgPost : public FpcgTest {
protected:
    // The blanks around the invoice number and the note are deliberate: the first test expects
    // both stored without them. A test that needs a bad or different invoice changes fields of
    // this valid one.
    static FpInvoice invoice(const QString& date, double amount)
    {
        FpInvoice inv;
        inv.partySn = QStringLiteral("100001");
        inv.partyName = QStringLiteral("普通供货商");
        inv.date = date;
        inv.fpNo = QStringLiteral(" No.778 ");
        inv.note = QStringLiteral(" 三月发票 ");
        inv.uSn = QStringLiteral("100001");
        inv.amount = amount;
        return inv;
    }
    // addFpInvoice returns the document number, while confirming, modifying and deleting take the
    // row id, so tests go from one to the other here.
    static qint64 idOf(const QString& djh)
    {
        return val(QStringLiteral("select id from jxc_fpdjb where gl_djh=?1"), djh).toLongLong();
    }
};

// An invoice entered unconfirmed carries the balance at its date less its amount but
// counts only once confirmed; sending it back takes it out again.
TEST_F(FpcgPost, ConfirmingCountsTheInvoiceAndSendingBackTakesItOut)
{
    fp(QStringLiteral("100001"), QStringLiteral("2016-03-01"), QStringLiteral("CJ"), 100, 0, true);
    const qint64 later = fp(QStringLiteral("100001"), QStringLiteral("2016-03-10"), QStringLiteral("CJ"), 50, 0, true);
    ASSERT_EQ(ljje(later), "150");

    // Dated between the two payables, so its own balance is 100 - 30 = 70, stored at once although
    // the invoice is still unconfirmed.
    const QString djh = addFpInvoice(kFpSupplier, invoice(QStringLiteral("2016-03-05"), 30), false);
    // The number is built from the invoice's date, not from today: CP, then 160305, then 10001 for
    // the first one.
    EXPECT_EQ(djh, "CP16030510001");
    const qint64 id = idOf(djh);
    EXPECT_EQ(field(id, "fp_ghskh,fp_rq,fp_no,fp_note,fp_yfje,fp_kpje,fp_sfje,fp_qcje,fp_ljje,fp_type,fp_djlx,fp_djtxt,"
                        "fp_flag,fp_check,fp_checker,fp_chkrq,u_sn,a_name"),
              "100001|2016-03-05|No.778|三月发票|0|30|0|0|70|ghs|CP|增加发票|1|False|||100001|admin");
    EXPECT_EQ(ljje(later), "150");
    EXPECT_EQ(logText(), "增加开票，供货商：普通供货商，金额：30|\n");

    // Confirming afterwards stamps today as the check date and brings the amount into the later
    // row: 150 - 30 = 120. The invoice's own 70 stays.
    EXPECT_TRUE(checkFpdj(kFpSupplier, id));
    EXPECT_EQ(field(id, "fp_check,fp_checker,fp_chkrq,fp_ljje"), "True|admin|" + today() + "|70");
    EXPECT_EQ(ljje(later), "120");
    expectBalancesContinuous();
    const QString confirmed = registerRows();
    EXPECT_FALSE(checkFpdj(kFpSupplier, id));   // a second confirmation writes nothing
    EXPECT_EQ(registerRows(), confirmed);

    // Sending back clears checker and check date together and returns the later row to 120 + 30 =
    // 150. The second call finds nothing confirmed and returns false.
    EXPECT_TRUE(excludeFpdj(kFpSupplier, id));
    EXPECT_EQ(field(id, "fp_check,fp_checker,fp_chkrq"), "False||");
    EXPECT_EQ(ljje(later), "150");
    expectBalancesContinuous();
    EXPECT_FALSE(excludeFpdj(kFpSupplier, id));
}

// With confirmation at entry the invoice is checked on its own date; before any
// confirmed row its balance is the amount negated.
TEST_F(FpcgPost, ConfirmedAtEntryAndFirstOfItsSupplier)
{
    const qint64 cj = fp(QStringLiteral("100001"), QStringLiteral("2016-03-10"), QStringLiteral("CJ"), 50, 0, true);
    // The invoice precedes the payable, so the thread starts at 0 - 30 = -30 and the payable's
    // balance becomes -30 + 50 = 20.
    const qint64 id = idOf(addFpInvoice(kFpSupplier, invoice(QStringLiteral("2016-03-05"), 30), true));
    EXPECT_EQ(field(id, "fp_check,fp_checker,fp_chkrq,fp_ljje"), "True|admin|2016-03-05|-30");
    EXPECT_EQ(ljje(cj), "20");
    expectBalancesContinuous();

    // Dated before every confirmed row, so it starts from zero and not from the -30 of the later
    // invoice.
    const qint64 pending = idOf(addFpInvoice(kFpSupplier, invoice(QStringLiteral("2016-02-01"), 12.5), false));
    EXPECT_EQ(ljje(pending), "-12.5");
}

// Only unconfirmed "CP" rows are modified or deleted; the others are left as they are.
TEST_F(FpcgPost, OnlyUnconfirmedInvoicesChangeOrGo)
{
    fp(QStringLiteral("100001"), QStringLiteral("2016-03-01"), QStringLiteral("CJ"), 100, 0, true);
    const qint64 sentBack = fp(QStringLiteral("100001"), QStringLiteral("2016-03-02"), QStringLiteral("CJ"), 40, 0, false);
    const qint64 confirmedCp = idOf(addFpInvoice(kFpSupplier, invoice(QStringLiteral("2016-03-03"), 10), true));
    const qint64 pendingCp = idOf(addFpInvoice(kFpSupplier, invoice(QStringLiteral("2016-03-04"), 20), false));
    const QString before = registerRows();
    // Three different grounds for refusal: a row that is unconfirmed but not "CP", a "CP" row
    // already confirmed, and an id without a row.
    for (qint64 id : {sentBack, confirmedCp, qint64(9999)}) {
        EXPECT_FALSE(modiFpInvoice(kFpSupplier, id, invoice(QStringLiteral("2016-03-20"), 99))) << id;
        EXPECT_FALSE(deleteFpInvoice(kFpSupplier, id)) << id;
    }
    EXPECT_EQ(registerRows(), before);

    FpInvoice changed = invoice(QStringLiteral("2016-03-06"), 45.5);
    changed.fpNo = QStringLiteral("No.9");
    changed.note = QStringLiteral("改");
    changed.partySn = QStringLiteral("100002");   // the supplier of an invoice stays
    loginAName = QStringLiteral("clerk");
    EXPECT_TRUE(modiFpInvoice(kFpSupplier, pendingCp, changed));
    // The number keeps its old date part though the invoice moves to the 6th. The balance also
    // stays as computed at entry, 100 - 10 - 20 = 70, and does not follow the new amount; the
    // unconfirmed 40 was never in it.
    EXPECT_EQ(field(pendingCp, "gl_djh,fp_ghskh,fp_rq,fp_no,fp_note,fp_kpje,fp_ljje,fp_check,a_name"),
              "CP16030410001|100001|2016-03-06|No.9|改|45.5|70|False|clerk");
    EXPECT_TRUE(logText().endsWith("修改开票，供货商：普通供货商，金额：45.5|\n"));

    EXPECT_TRUE(deleteFpInvoice(kFpSupplier, pendingCp));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_fpdjb where id=?1"), {{QString(), pendingCp}}), "0");
    expectBalancesContinuous();
}

TEST_F(FpcgPost, MissingSupplierStaffOrAmountWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void(FpInvoice&)> spoil;
    };
    // The last amount is not zero as a double, so it is refused only if the check looks at the
    // rounded value.
    const Case cases[] = {
        {"no supplier", [](FpInvoice& i) { i.partySn.clear(); }},
        {"no staff member", [](FpInvoice& i) { i.uSn.clear(); }},
        {"zero amount", [](FpInvoice& i) { i.amount = 0; }},
        {"amount rounding to zero", [](FpInvoice& i) { i.amount = 0.0000001; }},
    };
    // Each case spoils a fresh valid invoice, so the refusal can come only from the field named in
    // what.
    for (const Case& c : cases) {
        FpInvoice inv = invoice(QStringLiteral("2016-03-05"), 30);
        c.spoil(inv);
        EXPECT_EQ(addFpInvoice(kFpSupplier, inv, true), "") << c.what;
    }
    EXPECT_EQ(registerRows(), "");
    EXPECT_EQ(logText(), "");
}

// A recompute re-threads every supplier named, from the date on, all or none.
TEST_F(FpcgPost, RecomputeRestoresTamperedBalancesAllOrNone)
{
    supplier(QStringLiteral("100002"), QStringLiteral("乙供货商"));
    const qint64 a1 = fp(QStringLiteral("100001"), QStringLiteral("2016-03-01"), QStringLiteral("CJ"), 100, 0, true);
    const qint64 a2 = fp(QStringLiteral("100001"), QStringLiteral("2016-03-05"), QStringLiteral("CP"), 0, 30, true);
    const qint64 b1 = fp(QStringLiteral("100002"), QStringLiteral("2016-03-02"), QStringLiteral("CJ"), 80, 0, true);
    const QString good = registerRows();
    // Shifts the three balances from 100, 70 and 80 to 107, 77 and 87; the amounts they derive
    // from stay intact, which is what makes a recompute possible.
    execSql(QStringLiteral("update jxc_fpdjb set fp_ljje=fp_ljje+7 where id in (?1,?2,?3)"),
            {{QString(), a1}, {QString(), a2}, {QString(), b1}});
    const QString tampered = registerRows();

    // A failure on the second supplier leaves the first one's rows as they were.
    execSql(QStringLiteral("create trigger boom before update of fp_ljje on jxc_fpdjb when new.fp_ghskh='100002' "
                           "begin select raise(abort,'disk full'); end"));
    // The trigger stops only supplier 100002, named second, so unchanged rows of 100001 show that
    // work already done for it is rolled back too.
    EXPECT_THROW(recomputeFpLjje(kFpSupplier, {QStringLiteral("100001"), QStringLiteral("100002")}, QStringLiteral("2016-01-01")),
                 db::DbError);
    EXPECT_EQ(registerRows(), tampered);
    execSql(QStringLiteral("drop trigger boom"));

    // The start date lies before the first row, so both threads are rebuilt from zero.
    recomputeFpLjje(kFpSupplier, {QStringLiteral("100001"), QStringLiteral("100002")}, QStringLiteral("2016-01-01"));
    EXPECT_EQ(registerRows(), good);
}

// An entry whose log line cannot be written leaves no invoice behind.
TEST_F(FpcgPost, AddIsOneTransaction)
{
    execSql(QStringLiteral("create trigger boom before insert on jxc_log begin select raise(abort,'disk full'); end"));
    // A failed write comes out as an exception, unlike bad input, which returns an empty number.
    EXPECT_THROW(addFpInvoice(kFpSupplier, invoice(QStringLiteral("2016-03-05"), 30), true), db::DbError);
    EXPECT_EQ(registerRows(), "");
}

} // namespace
