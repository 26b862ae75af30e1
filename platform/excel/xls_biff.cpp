#include "platform/excel/xls_biff.h"

#include "platform/db/value.h"

#include <QList>
#include <cstring>
#include <vector>

namespace excel::detail {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFEu;
constexpr quint32 kMaxRegular = 0xFFFFFFFAu;

quint16 u16(const QByteArray& b, qsizetype at)
{
    return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

// Follows a sector chain; false on a chain leaving the table or looping.
bool chain(quint32 start, const std::vector<quint32>& fat, std::vector<quint32>& out)
{
    out.clear();
    for (quint32 s = start; s != kEndOfChain;) {
        if (s >= fat.size() || out.size() >= fat.size())
            return false;
        out.push_back(s);
        s = fat[s];
    }
    return true;
}

// The bytes of a chain of sectors of the given size taken from src (sector n at
// base + n * size), cut to len.
bool gather(const QByteArray& src, qsizetype base, qsizetype size, const std::vector<quint32>& sectors,
            qint64 len, QByteArray& out)
{
    if (len < 0 || qint64(sectors.size()) * size < len)
        return false;
    out.clear();
    out.reserve(qsizetype(len));
    for (quint32 s : sectors) {
        if (out.size() >= len)
            break;
        const qint64 at = base + qint64(s) * size;
        const qint64 n = std::min<qint64>(size, len - out.size());
        if (at < 0 || at + n > src.size())
            return false;
        out.append(src.constData() + at, qsizetype(n));
    }
    return out.size() == len;
}

// Sector numbers read from a list of table sectors.
bool table(const QByteArray& file, qsizetype ssize, const std::vector<quint32>& sectors, std::vector<quint32>& out)
{
    for (quint32 s : sectors) {
        const qint64 at = qint64(s + 1) * ssize;
        if (s > kMaxRegular || at + ssize > file.size())
            return false;
        for (qsizetype i = 0; i < ssize; i += 4)
            out.push_back(u32(file, qsizetype(at) + i));
    }
    return true;
}

// One BIFF record: its type and its data, the data of following CONTINUE records
// not joined.
struct Record {
    quint16 type;
    QByteArray data;
};

// Records from at until the end of the substream (EOF) or the stream.
QList<Record> records(const QByteArray& s, qsizetype at, bool untilEof)
{
    QList<Record> out;
    while (at >= 0 && at + 4 <= s.size()) {
        const quint16 type = u16(s, at);
        const quint16 len = u16(s, at + 2);
        if (at + 4 + len > s.size())
            break;
        out.push_back({type, s.mid(at + 4, len)});
        at += 4 + len;
        if (untilEof && type == 0x000A)
            break;
    }
    return out;
}

// A BIFF8 unicode string: count of characters (8 or 16 bits as given), option flags,
// characters; rich-text and phonetic extras are skipped.
QString unicodeString(const QByteArray& d, qsizetype at, bool longCount)
{
    if (at + (longCount ? 3 : 2) > d.size())
        return {};
    const int cch = longCount ? u16(d, at) : uchar(d[at]);
    at += longCount ? 2 : 1;
    const uchar flags = uchar(d[at++]);
    if (flags & 0x08)
        at += 2;
    if (flags & 0x04)
        at += 4;
    if (flags & 0x01) {
        const qsizetype n = std::min<qsizetype>(cch, (d.size() - at) / 2);
        QString t(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            t[i] = QChar(u16(d, at + 2 * i));
        return t;
    }
    const qsizetype n = std::min<qsizetype>(cch, d.size() - at);
    QString t(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        t[i] = QChar(uchar(d[at + i]));
    return t;
}

// What the workbook globals say: the first sheet's position, the date system and
// the number format of each XF.
struct Globals {
    qsizetype firstSheet = -1;
    bool date1904 = false;
    QMap<int, QString> formats;   // custom number formats by id
    std::vector<int> xfFormat;     // number format id of each XF
};

bool globals(const QByteArray& stream, Globals& g)
{
    const QList<Record> recs = records(stream, 0, true);
    if (recs.isEmpty() || recs.first().type != 0x0809)
        return false;
    for (const Record& r : recs) {
        if (r.type == 0x0085 && g.firstSheet < 0 && r.data.size() >= 6) {
            if (uchar(r.data[5]) == 0)   // a worksheet, not a chart or macro sheet
                g.firstSheet = qsizetype(u32(r.data, 0));
        } else if (r.type == 0x0022 && r.data.size() >= 2) {
            g.date1904 = u16(r.data, 0) == 1;
        } else if (r.type == 0x041E && r.data.size() >= 5) {
            g.formats.insert(u16(r.data, 0), unicodeString(r.data, 2, true));
        } else if (r.type == 0x00E0 && r.data.size() >= 4) {
            g.xfFormat.push_back(u16(r.data, 2));
        }
    }
    return g.firstSheet >= 0 && g.firstSheet < stream.size();
}

DateKind xfDateKind(const Globals& g, int xf)
{
    if (xf < 0 || size_t(xf) >= g.xfFormat.size())
        return {};
    const int id = g.xfFormat[size_t(xf)];
    return g.formats.contains(id) ? formatCodeKind(g.formats.value(id)) : builtinFormatKind(id);
}

} // namespace

bool xlsWorkbookStream(const QByteArray& file, QByteArray& stream)
{
    if (file.size() < 512 || !file.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return false;
    const int shift = u16(file, 0x1E);
    const int miniShift = u16(file, 0x20);
    if ((shift != 9 && shift != 12) || miniShift != 6)
        return false;
    const qsizetype ssize = qsizetype(1) << shift;
    const quint32 nfat = u32(file, 0x2C);
    const quint32 dirStart = u32(file, 0x30);
    const quint32 cutoff = u32(file, 0x38);
    const quint32 miniFatStart = u32(file, 0x3C);
    quint32 difatNext = u32(file, 0x44);
    const qint64 sectorsInFile = file.size() / ssize;
    if (qint64(nfat) > sectorsInFile)
        return false;

    // The sectors of the allocation table: 109 in the header, more in DIFAT sectors.
    std::vector<quint32> fatSectors;
    for (int i = 0; i < 109 && fatSectors.size() < nfat; ++i)
        fatSectors.push_back(u32(file, 0x4C + 4 * i));
    for (qint64 guard = 0; fatSectors.size() < nfat && difatNext <= kMaxRegular; ++guard) {
        const qint64 at = qint64(difatNext + 1) * ssize;
        if (guard > sectorsInFile || at + ssize > file.size())
            return false;
        for (qsizetype i = 0; i + 4 < ssize && fatSectors.size() < nfat; i += 4)
            fatSectors.push_back(u32(file, qsizetype(at) + i));
        difatNext = u32(file, qsizetype(at + ssize - 4));
    }
    std::vector<quint32> fat;
    if (!table(file, ssize, fatSectors, fat))
        return false;

    std::vector<quint32> sectors;
    QByteArray dir;
    if (!chain(dirStart, fat, sectors) || !gather(file, ssize, ssize, sectors, qint64(sectors.size()) * ssize, dir))
        return false;
    qint64 rootStart = -1, rootSize = 0, wbStart = -1, wbSize = 0;
    for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
        const int nameBytes = u16(dir, e + 0x40);
        const int type = uchar(dir[e + 0x42]);
        QString name;
        for (int i = 0; i + 2 < nameBytes && i < 64; i += 2)
            name += QChar(u16(dir, e + i));
        const quint32 start = u32(dir, e + 0x74);
        const quint32 size = u32(dir, e + 0x78);
        if (type == 5 && rootStart < 0) {
            rootStart = start;
            rootSize = size;
        } else if (type == 2 && (name == QLatin1String("Workbook") || name == QLatin1String("Book")) && wbStart < 0) {
            wbStart = start;
            wbSize = size;
        }
    }
    if (wbStart < 0 || wbSize <= 0 || wbSize > file.size())
        return false;
    if (quint64(wbSize) >= cutoff) {
        return chain(quint32(wbStart), fat, sectors) && gather(file, ssize, ssize, sectors, wbSize, stream);
    }
    // A small stream lives in 64-byte sectors of the root entry's mini stream.
    std::vector<quint32> miniFat;
    QByteArray mini;
    if (rootStart < 0 || rootSize > file.size() || !chain(miniFatStart, fat, sectors) ||
        !table(file, ssize, sectors, miniFat) || !chain(quint32(rootStart), fat, sectors) ||
        !gather(file, ssize, ssize, sectors, rootSize, mini))
        return false;
    return chain(quint32(wbStart), miniFat, sectors) && gather(mini, 0, 64, sectors, wbSize, stream);
}

bool xlsFormulaCells(const QByteArray& stream, RawCells& out)
{
    Globals g;
    if (!globals(stream, g))
        return false;
    const QList<Record> recs = records(stream, g.firstSheet, true);
    for (qsizetype i = 0; i < recs.size(); ++i) {
        const Record& r = recs[i];
        if (r.type != 0x0006 || r.data.size() < 14)
            continue;
        const int row = u16(r.data, 0);
        const int col = u16(r.data, 2);
        const int xf = u16(r.data, 4);
        const QByteArray v = r.data.mid(6, 8);
        QString text;
        if (uchar(v[6]) == 0xFF && uchar(v[7]) == 0xFF) {
            switch (uchar(v[0])) {
            case 0:   // text, in the STRING record that follows
                for (qsizetype k = i + 1; k < recs.size() && k <= i + 2; ++k)
                    if (recs[k].type == 0x0207) {
                        text = unicodeString(recs[k].data, 0, true);
                        break;
                    }
                break;
            case 1:
                text = uchar(v[2]) ? QStringLiteral("True") : QStringLiteral("False");
                break;
            default:   // an error or an empty result
                break;
            }
        } else {
            double d;
            std::memcpy(&d, v.constData(), 8);
            const DateKind k = xfDateKind(g, xf);
            text = k.any() ? serialToText(d, g.date1904, k.date, k.time) : db::numberToText(d);
            if (text.isEmpty())
                text = db::numberToText(d);
        }
        if (!text.isEmpty() && row < kMaxRows && col < kMaxCols)
            out.push_back({row, col, std::move(text)});
    }
    return true;
}

bool xlsColumnFormats(const QByteArray& stream, QMap<int, QString>& out)
{
    Globals g;
    if (!globals(stream, g))
        return false;
    for (const Record& r : records(stream, g.firstSheet, true)) {
        if (r.type != 0x007D || r.data.size() < 8)
            continue;
        const int xf = u16(r.data, 6);
        if (size_t(xf) >= g.xfFormat.size())
            continue;
        const int id = g.xfFormat[size_t(xf)];
        const QString code = g.formats.contains(id) ? g.formats.value(id)
                             : id == 49              ? QStringLiteral("@")
                                                     : QString();
        if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            continue;
        for (int c = u16(r.data, 0); c <= u16(r.data, 2) && c < 256; ++c)
            out.insert(c, code);
    }
    return true;
}

} // namespace excel::detail
