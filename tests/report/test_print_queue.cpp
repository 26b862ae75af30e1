// The print service's answers as the system's queue reads them, from a small IPP
// service in this process that stands where the system's would (libcups is pointed
// at it), so the queue states a shop meets are reproduced without a real spooler.
#include "../support/scripted_hooks.h"
#include "platform/report/print_queue.h"
#include "platform/ui/hooks.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <QElapsedTimer>
#include <QMap>
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace report;

namespace {

struct FakeQueue {
    int state = IPP_PSTATE_IDLE;
    bool accepting = true;
    QByteArray message;
    QList<QByteArray> reasons = {"none"};
};

struct FakeJob {
    int id;
    QByteArray queue;
    QByteArray name;
    int state;
    QList<QByteArray> reasons = {"none"};
};

// Answers Get-Printer-Attributes for the queues it holds and "not found" for any
// other name or request, one thread per connection, as the system's service does.
class FakePrintService {
public:
    FakePrintService()
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        listen(m_listen, 8);
        m_accept = std::thread([this] { acceptLoop(); });
        cupsSetServer(QByteArray("127.0.0.1:" + QByteArray::number(m_port)).constData());
    }
    ~FakePrintService()
    {
        stop();
        cupsSetServer(nullptr);
    }
    void set(const QByteArray& name, const FakeQueue& q)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queues[name] = q;
    }
    void addJob(const FakeJob& j)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(j);
    }
    void remove(const QByteArray& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queues.remove(name);
    }
    // The service goes away: connections close and new ones are refused.
    void stop()
    {
        if (m_listen < 0)
            return;
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_listen = -1;
        m_accept.join();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (http_t* h : m_open)
                shutdown(httpGetFd(h), SHUT_RDWR);
        }
        for (std::thread& t : m_clients)
            t.join();
        m_clients.clear();
    }

private:
    void acceptLoop()
    {
        for (;;) {
            http_t* h = httpAcceptConnection(m_listen, 1);
            if (!h)
                return;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open.push_back(h);
            m_clients.emplace_back([this, h] { serve(h); });
        }
    }

    void serve(http_t* h)
    {
        while (httpWait(h, 10000) && answer(h)) {
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open.erase(std::find(m_open.begin(), m_open.end(), h));
        httpClose(h);
    }

    bool answer(http_t* h)
    {
        char resource[HTTP_MAX_URI];
        const http_state_t st = httpReadRequest(h, resource, sizeof resource);
        if (st == HTTP_STATE_WAITING)
            return true;
        if (st != HTTP_STATE_POST)
            return false;
        http_status_t hs;
        while ((hs = httpUpdate(h)) == HTTP_STATUS_CONTINUE) {
        }
        if (hs != HTTP_STATUS_OK)
            return false;
        if (httpGetExpect(h) == HTTP_STATUS_CONTINUE && httpWriteResponse(h, HTTP_STATUS_CONTINUE) < 0)
            return false;
        ipp_t* req = ippNew();
        ipp_state_t is;
        while ((is = ippRead(h, req)) != IPP_STATE_DATA)
            if (is == IPP_STATE_ERROR) {
                ippDelete(req);
                return false;
            }
        ipp_t* resp = ippNewResponse(req);
        ippSetStatusCode(resp, IPP_STATUS_ERROR_NOT_FOUND);
        ipp_attribute_t* uri = ippFindAttribute(req, "printer-uri", IPP_TAG_URI);
        QByteArray name;
        if (uri) {
            char scheme[32], user[64], host[256], path[HTTP_MAX_URI];
            int port = 0;
            httpSeparateURI(HTTP_URI_CODING_ALL, ippGetString(uri, 0, nullptr), scheme, sizeof scheme, user,
                            sizeof user, host, sizeof host, &port, path, sizeof path);
            name = QByteArray(path).mid(int(qstrlen("/printers/")));
        }
        if (ippGetOperation(req) == IPP_OP_GET_JOBS && uri) {
            // which-jobs "not-completed" (the default) or "all", and first-job-id, as CUPS
            ipp_attribute_t* which = ippFindAttribute(req, "which-jobs", IPP_TAG_KEYWORD);
            const bool all = which && QByteArray(ippGetString(which, 0, nullptr)) == "all";
            ipp_attribute_t* first = ippFindAttribute(req, "first-job-id", IPP_TAG_INTEGER);
            const int from = first ? ippGetInteger(first, 0) : 0;
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queues.contains(name)) {
                ippSetStatusCode(resp, IPP_STATUS_OK);
                bool firstJob = true;
                for (const FakeJob& j : m_jobs) {
                    if (j.queue != name || j.id < from || (!all && j.state >= IPP_JSTATE_CANCELED))
                        continue;
                    if (!firstJob)
                        ippAddSeparator(resp);
                    firstJob = false;
                    ippAddInteger(resp, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", j.id);
                    ippAddString(resp, IPP_TAG_JOB, IPP_TAG_NAME, "job-name", nullptr, j.name.constData());
                    ippAddInteger(resp, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", j.state);
                    std::vector<const char*> rs;
                    for (const QByteArray& r : j.reasons)
                        rs.push_back(r.constData());
                    ippAddStrings(resp, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-state-reasons", int(rs.size()), nullptr,
                                  rs.data());
                }
            }
        }
        if (ippGetOperation(req) == IPP_OP_GET_PRINTER_ATTRIBUTES && uri) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queues.contains(name)) {
                const FakeQueue& q = m_queues[name];
                ippSetStatusCode(resp, IPP_STATUS_OK);
                ippAddInteger(resp, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", q.state);
                ippAddBoolean(resp, IPP_TAG_PRINTER, "printer-is-accepting-jobs", q.accepting);
                ippAddString(resp, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-state-message", nullptr, q.message.constData());
                std::vector<const char*> rs;
                for (const QByteArray& r : q.reasons)
                    rs.push_back(r.constData());
                ippAddStrings(resp, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", int(rs.size()), nullptr,
                              rs.data());
            }
        }
        ippDelete(req);
        httpClearFields(h);
        httpSetField(h, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
        httpSetLength(h, ippLength(resp));
        bool ok = httpWriteResponse(h, HTTP_STATUS_OK) >= 0;
        ippSetState(resp, IPP_STATE_IDLE);
        ok = ok && ippWrite(h, resp) == IPP_STATE_DATA;
        ippDelete(resp);
        return ok;
    }

    int m_listen = -1;
    int m_port = 0;
    std::thread m_accept;
    std::mutex m_mutex;
    QMap<QByteArray, FakeQueue> m_queues;
    std::vector<FakeJob> m_jobs;
    std::vector<http_t*> m_open;
    std::vector<std::thread> m_clients;
};

} // namespace

// The states a queue of the system's print service can be in when a print starts,
// each with the reason the operator needs: the one typed when the queue was paused or
// closed (cupsdisable -r / cupsreject -r), else the printer's own state in words.
TEST(PrintQueue, TheServiceSaysWhetherAndWhyAQueueDoesNotPrint)
{
    FakePrintService service;
    const int stopped = IPP_PSTATE_STOPPED, idle = IPP_PSTATE_IDLE;
    const struct {
        const char* name;
        FakeQueue queue;
        QueueState::Kind kind;
        const char* reason;
    } cases[] = {
        {"ready", {idle, true, "", {"none"}}, QueueState::Ready, ""},
        {"busy", {IPP_PSTATE_PROCESSING, true, "正在打印", {"none"}}, QueueState::Ready, ""},
        {"paused", {stopped, true, "卡纸", {"paused"}}, QueueState::Paused, "卡纸"},
        {"paused-plain", {stopped, true, "Paused", {"paused"}}, QueueState::Paused, ""},
        {"paused-jam", {stopped, true, "Paused", {"paused", "media-jam-error", "toner-low-warning"}},
         QueueState::Paused, "卡纸、墨粉不足"},
        // a network printer that cannot be found: the queue takes the job and its backend
        // keeps trying; the backend's English is told in words, so are the reasons
        {"unlocatable", {IPP_PSTATE_PROCESSING, true, "Unable to locate printer \"lp1.local\".", {"connecting-to-device"}},
         QueueState::Waiting, "找不到打印机、正在连接打印机"},
        {"jammed", {IPP_PSTATE_PROCESSING, true, "", {"media-jam-error"}}, QueueState::Waiting, "卡纸"},
        {"offline", {idle, true, "Printer is offline", {"offline-report"}}, QueueState::Waiting, "打印机离线"},
        // a warning still prints
        {"toner-low", {IPP_PSTATE_PROCESSING, true, "", {"toner-low-warning"}}, QueueState::Ready, ""},
        {"rejecting", {idle, false, "月底盘点，暂停打印", {"none"}}, QueueState::Rejecting, "月底盘点，暂停打印"},
        {"rejecting-plain", {idle, false, "Rejecting Jobs", {"none"}}, QueueState::Rejecting, ""},
        // closed and paused at once: nothing would be sent
        {"both", {stopped, false, "维修", {"paused"}}, QueueState::Rejecting, "维修"},
    };
    for (const auto& c : cases)
        service.set(c.name, c.queue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QueueState s = cupsQueueState(QString::fromUtf8(c.name));
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.reason, QString::fromUtf8(c.reason));
    }
    // an instance of a queue is the queue
    EXPECT_EQ(cupsQueueState(QStringLiteral("paused/小票")).kind, QueueState::Paused);

    // a queue removed after it was chosen
    service.remove("ready");
    EXPECT_EQ(cupsQueueState(QStringLiteral("ready")).kind, QueueState::Missing);
    // and the service stopped while the printer dialog was open
    service.stop();
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(cupsQueueState(QStringLiteral("paused")).kind, QueueState::Unreachable);
    EXPECT_LT(t.elapsed(), 10000);
}

// What became of a job just sent, and the copies of a document still waiting, as the
// service tells them: the queue a network printer cannot be reached from (its backend
// keeps retrying with no reason keyword, only its message), a paused queue, a job held,
// cancelled or aborted; then the service stopped.
TEST(PrintQueue, TheServiceSaysWhatBecameOfTheJobSent)
{
    FakePrintService service;
    const QByteArray slip = "销售单 XS20240105-0001";
    service.set("lp-gone", {IPP_PSTATE_PROCESSING, true, "The printer may not exist or is unavailable at this time.", {"none"}});
    service.set("paused", {IPP_PSTATE_STOPPED, true, "卡纸", {"paused"}});
    service.set("ready", {IPP_PSTATE_IDLE, true, "", {"none"}});
    // jobs sent before this print, some of the same slip
    service.addJob({1, "paused", slip, IPP_JSTATE_PENDING});
    service.addJob({2, "paused", "销售单 XS20240105-0002", IPP_JSTATE_PENDING});
    service.addJob({3, "ready", slip, IPP_JSTATE_COMPLETED, {"job-completed-successfully"}});
    service.addJob({4, "lp-gone", slip, IPP_JSTATE_PROCESSING, {"job-printing"}});

    // the unreachable device: the queue says it, with the backend's message in words
    const QueueState gone = cupsQueueState(QStringLiteral("lp-gone"), QString::fromUtf8(slip));
    EXPECT_EQ(gone.kind, QueueState::Waiting);
    EXPECT_EQ(gone.reason, QStringLiteral("打印机可能不存在或暂时无法使用"));
    EXPECT_EQ(gone.waitingCopies, 1);
    // copies still waiting: of this slip only, and a printed one is none
    EXPECT_EQ(cupsQueueState(QStringLiteral("paused"), QString::fromUtf8(slip)).waitingCopies, 1);
    EXPECT_EQ(cupsQueueState(QStringLiteral("ready"), QString::fromUtf8(slip)).waitingCopies, 0);
    EXPECT_EQ(cupsQueueState(QStringLiteral("paused")).waitingCopies, 0) << "a print without a name counts none";
    EXPECT_EQ(cupsLastJobId(QStringLiteral("paused")), 2);
    EXPECT_EQ(cupsLastJobId(QStringLiteral("ready")), 3);

    // the job this print sent, after the ones before it
    service.addJob({5, "paused", slip, IPP_JSTATE_PENDING});
    service.addJob({6, "lp-gone", slip, IPP_JSTATE_PROCESSING, {"job-printing"}});
    service.addJob({7, "ready", slip, IPP_JSTATE_HELD, {"job-hold-until-specified"}});
    service.addJob({8, "ready", "销售单 XS20240105-0003", IPP_JSTATE_CANCELED, {"job-canceled-by-user"}});
    service.addJob({9, "ready", "销售单 XS20240105-0004", IPP_JSTATE_ABORTED, {"document-format-error"}});
    service.addJob({10, "ready", "销售单 XS20240105-0005", IPP_JSTATE_PROCESSING, {"job-printing"}});
    service.addJob({11, "ready", "销售单 XS20240105-0006", IPP_JSTATE_COMPLETED, {"job-completed-successfully"}});
    const struct {
        const char* queue;
        const char* document;
        int after;
        JobState::Kind kind;
        const char* reason;
        bool unfinished;
    } cases[] = {
        {"paused", "销售单 XS20240105-0001", 2, JobState::Paused, "卡纸", false},
        {"lp-gone", "销售单 XS20240105-0001", 4, JobState::Waiting, "打印机可能不存在或暂时无法使用", false},
        {"ready", "销售单 XS20240105-0001", 3, JobState::Held, "打印任务被挂起，需要放行后才会打印", false},
        {"ready", "销售单 XS20240105-0003", 3, JobState::Refused, "打印任务已被取消", false},
        {"ready", "销售单 XS20240105-0004", 3, JobState::Refused, "打印机不支持这种文档格式", false},
        // on its way to a printer that takes it: nothing against it (yet)
        {"ready", "销售单 XS20240105-0005", 3, JobState::Printing, "", true},
        {"ready", "销售单 XS20240105-0006", 3, JobState::Printing, "", false},
        // no job since: nothing known against it
        {"ready", "销售单 XS20240105-0006", 11, JobState::Printing, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " " + c.document);
        const JobState j = cupsJobState(QString::fromUtf8(c.queue), QString::fromUtf8(c.document), c.after);
        EXPECT_EQ(j.kind, c.kind);
        EXPECT_EQ(j.reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(j.unfinished, c.unfinished);
    }
}

// With the print service stopped, or up without any printer, the printer dialog would
// offer only a PDF file and write it without a word: the operator hears it before any
// dialog, and the dialog opens only when a file is wanted.
TEST(PrintQueue, AStoppedServiceIsSaidBeforeThePrinterDialog)
{
    FakePrintService service;
    testing_support::ScriptedHooks hooks;
    int dialogs = 0;
    QTimer closer;
    closer.callOnTimeout([&dialogs] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            d->reject();
        }
    });
    closer.start(20);
    QPrinter printer;
    printer.setDocName(QStringLiteral("销售单 XS20240101001"));
    hooks.expectMessage("打印文档“销售单 XS20240101001”：\n"
                        "本机没有添加打印机，不能在打印机上打印！请先在本机的打印设置中添加打印机。\n\n是否打印到文件（PDF）？",
                        ui::Yes, true);
    EXPECT_FALSE(ui::RealHooks().printerDialog(nullptr, &printer));
    EXPECT_EQ(dialogs, 1);

    service.stop();
    const QString stopped =
        QStringLiteral("打印文档“销售单 XS20240101001”：\n"
                       "打印服务没有启动，不能在打印机上打印！请检查本机的打印服务是否已启动。\n\n是否打印到文件（PDF）？");
    hooks.expectMessage(stopped, ui::No, true);
    EXPECT_FALSE(ui::RealHooks().printerDialog(nullptr, &printer));
    EXPECT_EQ(dialogs, 1) << "no dialog without the service unless a file is wanted";
    hooks.expectMessage(stopped, ui::Yes, true);
    EXPECT_FALSE(ui::RealHooks().printerDialog(nullptr, &printer));
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(hooks.allDone());
}
