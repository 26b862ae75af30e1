#pragma once
// The administrator of the prepared file with every window registered, in the
// program's default look: the skin's paddings and indicators count in what a clerk sees.
#include "../support/program_folder.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "shell/allwindows.h"
#include "shell/tf_skin.h"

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

} // namespace shell_test
