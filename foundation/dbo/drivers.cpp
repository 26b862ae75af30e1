#include "foundation/dbo/dbo.h"

// The table builders are added area by area; until then the prepared file is empty.
void createAllTables() {}
