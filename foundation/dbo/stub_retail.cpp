// Placeholder until the tables of this area are written.
#include "foundation/dbo/tabledef.h"

void addRetailTables(std::vector<TableDef>&) {}
