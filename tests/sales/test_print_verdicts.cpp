// The print service's verdict on a job is told to the clerk when it comes, after the
// print returned and while the clerk goes on: against Debian's own print service,
// started by the test, with a queue whose printer cannot be reached (its backend says
// so only some seconds after the job starts) and a PDF queue that prints.
#include "sales_fixture.h"
#include "../support/print_service.h"
#include "../support/scripted_hooks.h"

#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/report/preview.h"
#include "platform/report/print_queue.h"
#include "platform/ui/datagrid.h"
#include "sales/tf_spxs.h"
#include "statistics/tf_djcx.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cups/cups.h>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

class PrintVerdicts : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        folder->copyFromProgram(QStringLiteral("report"));
        loadSysPara();
        csShdj = "1";
        csSpck = "0";
        csXsdj = "0";
        csXsje = "0";
        csXsjgts = "1";
        csDjrq = "0";
        csActivatets = "1";
        csZdzk = "";
        qxShowSj = true;
        djDateFlag = "0";
        fr3Spxs = "spxs.fr3";
        execSql("update jxc_goods set g_sptm='TM1',g_sj=30,g_sj2=25,g_lsj=40 where g_sn='10010001'");
        Slip s;
        s.lines = {{"10010001", 2, 30, 10}};
        writeSlip(s);
    }
    void TearDown() override
    {
        cupsSetUser(nullptr);
        SalesTest::TearDown();
    }

    // Runs the program's events until `done` or the time is up.
    static bool waitFor(const std::function<bool()>& done, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    }
    static QString toldOf(const ScriptedHooks& hooks, const QString& queue)
    {
        for (const QString& s : hooks.shown())
            if (s.contains("打印机“" + queue + "”"))
                return s;
        return QString();
    }
    static int newestJob(const QString& queue) { return report::cupsLastJobId(queue); }
};

} // namespace

// 单据查询 → 查看单据 → 打印 to a printer that cannot be reached, and 商品销售 saved with
// 采购、销售单据保存时自动打印 to another: both prints return at once, the slip is saved,
// and each is told when the service says the printer cannot be reached. A print to the
// PDF queue, sent meanwhile, prints and is told nothing.
TEST_F(PrintVerdicts, TheFirstPrintToAnUnreachablePrinterIsToldWhenTheServiceSaysSo)
{
    testing_support::LocalPrintService cups;
    if (!cups.running())
        GTEST_SKIP() << cups.skipReason().toStdString();
    QString why;
    // printers with a driver, as in a shop: the backend starts once the filters ran
    const QString driver = testing_support::kGenericPostScript;
    ASSERT_TRUE(cups.addQueue("gone", "socket://127.0.0.1:9", driver, &why)) << why.toStdString();
    ASSERT_TRUE(cups.addQueue("gone-ipp", "ipp://127.0.0.1:1/x", driver, &why)) << why.toStdString();
    const QString pdfPpd = testing_support::cupsPdfPpd();
    const bool pdfQueue = !pdfPpd.isEmpty();
    if (pdfQueue) {
        ASSERT_TRUE(cups.addQueue("pdf", "cups-pdf:/", pdfPpd, &why)) << why.toStdString();
    }
    // A user without an account here: the PDF printer writes into its own spool folder
    // for such jobs, not into anyone's home.
    cupsSetUser("jxc-print-test");

    ScriptedHooks hooks;
    hooks.setAllowNotices(true);   // the verdicts come in the order the service gives them
    // What the PDF printer writes for this test (named by the job's title) goes with it.
    struct SpoolCleaner {
        QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        ~SpoolCleaner()
        {
            QDir spool(QStringLiteral("/var/spool/cups-pdf/ANONYMOUS"));
            for (const QFileInfo& f : spool.entryInfoList({"*" + kFirstSale + "*.pdf"}, QDir::Files))
                if (f.lastModified() >= started)
                    spool.remove(f.fileName());
        }
    } cleaner;

    // the first print from the document query, through its preview
    TF_Djcx* query = ui::keptForm(F_Djcx);
    query->formActivate();
    query->cxGrid1->setCurrentViewRow(0);
    ASSERT_EQ(query->currentDjh(), kFirstSale);
    const auto printFromPreview = [&](const QString& queue) {
        hooks.expectDialog(QStringLiteral("TF_Preview"), [&hooks, queue](QDialog* d) {
            hooks.expectPrinterQueue(queue);
            static_cast<report::TF_Preview*>(d)->btnPrintClick();
            return int(QDialog::Accepted);
        });
        query->btnChaKanClick();
    };
    printFromPreview(QStringLiteral("gone"));
    EXPECT_TRUE(hooks.allDone());
    EXPECT_TRUE(hooks.shown().isEmpty()) << "nothing said while the service has not tried the printer";
    if (pdfQueue)
        printFromPreview(QStringLiteral("pdf"));

    // a slip saved with print-on-save: the save goes through at once
    csDjzddy = "1";
    hooks.setDefaultQueue(QStringLiteral("gone-ipp"));
    TF_Spxs* sale = ui::keptForm(F_Spxs);
    sale->formActivate();
    sale->tTm()->setText("TM1");
    sale->tTmEnter();
    const QString saved = sale->gldjh()->text();
    hooks.answerYes("单据保存后将直接审核");
    ASSERT_TRUE(sale->btnSaveClick());
    EXPECT_EQ(val("select ls_status from jxc_lsxsd where gl_djh=?1", {{QString(), saved}}), "1");
    // the prints and the save came back before the service judged their jobs
    EXPECT_TRUE(toldOf(hooks, "gone-ipp").isEmpty()) << "the save did not wait for the verdict";
    EXPECT_GE(report::jobsFollowed(), 1);

    // the verdicts, as the service gives them
    ASSERT_TRUE(waitFor([&] { return !toldOf(hooks, "gone").isEmpty() && !toldOf(hooks, "gone-ipp").isEmpty(); }, 40000))
        << hooks.shown().join("\n---\n").toStdString() << "\n" << cups.errorLog().right(3000).toStdString();
    const QString first = toldOf(hooks, "gone");
    EXPECT_TRUE(first.startsWith("打印文档“销售单 " + kFirstSale + "”：")) << first.toStdString();
    EXPECT_TRUE(first.contains("现在不能打印，文档已在队列中等候")) << first.toStdString();
    EXPECT_TRUE(first.contains("原因：打印机可能不存在或暂时无法使用")) << first.toStdString();
    const QString onSave = toldOf(hooks, "gone-ipp");
    // told later, it still says the slip was saved
    EXPECT_TRUE(onSave.startsWith("打印文档“销售单 " + saved + "”（单据已保存）：")) << onSave.toStdString();
    EXPECT_TRUE(onSave.contains("现在不能打印，文档已在队列中等候")) << onSave.toStdString();
    EXPECT_TRUE(onSave.contains("原因：")) << onSave.toStdString();

    if (!pdfQueue) {
        std::cout << "[  NOTE    ] the PDF printer (printer-driver-cups-pdf) is not installed: its print is not tried\n";
    } else {
        // printed, and never a word of it
        const int job = newestJob("pdf");
        ASSERT_GT(job, 0);
        EXPECT_TRUE(waitFor([] { return report::jobsFollowed() == 0; }, 20000));
        const report::JobState printed = report::cupsJobState("pdf", "销售单 " + kFirstSale, job - 1);
        EXPECT_EQ(printed.kind, report::JobState::Printing);
        EXPECT_FALSE(printed.unfinished) << cups.errorLog().right(3000).toStdString();
        EXPECT_TRUE(toldOf(hooks, "pdf").isEmpty()) << toldOf(hooks, "pdf").toStdString();
    }
    EXPECT_EQ(hooks.shown().filter("打印").size(), 2) << hooks.shown().join("\n---\n").toStdString();
    // the two unreachable jobs are no longer followed once told; the service's own
    // retries go on without the program
    EXPECT_TRUE(waitFor([] { return report::jobsFollowed() == 0; }, 5000));
}
