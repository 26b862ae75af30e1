#pragma once
#include <QString>

class QPrinter;

namespace report {

// What the system's print service says of a printer's queue. Qt tells neither: a
// queue that rejects jobs takes the pages without a word and prints nothing, and the
// print looks done. A print asks before it starts and again after its pages were
// handed over; a test installs its own answers.
class PrintQueue {
public:
    virtual ~PrintQueue() = default;
    // Empty when the queue takes jobs (or the printer writes a file, or the service
    // does not know it, which Qt then reports itself); else why it does not, in the
    // service's words if it gave any, else a single space.
    virtual QString refusal(const QPrinter& printer) = 0;
    // Asked right after the pages were handed to the printer: empty when the service
    // took the job, else why it did not.
    virtual QString jobRefusal(const QPrinter& printer) = 0;
};

// The queue answers in force (the system's print service unless a test set its own).
PrintQueue& printQueue();
// Installs answers; nullptr restores the system's. The caller keeps ownership.
void setPrintQueue(PrintQueue* q);

} // namespace report
