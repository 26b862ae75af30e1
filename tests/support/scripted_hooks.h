#pragma once
#include "platform/ui/hooks.h"

#include <QList>
#include <QStringList>
#include <functional>

class QDialog;

namespace testing_support {

// A script of what a window will ask: each expected message box, modal window,
// file dialog or printer dialog in order, with its answer. Anything not expected
// fails the running test. Every text shown is recorded.
class ScriptedHooks : public ui::Hooks {
public:
    ScriptedHooks();   // installs itself
    ~ScriptedHooks() override;   // restores the real dialogs; fails if expectations remain

    // A message box whose text contains `text` (exact when `exact`), answered with `button`.
    ScriptedHooks& expectMessage(const QString& text, int button = ui::Ok, bool exact = false);
    // The message expected last is shown for real, modal and active, while `keys` runs
    // (a scanner or a person typing into whatever then has the focus); then it is
    // answered with its button, unless a key already answered it.
    ScriptedHooks& whileShown(std::function<void()> keys);
    // Shorthands: a question answered Yes / No.
    ScriptedHooks& answerYes(const QString& text) { return expectMessage(text, ui::Yes); }
    ScriptedHooks& answerNo(const QString& text) { return expectMessage(text, ui::No); }
    // A modal window (matched by object name or class name) driven by `drive`,
    // which returns the dialog result.
    ScriptedHooks& expectDialog(const QString& name, std::function<int(QDialog*)> drive);
    // The next open/save/folder dialog returns `path` ("" = cancelled); a save dialog
    // that tells the type chosen tells `type` (a filter's entry, "PDF 文件 (*.pdf)").
    ScriptedHooks& expectFile(const QString& path, const QString& type = QString());
    // The next printer dialog is accepted or cancelled; accepted with a file name, the
    // printer writes that PDF file instead of going to a device.
    ScriptedHooks& expectPrinter(bool accept, const QString& pdfFile = QString());
    // The next printer dialog is accepted with a queue of the print service chosen.
    ScriptedHooks& expectPrinterQueue(const QString& queue);
    // What a print without the dialog finds as the system's default printer: by
    // default none; with a file name, a printer writing that PDF file (a file that
    // cannot be written is a printer that does not start).
    void setDefaultPrinter(const QString& pdfFile) { m_defaultPrinterPdf = pdfFile; }
    // ... or a queue of the print service.
    void setDefaultQueue(const QString& queue) { m_defaultQueue = queue; }

    // Plain notices (OK only) not in the script are answered OK instead of failing.
    void setAllowNotices(bool on) { m_allowNotices = on; }

    const QStringList& shown() const { return m_shown; }
    const QList<ui::MessageRequest>& messages() const { return m_messages; }
    bool allDone() const { return m_queue.isEmpty(); }
    QString lastMessage() const { return m_shown.isEmpty() ? QString() : m_shown.last(); }

    int message(const ui::MessageRequest& req) override;
    int execDialog(QDialog* dialog) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileNameAndType(QWidget*, const QString&, const QString&, const QString&, QString* type) override;
    QString existingDirectory(QWidget*, const QString&, const QString&) override;
    bool printerDialog(QWidget*, QPrinter*) override;
    bool defaultPrinter(QPrinter* printer) override;
    // The steps shown as working (ui::Working) so far, and whether one is under way.
    void working(bool on) override
    {
        if (on)
            ++m_workingShown;
        m_workingNow = on;
    }
    int workingShown() const { return m_workingShown; }
    bool workingNow() const { return m_workingNow; }

private:
    int m_workingShown = 0;
    bool m_workingNow = false;
    enum Kind { Message, Dialog, File, Printer };
    struct Step {
        Kind kind;
        QString text;
        bool exact = false;
        int button = ui::Ok;
        std::function<int(QDialog*)> drive;
        bool accept = true;
        QString queue;   // a printer dialog: the print service's queue chosen
        QString type;    // a save dialog: the file type chosen
        std::function<void()> whileShown;
    };
    int showWhileTyping(const ui::MessageRequest& req, const Step& s);
    bool take(Kind kind, const QString& what, Step& out);
    QString fileStep(const QString& caption, QString* type = nullptr);

    QList<Step> m_queue;
    QStringList m_shown;
    QList<ui::MessageRequest> m_messages;
    bool m_allowNotices = false;
    QString m_defaultPrinterPdf;
    QString m_defaultQueue;
};

} // namespace testing_support
