// What an audited document says its goods cost follows the ledger row they left by:
// a purchase dated back before it re-threads the row, and the document's cost, total
// cost, profit and booked expense take the row's new average with it; taking the
// purchase back and posting it again leaves every figure as it was.
#include "books_world.h"
#include "customerdocs/khjh_post.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "inventory/stocktools_post.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "retail/dhzp_post.h"

#include <QDate>
#include <gtest/gtest.h>

// Named, not anonymous: the folder's files are compiled in batches.
namespace follow_test {

using namespace books_test;
using dmq::p;

const QString kBook = QStringLiteral("10010001");
const QString kMain = QStringLiteral("100001");
const QString kBranch = QStringLiteral("100002");

QString day(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

enum class Out { Slip, LoanSale, Transfer, Loss, StockTake, Gift };

class BooksFollow : public BooksWorld {
protected:
    Doc receipt(const QString& date, double sl, double dj, const QString& ck = kMain)
    {
        Doc d{Kind::Receipt};
        d.date = date;
        d.ck = ck;
        d.party = suppliers()[0];
        d.account = accounts()[0];
        d.lines.push_back({kBook, sl, dj});
        write(d);
        EXPECT_TRUE(audit(d));
        return d;
    }

    // Three books leave the main warehouse today by the kind of document; its number.
    QString leave(Out kind)
    {
        const QString today = day(0);
        if (kind == Out::LoanSale) {
            const QString jh = getNewDjhByDate(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("JH"), today);
            execSql(QStringLiteral("insert into jxc_khjhsp (gl_djh,g_sn,jh_dj,jh_sl,jh_hhsl,jh_xssl,gl_djh2,jh_flag,a_name) "
                                   "values (?1,?2,9,3,0,0,'','借货','admin')"),
                    {p(jh), p(kBook)});
            khjh::saveLoan({jh, customers()[0], kMain, today, QStringLiteral("100001"), QString()}, 1);
            EXPECT_TRUE(khjh::checkDj(jh));
            khjh::SaleInput in;
            in.lineId = val(QStringLiteral("select id from jxc_khjhsp where gl_djh=?1"), {p(jh)}).toLongLong();
            in.date = today;
            in.uSn = QStringLiteral("100001");
            in.sl = 3;
            in.dj = in.lsj = 9;
            in.yfje = in.sfje = 27;
            in.kmmc = accounts()[0];
            return khjh::loanToSale(in).xsDjh;
        }
        if (kind == Out::Gift) {
            const QString dh = QStringLiteral("DH") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("10001");
            execSql(QStringLiteral("insert into jxc_dhzp (gl_djh,g_sn,dh_zpjf,dh_sl,dh_jf,a_name) values (?1,?2,0,3,0,'admin')"),
                    {p(dh), p(kBook)});
            saveDhd(dh, {}, kMain);
            return dh;
        }
        Doc d{kind == Out::Slip       ? Kind::Slip
              : kind == Out::Transfer ? Kind::Transfer
              : kind == Out::Loss     ? Kind::Loss
                                      : Kind::StockTake};
        d.date = today;
        d.ck = kMain;
        d.ckIn = kBranch;
        d.party = customers()[0];
        d.account = accounts()[0];
        d.lines.push_back({kBook, kind == Out::StockTake ? -3.0 : 3.0, 9});
        write(d);
        EXPECT_TRUE(audit(d));
        return d.djh;
    }

    // Every row the document keeps in the ledger, its lines and the expense it booked.
    static QString rowsOf(const QString& djh, const QString& lines)
    {
        QString out;
        for (const QString& t : {QStringLiteral("jxc_goodslist"), lines, QStringLiteral("jxc_yyfy")}) {
            db::DataSet q(&ADOConn());
            q.setSql(QStringLiteral("select * from %1 where gl_djh=?1 order by id").arg(t));
            q.addParam(djh);
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                QStringList cells;
                for (int i = 0; i < q.fieldCount(); ++i)
                    cells << q.fields(i).asString();
                out += t + QLatin1Char(':') + cells.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
        return out;
    }
};

// The figures a document shows, as "%1" the unit cost, "%2" the total cost, "%3" its
// negative, "%4" the profit on 27.00 of sales; a transfer's value moved "%6", its
// negative "%7", and the average it makes of three "%5".
struct Case {
    const char* id;
    Out kind;
    const char* lineTable;
    const char* line;      // the document's line
    const char* expLine;
    const char* ledger;    // its ledger rows
    const char* expLedger;
    const char* booked;    // the expense it booked, or the receiving warehouse's last row
    const char* expBooked;
};

const Case kCases[] = {
    {"Slip", Out::Slip, "jxc_lsxssp", "select printf('%g/%g',ls_cbj,ls_zcb) from jxc_lsxssp where gl_djh=?1", "%1/%2",
     "select printf('%g/%g/%g/%g',gl_pjjj,gl_cbj,gl_zcb,gl_lr) from jxc_goodslist where gl_djh=?1", "%1/%1/%2/%4",
     nullptr, nullptr},
    {"LoanToSale", Out::LoanSale, "jxc_lsxssp", "select printf('%g/%g',ls_cbj,ls_zcb) from jxc_lsxssp where gl_djh=?1",
     "%1/%2", "select printf('%g/%g/%g/%g',gl_pjjj,gl_cbj,gl_zcb,gl_lr) from jxc_goodslist where gl_djh=?1",
     "%1/%1/%2/%4", nullptr, nullptr},
    {"Transfer", Out::Transfer, "jxc_dbsp", "select printf('%g/%g',db_dj,db_zje) from jxc_dbsp where gl_djh=?1", "%1/%6",
     "select group_concat(printf('%s %g %g %g',ck_sn,gl_dj,gl_zje,gl_je),';') from "
     "(select * from jxc_goodslist where gl_djh=?1 order by gl_sl)",
     "100001 %1 %7 %7;100002 %1 %6 %6",
     "select printf('%g/%g/%g',gl_kc,gl_pjjj,gl_kczje) from jxc_goodslist where ck_sn='100002' and ?1<>'' "
     "order by gl_kdrq desc,id desc limit 1",
     "3/%5/%6"},
    {"Loss", Out::Loss, "jxc_bssp", "select printf('%g/%g',bs_dj,bs_zje) from jxc_bssp where gl_djh=?1", "%1/%2",
     "select printf('%g/%g/%g/%g',gl_pjjj,gl_dj,gl_zje,gl_je) from jxc_goodslist where gl_djh=?1", "%1/%1/%3/%3",
     "select printf('%s %g',fy_lx,fy_je) from jxc_yyfy where gl_djh=?1", "费用 %3"},
    {"StockTake", Out::StockTake, "jxc_kcpdsp", "select printf('%g/%g',pd_dj,pd_zje) from jxc_kcpdsp where gl_djh=?1",
     "%1/%3", "select printf('%g/%g/%g/%g',gl_pjjj,gl_dj,gl_zje,gl_je) from jxc_goodslist where gl_djh=?1",
     "%1/%1/%3/%3", "select printf('%s %g',fy_lx,fy_je) from jxc_yyfy where gl_djh=?1", "费用 %3"},
    {"Gift", Out::Gift, "jxc_dhzp", nullptr, nullptr,
     "select printf('%g/%g/%g/%g',gl_pjjj,gl_dj,gl_zje,gl_je) from jxc_goodslist where gl_djh=?1", "%1/%1/%2/%2",
     "select printf('%s %g',fy_lx,fy_je) from jxc_yyfy where gl_djh=?1", "费用 %3"},
};

QString expect(const char* pattern, double cost)
{
    const double total = db::roundHalfAway(cost * 3, 2);
    // a transfer moves the value between warehouses whole, not to the cent
    const double moved = db::roundHalfAway(cost * 3, 6);
    const double figures[] = {cost, total, -total, db::roundHalfAway(27 - total, 2), db::roundHalfAway(moved / 3, 3),
                              moved, -moved};
    QString out = QString::fromUtf8(pattern);
    for (int i = 0; i < 7; ++i)
        out.replace(QLatin1Char('%') + QString::number(i + 1), db::numberToText(figures[i]));
    return out;
}

class BooksFollowKind : public BooksFollow, public testing::WithParamInterface<Case> {};

TEST_P(BooksFollowKind, TheDocumentsCostFollowsItsLedgerRow)
{
    const Case& c = GetParam();
    receipt(day(-2), 10, 5);
    const QString djh = leave(c.kind);
    auto check = [&](double cost) {
        if (c.line) {
            EXPECT_EQ(val(QString::fromUtf8(c.line), {p(djh)}), expect(c.expLine, cost));
        }
        EXPECT_EQ(val(QString::fromUtf8(c.ledger), {p(djh)}), expect(c.expLedger, cost));
        if (c.booked) {
            EXPECT_EQ(val(QString::fromUtf8(c.booked), {p(djh)}), expect(c.expBooked, cost));
        }
    };
    check(5);
    // 10 at 5 and 10 at 7.11 before the three left: 6.055 each, 18.165 to the cent
    Doc back = receipt(day(-1), 10, 7.11);
    check(6.055);
    const QString followed = rowsOf(djh, QString::fromUtf8(c.lineTable));

    // The same purchase taken back and posted again, and the recompute, move nothing.
    // (A stock-take's gate keeps the documents before it audited.)
    if (c.kind != Out::StockTake) {
        ASSERT_TRUE(unAudit(back));
        check(5);
        ASSERT_TRUE(audit(back));
        EXPECT_EQ(rowsOf(djh, QString::fromUtf8(c.lineTable)), followed);
    }
    stocktools::recompute(day(-30), QString());
    EXPECT_EQ(rowsOf(djh, QString::fromUtf8(c.lineTable)), followed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BooksFollowKind, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.id); });

// Transfers back and forth: what leaves one warehouse comes into the other at its cost
// and moves that warehouse's average, so a purchase dated back before the first of them
// reaches every one after it.
TEST_F(BooksFollow, TransfersBackAndForthCarryTheNewCostThrough)
{
    receipt(day(-3), 10, 5);
    receipt(day(-3), 4, 9, kBranch);
    auto transfer = [&](const QString& from, const QString& to, double sl) {
        Doc d{Kind::Transfer};
        d.date = day(0);
        d.ck = from;
        d.ckIn = to;
        d.lines.push_back({kBook, sl, 1});
        write(d);
        EXPECT_TRUE(audit(d));
        return d.djh;
    };
    const QString there = transfer(kMain, kBranch, 4);
    const QString back = transfer(kBranch, kMain, 2);
    const QString againThere = transfer(kMain, kBranch, 6);
    // main 20 at 6; 4 leave at 6 (branch: 8 at 7.5); 2 come back at 7.5 (main: 18 at
    // 6.167 = 111); 6 leave at 6.167 = 37.002 (branch: 12 at 6.833 = 82.002)
    receipt(day(-2), 10, 7);
    const struct {
        QString djh;
        const char* figures;   // price/amount of the line; leaving and receiving rows' amounts
    } cases[] = {{there, "6/24/-24/24"}, {back, "7.5/15/-15/15"}, {againThere, "6.167/37.002/-37.002/37.002"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.djh.toStdString());
        EXPECT_EQ(val(QStringLiteral("select printf('%g/%g',db_dj,db_zje)||(select group_concat(printf('/%g',gl_je),'') "
                                     "from (select gl_je from jxc_goodslist where gl_djh=?1 order by gl_sl)) "
                                     "from jxc_dbsp where gl_djh=?1"),
                      {p(c.djh)}),
                  QString::fromLatin1(c.figures));
        EXPECT_EQ(val(QStringLiteral("select printf('%g',gl_pjjj) from jxc_goodslist where gl_djh=?1 and gl_sl<0"), {p(c.djh)}),
                  QString::fromLatin1(c.figures).section(QLatin1Char('/'), 0, 0));
    }
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g/%g',gl_kc,gl_pjjj,gl_kczje) from jxc_goodslist where ck_sn=?1 "
                                 "order by gl_kdrq desc,id desc limit 1"),
                  {p(kBranch)}),
              QStringLiteral("12/6.834/82.002"));
}

} // namespace follow_test
