// .xlsx workbooks: the zip container through minizip, the parts through our own
// small XML reader.
#include "platform/db/dberror.h"
#include "platform/db/value.h"
#include "platform/excel/reader_parts.h"
#include "platform/excel/workbook.h"
#include "platform/excel/xml_scan.h"

#include <QFile>
#include <QByteArrayView>
#include <QHash>
#include <cctype>
#include <exception>
#include <unzip.h>

namespace excel::detail {

namespace {

// No part of a sheet we can hold is larger; a bigger one is a damaged or crafted file.
constexpr qint64 kMaxPartSize = qint64(256) << 20;
// No cell text or tag is longer (a cell holds at most 32,767 characters): a longer
// stretch without a tag is a crafted file, refused before the XML reader gathers it.
constexpr qint64 kMaxRunWithoutTag = qint64(4) << 20;
// Cell styles and number formats a workbook can hold.
constexpr qint64 kMaxStyles = 65536;

// Thrown while a part is read when the workbook goes past a bound.
struct SheetTooLarge {};

// One part of the container, inflated as the XML reader asks for it, so that
// memory follows what is kept rather than the size of the XML.
class Part {
public:
    explicit Part(unzFile zip) : m_zip(zip) {}
    ~Part()
    {
        if (!m_closed)
            unzCloseCurrentFile(m_zip);
    }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    bool tooLarge() const { return m_tooLarge; }
    bool damaged() const { return m_damaged; }

    qint64 read(char* data, qint64 maxSize)
    {
        if (m_tooLarge || m_damaged || m_closed)
            return m_closed && !m_tooLarge && !m_damaged ? 0 : -1;
        if (maxSize <= 0)
            return 0;
        const int n = unzReadCurrentFile(m_zip, data, unsigned(qMin<qint64>(maxSize, 1 << 20)));
        if (n < 0) {
            m_damaged = true;
            return -1;
        }
        if (n == 0) {
            m_closed = true;
            if (unzCloseCurrentFile(m_zip) != UNZ_OK) {   // CRC mismatch
                m_damaged = true;
                return -1;
            }
            return 0;
        }
        m_size += n;
        const QByteArrayView chunk(data, n);
        const qsizetype tag = chunk.lastIndexOf('<');
        m_run = tag < 0 ? m_run + n : n - tag - 1;
        if (m_size > kMaxPartSize || m_run > kMaxRunWithoutTag) {
            m_tooLarge = true;
            return -1;
        }
        return n;
    }

private:
    unzFile m_zip;
    qint64 m_size = 0;
    qint64 m_run = 0;
    bool m_closed = false;
    bool m_tooLarge = false;
    bool m_damaged = false;
};

class Zip {
public:
    explicit Zip(const QString& file) : m_file(file)
    {
        m_zip = unzOpen64(QFile::encodeName(file).constData());
        if (!m_zip)
            throw db::DbError(msgNotWorkbook(file));
    }
    ~Zip()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool has(const QString& name) { return unzLocateFile(m_zip, name.toUtf8().constData(), 2) == UNZ_OK; }

    // Reads the part through parse, which gets the XML reader on it (an empty reader
    // when the part is missing) and decides what an XML error means. A damaged part
    // and a part past the bounds are errors with the reader's messages.
    template <typename Parse>
    void read(const QString& name, Parse parse)
    {
        if (!has(name)) {
            XmlScan none;
            parse(none);
            return;
        }
        unz_file_info64 fi;
        if (unzGetCurrentFileInfo64(m_zip, &fi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw db::DbError(msgNotWorkbook(m_file));
        if (fi.uncompressed_size > quint64(kMaxPartSize))
            throw db::DbError(msgTooLarge(m_file));
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw db::DbError(msgNotWorkbook(m_file));
        Part part(m_zip);
        XmlScan x([&part](char* buf, qint64 max) { return part.read(buf, max); }, 2 * kMaxRunWithoutTag);
        std::exception_ptr failure;
        try {
            parse(x);
        } catch (SheetTooLarge) {
            throw db::DbError(msgTooLarge(m_file));
        } catch (...) {
            failure = std::current_exception();
        }
        // the rest of the part must still arrive whole and unaltered
        char buf[65536];
        while (!failure && part.read(buf, sizeof buf) > 0) {
        }
        if (part.tooLarge() || x.tooLarge())
            throw db::DbError(msgTooLarge(m_file));
        if (part.damaged())
            throw db::DbError(msgNotWorkbook(m_file));
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    QString m_file;
    unzFile m_zip = nullptr;
};

// Thrown by the parts that must be whole when their XML is not.
struct BadXml {};

// What has been kept so far, against the bounds.
struct Budget {
    qint64 cells = 0;
    qint64 chars = 0;
    void text(qsizetype n)
    {
        chars += n;
        if (chars > kMaxTextChars)
            throw SheetTooLarge();
    }
    void cell()
    {
        if (++cells > kMaxCells)
            throw SheetTooLarge();
    }
};

// Folder part of a part name ("xl/workbook.xml" -> "xl/").
QString folderOf(const QString& part)
{
    int i = part.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : part.left(i + 1);
}

// A relationship target resolved against the folder of its source part.
QString resolve(const QString& base, QString target)
{
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/')))
        parts = base.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".."))
            (void)(parts.isEmpty() ? void() : parts.removeLast());
        else if (p != QLatin1String("."))
            parts << p;
    }
    return parts.join(QLatin1Char('/'));
}

struct Rel {
    QString target;
    QString type;
};

// Relationships of a part: id -> target (resolved) and type.
QHash<QString, Rel> readRels(Zip& zip, const QString& part)
{
    QHash<QString, Rel> rels;
    const QString relsName = folderOf(part) + QStringLiteral("_rels/") + part.mid(folderOf(part).size()) +
                             QStringLiteral(".rels");
    zip.read(relsName, [&](XmlScan& x) {
        while (x.next() != XmlScan::Eof) {
            if (x.token() != XmlScan::Start || !x.is("Relationship"))
                continue;
            if (x.attr("TargetMode") == QLatin1String("External"))
                continue;
            if (rels.size() >= kMaxStyles)
                throw SheetTooLarge();
            rels.insert(x.attr("Id"), {resolve(folderOf(part), x.attr("Target")), x.attr("Type")});
        }
    });
    return rels;
}

QString relOfType(const QHash<QString, Rel>& rels, const char* suffix)
{
    for (const Rel& r : rels)
        if (r.type.endsWith(QLatin1String(suffix)))
            return r.target;
    return QString();
}

bool isHex4(QStringView s)
{
    for (QChar c : s)
        if (!isxdigit(c.unicode() < 128 ? int(c.unicode()) : 0))
            return false;
    return true;
}

// Workbook text escapes what XML cannot hold as "_xHHHH_" (a literal "_x" as "_x005F_").
QString decodeEscapes(const QString& s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('_') && i + 6 < s.size() && s.at(i + 1) == QLatin1Char('x') &&
            s.at(i + 6) == QLatin1Char('_') && isHex4(QStringView(s).mid(i + 2, 4))) {
            out += QChar(char16_t(s.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 6;
        } else {
            out += s.at(i);
        }
    }
    return out;
}

// Text of the current element and its runs (<t> inside <r>), leaving out phonetic
// guides (<rPh>). Ends on the element's end tag.
QString readRichText(XmlScan& x)
{
    QString text;
    int depth = 1;
    int skip = 0;
    bool inT = false;
    while (depth > 0) {
        switch (x.next()) {
        case XmlScan::Start:
            ++depth;
            if (x.is("rPh") || x.is("phoneticPr"))
                ++skip;
            else if (x.is("t"))
                inT = true;
            break;
        case XmlScan::End:
            --depth;
            if (x.is("rPh") || x.is("phoneticPr"))
                --skip;
            else if (x.is("t"))
                inT = false;
            break;
        case XmlScan::Text:
            if (inT && skip == 0) {
                x.appendText(text);
                if (text.size() > kMaxTextChars)
                    throw SheetTooLarge();
            }
            break;
        case XmlScan::Eof:
            return decodeEscapes(text);
        }
    }
    return decodeEscapes(text);
}

void readSharedStrings(XmlScan& x, QStringList& sst, Budget& budget)
{
    while (x.next() != XmlScan::Eof) {
        if (x.token() == XmlScan::Start && x.is("si")) {
            if (sst.size() >= kMaxCells)
                throw SheetTooLarge();
            sst << readRichText(x);
            budget.text(sst.last().size());
        }
    }
    if (x.hasError())
        throw BadXml();
}

// Date kind of every cell style (the index a cell's s= attribute names).
void readStyles(XmlScan& x, std::vector<DateKind>& xfs)
{
    QHash<int, DateKind> custom;
    bool inCellXfs = false;
    while (x.next() != XmlScan::Eof) {
        if (x.token() == XmlScan::Start) {
            if (x.is("numFmt")) {
                if (custom.size() >= kMaxStyles)
                    throw SheetTooLarge();
                custom.insert(x.rawAttr("numFmtId").toInt(), formatCodeKind(x.attr("formatCode")));
            } else if (x.is("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && x.is("xf")) {
                if (qint64(xfs.size()) >= kMaxStyles)
                    throw SheetTooLarge();
                const int id = x.rawAttr("numFmtId").toInt();
                xfs.push_back(custom.contains(id) ? custom.value(id) : builtinFormatKind(id));
            }
        } else if (x.token() == XmlScan::End && x.is("cellXfs")) {
            inCellXfs = false;
        }
    }
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "BC12" -> column 54, row 11 (0-based). False when it is no cell reference.
bool parseRef(QByteArrayView ref, int& row, int& col)
{
    qsizetype i = 0;
    qint64 c = 0, r = 0;
    while (i < ref.size() && isAsciiLetter(ref[i])) {
        c = c * 26 + ((ref[i] & ~0x20) - 'A' + 1);
        if (c > kMaxCols)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9')
            return false;
        r = r * 10 + (ref[i] - '0');
        if (r > kMaxRows)
            return false;
    }
    if (r < 1)
        return false;
    row = int(r - 1);
    col = int(c - 1);
    return true;
}

struct SheetContext {
    const QStringList& sst;
    const std::vector<DateKind>& styles;
    bool date1904;
};

// The text of a cell from its type (t=), its <v> as UTF-8, the text of its <is>
// and its style.
QString cellText(QByteArrayView type, QByteArrayView v, const QString& inlineText, int style, const SheetContext& ctx)
{
    if (type == "s") {
        bool ok = false;
        const int i = v.trimmed().toInt(&ok);
        return ok && i >= 0 && i < ctx.sst.size() ? ctx.sst.at(i) : QString();
    }
    if (type == "inlineStr")
        return inlineText;   // decoded as it was read (or the <v> when it came last)
    if (type == "e")
        return QString();
    const bool dated = style >= 0 && size_t(style) < ctx.styles.size() && ctx.styles[size_t(style)].any();
    if ((type.isEmpty() || type == "n") && !dated && numberPrintsAsWritten(v))
        return QString::fromLatin1(v);   // most cells of a sheet: no need to go through a double
    const QString text = QString::fromUtf8(v);
    if (type == "str")
        return decodeEscapes(text);
    if (type == "b")
        return text.trimmed().isEmpty() ? QString()
                                        : (text.trimmed() == QLatin1String("0") ? QStringLiteral("False") : QStringLiteral("True"));
    if (type == "d") {
        QString s = text.trimmed();
        s.replace(QLatin1Char('T'), QLatin1Char(' '));
        if (s.size() > 19)
            s.truncate(19);
        if (s.endsWith(QLatin1String(" 00:00:00")))
            s.chop(9);
        return s;
    }
    const QString s = text.trimmed();
    if (s.isEmpty())
        return QString();
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok)
        return s;
    if (dated) {
        const DateKind k = ctx.styles[size_t(style)];
        const QString t = serialToText(d, ctx.date1904, k.date, k.time);
        if (!t.isEmpty())
            return t;
    }
    return db::numberToText(d);
}

// The used range the sheet declares ("A1:F200"); 0 when it declares none or cannot be read.
qint64 declaredCells(QByteArrayView ref)
{
    const qsizetype colon = ref.indexOf(':');
    int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
    if (!parseRef(colon < 0 ? ref : ref.first(colon), r0, c0))
        return 0;
    if (colon < 0)
        return 1;
    if (!parseRef(ref.sliced(colon + 1), r1, c1))
        return 0;
    return (qint64(qAbs(r1 - r0)) + 1) * (qint64(qAbs(c1 - c0)) + 1);
}

void readSheet(XmlScan& x, const SheetContext& ctx, Budget& budget, RawCells& out)
{
    int row = -1;
    int col = -1;
    qint64 seen = 0;   // cell elements, with a value or not
    QByteArray scratch, typeBytes, v;
    QString inlineText;
    while (x.next() != XmlScan::Eof) {
        if (x.token() != XmlScan::Start)
            continue;
        if (x.is("dimension")) {
            if (declaredCells(x.attrBytes("ref", scratch)) > kMaxGridCells)
                throw SheetTooLarge();
        } else if (x.is("row")) {
            bool ok = false;
            const int r = x.attrBytes("r", scratch).toInt(&ok);
            row = ok && r >= 1 && r <= kMaxRows ? r - 1 : row + 1;
            col = -1;
        } else if (x.is("c")) {
            if (++seen > 2 * kMaxGridCells)
                throw SheetTooLarge();
            int r = row < 0 ? 0 : row, c = col + 1;
            const QByteArrayView ref = x.attrBytes("r", scratch);
            if (!ref.isEmpty())
                parseRef(ref, r, c);
            row = r;
            col = c;
            typeBytes = x.attrBytes("t", scratch).toByteArray();
            bool ok = false;
            int style = x.attrBytes("s", scratch).toInt(&ok);
            if (!ok)
                style = 0;
            v.clear();
            inlineText.clear();
            bool hasValue = false;
            bool hasFormula = false;
            // Read the cell's children: <v>, <is>, <f> (only noted).
            int depth = 1;
            while (depth > 0) {
                const XmlScan::Token t = x.next();
                if (t == XmlScan::Eof)
                    break;
                if (t == XmlScan::Start) {
                    if (x.is("v")) {
                        x.readElementTextUtf8(v);
                        inlineText = QString::fromUtf8(v);
                        hasValue = true;
                    } else if (x.is("is")) {
                        inlineText = readRichText(x);
                        v = inlineText.toUtf8();
                        hasValue = true;
                    } else {
                        hasFormula = hasFormula || x.is("f");
                        ++depth;
                    }
                } else if (t == XmlScan::End) {
                    --depth;
                }
            }
            if (row >= kMaxRows || col >= kMaxCols)
                continue;
            // Some writers leave an empty value element for a result they never worked
            // out (<f>..</f><v></v>): that is no result either. Only a text result may
            // be empty.
            if (hasValue && hasFormula && typeBytes != "str" && typeBytes != "inlineStr" &&
                QByteArrayView(v).trimmed().isEmpty())
                hasValue = false;
            if (!hasValue) {
                if (hasFormula) {   // a formula saved without its result
                    budget.cell();
                    out.push_back({row, col, QString(), true});
                }
                continue;
            }
            QString text = cellText(typeBytes, v, inlineText, style, ctx);
            if (text.isEmpty())
                continue;
            budget.cell();
            // a shared string is kept once, however many cells show it
            if (typeBytes != "s")
                budget.text(text.size());
            out.push_back({row, col, std::move(text)});
        }
    }
    if (x.hasError())
        throw BadXml();
}

} // namespace

bool numberPrintsAsWritten(QByteArrayView s)
{
    qsizetype i = s.startsWith('-') ? 1 : 0;
    const qsizetype int0 = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    const qsizetype intLen = i - int0;
    if (intLen == 0 || (intLen > 1 && s[int0] == '0'))
        return false;
    qsizetype fracLen = 0;
    if (i < s.size()) {
        if (s[i] != '.')
            return false;
        const qsizetype frac0 = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        fracLen = i - frac0;
        if (i != s.size() || fracLen == 0 || s.back() == '0')
            return false;
    }
    if (intLen == 1 && s[int0] == '0') {
        if (fracLen == 0)
            return int0 == 0;   // "0", but not "-0"
        qsizetype lead = 0;
        while (s[int0 + 2 + lead] == '0')
            ++lead;
        return lead <= 4 && fracLen - lead <= 15;
    }
    return intLen + fracLen <= 15;
}

void readXlsx(const QString& file, RawCells& out)
{
    Zip zip(file);

    QString workbook = relOfType(readRels(zip, QString()), "/officeDocument");
    if (workbook.isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");

    // First sheet in workbook order, and the date system.
    QString firstId;
    bool date1904 = false;
    zip.read(workbook, [&](XmlScan& x) {
        while (x.next() != XmlScan::Eof) {
            if (x.token() != XmlScan::Start)
                continue;
            if (x.is("workbookPr")) {
                const QByteArrayView v = x.rawAttr("date1904");
                date1904 = v == "1" || v == "true";
            } else if (x.is("sheet")) {
                firstId = x.attrByLocalName("id");
                break;
            }
        }
    });
    if (firstId.isEmpty())
        throw db::DbError(msgNotWorkbook(file));

    const auto rels = readRels(zip, workbook);
    const QString sheetPart = rels.value(firstId).target;
    if (sheetPart.isEmpty() || !zip.has(sheetPart))
        throw db::DbError(msgNotWorkbook(file));

    Budget budget;
    QStringList sst;
    std::vector<DateKind> styles;
    const QString sstPart = relOfType(rels, "/sharedStrings");
    const QString stylesPart = relOfType(rels, "/styles");
    try {
        if (!sstPart.isEmpty())
            zip.read(sstPart, [&](XmlScan& x) { readSharedStrings(x, sst, budget); });
        if (!stylesPart.isEmpty())
            zip.read(stylesPart, [&](XmlScan& x) { readStyles(x, styles); });
        zip.read(sheetPart, [&](XmlScan& x) { readSheet(x, SheetContext{sst, styles, date1904}, budget, out); });
    } catch (BadXml) {
        throw db::DbError(msgNotWorkbook(file));
    }
}

} // namespace excel::detail
