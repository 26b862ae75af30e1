#pragma once
#include "platform/db/database.h"

namespace db {

// What SQLite advises for a long-lived file: gathers the planner's statistics for the
// tables this connection's queries would have chosen better with (a bounded sample
// each), on closing and after large imports or upgrades. Never waits for the
// point-of-sale program and does nothing inside an open transaction; true when it ran.
bool optimize(Database& db);

} // namespace db
