#include "platform/report/print_queue.h"

#include <QPrinter>

#include <cups/cups.h>

namespace report {

namespace {
// The print service through libcups, the library Qt's own printing hands the pages to
// (in this thread, so its last status is the status of Qt's submission).
class CupsQueue : public PrintQueue {
public:
    QString refusal(const QPrinter& printer) override
    {
        m_known = false;
        if (printer.outputFormat() != QPrinter::NativeFormat)
            return QString();
        const QByteArray name = printer.printerName().toLocal8Bit();
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
        if (!dest)
            return QString();
        m_known = true;
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        QString why;
        if (accepting && QByteArray(accepting) == "false") {
            const char* msg = cupsGetOption("printer-state-message", dest->num_options, dest->options);
            why = msg && *msg ? QString::fromLocal8Bit(msg) : QStringLiteral(" ");
        }
        cupsFreeDests(1, dest);
        return why;
    }

    QString jobRefusal(const QPrinter&) override
    {
        // A file, or a printer the service does not know: no job went to it, and the
        // last status is still that of the question asked before.
        if (!m_known || cupsLastError() < IPP_STATUS_ERROR_BAD_REQUEST)
            return QString();
        const char* msg = cupsLastErrorString();
        return msg && *msg ? QString::fromLocal8Bit(msg) : QStringLiteral(" ");
    }

private:
    bool m_known = false;
};

CupsQueue s_cups;
PrintQueue* s_queue = nullptr;
} // namespace

PrintQueue& printQueue() { return s_queue ? *s_queue : s_cups; }
void setPrintQueue(PrintQueue* q) { s_queue = q; }

} // namespace report
