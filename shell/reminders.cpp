/*
 * Builds the schedule text of a goods reminder, and opens two filtered lists on a data set the
 * caller supplies: reminders due in a period and goods under their minimum stock. The due query
 * searches that schedule text for a weekday digit or a two-digit day, so the wording and the
 * query's conditions must change together.
 */
#include "shell/reminders.h"
#include "foundation/dcomm.h"
#include "foundation/textutil.h"

#include <QStringList>

QString reminderSchedule(int kind, const QString& date, const QList<int>& weekdays, int day)
{
    switch (kind) {
    case 1: return date;
    case 2: return QStringLiteral("程序启动时");
    case 3: {
        QStringList digits;
        for (int d : weekdays)
            digits << QString::number(d);
        return QStringLiteral("每周") + digits.join(QLatin1Char(','));
    }
    // The day is zero-padded, so 5 gives 每月05日; the due query looks for "05", where a bare "5"
    // would also hit days 15 and 25.
    case 4: return QStringLiteral("每月") + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) + QStringLiteral("日");
    }
    return {};
}

void openReminders(db::DataSet& q, const QString& key, const QDate& from, const QDate& to, const QDate& today)
{
    const QString k = likeKey(replaceSqlChars(key.trimmed()));
    const QString d1 = from.toString(QStringLiteral("yyyy-MM-dd"));
    const QString d2 = to.toString(QStringLiteral("yyyy-MM-dd"));
    // This is a difference, not a count of days: the 1st to the 8th gives 7, which passes the >6
    // test and admits weekly reminders of every weekday.
    const qint64 span = from.daysTo(to);
    const QString like = likeContains(QStringLiteral(":k"));
    // Both halves are inner joins, so a reminder whose goods row, or named operator's row, is gone
    // does not appear.
    const QString sql =
        QStringLiteral("select * from (select a.id,a.tx_sj,a.tx_note,'全体人员' as txdx,a.tx_tjsj,"
                       "b.g_sn,b.g_name,b.g_jm,b.dw_name,b.gg_name,b.color_name,a.tx_fs,a.tx_dx"
                       " from jxc_tx a,jxc_goods b where a.g_sn=b.g_sn and a.tx_dx='-1' "
                       " union all "
                       "select a.id,a.tx_sj,a.tx_note,c.a_name as txdx,a.tx_tjsj,b.g_sn,"
                       "b.g_name,b.g_jm,b.dw_name,b.gg_name,b.color_name,a.tx_fs,a.tx_dx from "
                       "jxc_tx a,jxc_goods b,jxc_admin c where a.g_sn=b.g_sn and a.tx_dx=c.a_sn) DERIVEDTBL "
                       "where (g_sn") + like + QStringLiteral(" or g_name") + like + QStringLiteral(" or g_jm") + like +
        QStringLiteral(" or tx_note") + like +
        QStringLiteral(") and ((tx_fs=1 and tx_sj>=:d1 and tx_sj<=:d2end) or tx_fs=2"
                       " or (tx_fs=3 and (instr(tx_sj,:w)>0 or :span>6))"
                       " or (tx_fs=4 and (instr(tx_sj,:dd)>0 or :span>30))) order by tx_tjsj");
    // tx_sj compares as text, so the end date carries a time; otherwise a last-day value with a
    // time would sort after the bare date and drop out.
    openQuerySql(q, sql,
                 {{QStringLiteral(":k"), k},
                  {QStringLiteral(":d1"), d1},
                  {QStringLiteral(":d2end"), d2 + QStringLiteral(" 23:59:59")},
                  {QStringLiteral(":w"), QString::number(today.dayOfWeek())},
                  {QStringLiteral(":dd"), QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0'))},
                  {QStringLiteral(":span"), span}});
}

void openStockAlarms(db::DataSet& q, const QString& warehouse, const QString& key)
{
    const QString k = likeKey(replaceSqlChars(key.trimmed()));
    const QString like = likeContains(QStringLiteral(":k"));
    // The goods row's own g_kc is compared here, the warehouse's jxc_kcsp row below, where goods
    // without such a row are not listed. Both name the quantity kc, so q has the same columns
    // either way.
    if (warehouse == QLatin1String("-1")) {
        openQuerySql(q,
                     QStringLiteral("select g_sn,g_name,dw_name,gg_name,color_name,g_zdkc,g_kc as kc from jxc_goods "
                                    "where g_kc<g_zdkc and (g_sn") + like + QStringLiteral(" or g_name") + like +
                         QStringLiteral(" or g_jm") + like + QStringLiteral(") order by g_kc"),
                     {{QStringLiteral(":k"), k}});
        return;
    }
    openQuerySql(q,
                 QStringLiteral("select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_zdkc,b.kc_sl as kc "
                                "from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and b.ck_sn=:ck and b.kc_sl<a.g_zdkc "
                                "and (a.g_sn") + like + QStringLiteral(" or a.g_name") + like + QStringLiteral(" or a.g_jm") +
                     like + QStringLiteral(") order by b.kc_sl"),
                 {{QStringLiteral(":k"), k}, {QStringLiteral(":ck"), warehouse}});
}
