// HTML and RTF exports: each page's texts and rules kept at their places.
#include "platform/report/report.h"

#include "platform/db/file_replace.h"
#include "platform/ui/hooks.h"


namespace report {

namespace {

// Turns the prepared pages of a report into one HTML or RTF text and writes it to disk. Both
// exports check ready() first, then walk m_pages and their items, build the whole document in
// memory and hand its bytes to writeFile, so a report that is not ready leaves the file untouched.
// Rectangles and page sizes are in millimetres: HTML takes them as CSS lengths, RTF as twips.
// Texts keep absolute positions in both; HTML also draws lines and frames, while images and bars
// are left out of both.
QString mm(double v)
{
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

// A failure's message is shown here, so the exports only pass the false on.
bool writeFile(const QString& file, const QByteArray& bytes)
{
    QString why;
    if (db::replaceFileWith(file, bytes, &why))
        return true;
    ui::showMsg(why);
    return false;
}

// Only the horizontal flags count: centre is tested before right, and whatever has neither, such
// as justified text, becomes left.
QString alignCss(int align)
{
    if (align & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (align & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

// RTF text: ASCII as is (with its three specials escaped), everything else as \uN?.
QString rtfText(const QString& s)
{
    QString out;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\line ");
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(short(u));
    }
    return out;
}

int twips(double mmv)
{
    return int(mmv * 1440 / 25.4 + 0.5);
}

} // namespace

bool Report::exportHtml(const QString& file)
{
    if (!ready())
        return false;
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>")
       + m_tpl.title.toHtmlEscaped() + QStringLiteral("</title>\n<style>"
         ".page{position:relative;background:#fff;margin:8px auto;box-shadow:0 0 4px #888;overflow:hidden}"
         ".page div{position:absolute;overflow:hidden;white-space:nowrap}"
         "body{background:#ddd;font-family:'") + m_tpl.fontFamily.toHtmlEscaped() + QStringLiteral("',sans-serif}"
         "</style></head><body>\n");
    for (const auto& pg : m_pages) {
        h += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(pg.size.width()), mm(pg.size.height()));
        for (const auto& it : pg.items) {
            const QRectF r = it.rect;
            // Ends in a semicolon, so more declarations can follow it directly.
            const QString pos = QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
            switch (it.kind) {
            case PageItem::Text:
                if (it.text.isEmpty())
                    break;
                // One arg() call with all the strings fills the markers in a single pass, so a
                // "%1" inside the report's text stays as typed. The wrap declarations must come
                // after line-height, which they override; without wrap, a line as high as the box
                // centres the text vertically.
                h += QStringLiteral("<div style=\"%1line-height:%2;text-align:%3;font-size:%4pt;%5%6\">%7</div>\n")
                         .arg(pos, mm(r.height()), alignCss(it.align), QString::number(it.font.pointSizeF()),
                              it.font.bold() ? QStringLiteral("font-weight:bold;") : QString(),
                              it.wrap ? QStringLiteral("white-space:normal;line-height:normal;") : QString(),
                              it.text.toHtmlEscaped());
                break;
            case PageItem::Line:
                h += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:0;border-top:%4 solid #000\"></div>\n")
                         .arg(mm(r.left()), mm(r.top()), mm(std::max(r.width(), 0.0)), mm(it.penWidth));
                break;
            case PageItem::Rect:
                // border-box counts the border inside the width and height, so the frame does not
                // grow past its rectangle.
                h += QStringLiteral("<div style=\"%1box-sizing:border-box;border:%2 solid #000\"></div>\n").arg(pos, mm(it.penWidth));
                break;
            case PageItem::Image:
            case PageItem::Bars:
                break;
            }
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body></html>\n");
    return writeFile(file, h.toUtf8());
}

bool Report::exportRtf(const QString& file)
{
    if (!ready())
        return false;
    QString s = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 ")
              + rtfText(m_tpl.fontFamily) + QStringLiteral(";}}\n");
    for (int i = 0; i < m_pages.size(); ++i) {
        const PreparedPage& pg = m_pages[i];
        // The paper size is set once for the document, from the first page; later pages only start
        // with a break. Zero margins go with the page-relative positions below.
        if (i == 0)
            s += QStringLiteral("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n").arg(twips(pg.size.width())).arg(twips(pg.size.height()));
        else
            s += QStringLiteral("\\page\n");
        for (const auto& it : pg.items) {
            if (it.kind != PageItem::Text || it.text.isEmpty())
                continue;
            // Each text becomes a paragraph in its own frame, placed from the page's corner. The
            // minus in \absh makes the height exact, and \fs counts half points, so 10.5 pt is
            // written as 21.
            const QString q = (it.align & Qt::AlignHCenter) ? QStringLiteral("\\qc") : (it.align & Qt::AlignRight) ? QStringLiteral("\\qr") : QStringLiteral("\\ql");
            // The text goes in last and by concatenation, so a "%1" in it stays as typed.
            s += QStringLiteral("\\pard\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4%5\\f0\\fs%6%7 ")
                     .arg(twips(it.rect.left())).arg(twips(it.rect.top())).arg(twips(it.rect.width()))
                     .arg(twips(it.rect.height())).arg(q).arg(int(it.font.pointSizeF() * 2))
                     .arg(it.font.bold() ? QStringLiteral("\\b") : QString())
                 + rtfText(it.text) + (it.font.bold() ? QStringLiteral("\\b0") : QString()) + QStringLiteral("\\par\n");
        }
    }
    s += QStringLiteral("}\n");
    return writeFile(file, s.toLatin1());
}

} // namespace report
