#include "excel_fixtures.h"
#include "platform/db/value.h"
#include "platform/excel/reader_parts.h"
#include "platform/excel/workbook.h"
#include "platform/excel/writer.h"
#include "platform/excel/xml_scan.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <random>
#include <unzip.h>

using excel::detail::XmlScan;
using namespace excel_test;

namespace {

// A source handing out the document in pieces of at most `piece` bytes, so that
// tokens straddle the reader's refills.
XmlScan::Source pieces(QByteArray doc, qint64 piece)
{
    return [doc = std::move(doc), piece, at = qint64(0)](char* buf, qint64 max) mutable {
        const qint64 n = qMin(qMin(max, piece), qint64(doc.size()) - at);
        std::memcpy(buf, doc.constData() + at, size_t(n));
        at += n;
        return n;
    };
}

// A run of text as its line, unless it is only white space between elements.
void flushText(QStringList& out, QString& text)
{
    if (!text.trimmed().isEmpty())
        out << QStringLiteral("'") + text + QStringLiteral("'");
    text.clear();
}

// The tokens as one line each: "<name a=v ...>" with the attributes asked for,
// "</name>", and text runs joined, as the readers of the parts see them.
QStringList tokens(XmlScan& x, const QList<QByteArray>& attrs = {})
{
    QStringList out;
    QString text;
    auto flush = [&] { flushText(out, text); };
    while (x.next() != XmlScan::Eof) {
        if (x.token() == XmlScan::Text) {
            x.appendText(text);
            continue;
        }
        flush();
        if (x.token() == XmlScan::Start) {
            QString line = QStringLiteral("<") + QString::fromUtf8(x.name());
            for (const QByteArray& a : attrs)
                if (!x.rawAttr(a).isNull())
                    line += QLatin1Char(' ') + QString::fromUtf8(a) + QLatin1Char('=') + x.attr(a);
            out << line + QLatin1Char('>');
        } else {
            out << QStringLiteral("</") + QString::fromUtf8(x.name()) + QLatin1Char('>');
        }
    }
    flush();
    if (x.hasError())
        out << QStringLiteral("ERROR");
    return out;
}

QStringList scan(const QByteArray& doc, qint64 piece = 1 << 20, const QList<QByteArray>& attrs = {})
{
    XmlScan x(pieces(doc, piece));
    return tokens(x, attrs);
}

// The same through Qt's reader, the reference for well-formed parts.
QStringList reference(const QByteArray& doc, const QList<QByteArray>& attrs = {})
{
    QStringList out;
    QString text;
    auto flush = [&] { flushText(out, text); };
    QXmlStreamReader r(doc);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::Characters:
            text += r.text();
            break;
        case QXmlStreamReader::StartElement: {
            flush();
            QString line = QStringLiteral("<") + r.name().toString();
            for (const QByteArray& a : attrs)
                if (r.attributes().hasAttribute(QString::fromUtf8(a)))
                    line += QLatin1Char(' ') + QString::fromUtf8(a) + QLatin1Char('=') +
                            r.attributes().value(QString::fromUtf8(a)).toString();
            out << line + QLatin1Char('>');
            break;
        }
        case QXmlStreamReader::EndElement:
            flush();
            out << QStringLiteral("</") + r.name().toString() + QLatin1Char('>');
            break;
        default:
            break;
        }
    }
    flush();
    if (r.hasError())
        out << QStringLiteral("ERROR");
    return out;
}

QList<QByteArray> zipParts(const QString& file)
{
    QList<QByteArray> names;
    unzFile z = unzOpen64(QFile::encodeName(file).constData());
    for (int ok = unzGoToFirstFile(z); ok == UNZ_OK; ok = unzGoToNextFile(z)) {
        char name[512];
        unzGetCurrentFileInfo64(z, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        names << QByteArray(name);
    }
    unzClose(z);
    return names;
}

} // namespace

// Every XML part of a workbook from another spreadsheet program and of one of our
// own reads as Qt's XML reader reads it, whole or handed over a few bytes at a time.
TEST(XmlScan, ReadsWorkbookPartsAsQtsReaderDoes)
{
    QTemporaryDir dir;
    const QString made = dir.path() + QStringLiteral("/made.xlsx");
    {
        excel::WorkbookWriter w(made);
        w.addSheet(QStringLiteral("书目"), {QStringLiteral("名称 & <备注>"), QStringLiteral("\"价\"")},
                   {{QStringLiteral("a\r\nb 'c'"), 2.5}, {QStringLiteral("  空格  "), QStringLiteral("_x0041_")}});
        w.close();
    }
    const QList<QByteArray> attrs = {"r", "t", "s", "Id", "Target", "r:id", "numFmtId", "formatCode", "ref"};
    int parts = 0;
    for (const QString& book : {sample(QStringLiteral("sample_other.xlsx")), made}) {
        for (const QByteArray& name : zipParts(book)) {
            if (!name.endsWith(".xml") && !name.endsWith(".rels"))
                continue;
            SCOPED_TRACE(name.toStdString());
            const QByteArray doc = zipPart(book, QString::fromUtf8(name));
            const QStringList want = reference(doc, attrs);
            ASSERT_FALSE(want.contains(QStringLiteral("ERROR")));
            EXPECT_EQ(scan(doc, 1 << 20, attrs), want);
            EXPECT_EQ(scan(doc, 3, attrs), want);
            ++parts;
        }
    }
    EXPECT_GT(parts, 8);
}

TEST(XmlScan, TextAndMarkupOfEveryKind)
{
    const struct {
        const char* doc;
        QStringList want;
    } cases[] = {
        {"<a x=\"1 &amp; 2\" y='&#x41;&#66;'>&lt;&gt;&amp;&quot;&apos;&#20070;&#x1F4D6;</a>",
         {"<a x=1 & 2 y=AB>", "'<>&\"'书📖'", "</a>"}},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<!-- a <b> comment -->"
         "<x:a xmlns:x=\"u\"><x:b/><?pi <c>?><![CDATA[<c>&amp;\r\n]]></x:a>",
         {"<a>", "<b>", "</b>", "'<c>&amp;\n'", "</a>"}},
        {"\xEF\xBB\xBF<a x=\"a>b\" y = 'it\"s'>line1\r\nline2\rline3</a >", {"<a x=a>b y=it\"s>", "'line1\nline2\nline3'", "</a>"}},
        // errors: a part that is not whole, or not XML
        {"<a><b></a></b>", {"<a>", "<b>", "ERROR"}},
        {"<a><b>", {"<a>", "<b>", "ERROR"}},
        {"<a>&nbsp;</a>", {"<a>", "ERROR"}},
        {"<a>&#0;</a>", {"<a>", "ERROR"}},
        {"<a x=\"&bad\"/>", {"ERROR"}},
        {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", {"ERROR"}},
        {"<a/>text", {"<a>", "</a>", "ERROR"}},
        {"<a/><b/>", {"<a>", "</a>", "ERROR"}},
        {"<a x=1/>", {"ERROR"}},
        {"", {"ERROR"}},
        {"  ", {"ERROR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        EXPECT_EQ(scan(QByteArray(c.doc), 1 << 20, {"x", "y"}), c.want);
        EXPECT_EQ(scan(QByteArray(c.doc), 1, {"x", "y"}), c.want);
    }
    // no document at all (a part the workbook does not have) is no error
    XmlScan none;
    EXPECT_EQ(none.next(), XmlScan::Eof);
    EXPECT_FALSE(none.hasError());
}

TEST(XmlScan, PartsInOtherEncodingsAreConverted)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?><si><t>Café 书</t></si>");
    const QStringList want = {"<si>", "<t>", "'Café 书'", "</t>", "</si>"};
    QStringEncoder le(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QStringEncoder be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    const QByteArray utf16le = le.encode(text.arg(QStringLiteral("UTF-16")));
    const QByteArray utf16be = be.encode(text.arg(QStringLiteral("UTF-16")));
    EXPECT_EQ(scan(utf16le, 5), want);
    EXPECT_EQ(scan(utf16be, 5), want);
    EXPECT_EQ(scan(utf16le.mid(2), 5), want);   // no mark: told by the first characters
    const QByteArray latin1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>Café</t>").toLatin1();
    EXPECT_EQ(scan(latin1, 4), QStringList({"<t>", "'Café'", "</t>"}));
    EXPECT_EQ(scan(QByteArray("<?xml version=\"1.0\" encoding=\"no-such-code\"?><t/>")), QStringList({"ERROR"}));
}

// A token longer than the reader may hold ends in "too large"; one within it reads
// whole however it arrives.
TEST(XmlScan, LongTokensReadWholeUpToTheBound)
{
    const QByteArray longText(600 << 10, 'x');
    XmlScan x(pieces("<v>" + longText + "</v>", 4096), 1 << 20);
    ASSERT_EQ(x.next(), XmlScan::Start);
    ASSERT_EQ(x.next(), XmlScan::Text);
    EXPECT_EQ(x.text().size(), longText.size());
    EXPECT_EQ(x.next(), XmlScan::End);
    EXPECT_EQ(x.next(), XmlScan::Eof);
    EXPECT_FALSE(x.hasError());

    XmlScan big(pieces("<v>" + QByteArray(3 << 20, 'x') + "</v>", 1 << 20), 1 << 20);
    EXPECT_EQ(big.next(), XmlScan::Start);
    EXPECT_EQ(big.next(), XmlScan::Eof);
    EXPECT_TRUE(big.tooLarge());
}

// A number cell's text is kept as written only when printing its value would give
// the same text back.
TEST(XmlScan, NumberTextsKeptAsWrittenPrintTheSame)
{
    using excel::detail::numberPrintsAsWritten;
    for (const char* s : {"0", "7", "-2", "12.5", "0.1", "-0.25", "0.00012", "123456789012345", "1234567.12345678"})
        EXPECT_TRUE(numberPrintsAsWritten(s)) << s;
    for (const char* s : {"", "-", "-0", "007", "1.", ".5", "1.50", "1e5", "+1", " 1", "1 ", "1234567890123456",
                          "0.000001", "1,5", "inf", "0x10", "1.2.3"})
        EXPECT_FALSE(numberPrintsAsWritten(s)) << s;

    // against the printing itself, on texts of every length and place of the point
    std::mt19937 rnd(11);
    for (int i = 0; i < 200000; ++i) {
        QByteArray s;
        if (rnd() % 2)
            s += '-';
        const int digits = 1 + int(rnd() % 18);
        const int point = int(rnd() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                s += '.';
            s += char('0' + (d == 0 && rnd() % 3 == 0 ? 0 : rnd() % 10));
        }
        if (numberPrintsAsWritten(s)) {
            ASSERT_EQ(db::numberToText(QString::fromLatin1(s).toDouble()), QString::fromLatin1(s));
        }
    }
}

// What the sheet's own escapes and markup become in the cells.
TEST(XmlScan, SheetMarkupOfOtherWritersReadsAsItsText)
{
    QTemporaryDir dir;
    const QString f = dir.path() + QStringLiteral("/other.xlsx");
    writeWorkbook(f,
                  "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>编号</t></is></c>"
                  "<c r=\"B1\" t=\"inlineStr\"><is><r><t>名</t></r><r><t xml:space=\"preserve\">称 </t></r>"
                  "<rPh><t>ミョウ</t></rPh></is></c><c r=\"C1\" t=\"s\"><v> 0 </v></c></row>"
                  "<row r=\"2\"><c r=\"A2\" t=\"n\"><v>10.50</v></c><c r=\"B2\" t=\"str\"><f>A1</f><v>A&amp;B_x000A_</v></c>"
                  "<c r=\"C2\"><v>1E-3</v></c></row><row r=\"3\"><c r=\"A3\"><v>-0</v></c><c r=\"B3\"><![CDATA[x]]><v>3</v></c>"
                  "<c r=\"C3\" t=\"b\"><v>1</v></c></row>",
                  "<si><t>&lt;价&gt;</t></si>");
    const excel::Sheet s = excel::readFirstSheet(f);
    EXPECT_EQ(s.headings, QStringList({"编号", "名称 ", "<价>"}));
    ASSERT_EQ(s.rows.size(), 2);
    EXPECT_EQ(s.rows[0], QStringList({"10.5", "A&B\n", "0.001"}));
    EXPECT_EQ(s.rows[1], QStringList({"0", "3", "True"}));
}
