#pragma once
// The rows a statement lists, each as its cells' texts joined by "|": for comparing a
// statement reshaped for speed with the shape it replaced.
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"

#include <QRegularExpression>
#include <QStringList>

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

} // namespace testing_support
