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

bool printServiceHangs()
{
    QElapsedTimer asked;
    asked.start();
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kAskMs, nullptr);
    if (!http)
        // Refused at once: nothing listens. Not let in within the whole wait: it hangs.
        return asked.elapsed() >= kAskMs * 9 / 10;
    const qint64 left = std::max<qint64>(100, kAskMs - asked.elapsed());
    httpSetTimeout(http, double(left) / 1000.0, nullptr, nullptr);
    bool responded = false;
    ipp_t* answer = askPrintService(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), &responded);
    httpClose(http);
    if (answer)
        ippDelete(answer);
    return !responded;
}

QString msgPrintServiceHangs()
{
    return QStringLiteral("打印服务没有响应，不能打印！请检查本机的打印服务是否已启动。");
}

QString printNotice(const QString& document, const QString& text)
{
    const QString name = document.trimmed();
    return name.isEmpty() ? text : QStringLiteral("打印文档“") + name + QStringLiteral("”：\n") + text;
}

} // namespace ui
