#include "platform/report/print_queue.h"
#include "platform/ui/print_service.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <QStringList>

#include <cups/cups.h>

namespace report {

namespace {

int s_followed = 0;

// What the service puts in printer-state-message when the one who stopped or closed
// the queue gave no reason: it only repeats the state, which the message already says.
bool saysOnlyTheState(const QString& msg)
{
    static const char* const own[] = {"Paused", "Stopped", "Rejecting Jobs", "Ready to print.", "none"};
    for (const char* s : own)
        if (msg.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The key of a printer-state-reasons keyword without its severity suffix.
QString reasonKey(ipp_attribute_t* reasons, int i, QString* severity = nullptr)
{
    QString key = QString::fromUtf8(ippGetString(reasons, i, nullptr));
    for (const char* suffix : {"-error", "-warning", "-report"})
        if (key.endsWith(QLatin1String(suffix))) {
            if (severity)
                *severity = QString::fromLatin1(suffix + 1);
            key.chop(int(qstrlen(suffix)));
            break;
        }
    return key;
}

// The common printer-state-reasons keywords in the operator's words; the rest (and
// "paused", which the message already says) are left out.
QString reasonWords(ipp_attribute_t* reasons)
{
    static const struct { const char* key; const char* words; } table[] = {
        {"media-jam", "卡纸"},
        {"media-empty", "缺纸"},
        {"media-needed", "缺纸"},
        {"toner-empty", "墨粉已用完"},
        {"marker-supply-empty", "墨粉或墨水已用完"},
        {"toner-low", "墨粉不足"},
        {"marker-supply-low", "墨粉或墨水不足"},
        {"door-open", "打印机盖板打开"},
        {"cover-open", "打印机盖板打开"},
        {"offline", "打印机离线"},
        {"shutdown", "打印机已关机"},
        {"connecting-to-device", "正在连接打印机"},
        {"output-area-full", "出纸盒已满"},
        {"timed-out", "打印机没有响应"},
    };
    QStringList words;
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i) {
        const QString key = reasonKey(reasons, i);
        for (const auto& t : table)
            if (key == QLatin1String(t.key) && !words.contains(QString::fromUtf8(t.words)))
                words << QString::fromUtf8(t.words);
    }
    return words.join(QStringLiteral("、"));
}

// A queue that takes jobs but whose printer cannot print them now: the service is
// still trying to reach the device (a network printer that cannot be found keeps the
// queue "processing" while its backend retries), or the printer reports an error.
// A warning (toner low) still prints.
bool printerCannotPrint(ipp_attribute_t* reasons)
{
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i) {
        QString severity;
        const QString key = reasonKey(reasons, i, &severity);
        if (severity == QLatin1String("error"))
            return true;
        if (severity != QLatin1String("warning") &&
            (key == QLatin1String("connecting-to-device") || key == QLatin1String("offline") ||
             key == QLatin1String("timed-out") || key == QLatin1String("shutdown")))
            return true;
    }
    return false;
}

// What a printer's backend puts in printer-state-message while it cannot reach the
// device, in the operator's words; a message of another kind typed by a person stays
// as typed, and the backend's other English is left out (the reasons say it).
QString backendMessageWords(const QString& msg)
{
    static const struct { const char* phrase; const char* words; } table[] = {
        {"unable to locate printer", "找不到打印机"},
        {"unreachable", "无法访问打印机"},
        {"not responding", "打印机没有响应"},
        {"unable to connect", "无法连接打印机"},
        {"connection refused", "无法连接打印机"},
        {"may not exist", "打印机可能不存在或暂时无法使用"},
        {"busy", "打印机正忙"},
        {"in use", "打印机正忙"},
        {"offline", "打印机离线"},
    };
    for (const auto& t : table)
        if (msg.contains(QLatin1String(t.phrase), Qt::CaseInsensitive))
            return QString::fromUtf8(t.words);
    for (QChar c : msg)
        if (c.unicode() > 0x7f)
            return msg;
    return QString();
}

// A backend's message while it cannot reach or use the device. The queue's reasons may
// say nothing then ("none" between two tries to connect), but its message does.
bool messageSaysCannotPrint(const QString& msg)
{
    static const char* const phrases[] = {"unable to locate printer", "unreachable", "not responding",
                                          "unable to connect", "connection refused", "may not exist", "busy",
                                          "in use", "offline"};
    for (const char* p : phrases)
        if (msg.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// The service's status after a failed request, in the operator's words.
QString statusWords(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: return QStringLiteral("无法连接打印服务");
    case IPP_STATUS_ERROR_NOT_FOUND: return QStringLiteral("打印机已不存在");
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return QStringLiteral("打印机拒绝接受打印任务");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED: return QStringLiteral("没有使用这台打印机的权限");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED: return QStringLiteral("打印机不支持这种文档格式");
    case IPP_STATUS_ERROR_TOO_MANY_JOBS: return QStringLiteral("打印队列已满");
    default: return QStringLiteral("打印服务错误（代码 0x%1）").arg(int(status), 4, 16, QLatin1Char('0'));
    }
}

// An instance ("queue/instance") holds options of its own; the queue is the same.
QByteArray queueName(const QString& printerName)
{
    return printerName.section(QLatin1Char('/'), 0, 0).toUtf8();
}

QByteArray queueUri(const QByteArray& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    return QByteArray(uri);
}

// One question to the service: on libcups' own connection as libcups asks (its last
// status then tells the caller), on a connection of the program's own with its one wait.
ipp_t* ask(http_t* http, ipp_t* request)
{
    return http == CUPS_HTTP_DEFAULT ? cupsDoRequest(http, request, "/") : ui::askPrintService(http, request);
}

struct JobInfo {
    int id = 0;
    QString name;
    int state = 0;
    QStringList reasons;
};

// The jobs of a queue the service lists (every user's, as far as it shows them):
// "not-completed" or "all", from job id `firstJobId` on (0: all of them). `status` gets
// the service's answer: IPP_STATUS_ERROR_SERVICE_UNAVAILABLE when none came, not found
// when the queue is gone.
QList<JobInfo> queueJobs(http_t* http, const QByteArray& queue, const char* which, int firstJobId,
                         ipp_status_t* status = nullptr)
{
    ipp_t* req = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queueUri(queue).constData());
    ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, which);
    if (firstJobId > 0)
        ippAddInteger(req, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-job-id", firstJobId);
    static const char* const wanted[] = {"job-id", "job-name", "job-state", "job-state-reasons"};
    ippAddStrings(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    QList<JobInfo> jobs;
    ipp_t* resp = ask(http, req);   // takes req
    if (status)
        *status = resp ? ippGetStatusCode(resp) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    if (!resp)
        return jobs;
    JobInfo job;
    auto flush = [&] {
        if (job.id > 0)
            jobs.append(job);
        job = JobInfo();
    };
    for (ipp_attribute_t* a = ippFirstAttribute(resp); a; a = ippNextAttribute(resp)) {
        const char* name = ippGetName(a);
        if (!name) {   // the separator between two jobs
            flush();
            continue;
        }
        if (ippGetGroupTag(a) != IPP_TAG_JOB)
            continue;
        const QByteArray n(name);
        if (n == "job-id")
            job.id = ippGetInteger(a, 0);
        else if (n == "job-name")
            job.name = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (n == "job-state")
            job.state = ippGetInteger(a, 0);
        else if (n == "job-state-reasons")
            for (int i = 0; i < ippGetCount(a); ++i)
                job.reasons << QString::fromUtf8(ippGetString(a, i, nullptr));
    }
    flush();
    ippDelete(resp);
    return jobs;
}

// A job's state reasons in the operator's words; the ones that say only that it
// waits its turn or prints are left out.
QString jobReasonWords(const QStringList& reasons)
{
    static const struct { const char* key; const char* words; } table[] = {
        {"job-hold-until-specified", "打印任务被挂起，需要放行后才会打印"},
        {"cups-held-for-authentication", "打印任务需要验证身份后才会打印"},
        {"job-canceled-by-user", "打印任务已被取消"},
        {"job-canceled-by-operator", "打印任务已被管理员取消"},
        {"job-canceled-at-device", "打印任务在打印机上被取消"},
        {"aborted-by-system", "打印服务中止了打印任务"},
        {"document-format-error", "打印机不支持这种文档格式"},
        {"document-unprintable-error", "打印机不能打印这份文档"},
        {"unsupported-document-format", "打印机不支持这种文档格式"},
        {"unsupported-compression", "打印机不支持这种文档格式"},
        {"job-data-insufficient", "打印任务的数据不完整"},
        {"printer-stopped", "打印机已暂停"},
        {"resources-are-not-ready", "打印机现在不能打印"},
    };
    QStringList words;
    for (const QString& r : reasons)
        for (const auto& t : table)
            if (r == QLatin1String(t.key) && !words.contains(QString::fromUtf8(t.words)))
                words << QString::fromUtf8(t.words);
    return words.join(QStringLiteral("、"));
}

// A connection of its own to the print service, whose every question gives up after
// `ms`: a service that takes the connection but answers nothing (hung) then holds the
// program up about that long, not for the library's ten seconds and more.
class ShortConnection {
public:
    explicit ShortConnection(int ms)
        : m_http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ms, nullptr))
    {
        if (m_http)
            httpSetTimeout(m_http, ms / 1000.0, nullptr, nullptr);
    }
    ~ShortConnection()
    {
        if (m_http)
            httpClose(m_http);
    }
    ShortConnection(const ShortConnection&) = delete;
    ShortConnection& operator=(const ShortConnection&) = delete;
    http_t* get() const { return m_http; }

private:
    http_t* m_http;
};

QueueState queueStateVia(http_t* http, const QString& printerName, const QString& documentName);
JobState jobStateVia(http_t* http, const QString& printerName, const QString& documentName, int afterJobId);

// The print service through libcups, the library Qt's own printing hands the pages to
// (in this thread, so its last status is the status of Qt's submission).
class CupsQueue : public PrintQueue {
public:
    QueueState state(const QPrinter& printer) override
    {
        m_known = false;
        if (printer.outputFormat() != QPrinter::NativeFormat)
            return {};
        const QueueState s = cupsQueueState(printer.printerName(), printer.docName());
        m_known = s.kind == QueueState::Ready || s.kind == QueueState::Paused || s.kind == QueueState::Waiting;
        m_lastJob = m_known ? cupsLastJobId(printer.printerName()) : 0;
        return s;
    }

    JobState sentJob(const QPrinter& printer) override
    {
        // A file, or a printer the service does not know: no job went to it, and the
        // last status is still that of the question asked before.
        if (!m_known)
            return {};
        if (cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST)
            return {JobState::Refused, statusWords(cupsLastError())};
        return cupsJobState(printer.printerName(), printer.docName(), m_lastJob);
    }

    bool serviceHangs() override { return ui::printServiceHangs(); }

    void followJob(const QPrinter& printer, std::function<void(const JobState&)> verdict) override
    {
        if (m_known)
            new JobWatch(printer.printerName(), printer.docName(), m_lastJob, std::move(verdict));
    }

private:
    // Asks after one job on the program's own thread, between its other work, until the
    // service judges it. A job the service has only just started shows nothing yet of a
    // printer that cannot be reached: its backend says so only after some seconds. So
    // it asks every half second for the first minute, then every five seconds (a job
    // may wait its turn behind long ones). Each question is one short local request on
    // a connection of its own that gives up within a second: a hung service never
    // holds the program up for long. A service that answers nothing for some seconds
    // (stopped or hung) is a verdict too: nobody can say then whether the job prints.
    class JobWatch : public QObject {
    public:
        JobWatch(QString printer, QString document, int afterJobId, std::function<void(const JobState&)> verdict)
            : QObject(QCoreApplication::instance()), m_printer(std::move(printer)), m_document(std::move(document)),
              m_after(afterJobId), m_verdict(std::move(verdict))
        {
            ++s_followed;
            m_since.start();
            m_timer.setSingleShot(true);
            connect(&m_timer, &QTimer::timeout, this, [this] { ask(); });
            m_timer.start(kFirstMs);
        }

    private:
        void ask()
        {
            QElapsedTimer asked;
            asked.start();
            JobState job;
            {
                const ShortConnection http(kAnswerMs);
                job = http.get() ? jobStateVia(http.get(), m_printer, m_document, m_after)
                                 : JobState{JobState::Unanswered, QString()};
            }
            if (job.kind == JobState::Unanswered) {
                // A moment's silence (a service restarting, or busy) is no verdict yet.
                m_silentFor += kAgainMs + asked.elapsed();
                if (m_silentFor < kSilentMs) {
                    m_timer.start(kAgainMs);
                    return;
                }
                job.reason.clear();   // the notice says it
            } else {
                m_silentFor = 0;
            }
            if (job.kind == JobState::Printing && job.unfinished) {
                m_timer.start(m_since.elapsed() < kOftenForMs ? kFirstMs : kLaterMs);
                return;
            }
            --s_followed;
            const auto verdict = std::move(m_verdict);
            deleteLater();
            if (job.kind != JobState::Printing && verdict)
                verdict(job);
        }

        static constexpr int kFirstMs = 500;
        static constexpr int kOftenForMs = 60000;
        static constexpr int kLaterMs = 5000;
        static constexpr int kAnswerMs = 300;    // the wait of one question
        static constexpr int kAgainMs = 2000;    // asked again after no answer
        static constexpr int kSilentMs = 6000;   // no answer this long: told so
        qint64 m_silentFor = 0;   // how long the service has not answered
        QString m_printer;
        QString m_document;
        int m_after;
        std::function<void(const JobState&)> m_verdict;
        QTimer m_timer;
        QElapsedTimer m_since;
    };

    bool m_known = false;
    int m_lastJob = 0;
};

CupsQueue s_cups;
PrintQueue* s_queue = nullptr;
} // namespace

int jobsFollowed() { return s_followed; }

PrintQueue& printQueue() { return s_queue ? *s_queue : s_cups; }
void setPrintQueue(PrintQueue* q) { s_queue = q; }

QueueState cupsQueueState(const QString& printerName, const QString& documentName)
{
    return queueStateVia(CUPS_HTTP_DEFAULT, printerName, documentName);
}

namespace {
QueueState queueStateVia(http_t* http, const QString& printerName, const QString& documentName)
{
    const QByteArray queue = queueName(printerName);
    const QByteArray uri = queueUri(queue);
    ipp_t* req = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                         "printer-is-accepting-jobs"};
    ippAddStrings(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    ipp_t* resp = ask(http, req);   // takes req

    QueueState s;
    if (!resp) {
        // No answer at all: the service is not running (or went away with the dialog
        // open), or on a connection of its own, gave none in time. Anything else the
        // submission answers for itself.
        if (http != CUPS_HTTP_DEFAULT || cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            s.kind = QueueState::Unreachable;
        return s;
    }
    const ipp_status_t status = ippGetStatusCode(resp);
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        ippDelete(resp);
        // Not a queue of the service, but perhaps a printer it finds on the network
        // and sets up when a job comes: only a name nobody knows is gone.
        if (cups_dest_t* dest = cupsGetNamedDest(http, queue.constData(), nullptr)) {
            cupsFreeDests(1, dest);
            return s;
        }
        s.kind = QueueState::Missing;
        return s;
    }
    if (status >= IPP_STATUS_ERROR_BAD_REQUEST) {
        ippDelete(resp);
        return s;
    }
    ipp_attribute_t* accepting = ippFindAttribute(resp, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    ipp_attribute_t* state = ippFindAttribute(resp, "printer-state", IPP_TAG_ENUM);
    if (accepting && !ippGetBoolean(accepting, 0))
        s.kind = QueueState::Rejecting;
    else if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED)
        s.kind = QueueState::Paused;
    ipp_attribute_t* reasons = ippFindAttribute(resp, "printer-state-reasons", IPP_TAG_KEYWORD);
    ipp_attribute_t* msg = ippFindAttribute(resp, "printer-state-message", IPP_TAG_TEXT);
    const QString text = msg ? QString::fromUtf8(ippGetString(msg, 0, nullptr)).trimmed() : QString();
    const bool processing = state && ippGetInteger(state, 0) == IPP_PSTATE_PROCESSING;
    if (s.kind == QueueState::Ready && (printerCannotPrint(reasons) || (processing && messageSaysCannotPrint(text)))) {
        s.kind = QueueState::Waiting;
        QStringList why;
        for (const QString& w : {backendMessageWords(text), reasonWords(reasons)})
            if (!w.isEmpty() && !why.contains(w))
                why << w;
        s.reason = why.join(QStringLiteral("、"));
    } else if (s.kind != QueueState::Ready) {
        s.reason = text.isEmpty() || saysOnlyTheState(text) ? reasonWords(reasons) : text;
    }
    ippDelete(resp);
    if (!documentName.isEmpty())
        for (const JobInfo& j : queueJobs(http, queue, "not-completed", 0))
            if (j.name == documentName && j.state < IPP_JSTATE_CANCELED)
                ++s.waitingCopies;
    return s;
}
} // namespace

int cupsLastJobId(const QString& printerName)
{
    int last = 0;
    for (const JobInfo& j : queueJobs(CUPS_HTTP_DEFAULT, queueName(printerName), "all", 0))
        last = std::max(last, j.id);
    return last;
}

JobState cupsJobState(const QString& printerName, const QString& documentName, int afterJobId)
{
    return jobStateVia(CUPS_HTTP_DEFAULT, printerName, documentName, afterJobId);
}

namespace {
JobState jobStateVia(http_t* http, const QString& printerName, const QString& documentName, int afterJobId)
{
    const QByteArray queue = queueName(printerName);
    // The newest job sent since: by its name where the service kept it.
    const JobInfo* job = nullptr;
    ipp_status_t status = IPP_STATUS_OK;
    const QList<JobInfo> jobs = queueJobs(http, queue, "all", afterJobId + 1, &status);
    // A queue removed takes its jobs with it: they will not print.
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return {JobState::Refused, statusWords(status)};
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return {JobState::Unanswered, statusWords(status)};
    for (const JobInfo& j : jobs) {
        if (j.id <= afterJobId)
            continue;
        const bool named = j.name == documentName;
        if (!job || (named && job->name != documentName) || (named == (job->name == documentName) && j.id > job->id))
            job = &j;
    }
    if (!job)
        return {};
    const QString words = jobReasonWords(job->reasons);
    switch (job->state) {
    case IPP_JSTATE_CANCELED:
        return {JobState::Refused, words.isEmpty() ? QStringLiteral("打印任务已被取消") : words};
    case IPP_JSTATE_ABORTED:
        return {JobState::Refused, words.isEmpty() ? QStringLiteral("打印服务中止了打印任务") : words};
    case IPP_JSTATE_HELD:
        return {JobState::Held, words.isEmpty() ? QStringLiteral("打印任务被挂起") : words};
    case IPP_JSTATE_COMPLETED:
        return {};
    default:
        break;
    }
    // Pending, processing or stopped: whatever keeps the queue from printing keeps
    // this job from printing.
    const QueueState q = queueStateVia(http, printerName, QString());
    if (q.kind == QueueState::Unreachable)
        return {JobState::Unanswered, statusWords(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)};
    if (q.kind == QueueState::Missing)
        return {JobState::Refused, statusWords(IPP_STATUS_ERROR_NOT_FOUND)};
    if (q.kind == QueueState::Paused)
        return {JobState::Paused, q.reason};
    if (q.kind == QueueState::Waiting)
        return {JobState::Waiting, q.reason};
    if (job->state == IPP_JSTATE_STOPPED)
        return {JobState::Waiting, words.isEmpty() ? q.reason : words};
    JobState printing;
    printing.unfinished = true;
    return printing;
}
} // namespace

} // namespace report
