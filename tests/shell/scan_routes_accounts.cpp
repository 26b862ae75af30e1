// The routes to the money windows' questions and notices (collections and payments, cash and
// bank, expenses, fixed assets) and the customer documents' (loans, quotations, contracts,
// parcels, SMS).
#include "scan_walk.h"

namespace shell_test {

std::vector<ScanRoute> accountsScanRoutes()
{
    return {

    };
}

} // namespace shell_test
