#pragma once
#include <QString>
#include <atomic>
#include <functional>

namespace net {

// What a running transfer reports to the window waiting for it.
struct Progress {
    std::atomic<long long> done{0};
    std::atomic<long long> total{0};   // 0 while unknown
    std::atomic<bool> cancelled{false};
};

// Runs job on a worker thread and returns when it has finished. Meanwhile the
// caller's windows keep painting but take no input; after a short moment a modal
// progress window shows `text` (when not empty) with the bytes moved and a 取消
// button that sets `cancelled`. Without a GUI application the job just runs.
void runWithProgress(const QString& text, Progress& progress, const std::function<void()>& job);

} // namespace net
