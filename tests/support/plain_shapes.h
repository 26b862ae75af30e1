#pragma once
// The purchase and sales query windows read their period by the date indexes: each view's
// statement carries the documents' own period conditions and orders and groups by
// "+a.id" / "+c.g_sn". Without those it is the plain shape it replaced, and both list
// the same rows.
#include "query_rows.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

// The statement without the additions: `periodConds` removed, the "+" columns plain.
inline QString plainShape(QString sql, const QStringList& periodConds)
{
    for (const QString& c : periodConds)
        sql.remove(c);
    return sql.replace(QStringLiteral("+a.id"), QStringLiteral("a.id")).replace(QStringLiteral("+c.g_sn"), QStringLiteral("c.g_sn"));
}

// Over each period and document kind (set through the window's date edits and dataFilter),
// each view lists what its plain shape lists, and no addition is left in another form
// (`leftover` matches one). `more` may add statements of its own for the same settings.
// Returns the rows listed.
template <typename W>
int checkPlainShapes(W* w, const QStringList& periodConds, const QString& leftover,
                     const QList<std::pair<const char*, const char*>>& periods, const QList<const char*>& types,
                     const std::function<QString(db::Params&)>& more = {})
{
    int listed = 0;
    const auto check = [&](const QString& sql, const db::Params& ps, const std::string& what, bool reshaped) {
        const QString plain = plainShape(sql, periodConds);
        if (reshaped) {
            EXPECT_NE(plain, sql) << what;
            EXPECT_FALSE(plain.contains(QRegularExpression(leftover))) << what;
        }
        const QStringList rows = queryRows(sql, ps);
        EXPECT_EQ(rows, queryRows(plain, ps)) << what;
        listed += int(rows.size());
    };
    for (const auto& p : periods)
        for (const char* type : types) {
            w->tdate1->setText(QLatin1String(p.first));
            w->tdate2->setText(QLatin1String(p.second));
            w->dataFilter(QLatin1String(type));
            const std::string what = std::string(p.first) + ".." + p.second + " " + type;
            using Build = QString (W::*)(db::Params&) const;
            for (Build build : {&W::documentsSql, &W::summarySql, &W::detailSql}) {
                db::Params ps;
                check((w->*build)(ps), ps, what, true);
            }
            if (more) {
                db::Params ps;
                const QString sql = more(ps);
                check(sql, ps, what, false);
            }
        }
    return listed;
}

} // namespace testing_support
