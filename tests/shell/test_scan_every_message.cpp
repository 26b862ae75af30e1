// A scan at every question and notice the program raises answers nothing, closes
// nothing, writes nothing and is not lost. Each window of the menu, and each window
// those open, is shown and every button of it pressed with the mouse as a clerk does
// (on every tab page, in the empty window); every question or notice that raises is
// shown for real, as the program shows it, and while it is up a scanner sends a code
// through the program's application object (8 ms a key, then Return). The box must
// stay up with its text, no row may be written, and the code must be held for the
// document under the box or told as reaching none; then the clerk answers with
// Escape (the answer that changes nothing).
//
// What was reached is held against the program's own calls of its message helpers,
// read from the source: the table of texts found by their calls.
#include "cost_seed.h"
#include "every_dialog.h"
#include "message_calls.h"
#include "window_walk.h"
#include "../support/key_entry.h"
#include "foundation/dcomm.h"
#include "platform/db/database.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sqlite3.h>

namespace {

qint64 changesMade() { return sqlite3_total_changes64(ADOConn().handle()); }

// A code no goods, member or document has, as a scanner sends it.
const QString kCode = QStringLiteral("9787999999980");

class ScanAtEveryMessage : public shell_test::VisitingHooks {
public:
    QHash<QString, QString> scanned;   // each text scanned at, and the route that raised it first
    int presses = 0;

    int message(const ui::MessageRequest& req) override
    {
        if (req.text.contains(QStringLiteral("没有录入任何单据"))) {
            m_told += int(req.text.count(kCode));
            scanned.insert(req.text, QStringLiteral("(the scan route)"));
            return ui::Ok;
        }
        // A text met before, and what the document says of a code read after a box,
        // get the answer that changes nothing without a scan.
        if (m_busy || m_settling || scanned.contains(req.text))
            return WalkingHooks::message(req);
        scanned.insert(req.text, m_route.isEmpty() ? opener + QStringLiteral(" (opening)") : m_route);
        m_busy = true;
        const int answer = scanAtBox(req);
        m_busy = false;
        return answer;
    }
    bool defaultPrinter(QPrinter*) override { return false; }

protected:
    void visit(QDialog* d) override
    {
        const QString outer = m_route;
        const QString window = d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className())
                                                         : d->objectName();
        testing_support::showActive(d);
        for (const QPointer<QAbstractButton>& b : buttonsOf(d)) {
            if (!b || !showOn(d, b))
                continue;
            m_route = (outer.isEmpty() ? opener : outer) + QStringLiteral(" › ") + window + QLatin1Char('/') +
                      b->text().remove(QLatin1Char('&'));
            ++m_pressing;
            QTest::mouseClick(b, Qt::LeftButton);
            --m_pressing;
            ++presses;
            if (m_pressing == 0)
                settle();
        }
        d->hide();
        m_route = outer;
    }

private:
    QString m_route;
    bool m_busy = false, m_settling = false;
    int m_told = 0, m_toTell = 0;
    int m_pressing = 0;   // presses under way: a code held meanwhile waits for the outermost

    // The buttons a clerk presses: the window's own, with a caption, that open no menu;
    // the ones that close it last.
    static QList<QPointer<QAbstractButton>> buttonsOf(QDialog* d)
    {
        QList<QPointer<QAbstractButton>> first, last;
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            const auto* tool = qobject_cast<QToolButton*>(b);
            const auto* push = qobject_cast<QPushButton*>(b);
            if ((!tool && !push) || (tool && tool->menu()) || (push && push->menu()) || b->window() != d ||
                b->text().isEmpty() || qobject_cast<QTabBar*>(b->parentWidget()))
                continue;
            static const QStringList closing = {QStringLiteral("关闭"), QStringLiteral("退出"), QStringLiteral("返回"),
                                                QStringLiteral("取消")};
            const bool closes = std::any_of(closing.cbegin(), closing.cend(),
                                            [b](const QString& c) { return b->text().contains(c); });
            (closes ? last : first) << b;
        }
        return first + last;
    }

    // The button in view, its window up again if a press before closed it.
    static bool showOn(QDialog* d, QWidget* b)
    {
        if (!d->isVisible())
            testing_support::showActive(d);
        for (QWidget* at = b; at && at != d; at = at->parentWidget())
            if (auto* pages = qobject_cast<QStackedWidget*>(at->parentWidget()))
                pages->setCurrentWidget(at);
        if (QApplication::activeWindow() != d)
            testing_support::showActive(d);
        return b->isVisible() && b->isEnabled();
    }

    // The box shown as the program shows it, modal in its own loop; while it is up a
    // scanner sends the code, then the clerk presses Escape.
    int scanAtBox(const ui::MessageRequest& req)
    {
        QPointer<QWidget> under = QApplication::activeWindow();
        std::unique_ptr<QMessageBox> box(ui::newMessageBox(req));
        QString fault = QStringLiteral("it never showed");
        QTimer::singleShot(0, box.get(), [&] {
            testing_support::showActive(box.get());
            const QString text = box->text();
            const int held = ui::pendingScans();
            const qint64 changes = changesMade();
            testing_support::scanKeys(kCode, 8);
            QTest::qWait(3 * ui::kScanKeyGapMs);
            fault = !box->isVisible()           ? QStringLiteral("the scan answered or closed it")
                    : box->text() != text       ? QStringLiteral("the scan changed its text")
                    : changesMade() != changes  ? QStringLiteral("rows were written while it was up")
                                                : QString();
            if (ui::pendingScans() <= held)
                ++m_toTell;   // not held for a document: it must be told
            if (box->isVisible())
                QTest::keyClick(box.get(), Qt::Key_Escape);
            if (box->isVisible()) {
                fault += QStringLiteral("Escape did not close it");
                box->reject();
            }
        });
        box->exec();
        if (!fault.isEmpty())
            faults << QStringLiteral("%1 “%2”: %3").arg(scanned.value(req.text), req.text, fault);
        if (under && under->isVisible())
            testing_support::showActive(under);
        return ui::messageAnswer(*box, req);
    }

    // The clerk's press is done, with the presses it made in the windows it opened: the
    // codes held go to their documents, and the ones that reach none are told.
    void settle()
    {
        m_settling = true;
        (void)QTest::qWaitFor([] { return ui::pendingScans() == 0; }, 2000);
        (void)QTest::qWaitFor([this] { return m_told >= m_toTell; }, 1000);
        m_settling = false;
        if (ui::pendingScans() != 0)
            faults << m_route + QStringLiteral(": a code held at a box never reached its document");
        if (m_told < m_toTell)
            faults << m_route + QStringLiteral(": a code reached no document and nobody was told");
        m_told = m_toTell = 0;
    }
};

class ScanAtEveryMessageTest : public shell_test::AdminWalkTest {};

TEST_F(ScanAtEveryMessageTest, AScanAtAnyQuestionOrNoticeAnswersClosesWritesAndLosesNothing)
{
    sys::setShellOpener([](const QString&) { return true; });   // the help pages and web addresses
    // The windows empty, then with a document of every kind in its lists (pending and
    // audited) and goods in stock; a text scanned at in the first is not again.
    QHash<QString, QString> scanned;
    int presses = 0;
    QStringList faults;
    for (const bool seeded : {false, true}) {
        if (seeded)
            shell_test::seedCosts();
        ScanAtEveryMessage walk;
        walk.scanned = scanned;
        shell_test::walkEveryDialog(walk);
        scanned = walk.scanned;
        presses += walk.presses;
        faults += walk.faults;
    }
    sys::setShellOpener({});
    EXPECT_GT(presses, 1000) << "the walk pressed the windows' buttons";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    const QList<shell_test::MessageCall> calls = shell_test::messageCalls(QStringLiteral(JXC_SOURCE_DIR));
    int questions = 0, reachedQuestions = 0, reachedNotices = 0, named = 0;
    QStringList unreached;
    for (const shell_test::MessageCall& c : calls) {
        questions += c.question;
        named += !c.keys.isEmpty();
        bool reached = false;
        for (auto it = scanned.cbegin(); it != scanned.cend() && !reached; ++it)
            for (const QString& k : c.keys)
                reached = reached || it.key().contains(k);
        (c.question ? reachedQuestions : reachedNotices) += reached;
        if (!reached)
            unreached << QStringLiteral("%1 %2 %3").arg(c.where, c.question ? QStringLiteral("question")
                                                                            : QStringLiteral("notice"),
                                                        c.keys.join(QStringLiteral(" | ")));
    }
    std::cout << "calls " << calls.size() << " (text found for " << named << "), questions reached "
              << reachedQuestions << "/" << questions << ", notices reached " << reachedNotices << "/"
              << calls.size() - questions << ", texts scanned at " << scanned.size() << ", presses " << presses
              << std::endl;
    if (qEnvironmentVariableIsSet("JXC_WALK_LIST")) {
        for (auto it = scanned.cbegin(); it != scanned.cend(); ++it)
            std::cout << "scanned: " << it.value().toStdString() << " “" << it.key().toStdString() << "”\n";
        for (const QString& u : unreached)
            std::cout << "unreached: " << u.toStdString() << "\n";
    }
    EXPECT_GT(calls.size(), 500) << "the calls were read from the source";
}

} // namespace
