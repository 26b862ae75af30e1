/*
 * Takes the workbook stream out of an .xls compound file and reads the first worksheet's cells and
 * column formats from its BIFF records. xlsWorkbookStream() comes first; the other entry points
 * work on the stream it yields and each parse the workbook globals anew, so they share no state
 * and need no order among themselves. Formula cells and plain cells are gathered by separate
 * functions that append to the given list, and the numbers of both pass through numberText() to
 * become dates or plain numbers. Damage found on the way is reported by the return value.
 */
#include "platform/excel/xls_biff.h"

#include "platform/db/value.h"

#include <QList>
#include <QStringList>
#include <cstring>
#include <vector>

namespace excel::detail {

namespace {

// Values above kMaxRegular are markers, kEndOfChain among them, and name no sector.
constexpr quint32 kEndOfChain = 0xFFFFFFFEu;
constexpr quint32 kMaxRegular = 0xFFFFFFFAu;

// Little-endian, without a length check of its own: the caller must know that at + 1 (at + 3 for
// u32) lies inside b. The bytes 34 12 give 0x1234.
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
        // A chain without a loop cannot be longer than the table, so reaching that length means a
        // loop; without this test out would grow without end.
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
    // Tested before the reserve below, so that a false length in the file cannot claim memory the
    // chain does not back.
    if (len < 0 || qint64(sectors.size()) * size < len)
        return false;
    out.clear();
    out.reserve(qsizetype(len));
    for (quint32 s : sectors) {
        if (out.size() >= len)
            break;
        // In the file, base is one sector, the room the header takes: with 512-byte sectors,
        // sector 3 starts at 512 + 3 * 512 = 2048. The mini stream has no header and is read with
        // base 0.
        const qint64 at = base + qint64(s) * size;
        // The last sector counts only as far as len: 1000 bytes from 512-byte sectors are 512 and
        // then 488.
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
        // The + 1 steps over the header, as base does in gather(). Markers are refused below,
        // since they would not lead to a sector.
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
        // A record cut off by the end of the stream ends the list; the whole records before it are
        // kept.
        if (at + 4 + len > s.size())
            break;
        out.push_back({type, s.mid(at + 4, len)});
        at += 4 + len;
        // The EOF record itself is still part of the list.
        if (untilEof && type == 0x000A)
            break;
    }
    return out;
}

// A BIFF8 unicode string: count of characters (8 or 16 bits as given), option flags,
// characters; rich-text and phonetic extras are skipped.
QString unicodeString(const QByteArray& d, qsizetype at, bool longCount)
{
    // Works inside one record only; the shared strings, which may run on into CONTINUE records,
    // are read by Pieces instead. A string too short for its count and flags reads as empty, and a
    // count larger than the data is cut to the characters present.
    if (at + (longCount ? 3 : 2) > d.size())
        return {};
    const int cch = longCount ? u16(d, at) : uchar(d[at]);
    at += longCount ? 2 : 1;
    const uchar flags = uchar(d[at++]);
    // These bits announce a 2-byte run count and a 4-byte size ahead of the characters. The extras
    // themselves lie behind the characters and are not reached.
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
    // Narrow characters are the low bytes of UTF-16 units: 0xE9 becomes U+00E9.
    for (qsizetype i = 0; i < n; ++i)
        t[i] = QChar(uchar(d[at + i]));
    return t;
}

// What the workbook globals say: the first sheet's position, the date system and
// the number format of each XF.
struct Globals {
    // Offset of the sheet's first record in the stream; -1 until a worksheet is found.
    qsizetype firstSheet = -1;
    bool date1904 = false;
    QMap<int, QString> formats;   // custom number formats by id
    // Cells name their XF by its position in this list, so the order of the XF records must be
    // kept.
    std::vector<int> xfFormat;     // number format id of each XF
    QList<QByteArray> sst;         // the shared-string table and the records continuing it
};

// Fills g in one pass over the first substream, which must open with a BOF record (0x0809). The
// record types used are SST, BOUNDSHEET, DATEMODE, FORMAT and XF. Gives false when there is no
// worksheet or its offset lies outside the stream.
bool globals(const QByteArray& stream, Globals& g)
{
    const QList<Record> recs = records(stream, 0, true);
    if (recs.isEmpty() || recs.first().type != 0x0809)
        return false;
    for (qsizetype i = 0; i < recs.size(); ++i) {
        const Record& r = recs[i];
        if (r.type == 0x00FC && g.sst.isEmpty()) {
            g.sst << r.data;
            for (qsizetype k = i + 1; k < recs.size() && recs[k].type == 0x003C; ++k)
                g.sst << recs[k].data;
        } else if (r.type == 0x0085 && g.firstSheet < 0 && r.data.size() >= 6) {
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

// A custom format comes before the built-in meaning of the same id. An XF number outside the table
// counts as no date, so the cell reads as a plain number.
DateKind xfDateKind(const Globals& g, int xf)
{
    if (xf < 0 || size_t(xf) >= g.xfFormat.size())
        return {};
    const int id = g.xfFormat[size_t(xf)];
    return g.formats.contains(id) ? formatCodeKind(g.formats.value(id)) : builtinFormatKind(id);
}

// Reads on across a record and the CONTINUE records after it.
class Pieces {
public:
    explicit Pieces(const QList<QByteArray>& parts) : m_parts(parts) {}
    bool byte(uchar& b)
    {
        // A loop, not a single step, so that empty records are passed over too.
        while (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
        if (m_part >= m_parts.size())
            return false;
        b = uchar(m_parts[m_part][m_at++]);
        return true;
    }
    bool u16(quint16& v)
    {
        uchar a, b;
        if (!byte(a) || !byte(b))
            return false;
        v = quint16(a | b << 8);
        return true;
    }
    bool u32(quint32& v)
    {
        quint16 a, b;
        if (!u16(a) || !u16(b))
            return false;
        v = quint32(a) | quint32(b) << 16;
        return true;
    }
    bool skip(qint64 n)
    {
        while (n > 0) {
            if (m_part >= m_parts.size())
                return false;
            // Unlike characters, skipped extras go on at the very start of the next record, with
            // no flags byte in between.
            const qint64 k = std::min<qint64>(n, m_parts[m_part].size() - m_at);
            m_at += qsizetype(k);
            n -= k;
            if (n > 0) {
                ++m_part;
                m_at = 0;
            }
        }
        return true;
    }
    // Characters of a string; where they go on in the next record, that record
    // starts with the flags again (the width may change there).
    bool chars(int cch, bool wide, QString& out)
    {
        out.clear();
        out.reserve(cch);
        while (cch > 0) {
            if (m_part >= m_parts.size())
                return false;
            const QByteArray& p = m_parts[m_part];
            // A wide string of 10 characters may break after 4, that is 8 bytes. The next record
            // then starts with a flags byte, say 00, and the other 6 follow as single bytes.
            // Missing that byte would shift the text and all strings after it.
            if (m_at >= p.size()) {
                if (++m_part >= m_parts.size() || m_parts[m_part].isEmpty())
                    return false;
                wide = m_parts[m_part][0] & 0x01;
                m_at = 1;
                continue;
            }
            if (wide) {
                if (m_at + 2 > p.size())
                    return false;
                out += QChar(quint16(uchar(p[m_at]) | uchar(p[m_at + 1]) << 8));
                m_at += 2;
            } else {
                out += QChar(uchar(p[m_at]));
                m_at += 1;
            }
            --cch;
        }
        return true;
    }

private:
    const QList<QByteArray>& m_parts;
    qsizetype m_part = 0;
    qsizetype m_at = 0;
};

// The shared-string table, empty texts included.
XlsCells sharedStrings(const QList<QByteArray>& parts, QStringList& out)
{
    // A workbook without shared strings is valid; its cells just cannot refer to any.
    if (parts.isEmpty())
        return XlsCells::Read;
    Pieces in(parts);
    quint32 total, unique;
    if (!in.u32(total) || !in.u32(unique))
        return XlsCells::NotWorkbook;
    // The declared count is tested before the loop, so an absurd one is refused without reading
    // any string.
    if (unique > quint32(kMaxCells))
        return XlsCells::TooLarge;
    qint64 chars = 0;
    QString text;
    for (quint32 i = 0; i < unique; ++i) {
        quint16 cch;
        uchar flags;
        if (!in.u16(cch) || !in.byte(flags))
            return XlsCells::NotWorkbook;
        quint16 runs = 0;
        quint32 ext = 0;
        if ((flags & 0x08) && !in.u16(runs))
            return XlsCells::NotWorkbook;
        if ((flags & 0x04) && !in.u32(ext))
            return XlsCells::NotWorkbook;
        // Adds the declared length before chars() reserves room for it, so the limit holds before
        // the memory is taken.
        if ((chars += cch) > kMaxTextChars)
            return XlsCells::TooLarge;
        // Behind the characters come 4 bytes for each formatting run and then the ext bytes. Both
        // must be skipped exactly, or the next string starts in the wrong place.
        if (!in.chars(cch, flags & 0x01, text) || !in.skip(4 * qint64(runs)) || !in.skip(ext))
            return XlsCells::NotWorkbook;
        out << text;
    }
    return XlsCells::Read;
}

// Unpacks a number stored in 32 bits. Bit 0x02 marks a signed integer in the upper 30 bits,
// otherwise these are the top bits of a double; bit 0x01 divides by 100. 0x134B has both bits set:
// 0x134B >> 2 is 1234, giving 12.34. 0x3FF00000 has neither and gives 1.0.
double rkValue(quint32 rk)
{
    double d;
    if (rk & 0x02) {
        d = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, 8);
    }
    return (rk & 0x01) ? d / 100 : d;
}

// A number cell's text: a date or time by its format, else the number.
QString numberText(const Globals& g, int xf, double d)
{
    const DateKind k = xfDateKind(g, xf);
    // A serial that serialToText() cannot express as a date falls through and is shown as the
    // number it is.
    if (k.any()) {
        const QString t = serialToText(d, g.date1904, k.date, k.time);
        if (!t.isEmpty())
            return t;
    }
    return db::numberToText(d);
}

// Functions whose result is text, by their number in the function table.
bool isTextFunction(int id)
{
    switch (id) {
    case 13:    // DOLLAR
    case 14:    // FIXED
    case 30:    // REPT
    case 31:    // MID
    case 48:    // TEXT
    case 111:   // CHAR
    case 112:   // LOWER
    case 113:   // UPPER
    case 114:   // PROPER
    case 115:   // LEFT
    case 116:   // RIGHT
    case 118:   // TRIM
    case 119:   // REPLACE
    case 120:   // SUBSTITUTE
    case 130:   // T
    case 162:   // CLEAN
    case 336:   // CONCATENATE
        return true;
    default:
        return false;
    }
}

// Whether a FORMULA record's expression gives text: its tokens are in reverse Polish
// order, so the last one (leaving out attributes such as spaces) is the operation that
// makes the result: a joining of texts, a text constant or a text function. An
// expression that cannot be walked gives false.
bool formulaGivesText(const QByteArray& d)
{
    // The fixed part takes 22 bytes: cell position, XF, result and flags, with the expression's
    // length in the last two. The tokens start right behind it.
    if (d.size() < 22)
        return false;
    qsizetype at = 22;
    const qsizetype end = at + u16(d, 20);
    if (end > d.size())
        return false;
    // The latest operation and, for a function call, its number; -1 while there is none.
    int last = -1;
    int func = -1;
    while (at < end) {
        const uchar ptg = uchar(d[at++]);
        qsizetype size = -1;
        int id = -1;
        if (ptg == 0x01 || ptg == 0x02) {
            size = 4;
        } else if (ptg >= 0x03 && ptg <= 0x16) {
            size = 0;
        } else if (ptg == 0x17) {   // text constant
            if (at + 2 > end)
                return false;
            size = 2 + qsizetype(uchar(d[at])) * ((uchar(d[at + 1]) & 0x01) ? 2 : 1);
        } else if (ptg == 0x19) {   // attribute: no operation of its own
            if (at + 3 > end)
                return false;
            const bool choose = uchar(d[at]) & 0x04;
            // The attribute of a CHOOSE carries a jump table of count + 1 offsets of 2 bytes
            // behind its 3 bytes: a count of 3 makes 3 + 2 * 4 = 11 bytes to pass.
            at += choose ? 3 + 2 * (qsizetype(u16(d, at + 1)) + 1) : 3;
            continue;
        } else if (ptg == 0x1C || ptg == 0x1D) {
            size = 1;
        } else if (ptg == 0x1E) {
            size = 2;
        } else if (ptg == 0x1F) {
            size = 8;
        } else if (ptg >= 0x20 && ptg < 0x80) {
            // These tokens come in three classes, at 0x20, 0x40 and 0x60, with the same operands.
            // Folding them to the first makes 0x41 and 0x61 both 0x21. The sizes must be exact,
            // because a wrong one makes operand bytes read as tokens.
            switch ((ptg & 0x1F) | 0x20) {
            case 0x20: size = 7; break;
            case 0x21: size = 2; if (at + 2 <= end) id = u16(d, at); break;
            // An argument count byte stands before the function number, whose top bit is a flag
            // and is masked off.
            case 0x22: size = 3; if (at + 3 <= end) id = u16(d, at + 1) & 0x7FFF; break;
            case 0x23: case 0x24: case 0x2A: case 0x2C: size = 4; break;
            case 0x25: case 0x2B: case 0x2D: size = 8; break;
            case 0x26: case 0x27: case 0x28: case 0x39: case 0x3A: case 0x3C: size = 6; break;
            case 0x29: size = 2; break;
            case 0x3B: case 0x3D: size = 10; break;
            default: return false;
            }
        } else {
            return false;
        }
        last = ptg;
        func = id;
        at += size;
    }
    // A last operand that runs past the expression shows here, as at is then beyond end.
    if (at != end)
        return false;
    // For A1&"x" the last token is the joining 0x08, so the answer is true. For LEFT(A1,2) it is
    // 0x42, folded to 0x22, with function 115, also true. A plain sum ends in 0x03 and gives
    // false.
    const int base = last >= 0x20 ? ((last & 0x1F) | 0x20) : last;
    return last == 0x08 || last == 0x17 || ((base == 0x21 || base == 0x22) && isTextFunction(func));
}

} // namespace

bool xlsWorkbookStream(const QByteArray& file, QByteArray& stream)
{
    // The header takes 512 bytes, so the fixed offsets read below lie inside the file.
    if (file.size() < 512 || !file.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return false;
    const int shift = u16(file, 0x1E);
    const int miniShift = u16(file, 0x20);
    // Sectors are 512 (shift 9) or 4096 bytes (shift 12); mini sectors must be 64, the size used
    // for gather() at the end.
    if ((shift != 9 && shift != 12) || miniShift != 6)
        return false;
    const qsizetype ssize = qsizetype(1) << shift;
    const quint32 nfat = u32(file, 0x2C);
    const quint32 dirStart = u32(file, 0x30);
    const quint32 cutoff = u32(file, 0x38);
    const quint32 miniFatStart = u32(file, 0x3C);
    quint32 difatNext = u32(file, 0x44);
    const qint64 sectorsInFile = file.size() / ssize;
    // The allocation table cannot have more sectors than the file; this also bounds the lists
    // built below.
    if (qint64(nfat) > sectorsInFile)
        return false;

    // The sectors of the allocation table: 109 in the header, more in DIFAT sectors.
    std::vector<quint32> fatSectors;
    for (int i = 0; i < 109 && fatSectors.size() < nfat; ++i)
        fatSectors.push_back(u32(file, 0x4C + 4 * i));
    // The guard ends a DIFAT chain that loops without supplying new entries.
    for (qint64 guard = 0; fatSectors.size() < nfat && difatNext <= kMaxRegular; ++guard) {
        const qint64 at = qint64(difatNext + 1) * ssize;
        if (guard > sectorsInFile || at + ssize > file.size())
            return false;
        // The last 4 bytes of a DIFAT sector hold the number of the next one, so a 512-byte sector
        // gives 127 entries, not 128.
        for (qsizetype i = 0; i + 4 < ssize && fatSectors.size() < nfat; i += 4)
            fatSectors.push_back(u32(file, qsizetype(at) + i));
        difatNext = u32(file, qsizetype(at + ssize - 4));
    }
    std::vector<quint32> fat;
    if (!table(file, ssize, fatSectors, fat))
        return false;

    std::vector<quint32> sectors;
    QByteArray dir;
    // The directory is read to the end of its chain, as no length for it is taken from the header.
    if (!chain(dirStart, fat, sectors) || !gather(file, ssize, ssize, sectors, qint64(sectors.size()) * ssize, dir))
        return false;
    qint64 rootStart = -1, rootSize = 0, wbStart = -1, wbSize = 0;
    for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
        const int nameBytes = u16(dir, e + 0x40);
        const int type = uchar(dir[e + 0x42]);
        QString name;
        // The stored length is in bytes and counts the closing zero: "Workbook" has 18, and the
        // loop takes the 8 characters before it.
        for (int i = 0; i + 2 < nameBytes && i < 64; i += 2)
            name += QChar(u16(dir, e + i));
        const quint32 start = u32(dir, e + 0x74);
        const quint32 size = u32(dir, e + 0x78);
        // Type 5 is the root entry, type 2 a stream. The first match of each is used.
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
    // Two tables work together here: the ordinary one leads to the mini table and to the mini
    // stream, and the mini table then orders the 64-byte pieces inside that stream. Mini sector 5
    // lies at byte 320 of it.
    if (rootStart < 0 || rootSize > file.size() || !chain(miniFatStart, fat, sectors) ||
        !table(file, ssize, sectors, miniFat) || !chain(quint32(rootStart), fat, sectors) ||
        !gather(file, ssize, ssize, sectors, rootSize, mini))
        return false;
    return chain(quint32(wbStart), miniFat, sectors) && gather(mini, 0, 64, sectors, wbSize, stream);
}

// Appends the formula cells of the first sheet with their saved results; out is not cleared. Cells
// with an empty or error result are left out, while those without a saved result are added as
// unresolved. Gives false only when the workbook globals cannot be used.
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
        bool saved = true;
        // Two 0xFF bytes at the top mark a result that is no number; the first byte then tells its
        // kind.
        if (uchar(v[6]) == 0xFF && uchar(v[7]) == 0xFF) {
            switch (uchar(v[0])) {
            case 0:   // text, in the STRING record that follows
                saved = false;
                // Looks at two records, so that one record may stand between the formula and its
                // text.
                for (qsizetype k = i + 1; k < recs.size() && k <= i + 2; ++k)
                    if (recs[k].type == 0x0207) {
                        text = unicodeString(recs[k].data, 0, true);
                        saved = true;
                        break;
                    }
                break;
            case 1:
                text = uchar(v[2]) ? QStringLiteral("True") : QStringLiteral("False");
                break;
            default:   // an error or an empty result
                break;
            }
        } else if (formulaGivesText(r.data)) {
            saved = false;   // a text formula holding a number: the writer left it uncalculated
        } else {
            double d;
            std::memcpy(&d, v.constData(), 8);
            text = numberText(g, xf, d);
        }
        if (row >= kMaxRows || col >= kMaxCols)
            continue;
        if (!saved)
            out.push_back({row, col, QString(), true});
        else if (!text.isEmpty())
            out.push_back({row, col, std::move(text)});
    }
    return true;
}

// Appends the cells that hold a plain value; formula records fall to the default case and are left
// to xlsFormulaCells(). On TooLarge, out keeps the cells added so far, so a caller must not take
// it for a whole sheet.
XlsCells xlsPlainCells(const QByteArray& stream, RawCells& out)
{
    Globals g;
    if (!globals(stream, g))
        return XlsCells::NotWorkbook;
    QStringList sst;
    if (const XlsCells st = sharedStrings(g.sst, sst); st != XlsCells::Read)
        return st;
    const QList<Record> recs = records(stream, g.firstSheet, true);
    if (recs.isEmpty() || recs.first().type != 0x0809)
        return XlsCells::NotWorkbook;
    qint64 chars = 0;
    // The cell records handled below all start with the row, so only column and text are passed
    // in. Empty texts are dropped here, which keeps them out of the cell count.
    auto add = [&](const QByteArray& d, int col, QString text) {
        const int row = u16(d, 0);
        if (text.isEmpty() || row >= kMaxRows || col >= kMaxCols)
            return;
        chars += text.size();
        out.push_back({row, col, std::move(text)});
    };
    for (const Record& r : recs) {
        const QByteArray& d = r.data;
        switch (r.type) {
        case 0x00FD:   // LABELSST
            // The index comes from the file; one beyond the shared strings leaves the cell out.
            if (d.size() >= 10 && u32(d, 6) < quint32(sst.size()))
                add(d, u16(d, 2), sst.at(qsizetype(u32(d, 6))));
            break;
        case 0x0204:   // LABEL
            if (d.size() >= 9)
                add(d, u16(d, 2), unicodeString(d, 6, true));
            break;
        case 0x0203:   // NUMBER
            if (d.size() >= 14) {
                double v;
                std::memcpy(&v, d.constData() + 6, 8);
                add(d, u16(d, 2), numberText(g, u16(d, 4), v));
            }
            break;
        case 0x027E:   // RK
            if (d.size() >= 10)
                add(d, u16(d, 2), numberText(g, u16(d, 4), rkValue(u32(d, 6))));
            break;
        case 0x00BD:   // MULRK: several RK cells of a row, the last column at the end
            // Each cell takes 6 bytes, XF and RK number, from offset 4 on, and the final 2 bytes
            // are the last column. Three cells make 4 + 18 + 2 = 24 bytes, read at 4, 10 and 16.
            for (qsizetype at = 4, col = d.size() >= 6 ? u16(d, 2) : 0; at + 6 <= d.size() - 2; at += 6, ++col)
                add(d, int(col), numberText(g, u16(d, at), rkValue(u32(d, at + 2))));
            break;
        case 0x0205:   // BOOLERR: a boolean, or an error left out
            if (d.size() >= 8 && d[7] == 0)
                add(d, u16(d, 2), d[6] ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        default:
            break;
        }
        // Tested after each record, so reading stops soon after a limit is passed instead of at
        // the end of the sheet.
        if (qint64(out.size()) > kMaxCells || chars > kMaxTextChars)
            return XlsCells::TooLarge;
    }
    return XlsCells::Read;
}

// Collects number formats set on whole columns, from COLINFO records, by 0-based column. Columns
// with the general format are left out, as are those with a built-in format other than text.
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
        // Built-in id 49 is the text format, which a file need not spell out in a FORMAT record.
        const QString code = g.formats.contains(id) ? g.formats.value(id)
                             : id == 49              ? QStringLiteral("@")
                                                     : QString();
        if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            continue;
        // The range includes its last column and is held to the 256 columns of an .xls sheet.
        // Where ranges overlap, the later record wins.
        for (int c = u16(r.data, 0); c <= u16(r.data, 2) && c < 256; ++c)
            out.insert(c, code);
    }
    return true;
}

} // namespace excel::detail
