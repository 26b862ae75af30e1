/*
 * Turns report templates into XML and back. Loading goes from a file's bytes through a one-pass
 * parser that descends from the report element to its pages, bands and objects, checking each
 * number against limits taken from the page, and answers bad input with a TemplateError that
 * carries the line. Saving walks the same tree and leaves out many values that equal what the
 * parser assumes for an absent attribute, so defaults on the two sides must agree. Two name tables
 * serve both directions, and a failed save leaves the earlier file in place.
 */
#include "platform/report/template.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace report {

namespace {

// Ties each object kind to its XML element name. Both lookups search this table, so a new kind
// needs a row here: without one, readObject refuses its element and serializeTemplate gets an
// empty element name for it.
struct KindName { ReportObject::Kind kind; const char* name; };
const KindName kKinds[] = {
    {ReportObject::Text, "text"}, {ReportObject::Line, "line"}, {ReportObject::Frame, "frame"},
    {ReportObject::Picture, "picture"}, {ReportObject::Barcode, "barcode"},
};
// The same for bands, whose name stands in the type attribute. Changing a name here makes
// templates already saved with the old one fail to load.
struct TypeName { Band::Type type; const char* name; };
const TypeName kTypes[] = {
    {Band::ReportTitle, "reportTitle"}, {Band::PageHeader, "pageHeader"}, {Band::GroupHeader, "groupHeader"},
    {Band::MasterData, "masterData"}, {Band::GroupFooter, "groupFooter"}, {Band::Summary, "summary"},
    {Band::PageFooter, "pageFooter"},
};

// Reads one document, once, with a single forward cursor. Each method that reads an element starts
// with the cursor on its start tag and must leave it on its end tag; childElement depends on that
// to find the next sibling.
class Reader {
public:
    explicit Reader(const QByteArray& xml) : r(xml) {}

    Template read()
    {
        // The first element must be report; empty input ends here too, since nextElement finds
        // nothing.
        Template t;
        if (!nextElement() || r.name() != QLatin1String("report"))
            fail(QStringLiteral("不是报表模板（缺少 report 元素）"));
        t.title = r.attributes().value(QLatin1String("title")).toString();
        // An absent or empty font keeps the family a new Template starts with.
        const QString font = r.attributes().value(QLatin1String("font")).toString();
        if (!font.isEmpty())
            t.fontFamily = font;
        while (childElement()) {
            if (r.name() == QLatin1String("variables")) {
                // An unknown element is refused rather than skipped, so a misspelt one is reported
                // instead of vanishing at the next save. A variable must have a name but may lack
                // a value; repeated names are kept as separate entries, in file order.
                while (childElement()) {
                    if (r.name() != QLatin1String("variable"))
                        fail(QStringLiteral("variables 中不认识的元素 ") + r.name().toString());
                    Variable v;
                    v.name = requiredText(QStringLiteral("name"));
                    v.value = r.attributes().value(QLatin1String("value")).toString();
                    t.variables.append(v);
                    // Steps to the variable's end tag. Without it the next childElement would look
                    // inside this variable, find its end and stop the loop after the first one.
                    r.skipCurrentElement();
                }
            } else if (r.name() == QLatin1String("page")) {
                t.pages.append(readPage());
            } else {
                fail(QStringLiteral("不认识的元素 ") + r.name().toString());
            }
        }
        if (r.hasError())
            fail(r.errorString());
        if (t.pages.isEmpty())
            fail(QStringLiteral("模板中没有页面"));
        return t;
    }

private:
    // Size and margins come first because readBand and readObject take their limits from them.
    PageDef readPage()
    {
        PageDef p;
        p.width = number(QStringLiteral("width"), p.width, 20, 2000);
        p.height = number(QStringLiteral("height"), p.height, 20, 5000);
        p.left = number(QStringLiteral("left"), p.left, 0, 200);
        p.top = number(QStringLiteral("top"), p.top, 0, 200);
        p.right = number(QStringLiteral("right"), p.right, 0, 200);
        p.bottom = number(QStringLiteral("bottom"), p.bottom, 0, 200);
        // More than 5 mm must remain between the margins in both directions. With width 210, left
        // 100 and right 105, the sum 205 is not below 205, so the page is refused.
        if (p.left + p.right >= p.width - 5 || p.top + p.bottom >= p.height - 5)
            fail(QStringLiteral("页边距超过了页面大小"));
        while (childElement()) {
            if (r.name() != QLatin1String("band"))
                fail(QStringLiteral("page 中不认识的元素 ") + r.name().toString());
            p.bands.append(readBand(p));
        }
        return p;
    }

    Band readBand(const PageDef& p)
    {
        Band b;
        const QString type = requiredText(QStringLiteral("type"));
        if (!Band::typeFromName(type, b.type))
            fail(QStringLiteral("不认识的区域类型 ") + type);
        // A band may be as high as the space between the top and bottom margins: on a page 297
        // high with margins of 10 and 10, up to 277.
        b.height = number(QStringLiteral("height"), b.height, 0, p.height - p.top - p.bottom);
        b.dataSet = r.attributes().value(QLatin1String("dataset")).toString();
        b.condition = r.attributes().value(QLatin1String("condition")).toString();
        // Only a master data band must name its data set; the other types may leave it empty.
        if (b.type == Band::MasterData && b.dataSet.isEmpty())
            fail(QStringLiteral("数据区域没有指定数据集"));
        // Width between the side margins, the upper limit for both a column's width and the gap;
        // 210 with margins of 10 and 10 gives 190. The check in readPage keeps it above 5.
        const double body = p.width - p.left - p.right;
        b.columns = int(number(QStringLiteral("columns"), 1, 1, 50));
        // The cast cuts off the fraction, so comparing with the value as read finds one: "2.5"
        // becomes 2, differs from 2.5 and is refused, while "3" and "3.0" pass.
        if (b.columns != number(QStringLiteral("columns"), 1, 1, 50))
            fail(QStringLiteral("属性 columns 必须是整数"));
        b.columnWidth = number(QStringLiteral("column-width"), 0, 0, body);
        b.columnGap = number(QStringLiteral("column-gap"), 0, 0, body);
        while (childElement())
            b.objects.append(readObject(p));
        return b;
    }

    // The element's name decides the kind; the attributes are then read alike for every kind, and
    // the writer later keeps those that matter to it.
    ReportObject readObject(const PageDef& p)
    {
        ReportObject o;
        if (!ReportObject::kindFromName(r.name().toString(), o.kind))
            fail(QStringLiteral("不认识的对象 ") + r.name().toString());
        const auto a = r.attributes();
        o.name = a.value(QLatin1String("name")).toString();
        // Positions may be negative, down to one page width or height, while sizes start at 0.
        o.x = number(QStringLiteral("x"), 0, -p.width, p.width);
        o.y = number(QStringLiteral("y"), 0, -p.height, p.height);
        o.w = number(QStringLiteral("w"), o.w, 0, p.width);
        o.h = number(QStringLiteral("h"), o.h, 0, p.height);
        o.fontFamily = a.value(QLatin1String("font")).toString();
        o.fontSize = number(QStringLiteral("size"), o.fontSize, 1, 200);
        o.bold = flag(QStringLiteral("bold"), false);
        o.italic = flag(QStringLiteral("italic"), false);
        o.wrap = flag(QStringLiteral("wrap"), false);
        o.border = flag(QStringLiteral("border"), false);
        o.hideZero = flag(QStringLiteral("hide-zero"), false);
        o.showText = flag(QStringLiteral("show-text"), true);
        // Testing for presence keeps the default when align is absent, whereas align="" replaces
        // it with an empty string and is refused below.
        if (a.hasAttribute(QLatin1String("align")))
            o.align = a.value(QLatin1String("align")).toString();
        if (o.align != QLatin1String("left") && o.align != QLatin1String("center") && o.align != QLatin1String("right"))
            fail(QStringLiteral("不认识的对齐方式 ") + o.align);
        o.format = a.value(QLatin1String("format")).toString();
        o.lineWidth = number(QStringLiteral("line-width"), o.lineWidth, 0, 20);
        if (a.hasAttribute(QLatin1String("type")))
            o.barcodeType = a.value(QLatin1String("type")).toString();
        // A picture has no text content, so its file name is kept in the same field as a text's or
        // barcode's content.
        if (o.kind == ReportObject::Picture)
            o.text = a.value(QLatin1String("file")).toString();
        // This must come after the attributes: it moves the cursor to the end tag, where number()
        // and flag() would find none and return defaults. A nested element inside a text or
        // barcode is an error, caught by the check below.
        if (o.kind == ReportObject::Text || o.kind == ReportObject::Barcode)
            o.text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        else
            r.skipCurrentElement();
        if (r.hasError())
            fail(r.errorString());
        return o;
    }

    // Moves to the next start element; false at the end of the document.
    bool nextElement()
    {
        // A parse error also counts as the end, so broken XML ahead of the first element yields
        // false, which read() reports as not being a template.
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement())
                return true;
        }
        return false;
    }
    // Moves to the next child start element of the current element; false at its end.
    bool childElement()
    {
        // This is false both at the parent's end and on a parse error. The check tells them apart;
        // otherwise a file cut off halfway would load as a shorter template.
        const bool ok = r.readNextStartElement();
        if (r.hasError())
            fail(r.errorString());
        return ok;
    }

    // A missing attribute and an empty one are treated alike.
    QString requiredText(const QString& attr)
    {
        const QString v = r.attributes().value(attr).toString();
        if (v.isEmpty())
            fail(QStringLiteral("缺少属性 ") + attr);
        return v;
    }
    // Returns the default unchecked when the attribute is absent; a value present but unreadable
    // or out of range is refused, not clamped. Both limits are allowed, so a page width of 20
    // passes and 19.9 throws.
    double number(const QString& attr, double def, double lo, double hi)
    {
        const auto a = r.attributes();
        if (!a.hasAttribute(attr))
            return def;
        bool ok = false;
        const double v = a.value(attr).toDouble(&ok);
        // NaN would pass both comparisons with the limits, hence the isfinite test.
        if (!ok || !std::isfinite(v) || v < lo || v > hi)
            fail(QStringLiteral("属性 %1 的值 \"%2\" 无效").arg(attr, a.value(attr).toString()));
        return v;
    }
    // When present, "1" and "true" mean on and everything else means off, even where the default
    // is on: show-text="0" and show-text="no" both hide the text.
    bool flag(const QString& attr, bool def)
    {
        const auto a = r.attributes();
        if (!a.hasAttribute(attr))
            return def;
        const auto v = a.value(attr);
        return v == QLatin1String("1") || v == QLatin1String("true");
    }
    // Throws with the line the cursor has reached. Being noreturn, it lets callers use it as a
    // guard and carry on as if the check had passed.
    [[noreturn]] void fail(const QString& why)
    {
        throw TemplateError(QStringLiteral("第 %1 行：%2").arg(r.lineNumber()).arg(why));
    }

    QXmlStreamReader r;
};

QString num(double v)
{
    return QString::number(std::round(v * 100) / 100, 'g', 10);
}

} // namespace

QString ReportObject::kindName(Kind k)
{
    for (const auto& n : kKinds)
        if (n.kind == k)
            return QString::fromLatin1(n.name);
    return {};
}

// The match is case-sensitive, and k stays untouched when nothing matches.
bool ReportObject::kindFromName(const QString& s, Kind& k)
{
    for (const auto& n : kKinds)
        if (s == QLatin1String(n.name)) {
            k = n.kind;
            return true;
        }
    return false;
}

QString Band::typeName(Type t)
{
    for (const auto& n : kTypes)
        if (n.type == t)
            return QString::fromLatin1(n.name);
    return {};
}

bool Band::typeFromName(const QString& s, Type& t)
{
    for (const auto& n : kTypes)
        if (s == QLatin1String(n.name)) {
            t = n.type;
            return true;
        }
    return false;
}

// Names in order of first use, each once: bands on A, B and A give A, B. Bands without a data set
// are passed over.
QStringList Template::dataSetNames() const
{
    QStringList out;
    for (const auto& p : pages)
        for (const auto& b : p.bands)
            if (!b.dataSet.isEmpty() && !out.contains(b.dataSet))
                out.append(b.dataSet);
    return out;
}

Template parseTemplate(const QByteArray& xml)
{
    return Reader(xml).read();
}

// A missing file, an unreadable one and a malformed one give different messages; the last puts the
// path ahead of the parser's own text with its line number.
Template loadTemplate(const QString& path)
{
    QFile f(path);
    if (!f.exists())
        throw TemplateError(QStringLiteral("找不到报表模板文件：") + path);
    if (!f.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("无法读取报表模板文件：") + path);
    try {
        return parseTemplate(f.readAll());
    } catch (const TemplateError& e) {
        throw TemplateError(QStringLiteral("报表模板文件格式错误：") + path + QStringLiteral("\n") + e.message());
    }
}

// Attributes have to be written before an element's text or children, since the XML writer accepts
// them only while the start tag is open.
QByteArray serializeTemplate(const Template& t)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    if (!t.title.isEmpty())
        w.writeAttribute(QStringLiteral("title"), t.title);
    w.writeAttribute(QStringLiteral("font"), t.fontFamily);
    if (!t.variables.isEmpty()) {
        w.writeStartElement(QStringLiteral("variables"));
        for (const auto& v : t.variables) {
            w.writeStartElement(QStringLiteral("variable"));
            w.writeAttribute(QStringLiteral("name"), v.name);
            w.writeAttribute(QStringLiteral("value"), v.value);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    for (const auto& p : t.pages) {
        w.writeStartElement(QStringLiteral("page"));
        w.writeAttribute(QStringLiteral("width"), num(p.width));
        w.writeAttribute(QStringLiteral("height"), num(p.height));
        w.writeAttribute(QStringLiteral("left"), num(p.left));
        w.writeAttribute(QStringLiteral("top"), num(p.top));
        w.writeAttribute(QStringLiteral("right"), num(p.right));
        w.writeAttribute(QStringLiteral("bottom"), num(p.bottom));
        for (const auto& b : p.bands) {
            w.writeStartElement(QStringLiteral("band"));
            w.writeAttribute(QStringLiteral("type"), Band::typeName(b.type));
            w.writeAttribute(QStringLiteral("height"), num(b.height));
            if (!b.dataSet.isEmpty())
                w.writeAttribute(QStringLiteral("dataset"), b.dataSet);
            if (!b.condition.isEmpty())
                w.writeAttribute(QStringLiteral("condition"), b.condition);
            // Columns are stored for a master data band with at least two; otherwise the parser
            // falls back to one column and zero width and gap.
            if (b.type == Band::MasterData && b.columns > 1) {
                w.writeAttribute(QStringLiteral("columns"), QString::number(b.columns));
                if (b.columnWidth > 0)
                    w.writeAttribute(QStringLiteral("column-width"), num(b.columnWidth));
                if (b.columnGap > 0)
                    w.writeAttribute(QStringLiteral("column-gap"), num(b.columnGap));
            }
            for (const auto& o : b.objects) {
                w.writeStartElement(ReportObject::kindName(o.kind));
                if (!o.name.isEmpty())
                    w.writeAttribute(QStringLiteral("name"), o.name);
                w.writeAttribute(QStringLiteral("x"), num(o.x));
                w.writeAttribute(QStringLiteral("y"), num(o.y));
                w.writeAttribute(QStringLiteral("w"), num(o.w));
                w.writeAttribute(QStringLiteral("h"), num(o.h));
                // Font settings belong to the kinds that carry text. A barcode has them as well as
                // a text object.
                if (o.kind == ReportObject::Text || o.kind == ReportObject::Barcode) {
                    if (!o.fontFamily.isEmpty())
                        w.writeAttribute(QStringLiteral("font"), o.fontFamily);
                    w.writeAttribute(QStringLiteral("size"), num(o.fontSize));
                    if (o.bold)
                        w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
                    if (o.italic)
                        w.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
                }
                if (o.kind == ReportObject::Text) {
                    // Leaving out "left" works only while that is the alignment a new ReportObject
                    // starts with.
                    if (o.align != QLatin1String("left"))
                        w.writeAttribute(QStringLiteral("align"), o.align);
                    if (o.wrap)
                        w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("1"));
                    if (o.border)
                        w.writeAttribute(QStringLiteral("border"), QStringLiteral("1"));
                    if (!o.format.isEmpty())
                        w.writeAttribute(QStringLiteral("format"), o.format);
                    if (o.hideZero)
                        w.writeAttribute(QStringLiteral("hide-zero"), QStringLiteral("1"));
                }
                // A text's line width is stored only while it has a border; without one, it
                // returns to the default on the next load.
                if (o.kind == ReportObject::Line || o.kind == ReportObject::Frame || (o.kind == ReportObject::Text && o.border))
                    w.writeAttribute(QStringLiteral("line-width"), num(o.lineWidth));
                if (o.kind == ReportObject::Barcode) {
                    w.writeAttribute(QStringLiteral("type"), o.barcodeType);
                    // Written when off, unlike the other flags, because the parser takes an absent
                    // show-text as on.
                    if (!o.showText)
                        w.writeAttribute(QStringLiteral("show-text"), QStringLiteral("0"));
                }
                if (o.kind == ReportObject::Picture)
                    w.writeAttribute(QStringLiteral("file"), o.text);
                if (o.kind == ReportObject::Text || o.kind == ReportObject::Barcode)
                    w.writeCharacters(o.text);
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// QSaveFile writes to a temporary file and replaces the target at commit, so a failed open, write
// or commit throws with the previous template still intact. The commit must stay last in the
// condition.
void saveTemplate(const Template& t, const QString& path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(serializeTemplate(t)) < 0 || !f.commit())
        throw TemplateError(QStringLiteral("无法保存报表模板文件：") + path);
}

} // namespace report
