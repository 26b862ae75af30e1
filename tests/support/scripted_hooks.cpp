/*
 * Answers the program's message boxes and dialogs from a script instead of a person. The expect
 * calls append steps to one queue; each hook the program then calls takes the first step, which
 * must be of its own kind, and returns the answer stored there. A call that does not fit fails the
 * test but still gets an answer, so the program runs on. The object registers itself as the hooks,
 * so it must outlive the work it scripts; steps left at its end are failures too.
 */
#include "scripted_hooks.h"

#include "key_entry.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

static const char* kindName(int k)
{
    // The order must follow the Kind enum, whose value is the index: File is 2 and gives "file
    // dialog".
    static const char* names[] = {"message", "dialog", "file dialog", "printer dialog"};
    return names[k];
}

ScriptedHooks::ScriptedHooks() { ui::setHooks(this); }

ScriptedHooks::~ScriptedHooks()
{
    ui::setHooks(nullptr);
    for (const auto& s : m_queue)
        ADD_FAILURE() << "expected " << kindName(s.kind) << " never came: " << s.text.toStdString();
}

ScriptedHooks& ScriptedHooks::expectMessage(const QString& text, int button, bool exact)
{
    Step s{Message, text};
    s.exact = exact;
    s.button = button;
    m_queue.append(s);
    return *this;
}

ScriptedHooks& ScriptedHooks::whileShown(std::function<void()> keys)
{
    // The keys attach to the step queued last, so this has to follow expectMessage directly;
    // otherwise the test fails and the keys are dropped.
    if (m_queue.isEmpty() || m_queue.last().kind != Message)
        ADD_FAILURE() << "whileShown needs an expected message before it";
    else
        m_queue.last().whileShown = std::move(keys);
    return *this;
}

ScriptedHooks& ScriptedHooks::expectDialog(const QString& name, std::function<int(QDialog*)> drive)
{
    Step s{Dialog, name};
    s.drive = std::move(drive);
    m_queue.append(s);
    return *this;
}

ScriptedHooks& ScriptedHooks::expectFile(const QString& path, const QString& type)
{
    Step s{File, path};
    s.type = type;
    m_queue.append(s);
    return *this;
}

ScriptedHooks& ScriptedHooks::expectPrinter(bool accept, const QString& pdfFile)
{
    Step s{Printer, pdfFile};
    s.accept = accept;
    m_queue.append(s);
    return *this;
}

ScriptedHooks& ScriptedHooks::expectPrinterQueue(const QString& queue)
{
    Step s{Printer, QString()};
    s.queue = queue;
    m_queue.append(s);
    return *this;
}

bool ScriptedHooks::take(Kind kind, const QString& what, Step& out)
{
    // Only the kind is compared here. On a mismatch the queue stays as it is, so the awaited step
    // can still be met later. Wrong text is found by the callers after the step is taken, so that
    // step is used up.
    if (m_queue.isEmpty() || m_queue.first().kind != kind) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << ": " << what.toStdString()
                      << (m_queue.isEmpty() ? std::string(" (script empty)")
                                            : " (script expects " + std::string(kindName(m_queue.first().kind)) +
                                                  ": " + m_queue.first().text.toStdString() + ")");
        return false;
    }
    out = m_queue.takeFirst();
    return true;
}

int ScriptedHooks::message(const ui::MessageRequest& req)
{
    m_shown << req.text;
    m_messages << req;
    // An OK-only notice passes without using a step unless the first step is a message whose text
    // it contains. With "saved" next in the script, a notice "printed" is answered OK and "saved"
    // keeps waiting.
    if (m_allowNotices && req.buttons == ui::Ok &&
        (m_queue.isEmpty() || m_queue.first().kind != Message || !req.text.contains(m_queue.first().text)))
        return ui::Ok;
    Step s;
    // An unscripted question gets the most cautious button offered: Cancel before No before OK.
    if (!take(Message, req.text, s))
        return (req.buttons & ui::Cancel) ? ui::Cancel : (req.buttons & ui::No) ? ui::No : ui::Ok;
    bool match = s.exact ? req.text == s.text : req.text.contains(s.text);
    EXPECT_TRUE(match) << "message was: " << req.text.toStdString() << "\nexpected: " << s.text.toStdString();
    if (s.whileShown)
        return showWhileTyping(req, s);
    return s.button;
}

int ScriptedHooks::showWhileTyping(const ui::MessageRequest& req, const Step& s)
{
    // The keys may destroy this window; QPointer then turns null instead of dangling.
    QPointer<QWidget> under = QApplication::activeWindow();
    std::unique_ptr<QMessageBox> box(ui::newMessageBox(req));
    box->setWindowModality(Qt::ApplicationModal);
    showActive(box.get());
    s.whileShown();
    // The box is shown without its own event loop, so being hidden after the keys means one of
    // them answered it. This must be read before hide() below makes the two cases look alike.
    const bool answeredByKey = !box->isVisible();
    box->hide();
    // The window under the box is active again, as the window system makes it.
    if (under && under->isVisible())
        showActive(under);
    return answeredByKey ? ui::messageAnswer(*box, req) : s.button;
}

int ScriptedHooks::execDialog(QDialog* dialog)
{
    const QString name = dialog->objectName();
    const QString cls = QString::fromLatin1(dialog->metaObject()->className());
    Step s;
    if (!take(Dialog, cls + QStringLiteral(" / ") + name, s))
        return QDialog::Rejected;
    EXPECT_TRUE(s.text == name || s.text == cls)
        << "dialog was " << cls.toStdString() << " / " << name.toStdString() << ", expected " << s.text.toStdString();
    // The dialog is never executed: the drive function works on it directly and its return value
    // becomes the result. A step without one counts as cancelled.
    int r = s.drive ? s.drive(dialog) : QDialog::Rejected;
    dialog->setResult(r);
    dialog->hide();
    return r;
}

QString ScriptedHooks::fileStep(const QString& caption, QString* type)
{
    // The caption serves only the failure text and is not compared with the step. When no file
    // step is next, the result is an empty path, the same as a cancel, and type is left untouched.
    Step s;
    if (!take(File, caption, s))
        return {};
    if (type)
        *type = s.type;
    return s.text;
}

QString ScriptedHooks::openFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    return fileStep(caption);
}
QString ScriptedHooks::saveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    return fileStep(caption);
}
QString ScriptedHooks::saveFileNameAndType(QWidget*, const QString& caption, const QString&, const QString&,
                                           QString* type)
{
    return fileStep(caption, type);
}
QString ScriptedHooks::existingDirectory(QWidget*, const QString& caption, const QString&)
{
    return fileStep(caption);
}

bool ScriptedHooks::printerDialog(QWidget*, QPrinter* printer)
{
    Step s;
    if (!take(Printer, QStringLiteral("printer"), s))
        return false;
    if (s.accept && !s.text.isEmpty() && printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(s.text);
    }
    if (s.accept && !s.queue.isEmpty() && printer)
        printer->setPrinterName(s.queue);
    return s.accept;
}

bool ScriptedHooks::defaultPrinter(QPrinter* printer)
{
    // No step is used up here. A queue set by the test wins over a PDF file, and with neither
    // there is no default printer. A null printer still gets the yes or no answer.
    if (!m_defaultQueue.isEmpty()) {
        if (printer)
            printer->setPrinterName(m_defaultQueue);
        return true;
    }
    if (m_defaultPrinterPdf.isEmpty())
        return false;
    if (printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_defaultPrinterPdf);
    }
    return true;
}

} // namespace testing_support
