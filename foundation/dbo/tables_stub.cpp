// Placeholder area lists; each area file replaces its function as the tables are written.
#include "foundation/dbo/tabledef.h"

void addSettingsTables(std::vector<TableDef>&) {}
void addMasterTables(std::vector<TableDef>&) {}
void addDocumentTables(std::vector<TableDef>&) {}
void addLedgerTables(std::vector<TableDef>&) {}
void addRetailTables(std::vector<TableDef>&) {}
void addCustomerDocTables(std::vector<TableDef>&) {}
void clearBusinessData() {}
void reinitBasicData() {}
