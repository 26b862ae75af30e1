#pragma once
// The rows a statement lists, each as its cells' texts joined by "|": for comparing a
// statement reshaped for speed with the shape it replaced.
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace testing_support {

inline QStringList queryRows(const QString& sql, const db::Params& ps = {})
{
    db::DataSet q(&ADOConn());
    openQuerySql(q, sql, ps);
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << q.cellText(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The statement with its order and grouping on the plain columns again ("order by +a.id"
// back to "order by a.id").
inline QString plainShape(QString sql)
{
    static const QRegularExpression plus(QStringLiteral("(order by|group by) \\+"));
    return sql.replace(plus, QStringLiteral("\\1 "));
}

// The statement has a shape of its own and lists what its plain shape lists; the rows listed.
inline int sameRowsAsPlainShape(const QString& sql, const db::Params& ps,
                                const ::testing::Message& what = ::testing::Message())
{
    const QString plain = plainShape(sql);
    EXPECT_NE(plain, sql) << what;
    const QStringList rows = queryRows(sql, ps);
    EXPECT_EQ(rows, queryRows(plain, ps)) << what;
    return int(rows.size());
}

// The table columns a statement's sorts carry twice in one record ("cursor.column"), read
// from its program: each sorter record is made of registers, and a register last loaded
// from a table column names it. A key written "+l.g_sn" beside a selected l.g_sn is one.
inline QStringList columnsSortedTwice(const QString& sql, const db::Params& ps = {})
{
    db::DataSet q(&ADOConn());
    openQuerySql(q, QStringLiteral("explain ") + sql, ps);
    QHash<int, QString> loaded;   // register -> the column last read into it
    QStringList twice;
    int recordFrom = 0, recordCount = 0, record = -1;
    for (int r = 0; r < q.recordCount(); ++r) {
        const QString op = q.cellText(r, 1);
        const int p1 = q.cellText(r, 2).toInt(), p2 = q.cellText(r, 3).toInt(), p3 = q.cellText(r, 4).toInt();
        if (op == QLatin1String("Column")) {
            loaded[p3] = QStringLiteral("%1.%2").arg(p1).arg(p2);
        } else if (op == QLatin1String("MakeRecord")) {
            recordFrom = p1;
            recordCount = p2;
            record = p3;
        } else if (op == QLatin1String("SorterInsert") && p2 == record) {
            QStringList seen;
            for (int reg = recordFrom; reg < recordFrom + recordCount; ++reg) {
                const QString column = loaded.value(reg);
                if (!column.isEmpty() && seen.contains(column))
                    twice << column;
                seen << column;
            }
        }
    }
    return twice;
}

// Ledger rows of goods 10010001 in warehouses 100001 and 100002, of each kind of purchase
// and sale, dated by every kind of text around March 2016: the month bare, with a day and
// a time, with any text after it, cut short, the months around it, empty and none. Their
// amounts are distinct powers of two, so a row taken twice or missed shows in any sum.
inline void insertLedgerRowsAroundMarch()
{
    const char* dates[] = {"2016-03", "2016-03-31 23:59:59", "2016-03x", "2016-0", "2016-031", "2016-04-01", "2016-02-29",
                           "2016-09-30", "2016-0:", "", nullptr, "2016-03-01"};
    const auto p = [](const QVariant& v) { return db::Param{QString(), v}; };
    int n = 0;
    for (const char* flag : {"cj", "ct", "xs", "xt"})
        for (const char* d : dates) {
            ++n;
            execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_taxje,gl_zje,"
                                   "gl_lr,gl_zcb) values (?1,?2,?3,'10010001',?4,?5,?5,0,?5,?5,0)"),
                    {p(QLatin1String(flag)), p(QStringLiteral("D%1").arg(n)), d ? p(QString::fromLatin1(d)) : p(QVariant()),
                     p(QLatin1String(n % 3 ? "100001" : "100002")), p(double(qint64(1) << n))});
        }
}

} // namespace testing_support
