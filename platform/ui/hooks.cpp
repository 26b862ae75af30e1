#include "platform/ui/hooks.h"
#include "platform/ui/file_folders.h"
#include "platform/ui/print_service.h"
#include "platform/ui/qtchinese.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <cups/cups.h>
#include <memory>

namespace ui {

static RealHooks s_real;
static Hooks* s_current = nullptr;
static QString s_title = QStringLiteral("jxc");

Hooks& hooks() { return s_current ? *s_current : s_real; }
void setHooks(Hooks* h) { s_current = h; }
void setApplicationTitle(const QString& title) { s_title = title; }
QString applicationTitle() { return s_title; }

namespace {
struct ButtonText { int ours; QMessageBox::StandardButton qt; const char* text; };
const ButtonText kButtons[] = {{Yes, QMessageBox::Yes, "是(&Y)"}, {No, QMessageBox::No, "否(&N)"},
                               {Ok, QMessageBox::Ok, "确定"}, {Cancel, QMessageBox::Cancel, "取消"}};
// Besides its caption a title bar holds the window's icon and up to three buttons.
constexpr int kTitleBarExtras = 160;
} // namespace

QMessageBox* newMessageBox(const MessageRequest& req)
{
    auto* box = new QMessageBox(QApplication::activeWindow());
    box->setWindowTitle(req.caption);
    box->setText(req.text);
    switch (req.icon) {
    case Icon::Information: box->setIcon(QMessageBox::Information); break;
    case Icon::Question: box->setIcon(QMessageBox::Question); break;
    case Icon::Warning: box->setIcon(QMessageBox::Warning); break;
    case Icon::Error: box->setIcon(QMessageBox::Critical); break;
    }
    for (const ButtonText& b : kButtons) {
        if (req.buttons & b.ours) {
            box->addButton(b.qt);
            box->button(b.qt)->setText(QString::fromUtf8(b.text));
            if (req.defaultButton == b.ours)
                box->setDefaultButton(b.qt);
        }
    }
    // The box sizes itself to its text and buttons (a minimum width set on it is not
    // kept), so the caption's width goes in as a strut of its layout. Title bars often
    // use a larger or bold font: measure it so.
    QFont titleFont = box->font();
    titleFont.setBold(true);
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    const int need = QFontMetrics(titleFont).horizontalAdvance(req.caption) + kTitleBarExtras;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return box;
}

int messageAnswer(const QMessageBox& box, const MessageRequest& req)
{
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const ButtonText& b : kButtons)
        if (clicked == b.qt)
            return b.ours;
    // closed with Esc or the close box: the safest answer the box offers
    if (req.buttons & Cancel)
        return Cancel;
    if (req.buttons & No)
        return No;
    return Ok;
}

int RealHooks::message(const MessageRequest& req)
{
    std::unique_ptr<QMessageBox> box(newMessageBox(req));
    box->exec();
    return messageAnswer(*box, req);
}

int RealHooks::execDialog(QDialog* dialog) { return dialog->exec(); }

namespace {
// The file dialogs are made here rather than by QFileDialog's static functions, so
// their columns can be given the program's language.
QString runFileDialog(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                      QFileDialog::AcceptMode accept, QFileDialog::FileMode mode, QString* type = nullptr)
{
    // Qt's dialog opens first where the last one was (remembered in the user's
    // settings, or by Qt itself since the last dialog), then at `dir`: neither may be a
    // folder that does not list safely, or every later dialog would hang there.
    forgetUnsafeDialogFolders();
    QFileDialog dlg(parent, caption, safeDialogFolder(dir), filter);
    // Listing a folder reads no file: a kernel file read to guess its kind may block for good.
    dlg.setIconProvider(nameOnlyIconProvider());
    dlg.setAcceptMode(accept);
    dlg.setFileMode(mode);
    // the program asks itself, about the name it really writes (mayReplaceFile)
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (mode == QFileDialog::Directory)
        dlg.setOption(QFileDialog::ShowDirsOnly);
    useChineseFileColumns(dlg);
    fitFileDialog(dlg);
    const bool accepted = dlg.exec() == QDialog::Accepted;
    const QString chosen = accepted ? dlg.selectedFiles().value(0) : QString();
    if (type)
        *type = accepted ? dlg.selectedNameFilter() : QString();
    // The folder the dialog was left in is where the next one opens (Qt remembers it
    // as it closes): never one that does not list safely.
    if (!folderListsSafely(dlg.directory().absolutePath()))
        dlg.setDirectory(QDir::homePath());
    return chosen;
}
} // namespace

QString RealHooks::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString RealHooks::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString RealHooks::saveFileNameAndType(QWidget* parent, const QString& caption, const QString& dir,
                                       const QString& filter, QString* type)
{
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile, type);
}

QString Hooks::saveFileNameAndType(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                   QString* type)
{
    if (type)
        type->clear();
    return saveFileName(parent, caption, dir, filter);
}

QString RealHooks::existingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return runFileDialog(parent, caption, dir, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
}

bool Hooks::defaultPrinter(QPrinter* printer)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    if (printer)
        printer->setPrinterName(info.printerName());
    return true;
}

void Hooks::working(bool on)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

namespace {
int s_working = 0;
} // namespace

Working::Working()
{
    if (s_working++ == 0)
        hooks().working(true);
}

Working::~Working()
{
    if (--s_working == 0)
        hooks().working(false);
}

bool printServiceAnswers()
{
    // A connection is all it takes: the service listens, or nothing does. One that lets
    // nobody in within a second is no service to print on either.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 1000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

namespace {
// Qt's printer dialog, where each step that makes Qt ask the print service first asks
// whether it still answers: Qt asks it with waits of a minute, and a service that hung
// since the dialog opened would freeze the program that long. Those steps are the print
// button (Qt's accept asks for the printer chosen), another printer chosen in 名称 (Qt
// reads that printer's description) and 属性 (its options). A hung service is said and
// the step not taken: the printer shown stays, and the print button closes the dialog
// without printing. Printing to a PDF file asks the service nothing and stays usable.
class PrinterDialog : public QPrintDialog {
public:
    PrinterDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
    {
        // Qt's print widget connects its printer box and 属性 to its own slots; they are
        // connected again through the question here.
        m_printers = findChild<QComboBox*>(QStringLiteral("printers"));
        auto* properties = findChild<QPushButton*>(QStringLiteral("properties"));
        QObject* widget = m_printers ? ownerOf(m_printers, "_q_printerChanged(int)") : nullptr;
        if (widget && QObject::disconnect(m_printers, SIGNAL(currentIndexChanged(int)), widget,
                                          SLOT(_q_printerChanged(int)))) {
            m_shown = m_printers->currentIndex();
            connect(m_printers, &QComboBox::currentIndexChanged, this, [this, widget](int index) {
                if (!toFile(index) && serviceHangs()) {
                    const QSignalBlocker keep(m_printers);
                    m_printers->setCurrentIndex(m_shown);
                    return;
                }
                m_shown = index;
                QMetaObject::invokeMethod(widget, "_q_printerChanged", Q_ARG(int, index));
            });
        }
        if (widget && properties &&
            QObject::disconnect(properties, SIGNAL(clicked()), widget, SLOT(_q_btnPropertiesClicked()))) {
            connect(properties, &QPushButton::clicked, this, [this, widget] {
                if (!toFile(m_printers->currentIndex()) && serviceHangs())
                    return;
                QMetaObject::invokeMethod(widget, "_q_btnPropertiesClicked");
            });
        }
    }
    void accept() override
    {
        if (!toFile(m_printers ? m_printers->currentIndex() : -1) && serviceHangs()) {
            reject();
            return;
        }
        QPrintDialog::accept();
    }

private:
    // The widget that has the slot, the box or button itself or one around it.
    static QObject* ownerOf(QObject* child, const char* slot)
    {
        for (QObject* o = child; o; o = o->parent())
            if (o->metaObject()->indexOfSlot(slot) >= 0)
                return o;
        return nullptr;
    }
    // The box's entry that prints to a PDF file, not through the service.
    bool toFile(int index) const
    {
        return m_printers && index >= 0 &&
               m_printers->itemText(index) == QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
    }
    bool serviceHangs() const
    {
        if (!printServiceHangs())
            return false;
        showMsg(printNotice(printer()->docName(), msgPrintServiceHangs()));
        return true;
    }
    QComboBox* m_printers = nullptr;
    int m_shown = -1;
};
} // namespace

bool RealHooks::printerDialog(QWidget* parent, QPrinter* printer)
{
    // Without the print service, or without any printer on it, Qt's dialog offers only a
    // PDF file, filled in, and prints to it without a word: say so before it, and open it
    // only for a file.
    const QString toFile = QStringLiteral("\n\n是否打印到文件（PDF）？");
    const QString document = printer->docName();
    if (!printServiceAnswers()) {
        if (!askYesNo(printNotice(
                document, QStringLiteral("打印服务没有启动，不能在打印机上打印！请检查本机的打印服务是否已启动。") + toFile)))
            return false;
    } else {
        const int queues = printQueueCount();
        if (queues < 0) {
            showMsg(printNotice(document, msgPrintServiceHangs()));
            return false;
        }
        if (queues == 0 &&
            !askYesNo(printNotice(
                document, QStringLiteral("本机没有添加打印机，不能在打印机上打印！请先在本机的打印设置中添加打印机。") + toFile)))
            return false;
    }
    PrinterDialog dlg(printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

void showMsg(const QString& text, const QString& caption)
{
    hooks().message({caption, text, Icon::Information, Ok});
}

bool askYesNo(const QString& text, const QString& caption)
{
    return hooks().message({caption, text, Icon::Information, Yes | No}) == Yes;
}

bool askDestroying(const QString& text, const QString& caption)
{
    return hooks().message({caption, text, Icon::Information, Yes | No, No}) == Yes;
}

int askYesNoCancel(const QString& text, const QString& caption)
{
    return hooks().message({caption, text, Icon::Information, Yes | No | Cancel});
}

void showError(const QString& text)
{
    hooks().message({s_title, text, Icon::Error, Ok});
}

namespace {
// The extensions of the kinds of file a clerk types a name for: only these are taken as
// the typed name's extension. Any other dot ("销售12.13") is part of the name.
bool isKnownFileSuffix(const QString& ext)
{
    static const QStringList known = {QStringLiteral("xls"),  QStringLiteral("xlsx"), QStringLiteral("xlsm"),
                                      QStringLiteral("csv"),  QStringLiteral("txt"),  QStringLiteral("pdf"),
                                      QStringLiteral("htm"),  QStringLiteral("html"), QStringLiteral("rtf"),
                                      QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("xml"),
                                      QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("bmp"),  QStringLiteral("gif"),  QStringLiteral("mdb"),
                                      QStringLiteral("fr3")};
    return known.contains(ext, Qt::CaseInsensitive);
}
} // namespace

QString fileNameWithSuffix(const QString& typed, const QString& suffix)
{
    const int slash = typed.lastIndexOf(QLatin1Char('/'));
    QString stem = typed.mid(slash + 1);
    const int dot = stem.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && isKnownFileSuffix(stem.mid(dot + 1)))
        stem.truncate(dot);
    return typed.left(slash + 1) + stem + suffix;
}

bool mayReplaceFile(const QString& file)
{
    if (!QFileInfo::exists(file))
        return true;
    return askDestroying(QStringLiteral("文件 %1 已存在，是否替换？").arg(QFileInfo(file).fileName()));
}

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix)
{
    const QString typed = hooks().saveFileName(parent, caption, QString(), filter);
    if (typed.isEmpty())
        return QString();
    const QString file = fileNameWithSuffix(typed, suffix);
    return mayReplaceFile(file) ? file : QString();
}

} // namespace ui
