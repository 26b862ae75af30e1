#pragma once
// A small pull reader for the XML parts of an .xlsx workbook. A sheet of ten thousand
// rows is a few megabytes of the same three tags; a general XML reader spends most of
// an import building strings and attribute lists for them. This one hands out views
// into its buffer and decodes text only when asked.
//
// It reads what the workbook parts are: elements, attributes, character data with the
// five entities and character references, CDATA, comments and processing instructions.
// A document type declaration is refused (no workbook has one, and it is the door to
// entity expansion). Mismatched or unclosed tags, bad references and text outside the
// root element are errors. Parts in another encoding than UTF-8 (a byte-order mark or
// the declaration says so) are converted first.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace excel::detail {

class XmlScan {
public:
    // Reads up to max bytes into buf: the count, 0 at the end of the part, -1 on a failure.
    using Source = std::function<qint64(char* buf, qint64 max)>;
    enum Token { Start, End, Text, Eof };

    // A reader on no document: Eof at once, without an error.
    XmlScan() = default;
    explicit XmlScan(Source source, qint64 maxToken = qint64(8) << 20);

    // The next token. A self-closing element gives a Start and then an End.
    // After an error or the end of the document it keeps giving Eof.
    Token next();
    Token token() const { return m_token; }
    bool hasError() const { return m_error; }
    // The error was a token longer than the reader may hold.
    bool tooLarge() const { return m_tooLarge; }

    // Start and End: the element's name without its prefix.
    QByteArrayView name() const { return m_name; }
    bool is(const char* localName) const { return m_name == QByteArrayView(localName); }

    // Start: an attribute by its qualified name ("r", "r:id"), as written, with
    // entity references left in; empty when missing.
    QByteArrayView rawAttr(QByteArrayView qname) const;
    // The same with references resolved, as UTF-8 (scratch holds it when it had to be decoded).
    QByteArrayView attrBytes(QByteArrayView qname, QByteArray& scratch) const;
    QString attr(QByteArrayView qname) const;
    // The value of the last attribute with this name without its prefix.
    QString attrByLocalName(QByteArrayView localName) const;

    // Text: the characters, references resolved, line ends as "\n".
    QString text() const;
    void appendText(QString& out) const;
    void appendTextUtf8(QByteArray& out) const;

    // At a Start: the text directly inside the element up to its End, leaving out
    // the text of child elements, as UTF-8. Ends on the element's End.
    void readElementTextUtf8(QByteArray& out);

private:
    bool fill();
    bool fail(bool tooLarge = false);
    bool startDocument();
    bool transcode(const QByteArray& encoding, qsizetype bomSize);
    bool findByte(qsizetype& at, char c);
    bool findSeq(qsizetype& at, const char* seq, qsizetype n);
    Token readTag();
    bool readStartTag();
    bool checkText(qsizetype from, qsizetype to);

    struct Attr {
        qsizetype name, nameLen, value, valueLen;
    };
    QByteArrayView view(qsizetype at, qsizetype n) const { return QByteArrayView(m_buf.constData() + at, n); }

    Source m_source;
    qint64 m_maxToken = 0;
    QByteArray m_buf;
    qsizetype m_pos = 0;   // first byte not yet read
    qsizetype m_end = 0;   // end of the bytes held
    bool m_sourceDone = true;
    bool m_started = false;
    bool m_error = false;
    bool m_tooLarge = false;
    bool m_rootSeen = false;
    bool m_pendingEnd = false;
    Token m_token = Eof;
    QByteArrayView m_name;
    qsizetype m_text = 0, m_textLen = 0;
    bool m_textPlain = true;   // no reference and no carriage return in it
    bool m_cdata = false;
    std::vector<Attr> m_attrs;
    std::vector<std::string> m_open;   // qualified names of the open elements (slots reused)
    size_t m_depth = 0;
};

// Text as UTF-8 with references resolved and line ends made "\n"; false when a
// reference is not one XML knows.
bool decodeXmlText(QByteArrayView raw, QByteArray& out);

} // namespace excel::detail
