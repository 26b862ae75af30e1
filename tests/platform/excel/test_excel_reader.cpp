#include "excel_fixtures.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/excel/reader_parts.h"
#include "platform/excel/workbook.h"
#include "platform/excel/writer.h"
#include "platform/excel/xls_biff.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace excel_test;

namespace {

// What the sample workbooks hold (made from data/sample.csv by another spreadsheet
// program): Chinese and accented text, whole and decimal numbers, a number too
// large for plain printing by default, dates with and without time, a blank row.
const QStringList kHeadings = {"商品编号", "商品名称", "单价", "数量", "日期", "备注"};
const QList<QStringList> kRows = {
    {"10000001", "《红楼梦》 精装", "12.5", "3", "2024-03-05", "含税"},
    {"10000002", "Café ü", "0.1", "100000000000000000000", "2023-12-31 13:45:00", "a,b"},
    {"", "", "", "", "", ""},
    {"10000003", "三国演义", "123456789012", "-2", "1999-01-01", ""},
};

QString errorOf(const QString& file)
{
    try {
        excel::readFirstSheet(file);
    } catch (const db::DbError& e) {
        return e.message();
    }
    return QString();
}

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
qint64 statusBytes(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// Reads the file in a child process: the reader's message ("" when the sheet was
// read) and the memory the read took at its peak (resident high-water mark less
// what the child held before).
struct ReadCost {
    QString message;
    qint64 peak = -1;
};
ReadCost readInChild(const QString& file)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        {
            QFile reset(QStringLiteral("/proc/self/clear_refs"));   // the high-water mark starts from now
            if (reset.open(QIODevice::WriteOnly))
                reset.write("5");
        }
        const qint64 before = statusBytes("VmRSS:");
        QString message;
        try {
            excel::readFirstSheet(file);
        } catch (const db::DbError& e) {
            message = e.message();
        }
        const QByteArray out = QByteArray::number(statusBytes("VmHWM:") - before) + '\n' + message.toUtf8();
        (void)!::write(fds[1], out.constData(), size_t(out.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray in;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        in.append(buf, int(n));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    const qsizetype nl = in.indexOf('\n');
    if (nl < 0)
        return {};
    return {QString::fromUtf8(in.mid(nl + 1)), in.left(nl).toLongLong()};
}

QByteArray inlineCell(const char* ref, const char* text)
{
    return "<c r=\"" + QByteArray(ref) + "\" t=\"inlineStr\"><is><t>" + QByteArray(text) + "</t></is></c>";
}

} // namespace

TEST(WorkbookReader, SamplesOfBothFormatsReadAsTheImportsExpect)
{
    for (const char* name : {"sample.xls", "sample_other.xlsx"}) {
        SCOPED_TRACE(name);
        const excel::Sheet s = excel::readFirstSheet(sample(QString::fromLatin1(name)));
        EXPECT_EQ(s.headings, kHeadings);
        ASSERT_EQ(s.rows.size(), kRows.size());
        for (int r = 0; r < kRows.size(); ++r)
            EXPECT_EQ(s.rows[r], kRows[r]) << "row " << r;
    }
}

TEST(WorkbookReader, DataSetGetsHeadingsAsFieldsAndKeepsItsRowsOnError)
{
    db::DataSet q;
    excel::readFirstSheet(sample(QStringLiteral("sample.xls")), q);
    ASSERT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.fieldByName(QStringLiteral("商品名称")).asString(), QStringLiteral("《红楼梦》 精装"));
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("数量")).asString(), QStringLiteral("100000000000000000000"));
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("商品编号")).asString(), QString());

    EXPECT_THROW(excel::readFirstSheet(sample(QStringLiteral("locked.xls")), q), db::DbError);
    EXPECT_EQ(q.recordCount(), 4);   // the failed read wrote nothing
}

TEST(WorkbookReader, BadInputGivesAClearMessage)
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    writeAll(d + "text.xls", "商品编号,商品名称\n1,a\n");
    writeAll(d + "empty.xlsx", QByteArray());
    // A zip that is no workbook, and a workbook cut short.
    {
        excel::WorkbookWriter w(d + "ok.xlsx");
        w.addSheet(QStringLiteral("s"), {QStringLiteral("a")}, {{QStringLiteral("1")}});
        w.close();
        const QByteArray full = readAll(d + "ok.xlsx");
        writeAll(d + "cut.xlsx", full.left(full.size() / 2));
        QByteArray other = full;
        other.replace("xl/workbook.xml", "xl/workbook.xmX");
        writeAll(d + "noworkbook.xlsx", other);
    }
    // An encrypted .xlsx is a compound file whose directory names the encrypted package.
    {
        QByteArray cf = QByteArray::fromHex("d0cf11e0a1b11ae1");
        cf.append(QByteArray(1024, '\0'));
        cf.append(QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28));
        cf.append(QByteArray(100, '\0'));
        cf.append(QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32));
        cf.append(QByteArray(2048, '\0'));
        writeAll(d + "secret.xlsx", cf);
    }
    // A first sheet without anything in it, even when a later sheet has data.
    {
        excel::WorkbookWriter w(d + "blank.xlsx");
        w.addSheet(QStringLiteral("空"), {}, {});
        w.addSheet(QStringLiteral("数据"), {QStringLiteral("a")}, {{QStringLiteral("1")}});
        w.close();
    }

    const struct {
        QString file;
        QString message;
    } cases[] = {
        {d + "missing.xls", excel::msgMissing(d + "missing.xls")},
        {d, excel::msgMissing(d)},
        {d + "text.xls", excel::msgNotWorkbook(d + "text.xls")},
        {d + "empty.xlsx", excel::msgNotWorkbook(d + "empty.xlsx")},
        {d + "cut.xlsx", excel::msgNotWorkbook(d + "cut.xlsx")},
        {d + "noworkbook.xlsx", excel::msgNotWorkbook(d + "noworkbook.xlsx")},
        {d + "secret.xlsx", excel::msgEncrypted(d + "secret.xlsx")},
        {sample("locked.xls"), excel::msgEncrypted(sample("locked.xls"))},
        {d + "blank.xlsx", excel::msgEmptySheet(d + "blank.xlsx")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.file), c.message) << c.file.toStdString();
    EXPECT_TRUE(excel::msgEncrypted(QStringLiteral("f")).contains(QStringLiteral("密码")));
}

TEST(WorkbookReader, SheetWithOnlyHeadingsIsAnEmptyDataSet)
{
    // The imports then refuse with their own "no data" message.
    QTemporaryDir dir;
    const QString f = dir.path() + QStringLiteral("/heads.xlsx");
    excel::WorkbookWriter w(f);
    w.addSheet(QStringLiteral("s"), {QStringLiteral("会员卡号"), QString(), QStringLiteral("会员姓名")}, {});
    w.close();
    db::DataSet q;
    excel::readFirstSheet(f, q);
    EXPECT_EQ(q.recordCount(), 0);
    ASSERT_EQ(q.fieldCount(), 3);
    EXPECT_EQ(q.fieldNameAt(1), QStringLiteral("F2"));   // an unnamed column, as the old driver named it
    EXPECT_EQ(q.fieldNameAt(2), QStringLiteral("会员姓名"));
}

TEST(WorkbookReader, DateSerialsAndNumberFormats)
{
    using namespace excel::detail;
    EXPECT_EQ(serialToText(45356, false, true, false), QStringLiteral("2024-03-05"));
    EXPECT_EQ(serialToText(59, false, true, false), QStringLiteral("1900-02-28"));
    EXPECT_EQ(serialToText(61, false, true, false), QStringLiteral("1900-03-01"));
    EXPECT_EQ(serialToText(0, true, true, false), QStringLiteral("1904-01-01"));
    EXPECT_EQ(serialToText(45291.5729166667, false, true, true), QStringLiteral("2023-12-31 13:45:00"));
    EXPECT_EQ(serialToText(0.75, false, false, true), QStringLiteral("18:00:00"));
    EXPECT_EQ(serialToText(-1, false, true, false), QString());

    const struct {
        const char* code;
        bool date, time;
    } formats[] = {
        {"General", false, false},       {"0.00E+00", false, false},     {"#,##0.00_);[Red](#,##0.00)", false, false},
        {"yyyy\\-mm\\-dd", true, false}, {"hh:mm", false, true},         {"[$-804]yyyy\"年\"m\"月\"d\"日\"", true, false},
        {"\"day\" 0", false, false},     {"[h]:mm:ss", false, true},     {"yyyy-mm-dd hh:mm:ss", true, true},
    };
    for (const auto& f : formats) {
        const DateKind k = formatCodeKind(QString::fromUtf8(f.code));
        EXPECT_EQ(k.date, f.date) << f.code;
        EXPECT_EQ(k.time, f.time) << f.code;
    }
    EXPECT_TRUE(builtinFormatKind(14).date);
    EXPECT_TRUE(builtinFormatKind(22).time);
    EXPECT_FALSE(builtinFormatKind(2).any());
}

// Damaged files of both formats must end in a message, never in a crash or a hang.
// (A longer, coverage-guided run: see the fuzz targets in the README.)
TEST(WorkbookReader, MutatedFilesNeverCrash)
{
    QTemporaryDir dir;
    const QString made = dir.path() + QStringLiteral("/made.xlsx");
    {
        excel::WorkbookWriter w(made);
        w.addSheet(QStringLiteral("s"), kHeadings, {{QStringLiteral("1"), 2.5, QStringLiteral("三")}});
        w.close();
    }
    const QList<QByteArray> seeds = {readAll(sample("sample.xls")), readAll(sample("sample_other.xlsx")), readAll(made)};
    quint32 state = 20240305;
    auto rnd = [&state](quint32 n) {
        state = state * 1664525u + 1013904223u;
        return n ? (state >> 8) % n : 0;
    };
    const QString f = dir.path() + QStringLiteral("/m.bin");
    int read = 0, refused = 0;
    for (int i = 0; i < 1500; ++i) {
        QByteArray b = seeds[i % seeds.size()];
        const int edits = 1 + int(rnd(8));
        for (int e = 0; e < edits; ++e) {
            const int at = int(rnd(quint32(b.size())));
            switch (rnd(4)) {
            case 0: b[at] = char(rnd(256)); break;
            case 1: b[at] = char(b[at] ^ (1 << rnd(8))); break;
            case 2: b.truncate(at + 1); break;
            default: b.insert(at, QByteArray(int(rnd(16)) + 1, char(rnd(256)))); break;
            }
        }
        writeAll(f, b);
        try {
            excel::readFirstSheet(f);
            ++read;
        } catch (const db::DbError&) {
            ++refused;
        }
    }
    EXPECT_EQ(read + refused, 1500);
    EXPECT_GT(refused, 0);
}

// Small files that would make the reader hold far more than they contain are refused
// as too large, and the refusal costs little memory; a full sheet within the bounds
// still reads.
TEST(WorkbookReader, OversizedSheetsAreRefusedBeforeTheyTakeTheMemory)
{
    using namespace excel::detail;
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    // two cells far apart: a used range of 6 million, and one of a million mostly empty
    writeWorkbook(d + "corners.xlsx",
                  "<row r=\"1\">" + inlineCell("A1", "编号") + "</row><row r=\"300000\">" + inlineCell("T300000", "x") + "</row>");
    writeWorkbook(d + "sparse.xlsx",
                  "<row r=\"1\">" + inlineCell("A1", "编号") + "</row><row r=\"100000\">" + inlineCell("J100000", "x") + "</row>");
    // a sheet that declares the largest range there is
    writeWorkbook(d + "declared.xlsx", "<row r=\"1\">" + inlineCell("A1", "编号") + inlineCell("B1", "名称") + "</row>", {},
                  "A1:XFD1048576");
    // a value longer than any cell can hold
    writeWorkbook(d + "run.xlsx", "<row r=\"1\"><c r=\"A1\"><v>" + QByteArray(5 << 20, '1') + "</v></c></row>");
    // more shared strings, or more cells with a value, than a sheet may keep
    QByteArray strings;
    for (qint64 i = 0; i <= kMaxCells; ++i)
        strings += "<si><t>a</t></si>";
    writeWorkbook(d + "strings.xlsx", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", strings);
    QByteArray many;
    for (qint64 i = 0; i <= kMaxCells / 2; ++i)
        many += "<row><c><v>1</v></c><c><v>2</v></c></row>";
    writeWorkbook(d + "cells.xlsx", many);

    const struct {
        const char* name;
        bool small;   // a small file: its refusal must cost little memory
    } cases[] = {{"corners.xlsx", true}, {"sparse.xlsx", true},   {"declared.xlsx", true},
                 {"run.xlsx", true},     {"strings.xlsx", false}, {"cells.xlsx", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadCost cost = readInChild(d + c.name);
        EXPECT_EQ(cost.message, excel::msgTooLarge(d + c.name));
        ASSERT_GE(cost.peak, 0);
        if (c.small) {
            EXPECT_LT(cost.peak, qint64(48) << 20);
        }
    }

    // 30,000 rows of four columns read as they are
    QByteArray full = "<row>" + inlineCell("A1", "a") + inlineCell("B1", "b") + inlineCell("C1", "c") + inlineCell("D1", "d") + "</row>";
    for (int r = 2; r <= 30001; ++r)
        full += "<row><c><v>" + QByteArray::number(r) + "</v></c><c><v>2</v></c><c><v>3</v></c><c t=\"inlineStr\"><is><t>书</t></is></c></row>";
    writeWorkbook(d + "full.xlsx", full);
    const excel::Sheet s = excel::readFirstSheet(d + "full.xlsx");
    ASSERT_EQ(s.rows.size(), 30000);
    EXPECT_EQ(s.rows.last(), QStringList({"30001", "2", "3", "书"}));
}

// Formula cells of an .xls give the result the spreadsheet saved with them, as the
// .xlsx reader does (data/formulas.xls: data/formulas.fods saved by a spreadsheet
// program): numbers, text, dates by their format, booleans; errors and "" stay empty.
TEST(WorkbookReader, XlsFormulaCellsGiveTheirSavedResults)
{
    const excel::Sheet s = excel::readFirstSheet(sample("formulas.xls"));
    EXPECT_EQ(s.headings, QStringList({"商品编号", "单价", "数量", "金额", "名称", "日期", "对否"}));
    ASSERT_EQ(s.rows.size(), 2);
    EXPECT_EQ(s.rows[0], QStringList({"00123", "2.5", "10", "25", "00123号书", "2024-01-02", "True"}));
    EXPECT_EQ(s.rows[1], QStringList({"2", "0.1", "3", "0.3", "", "", "False"}));

    // The record readers run inside the reading child; here they run in the test's
    // own process on damaged copies, so a read out of bounds shows.
    const QByteArray seeds[] = {readAll(sample("formulas.xls")), readAll(sample("empty_text.xls"))};
    quint32 state = 24;
    auto rnd = [&state](quint32 n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        QByteArray b = seeds[i % 2];
        for (int e = 0, n = 1 + int(rnd(6)); e < n; ++e) {
            const int at = int(rnd(quint32(b.size())));
            if (rnd(5) == 0)
                b.truncate(at + 1);
            else
                b[at] = char(rnd(256));
        }
        QByteArray stream;
        excel::detail::RawCells cells;
        if (excel::detail::xlsWorkbookStream(b, stream) && excel::detail::xlsFormulaCells(stream, cells) &&
            excel::detail::xlsPlainCells(stream, cells) == excel::detail::XlsCells::Read)
            ++parsed;
    }
    EXPECT_GT(parsed, 0);
}

namespace {

// Where the FORMULA record of a cell starts in an .xls file's bytes (the workbook
// stream of these small samples is stored in order); -1 when there is none.
qsizetype formulaRecord(const QByteArray& file, int row, int col)
{
    auto u16 = [&file](qsizetype at) { return int(uchar(file[at]) | uchar(file[at + 1]) << 8); };
    for (qsizetype at = 0; at + 24 <= file.size(); ++at)
        if (file[at] == '\x06' && file[at + 1] == '\0' && u16(at + 2) >= 20 && u16(at + 4) == row && u16(at + 6) == col)
            return at;
    return -1;
}

// A text formula saved as a writer that leaves the sums to the spreadsheet program
// saves it: a number (0) where its text result belongs.
void saveWithoutText(QByteArray& file, int row, int col)
{
    const qsizetype at = formulaRecord(file, row, col);
    ASSERT_GE(at, 0);
    file.replace(at + 10, 8, QByteArray(8, '\0'));
}

// A text result whose STRING record went missing: the record becomes one no reader knows.
void dropTextRecord(QByteArray& file, int row, int col)
{
    const qsizetype at = formulaRecord(file, row, col);
    ASSERT_GE(at, 0);
    const qsizetype next = at + 4 + (uchar(file[at + 2]) | uchar(file[at + 3]) << 8);
    ASSERT_EQ(file.mid(next, 2), QByteArray("\x07\x02", 2));
    file[next] = '\x34';
    file[next + 1] = '\x12';
}

} // namespace

// A workbook whose shared-string table holds an empty text, as spreadsheet programs
// save an emptied cell (data/empty_text.xls: data/empty_text.fods saved by one), is
// read whole: the library gives up on it, so its records are read directly, with
// the same texts as the library gives for the cells it reads: numbers, dates by
// their format, booleans as the spreadsheet saved them (numbers), a text too long
// for one record, and the saved results of formulas.
TEST(WorkbookReader, XlsWithAnEmptySharedStringReadsWhole)
{
    const excel::Sheet s = excel::readFirstSheet(sample("empty_text.xls"));
    EXPECT_EQ(s.headings, QStringList({"商品编号", "商品名称", "单价", "数量", "日期", "备注", "对否"}));
    ASSERT_EQ(s.rows.size(), 3);
    EXPECT_EQ(s.rows[0], QStringList({"001", "", "12.5", "3", "2024-03-05", "含税", "1"}));
    EXPECT_EQ(s.rows[1], QStringList({"002", "002号书", "0.1", "100000000000000000000", "2023-12-31 13:45:00", "", "0"}));
    EXPECT_EQ(s.rows[2], QStringList({"003", QStringLiteral("长文本").repeated(1800), "-2", "4", "1999-01-01", "AB", ""}));
    EXPECT_TRUE(s.unresolved.isEmpty());

    // The direct reading gives what the library gives for the workbooks it reads.
    for (const char* name : {"sample.xls", "formulas.xls"}) {
        const excel::Sheet lib = excel::readFirstSheet(sample(name));
        QByteArray stream;
        excel::detail::RawCells cells;
        ASSERT_TRUE(excel::detail::xlsWorkbookStream(readAll(sample(name)), stream));
        ASSERT_EQ(excel::detail::xlsPlainCells(stream, cells), excel::detail::XlsCells::Read) << name;
        ASSERT_TRUE(excel::detail::xlsFormulaCells(stream, cells));
        QList<QStringList> grid(lib.rows.size() + 1, QStringList(lib.headings.size()));
        for (const auto& c : cells)
            grid[c.row][c.col] = c.text;
        EXPECT_EQ(grid.mid(1), lib.rows) << name;
    }
}

// A formula saved without its result reads as empty, and the sheet names it, in
// both readers: a text formula holding a number where its text belongs, a text
// result without its text record (.xls, through the library and read directly), an
// .xlsx formula cell without a value. A saved empty text is a result.
TEST(WorkbookReader, FormulasSavedWithoutAResultReadEmptyAndAreNamed)
{
    QTemporaryDir dir;
    const QString d = dir.path() + QStringLiteral("/");

    QByteArray lib = readAll(sample("formulas.xls"));
    saveWithoutText(lib, 1, 4);   // E2: =A2&"号书"
    writeAll(d + "lib.xls", lib);
    excel::Sheet s = excel::readFirstSheet(d + "lib.xls");
    EXPECT_EQ(s.rows[0], QStringList({"00123", "2.5", "10", "25", "", "2024-01-02", "True"}));
    EXPECT_EQ(s.unresolved, QStringList({"E2"}));

    QByteArray direct = readAll(sample("empty_text.xls"));
    dropTextRecord(direct, 3, 5);   // F4: =UPPER("ab")
    saveWithoutText(direct, 2, 1);  // B3: =A3&"号书"
    writeAll(d + "direct.xls", direct);
    s = excel::readFirstSheet(d + "direct.xls");
    EXPECT_EQ(s.rows[1].value(1), QString());
    EXPECT_EQ(s.rows[2].value(5), QString());
    EXPECT_EQ(s.unresolved, QStringList({"B3", "F4"}));

    writeWorkbook(d + "book.xlsx",
                  "<row r=\"1\">" + inlineCell("A1", "编号") + inlineCell("B1", "名称") + inlineCell("C1", "备注") +
                      inlineCell("D1", "单价") + inlineCell("E1", "数量") + inlineCell("AB1", "x") +
                      "</row><row r=\"2\">" + inlineCell("A2", "1") +
                      "<c r=\"B2\" t=\"str\"><f>A2&amp;\"号\"</f></c><c r=\"C2\" t=\"str\"><f>\"\"</f><v></v></c>"
                      // a number formula whose value element was written empty, as some
                      // writers save every formula they did not work out
                      "<c r=\"D2\"><f>A2*2.5</f><v></v></c><c r=\"E2\" t=\"n\"><f>A2+1</f><v/></c>"
                      "<c r=\"AB2\"><f>1+1</f></c></row>");
    s = excel::readFirstSheet(d + "book.xlsx");
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.rows[0].mid(0, 5), QStringList({"1", "", "", "", ""}));
    EXPECT_EQ(s.unresolved, QStringList({"B2", "D2", "E2", "AB2"}));
}
