/*
 * Checks, numbers, writes and lists the rows of jxc_crk. Typed text becomes an amount in
 * readCrkAmount, postCrkEntry stores it, and crkListSql builds the query that reads both
 * directions back. The flag "r" or "c" decides the number prefix and the list column. postCrkEntry
 * stores the amount as given, so the amount check has to come before it.
 */
#include "retail/posxs_crk_post.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/widgets.h"

#include <QRegularExpression>
#include <cmath>

// Any flag other than "c" gets "RK", an empty one too.
QString crkPrefix(const QString& flag) { return flag == QLatin1String("c") ? QStringLiteral("CK") : QStringLiteral("RK"); }

QString newCrkNumber(const QString& flag)
{
    return getNewDjh(QStringLiteral("jxc_crk"), QStringLiteral("gl_djh"), crkPrefix(flag));
}

bool crkNumberUsed(const QString& number)
{
    return getSqlValue(QStringLiteral("select count(*) from jxc_crk where gl_djh=?"), {{QString(), number}}).toInt() > 0;
}

QString postCrkEntry(const CrkEntry& e)
{
    db::Transaction tx(ADOConn());
    QString number = e.number;
    // An empty number is replaced as well, so a caller need not fetch one first.
    if (number.isEmpty() || crkNumberUsed(number))
        number = newCrkNumber(e.flag);
    execSql(QStringLiteral("insert into jxc_crk (gl_djh,crk_rq,crk_flag,crk_je,crk_note,a_name,a_name2) "
                           "values (?,?,?,?,'',?,?)"),
            {{QString(), number},
             {QString(), ui::todayText()},
             {QString(), e.flag},
             {QString(), e.amount},
             {QString(), e.cashier},
             {QString(), loginAName}});
    tx.commit();
    return number;
}

CrkAmountCheck readCrkAmount(const QString& text, double& out)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    t.remove(QChar(0xFFE5));   // "-￥5.00" as the box shows it
    t.remove(QChar(0x00A5));   // ¥
    t.remove(QLatin1Char(' '));
    if (!plain.match(t).hasMatch())
        return CrkAmountCheck::NotANumber;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return CrkAmountCheck::NotANumber;
    // Rounding precedes both tests: 0.004 becomes 0 and is reported as Zero. The limit applies to
    // the absolute value, so corrections are bounded too.
    const double fen = db::roundHalfAway(v, 2);
    if (std::fabs(fen) > kMaxCrkAmount)
        return CrkAmountCheck::TooLarge;
    if (fen == 0)
        return CrkAmountCheck::Zero;
    // Written on success only; a failed check leaves the caller's value untouched.
    out = fen;
    return CrkAmountCheck::Ok;
}

QString crkAmountMessage(CrkAmountCheck check)
{
    switch (check) {
    case CrkAmountCheck::Ok: return QString();
    case CrkAmountCheck::NotANumber: return QStringLiteral("金额必须是数字，请重新输入！");
    case CrkAmountCheck::Zero: return QStringLiteral("金额不能为0，请重新输入！");
    case CrkAmountCheck::TooLarge: return QStringLiteral("金额不能大于999,999,999.99，请重新输入！");
    }
    return QString();
}

QString crkListSql(const QString& begin, const QString& end, const QString& cashier, db::Params& params)
{
    QString where = QStringLiteral(" where crk_flag=? and crk_rq>=? and crk_rq<=?");
    if (!cashier.isEmpty())
        where += QStringLiteral(" and a_name=?");
    params.clear();
    // The where text appears in both halves of the union, so its values are bound twice, "r"
    // before "c" as the selects stand: six values without a cashier, eight with one.
    for (const char* flag : {"r", "c"}) {
        params.append({QString(), QString::fromLatin1(flag)});
        params.append({QString(), begin});
        params.append({QString(), end});
        if (!cashier.isEmpty())
            params.append({QString(), cashier});
    }
    return QStringLiteral("select id,gl_djh,crk_rq,crk_je as rkje,0 as ckje,'POS 入款' as dnote,a_name,a_name2 "
                          "from jxc_crk") +
           where +
           QStringLiteral(" union all select id,gl_djh,crk_rq,0 as rkje,crk_je as ckje,'POS 出款' as dnote,a_name,a_name2 "
                          "from jxc_crk") +
           where + QStringLiteral(" order by id desc");
}
