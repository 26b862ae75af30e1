#include "foundation/statements_ahead.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "platform/db/database.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace {

// As the month rows' idle steps: at most 1 ms a step, a pause for the event loop between.
constexpr int kSliceMs = 1;
constexpr int kPauseMs = 4;
void queueAhead(int ms, int generation)
{
    QTimer::singleShot(ms, QCoreApplication::instance(), [generation] {
        db::Database& conn = ADOConn();
        if (!conn.isOpen() || conn.generation() != generation)
            return;
        if (conn.inTransaction())
            queueAhead(50, generation);   // a posting asks a question: after it
        else if (conn.prepareAhead(QDeadlineTimer(kSliceMs)))
            queueAhead(kPauseMs, generation);
    });
}

} // namespace

QString statementBookFile() { return appDir() + QStringLiteral("jxc.stmts"); }

void prepareStatementsAhead()
{
    if (!QCoreApplication::instance() || !ADOConn().isOpen())
        return;
    queueAhead(0, ADOConn().generation());
}

bool statementsAheadPending() { return ADOConn().isOpen() && ADOConn().aheadLeft() > 0; }
