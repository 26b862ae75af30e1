#include "shell/allwindows.h"
#include "masterdata/windows.h"
#include "shell/shellwindows.h"

void registerAllWindows()
{
    registerShellWindows();
    registerMasterdataWindows();
}
