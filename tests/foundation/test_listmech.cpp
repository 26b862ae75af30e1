/*
 * Checks the shared helpers behind list windows: preset periods, the period filter in SQL, export
 * to a workbook and the printed list. The date cases pass in a fixed day, while the filter and
 * print cases run queries through a database fixture. Dialogs are answered by scripted hooks,
 * which have to be queued before the call that opens them. Exported and printed results are judged
 * by the file names passed on and by text read back from a PDF.
 */
#include "../support/program_folder.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "foundation/lists/listmech.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using lists::Preset;
using testing_support::ScriptedHooks;

namespace {

// A preset, the day it is applied on and the two dates expected, all as ISO text. The flag
// defaults to false so that only the case needing it spells it out.
struct PresetCase {
    Preset preset;
    const char* today;
    const char* begin;
    const char* end;
    bool endsYesterday = false;
};

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

TEST(PeriodPresets, DatesOfEachPreset)
{
    // The days are chosen at month and year edges: the day before 2016-03-01 is 2016-02-29 in a
    // leap year, and LastMonth on 2016-03-31 goes back to the first of February rather than a
    // fixed number of days.
    const PresetCase cases[] = {
        {Preset::Today, "2016-03-08", "2016-03-08", "2016-03-08"},
        {Preset::Yesterday, "2016-03-01", "2016-02-29", "2016-02-29"},
        {Preset::DayBefore, "2016-01-01", "2015-12-30", "2015-12-30"},
        {Preset::LastSevenDays, "2016-03-08", "2016-03-01", "2016-03-08"},     // eight days
        {Preset::LastMonth, "2016-03-31", "2016-02-01", "2016-03-31"},
        {Preset::LastMonth, "2016-01-15", "2015-12-01", "2016-01-15"},          // across the year
        {Preset::LastMonth, "2016-01-15", "2015-12-01", "2016-01-14", true},    // the window that ends it yesterday
        {Preset::ThisMonth, "2016-03-08", "2016-03-01", "2016-03-08"},
        {Preset::PreviousMonth, "2016-01-20", "2015-12-01", "2015-12-31"},
        {Preset::PreviousMonth, "2016-02-29", "2016-01-01", "2016-01-31"},
        {Preset::PreviousMonth, "2016-03-31", "2016-02-01", "2016-02-29"},      // leap February, whole
        {Preset::AllTime, "2016-03-08", "2010-01-01", "2016-03-08"},
    };
    for (const auto& c : cases) {
        const QDate today = QDate::fromString(QString::fromLatin1(c.today), Qt::ISODate);
        const auto p = lists::presetPeriod(c.preset, today, c.endsYesterday);
        EXPECT_EQ(ymd(p.begin), QString::fromLatin1(c.begin)) << int(c.preset) << " on " << c.today;
        EXPECT_EQ(ymd(p.end), QString::fromLatin1(c.end)) << int(c.preset) << " on " << c.today;
    }
}

TEST(PeriodPresets, MenuItemSetsThePairAndRunsTheSearchOnce)
{
    lists::PeriodBar bar(QStringLiteral("tdate1"), QStringLiteral("tdate2"), QStringLiteral("btnMenu"));
    int searches = 0;
    // The counter is captured by reference, so it shows how often the bar ran the search, not
    // merely that it did.
    bar.setSearch([&] { ++searches; });
    QStringList items;
    // Separators are written as "-", so the comparison fixes the grouping and order of the items
    // as well as their captions and shortcut letters.
    for (QAction* a : bar.popupMenuDate()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items.join(QLatin1Char('|')),
              QStringLiteral("今天(&T)|昨天(&U)|前天(&V)|-|最近七天(&W)|最近一月(&X)|-|本月(&Y)|上月(&Z)|所有时间(&A)"));

    // The action is found by object name, not caption; renaming it would make findChild return
    // null here.
    bar.popupMenuDate()->findChild<QAction*>(QStringLiteral("btnAllTime"))->trigger();
    // Both dates change, yet the search must run once, not once per date.
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(bar.beginText(), QStringLiteral("2010-01-01"));
    EXPECT_EQ(bar.endText(), ymd(QDate::currentDate()));
    EXPECT_EQ(bar.endTextWithTime(), ymd(QDate::currentDate()) + QStringLiteral(" 23:59:59"));
}

class PeriodFilter : public testing_support::DbTest {};

// A row stamped with a time on the end day is inside the period only where the search
// appends the end of the day; rows before 2010 stay out of "all time".
TEST_F(PeriodFilter, EndOfDayAndAllTime)
{
    // The two rows of 2016-03-08 differ only in having a time, and the rows on either side test
    // the limits of the period.
    execSql(QStringLiteral("insert into jxc_log (log_time,log_note) values "
                           "('2009-12-31','old'),('2016-03-01','begin'),('2016-03-08','plain'),"
                           "('2016-03-08 18:30:00','timed'),('2016-03-09','after')"));
    // The condition is joined straight onto the table name, so its text must bring its own leading
    // space and keyword, and its parameters must travel with it. Ordering by id returns the notes
    // in insertion order.
    const auto notes = [](const lists::Where& w) {
        db::DataSet q(&ADOConn());
        openQuerySql(q, QStringLiteral("select log_note from jxc_log") + w.text() + QStringLiteral(" order by id"), w.params);
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fields(0).asString();
        return out.join(QLatin1Char(','));
    };
    lists::Where timed;
    timed.period(QStringLiteral("log_time"), QStringLiteral("2016-03-01"), lists::endOfDay(QStringLiteral("2016-03-08")));
    EXPECT_EQ(notes(timed), QStringLiteral("begin,plain,timed"));
    lists::Where plain;
    // As text, "2016-03-08 18:30:00" sorts after its own prefix "2016-03-08", so a bare end date
    // leaves the timed row out.
    plain.period(QStringLiteral("log_time"), QStringLiteral("2016-03-01"), QStringLiteral("2016-03-08"));
    EXPECT_EQ(notes(plain), QStringLiteral("begin,plain"));
    lists::Where all;
    // The far end date lets every later row through, so only the 2010 lower bound can drop one.
    all.period(QStringLiteral("log_time"), ymd(lists::allTimeBegin()), QStringLiteral("2099-12-31"));
    EXPECT_EQ(notes(all), QStringLiteral("begin,plain,timed,after"));
}

// The lists' export writes the name typed as a workbook and asks before it replaces one.
TEST(GridExport, TypedExtensionIsReplacedAndAnExistingFileAskedFor)
{
    QTemporaryDir dir;
    QStringList written;
    ui::setGridExporter([&](const ui::GridExport&, const QString& f) {
        written << f;
        QFile out(f);
        out.open(QIODevice::WriteOnly);
    });
    ui::DataGrid grid;
    ScriptedHooks script;
    script.expectFile(dir.filePath("ysk.txt"));
    EXPECT_TRUE(lists::exportGrid(grid, false));
    // Answering No must return false without reaching the exporter, which is why three calls leave
    // just two entries in the list.
    script.expectFile(dir.filePath("ysk")).expectMessage("文件 ysk.xlsx 已存在，是否替换？", ui::No, true);
    EXPECT_FALSE(lists::exportGrid(grid, false));
    script.expectFile(dir.filePath("ysk.xls")).expectMessage("文件 ysk.xlsx 已存在，是否替换？", ui::Yes, true);
    EXPECT_TRUE(lists::exportGrid(grid, false));
    EXPECT_EQ(written, QStringList({dir.filePath("ysk.xlsx"), dir.filePath("ysk.xlsx")}));
    // The exporter holds references to this test's locals, so it must be removed before they go
    // out of scope.
    ui::setGridExporter(nullptr);
}

// The list print lays the rows out under the title and the period, with totals.
TEST_F(PeriodFilter, ListPrintShowsPeriodRowsAndTotals)
{
    // The quantities 2.5 and -1 give a negative row and a total of 1.5 that differs from both.
    db::DataSet q(&ADOConn());
    openQuerySql(q, QStringLiteral("select 'XS16030810001' as djh,'甲书' as g_name,2.5 as sl union all "
                                   "select 'XT16030810002','乙书',-1"));
    lists::ListPrint print;
    print.title = QStringLiteral("销售统计报表");
    print.date1 = QStringLiteral("2016-03-01");
    print.date2 = QStringLiteral("2016-03-08");
    // The bracketed name is filled from vars, so the printed page should carry the store's name.
    print.extraLine = QStringLiteral("统计仓库：[ckName]");
    print.vars = {{QStringLiteral("ckName"), QStringLiteral("主仓库")}};
    print.columns = {{QStringLiteral("序号"), QString(), 6, QStringLiteral("center")},
                     {QStringLiteral("单据号"), QStringLiteral("djh"), 30},
                     {QStringLiteral("商品名称"), QStringLiteral("g_name"), 30},
                     {QStringLiteral("数量"), QStringLiteral("sl"), 12, QStringLiteral("right"), QStringLiteral("0.00"), true}};
    const QString pdf = folder->path() + QStringLiteral("list.pdf");
    ScriptedHooks hooks;
    // The PDF has to be written inside the hook, while the preview dialog exists; returning
    // Accepted then lets printList finish. The cast relies on the dialog being a TF_Preview.
    hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(lists::printList(print, q));
    const QString text = testing_support::pdfText(pdf);
    // "-1.00" proves the column format, and "1.50" can only come from the total, since the rows
    // print as 2.50 and -1.00.
    for (const char* want : {"销售统计报表", "2016-03-01", "2016-03-08", "主仓库", "XS16030810001", "乙书", "-1.00", "1.50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("'2016"))) << "dates print without quotes";
}
