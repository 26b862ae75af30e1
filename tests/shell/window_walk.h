#pragma once
// Walks over every window of the program: each one its opener runs as a modal window
// goes to the walk's own look at it, and nothing the walk meets on the way changes a row.
#include "admin_default_look.h"
#include "../support/program_folder.h"
#include "foundation/dcomm.h"
#include "platform/ui/hooks.h"
#include "platform/ui/baseform.h"

#include <QDialog>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

namespace shell_test {

// Rows written to the data file since the connection opened. The rows of the
// connection's own temp tables (the stock totals it takes at idle moments) are not the
// file's: they are counted by the update hook, which sees every temp table, and left out.
// Only the difference of two readings on one connection means anything.
inline qint64 rowsWritten()
{
    static qint64 tempRows = 0;
    sqlite3* const h = ADOConn().handle();
    sqlite3_update_hook(
        h, [](void*, int, const char* db, const char*, sqlite3_int64) { tempRows += qstrcmp(db, "temp") == 0; }, nullptr);
    return sqlite3_total_changes64(h) - tempRows;
}

// A statement of a walk's seed rows, its values bound in order.
inline void seedSql(const char* text, const QStringList& args = {})
{
    db::Params ps;
    for (const QString& a : args)
        ps.append({QString(), a});
    execSql(QString::fromUtf8(text), ps);
}

// A question gets the answer that changes nothing (Cancel, else No, else OK); file and
// printer dialogs are cancelled. A walk's execDialog looks at each window.
class WalkingHooks : public ui::Hooks {
public:
    int message(const ui::MessageRequest& req) override
    {
        if (req.buttons & ui::Cancel)
            return ui::Cancel;
        return req.buttons & ui::No ? ui::No : ui::Ok;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    bool printerDialog(QWidget*, QPrinter*) override { return false; }
};

// Walks every window once: each dialog the program would run modally is shown to
// `visit` the first time it comes, then rejected; `walkAllWindows` opens every
// registered window and visits the kept ones they made on the way.
class VisitingHooks : public WalkingHooks {
public:
    QSet<QWidget*> seen;
    QStringList faults;
    QString opener;

    int execDialog(QDialog* d) override
    {
        check(d);
        return QDialog::Rejected;
    }
    void check(QDialog* d)
    {
        if (seen.contains(d))
            return;
        seen.insert(d);
        visit(d);
    }

protected:
    virtual void visit(QDialog* d) = 0;
};

inline void walkAllWindows(VisitingHooks& walk)
{
    ui::setHooks(&walk);
    for (const QString& name : ui::registeredWindows()) {
        walk.opener = name;
        ui::openWindow(name);
    }
    walk.opener = QStringLiteral("(kept)");
    for (QWidget* w : ui::keptForms())
        if (auto* d = qobject_cast<QDialog*>(w))
            walk.check(d);
}

// The administrator in the default look; a test sets the walk's hooks, taken off after.
class AdminWalkTest : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(openAsAdminInDefaultLook(*folder));
    }
    void TearDown() override
    {
        ui::setHooks(nullptr);
        DbTest::TearDown();
    }
};

// The administrator in the default look, with `hooks` answering for the windows.
template <class Hooks>
class WindowWalkTest : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(openAsAdminInDefaultLook(*folder));
        ui::setHooks(&hooks);
    }
    // what fits is what fits for the clerk
    ProgramFont font;
    Hooks hooks;
};

} // namespace shell_test
