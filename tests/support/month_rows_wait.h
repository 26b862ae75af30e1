#pragma once
// Waiting as the program idles until no month row is left due: the corrections it tries
// again on a busy file come by timer.
#include "foundation/dcomm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace testing_support {

inline int dueMonthNotes() { return getSqlValue(QStringLiteral("select count(*) from jxc_kcjs_due")).toInt(); }

inline void idleUntilMonthRowsSettled()
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    } while (dueMonthNotes() > 0 && t.elapsed() < 8000);
    QCoreApplication::processEvents();
}

} // namespace testing_support
