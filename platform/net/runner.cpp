/*
 * Waits for a blocking job without freezing the windows: the job runs on a std::thread while the
 * caller sits in a local QEventLoop, which at first shuts out input and then, if the job is slow
 * and has a text, runs under a modal progress dialog. The two threads meet in the atomics of
 * Progress and in the finished flag, and the worker ends the wait by posting a quit to the loop.
 */
#include "platform/net/runner.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <thread>

namespace net {

namespace {
// A transfer quicker than this shows no progress window at all.
constexpr int kShowAfterMs = 400;

QString sizeText(long long bytes)
{
    if (bytes < 1024 * 1024)
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}
} // namespace

void runWithProgress(const QString& text, Progress& progress, const std::function<void()>& job)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        job();
        return;
    }
    std::atomic<bool> finished{false};
    QEventLoop loop;
    // The flag is set before the quit is posted, so a waiter that still reads false has the quit
    // ahead of it and cannot sleep for ever.
    std::thread worker([&] {
        job();
        finished = true;
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });

    // First the window only paints; input waits so that no button of the waiting
    // window can start a second action in the middle of this one.
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, &loop, [&loop] { loop.quit(); });
    later.start(kShowAfterMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!finished && !text.isEmpty()) {
        QProgressDialog dlg(text, QStringLiteral("取消"), 0, 1000, QApplication::activeWindow());
        dlg.setObjectName(QStringLiteral("netProgress"));
        dlg.setWindowTitle(QStringLiteral("系统提示"));
        dlg.setWindowModality(Qt::ApplicationModal);
        dlg.setMinimumDuration(0);
        dlg.setAutoClose(false);
        dlg.setAutoReset(false);
        QObject::connect(&dlg, &QProgressDialog::canceled, &dlg, [&progress] { progress.cancelled = true; });
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &dlg, [&] {
            const long long done = progress.done, total = progress.total;
            if (total > 0) {
                dlg.setMaximum(1000);
                // 3 MB of 12 MB gives 3 * 1000 / 12 = 250. Thousandths fit an int however large
                // the file is.
                dlg.setValue(int(qMin<long long>(1000, done * 1000 / total)));
                dlg.setLabelText(text + QStringLiteral("\n") + sizeText(done) + QStringLiteral(" / ") + sizeText(total));
            } else {
                dlg.setMaximum(0);   // busy indicator while the size is unknown
                dlg.setLabelText(text + QStringLiteral("\n") + sizeText(done));
            }
        });
        tick.start(100);
        dlg.show();
        while (!finished)
            loop.exec();
        tick.stop();
    } else {
        while (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The join comes before loop and finished go out of scope, since the worker uses both.
    worker.join();
}

} // namespace net
