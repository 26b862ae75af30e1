/*
 * Builds bookkeeping documents in a test database, drives the program's own posting functions over
 * them and checks the ledger that results. A Doc goes first through write, which stores it and
 * fills in its number, then through audit or unAudit, which pick the program function for its
 * kind, and isAudited reads the header's status back. checkCosts recomputes the running
 * quantities, values and averages from the stored ledger rows and holds the stock rows, document
 * lines and booked expenses against them. figures and expectSameFigures compare two snapshots
 * taken around an operation. All of it shares the connection ADOConn() and the global settings
 * that SetUp assigns before a test writes anything.
 */
#include "books_world.h"

#include "../support/pos_rows.h"
#include "accounts/dj_skfk.h"
#include "accounts/fyjsr_post.h"
#include "accounts/skfk_post.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "inventory/bsby_post.h"
#include "inventory/kcdb_post.h"
#include "inventory/kcpd_post.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/cgrk_post.h"
#include "purchasing/cgth_post.h"
#include "purchasing/purch_unaudit.h"
#include "sales/sales_unaudit.h"
#include "sales/spck_post.h"
#include "sales/spxs_save.h"
#include "sales/xsth_doc.h"
#include "sales/xsth_handover.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>
#include <cmath>
#include <optional>

namespace books_test {

namespace {

using dmq::p;
double money(double v) { return db::roundHalfAway(v, 2); }

// Rounded once, after the sum, while write rounds the amount of each line by itself. The two can
// differ by a cent: two lines of one piece at 0.004 total 0.01 here and 0.00 apiece there.
double lineTotal(const Doc& d)
{
    double t = 0;
    for (const Line& l : d.lines)
        t += l.sl * l.dj;
    return money(t);
}

} // namespace

// Stands in for the person at the screen. A box offering Yes is answered Yes and its text is not
// kept among the notices; an error is recorded first, whatever its buttons, so an error with no
// Yes button lands in both errors and notices.
int AnswerYes::message(const ui::MessageRequest& req)
{
    if (req.icon == ui::Icon::Error)
        errors << req.text;
    if (req.buttons & ui::Yes)
        return ui::Yes;
    notices << req.text;
    return ui::Ok;
}

QString prefixOf(Kind k)
{
    // Indexed by the numeric value of Kind, so the entries must stay in the order of the
    // enumeration, and a new kind needs its entry at the matching place. XS, SK and FK each occur
    // twice, so a prefix alone does not tell the kind.
    static const char* prefixes[kKinds] = {"CJ", "CT", "XS", "XT", "DB", "BS", "BY", "PD", "SK", "FK",
                                           "RK", "CK", "YS", "YF", "FY", "SR", "XS", "SK", "FK"};
    return QString::fromLatin1(prefixes[int(k)]);
}

namespace {

// The table and column whose numbers a new document of the kind must not meet.
QPair<QString, QString> numberedBy(Kind k)
{
    // Parallel to the prefixes and indexed the same way. The purchase receipt is the one kind
    // numbered by j_sn. Goods receipts and issues are looked up in their line tables here, whereas
    // isAudited reads their headers jxc_rkd and jxc_ckd.
    static const char* tables[kKinds][2] = {
        {"jxc_jhd", "j_sn"},     {"jxc_thd", "gl_djh"},   {"jxc_lsxsd", "gl_djh"}, {"jxc_xsthd", "gl_djh"},
        {"jxc_kcdbd", "gl_djh"}, {"jxc_bsd", "gl_djh"},   {"jxc_byd", "gl_djh"},   {"jxc_kcpd", "gl_djh"},
        {"jxc_ysyfk", "gl_djh"}, {"jxc_ysyfk", "gl_djh"}, {"jxc_rksp", "gl_djh"},  {"jxc_cksp", "gl_djh"},
        {"jxc_ysyfk", "gl_djh"}, {"jxc_ysyfk", "gl_djh"}, {"jxc_yyfy", "gl_djh"},  {"jxc_yyfy", "gl_djh"},
        {"jxc_lsxsd", "gl_djh"}, {"jxc_ysyfk", "gl_djh"}, {"jxc_ysyfk", "gl_djh"}};
    return {QString::fromLatin1(tables[int(k)][0]), QString::fromLatin1(tables[int(k)][1])};
}

} // namespace

// Rests on the order of the enumeration: whatever stands at or before StockTake counts as moving
// stock. A kind inserted ahead of StockTake would be included without any edit here, one added
// after it would be left out.
bool BooksWorld::hasLedgerRows(const Doc& d) { return int(d.kind) <= int(Kind::StockTake) || d.kind == Kind::TillSlip; }

// A kind not listed falls to the default and answers false, so a new kind that posts a money row
// has to be added by hand; hasCashRow builds on this answer as well.
bool BooksWorld::hasMoneyRow(const Doc& d)
{
    switch (d.kind) {
    case Kind::Receipt:
    case Kind::PurchaseReturn:
    case Kind::Slip:
    case Kind::CustomerReturn:
    case Kind::Collection:
    case Kind::Payment:
    case Kind::Receivable:
    case Kind::Payable:
    case Kind::DocCollection:
    case Kind::DocPayment:
        return true;
    default:
        return false;
    }
}

// An expense or income touches cash when it names an account. Receivables and payables have a
// money row but no cash row, since they only raise what is owed; write gives them a fixed text in
// the place where a collection or payment puts its account.
bool BooksWorld::hasCashRow(const Doc& d)
{
    if (d.kind == Kind::Expense || d.kind == Kind::Income)
        return d.account != fyjsr::kNoAccount;
    return hasMoneyRow(d) && d.kind != Kind::Receivable && d.kind != Kind::Payable;
}

// SetUp creates these goods in list order and derives their prices from the index, so reordering
// the list changes which goods has which price.
const QStringList& BooksWorld::goods()
{
    static const QStringList g = {"10010001", "10010002", "10010003", "10010004", "10010005", "10010006"};
    return g;
}
// SetUp inserts only the second warehouse. The first is expected to be in the database already,
// and the same holds for the first supplier and the first customer below.
const QStringList& BooksWorld::warehouses()
{
    static const QStringList w = {"100001", "100002"};
    return w;
}
const QStringList& BooksWorld::suppliers()
{
    static const QStringList s = {"100001", "100002"};
    return s;
}
const QStringList& BooksWorld::customers()
{
    static const QStringList c = {"100001", "100002"};
    return c;
}
const QStringList& BooksWorld::accounts()
{
    static const QStringList a = {QStringLiteral("现金"), QStringLiteral("工行帐号"), QStringLiteral("建行帐号")};
    return a;
}

// The base fixture is set up first, so the settings assigned afterwards are the ones in force
// during the test. They are globals, read by the program's functions and not passed to them.
void BooksWorld::SetUp()
{
    DbTest::SetUp();
    loginAName = QStringLiteral("admin");
    loginASn = QStringLiteral("100001");
    loginRSn = QStringLiteral("100001");
    csKc = QStringLiteral("1");   // negative stock allowed: shortages are questions, answered Yes
    csKp = QStringLiteral("0");
    csXsjgts = QStringLiteral("0");
    csCgyh = QStringLiteral("0");
    csDbdj = QStringLiteral("0");
    csShdj = QStringLiteral("0");
    csSprk = QStringLiteral("1");   // goods arrive and leave by goods receipts and issues...
    csSpck = QStringLiteral("1");   // ...unless a document takes them at once (Doc::direct)
    answers = std::make_unique<AnswerYes>();
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','分仓库')"));
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100002','书林','SL',0)"));
    execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid) values ('100002','书友会','SYH',0)"));
    // Prices climb by one with the index: the first goods costs 5 and sells at 9, the sixth costs
    // 10 and sells at 14. Stock, last purchase price and average start at zero, so whatever a test
    // later finds there comes from documents it posted.
    for (int i = 0; i < goods().size(); ++i)
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_kc,g_cgpl,g_xspl,g_pjjj,g_scjj,g_jj,g_sj) "
                               "values (?1,?2,'JM','本',0,0,0,0,0,?3,?4)"),
                {p(goods()[i]), p(QStringLiteral("书") + QString::number(i + 1)), p(5.0 + i), p(9.0 + i)});
}

// The reverse of SetUp: the object answering the message boxes goes before the base fixture is
// taken down.
void BooksWorld::TearDown()
{
    answers.reset();
    DbTest::TearDown();
}

QString BooksWorld::val(const QString& sql, const db::Params& ps) { return getSqlValue(sql, ps); }
// Text that is empty or no number reads as 0. The stock-take in write leans on this, since goods
// without a stock row in the warehouse then count as zero pieces at zero cost.
double BooksWorld::num(const QString& sql, const db::Params& ps) { return getSqlValue(sql, ps).toDouble(); }

// Stores the document as entered, not yet audited (a till slip excepted), and returns its number.
// The Doc is changed on the way: the number is filled in, and kinds made from another document
// also get their party, and goods receipts and issues their warehouse, from that origin. Each case
// ends in a break and reaches the one commit at the end, so header and lines are committed
// together.
QString BooksWorld::write(Doc& d)
{
    // A number set by the caller is kept at this point, and a missing one is drawn by table,
    // prefix and date. Goods issues, expenses, incomes and collections or payments against a
    // document may still get another number from the program's own save function further down.
    if (d.djh.isEmpty()) {
        // the till numbers its returns among the customer returns
        const auto [table, column] = numberedBy(d.kind == Kind::TillSlip && !d.direct ? Kind::CustomerReturn : d.kind);
        d.djh = getNewDjhByDate(table, column, d.kind == Kind::TillSlip && !d.direct ? QStringLiteral("XT") : prefixOf(d.kind),
                                d.date);
    }
    // Both amounts are positive whatever the kind. The two return kinds negate them when they fill
    // the header, and their lines keep positive quantities and amounts.
    const double total = lineTotal(d);
    const double paid = money(d.paid);
    db::Transaction tr(ADOConn());
    switch (d.kind) {
    case Kind::Receipt:
        // A direct receipt marks its lines as wholly received (jh_rksl equals jh_sl). Otherwise
        // the received quantity starts at 0 and the pieces are left for a GoodsReceipt that names
        // this document as its origin.
        for (const Line& l : d.lines)
            execSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_taxje,jh_zje,"
                                   "jh_rksl,jh_qxsl,a_name) values (?1,?2,?3,?4,1,0,?3,?5,0,?5,?6,0,'admin')"),
                    {p(d.djh), p(l.g), p(l.dj), p(l.sl), p(money(l.dj * l.sl)), p(d.direct ? l.sl : 0.0)});
        execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,j_hkje,"
                               "j_fpno,j_fpje,j_yf,j_bzf,j_yffs,j_status,j_jsfs,j_kmmc) values (?1,?2,?3,?4,?5,?6,'100001',"
                               "'进货','admin',0,0,'',0,0,0,'',0,?7,?8)"),
                {p(d.djh), p(d.party), p(d.ck), p(d.date), p(total), p(paid), p(d.jsfs), p(d.account)});
        break;
    case Kind::PurchaseReturn:
        for (const Line& l : d.lines)
            execSql(QStringLiteral("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_dzl,th_tax,th_taxdj,th_je,th_taxje,th_zje,"
                                   "a_name) values (?1,?2,?3,?4,1,0,?3,?5,0,?5,'admin')"),
                    {p(d.djh), p(l.g), p(l.dj), p(l.sl), p(money(l.dj * l.sl))});
        // The header carries the money with its sign turned: 2 pieces at 5.00 with 4.00 paid are
        // stored as -10.00 due and -4.00 settled.
        execSql(QStringLiteral("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,th_hkje,u_sn,th_note,"
                               "th_status,th_jsfs,th_kmmc,th_fpno,th_fpje,a_name) values (?1,?2,?3,?4,?5,?6,0,'100001',"
                               "'退货',0,1,?7,'',0,'admin')"),
                {p(d.djh), p(d.party), p(d.ck), p(d.date), p(-total), p(-paid), p(d.account)});
        break;
    case Kind::Slip:
        // With jsfs 0 the amount due is set to what was paid, so the slip leaves no debt. For
        // goods of 100 with 60 paid, the header holds 60 and 60 when jsfs is 0, and 100 and 60
        // otherwise.
        execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_hkje,"
                               "ls_fpje,ls_fpno,ls_yf,ls_bzf,ls_yffs,ls_note,ls_jsfs,ls_kmmc,ls_status,ls_checker,ls_chkrq,"
                               "ls_dhbz,ls_th,ls_qk,a_name,gl_djh2) values (?1,?2,?3,'100001',?4,?5,?6,0,0,0,'',0,0,'',"
                               "'销售',?7,?8,0,'','',0,0,0,'admin','')"),
                {p(d.djh), p(d.party), p(d.ck), p(d.date), p(d.jsfs == 0 ? paid : total), p(paid), p(d.jsfs),
                 p(d.account)});
        // The cost columns are filled with the selling price and the line amount for a start.
        // checkCosts expects the average the goods left at once the slip has its ledger row, so
        // these starting figures show up there unless the audit replaced them.
        for (const Line& l : d.lines)
            execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_je,ls_zje,ls_cbj,ls_zcb,ls_tax,"
                                   "ls_taxdj,ls_taxje,ls_lsj,ls_dzl,ls_zhje,ls_cksl,ls_qxsl,t_zp,id2) values "
                                   "(?1,?2,'admin',?3,?4,?5,?5,?3,?5,0,?3,0,0,1,0,?6,0,'',0)"),
                    {p(d.djh), p(l.g), p(l.dj), p(l.sl), p(money(l.dj * l.sl)), p(d.direct ? l.sl : 0.0)});
        break;
    case Kind::CustomerReturn:
        // Amounts are negated as on the purchase return, and the cost columns of the lines start
        // out as price and amount as on the slip.
        execSql(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,u_sn,th_xsrq,th_yfje,th_sfje,th_hkje,th_fpje,"
                               "th_fpno,th_note,th_jsfs,th_kmmc,th_status,th_checker,th_chkrq,th_qk,a_name) values "
                               "(?1,?2,?3,'100001',?4,?5,?6,0,0,'','退货',1,?7,0,'','',0,'admin')"),
                {p(d.djh), p(d.party), p(d.ck), p(d.date), p(-total), p(-paid), p(d.account)});
        for (const Line& l : d.lines)
            execSql(QStringLiteral("insert into jxc_xsthsp (gl_djh,g_sn,a_name,th_dj,th_sl,th_je,th_zje,th_cbj,th_zcb,th_tax,"
                                   "th_taxdj,th_taxje,th_lsj,th_dzl,th_zhje) values (?1,?2,'admin',?3,?4,?5,?5,?3,?5,0,?3,"
                                   "0,0,1,0)"),
                    {p(d.djh), p(l.g), p(l.dj), p(l.sl), p(money(l.dj * l.sl))});
        break;
    case Kind::Transfer:
        // The party and account of the Doc play no part in a transfer; the two warehouses take
        // their place, ck giving and ckIn receiving.
        execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
                               "values (?1,?2,?3,?4,0,'100001','调拨','admin')"),
                {p(d.djh), p(d.ck), p(d.ckIn), p(d.date)});
        for (const Line& l : d.lines)
            execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?1,?2,?3,?4,?5,'admin')"),
                    {p(d.djh), p(l.g), p(l.sl), p(l.dj), p(money(l.dj * l.sl))});
        break;
    case Kind::Loss:
    case Kind::Overflow: {
        // Both kinds have tables of one shape whose names differ by two letters, and the letters
        // go into table and column names alike: bs turns %1_%1rq into bs_bsrq. Only the percent
        // marks are replaced, so the ?1 parameters are still bound as values.
        const QString k = d.kind == Kind::Loss ? QStringLiteral("bs") : QStringLiteral("by");
        execSql(QStringLiteral("insert into jxc_%1d (gl_djh,ck_sn,%1_%1rq,%1_status,u_sn,%1_note,a_name) "
                               "values (?1,?2,?3,0,'100001','',?4)")
                    .arg(k),
                {p(d.djh), p(d.ck), p(d.date), p(QStringLiteral("admin"))});
        for (const Line& l : d.lines)
            execSql(QStringLiteral("insert into jxc_%1sp (gl_djh,g_sn,%1_sl,%1_dj,%1_zje,a_name) values (?1,?2,?3,?4,?5,'admin')")
                        .arg(k),
                    {p(d.djh), p(l.g), p(l.sl), p(l.dj), p(money(l.dj * l.sl))});
        break;
    }
    case Kind::StockTake: {
        // A line as the count dialog makes it: the stock and cost of the warehouse now,
        // the count (never negative), the difference at that cost. The line's sl asks
        // for a count that far from the recorded stock.
        double kcSum = 0, pdSum = 0;
        for (const Line& l : d.lines) {
            const double kc = num(QStringLiteral("select kc_sl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(l.g), p(d.ck)});
            const double zsl = num(QStringLiteral("select kc_zsl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(l.g), p(d.ck)});
            const double cost = num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(l.g), p(d.ck)});
            // The count stops at zero, so the difference can be smaller than the line asked for.
            // With 3 pieces recorded at a cost of 5 and sl -5, the count is 0 and the stored
            // difference is -3 pieces worth -15; with sl 2 it is 5 pieces and +10.
            const double counted = qMax(0.0, kc + l.sl);
            execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,pd_dj,pd_zje,kc_sl,kc_zsl,a_name) "
                                   "values (?1,?2,?3,?4,?5,?6,?7,'admin')"),
                    {p(d.djh), p(l.g), p(counted), p(cost), p(db::roundHalfAway((counted - kc) * cost, 6)), p(kc), p(zsl)});
            // The header repeats the sums over the lines, recorded and counted quantity, taken
            // from the same readings as the lines so that the two agree.
            kcSum += kc;
            pdSum += counted;
        }
        execSql(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_rq,pd_note,pd_status,ck_sn,u_sn,a_name,pd_sl,kc_sl) "
                               "values (?1,?2,'盘点',0,?3,'100001','admin',?4,?5)"),
                {p(d.djh), p(d.date), p(d.ck), p(pdSum), p(kcSum)});
        break;
    }
    case Kind::Collection:
    case Kind::Payment: {
        // A collection or payment settles: the amount goes into k_sfje, k_yfje stays 0 and k_flag
        // is -1. Receivables and payables further down share the table but fill it the other way
        // round.
        const bool customer = d.kind == Kind::Collection;
        execSql(QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_qcje,k_yhje,k_ljje,k_flag,"
                               "k_type,k_djlx,k_djtxt,k_note,k_check,k_checker,k_chkrq,u_sn,a_name,k_ghskh) "
                               "values (?1,?2,?3,0,?4,0,0,0,-1,?5,?6,?7,'',0,'','','100001','admin',?8)"),
                {p(d.djh), p(d.date), p(d.account), p(paid), p(customer ? QStringLiteral("kh") : QStringLiteral("ghs")),
                 p(prefixOf(d.kind)), p(customer ? QStringLiteral("收款单") : QStringLiteral("付款单")), p(d.party)});
        break;
    }
    case Kind::GoodsReceipt: {
        // Warehouse and supplier are read from the purchase receipt named as origin and replace
        // what the caller put into the Doc, so a goods receipt cannot land in another warehouse
        // than its purchase. The lines are inserted first, and the save is then told how many
        // there are.
        d.ck = val(QStringLiteral("select ck_sn from jxc_jhd where j_sn=?1"), {p(d.origin)});
        d.party = val(QStringLiteral("select ghs_sn from jxc_jhd where j_sn=?1"), {p(d.origin)});
        for (const Line& l : d.lines)
            insertCgrkLine(d.djh, l.g, l.sl, d.origin, l.link);
        saveCgrk({d.djh, d.date, d.ck, d.party, QStringLiteral("100001"), QString()}, false, int(d.lines.size()));
        break;
    }
    case Kind::GoodsIssue: {
        d.ck = val(QStringLiteral("select ck_sn from jxc_lsxsd where gl_djh=?1"), {p(d.origin)});
        d.party = val(QStringLiteral("select kh_sn from jxc_lsxsd where gl_djh=?1"), {p(d.origin)});
        for (const Line& l : d.lines)
            insertSpckLine(d.djh, l.g, l.sl, d.origin, l.link);
        // The save returns the number the issue was stored under, and the Doc takes it over. Later
        // calls to audit and isAudited look the document up by that number.
        d.djh = saveSpck({d.djh, d.date, d.ck, d.party, QStringLiteral("100001"), QString()}, int(d.lines.size()), false);
        break;
    }
    case Kind::Receivable:
    case Kind::Payable: {
        // These raise a debt: the amount goes into k_yfje, nothing is settled and k_flag is 1, the
        // mirror image of the collection and payment above.
        const bool customer = d.kind == Kind::Receivable;
        execSql(QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_yhje,k_qcje,k_ljje,k_flag,"
                               "k_type,k_djlx,k_djtxt,k_note,k_check,k_checker,k_chkrq,u_sn,a_name,k_ghskh) "
                               "values (?1,?2,?3,?4,0,0,0,0,1,?5,?6,?7,'',0,'','','100001','admin',?8)"),
                {p(d.djh), p(d.date), p(customer ? QStringLiteral("应收款") : QStringLiteral("应付款")), p(paid),
                 p(customer ? QStringLiteral("kh") : QStringLiteral("ghs")), p(prefixOf(d.kind)),
                 p(customer ? QStringLiteral("增加应收款") : QStringLiteral("增加应付款")), p(d.party)});
        break;
    }
    case Kind::Expense:
    case Kind::Income: {
        const bool income = d.kind == Kind::Income;
        // The number drawn at the top is not passed on; the one returned for the new entry takes
        // its place. The flag at the front tells income from expense and has to agree with the
        // category text.
        d.djh = fyjsr::addEntry({income, d.date, income ? QStringLiteral("其他收入") : QStringLiteral("办公费"),
                                 QStringLiteral("100001"), QString(), d.account, paid, d.note});
        break;
    }
    case Kind::TillSlip: {
        // The till writes its receipt or return, its "99" ledger rows with blank running
        // figures for the program to thread, and moves the stock row itself (not the
        // goods total), and leaves the header of an audited slip or customer return.
        pos_rows::Doc r;
        r.djh = d.djh;
        r.xsrq = d.date + QStringLiteral(" 12:00:00");
        r.cashier = QStringLiteral("admin");
        r.khSn = d.party;
        r.ckSn = d.ck;
        // The last figure tells sale from return: 0 on a sale, the quantity itself on a return. A
        // sale of 3 at 10.00 gives an amount of 30.00, with 6.00 as the line's figure at six
        // tenths of the price.
        for (const Line& l : d.lines)
            r.lines.push_back({l.g, l.dj, 1, l.sl, money(l.dj * l.sl), money(l.dj * 0.6), d.direct ? 0 : l.sl});
        // Till slips are settled in full, so the same total goes into all three amounts and the
        // paid field of the Doc is not used.
        r.yfje = r.sfje = r.xj = total;
        pos_rows::writeAsTill(r, true);
        break;
    }
    case Kind::DocCollection:
    case Kind::DocPayment: {
        const bool collect = d.kind == Kind::DocCollection;
        const DjMoneyDoc doc = readDjMoneyDoc(collect ? DjMoneySide::Collect : DjMoneySide::Pay, d.origin);
        d.party = doc.partySn;
        DjMoneyEntry e;
        e.side = collect ? DjMoneySide::Collect : DjMoneySide::Pay;
        e.djh = d.origin;
        e.partySn = doc.partySn;
        e.partyName = doc.partyName;
        e.date = QDate::fromString(d.date, QStringLiteral("yyyy-MM-dd"));
        e.uSn = QStringLiteral("100001");
        e.account = d.account;
        // Money against a return runs the other way, and the origin's prefix decides it: 20 paid
        // against a number starting with XT or CT is passed as -20, against other numbers as 20.
        // The caller gives the amount without a sign.
        e.amount = d.origin.startsWith(QLatin1String("CT")) || d.origin.startsWith(QLatin1String("XT")) ? -paid : paid;
        e.note = d.note;
        saveDjMoney(e, &d.djh);
        break;
    }
    }
    tr.commit();
    return d.djh;
}

// Must follow write, which sets the number used here. For transfers, losses, overflows and
// stock-takes the posting call gives no answer that is used, so true means only that it was made;
// isAudited tells whether the document really changed state.
bool BooksWorld::audit(const Doc& d)
{
    switch (d.kind) {
    case Kind::Receipt:
        return checkCgjhDj(d.djh);
    case Kind::PurchaseReturn:
        return checkCgthDj(d.djh);
    case Kind::Slip:
        return spxs::checkDj(d.djh);
    case Kind::CustomerReturn:
        return xsth::checkDj(d.djh);
    case Kind::Transfer:
        kcdb::checkDj(d.djh);
        break;
    case Kind::Loss:
        bsby::checkDJ(d.djh);
        break;
    case Kind::Overflow:
        bsby::checkDJBy(d.djh);
        break;
    case Kind::StockTake:
        // A non-empty message is the program's objection to posting the count, and the posting is
        // then not tried. Goods receipts and issues below follow the same convention: an empty
        // string stands for success.
        if (!kcpd::getPdMsg(d.djh, d.date).isEmpty())
            return false;
        kcpd::checkDj(d.djh);
        break;
    case Kind::Collection:
    case Kind::DocCollection:
        return checkSkd(d.djh);
    case Kind::Payment:
    case Kind::DocPayment:
        return checkFkd(d.djh);
    case Kind::GoodsReceipt:
        return checkCgrkDj(d.djh).isEmpty();
    case Kind::GoodsIssue:
        return checkSpckDj(d.djh).isEmpty();
    case Kind::Receivable:
        return checkYskdj(d.djh);
    case Kind::Payable:
        return checkYfkdj(d.djh);
    case Kind::Expense:
    case Kind::Income:
        return fyjsr::checkFy(d.djh);
    case Kind::TillSlip:
        return false;   // the till audits its own slips; one taken back stays pending
    }
    return true;
}

// The counterpart of audit, with several kinds sharing one program function. For stock-takes,
// goods receipts and goods issues the refusals are asked for first, and true then means that they
// were passed and the cancelling call was made.
bool BooksWorld::unAudit(const Doc& d)
{
    switch (d.kind) {
    case Kind::Receipt:
    case Kind::PurchaseReturn:
        return unAuditCgDj(d.djh);
    case Kind::Slip:
    case Kind::CustomerReturn:
        return unCheckXsdj(d.djh);
    case Kind::Transfer:
        return kcdb::unAudit(d.djh);
    case Kind::Loss:
    case Kind::Overflow:
        return bsby::unAudit(d.djh);
    case Kind::StockTake:
        if (!kcpd::getPdMsg2(d.djh, d.date).isEmpty())
            return false;
        kcpd::unCheck(d.djh);
        return true;
    case Kind::Collection:
    case Kind::DocCollection:
        return unCheckSkd(d.djh);
    case Kind::Payment:
    case Kind::DocPayment:
        return unCheckFkd(d.djh);
    case Kind::TillSlip:
        // the till's returns are the till's to take back (their receipts stay with it)
        return d.direct && unCheckXsdj(d.djh);
    // the goods receipt and issue windows: the cancellation's refusal, the stock-take gate
    case Kind::GoodsReceipt:
        // The cancellation's refusal is looked at first and the stock-take gate only when there is
        // none, so a document that is refused outright does not reach the gate.
        if (!cgrkCancelledRefusal(d.djh).isEmpty() || !passPdGate(checkPdBeforeUnAudit(d.djh)))
            return false;
        unCheckCgrk(d.djh);
        return true;
    case Kind::GoodsIssue:
        if (!spckCancelledRefusal(d.djh).isEmpty() || !passPdGate(checkPdBeforeUnAudit(d.djh)))
            return false;
        unCheckSpck(d.djh);
        return true;
    case Kind::Receivable:
        return unCheckYskdj(d.djh);
    case Kind::Payable:
        return unCheckYfkdj(d.djh);
    case Kind::Expense:
    case Kind::Income:
        return fyjsr::unCheckFy(d.djh);
    }
    return false;
}

bool BooksWorld::isAudited(const Doc& d)
{
    // A table and its condition in one string, indexed by Kind like the prefixes. The status
    // column differs by table, and for expenses and incomes it is compared as the text '1'. A till
    // return is looked up among the customer returns instead, because that is where its header
    // stands.
    static const char* headers[kKinds] = {"jxc_jhd where j_sn=?1 and j_status=1",       "jxc_thd where gl_djh=?1 and th_status=1",
                                    "jxc_lsxsd where gl_djh=?1 and ls_status=1",  "jxc_xsthd where gl_djh=?1 and th_status=1",
                                    "jxc_kcdbd where gl_djh=?1 and db_status=1",  "jxc_bsd where gl_djh=?1 and bs_status=1",
                                    "jxc_byd where gl_djh=?1 and by_status=1",    "jxc_kcpd where gl_djh=?1 and pd_status=1",
                                    "jxc_ysyfk_dj where gl_djh=?1 and k_check=1", "jxc_ysyfk_dj where gl_djh=?1 and k_check=1",
                                    "jxc_rkd where gl_djh=?1 and rk_status=1",    "jxc_ckd where gl_djh=?1 and ck_status=1",
                                    "jxc_ysyfk_dj where gl_djh=?1 and k_check=1", "jxc_ysyfk_dj where gl_djh=?1 and k_check=1",
                                    "jxc_yyfy where gl_djh=?1 and fy_chk='1'",    "jxc_yyfy where gl_djh=?1 and fy_chk='1'",
                                    "jxc_lsxsd where gl_djh=?1 and ls_status=1",  "jxc_ysyfk_dj where gl_djh=?1 and k_check=1",
                                    "jxc_ysyfk_dj where gl_djh=?1 and k_check=1"};
    const QString header = d.kind == Kind::TillSlip && !d.direct ? QStringLiteral("jxc_xsthd where gl_djh=?1 and th_status=1")
                                                                 : QString::fromLatin1(headers[int(d.kind)]);
    // The condition names one number and the audited status, so a document that is absent and one
    // that is still pending both count 0 and answer false.
    return val(QStringLiteral("select count(*) from ") + header, {p(d.djh)}) !=
           QLatin1String("0");
}

// Purchases and purchase returns get the first supplier, other kinds the first customer. The
// outcome is tested twice, by audit's answer and by the stored status, because for some kinds
// audit reports true without knowing. A failed expectation does not stop the test, and the Doc is
// returned all the same.
Doc BooksWorld::postLine(Kind kind, const QString& date, const QString& ck, const QString& ckIn, const QString& g,
                        double sl, double dj)
{
    Doc d;
    d.kind = kind;
    d.date = date;
    d.ck = ck;
    d.ckIn = ckIn;
    d.party = (kind == Kind::Receipt || kind == Kind::PurchaseReturn ? suppliers() : customers())[0];
    d.account = accounts()[0];
    d.lines.push_back({g, sl, dj});
    write(d);
    EXPECT_TRUE(audit(d)) << d.djh.toStdString();
    EXPECT_TRUE(isAudited(d)) << d.djh.toStdString();
    return d;
}

// Goes through the program's hand-over from slip to return and not through write, so the return
// keeps its link to the slip. If the hand-over is refused, the Doc comes back without number or
// lines, and that is how a caller can tell.
Doc BooksWorld::returnWhole(const Doc& slip, const QString& date, bool audit)
{
    Doc d;
    d.kind = Kind::CustomerReturn;
    d.date = date;
    d.ck = slip.ck;
    d.party = slip.party;
    d.account = slip.account;
    const auto [table, column] = numberedBy(Kind::CustomerReturn);
    const QString number = getNewDjhByDate(table, column, QStringLiteral("XT"), date);
    if (!prepareXsthHandover(slip.djh, number, false))
        return d;
    d.djh = number;
    // The hand-over is state shared with the program: prepareXsthHandover fills it and this reads
    // it, so nothing that prepares another return may come between.
    const XsthHandover& h = xsthHandover();
    saveXsthHeader({number, slip.party, slip.ck, date, h.yfje, 0, QStringLiteral("100001"), h.note, h.fpno, 0,
                    slip.account},
                   slip.djh, 1);
    // The lines are read back from the stored return and not copied from the slip, so the Doc
    // holds the quantities and prices the program really handed over.
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select g_sn,th_sl,th_dj from jxc_xsthsp where gl_djh=?1 order by id"));
    q.addParam(number);
    q.open();
    for (q.first(); !q.eof(); q.next())
        d.lines.push_back({q.fields(0).asString(), q.fields(1).asFloat(), q.fields(2).asFloat()});
    if (audit) {
        EXPECT_TRUE(xsth::checkDj(number)) << number.toStdString();
    }
    return d;
}

QString tillUnthreadedSql()
{
    // A row with a quantity that has been threaded cannot match: the stock before and after differ
    // by that quantity, so at least one of them is not zero. A sale of 4 from empty stock holds -4
    // afterwards, and a sale of the last 4 holds 4 before. Nulls count as zero.
    return QStringLiteral("(gl_fdmc='99' and coalesce(gl_sl,0)<>0 and coalesce(gl_sqsl,0)=0 and coalesce(gl_sqje,0)=0 and "
                          "coalesce(gl_pjjj,0)=0 and coalesce(gl_kc,0)=0 and coalesce(gl_kczje,0)=0)");
}

QString tillPendingSql()
{
    // Needs the outer query to call jxc_goodslist a. A till row is pending while no row from
    // elsewhere with a higher id exists for its goods and warehouse; with the till's row at id 10
    // and a program row at id 12, row 10 is no longer pending. Only ids count here, not dates.
    return QStringLiteral("(%1 and not exists (select 1 from jxc_goodslist b where b.g_sn=a.g_sn and b.ck_sn=a.ck_sn and "
                          "b.id>a.id and coalesce(b.gl_fdmc,'')<>'99'))")
        .arg(tillUnthreadedSql());
}

namespace {

// Allowance for floating-point noise. The two bounds below add half a unit of the last decimal
// kept, so a rounded figure still agrees with its unrounded source: 12.345 and 12.35 pass as the
// same money.
constexpr double kTiny = 1e-6;
constexpr double kCent = 0.005 + kTiny;    // money to the cent
constexpr double kCost = 0.0005 + kTiny;   // a unit cost to three decimals

// Quantities and averages are kept to three decimals, values to six. The walk has to round at the
// same steps as the stored figures, or small differences would add up from row to row.
double r3(double v) { return db::roundHalfAway(v, 3); }
double r6(double v) { return db::roundHalfAway(v, 6); }

// One stored ledger row with the document line it belongs to. The figures sqsl and sqje are
// quantity and value before the row, kc and kczje those after it, pjjj the average. checkCosts
// fills the members from id to blank by position, so their order must not change without the
// initializer there.
struct WalkRow {
    qint64 id;
    QString date, flag, djh;
    double sl, je, sqsl, sqje, pjjj, kc, kczje;
    bool opening, blank;
    // a customer return made against a slip, after the slip's row: comes back at the cost
    // it keeps (cbj); before it: at the average, as a return without a slip
    bool carried = false, beforeSlip = false;
    qint64 slipRow = 0;   // the slip's first row of the goods, whose cost it keeps
    double returnLineCost = 0, returnLineTotal = 0;
    // the document line of an audited slip, transfer, loss or stock-take row: unit
    // cost, quantity, total; the row's own unit price, cost, total cost and profit
    bool line = false;
    double lineCost = 0, lineSl = 0, lineTotal = 0, dj = 0, cbj = 0, zcb = 0, lr = 0;
};

struct HandCostAt {
    QString date;
    qint64 id;
    double cost;
};

// A cost set at the same date and id as a row is not before it, so it takes effect after that row.
// A cost placed at id 12 leaves row 12 alone and applies to row 15 of the same day.
bool placedBefore(const HandCostAt& h, const WalkRow& r) { return h.date < r.date || (h.date == r.date && h.id < r.id); }

bool averagingRow(const WalkRow& r)
{
    // These rows bring goods in at a cost of their own and so set a new average. The rest,
    // outgoing transfers and returns without a slip among them, move at the average already there.
    return r.opening || r.carried || r.flag == QLatin1String("cj") || (r.flag == QLatin1String("db") && r.sl > 0);
}

// The goods' average before the row `at` of the warehouse: each other warehouse's last
// threaded row before it, not of its own document, gives its pieces and cost; those
// holding pieces weigh by them, else those short of pieces, else the costs alike.
// Nothing where no other has a row.
std::optional<double> goodsAverageBefore(const QHash<QPair<QString, QString>, std::vector<WalkRow>>& ledgers,
                                         const QString& g, const QString& ck, const WalkRow& at)
{
    // Three sums are kept because which one counts is known only at the end. Warehouses holding 10
    // at 5 and 30 at 6 give 230 / 40 = 5.75, and one that is short is then ignored. With only -2
    // at 5 and -6 at 7, the result is -52 / -8 = 6.5; with no pieces anywhere, costs of 5 and 6
    // give 5.5.
    double held = 0, heldWorth = 0, short_ = 0, shortWorth = 0, costs = 0;
    int n = 0;
    for (auto it = ledgers.cbegin(); it != ledgers.cend(); ++it) {
        if (it.key().first != g || it.key().second == ck)
            continue;
        const WalkRow* last = nullptr;
        // Keeps the last match, which is the latest row only because the ledgers are filled in
        // order of date and id. Rows of the same document are passed over, since a transfer, for
        // one, has a row in two warehouses.
        for (const WalkRow& r : it.value())
            if (!r.blank && (at.djh.isEmpty() || r.djh != at.djh) && (r.date < at.date || (r.date == at.date && r.id < at.id)))
                last = &r;
        if (!last)
            continue;
        // Value over quantity is finer than the average stored to three decimals. With no pieces
        // left there is nothing to divide by, and the stored average serves.
        const double cost = last->kc != 0 ? r6(last->kczje / last->kc) : last->pjjj;
        if (last->kc > 0) {
            held += last->kc;
            heldWorth += cost * last->kc;
        } else if (last->kc < 0) {
            short_ += last->kc;
            shortWorth += cost * last->kc;
        }
        costs += cost;
        ++n;
    }
    if (n == 0)
        return std::nullopt;
    // A negative result is raised to zero, so goods do not leave at a cost below nothing.
    return std::max(0.0, r3(held > 0 ? heldWorth / held : short_ < 0 ? shortWorth / short_ : costs / n));
}

// A (goods, warehouse) ledger walked by the rule from its rows and costs set by hand in
// ledger order; returns, per outgoing row the walk could price, the average it left at.
// A first row that takes goods out leaves at the goods' average of its place (`first`).
QHash<qint64, double> walk(const std::vector<WalkRow>& rows, const std::vector<HandCostAt>& hand,
                           std::optional<double> first, CostCounts& n)
{
    n.handCosts += int(hand.size());
    QHash<qint64, double> leaving;
    // The state carried from row to row, starting from nothing. Stored running figures are
    // compared with it and not fed back into it, so one wrong row does not hide the next. The
    // exceptions are marked below: rows counted as unruled, and a first average that no other
    // warehouse can tell.
    double qty = 0, val = 0, avg = 0;
    bool known = false;   // until a row or a cost sets it, the average carried is the goods' own
    size_t h = 0;
    // The position h only moves forward, so a cost is applied once. Setting a cost also revalues
    // the pieces on hand: with 10 pieces and a cost of 5.1234, the average becomes 5.123 and the
    // value 51.234. Without a next row, the costs still left are taken.
    auto takeHandCosts = [&](const WalkRow* next) {
        for (; h < hand.size() && (!next || placedBefore(hand[h], *next)); ++h) {
            avg = r3(hand[h].cost);
            val = r6(hand[h].cost * qty);
            known = true;
        }
    };
    // Each sort of failure is reported three times at most per ledger, because one error usually
    // carries on through the rows behind it.
    int wrong = 0, negative = 0;
    // the rows before a failing one, as stored
    auto trail = [&](size_t i) {
        std::string t;
        // Up to five rows before the failing one and that row itself. The test for i keeps the
        // unsigned subtraction from wrapping near the start.
        for (size_t k = i >= 5 ? i - 5 : 0; k <= i; ++k) {
            const WalkRow& w = rows[k];
            t += "\n  " + std::to_string(w.id) + " " + w.date.toStdString() + " " + w.flag.toStdString() + " " +
                 w.djh.toStdString() + " " + QString::number(w.sl).toStdString() + " at " +
                 QString::number(w.je).toStdString() + ": " + QString::number(w.sqsl).toStdString() + " " +
                 QString::number(w.sqje).toStdString() + " -> " + QString::number(w.kc).toStdString() + " " +
                 QString::number(w.kczje).toStdString() + " average " + QString::number(w.pjjj).toStdString();
        }
        return t;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const WalkRow& r = rows[i];
        const WalkRow* next = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
        takeHandCosts(&r);
        // Has to be worked out before the later takeHandCosts call, which uses such costs up and
        // moves h past them.
        const bool handAfter = h < hand.size() && (!next || placedBefore(hand[h], *next));
        const double sqsl = qty, sqje = val;
        // Sales and customer returns store the quantity as it leaves, so a return of 2 has sl -2
        // and subtracting it adds 2 pieces. The other flags store it with the sign of the stock
        // movement and are added as they are.
        const bool out = r.flag == QLatin1String("xs") || r.flag == QLatin1String("xt");
        qty = r3(qty + (out ? -r.sl : r.sl));
        const bool averaging = averagingRow(r);
        // a return against a slip brings its pieces back at the cost it keeps
        const double je = r.carried ? r6(-r.sl * r.cbj) : r.je;
        if (averaging) {
            // The weighted average holds where stock was not negative before, pieces are on hand
            // after and they have a value. 10 pieces worth 50 and 5 more for 40 give 90 / 15 = 6.
            // An opening row may also be worth exactly nothing, and its average is then 0.
            if (sqsl > -kTiny && qty > 0 && (val + je > 0 || (r.opening && val + je == 0))) {
                avg = r3((val + je) / qty);
                // The value keeps its six decimals and is not recomputed from the rounded average.
                // 3 pieces bought for 10 have an average of 3.333 and a value of 10; when one
                // leaves, 6.667 stays for two, which is 3.3335 apiece.
                val = r6(val + je);
            } else {
                // into negative stock (or at no value): the program keeps a rule of its own
                // there, held only to no value below zero with pieces on hand
                ++n.unruled;
                // The walk goes on from the stored average and value, so those two agree by
                // construction on this row. Its quantities and its value before are still
                // compared.
                avg = r.pjjj;
                val = r.kczje;
            }
            known = true;
        } else {
            // before any average the row carries the goods' own of its place; where no other
            // warehouse tells it, read from the row unless a cost set right after it is in
            // its average
            bool priced = true;
            // Reached at most once per ledger, by a row that moves at the average before anything
            // has set one.
            if (!known) {
                avg = first ? *first : r.pjjj;
                known = true;
                // Without a figure from other warehouses the average comes from the row itself,
                // and a cost set right after it may already be in there. The average the goods
                // left at is then unknown, so the row is kept out of the result and its line's
                // cost is not judged.
                priced = first || !handAfter;
            }
            if (priced)
                leaving.insert(r.id, avg);
            // the value moves by what went out or came back at the average; nothing on
            // hand is worth nothing, pieces on hand never less
            val = qty == 0 ? 0 : r6(val + avg * (qty - sqsl));
            // The average is rounded, so it can take out more than is there. 1000 pieces worth
            // 0.60 have an average of 0.001; 900 leaving would take 0.90 and leave -0.30 for the
            // 100 still on hand, which is raised to 0.
            if (qty > 0 && val < 0)
                val = 0;
        }
        // Costs set between this row and the next are taken before the comparison, because the row
        // is expected to hold average and value as they stand after such a setting.
        takeHandCosts(next);
        ++n.rows;
        // A till row not yet threaded still moves the quantity and value carried on and is
        // counted; only its empty running figures are not compared.
        if (r.blank)
            continue;
        if ((std::abs(r.sqsl - sqsl) > kTiny || std::abs(r.sqje - sqje) > kTiny || std::abs(r.pjjj - avg) > kTiny ||
             std::abs(r.kc - qty) > kTiny || std::abs(r.kczje - val) > kTiny) &&
            wrong++ < 3)
            ADD_FAILURE() << "ledger row " << r.id << " (" << r.flag.toStdString() << " " << r.sl << ", "
                          << r.date.toStdString() << ", " << r.djh.toStdString()
                          << "): quantity and value before, average, quantity and value after " << r.sqsl << " " << r.sqje
                          << " " << r.pjjj << " " << r.kc << " " << r.kczje << ", walked " << sqsl << " " << sqje << " "
                          << avg << " " << qty << " " << val << trail(i);
        // Looks at the stored figures alone, so it also catches rows where the walk took them over
        // as unruled. Short stock may have a negative value, pieces on hand may not.
        if (r.kc > kTiny && (r.kczje < -kTiny || r.pjjj < -kTiny) && negative++ < 3)
            ADD_FAILURE() << "ledger row " << r.id << " (" << r.flag.toStdString() << ", " << r.djh.toStdString()
                          << ") holds " << r.kc << " pieces at " << r.pjjj << " worth " << r.kczje << trail(i);
    }
    return leaving;
}

} // namespace

// The same average for a row given by its id. It loads the ledger of that goods in all warehouses
// and fills only the members the calculation reads, leaving the others at zero.
std::optional<double> goodsAverageBefore(qint64 ledgerRow)
{
    const QString g = getSqlValue(QStringLiteral("select g_sn from jxc_goodslist where id=?1"), {p(ledgerRow)});
    QHash<QPair<QString, QString>, std::vector<WalkRow>> ledgers;
    WalkRow at{};
    QString ck;
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select id,gl_kdrq,ck_sn,gl_kc,gl_kczje,gl_pjjj,%1,gl_djh from jxc_goodslist where g_sn=?1 "
                            "order by gl_kdrq,id")
                 .arg(tillUnthreadedSql()));
    q.addParam(g);
    q.open();
    // Rows are appended in order of date and id, and the calculation depends on that order within
    // a warehouse.
    for (q.first(); !q.eof(); q.next()) {
        WalkRow r{};
        r.id = q.fields(0).asInteger();
        r.date = q.fields(1).asString();
        r.kc = q.fields(3).asFloat();
        r.kczje = q.fields(4).asFloat();
        r.pjjj = q.fields(5).asFloat();
        r.blank = q.fields(6).asInteger() != 0;
        r.djh = q.fields(7).asString();
        if (r.id == ledgerRow) {
            at = r;
            ck = q.fields(2).asString();
        }
        ledgers[{g, q.fields(2).asString()}].push_back(r);
    }
    return goodsAverageBefore(ledgers, g, ck, at);
}

// Works in two passes. The first walks the ledgers of the given goods and warehouses and collects
// the average each outgoing row left at; the second compares document lines with those averages.
// They cannot be merged, since a return may refer to a slip's row that stands in a ledger walked
// later. Counts are added to n, so calls can be summed up by the caller.
void checkCosts(const QStringList& goods, const QStringList& warehouses, CostCounts& n)
{
    // An empty list would make the condition "in ()" and give nothing to check.
    if (goods.isEmpty())
        return;
    QStringList quoted;
    // The goods numbers go into the text of several queries and not in as parameters, so quotes
    // inside them are doubled.
    for (const QString& g : goods)
        quoted << QLatin1Char('\'') + QString(g).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    const QString ofGoods = QStringLiteral("g_sn in (%1)").arg(quoted.join(QLatin1Char(',')));
    using Pair = QPair<QString, QString>;
    // Filled for every warehouse in which the goods have rows, not just those asked for, because
    // the average before a first row is taken from the other warehouses.
    QHash<Pair, std::vector<WalkRow>> ledgers;
    {
        // The columns are read by position below, 0 to 27, so a new one belongs at the end. The
        // ordering by goods, warehouse, date and id gives the rows in the order the walk needs.
        // Till rows still pending are left out, and for the unthreaded test the gl_ columns get
        // the prefix a. because the joined tables have columns of that kind too.
        db::DataSet l(&ADOConn());
        // each row with the line of its document: a slip's by its link, the others' by
        // their goods (a document names each goods once)
        l.setSql(QStringLiteral(
                     "select a.id,a.gl_kdrq,a.gl_flag,a.gl_djh,a.gl_sl,a.gl_je,a.gl_dj,a.gl_flag='qc' and a.ghs_name=?1 and "
                     "a.gl_dj is not null,a.gl_sqsl,a.gl_sqje,a.gl_pjjj,a.gl_kc,a.gl_kczje,%1,a.g_sn,a.ck_sn,"
                     "coalesce(b.id,d.id,s.id,k.id) is not null,coalesce(b.ls_cbj,d.db_dj,s.bs_dj,k.pd_dj),"
                     "coalesce(b.ls_sl,d.db_sl,s.bs_sl,round(k.pd_sl-k.kc_sl,6)),coalesce(b.ls_zcb,d.db_zje,s.bs_zje,k.pd_zje),"
                     "a.gl_cbj,a.gl_zcb,a.gl_lr,"
                     // a return against a slip (the slip names it): the slip's first row of the goods,
                     // and the return's line
                     "a.gl_flag='xt' and a.gl_sl<0 and coalesce(a.id2,0)=0 and coalesce(a.gl_fdmc,'')<>'99' and "
                     "exists (select 1 from jxc_lsxsd s where s.ls_fdmc=a.gl_djh),"
                     "(select min(f.id) from jxc_goodslist f join jxc_lsxsd s on s.gl_djh=f.gl_djh where "
                     "s.ls_fdmc=a.gl_djh and s.ls_status=1 and f.gl_flag='xs' and f.g_sn=a.g_sn),"
                     "(select t.th_cbj from jxc_xsthsp t where t.gl_djh=a.gl_djh and t.g_sn=a.g_sn and "
                     "coalesce(t.id2,0)=0 order by t.id limit 1),(select t.th_zcb from jxc_xsthsp t where "
                     "t.gl_djh=a.gl_djh and t.g_sn=a.g_sn and coalesce(t.id2,0)=0 order by t.id limit 1),"
                     // whether a row of that slip stands before the return's row
                     "exists (select 1 from jxc_lsxsd s join jxc_goodslist f on f.gl_djh=s.gl_djh where "
                     "s.ls_fdmc=a.gl_djh and f.gl_flag='xs' and f.g_sn=a.g_sn and (f.gl_kdrq<a.gl_kdrq or "
                     "(f.gl_kdrq=a.gl_kdrq and f.id<a.id))) "
                     "from jxc_goodslist a "
                     "left join jxc_lsxssp b on a.gl_flag='xs' and coalesce(a.gl_fdmc,'')<>'99' and b.gl_djh=a.gl_djh and "
                     "b.id2=a.id2 and b.g_sn=a.g_sn "
                     "left join jxc_dbsp d on a.gl_flag='db' and d.gl_djh=a.gl_djh and d.g_sn=a.g_sn "
                     "left join jxc_bssp s on a.gl_flag='bs' and s.gl_djh=a.gl_djh and s.g_sn=a.g_sn "
                     "left join jxc_kcpdsp k on a.gl_flag='pd' and k.gl_djh=a.gl_djh and k.g_sn=a.g_sn "
                     "where a.%2 and not %3 order by a.g_sn,a.ck_sn,a.gl_kdrq,a.id")
                     .arg(QString(tillUnthreadedSql()).replace(QLatin1String("gl_"), QLatin1String("a.gl_")), ofGoods,
                          tillPendingSql()));
        l.addParam(QStringLiteral("期初建账"));
        l.open();
        for (l.first(); !l.eof(); l.next()) {
            const bool opening = l.fields(7).asInteger() != 0;
            const double sl = l.fields(4).asFloat();
            // An opening row's amount is worked out as quantity times unit price and not read from
            // gl_je: 10 pieces at 5.5 come in at 55.
            WalkRow r{l.fields(0).asInteger(), l.fields(1).asString(), l.fields(2).asString(), l.fields(3).asString(), sl,
                      opening ? r6(sl * l.fields(6).asFloat()) : l.fields(5).asFloat(), l.fields(8).asFloat(),
                      l.fields(9).asFloat(), l.fields(10).asFloat(), l.fields(11).asFloat(), l.fields(12).asFloat(), opening,
                      l.fields(13).asInteger() != 0};
            r.line = l.fields(16).asInteger() != 0;
            r.lineCost = l.fields(17).asFloat();
            r.lineSl = l.fields(18).asFloat();
            r.lineTotal = l.fields(19).asFloat();
            r.dj = l.fields(6).asFloat();
            r.cbj = l.fields(20).asFloat();
            r.zcb = l.fields(21).asFloat();
            r.lr = l.fields(22).asFloat();
            const bool forSlip = l.fields(23).asInteger() != 0, slipBefore = l.fields(27).asInteger() != 0;
            // At most one of the two is set. A return counts as carried only if a row of its slip
            // stands before it; otherwise there is no cost yet to bring back, and it moves at the
            // average.
            r.carried = forSlip && slipBefore;
            r.beforeSlip = forSlip && !slipBefore;
            r.slipRow = l.fields(24).asInteger();
            r.returnLineCost = l.fields(25).asFloat();
            r.returnLineTotal = l.fields(26).asFloat();
            ledgers[{l.fields(14).asString(), l.fields(15).asString()}].push_back(r);
        }
    }
    QHash<Pair, std::vector<HandCostAt>> handCosts;
    // The table of costs set by hand need not exist, and querying it then would fail, so the
    // schema is asked first. Ordering by id last makes the later of two costs at the same place
    // the one that stays.
    if (!getSqlValue(QStringLiteral("select 1 from sqlite_master where name='jxc_cbj_set'")).isEmpty()) {
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select g_sn,ck_sn,gl_kdrq,gl_id,cbj from jxc_cbj_set where ") + ofGoods +
                 QStringLiteral(" order by g_sn,ck_sn,gl_kdrq,gl_id,id"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            handCosts[{q.fields(0).asString(), q.fields(1).asString()}].push_back(
                {q.fields(2).asString(), q.fields(3).asInteger(), q.fields(4).asFloat()});
    }
    // a till's row waiting for the program's thread before a warehouse's first row makes
    // that row no first one for the walk that threads it
    QSet<Pair> tillWaiting;
    {
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select distinct a.g_sn,a.ck_sn from jxc_goodslist a where a.") + ofGoods +
                 QStringLiteral(" and ") + tillPendingSql());
        q.open();
        for (q.first(); !q.eof(); q.next())
            tillWaiting.insert({q.fields(0).asString(), q.fields(1).asString()});
    }
    QHash<Pair, std::pair<double, double>> stock;
    {
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select g_sn,ck_sn,kc_sl,kc_cbj from jxc_kcsp where ") + ofGoods);
        q.open();
        for (q.first(); !q.eof(); q.next())
            stock.insert({q.fields(0).asString(), q.fields(1).asString()}, {q.fields(2).asFloat(), q.fields(3).asFloat()});
    }

    // Shared by all line checks of this call, so at most five are reported however many goods are
    // involved.
    int wrongLines = 0;
    QSet<QString> booked;
    auto lineFailure = [&](const QString& djh, const char* what, double got, double expected) {
        if (wrongLines++ < 5)
            ADD_FAILURE() << djh.toStdString() << ": " << what << " " << got << ", expected " << expected;
    };
    QHash<qint64, double> leaving;
    for (const QString& g : goods)
        for (const QString& ck : warehouses) {
            SCOPED_TRACE((g + QLatin1Char('@') + ck).toStdString());
            // A pair without rows gets an empty ledger here; the walk then returns nothing and the
            // stock row is not checked.
            const std::vector<WalkRow>& rows = ledgers[{g, ck}];
            // The average from other warehouses is passed only when the first row moves at an
            // average and no till row is waiting. In other cases the walk gets none and sets its
            // average from the rows themselves.
            const std::optional<double> first = !rows.empty() && !averagingRow(rows[0]) && !tillWaiting.contains({g, ck})
                                                    ? goodsAverageBefore(ledgers, g, ck, rows[0])
                                                    : std::nullopt;
            leaving.insert(walk(rows, handCosts.value({g, ck}), first, n));
            const auto at = stock.constFind({g, ck});
            if (!rows.empty() && at != stock.constEnd()) {
                const WalkRow& last = rows.back();
                const double sl = at->first, cbj = at->second;
                // the value over the quantity: goods that left at the average (to three
                // decimals) leave the rest its own value, a little off the average
                const double cost = last.kc != 0 ? r6(last.kczje / last.kc) : last.pjjj;
                EXPECT_NEAR(cbj, cost, kCost) << "the stock row's cost against its last ledger row's figures (row "
                                                   << last.id << " " << last.flag.toStdString() << " "
                                                   << last.djh.toStdString() << " " << last.date.toStdString() << ")";
                // Values are compared only where the quantities agree. They need not: the till
                // moves the stock row at once, while its pending ledger rows are left out of the
                // walk.
                if (std::abs(sl - last.kc) < kTiny) {
                    EXPECT_NEAR(sl * cbj, last.kczje, kCent) << "the stock row's value against its last ledger row's";
                }
                if (sl > kTiny) {
                    EXPECT_GE(cbj, -kTiny) << "a cost below zero with " << sl << " pieces on hand";
                }
            }
        }
    // Answers whether the row had a known average to compare with, not whether the cost was right.
    // The callers add the answer to a counter, which so counts the lines really judged.
    auto left = [&](qint64 id, const QString& djh, double cost) {
        const auto at = leaving.constFind(id);
        if (at == leaving.constEnd())
            return false;
        if (std::abs(cost - *at) > kCost)
            lineFailure(djh, "line's unit cost", cost, *at);
        return true;
    };
    auto cent = [&](const QString& djh, const char* what, double got, double expected) {
        if (std::abs(got - expected) > kCent)
            lineFailure(djh, what, got, expected);
    };
    for (auto it = ledgers.cbegin(); it != ledgers.cend(); ++it)
        for (const WalkRow& r : it.value()) {
            if (r.carried || r.beforeSlip) {
                // a return against a slip: at the cost its goods left at on the slip's first
                // row of them, or, standing before it, at the average it came back at; its
                // line and its row's total cost and profit with it
                const auto at = leaving.constFind(r.carried ? r.slipRow : r.id);
                // A carried return is judged by its slip's row and skipped if that row was not
                // found or not priced; one standing before its slip is judged by its own row.
                if ((!r.carried || r.slipRow != 0) && at != leaving.constEnd()) {
                    ++n.returnLines;
                    if (std::abs(r.cbj - *at) > kCost)
                        lineFailure(r.djh,
                                    r.carried ? "returned row's unit cost against the slip's"
                                              : "returned row's unit cost against the average it came back at",
                                    r.cbj, *at);
                }
                if (std::abs(r.returnLineCost - r.cbj) > kTiny)
                    lineFailure(r.djh, "return line's unit cost", r.returnLineCost, r.cbj);
                // The line states the cost as a positive total, the ledger row with the sign of
                // its quantity. 2 pieces returned at 5 have sl -2, so the line holds 10 and the
                // row -10.
                cent(r.djh, "return line's total cost", r.returnLineTotal, -r.sl * r.cbj);
                cent(r.djh, "returned row's total cost", r.zcb, r.sl * r.cbj);
            }
            // Only rows joined to a line of a slip, transfer, loss or stock-take go on from here.
            if (!r.line)
                continue;
            const double cost = r.lineCost, sl = r.lineSl, total = r.lineTotal;
            // The chain runs from the average to the line's unit cost, to its total, to the ledger
            // row's cost and profit. 4 pieces sold at 9 with a cost of 5 have a total cost of 20
            // and a profit of 36 - 20 = 16.
            if (r.flag == QLatin1String("xs")) {
                n.slipLines += left(r.id, r.djh, cost);
                cent(r.djh, "line's total cost", total, cost * sl);
                if (std::abs(r.cbj - cost) > kTiny)
                    lineFailure(r.djh, "ledger row's unit cost", r.cbj, cost);
                cent(r.djh, "ledger row's total cost", r.zcb, total);
                cent(r.djh, "ledger row's profit", r.lr, r.je - total);
            } else if (r.flag == QLatin1String("db")) {
                cent(r.djh, "transfer line's total", total, cost * sl);
                // The outgoing half is priced by the average of the warehouse it leaves. The
                // incoming half has no average to meet; its amount and unit cost must be those of
                // the same line, so the goods arrive at the cost they left at.
                if (r.sl < 0) {
                    n.transferOutLines += left(r.id, r.djh, cost);
                } else {
                    ++n.transferInLines;
                    cent(r.djh, "incoming row's amount", r.je, cost * sl);
                    if (std::abs(r.dj - cost) > kTiny)
                        lineFailure(r.djh, "incoming row's unit cost", r.dj, cost);
                }
            } else {
                // Remembered for the comparison with the booked expenses at the end; a set,
                // because a document has a row for each of its goods.
                booked.insert(r.djh);
                (r.flag == QLatin1String("bs") ? n.lossLines : n.stockTakeLines) += left(r.id, r.djh, cost);
                cent(r.djh, r.flag == QLatin1String("bs") ? "loss line's total" : "stock-take line's difference", total,
                     cost * sl);
            }
        }

    // the expense booked for each audited loss and stock-take whose lines were looked at
    if (booked.isEmpty())
        return;
    QStringList numbers;
    for (const QString& djh : booked)
        numbers << QLatin1Char('\'') + QString(djh).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    const QString in = numbers.join(QLatin1Char(','));
    db::DataSet q(&ADOConn());
    // A loss is expected to be booked as minus the sum of its lines, a stock-take as the sum of
    // its differences. So 15 lost and a count 15 short both expect -15. A document without a
    // booking reads as 0, and the numbers can go to both halves because each finds only its own.
    q.setSql(QStringLiteral(
        "select d.djh,d.s,coalesce((select sum(fy_je) from jxc_yyfy y where y.gl_djh=d.djh),0) from (select "
        "h.gl_djh as djh,-sum(l.bs_zje) as s from jxc_bsd h join jxc_bssp l on l.gl_djh=h.gl_djh where h.bs_status=1 and "
        "h.gl_djh in (%1) group by h.gl_djh union all select h.gl_djh,sum(l.pd_zje) from jxc_kcpd h join jxc_kcpdsp l "
        "on l.gl_djh=h.gl_djh where h.pd_status=1 and h.gl_djh in (%1) group by h.gl_djh) d")
                 .arg(in));
    q.open();
    // One cent more than usual is allowed, since the booked sum and the sum of the lines may be
    // rounded at different points.
    for (q.first(); !q.eof(); q.next())
        if (std::abs(q.fields(2).asFloat() - q.fields(1).asFloat()) > kCent + 0.01)
            lineFailure(q.fields(0).asString(), "expense booked", q.fields(2).asFloat(), q.fields(1).asFloat());
}

// Takes a snapshot of the figures that cancelling and re-posting a document could move. Take one
// before and one after, with the same number, and hand both to expectSameFigures. The entries are
// keyed by a word for their sort and the identifying columns, so sorts with equal ids do not
// collide.
Figures figures(const QString& djh)
{
    Figures out;
    // The first columns, as many as keys says, become the key and the rest the figures. The
    // document number is always bound, so a query passed in has to use ?1 somewhere.
    auto add = [&](const QString& sql, int keys) {
        db::DataSet q(&ADOConn());
        q.setSql(sql);
        q.addParam(djh);
        q.open();
        const int columns = q.fieldCount();
        for (q.first(); !q.eof(); q.next()) {
            QStringList key;
            for (int k = 0; k < keys; ++k)
                key << q.fields(k).asString();
            std::vector<double> v;
            for (int c = keys; c < columns; ++c)
                v.push_back(q.fields(c).asFloat());
            out.insert(key.join(QLatin1Char('|')), v);
        }
    };
    // an un-audit and audit move the document's goods only (and, through the stock rows,
    // the goods' averages)
    const QString ofItsGoods = QStringLiteral(" g_sn in (select g_sn from jxc_goodslist where gl_djh=?1)");
    const QString running = QStringLiteral("gl_sqsl,gl_sqje,gl_pjjj,gl_kc,gl_kczje,gl_dj,gl_je,gl_cbj,gl_zcb,gl_lr");
    add(QStringLiteral("select 'row',id,") + running + QStringLiteral(" from jxc_goodslist where gl_djh<>?1 and") +
            ofItsGoods,
        2);
    // The document's own rows are keyed by flag, goods, warehouse and date and not by id, so they
    // still match if posting again gives them new ids. The rows of other documents above keep
    // their id as key.
    add(QStringLiteral("select 'own',gl_flag,g_sn,ck_sn,gl_kdrq,") + running +
            QStringLiteral(" from jxc_goodslist where gl_djh=?1"),
        5);
    add(QStringLiteral("select 'stock',g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj from jxc_kcsp where") + ofItsGoods, 3);
    // Covers all goods, not just the document's, so a total moved by mistake elsewhere shows up
    // too. The condition on ?1 is true for a given number and is there to use the bound parameter;
    // the query for booked expenses does the same.
    add(QStringLiteral("select 'goods',g_sn,g_kc,g_pjjj from jxc_goods where ?1 is not null"), 2);
    add(QStringLiteral("select 'slip',id,ls_cbj,ls_zcb from jxc_lsxssp where") + ofItsGoods, 2);
    add(QStringLiteral("select 'return',id,th_cbj,th_zcb from jxc_xsthsp where") + ofItsGoods, 2);
    add(QStringLiteral("select 'transfer',id,db_dj,db_zje from jxc_dbsp where") + ofItsGoods, 2);
    add(QStringLiteral("select 'loss',id,bs_dj,bs_zje from jxc_bssp where") + ofItsGoods, 2);
    add(QStringLiteral("select 'count',id,pd_dj,pd_zje from jxc_kcpdsp where") + ofItsGoods, 2);
    add(QStringLiteral("select 'booked',gl_djh,sum(fy_je) from jxc_yyfy where ?1 is not null group by gl_djh"), 2);
    return out;
}

void expectSameFigures(const Figures& before, const Figures& after)
{
    // Keys from both sides, so a row that vanished or appeared counts as a difference and is shown
    // as "none" on the side where it is missing. Sorting keeps the order of the reports the same
    // from run to run.
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    keys.sort();
    int wrong = 0;
    for (const QString& k : keys) {
        const auto b = before.constFind(k), a = after.constFind(k);
        bool same = b != before.constEnd() && a != after.constEnd() && b->size() == a->size();
        for (size_t c = 0; same && c < b->size(); ++c)
            same = std::abs((*b)[c] - (*a)[c]) <= kTiny;
        // The counter moves only for entries that differ, and after five of them the rest are
        // passed over in silence.
        if (same || wrong++ >= 5)
            continue;
        auto show = [](const Figures& f, const QString& key) {
            const auto at = f.constFind(key);
            if (at == f.constEnd())
                return std::string("none");
            QStringList v;
            for (double d : *at)
                v << QString::number(d, 'f', 6);
            return v.join(QLatin1Char(' ')).toStdString();
        };
        ADD_FAILURE() << k.toStdString() << ": " << show(before, k) << " -> " << show(after, k);
    }
}

// One line per ledger row in walking order: flag and quantity, then quantity/value before, then
// quantity/average/value after. Joining with || gives null as soon as one column is null, so such
// a row shows none of its figures.
QString ledgerThread(const QString& g, const QString& ck)
{
    QString out;
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select gl_flag||' '||gl_sl||': '||gl_sqsl||'/'||gl_sqje||' -> '||gl_kc||'/'||gl_pjjj||'/'||"
                            "gl_kczje from jxc_goodslist where g_sn=?1 and ck_sn=?2 order by gl_kdrq,id"));
    q.addParam(g);
    q.addParam(ck);
    q.open();
    for (q.first(); !q.eof(); q.next())
        out += q.fields(0).asString() + QLatin1Char('\n');
    return out;
}

// Only builds the sale; nothing is stored until the caller writes it. The amount 158 is 4 pieces
// at 39.5, and the final 0 marks a sale as in write. Number and time are fixed, so a second call
// gives the same number again.
pos_rows::Doc tillSaleOnTheEleventh(const QString& g)
{
    pos_rows::Doc sale;
    sale.djh = QStringLiteral("XS16011190001");
    sale.xsrq = QStringLiteral("2016-01-11 12:00:00");
    sale.cashier = QStringLiteral("admin");
    sale.lines.push_back({g, 39.5, 1, 4, 158, 5, 0});
    return sale;
}

} // namespace books_test
