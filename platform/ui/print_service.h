#pragma once
// The program's own short questions to the system's print service (libcups' server in
// this thread). Qt and libcups ask it with waits of a minute and more: a service that
// takes the connection and answers nothing (it hangs) would freeze the program that
// long. Whatever makes Qt ask it (a printer made, the printer dialog's print button, its
// choice of printer and 属性, the list of printers) is preceded by printServiceHangs().
#include <QString>
#include <cups/cups.h>

namespace ui {

// One question on a connection of the caller's (httpConnect2, httpSetTimeout): the
// service's answer, or null when none came within the connection's wait. Takes
// `request`. libcups' own cupsDoRequest first waits a whole second for a go-ahead the
// service never sends to a small request, then for the answer; this waits once.
// `responded` tells whether the service said anything at all (a refusal of the request
// too).
ipp_t* askPrintService(http_t* http, ipp_t* request, bool* responded = nullptr);

// The service takes the connection (or leaves it unanswered) but gives no answer within
// about a second. A service that is not running at all refuses the connection at once
// and is no hang: the print says so its own way.
bool printServiceHangs();

// The printers (queues) the service has: 0 when none, or when no service listens; -1 when
// it gave no answer within about a second (it hangs, as printServiceHangs()).
int printQueueCount();

// "打印服务没有响应，不能打印！…": said instead of a print when the service hangs.
QString msgPrintServiceHangs();

// A notice about the print of a document: "打印文档“<document>”：" before the text, so the
// clerk knows which document it is about; the text alone when the print has no name. A
// document printed as it was saved (print-on-save) is said to be saved, "（单据已保存）",
// so that a clerk told it did not print does not enter it again.
QString printNotice(const QString& document, const QString& text, bool saved = false);

} // namespace ui
