#include "foundation/discount.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "foundation/doc_total.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <algorithm>
#include <vector>

using books::Stmt;

namespace {

// Column names of one document kind.
struct Doc {
    const char* header;   // header table
    const char* lines;    // line table
    const char* number;   // number column (same name in both)
    const char* payable;  // header's payable / receivable
    const char* paidCol;  // header's paid / received
    const char* p;        // line column prefix: "jh" or "ls"
    bool gifts;           // lines may be gifts (t_zp not empty)
};

const Doc purchaseDoc = {"jxc_jhd", "jxc_jhsp", "j_sn", "j_yfje", "j_sfje", "jh", false};
const Doc saleDoc = {"jxc_lsxsd", "jxc_lsxssp", "gl_djh", "ls_yfje", "ls_sfje", "ls", true};

QString col(const Doc& d, const char* name) { return QLatin1String(d.p) + QLatin1Char('_') + QLatin1String(name); }

void discountLine(const Doc& d, const QString& number, double diff)
{
    const QString exists = getSqlValue(QStringLiteral("select g_sn from %1 where g_sn='00000000' and %2=?1")
                                           .arg(QLatin1String(d.lines), QLatin1String(d.number)),
                                       {{QString(), number}});
    if (!exists.isEmpty()) {
        // The net amount follows the total: the line is the discount, with no tax.
        execSql(QStringLiteral("update %1 set %2=?1,%3=?1 where g_sn='00000000' and %4=?2")
                    .arg(QLatin1String(d.lines), col(d, "zje"), col(d, "je"), QLatin1String(d.number)),
                {{QString(), diff}, {QString(), number}});
    } else if (d.gifts) {
        execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,g_sn,a_name,ls_dzl,ls_zhje,t_zp,ghs_sn,"
                               "ls_je,ls_tax,ls_taxdj,ls_taxje,ls_cksl,ls_lsj,ls_cbj,ls_zcb) values "
                               "(?1,0,0,?2,'00000000',?3,1,0,'',?4,?2,0,0,0,0,0,0,0)"),
                {{QString(), number}, {QString(), diff}, {QString(), loginAName}, {QString(), getDefaultGhsSn()}});
    } else {
        execSql(QStringLiteral("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name,jh_je,jh_tax,jh_taxdj,jh_taxje,"
                               "jh_rksl,jh_dzl) values (?1,0,0,?2,'00000000',?3,?2,0,0,0,0,1)"),
                {{QString(), number}, {QString(), diff}, {QString(), loginAName}});
    }
}

struct Line {
    qint64 id;
    bool gift;
    double sl, zje, dzl, tax, taxdj, dj;
    bool changed = false;
};

// When no line can give up an equal share (a small amount paid for the whole
// document), each line gives up as much of the share as it holds: a line smaller
// than its share gives up all of it and the others share the rest evenly, so the
// lines still come to what was paid. False when even all of them is not enough.
bool spreadToTheLast(const std::vector<Line*>& all, double diff)
{
    std::vector<Line*> rest = all, emptied;
    double left = diff, share = 0;
    for (;;) {
        if (rest.empty())
            return false;
        share = lineMoney(left / double(rest.size()));
        std::vector<Line*> next;
        for (Line* l : rest) {
            if (l->zje < share) {
                left = lineMoney(left - l->zje);
                emptied.push_back(l);
            } else {
                next.push_back(l);
            }
        }
        if (next.size() == rest.size())
            break;
        rest.swap(next);
    }
    Line* largest = rest.front();
    for (Line* l : rest)
        if (l->zje > largest->zje)
            largest = l;
    const double remainder = left - share * double(rest.size());
    if (largest->zje - share - remainder < -0.0000005)
        return false;
    for (Line* l : emptied) {
        l->zje = 0;
        l->changed = true;
    }
    for (Line* l : rest) {
        l->zje = lineMoney(l->zje - share - (l == largest ? remainder : 0.0));
        l->changed = true;
    }
    return true;
}

// Spreads diff (payable - paid) evenly over the goods lines so that they give up
// exactly the difference: a line smaller than its share is left alone and the
// others share the rest, each to the cent, and the share's rounding goes to the
// largest line (so the lines as shown add up to what was paid); when no
// line can bear a share, each gives up what it can (spreadToTheLast). Returns false
// when the lines together hold less than the difference (nothing is then changed).
bool spread(std::vector<Line>& lines, double diff)
{
    std::vector<Line*> bearers;
    for (Line& l : lines)
        if (!l.gift)
            bearers.push_back(&l);
    if (bearers.empty())
        return false;
    const std::vector<Line*> all = bearers;
    double share = 0;
    for (;;) {
        share = lineMoney(diff / double(bearers.size()));
        std::vector<Line*> next;
        for (Line* l : bearers)
            if (l->zje >= share)
                next.push_back(l);
        if (next.empty())
            return spreadToTheLast(all, diff);
        const bool stable = next.size() == bearers.size();
        bearers.swap(next);
        if (stable)
            break;
    }
    Line* largest = bearers.front();
    for (Line* l : bearers)
        if (l->zje > largest->zje)
            largest = l;
    const double rest = diff - share * double(bearers.size());
    for (Line* l : bearers) {
        l->zje = lineMoney(l->zje - share - (l == largest ? rest : 0.0));
        l->changed = true;
    }
    return true;
}

void spreadOver(const Doc& d, const QString& number, double payable, double paid)
{
    db::Database& conn = ADOConn();
    const QString gift = d.gifts ? QStringLiteral("coalesce(t_zp,'')<>''") : QStringLiteral("0");
    const QString sel = QStringLiteral("select id,%1,%2,%3,%4,%5,%6,%7 from %8 where %2>0 and %9=?1 order by id")
                            .arg(gift, col(d, "sl"), col(d, "zje"), col(d, "dzl"), col(d, "tax"), col(d, "taxdj"),
                                 col(d, "dj"), QLatin1String(d.lines), QLatin1String(d.number));
    std::vector<Line> lines;
    {
        Stmt q(conn, sel.toUtf8().constData());
        q.text(1, number);
        while (q.row())
            lines.push_back({q.i64(0), q.i64(1) != 0, q.d(2), q.d(3), q.isNull(4) ? 1.0 : q.d(4), q.d(5), q.d(6), q.d(7)});
    }
    const double diff = books::round6(payable - paid);
    if (!spread(lines, diff)) {
        // Left as it is, the document would ask more than was paid and no audit could
        // post it: the clerk is told now, and nothing of the save is written.
        if (lines.empty() || std::all_of(lines.begin(), lines.end(), [](const Line& l) { return l.gift; }))
            throw db::Refusal(QStringLiteral("单据中没有可以分摊优惠金额的商品，请修改实付金额！"));
        throw db::Refusal(QStringLiteral("应付金额与实付金额之差%1超过了商品明细的金额合计，不能分摊到商品中，请修改实付金额！")
                              .arg(db::numberToText(diff)));
    }

    const QString upd = QStringLiteral("update %1 set %2=?1,%3=?2,%4=?3,%5=?4,%6=?5 where id=?6")
                            .arg(QLatin1String(d.lines), col(d, "zje"), col(d, "taxdj"), col(d, "dj"), col(d, "je"),
                                 col(d, "taxje"));
    Stmt u(conn, upd.toUtf8().constData());
    for (Line& l : lines) {
        // The tax price stays the price before the line's discount rate.
        if (l.changed && l.dzl != 0)
            l.taxdj = books::round3(l.zje / (l.dzl * l.sl));
        // gift lines keep their prices; only their net and tax amounts are refreshed
        const double dj = l.gift ? l.dj : books::round3(l.taxdj / (1 + l.tax / 100));
        const LineSplit money = splitLineTotal(l.zje, dj * l.sl * l.dzl, l.tax);
        u.num(1, l.zje).num(2, l.taxdj).num(3, dj).num(4, money.je).num(5, money.taxje).integer(6, l.id);
        u.run();
    }
    // The document now asks exactly what was paid.
    execSql(QStringLiteral("update %1 set %2=?1,%3=?1 where %4=?2")
                .arg(QLatin1String(d.header), QLatin1String(d.payable), QLatin1String(d.paidCol), QLatin1String(d.number)),
            {{QString(), books::round6(paid)}, {QString(), number}});
}

void balance(const Doc& d, const QString& number, double payable, double paid)
{
    const bool line = csXsjgts == QLatin1String("1");
    if (!line && csXsjgts != QLatin1String("0"))
        return;
    db::Database& conn = ADOConn();
    db::Transaction tr(conn);
    if (line)
        discountLine(d, number, books::round6(paid - payable));
    else
        spreadOver(d, number, payable, paid);
    tr.commit();
}

} // namespace

void balanceJhYhje(const QString& jSn, double payable, double paid) { balance(purchaseDoc, jSn, payable, paid); }

void balanceXsYhje(const QString& djh, double receivable, double received) { balance(saleDoc, djh, receivable, received); }
