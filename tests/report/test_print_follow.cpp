// A print followed for the print service's verdict, against Debian's own print service
// started by the test: what happens to the service or the queue meanwhile is told once,
// naming the document, and the program's other work never waits long for an answer.
#include "../support/print_service.h"
#include "../support/scripted_hooks.h"
#include "platform/db/dataset.h"
#include "platform/report/print_queue.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
#include "platform/ui/hooks.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace report;

namespace {

const char* kSlip = R"(<?xml version="1.0"?>
<report title="跟踪单" font="WenQuanYi Micro Hei">
  <page width="210" height="80" left="10" top="5" right="10" bottom="5">
    <band type="masterData" height="6" dataset="ds"><text x="0" y="0" w="60" h="6">[ds."name"]</text></band>
  </page>
</report>)";

// Thaws the frozen service after the given tenths of a second, or at stop(), so a
// dialog that still waits for the service lets the test go on rather than hang with it.
class ThawLater {
public:
    ThawLater(testing_support::LocalPrintService& cups, int tenths)
        : thread_([this, &cups, tenths] {
              for (int i = 0; i < tenths && !done_; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              cups.freeze(false);
          })
    {
    }
    ~ThawLater() { stop(); }
    void stop()
    {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class PrintFollow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!cups.running())
            GTEST_SKIP() << cups.skipReason().toStdString();
        QString why;
        ASSERT_TRUE(cups.addQueue("gone", "socket://127.0.0.1:9", testing_support::kGenericPostScript, &why))
            << why.toStdString();
        ds.defineColumns({"name"});
        ds.addRow({QStringLiteral("图书")});
        rep.setTemplate(parseTemplate(kSlip));
        rep.setDataSet("ds", &ds);
        hooks.setAllowNotices(true);
    }

    bool print(const QString& queue, const QString& document)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queue);
        printer.setDocName(document);
        return rep.print(printer);
    }
    // Runs the program's events until `done` or the time is up; the longest time one
    // turn of the events took goes to `longestTurnMs`.
    bool waitFor(const std::function<bool()>& done, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            longestTurnMs = std::max(longestTurnMs, turn.elapsed());
        }
        return done();
    }
    QStringList toldOf(const QString& document) const
    {
        QStringList out;
        for (const QString& s : hooks.shown())
            if (s.contains("“" + document + "”"))
                out << s;
        return out;
    }

    testing_support::LocalPrintService cups;
    testing_support::ScriptedHooks hooks;
    db::DataSet ds;
    Report rep;
    qint64 longestTurnMs = 0;
};

} // namespace

// The queue removed after its job was sent: the service drops the job with it, so the
// document will not print, and the clerk is told so.
TEST_F(PrintFollow, AQueueRemovedWhileItsJobIsFollowedIsTold)
{
    ASSERT_TRUE(print("gone", "销售单 XS1"));
    ASSERT_EQ(jobsFollowed(), 1);
    ASSERT_TRUE(cups.removeQueue("gone"));
    EXPECT_TRUE(waitFor([] { return jobsFollowed() == 0; }, 10000));
    const QStringList told = toldOf("销售单 XS1");
    ASSERT_EQ(told.size(), 1) << hooks.shown().join("\n---\n").toStdString();
    EXPECT_TRUE(told[0].startsWith("打印文档“销售单 XS1”：")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("打印机已不存在")) << told[0].toStdString();
}

// The service stops while a job is followed: nobody can say whether it printed, and the
// clerk is told so rather than nothing.
TEST_F(PrintFollow, TheServiceStoppedWhileAJobIsFollowedIsTold)
{
    ASSERT_TRUE(print("gone", "销售单 XS2"));
    ASSERT_EQ(jobsFollowed(), 1);
    cups.stop();
    EXPECT_TRUE(waitFor([] { return jobsFollowed() == 0; }, 10000));
    const QStringList told = toldOf("销售单 XS2");
    ASSERT_EQ(told.size(), 1) << hooks.shown().join("\n---\n").toStdString();
    EXPECT_TRUE(told[0].startsWith("打印文档“销售单 XS2”：")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("打印服务")) << told[0].toStdString();
}

// A service that hangs (takes the connection, answers nothing) while a job is followed:
// each question gives up soon, so the program's events go on; once it answers again the
// verdict comes as usual.
TEST_F(PrintFollow, AHungServiceNeverHoldsTheProgramUp)
{
    ASSERT_TRUE(print("gone", "销售单 XS3"));
    ASSERT_EQ(jobsFollowed(), 1);
    cups.freeze(true);
    waitFor([] { return false; }, 4000);
    cups.freeze(false);
    EXPECT_LT(longestTurnMs, 1200) << "one question to a hung service held the events up";
    EXPECT_TRUE(waitFor([this] { return !toldOf("销售单 XS3").isEmpty(); }, 30000))
        << hooks.shown().join("\n---\n").toStdString();
}

// A print to a service that hangs (print-on-save after the slip was saved, or 打印 in
// the preview): the clerk is told soon that the service does not answer, and no printer
// is made on a service that would hold the program up for minutes.
TEST_F(PrintFollow, APrintToAHungServiceIsToldSoon)
{
    hooks.setDefaultQueue(QStringLiteral("gone"));
    cups.freeze(true);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(rep.print(false, nullptr));
    const qint64 took = t.elapsed();
    cups.freeze(false);
    EXPECT_LT(took, 1200);
    ASSERT_EQ(hooks.shown().size(), 1) << hooks.shown().join("\n---\n").toStdString();
    EXPECT_TRUE(hooks.shown()[0].startsWith("打印文档“跟踪单”：\n打印服务没有响应，不能打印！"))
        << hooks.shown()[0].toStdString();
    EXPECT_EQ(jobsFollowed(), 0);
}

// The printer dialog opened while the service answered; the service hangs before the
// clerk presses 打印: Qt's own accept would ask it with waits of a minute. The dialog
// asks first with the program's short question, says why it cannot print, naming the
// document, and closes without printing at once.
TEST_F(PrintFollow, ThePrinterDialogOfAServiceThatHangsBeforeItsPrintAnswersAtOnce)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("销售单 XS4"));
    // Should the dialog still wait for the service, the test lets it go on after a while
    // rather than hang with it.
    ThawLater thaw(cups, 150);
    qint64 clickMs = -1;
    bool dialogShown = false;
    QTimer presser;
    presser.callOnTimeout([&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dlg || dialogShown)
            return;
        dialogShown = true;
        QPushButton* print = nullptr;
        for (QAbstractButton* b : dlg->findChild<QDialogButtonBox*>()->buttons())
            if (dlg->findChild<QDialogButtonBox*>()->buttonRole(b) == QDialogButtonBox::AcceptRole)
                print = qobject_cast<QPushButton*>(b);
        ASSERT_NE(print, nullptr);
        cups.freeze(true);
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(print, Qt::LeftButton);
        clickMs = t.elapsed();
    });
    presser.start(50);
    const bool printed = ui::RealHooks().printerDialog(nullptr, &printer);
    presser.stop();
    thaw.stop();
    ASSERT_TRUE(dialogShown);
    EXPECT_FALSE(printed);
    EXPECT_GE(clickMs, 0);
    EXPECT_LT(clickMs, 1200) << "the print button held the window up";
    ASSERT_EQ(hooks.shown().size(), 1) << hooks.shown().join("\n---\n").toStdString();
    EXPECT_TRUE(hooks.shown()[0].startsWith("打印文档“销售单 XS4”：\n打印服务没有响应，不能打印！"))
        << hooks.shown()[0].toStdString();
}

// The printer dialog open on a queue; the service hangs before the clerk chooses another
// printer in 名称 or presses 属性: Qt would read that printer's description or options
// with waits of minutes. Each asks first, says the service does not answer, naming the
// document, and is not taken, at once: the printer shown stays. Printing to a PDF file
// asks the service nothing and stays a choice.
TEST_F(PrintFollow, ThePrinterDialogsChoiceOfPrinterAndPropertiesAnswerAtOnceOnAHungService)
{
    QString why;
    ASSERT_TRUE(cups.addQueue("other", "socket://127.0.0.1:9", testing_support::kGenericPostScript, &why))
        << why.toStdString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("销售单 XS5"));
    ThawLater thaw(cups, 300);
    struct Step {
        qint64 ms = -1;
        QString after;   // the printer shown after it
    } choose, properties, toFile;
    QString first;
    bool dialogShown = false;
    QTimer presser;
    presser.callOnTimeout([&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dlg || dialogShown)
            return;
        dialogShown = true;
        auto* names = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* props = dlg->findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_NE(names, nullptr);
        ASSERT_NE(props, nullptr);
        first = names->currentText();
        const int other = names->findText(first == "gone" ? "other" : "gone");
        ASSERT_GE(other, 0);
        const auto timed = [&names](Step& step, const std::function<void()>& act) {
            QElapsedTimer t;
            t.start();
            act();
            step.ms = t.elapsed();
            step.after = names->currentText();
        };
        cups.freeze(true);
        timed(choose, [&] { names->setCurrentIndex(other); });
        timed(properties, [&] { QTest::mouseClick(props, Qt::LeftButton); });
        timed(toFile, [&] { names->setCurrentIndex(names->count() - 1); });
        dlg->reject();
    });
    presser.start(50);
    // Should Qt's 属性 dialog open after all, it is closed rather than waited for.
    QTimer closer;
    closer.callOnTimeout([] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d && !qobject_cast<QPrintDialog*>(d))
            d->reject();
    });
    closer.start(50);
    const bool printed = ui::RealHooks().printerDialog(nullptr, &printer);
    presser.stop();
    closer.stop();
    thaw.stop();
    ASSERT_TRUE(dialogShown);
    EXPECT_FALSE(printed);
    EXPECT_GE(choose.ms, 0);
    EXPECT_LT(choose.ms, 1200) << "choosing another printer held the window up";
    EXPECT_EQ(choose.after, first) << "the printer the service could not describe is not shown as chosen";
    EXPECT_GE(properties.ms, 0);
    EXPECT_LT(properties.ms, 1200) << "属性 held the window up";
    EXPECT_LT(toFile.ms, 1200);
    EXPECT_NE(toFile.after, first) << "a PDF file is still a choice";
    ASSERT_EQ(hooks.shown().size(), 2) << hooks.shown().join("\n---\n").toStdString();
    for (const QString& told : hooks.shown())
        EXPECT_TRUE(told.startsWith("打印文档“销售单 XS5”：\n打印服务没有响应，不能打印！")) << told.toStdString();
}

// A service without any printer: Qt's dialog would open on a PDF file in the home folder
// and write it without a word. The clerk is told there is no printer first; No opens
// nothing.
TEST_F(PrintFollow, ThePrinterDialogWithoutAnyPrinterSaysSoFirst)
{
    ASSERT_TRUE(cups.removeQueue("gone"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("库存查询表"));
    bool dialogShown = false;
    QTimer closer;
    closer.callOnTimeout([&] {
        if (auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dlg->reject();
        }
    });
    closer.start(50);
    hooks.answerNo("打印文档“库存查询表”：\n本机没有添加打印机，不能在打印机上打印！");
    EXPECT_FALSE(ui::RealHooks().printerDialog(nullptr, &printer));
    closer.stop();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_FALSE(dialogShown);
}
