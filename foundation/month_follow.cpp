#include "foundation/month_follow.h"
#include "foundation/dcomm.h"
#include "foundation/ledger.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QStringList>
#include <utility>
#include <vector>

namespace books {

namespace month_follow {

// What the transaction under way left to write: its month (the last a posting named)
// and the warehouses whose month row does not hold their stock yet, in the order met.
struct Pending {
    bool armed = false;
    QString month;
    QStringList due;
};

Pending& pending()
{
    static Pending p;
    return p;
}

void writeAtEnd(bool committing)
{
    Pending p;
    std::swap(p, pending());
    if (!committing || p.due.isEmpty())
        return;
    const QString month = p.month.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy-MM")) : p.month;
    // the month's rows made where missing, as every posting makes them (the login makes
    // this month's)
    updateKcjs(month);
    for (const QString& ck : std::as_const(p.due))
        updateCkKcjs(ck, month);
}

// Called before the note is taken: outside a transaction the note is written at once.
Pending& armed()
{
    Pending& p = pending();
    if (!p.armed) {
        p.armed = true;
        db::Transaction::whenOutermostEnds(ADOConn(), writeAtEnd);
    }
    return pending();
}

} // namespace month_follow

void noteStockValueMoved(const QString& ckSn)
{
    db::Database& conn = ADOConn();
    if (!conn.inTransaction()) {
        month_follow::Pending& p = month_follow::pending();
        p.due << ckSn;
        month_follow::armed();
        return;
    }
    month_follow::Pending& p = month_follow::armed();
    if (!p.due.contains(ckSn))
        p.due << ckSn;
}

void noteMonthRowWritten(const QString& month, const QString& ckSn, bool whole)
{
    if (!ADOConn().inTransaction())
        return;
    month_follow::Pending& p = month_follow::armed();
    p.month = month;
    if (whole)
        p.due.removeAll(ckSn);
    else if (!p.due.contains(ckSn))
        p.due << ckSn;
}

void rebuildMonthRows(const QString& fromMonth, const QString& ckSn)
{
    db::Database& conn = ADOConn();
    const QString inCk = ckSn.isEmpty() ? QString() : QStringLiteral(" and ck_sn=?2");
    db::Params ps{{QString(), fromMonth}};
    if (!ckSn.isEmpty())
        ps.append({QString(), ckSn});
    // each goods of the warehouse: its last ledger row before the next month begins, one
    // step down the ledger's (goods, warehouse, date, id) index; its quantity and value
    // together, so a row never holds the pieces of one kind of stock at the value of another
    conn.exec(QStringLiteral(
                  "update jxc_kcjs set (js_sl,js_zje)=(select round3(coalesce(sum(d.gl_kc),0),6),"
                  "round3(coalesce(sum(d.gl_kczje),0),6) from jxc_kcsp b join jxc_goodslist d "
                  "on d.id=(select x.id from jxc_goodslist x where x.g_sn=b.g_sn and x.ck_sn=b.ck_sn and "
                  "x.gl_kdrq<date(jxc_kcjs.js_rq||'-01','+1 month') order by x.gl_kdrq desc,x.id desc limit 1) "
                  "where b.ck_sn=jxc_kcjs.ck_sn and b.g_sn<>'00000000') "
                  "where js_rq>=?1 and date(js_rq||'-01') is not null") +
                  inCk,
              ps);
    // The rows are the ledger's now: what the till moved before a posting that left them
    // due is in it too.
    if (conn.tableExists(QStringLiteral("jxc_kcjs_due")))
        conn.exec(QStringLiteral("delete from main.jxc_kcjs_due where js_rq>=?1") + inCk, ps);
    // and what the walks moved is in them
    month_follow::Pending& p = month_follow::pending();
    if (ckSn.isEmpty())
        p.due.clear();
    else
        p.due.removeAll(ckSn);
    // Each warehouse's last month row holds its stock now, as a posting writes it: the
    // pieces on hand (the goods still to arrive or leave apart) at their stock rows' cost.
    std::vector<std::pair<QString, QString>> last;
    {
        db::DataSet q(&conn);
        q.setSql(QStringLiteral("select ck_sn,max(js_rq) from jxc_kcjs where ck_sn is not null and "
                                "date(js_rq||'-01') is not null") +
                 (ckSn.isEmpty() ? QString() : QStringLiteral(" and ck_sn=?1")) + QStringLiteral(" group by ck_sn"));
        if (!ckSn.isEmpty())
            q.addParam(ckSn);
        q.open();
        for (q.first(); !q.eof(); q.next())
            last.emplace_back(q.fields(0).asString(), q.fields(1).asString());
    }
    for (const auto& [ck, month] : last)
        updateCkKcjs(ck, month);
}

} // namespace books
