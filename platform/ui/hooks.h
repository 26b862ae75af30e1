#pragma once
#include <QString>
#include <memory>

class QDialog;
class QMessageBox;
class QWidget;
class QPrinter;

namespace ui {

enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
enum class Icon { Information, Question, Warning, Error };

struct MessageRequest {
    QString caption;
    QString text;
    Icon icon = Icon::Information;
    int buttons = Ok;
    // The Button a Return answers; 0 leaves the box's own (its first: OK, or Yes).
    int defaultButton = 0;
};

// Every message box, modal window, file or folder dialog, printer dialog and report
// preview of the program passes through one Hooks object. The program installs the
// real one; a test installs a script that answers each of them.
class Hooks {
public:
    virtual ~Hooks() = default;
    // Returns the Button pressed.
    virtual int message(const MessageRequest& req) = 0;
    // Shows a modal window; returns its QDialog result (Accepted / Rejected).
    virtual int execDialog(QDialog* dialog) = 0;
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // The save dialog, telling also which of the filter's types was chosen (its entry
    // as given, "PDF 文件 (*.pdf)"); `type` is left empty where that is not known.
    virtual QString saveFileNameAndType(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter, QString* type);
    // The printer dialog; false when the operator cancels.
    virtual bool printerDialog(QWidget* parent, QPrinter* printer) = 0;
    // The printer a print without the dialog goes to: the system's default printer.
    // False when the system has none.
    virtual bool defaultPrinter(QPrinter* printer);
    // A step the clerk waits for has begun (true) or ended (false): the program shows it
    // is working, a busy cursor over its windows until the step ends.
    virtual void working(bool on);
};

// The hooks in force (the real dialogs unless a test installed its own).
Hooks& hooks();
// Installs hooks; nullptr restores the real dialogs. The caller keeps ownership.
void setHooks(Hooks* h);

// The clerk sees the program working while one lives (a posting of thousands of lines
// takes seconds and paints nothing meanwhile). Scopes nest: the outermost tells the hooks.
class Working {
public:
    Working();
    ~Working();
    Working(const Working&) = delete;
    Working& operator=(const Working&) = delete;
};

// True when the system's print service answers (libcups' server in this thread).
// Without it the printer dialog offers only a PDF file.
bool printServiceAnswers();

// The real dialogs.
class RealHooks : public Hooks {
public:
    int message(const MessageRequest& req) override;
    int execDialog(QDialog* dialog) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    QString saveFileNameAndType(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                QString* type) override;
    bool printerDialog(QWidget* parent, QPrinter* printer) override;
};

// The program's message box for a request, over the active window, not yet shown
// (the real hooks show it modally; a test may show it while it types). It is at least
// as wide as its title bar needs for the whole caption: a short text alone would leave
// the caption cut to "系…".
QMessageBox* newMessageBox(const MessageRequest& req);
// The Button a box shown for `req` was answered with: the one clicked, or when it was
// closed another way the safest answer it offers.
int messageAnswer(const QMessageBox& box, const MessageRequest& req);

// --- the program's message boxes, with its own captions ---

// A refusal, notice or result: information icon, "系统提示", OK.
void showMsg(const QString& text, const QString& caption = QStringLiteral("系统提示"));
// A question: information icon, "信息提醒", Yes/No. True for Yes.
bool askYesNo(const QString& text, const QString& caption = QStringLiteral("信息提醒"));
// A question whose Yes deletes or overwrites data beyond undoing (a whole document, the
// business data, a year, a file): No is its default button, so a Return meant to go on
// keeps the data. True for Yes.
bool askDestroying(const QString& text, const QString& caption = QStringLiteral("信息提醒"));
// Yes/No/Cancel question ("信息提醒"); returns Yes, No or Cancel.
int askYesNoCancel(const QString& text, const QString& caption = QStringLiteral("信息提醒"));
// The generic error box: the error text, the application title, the error icon.
void showError(const QString& text);

// --- files the program writes ---

// The name a file of one kind is written under: the typed name with the extension of
// its own name (a dot in a folder is none) replaced by `suffix`, e.g. ".xlsx": "abc",
// "abc.txt" and "abc.xls" all give "abc.xlsx". Only a known file type's extension is
// replaced: "销售12.13" gives "销售12.13.xlsx".
QString fileNameWithSuffix(const QString& typed, const QString& suffix);
// True when `file` may be written: it does not exist yet, or the operator answers Yes
// to "文件 <name> 已存在，是否替换？". The real save dialog does not ask itself, so the
// question comes once, about the name really written.
bool mayReplaceFile(const QString& file);
// The save dialog for a file of one kind: the name typed given `suffix` and checked by
// mayReplaceFile. Empty when the dialog is cancelled or the replacement declined.
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix);

// Application title of the generic error box.
void setApplicationTitle(const QString& title);
QString applicationTitle();

} // namespace ui
