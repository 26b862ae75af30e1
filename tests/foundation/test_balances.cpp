/*
 * Checks the running balances kept for customers, suppliers, invoices and cash accounts, and the
 * saving of a supplier's opening payable. Tests of the reset functions insert rows with a stored
 * balance of 0, call a reset for one party or account from a start date, then compare the stored
 * balances, the lookups by date and the party's total. Nothing is threaded until a reset runs, so
 * the order of inserts and resets decides the expected figures.
 */
#include "books_fixture.h"
#include "foundation/balances.h"

#include <QDate>

using books_test::BooksTest;

namespace {

class Balances : public BooksTest {
protected:
    // Writes one row of the customer and supplier book with k_ljje at 0. The opening amount qc and
    // yf raise the balance and sf lowers it, so a row's balance is the previous one + qc + yf -
    // sf.
    static qint64 money(const char* type, const char* party, const char* date, double qc, double yf, double sf)
    {
        execSql(QStringLiteral("insert into jxc_ysyfk (k_type,k_ghskh,k_rq,k_qcje,k_yfje,k_sfje,k_ljje) "
                               "values (?1,?2,?3,?4,?5,?6,0)"),
                {{QString(), type}, {QString(), party}, {QString(), date}, {QString(), qc}, {QString(), yf}, {QString(), sf}});
        return ADOConn().lastInsertId();
    }
    static QString ljje(const char* table, const char* column, qint64 id)
    {
        // Table and column names cannot be bound as parameters, so they are spliced into the text;
        // the id stays bound as ?1.
        return getSqlValue(QStringLiteral("select %1 from %2 where id=?1").arg(QLatin1String(column), QLatin1String(table)),
                           {{QString(), id}});
    }
};

TEST_F(Balances, BackDatedRegistrationRethreadsTheCustomer)
{
    execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_lwje) values ('100001',0),('100002',5)"));
    const qint64 a = money("kh", "100001", "2016-01-05", 0, 100, 0);
    const qint64 b = money("kh", "100001", "2016-01-10", 0, 0, 30);
    money("ghs", "100001", "2016-01-01", 0, 999, 0);   // the supplier side of the same code
    // The thread runs 0 + 100 = 100, then 100 - 30 = 70, and the last figure is copied to kh_lwje.
    // The supplier row of 999 must not enter it, since code 100001 exists on both sides and only
    // the type tells them apart.
    resetYsyfLjje(QStringLiteral("100001"), QStringLiteral("kh"), QStringLiteral("2016-01-05"));
    EXPECT_EQ(ljje("jxc_ysyfk", "k_ljje", a), QStringLiteral("100"));
    EXPECT_EQ(ljje("jxc_ysyfk", "k_ljje", b), QStringLiteral("70"));
    EXPECT_EQ(val(QStringLiteral("select kh_lwje from jxc_khxx where kh_sn='100001'")), QStringLiteral("70"));

    const qint64 c = money("kh", "100001", "2016-01-07", 0, 50, 0);
    // The new row lies between the two threaded ones. Starting at its date is enough: it takes 100
    // from the row before, gets 150, and the later row moves from 70 to 120. Customer 100002 keeps
    // its 5, which shows the reset touches one party's total only.
    resetYsyfLjje(QStringLiteral("100001"), QStringLiteral("kh"), QStringLiteral("2016-01-07"));
    EXPECT_EQ(ljje("jxc_ysyfk", "k_ljje", c), QStringLiteral("150"));
    EXPECT_EQ(ljje("jxc_ysyfk", "k_ljje", b), QStringLiteral("120"));
    EXPECT_EQ(val(QStringLiteral("select kh_lwje from jxc_khxx where kh_sn='100001'")), QStringLiteral("120"));
    EXPECT_EQ(val(QStringLiteral("select kh_lwje from jxc_khxx where kh_sn='100002'")), QStringLiteral("5"));

    struct Case {
        const char* date;
        QString beforeId;
        const char* want;
    };
    // With "0" or an empty beforeId, the lookup gives the balance after the last row up to and
    // including the date, or 0 before the first row. With the id of c it stops short of that row:
    // 2016-01-08 then gives 100 instead of 150.
    const Case cases[] = {
        {"2016-01-04", "0", "0"},  {"2016-01-05", "0", "100"}, {"2016-01-08", "0", "150"},
        {"2016-12-31", "", "120"}, {"2016-01-08", QString::number(c), "100"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(getYsyfLjjeAt(QStringLiteral("100001"), QStringLiteral("kh"), k.beforeId, QLatin1String(k.date)),
                  QLatin1String(k.want))
            << k.date << " before " << k.beforeId.toStdString();
}

TEST_F(Balances, SameDateRowsFollowIdAndOpeningAmountsCount)
{
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_lwje) values ('200001',0)"));
    const qint64 a = money("ghs", "200001", "2016-03-01", 200, 0, 0);
    const qint64 b = money("ghs", "200001", "2016-03-02", 0, 0, 50);
    const qint64 c = money("ghs", "200001", "2016-03-02", 0, 30, 0);
    // A reset takes its start from the stored balance of the row before the date and does not
    // recompute that row. Here that row still holds 0, so b becomes 0 - 50 = -50. The start date
    // must therefore reach back to the earliest row not yet threaded.
    resetYsyfLjje(QStringLiteral("200001"), QStringLiteral("ghs"), QStringLiteral("2016-03-02"));
    EXPECT_EQ(ljje("jxc_ysyfk", "k_ljje", b), QStringLiteral("-50"));   // nothing before the date was threaded yet
    // From before the first row the whole thread is right: 200, then 200 - 50 = 150, then 150 + 30
    // = 180. The last two share a date, so the lower id goes first.
    resetYsyfLjje(QStringLiteral("200001"), QStringLiteral("ghs"), QStringLiteral("2016-01-01"));
    EXPECT_EQ(ljje("jxc_ysyfk", "k_ljje", a), QStringLiteral("200"));
    EXPECT_EQ(ljje("jxc_ysyfk", "k_ljje", b), QStringLiteral("150"));
    EXPECT_EQ(ljje("jxc_ysyfk", "k_ljje", c), QStringLiteral("180"));
    EXPECT_EQ(val(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn='200001'")), QStringLiteral("180"));

    // a party with no history gets its start value, 0
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_lwje) values ('200002',77)"));
    // The total is written even when there is no row to thread, so the old 77 is overwritten.
    resetYsyfLjje(QStringLiteral("200002"), QStringLiteral("ghs"), QStringLiteral("2016-01-01"));
    EXPECT_EQ(val(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn='200002'")), QStringLiteral("0"));
}

TEST_F(Balances, CurrentBalanceRoundsToCents)
{
    EXPECT_EQ(getYsyfYe(QStringLiteral("100001"), QStringLiteral("kh")), QStringLiteral("0"));
    // The latest date sits in the middle of the insert order, so the expected 33.33 can only come
    // from ordering by date; ordering by id would give 9.
    execSql(QStringLiteral("insert into jxc_ysyfk (k_type,k_ghskh,k_rq,k_ljje) values "
                           "('kh','100001','2016-01-01',5),('kh','100001','2016-02-01',33.3333),('kh','100001','2016-01-15',9)"));
    EXPECT_EQ(getYsyfYe(QStringLiteral("100001"), QStringLiteral("kh")), QStringLiteral("33.33"));
}

TEST_F(Balances, InvoiceRegisterCountsConfirmedRowsOnly)
{
    auto fpRow = [](const char* date, double yf, double kp, int check) {
        execSql(QStringLiteral("insert into jxc_fpdjb (fp_type,fp_ghskh,fp_rq,fp_qcje,fp_yfje,fp_kpje,fp_ljje,fp_check) "
                               "values ('ghs','200001',?1,0,?2,?3,0,?4)"),
                {{QString(), date}, {QString(), yf}, {QString(), kp}, {QString(), check}});
        return ADOConn().lastInsertId();
    };
    const qint64 a = fpRow("2016-01-01", 100, 0, 1);
    const qint64 pending = fpRow("2016-01-02", 0, 40, 0);
    const qint64 c = fpRow("2016-01-03", 20, 0, 1);
    // The unconfirmed row is passed over: it keeps its 0 and the next row continues from 100 to
    // 120. The lookup on its date also skips it and answers 100.
    resetFpLjje(QStringLiteral("200001"), QStringLiteral("ghs"), QStringLiteral("2016-01-01"));
    EXPECT_EQ(ljje("jxc_fpdjb", "fp_ljje", a), QStringLiteral("100"));
    EXPECT_EQ(ljje("jxc_fpdjb", "fp_ljje", pending), QStringLiteral("0"));
    EXPECT_EQ(ljje("jxc_fpdjb", "fp_ljje", c), QStringLiteral("120"));
    EXPECT_EQ(getFpLjjeAt(QStringLiteral("200001"), QStringLiteral("ghs"), QStringLiteral("0"), QStringLiteral("2016-01-02")),
              QStringLiteral("100"));

    execSql(QStringLiteral("update jxc_fpdjb set fp_check=1 where id=?1"), {{QString(), pending}});
    // Once confirmed, the row joins the thread from its own date: 100 - 40 = 60, then 60 + 20 =
    // 80.
    resetFpLjje(QStringLiteral("200001"), QStringLiteral("ghs"), QStringLiteral("2016-01-02"));
    EXPECT_EQ(ljje("jxc_fpdjb", "fp_ljje", pending), QStringLiteral("60"));
    EXPECT_EQ(ljje("jxc_fpdjb", "fp_ljje", c), QStringLiteral("80"));
    EXPECT_EQ(getFpLjjeAt(QStringLiteral("200001"), QStringLiteral("kh"), QStringLiteral("0"), QStringLiteral("2016-12-31")),
              QStringLiteral("0"));
}

TEST_F(Balances, CashJournalCountsAuditedRowsOnly)
{
    auto cash = [](const char* account, const char* date, double je, const char* chk) {
        execSql(QStringLiteral("insert into jxc_xjyh (xj_kmmc,xj_rq,xj_je,xj_chk,xj_ljje) values (?1,?2,?3,?4,0)"),
                {{QString(), account}, {QString(), date}, {QString(), je}, {QString(), chk}});
        return ADOConn().lastInsertId();
    };
    // An account whose only row is unaudited has a balance of 0, not 10.
    cash("工行帐号", "2016-01-01", 10, "0");
    EXPECT_EQ(getXjyhYe(QStringLiteral("工行帐号")), QStringLiteral("0"));

    const qint64 a = cash("现金", "2016-01-01", 100, "1");
    const qint64 p = cash("现金", "2016-01-02", -500, "0");
    const qint64 b = cash("现金", "2016-01-03", -30.5, "1");
    cash("工行帐号", "2016-01-02", 1000, "1");
    // xj_je carries its own sign, so the thread is 100 + -30.5 = 69.5. The unaudited -500 keeps a
    // stored 0, and the 1000 of the other account stays out.
    resetXjyhLjje(QStringLiteral("现金"), QStringLiteral("2016-01-01"));
    EXPECT_EQ(ljje("jxc_xjyh", "xj_ljje", a), QStringLiteral("100"));
    EXPECT_EQ(ljje("jxc_xjyh", "xj_ljje", p), QStringLiteral("0"));
    EXPECT_EQ(ljje("jxc_xjyh", "xj_ljje", b), QStringLiteral("69.5"));
    EXPECT_EQ(getXjyhYe(QStringLiteral("现金")), QStringLiteral("69.5"));
}

TEST_F(Balances, SupplierOpeningPayableIsOneRowPerSupplier)
{
    // the opening payable carries the default salesperson, 100001 of the prepared file
    saveGhsQcyf(QStringLiteral("200001"), QStringLiteral("150.5"), QStringLiteral("first"));
    const QString number = val(QStringLiteral("select gf_sn from jxc_ghsfk"));
    EXPECT_EQ(number, QStringLiteral("GF") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("10001"));
    // The second save runs under another login, and both the name and the note hold a quote, so
    // the values must reach the table unbroken.
    loginAName = QStringLiteral("O'Neil");
    saveGhsQcyf(QStringLiteral("200001"), QStringLiteral("80"), QStringLiteral("it's second"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_ghsfk")), QStringLiteral("1"));
    // The second save rewrites the one row and keeps its number. Joining the columns with || also
    // proves that none is null, as one null would make the whole text null. SQLite writes a REAL
    // as 80.0 when it is joined this way.
    EXPECT_EQ(val(QStringLiteral("select gf_sn||'|'||gf_fkje||'|'||gf_note||'|'||a_name||'|'||gf_fkrq||'|'||gf_fkfs||'|'||u_sn "
                                 "from jxc_ghsfk")),
              number + QStringLiteral("|80.0|it's second|O'Neil|") +
                  QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("|期初应付|100001"));
}

} // namespace
