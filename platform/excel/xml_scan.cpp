/*
 * Splits XML bytes pulled from a source callback into start tags, end tags and text, building no
 * tree and decoding content when asked. next() drives it: the first call settles the encoding,
 * then readTag() takes markup, runs of text are measured in place, and fill() brings in more bytes
 * while a token is incomplete. fill() moves the buffer, so scanning code counts offsets from
 * m_pos, and a token's name, attributes and text must be used before next() is called again.
 * References are checked while a token is read, so the const accessors have no error to report. An
 * error sticks and ends the token stream.
 */
#include "platform/excel/xml_scan.h"

#include <QStringDecoder>
#include <cstring>

namespace excel::detail {

namespace {

// 256 KiB: the buffer's first size, and the lowest token limit the constructor lets through.
constexpr qsizetype kChunk = qsizetype(256) << 10;
// Deeper nesting than any workbook part has is a crafted file.
constexpr size_t kMaxDepth = 4096;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// "r:id" gives "id" and "row" stays "row". The result points into the bytes of qname and lives no
// longer than they do.
QByteArrayView localOf(QByteArrayView qname)
{
    const qsizetype colon = qname.lastIndexOf(':');
    return colon < 0 ? qname : qname.sliced(colon + 1);
}

// cp must have passed xmlChar(), since surrogates and values above 0x10FFFF are not caught here.
// U+4E2D takes the three-byte branch: 0xE0 | 4, 0x80 | 0x38, 0x80 | 0x2D, that is E4 B8 AD.
void appendUtf8(QByteArray& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// A character XML lets a reference name.
bool xmlChar(char32_t cp)
{
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           (cp >= 0x10000 && cp <= 0x10FFFF);
}

// ref is what stands between '&' and ';'. "#x41" and "#65" both append 'A'. An unknown name, a bad
// digit or a character XML forbids gives false and leaves out as it was.
bool decodeReference(QByteArrayView ref, QByteArray& out)
{
    if (ref == "lt")
        out += '<';
    else if (ref == "gt")
        out += '>';
    else if (ref == "amp")
        out += '&';
    else if (ref == "quot")
        out += '"';
    else if (ref == "apos")
        out += '\'';
    else if (ref.size() >= 2 && ref[0] == '#') {
        const bool hex = ref[1] == 'x';
        const QByteArrayView digits = ref.sliced(hex ? 2 : 1);
        // Eight digits at most keep cp within 32 bits: hex FFFFFFFF just fits, and decimal
        // 99999999 is far below it. Leading zeros count towards the eight.
        if (digits.isEmpty() || digits.size() > 8)
            return false;
        char32_t cp = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            cp = cp * (hex ? 16 : 10) + char32_t(d);
        }
        if (!xmlChar(cp))
            return false;
        appendUtf8(out, cp);
    } else {
        return false;
    }
    return true;
}

// Resolves references (unless the text is CDATA) and makes line ends "\n".
bool decode(QByteArrayView raw, bool references, QByteArray& out)
{
    // A reference is longer than the UTF-8 it stands for ("&#9;" is four bytes for one), so the
    // result cannot outgrow raw and one reservation is enough.
    out.reserve(out.size() + raw.size());
    qsizetype i = 0;
    while (i < raw.size()) {
        qsizetype j = i;
        while (j < raw.size() && raw[j] != '\r' && !(references && raw[j] == '&'))
            ++j;
        out.append(raw.sliced(i, j - i));
        if (j == raw.size())
            break;
        if (raw[j] == '\r') {
            out += '\n';
            // "a\r\nb" and "a\rb" both come out as "a\nb": the '\n' of a pair is stepped over
            // together with its '\r'.
            i = j + 1 < raw.size() && raw[j + 1] == '\n' ? j + 2 : j + 1;
            continue;
        }
        const qsizetype semi = raw.indexOf(';', j + 1);
        // The longest reference decodeReference() takes, "&#x" with eight digits and ';', has semi
        // - j at 11, so this limit turns away no good one. A bare '&' fails here, and out keeps
        // what was decoded before it.
        if (semi < 0 || semi - j > 12 || !decodeReference(raw.sliced(j + 1, semi - j - 1), out))
            return false;
        i = semi + 1;
    }
    return true;
}

} // namespace

// raw must not point into out, which is emptied before raw is read. On false, out holds the part
// before the bad reference.
bool decodeXmlText(QByteArrayView raw, QByteArray& out)
{
    out.clear();
    return decode(raw, true, out);
}

// A limit below kChunk is raised to it, since the buffer starts at that size. m_sourceDone
// defaults to true for a reader without a source, so it has to be cleared here.
XmlScan::XmlScan(Source source, qint64 maxToken)
    : m_source(std::move(source)), m_maxToken(qMax<qint64>(maxToken, kChunk)), m_sourceDone(false)
{
    m_buf.resize(kChunk);
}

// Returns false so that a caller can write "return fail()". m_tooLarge is or-ed: when fill() fails
// on the size, readTag() calls fail() again on the way out and must not wipe the cause.
bool XmlScan::fail(bool tooLarge)
{
    m_error = true;
    m_tooLarge = m_tooLarge || tooLarge;
    m_token = Eof;
    m_name = {};
    return false;
}

// Keeps the bytes from m_pos on (the token being read), moved to the front, and reads
// more behind them. False at the end of the part or on an error.
bool XmlScan::fill()
{
    if (m_sourceDone || m_error)
        return false;
    // The two ranges can overlap, hence memmove. Absolute offsets and views taken before this are
    // wrong afterwards; offsets counted from m_pos still fit.
    if (m_pos > 0) {
        std::memmove(m_buf.data(), m_buf.constData() + m_pos, size_t(m_end - m_pos));
        m_end -= m_pos;
        m_pos = 0;
    }
    // A move leaves room behind m_end, so a full buffer here means that one token fills it from
    // the front. It doubles from 256 KiB up to m_maxToken (8 MiB by default), and a token that
    // fills even that ends the scan as too large.
    if (m_end == m_buf.size()) {
        if (m_buf.size() >= m_maxToken)
            return fail(true);
        m_buf.resize(qsizetype(qMin<qint64>(qint64(m_buf.size()) * 2, m_maxToken)));
    }
    // The source may give fewer bytes than there is room for; callers loop until they have enough.
    const qint64 n = m_source(m_buf.data() + m_end, m_buf.size() - m_end);
    if (n <= 0) {
        m_sourceDone = true;
        return n < 0 ? fail() : false;
    }
    m_end += qsizetype(n);
    return true;
}

// Finds c at or after m_pos + at; at becomes its offset from m_pos.
bool XmlScan::findByte(qsizetype& at, char c)
{
    for (;;) {
        const char* from = m_buf.constData() + m_pos + at;
        const void* hit = std::memchr(from, c, size_t(m_end - m_pos - at));
        if (hit) {
            at += static_cast<const char*>(hit) - from;
            return true;
        }
        // These bytes are searched, so the next round starts behind them. If the source has ended,
        // at is left as the length of the bytes held, which next() takes as the length of the
        // text.
        at = m_end - m_pos;
        if (!fill())
            return false;
    }
}

bool XmlScan::findSeq(qsizetype& at, const char* seq, qsizetype n)
{
    for (;;) {
        const qsizetype hit = view(m_pos, m_end - m_pos).indexOf(QByteArrayView(seq, n), at);
        if (hit >= 0) {
            at = hit;
            return true;
        }
        // The last n - 1 bytes are searched again, since a read may cut the sequence in two: with
        // "-->" and 100 bytes held, the search goes on at 98. qMax keeps at from falling back
        // before the caller's start.
        at = qMax<qsizetype>(at, m_end - m_pos - n + 1);
        if (!fill())
            return false;
    }
}

// Reads the rest of the part into memory, converts it and puts it in place of m_buf. m_sourceDone
// then makes fill() report the end, so tokens come from the converted bytes alone. An encoding
// QStringDecoder does not know, or bytes that do not fit it, is an error.
bool XmlScan::transcode(const QByteArray& encoding, qsizetype bomSize)
{
    QByteArray all = m_buf.mid(m_pos + bomSize, m_end - m_pos - bomSize);
    m_pos = m_end;
    QByteArray chunk(qsizetype(1) << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = m_source(chunk.data(), chunk.size());
        if (n < 0)
            return fail();
        if (n == 0)
            break;
        all.append(chunk.constData(), qsizetype(n));
    }
    m_sourceDone = true;
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return fail();
    const QString text = decoder.decode(all);
    if (decoder.hasError())
        return fail();
    m_buf = text.toUtf8();
    m_pos = 0;
    m_end = m_buf.size();
    return true;
}

// Byte-order mark and declared encoding: anything but UTF-8 is converted first.
bool XmlScan::startDocument()
{
    // Eight bytes cover the longest prefix tested below, the five of "<?xml", even if the source
    // delivers them one at a time. A shorter document leaves the loop when fill() returns false.
    while (m_end - m_pos < 8 && fill()) {
    }
    if (m_error)
        return false;
    const QByteArrayView head = view(m_pos, m_end - m_pos);
    if (head.startsWith("\xEF\xBB\xBF")) {
        m_pos += 3;
    } else if (head.startsWith("\xFF\xFE")) {
        return transcode("UTF-16LE", 2);
    } else if (head.startsWith("\xFE\xFF")) {
        return transcode("UTF-16BE", 2);
    } else if (head.startsWith(QByteArrayView("<\0?\0", 4))) {
        // No byte-order mark, but "<?" with a zero byte in both characters shows UTF-16. The
        // length 4 is passed because a plain C string would stop at the first zero.
        return transcode("UTF-16LE", 0);
    } else if (head.startsWith(QByteArrayView("\0<\0?", 4))) {
        return transcode("UTF-16BE", 0);
    }
    if (!view(m_pos, m_end - m_pos).startsWith("<?xml"))
        return true;
    qsizetype at = 5;
    if (!findSeq(at, "?>", 2))
        return fail();
    const QByteArrayView decl = view(m_pos, at);
    const qsizetype e = decl.indexOf("encoding");
    if (e < 0)
        return true;
    // Steps over the eight letters of "encoding", then blanks and '='. From encoding="UTF-8" the
    // name comes out as "utf-8".
    qsizetype i = e + 8;
    while (i < decl.size() && (isSpace(decl[i]) || decl[i] == '='))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return fail();
    const qsizetype close = decl.indexOf(decl[i], i + 1);
    if (close < 0)
        return fail();
    const QByteArray name = decl.sliced(i + 1, close - i - 1).toByteArray().toLower();
    // The declaration itself stays in the buffer, here and after the conversion below; readTag()
    // later skips it as a processing instruction.
    if (name == "utf-8" || name == "utf8")
        return true;
    return transcode(name, 0);
}

// The decoded copy is thrown away: a bad reference has to fail now, while next() can still report
// it, and not later in text().
bool XmlScan::checkText(qsizetype from, qsizetype to)
{
    const QByteArrayView t = view(from, to - from);
    const bool amp = t.contains('&');
    m_textPlain = !amp && !t.contains('\r');
    if (amp) {
        QByteArray scratch;
        if (!decode(t, true, scratch))
            return fail();
    }
    return true;
}

XmlScan::Token XmlScan::next()
{
    if (m_error || !m_source) {
        m_token = Eof;
        return Eof;
    }
    if (!m_started) {
        m_started = true;
        if (!startDocument())
            return m_token = Eof;
    }
    // The End owed for a self-closing tag. m_name still holds the name from the Start, as nothing
    // has been read since.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        --m_depth;
        return m_token = End;
    }
    m_attrs.clear();
    for (;;) {
        // The part may end only after a root element that is closed. "<a>" stops with m_depth at 1
        // and an empty part has no root, so both are errors.
        if (m_pos >= m_end && !fill()) {
            if (!m_error && (m_depth > 0 || !m_rootSeen))
                fail();
            m_name = {};
            return m_token = Eof;
        }
        if (m_buf.at(m_pos) == '<') {
            const Token t = readTag();
            if (m_error)
                return m_token = Eof;
            // A skipped comment still divides text: "a<!--x-->b" gives two Text tokens, "a" and
            // "b".
            if (t != Eof)
                return m_token = t;
            continue;   // a comment or processing instruction
        }
        qsizetype at = 0;
        // The result is not needed: without a '<', at covers the rest of the bytes. Inside an
        // element that rest is handed out as Text, and the next call reports the unclosed element.
        findByte(at, '<');
        if (m_error)
            return m_token = Eof;
        if (m_depth == 0) {
            for (qsizetype i = 0; i < at; ++i)
                if (!isSpace(m_buf.at(m_pos + i)))
                    return fail(), m_token = Eof;
            m_pos += at;
            continue;
        }
        if (!checkText(m_pos, m_pos + at))
            return m_token = Eof;
        m_text = m_pos;
        m_textLen = at;
        m_cdata = false;
        m_pos += at;
        return m_token = Text;
    }
}

// At '<': a start or end tag, CDATA (as Text), or a comment or processing instruction
// skipped (Eof without an error).
XmlScan::Token XmlScan::readTag()
{
    while (m_end - m_pos < 2)
        if (!fill())
            return fail(), Eof;
    const char c = m_buf.at(m_pos + 1);
    if (c == '/') {
        qsizetype at = 2;
        if (!findByte(at, '>'))
            return fail(), Eof;
        QByteArrayView name = view(m_pos + 2, at - 2);
        while (!name.isEmpty() && isSpace(name.back()))
            name.chop(1);
        // Qualified names are compared, so x:a is not closed by a plain a. m_depth is tested first
        // because it indexes m_open.
        if (m_depth == 0 || name != QByteArrayView(m_open[m_depth - 1]))
            return fail(), Eof;
        --m_depth;
        m_name = localOf(name);
        m_pos += at + 1;
        return End;
    }
    if (c == '?') {
        qsizetype at = 2;
        if (!findSeq(at, "?>", 2))
            return fail(), Eof;
        m_pos += at + 2;
        return Eof;
    }
    if (c == '!') {
        // Nine bytes are needed to recognise "<![CDATA[". If the part ends sooner, what is there
        // is judged as it stands: an empty comment has just seven.
        while (m_end - m_pos < 9 && fill()) {
        }
        const QByteArrayView head = view(m_pos, m_end - m_pos);
        if (head.startsWith("<!--")) {
            // The search starts behind the opening, so its own dashes cannot serve as the closing
            // ones.
            qsizetype at = 4;
            if (!findSeq(at, "-->", 3))
                return fail(), Eof;
            m_pos += at + 3;
            return Eof;
        }
        if (head.startsWith("<![CDATA[") && m_depth > 0) {
            qsizetype at = 9;
            if (!findSeq(at, "]]>", 3))
                return fail(), Eof;
            // at counts from m_pos, so "<![CDATA[ab]]>" has at 11, a length of 2, and m_pos moves
            // on by 14.
            m_text = m_pos + 9;
            m_textLen = at - 9;
            m_cdata = true;
            m_textPlain = !view(m_text, m_textLen).contains('\r');
            m_pos += at + 3;
            return Text;
        }
        return fail(), Eof;   // a document type declaration, or nothing XML knows
    }
    if (!readStartTag())
        return fail(), Eof;
    return Start;
}

// Works in two passes. The first finds the closing '>' and may call fill(); the second reads
// nothing more, so it can use absolute offsets and a raw pointer. A plain false is enough for a
// bad tag, as readTag() turns it into the error.
bool XmlScan::readStartTag()
{
    // the whole tag first: a '>' inside a quoted value does not end it
    qsizetype i = 1;
    char quote = 0;
    for (;;) {
        if (m_pos + i >= m_end) {
            if (!fill())
                return false;
            continue;
        }
        const char c = m_buf.at(m_pos + i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        } else if (c == '<') {
            return false;
        }
        ++i;
    }
    const qsizetype end = m_pos + i;   // at '>'
    const char* b = m_buf.constData();
    qsizetype p = m_pos + 1;
    while (p < end && !isSpace(b[p]) && b[p] != '/')
        ++p;
    const QByteArrayView qname = view(m_pos + 1, p - m_pos - 1);
    if (qname.isEmpty())
        return false;
    bool selfClosing = false;
    for (;;) {
        while (p < end && isSpace(b[p]))
            ++p;
        if (p == end)
            break;
        if (b[p] == '/') {
            if (p + 1 != end)
                return false;
            selfClosing = true;
            break;
        }
        const qsizetype n0 = p;
        while (p < end && !isSpace(b[p]) && b[p] != '=')
            ++p;
        const qsizetype nameLen = p - n0;
        while (p < end && isSpace(b[p]))
            ++p;
        if (nameLen == 0 || p == end || b[p] != '=')
            return false;
        ++p;
        while (p < end && isSpace(b[p]))
            ++p;
        if (p == end || (b[p] != '"' && b[p] != '\''))
            return false;
        const char q = b[p];
        const qsizetype v0 = ++p;
        while (p < end && b[p] != q)
            ++p;
        if (p == end)
            return false;
        const QByteArrayView value = view(v0, p - v0);
        // attrBytes() and attrByLocalName() ignore the result of decoding, so a bad reference has
        // to be caught here.
        if (value.contains('&')) {
            QByteArray scratch;
            if (!decode(value, true, scratch))
                return false;
        }
        // For <c r="A1"/> at the front of the buffer this stores {3, 1, 6, 2}. A repeated
        // attribute is stored twice; rawAttr() then finds the first and attrByLocalName() the
        // last.
        m_attrs.push_back({n0, nameLen, v0, p - v0});
        ++p;
    }
    if (m_depth == 0 && m_rootSeen)
        return false;   // a second root element
    if (m_depth >= kMaxDepth)
        return false;
    m_rootSeen = true;
    // Slots above m_depth stay in m_open and are reused by the next element at that level. The
    // name is copied because fill() may overwrite it in the buffer before the end tag comes.
    if (m_open.size() <= m_depth)
        m_open.emplace_back();
    m_open[m_depth].assign(qname.data(), size_t(qname.size()));
    ++m_depth;
    m_name = localOf(qname);
    m_pendingEnd = selfClosing;
    m_pos = end + 1;
    return true;
}

QByteArrayView XmlScan::rawAttr(QByteArrayView qname) const
{
    for (const Attr& a : m_attrs)
        if (view(a.name, a.nameLen) == qname)
            return view(a.value, a.valueLen);
    return {};
}

// With a '&' the result points into scratch, otherwise into the reader's buffer, so it is good
// only while both are left alone.
QByteArrayView XmlScan::attrBytes(QByteArrayView qname, QByteArray& scratch) const
{
    const QByteArrayView raw = rawAttr(qname);
    if (!raw.contains('&'))
        return raw;
    decodeXmlText(raw, scratch);
    return scratch;
}

QString XmlScan::attr(QByteArrayView qname) const
{
    QByteArray scratch;
    return QString::fromUtf8(attrBytes(qname, scratch));
}

QString XmlScan::attrByLocalName(QByteArrayView localName) const
{
    QByteArrayView raw;
    bool found = false;
    for (const Attr& a : m_attrs)
        if (localOf(view(a.name, a.nameLen)) == localName) {
            raw = view(a.value, a.valueLen);
            found = true;
        }
    if (!found)
        return QString();
    QByteArray scratch;
    decodeXmlText(raw, scratch);
    return QString::fromUtf8(scratch);
}

// In CDATA a '&' is an ordinary character, so there only line ends are changed.
void XmlScan::appendTextUtf8(QByteArray& out) const
{
    const QByteArrayView raw = view(m_text, m_textLen);
    if (m_textPlain)
        out.append(raw);
    else
        decode(raw, !m_cdata, out);
}

void XmlScan::appendText(QString& out) const
{
    const QByteArrayView raw = view(m_text, m_textLen);
    if (m_textPlain) {
        if (out.isEmpty())
            out = QString::fromUtf8(raw);
        else
            out += QString::fromUtf8(raw);
        return;
    }
    QByteArray decoded;
    decode(raw, !m_cdata, decoded);
    out += QString::fromUtf8(decoded);
}

QString XmlScan::text() const
{
    QString s;
    appendText(s);
    return s;
}

void XmlScan::readElementTextUtf8(QByteArray& out)
{
    out.clear();
    // One for the Start already read. An element holding "a", a child with "b", then "c" gives
    // "ac"; a self-closing one gives its End at once and leaves out empty.
    int depth = 1;
    while (depth > 0) {
        switch (next()) {
        case Start:
            ++depth;
            break;
        case End:
            --depth;
            break;
        case Text:
            if (depth == 1)
                appendTextUtf8(out);
            break;
        case Eof:
            // out keeps what was gathered so far; hasError() tells this from a complete text.
            return;
        }
    }
}

} // namespace excel::detail
