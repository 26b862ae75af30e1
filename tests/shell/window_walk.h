#pragma once
// Walks over every window of the program: each one its opener runs as a modal window
// goes to the walk's own look at it, and nothing the walk meets on the way changes a row.
#include "admin_default_look.h"
#include "../support/program_folder.h"
#include "platform/ui/hooks.h"

#include <QDialog>

namespace shell_test {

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
    Hooks hooks;
};

} // namespace shell_test
