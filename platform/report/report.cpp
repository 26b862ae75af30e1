#include "platform/report/report.h"

#include "platform/db/dberror.h"
#include "platform/db/file_replace.h"
#include "platform/report/print_queue.h"
#include "platform/ui/hooks.h"
#include "platform/ui/print_service.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace report {

namespace {
WorkbookWriter& workbookWriterSlot()
{
    static WorkbookWriter w;
    return w;
}

// A text drawn in its cell: whole where it fits; a line a little too wide a size smaller;
// else over more lines where the cell is tall enough for them, the last line that fits ending in "…" when the text goes on past
// it. Clipped at the cell's edge, "金额:300.00" would read "金额:30", another figure.
void drawCellText(QPainter& p, const QRectF& cell, int align, bool wrap, const QString& text)
{
    const int flags = align | (wrap ? Qt::TextWordWrap : 0);
    const QFontMetricsF fm(p.font(), p.device());
    // a hair of rounding between measuring and drawing is no cut
    const double slack = fm.averageCharWidth() / 8;
    const QRectF need = fm.boundingRect(cell, flags, text);
    if (need.width() <= cell.width() + slack && need.height() <= cell.height() + slack) {
        p.drawText(cell, flags, text);
        return;
    }
    // A line a little too wide (a total with its caption) is drawn a size smaller, whole.
    if (!wrap && !text.contains(QLatin1Char('\n')) && need.height() <= cell.height() + slack &&
        need.width() * 0.75 <= cell.width()) {
        const QFont was = p.font();
        QFont smaller = was;
        smaller.setPointSizeF(was.pointSizeF() * (cell.width() / need.width()) * 0.98);
        p.setFont(smaller);
        p.drawText(cell, flags, text);
        p.setFont(was);
        return;
    }
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, p.font(), p.device());
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(cell.width());
        starts << line.textStart();
    }
    layout.endLayout();
    const double step = fm.lineSpacing();
    const int room = std::max(1, int((cell.height() + slack) / step));
    QStringList lines;
    for (int i = 0; i < starts.size() && i < room; ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1] : int(laid.size());
        lines << laid.mid(starts[i], end - starts[i]).trimmed();
    }
    if (starts.size() > room) {
        // the rest of the text after the last line's start, shortened visibly
        QString rest = laid.mid(starts[room - 1]).simplified();
        lines.last() = fm.elidedText(rest, Qt::ElideRight, cell.width());
    }
    const double height = step * lines.size();
    double y = cell.top();
    if (align & Qt::AlignBottom)
        y = cell.bottom() - height;
    else if (!(align & Qt::AlignTop))
        y = cell.top() + (cell.height() - height) / 2;
    const int across = align & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines) {
        p.drawText(QRectF(cell.left(), y, cell.width(), step), across | Qt::AlignVCenter, line);
        y += step;
    }
}
} // namespace

void setWorkbookWriter(WorkbookWriter writer)
{
    workbookWriterSlot() = std::move(writer);
}

Report::Report() = default;
Report::~Report() = default;

void Report::clear()
{
    m_tpl = Template();
    m_file.clear();
    m_error.clear();
    m_pages.clear();
    m_docNumber = nullptr;
    clearVariables();
}

QString Report::jobName() const
{
    // "[title]" and the like: the title is a variable's value in some templates
    QString title = m_tpl.title;
    for (auto it = m_vars.cbegin(); it != m_vars.cend(); ++it)
        title.replace(QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
    const QString number = m_docNumber ? m_docNumber().trimmed() : QString();
    return QStringList({title.trimmed(), number}).join(QLatin1Char(' ')).trimmed();
}

bool Report::loadFromFile(const QString& path)
{
    clear();
    m_file = path;
    try {
        setTemplate(loadTemplate(path));
        m_file = path;
        return true;
    } catch (const TemplateError& e) {
        m_error = e.message();
        return false;
    }
}

void Report::loadOrNew(const QString& path)
{
    if (QFileInfo::exists(path) && loadFromFile(path))
        return;
    const QString err = m_error;
    clear();
    Template t;
    t.pages.append(PageDef());
    setTemplate(t);
    m_file = path;
    m_error = err;
}

void Report::setTemplate(const Template& t)
{
    m_tpl = t;
    m_pages.clear();
    m_error.clear();
    m_vars.clear();
    m_varOrder.clear();
    for (const auto& v : t.variables)
        setVariable(v.name, v.value);
}

void Report::clearVariables()
{
    m_vars.clear();
    m_varOrder.clear();
}

void Report::setVariable(const QString& name, const QString& value)
{
    if (!m_vars.contains(name))
        m_varOrder.append(name);
    m_vars.insert(name, value);
}

QString Report::variable(const QString& name) const
{
    return m_vars.value(name);
}

bool Report::hasVariable(const QString& name) const
{
    return m_vars.contains(name);
}

QStringList Report::variableNames() const
{
    return m_varOrder;
}

void Report::setDataSet(const QString& name, db::DataSet* ds)
{
    if (ds)
        m_sets.insert(name, ds);
    else
        m_sets.remove(name);
}

db::DataSet* Report::dataSet(const QString& name) const
{
    return m_sets.value(name);
}

void Report::clearDataSets()
{
    m_sets.clear();
}

bool Report::ready()
{
    try {
        prepare();
        return true;
    } catch (const TemplateError& e) {
        ui::showMsg(e.message());
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    return false;
}

void Report::paintPage(QPainter& p, const PreparedPage& page, double dpi)
{
    const double k = dpi / 25.4;
    const double fontScale = dpi / p.device()->logicalDpiY();
    auto px = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setBrush(Qt::NoBrush);
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Text: {
            if (it.text.isEmpty())
                break;
            QFont f = it.font;
            f.setPointSizeF(it.font.pointSizeF() * fontScale);
            p.setFont(f);
            p.setPen(Qt::black);
            drawCellText(p, px(it.rect), it.align, it.wrap, it.text);
            break;
        }
        case PageItem::Line:
            p.setPen(QPen(Qt::black, std::max(1.0, it.penWidth * k)));
            p.drawLine(QPointF(it.rect.left() * k, it.rect.top() * k), QPointF(it.rect.right() * k, it.rect.bottom() * k));
            break;
        case PageItem::Rect:
            p.setPen(QPen(Qt::black, std::max(1.0, it.penWidth * k)));
            p.drawRect(px(it.rect));
            break;
        case PageItem::Image:
            p.drawImage(px(it.rect), it.image);
            break;
        case PageItem::Bars:
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            for (const QRectF& b : it.bars)
                p.drawRect(px(b.translated(it.rect.topLeft())));
            p.setBrush(Qt::NoBrush);
            break;
        }
    }
    p.restore();
}

QImage Report::pageImage(const PreparedPage& page, double dpi)
{
    const QSize size(int(page.size.width() / 25.4 * dpi + 0.5), int(page.size.height() / 25.4 * dpi + 0.5));
    QImage img(size, QImage::Format_RGB32);
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page, dpi);
    return img;
}

namespace {
QPageLayout layoutFor(const PreparedPage& pg)
{
    return QPageLayout(QPageSize(pg.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF());
}

// Paints the pages one after another on a paged device (PDF writer or printer).
// NotStarted when the device would not begin (no printer, a file it cannot write),
// NotFinished when it failed part way.
enum class Painted { Done, NotStarted, NotFinished };
Painted paintPages(QPagedPaintDevice& dev, const QList<PreparedPage>& pages, double dpi)
{
    if (!pages.isEmpty())
        dev.setPageLayout(layoutFor(pages.first()));
    QPainter p;
    if (!p.begin(&dev))
        return Painted::NotStarted;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            dev.setPageLayout(layoutFor(pages[i]));
            if (!dev.newPage()) {
                p.end();
                return Painted::NotFinished;
            }
        }
        Report::paintPage(p, pages[i], dpi);
    }
    return p.end() ? Painted::Done : Painted::NotFinished;
}

QString msgNoPrinter()
{
    return QStringLiteral("没有可用的打印机，不能打印！请先安装打印机或在打印设置中选择打印机。");
}

QString quotedName(const QPrinter& printer)
{
    // a print to a file (chosen in the printer dialog) is named by its file
    const QString name = printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
    return QStringLiteral("“") + name + QStringLiteral("”");
}

// Why a waiting copy has not printed, as a sentence of its own, when the queue says.
QString waitingWhy(const QueueState& q)
{
    if (q.kind == QueueState::Paused)
        return QStringLiteral("打印机已暂停") + (q.reason.isEmpty() ? QString() : QStringLiteral("（") + q.reason + QStringLiteral("）"))
               + QStringLiteral("。");
    if (q.kind == QueueState::Waiting)
        return QStringLiteral("打印机现在不能打印") + (q.reason.isEmpty() ? QString() : QStringLiteral("（") + q.reason + QStringLiteral("）"))
               + QStringLiteral("。");
    return QString();
}

// The service's reason on a line of its own, when it gave one.
QString withReason(const QString& text, const QString& reason)
{
    const QString why = reason.trimmed();
    return why.isEmpty() ? text : text + QStringLiteral("\n原因：") + why;
}

QString msgPaused()
{
    return QStringLiteral("已暂停，文档已在队列中等候，打印机恢复后才会打印出来！");
}

QString msgWaiting()
{
    return QStringLiteral("现在不能打印，文档已在队列中等候，打印机可以打印后才会打印出来，请不要重复打印！");
}

// Says what the service made of a job of `document` sent to the printer `quoted`;
// false when it will not print. It names the document first: a verdict that comes
// later comes while the operator does other work.
bool tellJob(const JobState& job, const QString& quoted, const QString& document, bool saved)
{
    QString text;
    bool printed = true;
    switch (job.kind) {
    case JobState::Printing:
        return true;
    case JobState::Refused:
        text = QStringLiteral("打印机") + quoted + QStringLiteral("没有接受打印任务，请检查打印机后重新打印！");
        printed = false;
        break;
    case JobState::Held:
        text = QStringLiteral("文档已送到打印机") + quoted + QStringLiteral("的队列，但还没有打印，请不要重复打印！");
        break;
    case JobState::Paused:
        text = QStringLiteral("打印机") + quoted + msgPaused();
        break;
    case JobState::Waiting:
        text = QStringLiteral("打印机") + quoted + msgWaiting();
        break;
    case JobState::Unanswered:
        // The pages went out; whether they print nobody can say now.
        text = QStringLiteral("打印服务没有响应，不知道文档在打印机") + quoted
               + QStringLiteral("上是否能打印出来，请检查本机的打印服务和打印机！");
        break;
    }
    ui::showMsg(ui::printNotice(document, withReason(text, job.reason), saved));
    return printed;
}
} // namespace

bool Report::exportPdf(const QString& file)
{
    if (!ready())
        return false;
    // Written beside the file and put in its place only when whole: a full disk or a
    // folder it may not write leaves an old file as it was.
    db::ReplacingFile out(file);
    if (out.open()) {
        QPdfWriter w(out.device());
        w.setResolution(600);
        w.setCreator(QStringLiteral("jxc"));
        w.setTitle(m_tpl.title);
        if (paintPages(w, m_pages, 600) != Painted::Done && !out.failed())
            out.fail(0);
    }
    if (out.commit())
        return true;
    ui::showMsg(out.failureText());
    return false;
}

bool Report::exportImages(const QString& base, const QString& format, int dpi)
{
    if (!ready())
        return false;
    // Every picture is written whole before any replaces a file of its name.
    std::vector<std::unique_ptr<db::ReplacingFile>> files;
    for (int i = 0; i < m_pages.size(); ++i) {
        auto& out = *files.emplace_back(
            std::make_unique<db::ReplacingFile>(base + QStringLiteral("_%1.").arg(i + 1) + format));
        if (out.open() && !pageImage(m_pages[i], dpi).save(out.device(), format.toLatin1().constData()))
            out.fail(0);
        if (!out.finish()) {
            ui::showMsg(out.failureText());
            return false;
        }
    }
    for (auto& out : files)
        if (!out->commit()) {
            ui::showMsg(out->failureText());
            return false;
        }
    return true;
}

bool printServiceResponds(const QString& document, bool saved)
{
    if (!printQueue().serviceHangs())
        return true;
    ui::showMsg(ui::printNotice(document, ui::msgPrintServiceHangs(), saved));
    return false;
}

bool Report::print(bool showDialog, QWidget* parent)
{
    if (!ready())
        return false;
    const QString document = jobName();
    if (!printServiceResponds(document, m_printingSaved))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(document);
    if (!m_pages.isEmpty())
        printer.setPageLayout(layoutFor(m_pages.first()));
    if (showDialog) {
        if (!ui::hooks().printerDialog(parent, &printer))
            return false;
    } else if (!ui::hooks().defaultPrinter(&printer)) {
        ui::showMsg(ui::printNotice(document, msgNoPrinter(), m_printingSaved));
        return false;
    }
    return printPrepared(printer);
}

bool Report::printSaved(bool showDialog, QWidget* parent)
{
    m_printingSaved = true;
    const bool printed = print(showDialog, parent);
    m_printingSaved = false;
    return printed;
}

bool Report::print(QPrinter& printer)
{
    if (!ready())
        return false;
    printer.setFullPage(true);
    if (printer.docName().isEmpty())
        printer.setDocName(jobName());
    return printPrepared(printer);
}

bool Report::printPrepared(QPrinter& printer)
{
    // Every notice names the document: the clerk may have printed several, or learns
    // only now that a document just saved did not print.
    const QString document = printer.docName();
    const bool saved = m_printingSaved;
    const auto notice = [&document, saved](const QString& text) {
        ui::showMsg(ui::printNotice(document, text, saved));
    };
    // Without any printer Qt falls back to writing PDF, to no file at all.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    if (toFile ? printer.outputFileName().isEmpty() : printer.printerName().isEmpty()) {
        notice(msgNoPrinter());
        return false;
    }
    // The printer by its name, what became of the print there, and the service's reason.
    const QString quoted = quotedName(printer);
    const QString thePrinter = QStringLiteral("打印机") + quoted;
    const auto tell = [&thePrinter, &notice](const QString& what, const QString& reason) {
        notice(withReason(thePrinter + what, reason));
    };
    const QueueState queue = printQueue().state(printer);
    switch (queue.kind) {
    case QueueState::Ready:
    case QueueState::Paused:
    case QueueState::Waiting:
        break;
    case QueueState::Rejecting:
        tell(QStringLiteral("拒绝接受打印任务，不能打印！"), queue.reason);
        return false;
    case QueueState::Missing:
        tell(QStringLiteral("已不存在，不能打印！请重新选择打印机。"), queue.reason);
        return false;
    case QueueState::Unreachable:
        notice(withReason(QStringLiteral("打印服务没有响应，不能在打印机") + quoted
                              + QStringLiteral("上打印！请检查本机的打印服务是否已启动。"),
                          queue.reason));
        return false;
    }
    // A copy of this document still waiting in the queue prints once the queue can
    // print: another one would print it twice then.
    if (queue.waitingCopies > 0 &&
        !ui::askYesNo(QStringLiteral("文档“") + document + QStringLiteral("”已在打印机") + quoted
                      + QStringLiteral("的队列中等候打印（%1份），还没有打印出来。").arg(queue.waitingCopies)
                      + waitingWhy(queue) + QStringLiteral("\n\n是否再打印一份？")))
        return false;
    if (!toFile && !printer.isValid()) {
        notice(thePrinter + QStringLiteral("不可用，不能打印！"));
        return false;
    }
    switch (paintPages(printer, m_pages, printer.resolution())) {
    case Painted::Done: {
        // The pages went out: ask the service what became of the job.
        const JobState job = printQueue().sentJob(printer);
        if (job.kind != JobState::Printing)
            return tellJob(job, quoted, document, saved);
        if (job.unfinished) {
            // Not judged yet: a printer that cannot be reached says so only some
            // seconds after the job starts. The job is followed until the service
            // judges it, and the operator told then; the pages are sent meanwhile.
            printQueue().followJob(printer, [quoted, document, saved](const JobState& verdict) {
                tellJob(verdict, quoted, document, saved);
            });
            return true;
        }
        // A job the service no longer lists (or a file): what the queue said before.
        // A paused queue keeps the job and prints it once the printer is resumed: the
        // document was sent, and printing it again would print it twice then. So does
        // a queue whose printer cannot be reached or cannot print now.
        if (queue.kind == QueueState::Paused)
            tell(msgPaused(), queue.reason);
        else if (queue.kind == QueueState::Waiting)
            tell(msgWaiting(), queue.reason);
        return true;
    }
    case Painted::NotStarted:
        notice(toFile ? QStringLiteral("无法写入文件：") + printer.outputFileName()
                      : thePrinter + QStringLiteral("无法开始打印，请检查打印机是否已连接并处于就绪状态！"));
        return false;
    case Painted::NotFinished:
        break;
    }
    notice(toFile ? QStringLiteral("无法写入文件：") + printer.outputFileName()
                  : thePrinter + QStringLiteral("没有完成打印，请检查打印机后重新打印！"));
    return false;
}

namespace {
// The column a text starting at `left` stands in: the last column starting at or
// before it (a text sits a little inside its cell); the first for texts left of all.
int columnAt(const QList<double>& starts, double left)
{
    int c = 0;
    for (int i = 0; i < starts.size(); ++i)
        if (starts[i] <= left + 0.01)
            c = i;
    return c;
}
} // namespace

bool Report::exportWorkbook(const QString& file)
{
    if (!ready())
        return false;
    if (!workbookWriterSlot()) {
        ui::showMsg(QStringLiteral("没有可用的工作簿导出"));
        return false;
    }
    // One row per line of text on the pages. Every text goes into the column of the
    // data band's object it stands under, so headings, data rows and the totals below
    // them keep their columns even where a line leaves cells empty. Without a data
    // band the left edges of the page's texts make the columns.
    WorkbookSheet sheet;
    for (const auto& pg : m_pages) {
        QList<double> starts;
        for (const auto& col : pg.columns)
            starts.append(col.first);
        if (sheet.columnWidths.isEmpty())
            for (const auto& col : pg.columns)
                sheet.columnWidths.append(col.second);
        if (starts.isEmpty()) {
            for (const auto& it : pg.items)
                if (it.kind == PageItem::Text && !it.text.isEmpty())
                    starts.append(it.rect.left());
            std::sort(starts.begin(), starts.end());
            starts.erase(std::unique(starts.begin(), starts.end(), [](double a, double b) { return std::abs(a - b) < 0.5; }),
                         starts.end());
        }
        QMap<int, QMap<int, WorkbookCell>> lines;
        for (const auto& it : pg.items) {
            if (it.kind != PageItem::Text || it.text.isEmpty())
                continue;
            WorkbookCell& cell = lines[qRound(it.rect.top() * 2)][columnAt(starts, it.rect.left())];
            if (!cell.text.isEmpty()) {
                // Two texts over one column: kept together as text.
                cell.text += QLatin1Char(' ') + it.text;
                cell.isNumber = false;
                cell.numberFormat.clear();
                continue;
            }
            cell.text = it.text;
            cell.isNumber = it.isNumber;
            cell.number = it.number;
            cell.numberFormat = it.numberFormat;
        }
        for (const auto& line : lines) {
            QList<WorkbookCell> row(line.lastKey() + 1);
            for (auto c = line.cbegin(); c != line.cend(); ++c)
                row[c.key()] = c.value();
            sheet.rows.append(row);
        }
    }
    if (!workbookWriterSlot()(file, sheet)) {
        ui::showMsg(QStringLiteral("无法写入文件：") + file);
        return false;
    }
    return true;
}

} // namespace report
