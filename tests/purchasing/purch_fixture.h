/*
 * Writes purchase documents straight into the tables by SQL and reads back what an audit makes of
 * them. A test writes a receipt or return, has it posted by the code under test, then compares
 * table contents as text or runs the consistency checks on stock ledger and cash journal. The
 * helpers are static and share the one open database and the global settings, so a derived fixture
 * calls this SetUp first and changes settings afterwards.
 */
#pragma once
// Purchase documents written the way the receipt and return windows leave them
// (pending header, lines with their amounts), on a fresh data file with its
// default supplier 100001, warehouse 100001, salesperson 100001 and account 现金.
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failures: texts print as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace purch_test {

// The number of the first purchase receipt the tests post.
inline const QString kFirstReceipt = QStringLiteral("CJ16030110001");

// Tests fill this by position, as in {"10010001", 10, 10}, so the field order is part of its use
// and new fields belong at the end with a default.
struct Line {
    const char* g;
    double dj;
    double sl;
    // A factor on the amount, not a percentage: 0.9 turns 10 x 10 into 90.
    double dzl = 1;
    // A percentage on top of dj: 17 raises a price of 10 to 11.7.
    double tax = 0;
    double rksl = -1;   // received quantity; -1 = the whole quantity
};

class PurchTest : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        // The base goes first, so the values set below hold even where it sets the same globals.
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        loginASn = QStringLiteral("100001");
        loginRSn = QStringLiteral("100001");
        // These settings are globals that outlive a single test, so each test starts by setting
        // them again.
        csKc = QStringLiteral("0");
        csKp = QStringLiteral("0");
        csSprk = QStringLiteral("0");
        csXsjgts = QStringLiteral("0");
        csCgyh = QStringLiteral("0");
        // A new object for each test, so dialogs and messages scripted by one test are not
        // expected in the next.
        hooks = std::make_unique<testing_support::ScriptedHooks>();
        goods("10010001", "三国演义");
        goods("10010002", "红楼梦");
    }
    void TearDown() override
    {
        hooks.reset();
        DbTest::TearDown();
    }

    static QString val(const QString& sql, const Params& p = {}) { return getSqlValue(sql, p); }
    // Text that is not a number converts to 0, so a 0 here does not prove that a row exists.
    static double num(const QString& sql, const Params& p = {}) { return getSqlValue(sql, p).toDouble(); }
    static double num(const QString& sql, const QString& arg) { return num(sql, {{QString(), arg}}); }
    static QString val(const QString& sql, const QString& arg) { return val(sql, {{QString(), arg}}); }

    // The four figures start at 0, so whatever a test later finds in them was put there after this
    // insert.
    static void goods(const char* g, const char* name)
    {
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_kc,g_cgpl,g_pjjj,g_scjj) "
                               "values (?1,?2,'JM','本',0,0,0,0)"),
                {{QString(), g}, {QString(), name}});
    }

    struct Receipt {
        // Lines and header are tied together by this number alone; a second receipt in the same
        // test needs its own.
        QString sn = QStringLiteral("CJ16030110001");
        QString date = QStringLiteral("2016-03-01");
        double yf = 0;   // payable; 0 = the sum of the lines
        double sf = 0;
        int jsfs = 1;
        double fpje = 0;
        QString yffs;
        double freight = 0, packing = 0;
        QString account = QStringLiteral("现金");
        QString ghs = QStringLiteral("100001");
    };
    // Lines are written before the header because the header's payable is summed from them. Only
    // the document's two tables are touched; stock, payables and cash stay as they were until the
    // audit.
    static void receipt(const Receipt& r, std::initializer_list<Line> lines)
    {
        double total = 0;
        for (const Line& l : lines) {
            const double taxdj = l.dj * (1 + l.tax / 100);
            // The amount before tax. With dj 10, sl 2, dzl 1 and tax 17, je is 20, the tax part
            // 3.4 and the full amount 23.4.
            const double je = l.dj * l.sl * l.dzl;
            execSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,"
                                   "jh_taxje,jh_zje,jh_rksl,jh_qxsl,a_name) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,"
                                   "?11,0,'admin')"),
                    {{QString(), r.sn}, {QString(), l.g}, {QString(), l.dj}, {QString(), l.sl}, {QString(), l.dzl},
                     {QString(), l.tax}, {QString(), taxdj}, {QString(), je},
                     {QString(), (taxdj - l.dj) * l.sl * l.dzl}, {QString(), taxdj * l.dzl * l.sl},
                     {QString(), l.rksl < 0 ? l.sl : l.rksl}});
            // Sums the amounts with tax, so the default payable includes it.
            total += taxdj * l.dzl * l.sl;
        }
        // Status 0 makes the receipt pending, which is what the pending list selects. A nonzero yf
        // replaces the sum even if it disagrees with the lines; freight and packing go to their
        // own columns and are not added to the payable.
        execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,"
                               "j_hkje,j_fpno,j_fpje,j_yf,j_bzf,j_yffs,j_status,j_jsfs,j_kmmc) values (?1,?2,'100001',"
                               "?3,?4,?5,'100001','备注','admin',0,0,'FP1',?6,?7,?8,?9,0,?10,?11)"),
                {{QString(), r.sn}, {QString(), r.ghs}, {QString(), r.date}, {QString(), r.yf ? r.yf : total},
                 {QString(), r.sf}, {QString(), r.fpje}, {QString(), r.freight}, {QString(), r.packing},
                 {QString(), r.yffs}, {QString(), r.jsfs}, {QString(), r.account}});
    }

    struct Return {
        QString sn = QStringLiteral("CT16031010001");
        QString date = QStringLiteral("2016-03-10");
        double sf = 0;   // as shown (positive); stored negative
        double fpje = 0;
    };
    // Lines keep positive quantities and amounts; only the header's money is negated. Five pieces
    // at 10 give a line of 50 and a payable of -50. The rksl of a line is not used here.
    static void purchaseReturn(const Return& r, std::initializer_list<Line> lines)
    {
        double total = 0;
        for (const Line& l : lines) {
            const double taxdj = l.dj * (1 + l.tax / 100);
            execSql(QStringLiteral("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_dzl,th_tax,th_taxdj,th_je,"
                                   "th_taxje,th_zje,a_name) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,'admin')"),
                    {{QString(), r.sn}, {QString(), l.g}, {QString(), l.dj}, {QString(), l.sl}, {QString(), l.dzl},
                     {QString(), l.tax}, {QString(), taxdj}, {QString(), l.dj * l.sl * l.dzl},
                     {QString(), (taxdj - l.dj) * l.sl * l.dzl}, {QString(), taxdj * l.dzl * l.sl}});
            total += taxdj * l.dzl * l.sl;
        }
        execSql(QStringLiteral("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,th_hkje,u_sn,th_note,"
                               "th_status,th_jsfs,th_kmmc,th_fpno,th_fpje,a_name) values (?1,'100001','100001',?2,?3,"
                               "?4,0,'100001','退货',0,1,'现金','',?5,'admin')"),
                {{QString(), r.sn}, {QString(), r.date}, {QString(), -total}, {QString(), -r.sf},
                 {QString(), -r.fpje}});
    }

    // Warehouse 100001's stock of a goods: current, book, cost.
    struct Stock {
        double sl, zsl, cbj;
    };
    // The values are filled in by position, so the select list must keep the order of Stock's
    // fields.
    static Stock stock(const char* g)
    {
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select kc_sl,kc_zsl,kc_cbj from jxc_kcsp where ck_sn='100001' and g_sn=?1"));
        q.addParam(QString::fromLatin1(g));
        q.open();
        Stock s{q.fields(0).asFloat(), q.fields(1).asFloat(), q.fields(2).asFloat()};
        q.close();
        return s;
    }

    // Every table the postings write, as text, row by row in id order (ids left out
    // where an un-audit and a new posting would differ only by them).
    static QString snapshot(const QString& table, const QString& columns)
    {
        db::DataSet q(&ADOConn());
        // The table text is pasted in before the order clause, which lets a caller append a where
        // condition to the table name, as books() does.
        q.setSql(QStringLiteral("select ") + columns + QStringLiteral(" from ") + table + QStringLiteral(" order by id"));
        q.open();
        QString out;
        for (q.first(); !q.eof(); q.next()) {
            // Every field ends in a bar, the last one too, so expected texts look like "90|90|0|"
            // plus a newline. A table without rows gives an empty text.
            for (int c = 0; c < q.fieldCount(); ++c)
                out += q.fields(c).asString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
        q.close();
        return out;
    }
    // The purchase documents themselves are not included, so a test may alter a header and still
    // expect equal books; it checks the document's status separately.
    static QString books()
    {
        // A stock row left with nothing in it keeps its last cost: only rows holding
        // stock are compared by cost.
        return snapshot(QStringLiteral("jxc_kcsp where kc_sl<>0 or kc_zsl<>0"),
                        QStringLiteral("g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj")) +
               snapshot(QStringLiteral("jxc_goods"),
                        QStringLiteral("g_sn,g_kc,g_cgpl,iif(coalesce(g_kc,0)<>0,g_pjjj,'')")) +
               snapshot(QStringLiteral("jxc_goodslist"), QStringLiteral("*")) +
               snapshot(QStringLiteral("jxc_xjyh"), QStringLiteral("*")) +
               snapshot(QStringLiteral("jxc_ysyfk"), QStringLiteral("*")) +
               snapshot(QStringLiteral("jxc_ysyfk_dj"), QStringLiteral("*")) +
               snapshot(QStringLiteral("jxc_fpdjb"), QStringLiteral("*")) +
               snapshot(QStringLiteral("jxc_yyfy"), QStringLiteral("*")) +
               snapshot(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs_sn,ghs_lwje"));
    }

    // Compares two snapshots line by line, naming the lines that differ.
    static void expectSameBooks(const QString& now, const QString& before)
    {
        const QStringList a = now.split(QLatin1Char('\n')), b = before.split(QLatin1Char('\n'));
        // Runs to the longer list; value() gives an empty string past the end, so surplus rows
        // show up as differences instead of reading out of range.
        for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
            EXPECT_EQ(a.value(i).toStdString(), b.value(i).toStdString()) << "line " << i;
    }

    // Stock equals the sum of the ledger's movements, and the ledger's running
    // quantity is continuous, for every goods of warehouse 100001.
    static void expectStockMatchesLedger()
    {
        // Goods are taken from the stock table, so the ledger is checked for those that have a
        // stock row.
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select g_sn,kc_zsl,kc_sl from jxc_kcsp where ck_sn='100001' and g_sn<>'00000000'"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString g = q.fields(0).asString();
            EXPECT_DOUBLE_EQ(q.fields(1).asFloat(),
                             num(QStringLiteral("select coalesce(sum(gl_sl),0) from jxc_goodslist where ck_sn='100001' "
                                                "and g_sn=?1"),
                                 g))
                << g.toStdString();
            db::DataSet l(&ADOConn());
            // The chain follows the document date, with id deciding within a date, so a backdated
            // posting has to fit in between.
            l.setSql(QStringLiteral("select gl_sqsl,gl_sl,gl_kc from jxc_goodslist where ck_sn='100001' and g_sn=?1 "
                                    "order by gl_kdrq,id"));
            l.addParam(g);
            l.open();
            double before = 0;
            for (l.first(); !l.eof(); l.next()) {
                // A receipt of 10 must read 0, 10, 10 and a later outflow of 3 must read 10, -3,
                // 7; the first row has to start from 0.
                EXPECT_DOUBLE_EQ(l.fields(0).asFloat(), before);
                before = l.fields(2).asFloat();
                EXPECT_DOUBLE_EQ(before, l.fields(0).asFloat() + l.fields(1).asFloat());
            }
            l.close();
        }
        q.close();
    }

    // Each account's cash journal, audited rows by date then id, runs without a gap.
    static void expectCashContinuous()
    {
        db::DataSet q(&ADOConn());
        // Sorting by account first keeps its rows together, so a change of name is enough to
        // restart the balance.
        q.setSql(QStringLiteral("select xj_kmmc,xj_je,xj_ljje from jxc_xjyh where xj_chk='1' order by xj_kmmc,xj_rq,id"));
        q.open();
        QString account;
        double balance = 0;
        for (q.first(); !q.eof(); q.next()) {
            if (q.fields(0).asString() != account) {
                account = q.fields(0).asString();
                balance = 0;
            }
            balance += q.fields(1).asFloat();
            // The balance is added up anew from the amounts: 100 and then -30 must be stored as
            // 100 and 70. The tolerance absorbs the rounding of repeated decimal additions.
            EXPECT_NEAR(q.fields(2).asFloat(), balance, 1e-9) << account.toStdString();
        }
        q.close();
    }

    // Exists from SetUp to TearDown; tests script the answers to dialogs and messages on it before
    // triggering them.
    std::unique_ptr<testing_support::ScriptedHooks> hooks;
};

} // namespace purch_test
