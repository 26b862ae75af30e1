#pragma once
// A data file made afresh by the table builders in the folder and logged in as the
// administrator, with stock checked at audit and no invoices: where the benchmarks that
// post through the program's own functions start.
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"

#include <QString>

namespace bench {

inline void openFreshBooks(const QString& folder)
{
    DM().ADOConn.open(folder + QStringLiteral("/jxc.mdb"), true);
    createAllTables();
    loginAName = QStringLiteral("admin");
    loginASn = QStringLiteral("100001");
    loginRSn = adminRoleSn();
    csKc = QStringLiteral("1");
    csKp = QStringLiteral("0");
}

} // namespace bench
