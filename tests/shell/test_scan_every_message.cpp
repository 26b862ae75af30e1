// A scan at every question and notice the program raises answers nothing, closes
// nothing, writes nothing and is not lost (the walk itself: scan_walk.h). Each window of
// the menu, and each window those open, is shown and every button and tick box of it
// pressed as a clerk does, on every tab page: with the mouse in the empty windows, then
// by the key its caption names and with the mouse, with a document of every kind in the
// lists and their last row picked. The boxes a key raises in a figure box, or Enter on
// leaving a box, are scanned at by the Enter and figure walks; the boxes a clerk meets
// only after a choice, a typed figure or a row of the right kind, by the routes
// (scan_routes_*.cpp).
//
// What was reached is held against the program's own calls of its message helpers,
// read from the source: the table of texts found by their calls.
#include "every_dialog.h"
#include "message_calls.h"
#include "scan_walk.h"
#include "platform/sys/shellopen.h"
#include "shell/backup.h"
#include "shell/restore.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <iostream>

namespace {

using shell_test::ScanAtEveryMessage;
class ScanAtEveryMessageTest : public shell_test::AdminWalkTest {};

TEST_F(ScanAtEveryMessageTest, AScanAtAnyQuestionOrNoticeAnswersClosesWritesAndLosesNothing)
{
    sys::setShellOpener([](const QString&) { return true; });   // the help pages and web addresses
    // JXC_SCAN_PART=<part> walks that part's routes alone, without the buttons' walk
    // and the floors below: the quick way round while a part's routes are written.
    const QString onlyPart = qEnvironmentVariable("JXC_SCAN_PART");
    // The windows empty, then with a document of every kind in its lists (pending and
    // audited) and goods in stock; a text scanned at in the first is not again.
    QHash<QString, QString> scanned;
    int presses = 0;
    QStringList faults;
    // the file as seeded, before the buttons' walk audits and deletes in it: each part's
    // routes start from it
    QTemporaryDir dir;
    const QString seededFile = dir.filePath(QStringLiteral("seeded.mdb"));
    for (const bool seeded : {false, true}) {
        if (seeded) {
            shell_test::seedOneOfEach();
            ASSERT_TRUE(snapshotDatabase(ADOConn(), seededFile));
        }
        if (!onlyPart.isEmpty())
            continue;
        ScanAtEveryMessage walk;
        walk.scanned = scanned;
        walk.lastRows = walk.byKeys = seeded;
        shell_test::walkEveryDialog(walk);
        ui::setHooks(nullptr);
        scanned = walk.scanned;
        presses += walk.presses;
        faults += walk.faults;
        for (const QString& f : walk.filesWrittenOver())
            faults << QStringLiteral("%1 was written over without asking").arg(f);
    }
    // The boxes a clerk reaches only by a choice made first, a typed entry or a row of
    // the right kind: each part's routes, each part from the file as seeded.
    for (const shell_test::ScanRoutePart& part : shell_test::kScanRouteParts) {
        if (!onlyPart.isEmpty() && onlyPart != QLatin1String(part.name))
            continue;
        // the windows made again, without the filters and pages the walk before left in them
        ui::destroyAllForms();
        QString why;
        ASSERT_TRUE(restoreDatabase(seededFile, QFileInfo(folder->dataFile()).fileName(), &why)) << why.toStdString();
        // the login as the fixture gives it, whatever the part before changed
        loginAName = QStringLiteral("admin");
        loginASn = loginRSn = QStringLiteral("100001");
        ScanAtEveryMessage walk;
        walk.scanned = scanned;
        shell_test::walkScanRoutes(walk, part.routes());
        scanned = walk.scanned;
        presses += walk.presses;
        faults += walk.faults;
    }
    sys::setShellOpener({});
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
    if (qEnvironmentVariableIsSet("JXC_WALK_LIST") || !onlyPart.isEmpty()) {
        for (auto it = scanned.cbegin(); it != scanned.cend(); ++it)
            std::cout << "scanned: " << it.value().toStdString() << " “" << it.key().toStdString() << "”\n";
        for (const QString& u : unreached)
            std::cout << "unreached: " << u.toStdString() << "\n";
    }
    EXPECT_GT(calls.size(), 500) << "the calls were read from the source";
    if (!onlyPart.isEmpty())
        return;
    EXPECT_GT(presses, 1000) << "the walk pressed the windows' buttons";
    // what the walks reach now, less a little: a walk that stops reaching boxes fails
    EXPECT_GE(reachedQuestions, 128);
    EXPECT_GE(reachedNotices, 352);
}

} // namespace

