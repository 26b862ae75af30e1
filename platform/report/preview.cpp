/*
 * Shows a prepared report one page at a time and lets the user print or export it. Page changes
 * and zooming both end in render, which draws the current page as an image into a label inside the
 * scroll area. Export asks for a name, settles its extension, has filesWritten list the files that
 * would result, asks about each one and only then calls exportTo. The form holds just a reference
 * to the report, which must outlive it; showPreview ensures this by running the dialog on its own
 * stack.
 */
#include "platform/report/preview.h"

#include "platform/report/report.h"
#include "platform/ui/hooks.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace report {

TF_Preview::TF_Preview(Report& report, QWidget* parent) : ui::BaseForm(parent), m_report(report)
{
    setObjectName(QStringLiteral("TF_Preview"));
    setWindowTitle(QStringLiteral("打印预览"));
    resize(900, 700);
    auto* bar = new QHBoxLayout;
    // slot is a member function pointer. The click handler copies it, because it runs long after
    // this constructor's locals are gone.
    auto button = [&](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("打印"), &TF_Preview::btnPrintClick);
    button(QStringLiteral("导出"), &TF_Preview::btnExportClick);
    button(QStringLiteral("首页"), &TF_Preview::btnFirstClick);
    button(QStringLiteral("上页"), &TF_Preview::btnPriorClick);
    button(QStringLiteral("下页"), &TF_Preview::btnNextClick);
    button(QStringLiteral("末页"), &TF_Preview::btnLastClick);
    m_zoomBox = new QComboBox(this);
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Index 2 is 100 %, matching the initial m_zoom. The box reports through activated, which
    // fires only on the user's choice, so setting the index in code starts no render.
    m_zoomBox->setCurrentIndex(2);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    bar->addWidget(m_zoomBox);
    m_status = new QLabel(this);
    bar->addWidget(m_status);
    bar->addStretch();
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new QLabel;
    // The scroll area takes ownership of the canvas but does not size it, so render has to.
    m_scroll->setWidget(m_canvas);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_scroll, 1);
    bindKey(Qt::Key_PageDown, [this] { btnNextClick(); });
    bindKey(Qt::Key_PageUp, [this] { btnPriorClick(); });
    // Must run before the width is measured below, as it gives the canvas its size.
    render();
    // Wide enough for the whole width of the page at 100 %, its right edge included (a
    // landscape list is wider than the usual opening size); the screen's free area
    // bounds it when it opens.
    const QMargins margins = lay->contentsMargins();
    const int wanted = m_canvas->width() + 2 * m_scroll->frameWidth() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll) + margins.left() +
                       margins.right() + 2;
    if (wanted > width())
        resize(wanted, height());
}

int TF_Preview::pageCount() const
{
    return int(m_report.pages().size());
}

// Out-of-range pages are pulled to the nearest end, so the buttons can pass m_page - 1 or + 1
// unchecked: with 3 pages, 5 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0
// for an empty report, since clamp needs low <= high.
void TF_Preview::gotoPage(int page)
{
    m_page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    render();
}

// The limits are wider than the box's choices, and a zoom set from code leaves the box as it was.
void TF_Preview::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    render();
}

void TF_Preview::render()
{
    m_status->setText(QStringLiteral("第 %1 页 / 共 %2 页").arg(pageCount() ? m_page + 1 : 0).arg(pageCount()));
    // Returns before the page list is indexed; with pages present, m_page must be a valid index,
    // which gotoPage sees to.
    if (pageCount() == 0) {
        m_canvas->clear();
        return;
    }
    // 96 dots per inch is 100 %, so a zoom of 1.5 draws the page at 144.
    const QImage img = Report::pageImage(m_report.pages()[m_page], 96 * m_zoom);
    m_canvas->setPixmap(QPixmap::fromImage(img));
    m_canvas->resize(img.size());
}

void TF_Preview::btnPrintClick()
{
    m_report.print(true, this);
}

namespace {
// The extensions written as one file, and those written as a picture a page.
const QStringList& wholeFileSuffixes()
{
    static const QStringList whole = {QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("xls"),
                                      QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("rtf")};
    return whole;
}

// Compares exactly, so callers lower-case the extension first.
bool isPictureSuffix(const QString& ext)
{
    return ext == QLatin1String("png") || ext == QLatin1String("jpg") || ext == QLatin1String("jpeg");
}

bool isExportSuffix(const QString& ext)
{
    return wholeFileSuffixes().contains(ext) || isPictureSuffix(ext);
}
} // namespace

void TF_Preview::btnExportClick()
{
    QString type;
    QString file = ui::hooks().saveFileNameAndType(this, QStringLiteral("导出"), QString(),
        QStringLiteral("PDF 文件 (*.pdf);;Excel 文件 (*.xlsx);;网页 (*.html);;RTF 文件 (*.rtf);;PNG 图片 (*.png);;JPEG 图片 (*.jpg)"),
        &type);
    if (file.isEmpty())
        return;
    // A name typed without one of the formats' extensions is written in the type
    // chosen in the dialog ("Excel 文件 (*.xlsx)": a workbook), by that extension.
    const QString typed = QFileInfo(file).suffix().toLower();
    // Skips the three characters "(*." and reads up to the bracket: "PNG 图片 (*.png)" gives "png".
    // Without that pattern chosen stays empty and the typed name decides.
    const int star = type.indexOf(QStringLiteral("(*."));
    const QString chosen = star < 0 ? QString() : type.mid(star + 3).section(QLatin1Char(')'), 0, 0).trimmed().toLower();
    // A known extension typed by the user wins over the chosen type. "report.v2" with the PDF type
    // becomes "report.v2.pdf", because "v2" is no export format.
    if (!isExportSuffix(typed) && isExportSuffix(chosen))
        file += QLatin1Char('.') + chosen;
    else if (typed == QLatin1String("xls"))   // a workbook is written as .xlsx, what it holds
        file = file.left(file.size() - 3) + QStringLiteral("xlsx");
    // Every file is asked about before any is written, so one refusal cancels the whole export.
    for (const QString& written : filesWritten(file))
        if (!ui::mayReplaceFile(written))
            return;
    exportTo(file);
}

// Must choose the same branches as exportTo, or the question would concern other files than those
// written.
QStringList TF_Preview::filesWritten(const QString& file) const
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (wholeFileSuffixes().contains(ext))
        return {file};
    if (isPictureSuffix(ext)) {
        // a picture a page, numbered
        const QString base = file.left(file.size() - ext.size() - 1);
        QStringList out;
        for (int i = 0; i < m_report.pages().size(); ++i)
            out << base + QStringLiteral("_%1.").arg(i + 1) + ext;
        return out;
    }
    return {file + QStringLiteral(".pdf")};
}

// Picks the format from the last extension, whatever its case. It asks nothing before replacing a
// file; that is left to btnExportClick.
bool TF_Preview::exportTo(const QString& file)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return m_report.exportPdf(file);
    if (ext == QLatin1String("xlsx") || ext == QLatin1String("xls"))
        return m_report.exportWorkbook(file);
    if (ext == QLatin1String("html") || ext == QLatin1String("htm"))
        return m_report.exportHtml(file);
    if (ext == QLatin1String("rtf"))
        return m_report.exportRtf(file);
    if (isPictureSuffix(ext)) {
        const QString base = file.left(file.size() - ext.size() - 1);
        return m_report.exportImages(base, ext);
    }
    return m_report.exportPdf(file + QStringLiteral(".pdf"));
}

// The result tells only that the preview was shown, not whether anything was printed or exported.
bool Report::showPreview(QWidget* parent)
{
    if (!ready())
        return false;
    TF_Preview dlg(*this, parent);
    dlg.showModal();
    return true;
}

} // namespace report
