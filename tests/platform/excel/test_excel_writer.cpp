/*
 * Checks the workbooks made by the writer and by the grid export in three ways: reading them back,
 * searching the XML of their parts, and letting a spreadsheet program convert one. Reading back
 * shows that texts survive, while the XML shows what the reader hides, such as whether a value was
 * stored as a number, a date serial or text. Other tests cover the file on disk: its mode, the old
 * file kept after an abandoned write, and the messages for places that cannot be written. A
 * workbook is built by adding sheets and then calling close(), and it must be closed before it is
 * read.
 */
#include "../../support/program_folder.h"
#include "../../support/scripted_hooks.h"
#include "excel_fixtures.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/excel_install.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/excel/workbook.h"
#include "platform/excel/writer.h"
#include "platform/ui/datagrid.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace excel_test;
using testing_support::DbTest;
using testing_support::ScriptedHooks;

namespace {

// Adds the Excel hooks to the database fixture. Tests write into the fixture's folder, whose path
// already ends with a separator, so file() only appends the name.
class WorkbookWriterTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the hooks are installed and cleared
        // while its environment exists.
        DbTest::SetUp();
        excel::install();
    }
    void TearDown() override
    {
        // These hooks are shared by the whole process. Clearing them keeps a later test from
        // finding a reader or exporter it did not install.
        setWorkbookReader(nullptr);
        ui::setGridExporter(nullptr);
        DbTest::TearDown();
    }
    QString file(const QString& name) const { return folder->path() + name; }
};

} // namespace

TEST_F(WorkbookWriterTest, RoundTripGivesBackTheSameTexts)
{
    const QString longText(5000, QChar(0x4E66));   // 5000 × "书"
    const QStringList headings = {"编号", "名称", "价格", "数量", "备注"};
    // Each row aims at something that is easily lost: leading zeros, markup characters, outer
    // spaces, a text of 5000 characters, a fully empty row between filled ones, line breaks and
    // tabs, a character outside the basic plane and a control character. The literal _x0041_ looks
    // like the format's own escape for "A" and must not come back as "A".
    const QList<QList<QVariant>> rows = {
        {QStringLiteral("00012345"), QStringLiteral("《论语》译注"), 12.5, 3, QStringLiteral("A&B <c> \"d\" 'e'")},
        {QStringLiteral("2"), QStringLiteral("  前后空格  "), -0.000001, qint64(123456789012345), longText},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral("3"), QStringLiteral("多行\n文字\t制表"), 1e20, 0, QStringLiteral("😀 emoji \x01 _x0041_")},
    };
    // Numbers are expected in plain decimal notation, never with an exponent: -0.000001 stays as
    // written and 1e20 becomes a 1 with twenty zeros. The empty row keeps its place as five empty
    // texts.
    const QList<QStringList> expected = {
        {"00012345", "《论语》译注", "12.5", "3", "A&B <c> \"d\" 'e'"},
        {"2", "  前后空格  ", "-0.000001", "123456789012345", longText},
        {"", "", "", "", ""},
        {"3", "多行\n文字\t制表", "100000000000000000000", "0", "😀 emoji \x01 _x0041_"},
    };
    excel::WorkbookWriter w(file("round.xlsx"));
    w.addSheet(QStringLiteral("商品"), headings, rows);
    w.close();

    const excel::Sheet s = excel::readFirstSheet(file("round.xlsx"));
    EXPECT_EQ(s.headings, headings);
    ASSERT_EQ(s.rows.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(s.rows[r], expected[r]) << "row " << r;

    // Through the data module, as the import windows open it.
    setExcelConnection(file("round.xlsx"));
    // The query opens the file named by the call before it, so the order matters. The count of 4
    // includes the empty row.
    openExcelQuery();
    auto& q = DM().Q_Excel;
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.fieldByName(QStringLiteral("名称")).asString(), QStringLiteral("《论语》译注"));
    closeExcelConnection();
}

TEST_F(WorkbookWriterTest, GridExportWritesWhatTheGridShows)
{
    execSql(QStringLiteral("create table t_exp (id integer primary key, g_sn text, g_name text, g_jj real, g_sj real)"));
    execSql(QStringLiteral("insert into t_exp (g_sn,g_name,g_jj,g_sj) values "
                           "('001','甲',1.5,3),('002','乙',2.25,4),('003','丙',1,10.005)"));
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select * from t_exp order by id"));
    q.open();
    ui::DataGrid g;
    g.setColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                  {QStringLiteral("g_name"), QStringLiteral("商品名称")},
                  {QStringLiteral("g_jj"), QStringLiteral("进价"), QStringLiteral("0.00")},
                  {QStringLiteral("g_sj"), QStringLiteral("售价"), QStringLiteral("0.00")}});
    g.setDataSet(&q);
    g.setColumnVisible(QStringLiteral("g_jj"), false);   // prices hidden by rights never leak
    // Column 2 is g_name, counted from 0 with id first in the select. The row of 乙 is filtered
    // out, so the export should hold only 001 and 003.
    g.setRowFilter([&q](int row) { return q.cellText(row, 2) != QStringLiteral("乙"); });
    g.sortByField(QStringLiteral("g_sn"));

    const QString target = file("商品列表.xlsx");
    // An existing target makes the export ask before it replaces the file.
    writeAll(target, "an older file of that name");
    ScriptedHooks script;
    // The chosen name has no extension, yet the question names 商品列表.xlsx. The extension must
    // therefore be added before the export looks for an existing file, or the old workbook would
    // be replaced without asking.
    script.expectFile(file("商品列表")).answerYes(QStringLiteral("文件 商品列表.xlsx 已存在，是否替换？"));
    ASSERT_TRUE(g.exportToExcel());

    const excel::Sheet s = excel::readFirstSheet(target);
    EXPECT_EQ(s.headings, QStringList({"商品编号", "商品名称", "售价"}));
    ASSERT_EQ(s.rows.size(), 2);
    EXPECT_EQ(s.rows[0], QStringList({"001", "甲", "3"}));
    // The format 0.00 affects only how the price is shown. The stored value stays 10.005 and is
    // not rounded to two decimals.
    EXPECT_EQ(s.rows[1], QStringList({"003", "丙", "10.005"}));
    // Sheet named after the file; codes stay text, prices are numbers.
    EXPECT_TRUE(zipPart(target, QStringLiteral("xl/workbook.xml")).contains("name=\"商品列表\""));
    // With the hidden column gone the selling price moves to column C, and row 1 holds the
    // headings, so the first price is in C2. The style number may be any, because only its
    // presence matters here.
    const QByteArray sheet = zipPart(target, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(QString::fromUtf8(sheet).contains(QRegularExpression(QStringLiteral("<c r=\"C2\" s=\"\\d+\"><v>3</v></c>"))))
        << sheet.toStdString();   // shown "3.00" as in the grid
    EXPECT_TRUE(sheet.contains("<c r=\"A2\" t=\"inlineStr\"><is><t>001</t></is></c>")) << sheet.toStdString();
    // Nothing left behind beside the workbook.
    EXPECT_EQ(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("xlsx")).size(), 1);
}

// Sheets are filled straight from open data sets, with the field names as headings. The order of
// the addSheet calls must be the order in the workbook, because the reader takes the first sheet.
TEST_F(WorkbookWriterTest, QueryResultsBecomeNamedSheetsOfOneWorkbook)
{
    // Tables shaped like the branch identity and the goods stock the branch export writes.
    execSql(QStringLiteral("create table t_fd (id integer primary key, fd_sn text, fd_name text, fd_dcrq text)"));
    execSql(QStringLiteral("insert into t_fd (fd_sn,fd_name,fd_dcrq) values ('100001','衡舟旗舰店','')"));
    execSql(QStringLiteral("create table t_kc (id integer primary key, g_sn text, kc_sl real, kc_cbj real)"));
    execSql(QStringLiteral("insert into t_kc (g_sn,kc_sl,kc_cbj) values ('10000001',5,12.5),('10000002',NULL,0.333333)"));
    db::DataSet fd(&ADOConn());
    fd.setSql(QStringLiteral("select fd_sn,fd_name from t_fd"));
    fd.open();
    db::DataSet kc(&ADOConn());
    kc.setSql(QStringLiteral("select g_sn,kc_sl,kc_cbj from t_kc order by id"));
    kc.open();

    const QString f = file("系统数据库.xlsx");
    excel::WorkbookWriter w(f);
    w.addSheet(QStringLiteral("1"), fd);
    w.addSheet(QStringLiteral("2"), kc);
    w.close();

    const QByteArray wb = zipPart(f, QStringLiteral("xl/workbook.xml"));
    EXPECT_LT(wb.indexOf("name=\"1\""), wb.indexOf("name=\"2\""));
    const excel::Sheet s = excel::readFirstSheet(f);
    EXPECT_EQ(s.headings, QStringList({"fd_sn", "fd_name"}));
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.rows[0], QStringList({"100001", "衡舟旗舰店"}));
    // The reader returns only the first sheet, so the second is checked in its XML. Records start
    // at row 2 below the headings, which puts the second record's kc_sl, a NULL, at B3: no cell
    // may be written there, not even an empty one.
    const QByteArray sheet2 = zipPart(f, QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_TRUE(sheet2.contains("<c r=\"B2\"><v>5</v></c>")) << sheet2.toStdString();   // numbers as numbers
    EXPECT_TRUE(sheet2.contains("<c r=\"C3\"><v>0.333333</v></c>"));
    EXPECT_FALSE(sheet2.contains("r=\"B3\""));                                           // NULL left empty
}

// Until close() the target must stay untouched. Leaving the block destroys the writer without
// closing it, which has to keep the old bytes and remove whatever the writer put beside them.
TEST_F(WorkbookWriterTest, FailedWriteLeavesTheOldFileAndNoLeftovers)
{
    const QString f = file("old.xlsx");
    writeAll(f, "keep me");
    {
        excel::WorkbookWriter w(f);
        w.addSheet(QStringLiteral("a"), {QStringLiteral("x")}, {});
        EXPECT_THROW(w.addSheet(QStringLiteral("a"), {QStringLiteral("y")}, {}), db::DbError);   // same sheet twice
    }   // abandoned without close()
    EXPECT_EQ(readAll(f), QByteArray("keep me"));
    // The constructor itself must throw here, before a sheet is added.
    EXPECT_THROW(excel::WorkbookWriter(file("no/such/folder/x.xlsx")), db::DbError);
    // Hidden files are listed too, so a leftover temporary file with xlsx in its name would show
    // up, even one starting with a dot.
    EXPECT_EQ(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("xlsx")),
              QStringList({"old.xlsx"}));

    // Each character a sheet name may not hold becomes one underscore, so the neighbours ? and [
    // give two in a row. A lone apostrophe leaves no usable name and gives Sheet1, and 40
    // characters are cut to 31, the longest name Excel accepts.
    EXPECT_EQ(excel::safeSheetName(QStringLiteral("a/b:c*d?[e]")), QStringLiteral("a_b_c_d__e_"));
    EXPECT_EQ(excel::safeSheetName(QStringLiteral("'")), QStringLiteral("Sheet1"));
    EXPECT_EQ(excel::safeSheetName(QString(40, QChar(0x8868))).size(), 31);
}

// A workbook that cannot be written says why, in words, whatever stands in the way.
TEST_F(WorkbookWriterTest, AWorkbookThatCannotBeWrittenSaysWhy)
{
    // Sets up the obstacles: a file where a folder is needed, a folder to be locked later, and a
    // folder that already bears the workbook's name.
    writeAll(file("plain.txt"), "a file, not a folder");
    ASSERT_TRUE(QDir(folder->path()).mkpath(QStringLiteral("locked")));
    ASSERT_TRUE(QDir(folder->path()).mkpath(QStringLiteral("taken.xlsx")));
    struct Case {
        QString file;
        const char* why;
    };
    QList<Case> cases = {
        {file("no/such/folder/x.xlsx"), "文件夹不存在"},
        {file("plain.txt/x.xlsx"), "路径中有一段不是文件夹"},
        {file("taken.xlsx"), "同名的文件夹已存在"},
    };
    // the administrator may write anywhere: a folder's permissions stop only others
    if (::geteuid() != 0) {
        // Mode 0555 allows listing and entering the folder but not creating files in it. The mode
        // is put back after the loop.
        ASSERT_EQ(::chmod(QFile::encodeName(file("locked")).constData(), 0555), 0);
        cases.append({file("locked/x.xlsx"), "没有写入该位置的权限"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ui::GridExport data;
        data.headings = {QStringLiteral("商品名称")};
        data.rows = {{QStringLiteral("新华字典")}};
        try {
            excel::writeGridExport(data, c.file);
            ADD_FAILURE() << "written";
        } catch (const db::DbError& e) {
            // The whole message is compared, so both the full path and the reason in full-width
            // brackets must be there.
            EXPECT_EQ(e.message(), "不能写入Excel文件：" + c.file + "（" + QString::fromUtf8(c.why) + "）");
        }
    }
    ::chmod(QFile::encodeName(file("locked")).constData(), 0755);
    // Only files are listed, so the folder taken.xlsx does not count and the list must be empty.
    EXPECT_EQ(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("xlsx")), QStringList());
}

// The temporary file behind the rename is owner-only: the workbook must still get
// the mode of the file it replaces, or the one a new file gets under the umask.
TEST_F(WorkbookWriterTest, WorkbookGetsTheModeOfANewOrReplacedFile)
{
    struct Case {
        mode_t umask;
        int existing;   // mode of the file replaced; -1 none
        mode_t expected;
    };
    // A new file starts from 0666 less the umask: 022 gives 0644 and 027 gives 0640. A replaced
    // file passes on its own mode whatever the umask, so 0664 survives 077, and 0600 is not
    // widened under 022.
    const Case cases[] = {{022, -1, 0644}, {027, -1, 0640}, {077, 0664, 0664}, {022, 0600, 0600}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString f = file(QStringLiteral("mode%1.xlsx").arg(n++));
        if (c.existing >= 0) {
            writeAll(f, "old");
            ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), mode_t(c.existing)), 0);
        }
        // The umask belongs to the whole process. It is changed only after the old file is
        // prepared, and put back before the assertions, since a failing ASSERT leaves the function
        // at once.
        const mode_t old = ::umask(c.umask);
        excel::WorkbookWriter w(f);
        w.addSheet(QStringLiteral("a"), {QStringLiteral("x")}, {});
        w.close();
        ::umask(old);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
        // The mask drops the file type bits that stat reports along with the permissions.
        EXPECT_EQ(st.st_mode & 07777, c.expected);
    }
}

// Dates are date cells a spreadsheet sorts and computes with, prices keep the grid's
// decimals, and the reader gives the same texts back.
TEST_F(WorkbookWriterTest, GridExportKeepsNumberFormatsAndWritesDatesAsDates)
{
    execSql(QStringLiteral("create table t_d (id integer primary key, g_sn text, rq varchar(10), sj varchar(19), "
                           "jg real, bz text)"));
    // Some values only look like dates: the code 20240102, and the note 2024-01-02, which equals
    // the value in rq but must stay text. The sj column mixes a date with time and a bare date,
    // and the last row has both NULL and an empty text where dates belong.
    execSql(QStringLiteral("insert into t_d (g_sn,rq,sj,jg,bz) values "
                           "('20240102','2024-01-02','2024-02-29 13:45:30',1.5,'2024-01-02'),"
                           "('002','2023-12-31','2024-03-01',1234.5,'见 2024-01-02'),"
                           "('003',NULL,'',NULL,NULL)"));
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select * from t_d order by id"));
    q.open();
    ui::DataGrid g;
    g.setColumns({{QStringLiteral("g_sn"), QStringLiteral("编号")},
                  {QStringLiteral("rq"), QStringLiteral("日期")},
                  {QStringLiteral("sj"), QStringLiteral("时间")},
                  {QStringLiteral("jg"), QStringLiteral("单价"), QStringLiteral("#,##0.00")},
                  {QStringLiteral("bz"), QStringLiteral("备注")}});
    g.setDataSet(&q);
    const QString f = file("dates.xlsx");
    ASSERT_TRUE(g.writeExcel(f));

    const excel::Sheet s = excel::readFirstSheet(f);
    ASSERT_EQ(s.rows.size(), 3);
    EXPECT_EQ(s.rows[0], QStringList({"20240102", "2024-01-02", "2024-02-29 13:45:30", "1.5", "2024-01-02"}));
    EXPECT_EQ(s.rows[1], QStringList({"002", "2023-12-31", "2024-03-01", "1234.5", "见 2024-01-02"}));
    EXPECT_EQ(s.rows[2], QStringList({"003", "", "", "", ""}));

    const QByteArray sheet = zipPart(f, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray styles = zipPart(f, QStringLiteral("xl/styles.xml"));
    // The hyphens may be stored escaped or plain, as both show the same date.
    EXPECT_TRUE(styles.contains("formatCode=\"yyyy\\-mm\\-dd\"") || styles.contains("formatCode=\"yyyy-mm-dd\""))
        << styles.toStdString();
    EXPECT_TRUE(styles.contains("hh:mm:ss")) << styles.toStdString();
    // Number format 4 is the built-in #,##0.00, so a writer may refer to it without spelling out
    // the code.
    EXPECT_TRUE(styles.contains("numFmtId=\"4\"") || styles.contains("formatCode=\"#,##0.00\"")) << styles.toStdString();
    // Date serials, not text; the price carries a style; codes and notes stay text.
    EXPECT_TRUE(sheet.contains("<v>45293</v>")) << sheet.toStdString();
    // A serial counts days, with the time as a fraction: 13:45:30 is 49530 of 86400 seconds, or
    // 0.573263888… Only the leading digits are compared, since the last ones depend on how the
    // number is printed. The bare date in the next row gives the whole number 45352.
    EXPECT_TRUE(sheet.contains("<v>45351.57326388")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<v>45352</v>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<c r=\"D2\" s=\"")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<c r=\"A2\" t=\"inlineStr\"")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<c r=\"E2\" t=\"inlineStr\"")) << sheet.toStdString();

    // Dates and date-times handed to the writer directly; one before 1900 stays text.
    const QString f2 = file("direct.xlsx");
    excel::WorkbookWriter w(f2);
    // The 1900 date system has no serial for a day in 1899, so that value can only be kept as
    // text.
    w.addSheet(QStringLiteral("a"), {QStringLiteral("d"), QStringLiteral("t"), QStringLiteral("old")},
               {{QDate(2024, 1, 2), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30)), QDate(1899, 12, 1)}});
    w.close();
    EXPECT_EQ(excel::readFirstSheet(f2).rows.value(0),
              QStringList({"2024-01-02", "2024-02-29 13:45:30", "1899-12-01"}));

    // Patterns with fixed decimals pass through unchanged, while one with optional digits, 0.####,
    // gives an empty string.
    EXPECT_EQ(excel::gridNumberFormat(QStringLiteral("0.00")), QStringLiteral("0.00"));
    EXPECT_EQ(excel::gridNumberFormat(QStringLiteral("#,##0.00")), QStringLiteral("#,##0.00"));
    EXPECT_EQ(excel::gridNumberFormat(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(excel::gridNumberFormat(QStringLiteral("0.####")), QString());
}

// A spreadsheet program opens what the writer makes and sees dates as dates and
// prices with their decimals. Runs where LibreOffice is installed (the install
// script installs it).
TEST_F(WorkbookWriterTest, SpreadsheetProgramOpensTheWorkbookWithDatesAsDates)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    ui::GridExport data;
    data.headings = QStringList({"编号", "日期", "时间", "单价"});
    // The flags and formats run parallel to the headings, one entry per column. Only the price is
    // numeric and has a format; the dates are known by their value types.
    data.numeric = {false, false, false, true};
    data.formats = QStringList({"", "", "", "0.00"});
    data.rows = {{QStringLiteral("001"), QDate(2024, 1, 2), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30)), 1.5}};
    const QString f = file("lo.xlsx");
    excel::writeGridExport(data, f);

    QTemporaryDir profile;
    QProcess p;
    // A profile of its own keeps the run apart from the user's settings and from an instance
    // already open, which could otherwise take over the request. The fods format is a single
    // uncompressed XML file, so the result can be searched as plain text.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                      QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("fods"),
                      QStringLiteral("--outdir"), folder->path(), f});
    // Waits up to three minutes. It also returns false when the program could not be started.
    ASSERT_TRUE(p.waitForFinished(180000)) << "LibreOffice did not finish";
    const QString flat = QString::fromUtf8(readAll(file("lo.fods")));
    ASSERT_FALSE(flat.isEmpty()) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral("office:value-type=\"date\" office:date-value=\"2024-01-02\""))) << flat.toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral("office:date-value=\"2024-02-29T13:45:30\""))) << flat.toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral("<text:p>2024-01-02</text:p>")));
    EXPECT_TRUE(flat.contains(QStringLiteral("<text:p>1.50</text:p>")));
    // The pattern allows further attributes and white space before the paragraph. The string type
    // shows that 001 was not taken for the number 1.
    EXPECT_TRUE(flat.contains(QRegularExpression(QStringLiteral("office:value-type=\"string\"[^>]*>\\s*<text:p>001</text:p>"))))
        << flat.toStdString();
}
