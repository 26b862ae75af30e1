#include "platform/ui/print_service.h"

#include <QElapsedTimer>

#include <algorithm>

namespace ui {

namespace {
constexpr int kAskMs = 1000;   // the whole question, its connection included
}

ipp_t* askPrintService(http_t* http, ipp_t* request, bool* responded)
{
    if (responded)
        *responded = false;
    ipp_t* answer = nullptr;
    httpClearFields(http);
    httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
    httpSetLength(http, ippLength(request));
    ippSetState(request, IPP_STATE_IDLE);
    ipp_state_t state = IPP_STATE_ERROR;
    if (httpPost(http, "/") == 0)
        while ((state = ippWrite(http, request)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
        }
    if (state == IPP_STATE_DATA) {
        // Each read gives up after the connection's one wait (no timeout callback).
        http_status_t status;
        while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
        }
        if (responded)
            *responded = status != HTTP_STATUS_ERROR;
        if (status == HTTP_STATUS_OK) {
            answer = ippNew();
            while ((state = ippRead(http, answer)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
            }
            if (state == IPP_STATE_ERROR) {
                ippDelete(answer);
                answer = nullptr;
            }
        } else if (status != HTTP_STATUS_ERROR) {
            httpFlush(http);
        }
    }
    ippDelete(request);
    return answer;
}

namespace {
enum class Asked { Answered, Refused, Hangs };

// One question within a second, its connection included: the answer (null when there
// is none) and whether the service took the connection and answered at all.
ipp_t* askWithinASecond(ipp_t* request, Asked* how)
{
    QElapsedTimer asked;
    asked.start();
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kAskMs, nullptr);
    if (!http) {
        // Refused at once: nothing listens. Not let in within the whole wait: it hangs.
        *how = asked.elapsed() >= kAskMs * 9 / 10 ? Asked::Hangs : Asked::Refused;
        ippDelete(request);
        return nullptr;
    }
    const qint64 left = std::max<qint64>(100, kAskMs - asked.elapsed());
    httpSetTimeout(http, double(left) / 1000.0, nullptr, nullptr);
    bool responded = false;
    ipp_t* answer = askPrintService(http, request, &responded);
    httpClose(http);
    *how = responded ? Asked::Answered : Asked::Hangs;
    return answer;
}
} // namespace

bool printServiceHangs()
{
    Asked how = Asked::Hangs;
    ippDelete(askWithinASecond(ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), &how));
    return how == Asked::Hangs;
}

int printQueueCount()
{
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    Asked how = Asked::Hangs;
    ipp_t* answer = askWithinASecond(request, &how);
    if (how != Asked::Answered) {
        ippDelete(answer);
        return how == Asked::Refused ? 0 : -1;
    }
    int count = 0;
    // No printer at all is answered "not found", with no printer in it.
    for (ipp_attribute_t* a = answer ? ippFirstAttribute(answer) : nullptr; a; a = ippNextAttribute(answer))
        if (ippGetGroupTag(a) == IPP_TAG_PRINTER && ippGetName(a) && qstrcmp(ippGetName(a), "printer-name") == 0)
            ++count;
    ippDelete(answer);
    return count;
}

QString msgPrintServiceHangs()
{
    return QStringLiteral("打印服务没有响应，不能打印！请检查本机的打印服务是否已启动。");
}

QString printNotice(const QString& document, const QString& text, bool saved)
{
    const QString name = document.trimmed();
    const QString was = saved ? QStringLiteral("（单据已保存）") : QString();
    if (name.isEmpty())
        return saved ? QStringLiteral("单据已保存。") + text : text;
    return QStringLiteral("打印文档“") + name + QStringLiteral("”") + was + QStringLiteral("：\n") + text;
}

} // namespace ui
