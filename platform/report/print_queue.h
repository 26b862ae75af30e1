#pragma once
#include <QString>
#include <functional>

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
    // Jobs of this document (by the job's name, the printer's docName) that the queue
    // holds still unprinted: a print of it now would print it once more.
    int waitingCopies = 0;
};

// What the print service says of the job a print has just sent.
struct JobState {
    enum Kind {
        Printing,     // taken and nothing in its way (or printed already, or not known)
        Refused,      // not taken, cancelled or aborted: it will not print
        Held,         // held in the queue until someone releases it
        Paused,       // taken, and waits in a paused queue until the printer is resumed
        Waiting,      // taken, but the printer cannot print it now
        Unanswered,   // the service no longer answers (stopped, or hung): whether the
                      // job prints is not known
    };
    Kind kind = Printing;
    QString reason;
    // Printing, but not printed yet either (pending or processing): the service may
    // not have tried the printer yet.
    bool unfinished = false;
};

// What the system's print service says of a printer's queue. Qt tells none of it: a
// queue that rejects or holds jobs, or is gone, takes the pages without a word, and
// the print looks done. A print asks before it starts and again after its pages were
// handed over; a test installs its own answers.
class PrintQueue {
public:
    virtual ~PrintQueue() = default;
    virtual QueueState state(const QPrinter& printer) = 0;
    // Asked right after the pages were handed to the printer: the job that print sent,
    // as the service has it now (taken, refused, held or waiting, and why).
    virtual JobState sentJob(const QPrinter& printer) = 0;
    // A job the service has not judged yet (sentJob said unfinished): asked about again
    // in the background, without holding the program up, until the service gives its
    // verdict (printed, refused, held, or a reason that keeps it waiting); `verdict`
    // then runs on the program's thread with it. Nothing runs when it printed, or when
    // the service no longer knows the job.
    virtual void followJob(const QPrinter& printer, std::function<void(const JobState&)> verdict)
    {
        Q_UNUSED(printer);
        Q_UNUSED(verdict);
    }
    // The service takes a connection but answers no question within a few seconds (it
    // hangs). Asked before a print makes its printer: Qt asks the service then, on
    // libcups' own connection, and would wait minutes for it.
    virtual bool serviceHangs() { return false; }
};

// Jobs still followed for a verdict (a test waits for them to end).
int jobsFollowed();

// The queue answers in force (the system's print service unless a test set its own).
PrintQueue& printQueue();
// Installs answers; nullptr restores the system's. The caller keeps ownership.
void setPrintQueue(PrintQueue* q);

// The print service's answer for a queue by name ("queue" or "queue/instance"), asked
// of the service libcups is set to talk to in this thread (cupsSetServer). With a
// document name, the copies of that document still waiting in the queue are counted.
QueueState cupsQueueState(const QString& printerName, const QString& documentName = QString());

// The state of the newest job of this user in the queue named `documentName` whose id
// is above `afterJobId` (jobs sent earlier), as the service has it; Printing when there
// is none. The queue's own state counts: a job waits while its queue is paused or its
// printer cannot be reached.
// A queue gone (removed after the job was sent) is a job refused; a service that does
// not answer is Unanswered.
JobState cupsJobState(const QString& printerName, const QString& documentName, int afterJobId);

// The highest job id of this user in the queue (0 when none): a job sent after it has
// a higher one.
int cupsLastJobId(const QString& printerName);

} // namespace report
