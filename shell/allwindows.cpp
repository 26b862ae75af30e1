#include "shell/allwindows.h"
#include "masterdata/party_windows.h"
#include "masterdata/windows.h"
#include "retail/windows.h"
#include "shell/shellwindows.h"
#include "statistics/windows.h"

void registerAllWindows()
{
    registerShellWindows();
    registerMasterdataWindows();
    registerPartyWindows();
    registerRetailWindows();
    registerStatisticsWindows();
}
