#pragma once
#include <QString>

class QPrinter;

namespace report {

// What the system's print service says of a printer's queue before a print.
struct QueueState {
    enum Kind {
        Ready,        // takes jobs and prints them (or a file, or a queue the service
                      // does not describe, which the submission then answers for)
        Rejecting,    // turns new jobs away: nothing would be sent
        Paused,       // takes jobs but holds them until someone resumes the printer
        Waiting,      // takes jobs, but the printer cannot print now (cannot be found or
                      // reached, jammed, out of paper): they wait until it can
        Missing,      // the queue is gone (removed after it was chosen)
        Unreachable,  // no print service answers
    };
    Kind kind = Ready;
    QString reason;   // why, in words for the operator; empty when none was given
};

// What the system's print service says of a printer's queue. Qt tells none of it: a
// queue that rejects or holds jobs, or is gone, takes the pages without a word, and
// the print looks done. A print asks before it starts and again after its pages were
// handed over; a test installs its own answers.
class PrintQueue {
public:
    virtual ~PrintQueue() = default;
    virtual QueueState state(const QPrinter& printer) = 0;
    // Asked right after the pages were handed to the printer: empty when the service
    // took the job, else why it did not.
    virtual QString jobRefusal(const QPrinter& printer) = 0;
};

// The queue answers in force (the system's print service unless a test set its own).
PrintQueue& printQueue();
// Installs answers; nullptr restores the system's. The caller keeps ownership.
void setPrintQueue(PrintQueue* q);

// The print service's answer for a queue by name ("queue" or "queue/instance"), asked
// of the service libcups is set to talk to in this thread (cupsSetServer).
QueueState cupsQueueState(const QString& printerName);

} // namespace report
