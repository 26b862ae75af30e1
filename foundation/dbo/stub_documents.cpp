// Placeholder until the tables of this area are written.
#include "foundation/dbo/tabledef.h"

void addDocumentTables(std::vector<TableDef>&) {}
