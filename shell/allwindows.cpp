#include "shell/allwindows.h"
#include "accounts/windows.h"
#include "inventory/transfer_windows.h"
#include "masterdata/party_windows.h"
#include "purchasing/cgjh_windows.h"
#include "purchasing/cgth_windows.h"
#include "masterdata/windows.h"
#include "retail/windows.h"
#include "shell/shellwindows.h"
#include "statistics/windows.h"

void registerAllWindows()
{
    registerShellWindows();
    registerAccountsWindows();
    registerMasterdataWindows();
    registerPartyWindows();
    registerRetailWindows();
    registerStatisticsWindows();
    registerCgjhWindows();
    registerCgthWindows();
    registerTransferWindows();
}
