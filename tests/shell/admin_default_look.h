#pragma once
// The administrator of the prepared file with every window registered, in the
// program's default look: the skin's paddings and indicators count in what a clerk sees.
#include "../support/program_folder.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "shell/allwindows.h"
#include "shell/startup.h"
#include "shell/tf_skin.h"

#include <QApplication>
#include <QFont>

namespace shell_test {

// False when the default skin could not be put on.
inline bool openAsAdminInDefaultLook(testing_support::ProgramFolder& folder)
{
    loginAName = QStringLiteral("admin");
    loginASn = QStringLiteral("100001");
    loginRSn = QStringLiteral("100001");
    loadSysPara();
    registerAllWindows();
    folder.copyFromProgram(QStringLiteral("skinfiles"));
    return TF_Skin::ChangeSkin(QStringLiteral("iMaginary"));
}

// The font the program's start-up sets, while it lives (a test fixture's member): the
// texts' widths are the clerk's. The font before it is set again after.
class ProgramFont {
public:
    ProgramFont() { QApplication::setFont(programFont()); }
    ~ProgramFont() { QApplication::setFont(m_was); }
    ProgramFont(const ProgramFont&) = delete;
    ProgramFont& operator=(const ProgramFont&) = delete;

private:
    const QFont m_was = QApplication::font();
};

} // namespace shell_test
