#include "../support/key_entry.h"
#include "../support/pdf_text.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "platform/db/dataset.h"
#include "platform/report/listlayout.h"
#include "platform/report/preview.h"
#include "platform/report/print_queue.h"
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <optional>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <iostream>

using namespace report;

namespace {

// A small document: title with variables, a group per warehouse, lines, group and grand totals.
const char* kDoc = R"(<?xml version="1.0"?>
<report title="测试单" font="WenQuanYi Micro Hei">
  <variables><variable name="comName" value="默认公司"/></variables>
  <page width="210" height="80" left="10" top="5" right="10" bottom="5">
    <band type="reportTitle" height="10">
      <text x="0" y="0" w="190" h="8" size="14" bold="1" align="center">[comName]销售单</text>
    </band>
    <band type="pageHeader" height="6"><text x="0" y="0" w="60" h="6">备注：[Note]</text></band>
    <band type="groupHeader" height="6" condition="ds.&quot;ck&quot;"><text x="0" y="0" w="80" h="6">仓库 [ds."ck"]</text></band>
    <band type="masterData" height="6" dataset="ds">
      <text x="0" y="0" w="10" h="6">[Line#]</text>
      <text x="10" y="0" w="60" h="6">[ds."name"]</text>
      <text x="70" y="0" w="30" h="6" align="right" format="0.00">[ds."je"]</text>
    </band>
    <band type="groupFooter" height="6"><text x="0" y="0" w="100" h="6" format="0.00">小计 [SUM(&lt;ds."je"&gt;)]</text></band>
    <band type="summary" height="6"><text x="0" y="0" w="100" h="6" format="#,##0.00">合计 [SUM(&lt;ds."je"&gt;)]</text></band>
    <band type="pageFooter" height="6"><text x="0" y="0" w="100" h="6">第[Page#]页 共[TotalPages#]页</text></band>
  </page>
</report>)";

QStringList texts(const Report& r)
{
    QStringList out;
    for (const auto& pg : r.pages())
        for (const auto& it : pg.items)
            if (it.kind == PageItem::Text && !it.text.isEmpty())
                out << it.text;
    return out;
}

struct Fixture {
    db::DataSet ds;
    Report rep;
    Fixture(int rows = 4)
    {
        ds.defineColumns({"ck", "name", "je"});
        for (int i = 0; i < rows; ++i)
            ds.addRow({i < rows / 2 ? "A库" : "B库", QStringLiteral("商品%1").arg(i + 1), 1000.5 * (i + 1)});
        rep.setTemplate(parseTemplate(kDoc));
        rep.setDataSet("ds", &ds);
    }
};

TEST(ReportEngine, LaysOutGroupsSumsAndPages)
{
    Fixture f(4);
    f.rep.setVariable("Note", "客户说：'加急' [不要] %1");
    f.rep.prepare();
    const QStringList t = texts(f.rep);
    // Variables are shown as given, with the template's own default kept.
    EXPECT_TRUE(t.contains("默认公司销售单"));
    EXPECT_TRUE(t.contains("备注：客户说：'加急' [不要] %1"));
    // Groups in order with their own totals; the grand total over all rows.
    const int a = int(t.indexOf("仓库 A库")), b = int(t.indexOf("仓库 B库"));
    ASSERT_GE(a, 0);
    ASSERT_GT(b, a);
    EXPECT_TRUE(t.contains("小计 3001.50"));    // 1000.5 + 2001
    EXPECT_TRUE(t.contains("小计 7003.50"));    // 3001.5 + 4002
    EXPECT_TRUE(t.contains("合计 10,005.00"));
    EXPECT_TRUE(t.contains("4002.00"));
    EXPECT_TRUE(t.contains("商品4"));
    // 80 mm pages hold a few bands each: several pages, each numbered out of the total.
    const int n = int(f.rep.pages().size());
    ASSERT_GT(n, 1);
    for (int i = 1; i <= n; ++i)
        EXPECT_TRUE(t.contains(QStringLiteral("第%1页 共%2页").arg(i).arg(n))) << i;
    // Every page keeps its items inside the paper.
    for (const auto& pg : f.rep.pages())
        for (const auto& it : pg.items)
            EXPECT_LE(it.rect.bottom(), pg.size.height() + 0.01);
}

TEST(ReportEngine, EmptyDataSetStillPrintsHeadingAndZeroTotal)
{
    Fixture f(0);
    f.rep.prepare();
    const QStringList t = texts(f.rep);
    EXPECT_TRUE(t.contains("默认公司销售单"));
    EXPECT_TRUE(t.contains("合计 0.00"));
    EXPECT_EQ(f.rep.pages().size(), 1);
}

TEST(ReportEngine, UnboundDataSetIsAClearMessage)
{
    testing_support::ScriptedHooks hooks;
    hooks.expectMessage("报表数据集没有准备：ds");
    Report rep;
    rep.setTemplate(parseTemplate(kDoc));
    EXPECT_FALSE(rep.showPreview());
}

TEST(ReportEngine, PdfCarriesTheChineseText)
{
    QTemporaryDir dir;
    Fixture f(4);
    const QString pdf = dir.filePath("doc.pdf");
    ASSERT_TRUE(f.rep.exportPdf(pdf));
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains("默认公司销售单")) << text.toStdString();
    EXPECT_TRUE(text.contains("合计 10,005.00"));
    EXPECT_TRUE(text.contains("商品3"));
}

TEST(ReportEngine, OtherExportsWriteEveryPage)
{
    QTemporaryDir dir;
    Fixture f(4);
    ASSERT_TRUE(f.rep.exportHtml(dir.filePath("d.html")));
    ASSERT_TRUE(f.rep.exportRtf(dir.filePath("d.rtf")));
    ASSERT_TRUE(f.rep.exportImages(dir.filePath("d"), "png", 60));
    QFile html(dir.filePath("d.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString h = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(h.contains("合计 10,005.00"));
    EXPECT_EQ(h.count("class=\"page\""), f.rep.pages().size());
    QFile rtf(dir.filePath("d.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray r = rtf.readAll();
    EXPECT_TRUE(r.startsWith("{\\rtf1"));
    EXPECT_TRUE(r.contains("\\u21512?\\u-29791?"));   // 合计, as signed 16-bit units
    for (int i = 1; i <= f.rep.pages().size(); ++i)
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("d_%1.png").arg(i))));

    // The workbook gets the texts row by row through the writer the program installs.
    WorkbookSheet sheet;
    setWorkbookWriter([&](const QString&, const WorkbookSheet& s) { sheet = s; return true; });
    ASSERT_TRUE(f.rep.exportWorkbook(dir.filePath("d.xlsx")));
    setWorkbookWriter({});
    QStringList lines;
    for (const auto& row : sheet.rows) {
        QStringList cells;
        for (const auto& c : row)
            cells << c.text;
        lines << cells.join('|');
    }
    EXPECT_TRUE(lines.contains("4|商品4|4002.00")) << lines.join('\n').toStdString();
}

// A workbook export keeps every text in the column of the data band's object it stands
// under, and writes numbers as numbers with the format they were printed in.
TEST(ReportEngine, WorkbookRowsKeepTheirColumnsAndNumbers)
{
    const char* tpl = R"(<?xml version="1.0"?>
<report title="对账" font="WenQuanYi Micro Hei">
  <page width="210" height="297" left="10" top="10" right="10" bottom="10">
    <band type="pageHeader" height="6">
      <text x="0" y="0" w="10" h="6">序号</text><text x="10" y="0" w="30" h="6">单号</text>
      <text x="40" y="0" w="30" h="6">摘要</text><text x="70" y="0" w="30" h="6">金额</text>
      <text x="100" y="0" w="30" h="6">数量</text>
    </band>
    <band type="masterData" height="6" dataset="ds">
      <text x="0" y="0" w="10" h="6">[Line#]</text><text x="10" y="0" w="30" h="6">[ds."djh"]</text>
      <text x="40" y="0" w="30" h="6">[ds."note"]</text>
      <text x="70" y="0" w="30" h="6" align="right" format="#,##0.00">[ds."je"]</text>
      <text x="100" y="0" w="30" h="6" align="right">[ds."sl"]</text>
    </band>
    <band type="summary" height="12">
      <text x="0" y="0" w="10" h="6">合计</text><text x="10" y="0" w="30" h="6"></text>
      <text x="70" y="0" w="30" h="6" align="right" format="0.00">[SUM(&lt;ds."je"&gt;)]</text>
      <text x="100" y="0" w="30" h="6" align="right" format="0.##">[SUM(&lt;ds."sl"&gt;)]</text>
      <text x="0" y="6" w="190" h="6" format="0.00">余额：[ye]</text>
    </band>
  </page>
</report>)";
    db::DataSet ds;
    ds.defineColumns({"djh", "note", "je", "sl"});
    ds.addRow({"0012", "1.5", 1234.5, 2.0});
    ds.addRow({"0013", "", 0.25, 1.5});
    Report r;
    r.setTemplate(parseTemplate(tpl));
    r.setDataSet("ds", &ds);
    r.setVariable("ye", "99");
    WorkbookSheet sheet;
    setWorkbookWriter([&](const QString&, const WorkbookSheet& s) { sheet = s; return true; });
    QTemporaryDir dir;
    ASSERT_TRUE(r.exportWorkbook(dir.filePath("d.xlsx")));
    setWorkbookWriter({});

    // a cell: its text, "#" plus the value and format for a number
    auto show = [](const WorkbookCell& c) {
        return c.isNumber ? QStringLiteral("#%1 %2").arg(c.number).arg(c.numberFormat) : c.text;
    };
    QStringList lines;
    for (const auto& row : sheet.rows) {
        QStringList cells;
        for (const auto& c : row)
            cells << show(c);
        lines << cells.join('|');
    }
    const QStringList want = {
        "序号|单号|摘要|金额|数量",
        "#1 |0012|1.5|#1234.5 #,##0.00|#2 ",   // codes and notes held as text stay texts
        "#2 |0013||#0.25 #,##0.00|#1.5 ",
        "合计|||#1234.75 0.00|#3.5 0.##",      // the totals under their own columns
        "余额：99.00",
    };
    EXPECT_EQ(lines, want) << lines.join('\n').toStdString();
    EXPECT_EQ(sheet.columnWidths, (QList<double>{10, 30, 30, 30, 30}));
}

TEST(ReportEngine, PreviewPagesThroughAndExports)
{
    QTemporaryDir dir;
    Fixture f(6);
    testing_support::ScriptedHooks hooks;
    hooks.expectDialog("TF_Preview", [&](QDialog* d) {
        auto* p = static_cast<TF_Preview*>(d);
        EXPECT_EQ(p->pageCount(), f.rep.pages().size());
        p->btnLastClick();
        EXPECT_EQ(p->currentPage(), p->pageCount() - 1);
        p->btnNextClick();
        EXPECT_EQ(p->currentPage(), p->pageCount() - 1);
        p->btnFirstClick();
        p->setZoom(2);
        EXPECT_TRUE(p->exportTo(dir.filePath("p.pdf")));
        return int(QDialog::Accepted);
    });
    hooks.expectPrinter(false);
    EXPECT_TRUE(f.rep.showPreview());
    EXPECT_GT(QFileInfo(dir.filePath("p.pdf")).size(), 0);
    EXPECT_FALSE(f.rep.print(true));   // printer dialog cancelled
}

// The preview's export asks before it replaces a file it would write (a picture a
// page too); No keeps the file as it was.
TEST(ReportEngine, PreviewExportAsksBeforeReplacingAFile)
{
    QTemporaryDir dir;
    Fixture f(2);
    for (const char* name : {"mine.pdf", "pic_1.png"}) {
        QFile mine(dir.filePath(name));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("mine");
    }
    testing_support::ScriptedHooks hooks;
    hooks.expectDialog("TF_Preview", [&](QDialog* d) {
        auto* p = static_cast<TF_Preview*>(d);
        hooks.expectFile(dir.filePath("mine.pdf")).expectMessage("文件 mine.pdf 已存在，是否替换？", ui::No, true);
        p->btnExportClick();
        EXPECT_EQ(QFileInfo(dir.filePath("mine.pdf")).size(), 4);
        hooks.expectFile(dir.filePath("pic.png")).expectMessage("文件 pic_1.png 已存在，是否替换？", ui::Yes, true);
        p->btnExportClick();
        EXPECT_GT(QFileInfo(dir.filePath("pic_1.png")).size(), 4);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(f.rep.showPreview());
}

// A name typed without an extension is written in the type chosen in the export
// dialog, under that extension; an extension typed is the type written (a workbook's
// always as .xlsx, what it holds).
TEST(ReportEngine, PreviewExportWritesTheTypeChosen)
{
    QTemporaryDir dir;
    Fixture f(2);
    QString workbook;
    setWorkbookWriter([&](const QString& file, const WorkbookSheet&) {
        workbook = file;
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write("PK") == 2;
    });
    const struct {
        const char* typed;
        const char* type;
        const char* written;
        const char* startsWith;
    } cases[] = {
        {"旧表.xls", "Excel 文件 (*.xlsx)", "旧表.xlsx", "PK"},
        {"表", "Excel 文件 (*.xlsx)", "表.xlsx", "PK"},
        {"页", "网页 (*.html)", "页.html", "<!DOCTYPE html>"},
        {"文", "RTF 文件 (*.rtf)", "文.rtf", "{\\rtf1"},
        {"图", "PNG 图片 (*.png)", "图_1.png", "\x89PNG"},
        {"照", "JPEG 图片 (*.jpg)", "照_1.jpg", "\xff\xd8"},
        {"单", "PDF 文件 (*.pdf)", "单.pdf", "%PDF"},
        {"销售12.13", "网页 (*.html)", "销售12.13.html", "<!DOCTYPE html>"},
        {"清单.rtf", "PDF 文件 (*.pdf)", "清单.rtf", "{\\rtf1"},
    };
    testing_support::ScriptedHooks hooks;
    hooks.expectDialog("TF_Preview", [&](QDialog* d) {
        auto* p = static_cast<TF_Preview*>(d);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            hooks.expectFile(dir.filePath(QString::fromUtf8(c.typed)), QString::fromUtf8(c.type));
            p->btnExportClick();
            QFile out(dir.filePath(QString::fromUtf8(c.written)));
            EXPECT_TRUE(out.open(QIODevice::ReadOnly) && out.readAll().startsWith(c.startsWith));
        }
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(f.rep.showPreview());
    setWorkbookWriter({});
    EXPECT_EQ(workbook, dir.filePath("表.xlsx"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), std::size(cases)) << "nothing else written";
}

// A print that cannot start says why and reports it to its caller; one that reaches
// its printer reports success.
TEST(ReportEngine, APrintThatCannotStartSaysWhy)
{
    Fixture f(2);
    QTemporaryDir dir;
    const QString unwritable = dir.filePath("no/such/folder/out.pdf");
    testing_support::ScriptedHooks hooks;

    hooks.expectMessage("没有可用的打印机，不能打印！");   // no default printer on the system
    EXPECT_FALSE(f.rep.print(false));
    hooks.expectPrinter(true).expectMessage("没有可用的打印机，不能打印！");   // nor behind the dialog
    EXPECT_FALSE(f.rep.print(true));
    // a printer that does not start: QPainter::begin fails
    // every notice names the document it is about
    hooks.expectPrinter(true, unwritable).expectMessage("打印文档“测试单”：\n无法写入文件：" + unwritable, ui::Ok, true);
    EXPECT_FALSE(f.rep.print(true));
    hooks.setDefaultPrinter(unwritable);
    hooks.expectMessage("打印文档“测试单”：\n无法写入文件：" + unwritable, ui::Ok, true);
    EXPECT_FALSE(f.rep.print(false));
    EXPECT_TRUE(hooks.allDone());

    hooks.setDefaultPrinter(dir.filePath("ok.pdf"));
    EXPECT_TRUE(f.rep.print(false));
    EXPECT_TRUE(testing_support::pdfText(dir.filePath("ok.pdf")).contains("商品2"));
    hooks.expectPrinter(true, dir.filePath("chosen.pdf"));
    EXPECT_TRUE(f.rep.print(true));
    EXPECT_TRUE(testing_support::pdfText(dir.filePath("chosen.pdf")).contains("商品2"));
    EXPECT_EQ(hooks.shown().size(), 4);
}

// A print service that answers as a test says, before the print and once the pages went out.
struct ScriptedQueue : PrintQueue {
    QueueState before;
    JobState after;
    QStringList jobNames;   // the job names the print asked about
    ScriptedQueue() { setPrintQueue(this); }
    ~ScriptedQueue() override { setPrintQueue(nullptr); }
    QueueState state(const QPrinter& p) override
    {
        jobNames << p.docName();
        return before;
    }
    JobState sentJob(const QPrinter&) override { return after; }
    // The verdict on a job not judged at once, given a moment later.
    std::optional<JobState> later;
    void followJob(const QPrinter&, std::function<void(const JobState&)> verdict) override
    {
        if (later)
            QTimer::singleShot(50, [verdict, v = *later] { verdict(v); });
    }
};

// A report of two rows printed to a file that stands for the default printer, whose
// print service answers through a scripted queue.
struct QueuedPrint {
    Fixture f{2};
    QTemporaryDir dir;
    QString out = dir.filePath("q.pdf");
    QString printer = "打印机“" + out + "”";
    QString named = "打印文档“测试单”：\n";   // how every notice of its print begins
    testing_support::ScriptedHooks hooks;
    ScriptedQueue queue;
    QueuedPrint() { hooks.setDefaultPrinter(out); }
};

// A queue that rejects jobs, holds them, is gone or has no service behind it takes the
// pages without a word; the print must say so, and pass for printed only when the job
// sits in a queue that will print it.
TEST(ReportEngine, WhatThePrintServiceSaysIsToldAndDecidesTheResult)
{
    QueuedPrint print;
    auto& [f, dir, out, printer, named, hooks, queue] = print;

    const struct {
        QueueState::Kind kind;
        const char* reason;
        const char* message;   // after the printer's name; "" for none
        bool printed;
    } cases[] = {
        {QueueState::Rejecting, "维修中", "拒绝接受打印任务，不能打印！\n原因：维修中", false},
        {QueueState::Rejecting, "", "拒绝接受打印任务，不能打印！", false},
        {QueueState::Paused, "卡纸", "已暂停，文档已在队列中等候，打印机恢复后才会打印出来！\n原因：卡纸", true},
        {QueueState::Paused, "", "已暂停，文档已在队列中等候，打印机恢复后才会打印出来！", true},
        {QueueState::Waiting, "找不到打印机、正在连接打印机",
         "现在不能打印，文档已在队列中等候，打印机可以打印后才会打印出来，请不要重复打印！\n原因：找不到打印机、正在连接打印机", true},
        {QueueState::Missing, "", "已不存在，不能打印！请重新选择打印机。", false},
        {QueueState::Ready, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QFile::remove(out);
        queue.before = {c.kind, QString::fromUtf8(c.reason)};
        if (*c.message)
            hooks.expectMessage(named + printer + QString::fromUtf8(c.message), ui::Ok, true);
        EXPECT_EQ(f.rep.print(false), c.printed);
        EXPECT_EQ(QFileInfo::exists(out), c.printed) << "sent only where a queue takes it";
        EXPECT_TRUE(hooks.allDone());
    }
    queue.before = {QueueState::Unreachable, QString()};
    hooks.expectPrinter(true, out).expectMessage(
        named + "打印服务没有响应，不能在" + printer + "上打印！请检查本机的打印服务是否已启动。", ui::Ok, true);
    QFile::remove(out);
    EXPECT_FALSE(f.rep.print(true));
    EXPECT_FALSE(QFileInfo::exists(out));

    // the service turns the job away once it has the pages
    queue.before = {};
    queue.after = {JobState::Refused, QStringLiteral("打印机拒绝接受打印任务")};
    hooks.expectMessage(named + printer + "没有接受打印任务，请检查打印机后重新打印！\n原因：打印机拒绝接受打印任务", ui::Ok,
                        true);
    EXPECT_FALSE(f.rep.print(false));
    // and a paused queue that turns it away after all did not print it either
    queue.before = {QueueState::Paused, QStringLiteral("卡纸")};
    hooks.expectMessage(printer + "没有接受打印任务", ui::Ok);
    EXPECT_FALSE(f.rep.print(false));
    EXPECT_TRUE(hooks.allDone());
}

// After the pages went out the print says what became of the job; a copy of the same
// document still waiting is not sent again unless the operator asks for it; the job is
// named by the document.
TEST(ReportEngine, TheSentJobIsToldAndAWaitingCopyIsNotSentAgainUnasked)
{
    QueuedPrint print;
    auto& [f, dir, out, printer, named, hooks, queue] = print;
    f.rep.setDocumentNumber("XS20240105-0001");
    EXPECT_EQ(f.rep.jobName(), QStringLiteral("测试单 XS20240105-0001"));
    named = "打印文档“测试单 XS20240105-0001”：\n";

    const struct {
        JobState::Kind kind;
        const char* reason;
        const char* message;   // "" for none
        bool printed;
    } jobs[] = {
        {JobState::Printing, "", "", true},
        {JobState::Refused, "打印任务已被取消", "没有接受打印任务，请检查打印机后重新打印！\n原因：打印任务已被取消", false},
        {JobState::Held, "打印任务被挂起，需要放行后才会打印",
         "文档已送到打印机“%1”的队列，但还没有打印，请不要重复打印！\n原因：打印任务被挂起，需要放行后才会打印", true},
        {JobState::Paused, "卡纸", "已暂停，文档已在队列中等候，打印机恢复后才会打印出来！\n原因：卡纸", true},
        {JobState::Waiting, "打印机可能不存在或暂时无法使用",
         "现在不能打印，文档已在队列中等候，打印机可以打印后才会打印出来，请不要重复打印！\n原因：打印机可能不存在或暂时无法使用",
         true},
    };
    for (const auto& c : jobs) {
        SCOPED_TRACE(c.message);
        queue.after = {c.kind, QString::fromUtf8(c.reason)};
        const QString msg = QString::fromUtf8(c.message);
        if (!msg.isEmpty())
            hooks.expectMessage(named + (msg.contains("%1") ? msg.arg(out) : printer + msg), ui::Ok, true);
        EXPECT_EQ(f.rep.print(false), c.printed);
        EXPECT_TRUE(hooks.allDone());
    }
    queue.after = {};
    EXPECT_EQ(queue.jobNames.value(0), QStringLiteral("测试单 XS20240105-0001"));

    // a copy waits in a paused queue: asked before anything is sent, and "no" sends nothing
    queue.before = {QueueState::Paused, QStringLiteral("卡纸"), 1};
    const QString asked = "文档“测试单 XS20240105-0001”已在" + printer +
                          "的队列中等候打印（1份），还没有打印出来。打印机已暂停（卡纸）。\n\n是否再打印一份？";
    QFile::remove(out);
    hooks.expectMessage(asked, ui::No, true);
    EXPECT_FALSE(f.rep.print(false));
    EXPECT_FALSE(QFileInfo::exists(out));
    // "yes" sends it, and the paused queue is said again after
    hooks.expectMessage(asked, ui::Yes, true)
        .expectMessage(named + printer + "已暂停，文档已在队列中等候，打印机恢复后才会打印出来！\n原因：卡纸", ui::Ok, true);
    EXPECT_TRUE(f.rep.print(false));
    EXPECT_TRUE(QFileInfo::exists(out));
    EXPECT_TRUE(hooks.allDone());
}

// A job the service has not judged when the print returns is followed: its verdict is
// told when it comes, naming the document, and a job that prints is told nothing.
TEST(ReportEngine, AVerdictThatComesLaterIsToldThen)
{
    QueuedPrint print;
    auto& [f, dir, out, printer, named, hooks, queue] = print;
    f.rep.setDocumentNumber("XS20240105-0002");
    queue.after.unfinished = true;
    hooks.setAllowNotices(true);   // a notice that comes while the clerk works
    for (const JobState& verdict : {JobState{JobState::Waiting, QStringLiteral("打印机可能不存在或暂时无法使用")},
                                    JobState{JobState::Refused, QStringLiteral("打印任务已被取消")},
                                    JobState{JobState::Printing, QString()}}) {
        SCOPED_TRACE(int(verdict.kind));
        queue.later = verdict;
        EXPECT_TRUE(f.rep.print(false)) << "the pages went out";
        EXPECT_TRUE(hooks.allDone()) << "nothing said before the verdict";
        const int shown = int(hooks.shown().size());
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (verdict.kind == JobState::Printing) {
            EXPECT_EQ(hooks.shown().size(), shown);
            continue;
        }
        ASSERT_EQ(hooks.shown().size(), shown + 1);
        const QString told = hooks.shown().last();
        EXPECT_TRUE(told.startsWith("打印文档“测试单 XS20240105-0002”：\n" + printer)) << told.toStdString();
        EXPECT_TRUE(told.endsWith("原因：" + verdict.reason)) << told.toStdString();
    }
}

TEST(ReportEngine, BarcodesFitTheirBoxOrDrawNothing)
{
    QString err;
    const auto bars = barcodeBars("code128", "9787020002207", QSizeF(40, 10), &err);
    ASSERT_FALSE(bars.isEmpty()) << err.toStdString();
    for (const QRectF& b : bars) {
        EXPECT_GE(b.left(), -0.01);
        EXPECT_LE(b.right(), 40.01);
        EXPECT_LE(b.bottom(), 10.01);
    }
    EXPECT_FALSE(barcodeBars("ean13", "97870200022", QSizeF(40, 10)).isEmpty());
    EXPECT_TRUE(barcodeBars("ean13", "书号ABC", QSizeF(40, 10), &err).isEmpty());
    EXPECT_FALSE(err.isEmpty());
    EXPECT_TRUE(barcodeBars("code39", "", QSizeF(40, 10)).isEmpty());
}

TEST(ReportTemplate, MissingAndMalformedFilesGiveAClearMessage)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("report/none.fr3");
    Report rep;
    EXPECT_FALSE(rep.loadFromFile(missing));
    {
        testing_support::ScriptedHooks hooks;
        hooks.expectMessage("找不到报表模板文件：" + missing, ui::Ok, true);
        EXPECT_FALSE(rep.showPreview());
        hooks.expectMessage("找不到报表模板文件：" + missing, ui::Ok, true);
        EXPECT_FALSE(rep.print(false));
    }
    const struct { const char* body; const char* why; } bad[] = {
        {"", "不是报表模板"},
        {"<report><page width=\"abc\"/></report>", "属性 width"},
        {"<report><page><band type=\"masterData\"/></page></report>", "数据区域没有指定数据集"},
        {"<report><page><band type=\"odd\"/></page></report>", "不认识的区域类型 odd"},
        {"<report><page><band type=\"summary\"><text x=\"nan\"/></band></page></report>", "属性 x"},
        {"<report><page left=\"150\" right=\"150\"/></report>", "页边距"},
        {"<report>", "第 1 行"},
        {"<report/>", "没有页面"},
    };
    for (const auto& c : bad) {
        const QString path = dir.filePath("bad.fr3");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.body);
        f.close();
        EXPECT_FALSE(rep.loadFromFile(path)) << c.body;
        EXPECT_TRUE(rep.lastError().startsWith("报表模板文件格式错误：" + path)) << rep.lastError().toStdString();
        EXPECT_TRUE(rep.lastError().contains(QString::fromUtf8(c.why))) << rep.lastError().toStdString();
    }
}

TEST(ReportTemplate, SaveAndParseGiveTheSameTemplate)
{
    const Template t = parseTemplate(kDoc);
    const QByteArray once = serializeTemplate(t);
    EXPECT_EQ(serializeTemplate(parseTemplate(once)), once);
}

// Mangled templates (cut, bytes flipped, pieces repeated) must be refused or laid out,
// never crash or hang; runs for a bounded time.
TEST(ReportTemplate, FuzzedTemplatesNeverCrash)
{
    const QByteArray seed = serializeTemplate(parseTemplate(kDoc));
    db::DataSet ds;
    ds.defineColumns({"ck", "name", "je"});
    for (int i = 0; i < 5; ++i)
        ds.addRow({"A", "x", i});
    QRandomGenerator rng(20261212);
    QElapsedTimer clock;
    clock.start();
    int parsed = 0, refused = 0;
    const char alphabet[] = "<>/=\"[]().#&;0123456789-e xyzwhSUM";
    while (clock.elapsed() < 3000) {
        QByteArray b = seed;
        const int edits = 1 + int(rng.bounded(8));
        for (int e = 0; e < edits && !b.isEmpty(); ++e) {
            const int pos = int(rng.bounded(b.size()));
            switch (rng.bounded(4)) {
            case 0: b[pos] = alphabet[rng.bounded(int(sizeof alphabet - 1))]; break;
            case 1: b.remove(pos, int(rng.bounded(20))); break;
            case 2: b.insert(pos, b.mid(int(rng.bounded(b.size())), int(rng.bounded(40)))); break;
            case 3: b.truncate(pos); break;
            }
        }
        try {
            Report rep;
            rep.setTemplate(parseTemplate(b));
            rep.setDataSet("ds", &ds);
            rep.prepare();
            ++parsed;
        } catch (const TemplateError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            ++refused;
        }
    }
    EXPECT_GT(parsed + refused, 100);
    EXPECT_GT(refused, 0);
}

} // namespace

namespace {

TEST(ReportListLayout, ColumnsRowsAndTotalsFromCode)
{
    db::DataSet ds;
    ds.defineColumns({"g_name", "kc_sl", "kc_zje"});
    for (int i = 0; i < 60; ++i)
        ds.addRow({QStringLiteral("图书%1").arg(i), 2, 10.25});
    Report rep;
    rep.setTemplate(makeListLayout("库存查询", {{"序号", "", 6, "center"}, {"商品名称", "g_name", 40},
                                            {"数量", "kc_sl", 10, "right", "0", true}, {"金额", "kc_zje", 14, "right", "0.00", true}},
                                   "Q_List", false, "仓库：[ckName]"));
    rep.setDataSet("Q_List", &ds);
    rep.setVariable("ckName", "门市库");
    rep.prepare();
    const QStringList t = texts(rep);
    EXPECT_TRUE(t.contains("库存查询"));
    EXPECT_TRUE(t.contains("仓库：门市库"));
    EXPECT_TRUE(t.contains("图书59"));
    EXPECT_TRUE(t.contains("120"));
    EXPECT_TRUE(t.contains("615.00"));
    ASSERT_GT(rep.pages().size(), 1);
    // The headings repeat on every page.
    EXPECT_EQ(t.count("商品名称"), rep.pages().size());
    // Columns fill the body width.
    double right = 0;
    for (const auto& it : rep.pages()[0].items)
        right = std::max(right, it.rect.right());
    EXPECT_NEAR(right, 200, 0.01);
}

} // namespace

namespace {

// The preview at 100 % shows the whole width of the page, its right edge included,
// without scrolling sideways: a portrait page, and a landscape list on a screen that
// has the room (the shop's 1366 px wide one).
TEST(ReportEngine, PreviewShowsTheWholePageWidthAt100Percent)
{
    for (const char* width : {"210", "297"}) {
        SCOPED_TRACE(width);
        Fixture f(6);
        f.rep.setTemplate(parseTemplate(QByteArray(kDoc).replace(R"(width="210")", QByteArray("width=\"") + width + "\"")));
        const int pageWidth = int(std::lround(std::atoi(width) / 25.4 * 96));
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen->availableGeometry().width() < pageWidth + 60) {
            std::cout << "[ SKIPPED  ] a " << width << " mm page on a screen " << screen->availableGeometry().width()
                      << " px wide\n";
            continue;
        }
        testing_support::ScriptedHooks hooks;
        hooks.expectDialog("TF_Preview", [&](QDialog* d) {
            auto* p = static_cast<TF_Preview*>(d);
            testing_support::showActive(p);
            testing_support::saveScreenshot(p, QStringLiteral("preview_100_%1").arg(width));
            auto* scroll = p->findChild<QScrollArea*>();
            EXPECT_GE(scroll->widget()->width(), pageWidth - 2);
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
                << "page " << scroll->widget()->width() << " px in a view " << scroll->viewport()->width() << " px wide";
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(f.rep.showPreview());
    }
}

} // namespace
