/*
 * Reads a document's ledger rows and moves the stock figures that inventory postings change.
 * Quantities are kept per warehouse in jxc_kcsp and per goods in jxc_goods, and addStock and
 * addGoodsKc each touch just one of them, so a posting has to call both to keep the goods total
 * equal to its warehouses. Cost differences and month rows are passed on to the shared booking
 * functions.
 */
#include "inventory/stock_moves.h"
#include "foundation/leaving_follow.h"
#include "foundation/ledger.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/db/value.h"

#include <QDate>

namespace inventory {

namespace {
using dmq::p;
}

std::vector<LedgerMove> ledgerMoves(const QString& djh)
{
    // The rows are copied out and the query closed, so a caller can change the ledger while
    // walking the result. Fields are read by position and must follow the order of the select
    // list.
    std::vector<LedgerMove> out;
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select id,id2,g_sn,ck_sn,gl_kdrq,gl_sl,gl_je,gl_zje,gl_dj from jxc_goodslist "
                            "where gl_djh=?1 order by id"));
    q.addParam(djh);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        LedgerMove m;
        m.id = q.fields(0).asInteger();
        m.id2 = q.fields(1).asInteger();
        m.gSn = q.fields(2).asString();
        m.ckSn = q.fields(3).asString();
        m.kdrq = q.fields(4).asString();
        m.sl = q.fields(5).asFloat();
        m.je = q.fields(6).asFloat();
        m.zje = q.fields(7).asFloat();
        m.dj = q.fields(8).asFloat();
        out.push_back(std::move(m));
    }
    q.close();
    return out;
}

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Takes the first seven characters: "2024-03-15" gives "2024-03".
QString monthOf(const QString& date) { return date.left(7); }

bool stockRowExists(const QString& gSn, const QString& ckSn)
{
    // Selecting the constant 1 makes a found row non-empty even if its own columns are null.
    return !getSqlValue(QStringLiteral("select 1 from jxc_kcsp where g_sn=?1 and ck_sn=?2 limit 1"), {p(gSn), p(ckSn)})
                .isEmpty();
}

void insertStockRow(const QString& gSn, const QString& ckSn, double sl, double cbj)
{
    // ?1 is bound to both kc_sl and kc_zsl, so a new row starts with the two equal and nothing
    // sold. No check for an existing row is made here; stockRowExists answers that.
    execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) values (?1,?2,0,?3,?4,?1)"),
            {p(db::roundHalfAway(sl, 6)), p(db::roundHalfAway(cbj, 6)), p(gSn), p(ckSn)});
}

void addStock(const QString& gSn, const QString& ckSn, double sl)
{
    // A null quantity counts as 0, and a negative sl takes stock out. Without a matching row the
    // update changes nothing, so the row must exist first.
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?1,6),kc_zsl=round(coalesce(kc_zsl,0)+?1,6) "
                           "where g_sn=?2 and ck_sn=?3"),
            {p(sl), p(gSn), p(ckSn)});
}

void addGoodsKc(const QString& gSn, double sl)
{
    execSql(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?1,6) where g_sn=?2"), {p(sl), p(gSn)});
}

void addMonth(const QString& month, const QString& ckSn, double sl, double value)
{
    addToMonthRow(month, ckSn, sl, value);
}

void addCostDifference(const QString& djh, const QString& date, double s, const QString& uSn, const QString& note,
                       CostKind kind)
{
    // the same booking the documents' difference takes when a re-thread moves their cost
    books::bookStockDifference(djh, date, s, uSn, note, kind);
}

void removeCostDifference(const QString& djh, const QString& note)
{
    // Only the row the audit wrote: a hand-entered row that merely mentions the
    // number in its note stays.
    execSql(QStringLiteral("delete from jxc_yyfy where gl_djh=?1 and fy_note=?2"), {p(djh), p(note)});
}

} // namespace inventory
