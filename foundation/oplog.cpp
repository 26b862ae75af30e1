/*
 * Writes an operation log entry by appending a record to a dataset, not by an insert statement.
 */
#include "foundation/oplog.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"

#include <QDateTime>

void writeLog(const QString& note)
{
    auto& q = DM().QuerySelect;
    // The condition is never true, so the query opens without rows and only supplies the columns
    // for append().
    openSelectSql(QStringLiteral("select * from jxc_log where 1>2"));
    try {
        q.append();
        q.fieldByName(QStringLiteral("log_time")).setValue(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        q.fieldByName(QStringLiteral("a_name")).setValue(loginAName);
        q.fieldByName(QStringLiteral("log_note")).setValue(note);
        q.post();
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
}
