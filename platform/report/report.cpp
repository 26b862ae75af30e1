#include "platform/report/report.h"

#include "platform/db/dberror.h"
#include "platform/ui/hooks.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {
WorkbookWriter& workbookWriterSlot()
{
    static WorkbookWriter w;
    return w;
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
    clearVariables();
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
            p.drawText(px(it.rect), it.align | (it.wrap ? Qt::TextWordWrap : 0), it.text);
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
void paintPages(QPagedPaintDevice& dev, const QList<PreparedPage>& pages, double dpi)
{
    if (!pages.isEmpty())
        dev.setPageLayout(layoutFor(pages.first()));
    QPainter p(&dev);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            dev.setPageLayout(layoutFor(pages[i]));
            dev.newPage();
        }
        Report::paintPage(p, pages[i], dpi);
    }
}
} // namespace

bool Report::exportPdf(const QString& file)
{
    if (!ready())
        return false;
    QPdfWriter w(file);
    if (!QFileInfo(file).absoluteDir().exists()) {
        ui::showMsg(QStringLiteral("无法写入文件：") + file);
        return false;
    }
    w.setResolution(600);
    w.setCreator(QStringLiteral("jxc"));
    w.setTitle(m_tpl.title);
    paintPages(w, m_pages, 600);
    return QFileInfo(file).size() > 0;
}

bool Report::exportImages(const QString& base, const QString& format, int dpi)
{
    if (!ready())
        return false;
    for (int i = 0; i < m_pages.size(); ++i) {
        const QString file = base + QStringLiteral("_%1.").arg(i + 1) + format;
        if (!pageImage(m_pages[i], dpi).save(file, format.toLatin1().constData())) {
            ui::showMsg(QStringLiteral("无法写入文件：") + file);
            return false;
        }
    }
    return true;
}

bool Report::print(bool showDialog, QWidget* parent)
{
    if (!ready())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    if (!m_pages.isEmpty())
        printer.setPageLayout(layoutFor(m_pages.first()));
    if (showDialog && !ui::hooks().printerDialog(parent, &printer))
        return false;
    paintPages(printer, m_pages, printer.resolution());
    return true;
}

bool Report::exportWorkbook(const QString& file)
{
    if (!ready())
        return false;
    if (!workbookWriterSlot()) {
        ui::showMsg(QStringLiteral("没有可用的工作簿导出"));
        return false;
    }
    // Rows of text by their line on the page, left to right.
    QList<QStringList> rows;
    for (const auto& pg : m_pages) {
        QMap<int, QMap<int, QString>> lines;
        for (const auto& it : pg.items)
            if (it.kind == PageItem::Text && !it.text.isEmpty())
                lines[int(it.rect.top() * 2)][int(it.rect.left() * 10)] = it.text;
        for (const auto& line : lines)
            rows.append(line.values());
    }
    if (!workbookWriterSlot()(file, rows)) {
        ui::showMsg(QStringLiteral("无法写入文件：") + file);
        return false;
    }
    return true;
}

} // namespace report
