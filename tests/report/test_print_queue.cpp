// The print service's answers as the system's queue reads them, from a small IPP
// service in this process that stands where the system's would (libcups is pointed
// at it), so the queue states a shop meets are reproduced without a real spooler.
#include "platform/report/print_queue.h"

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
        if (ippGetOperation(req) == IPP_OP_GET_PRINTER_ATTRIBUTES && uri) {
            char scheme[32], user[64], host[256], path[HTTP_MAX_URI];
            int port = 0;
            httpSeparateURI(HTTP_URI_CODING_ALL, ippGetString(uri, 0, nullptr), scheme, sizeof scheme, user,
                            sizeof user, host, sizeof host, &port, path, sizeof path);
            const QByteArray name = QByteArray(path).mid(int(qstrlen("/printers/")));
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
