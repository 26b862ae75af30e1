// .xlsx workbooks: the zip container through minizip, the parts through Qt's
// XML stream reader.
#include "platform/db/dberror.h"
#include "platform/db/value.h"
#include "platform/excel/reader_parts.h"
#include "platform/excel/workbook.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <cctype>
#include <unzip.h>

namespace excel::detail {

namespace {

// No part of a sheet we can hold is larger; a bigger one is a damaged or crafted file.
constexpr qint64 kMaxPartSize = qint64(1) << 30;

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

    // The part's bytes; empty when it is missing. A damaged part is an error.
    QByteArray read(const QString& name)
    {
        QByteArray data;
        if (!has(name))
            return data;
        unz_file_info64 fi;
        if (unzGetCurrentFileInfo64(m_zip, &fi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw db::DbError(msgNotWorkbook(m_file));
        if (fi.uncompressed_size > quint64(kMaxPartSize))
            throw db::DbError(msgTooLarge(m_file));
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw db::DbError(msgNotWorkbook(m_file));
        data.reserve(qsizetype(fi.uncompressed_size));
        char buf[65536];
        for (;;) {
            int n = unzReadCurrentFile(m_zip, buf, sizeof buf);
            if (n < 0) {
                unzCloseCurrentFile(m_zip);
                throw db::DbError(msgNotWorkbook(m_file));
            }
            if (n == 0)
                break;
            if (data.size() + n > kMaxPartSize) {
                unzCloseCurrentFile(m_zip);
                throw db::DbError(msgTooLarge(m_file));
            }
            data.append(buf, n);
        }
        if (unzCloseCurrentFile(m_zip) != UNZ_OK)   // CRC mismatch
            throw db::DbError(msgNotWorkbook(m_file));
        return data;
    }

private:
    QString m_file;
    unzFile m_zip = nullptr;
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
    QXmlStreamReader x(zip.read(relsName));
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship")) {
            const auto a = x.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            rels.insert(a.value(QLatin1String("Id")).toString(),
                        {resolve(folderOf(part), a.value(QLatin1String("Target")).toString()),
                         a.value(QLatin1String("Type")).toString()});
        }
    }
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
QString readRichText(QXmlStreamReader& x)
{
    QString text;
    int depth = 1;
    int skip = 0;
    bool inT = false;
    while (depth > 0 && !x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (x.name() == QLatin1String("rPh") || x.name() == QLatin1String("phoneticPr"))
                ++skip;
            else if (x.name() == QLatin1String("t"))
                inT = true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (x.name() == QLatin1String("rPh") || x.name() == QLatin1String("phoneticPr"))
                --skip;
            else if (x.name() == QLatin1String("t"))
                inT = false;
            break;
        case QXmlStreamReader::Characters:
            if (inT && skip == 0)
                text += x.text();
            break;
        default:
            break;
        }
    }
    return decodeEscapes(text);
}

QStringList readSharedStrings(const QByteArray& data)
{
    QStringList sst;
    QXmlStreamReader x(data);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
            sst << readRichText(x);
    }
    return sst;
}

// Date kind of every cell style (the index a cell's s= attribute names).
std::vector<DateKind> readStyles(const QByteArray& data)
{
    QHash<int, DateKind> custom;
    std::vector<DateKind> xfs;
    QXmlStreamReader x(data);
    bool inCellXfs = false;
    while (!x.atEnd()) {
        auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("numFmt")) {
                const auto a = x.attributes();
                custom.insert(a.value(QLatin1String("numFmtId")).toInt(),
                              formatCodeKind(a.value(QLatin1String("formatCode")).toString()));
            } else if (x.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && x.name() == QLatin1String("xf")) {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                xfs.push_back(custom.contains(id) ? custom.value(id) : builtinFormatKind(id));
            }
        } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return xfs;
}

// "BC12" -> column 54, row 11 (0-based). False when it is no cell reference.
bool parseRef(QStringView ref, int& row, int& col)
{
    int i = 0;
    qint64 c = 0, r = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > kMaxCols)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit() || ref[i].unicode() >= 128)
            return false;
        r = r * 10 + (ref[i].unicode() - '0');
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

QString cellText(const QString& type, const QString& v, int style, const SheetContext& ctx)
{
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = v.trimmed().toInt(&ok);
        return ok && i >= 0 && i < ctx.sst.size() ? ctx.sst.at(i) : QString();
    }
    if (type == QLatin1String("inlineStr"))
        return v;   // decoded as it was read
    if (type == QLatin1String("str"))
        return decodeEscapes(v);
    if (type == QLatin1String("b"))
        return v.trimmed().isEmpty() ? QString()
                                     : (v.trimmed() == QLatin1String("0") ? QStringLiteral("False") : QStringLiteral("True"));
    if (type == QLatin1String("e"))
        return QString();
    if (type == QLatin1String("d")) {
        QString s = v.trimmed();
        s.replace(QLatin1Char('T'), QLatin1Char(' '));
        if (s.size() > 19)
            s.truncate(19);
        if (s.endsWith(QLatin1String(" 00:00:00")))
            s.chop(9);
        return s;
    }
    const QString s = v.trimmed();
    if (s.isEmpty())
        return QString();
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok)
        return s;
    if (style >= 0 && size_t(style) < ctx.styles.size() && ctx.styles[size_t(style)].any()) {
        const DateKind k = ctx.styles[size_t(style)];
        const QString t = serialToText(d, ctx.date1904, k.date, k.time);
        if (!t.isEmpty())
            return t;
    }
    return db::numberToText(d);
}

void readSheet(const QByteArray& data, const SheetContext& ctx, RawCells& out)
{
    QXmlStreamReader x(data);
    int row = -1;
    int col = -1;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok && r >= 1 && r <= kMaxRows ? r - 1 : row + 1;
            col = -1;
        } else if (x.name() == QLatin1String("c")) {
            const auto a = x.attributes();
            int r = row < 0 ? 0 : row, c = col + 1;
            const auto ref = a.value(QLatin1String("r"));
            if (!ref.isEmpty())
                parseRef(ref, r, c);
            row = r;
            col = c;
            const QString type = a.value(QLatin1String("t")).toString();
            bool ok = false;
            int style = a.value(QLatin1String("s")).toInt(&ok);
            if (!ok)
                style = 0;
            QString v;
            bool hasValue = false;
            // Read the cell's children: <v>, <is>, <f> (ignored).
            int depth = 1;
            while (depth > 0 && !x.atEnd()) {
                auto t = x.readNext();
                if (t == QXmlStreamReader::StartElement) {
                    if (x.name() == QLatin1String("v")) {
                        v = x.readElementText(QXmlStreamReader::SkipChildElements);
                        hasValue = true;
                    } else if (x.name() == QLatin1String("is")) {
                        v = readRichText(x);
                        hasValue = true;
                    } else {
                        ++depth;
                    }
                } else if (t == QXmlStreamReader::EndElement) {
                    --depth;
                }
            }
            if (!hasValue || row >= kMaxRows || col >= kMaxCols)
                continue;
            QString text = cellText(type, v, style, ctx);
            if (!text.isEmpty())
                out.push_back({row, col, std::move(text)});
        }
    }
    if (x.hasError())
        throw QXmlStreamReader::Error(x.error());
}

} // namespace

void readXlsx(const QString& file, RawCells& out)
{
    Zip zip(file);

    QString workbook = relOfType(readRels(zip, QString()), "/officeDocument");
    if (workbook.isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");
    const QByteArray wbData = zip.read(workbook);
    if (wbData.isEmpty())
        throw db::DbError(msgNotWorkbook(file));

    // First sheet in workbook order, and the date system.
    QString firstId;
    bool date1904 = false;
    {
        QXmlStreamReader x(wbData);
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (x.name() == QLatin1String("workbookPr")) {
                const auto v = x.attributes().value(QLatin1String("date1904"));
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (x.name() == QLatin1String("sheet")) {
                for (const auto& a : x.attributes())
                    if (a.name() == QLatin1String("id"))
                        firstId = a.value().toString();
                break;
            }
        }
        if (x.hasError() && firstId.isEmpty())
            throw db::DbError(msgNotWorkbook(file));
    }
    if (firstId.isEmpty())
        throw db::DbError(msgNotWorkbook(file));

    const auto rels = readRels(zip, workbook);
    const QString sheetPart = rels.value(firstId).target;
    if (sheetPart.isEmpty() || !zip.has(sheetPart))
        throw db::DbError(msgNotWorkbook(file));

    const QString sstPart = relOfType(rels, "/sharedStrings");
    const QString stylesPart = relOfType(rels, "/styles");
    const QStringList sst = sstPart.isEmpty() ? QStringList() : readSharedStrings(zip.read(sstPart));
    const std::vector<DateKind> styles = stylesPart.isEmpty() ? std::vector<DateKind>() : readStyles(zip.read(stylesPart));

    const QByteArray sheet = zip.read(sheetPart);
    try {
        readSheet(sheet, SheetContext{sst, styles, date1904}, out);
    } catch (QXmlStreamReader::Error) {
        throw db::DbError(msgNotWorkbook(file));
    }
}

} // namespace excel::detail
