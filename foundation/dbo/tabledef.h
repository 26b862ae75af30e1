#pragma once
#include "platform/db/database.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

// The definition of one table: its columns in order (after the automatic `id`),
// the columns the program looks rows up by, and its default rows.
struct TableDef {
    const char* name;
    // Column list in order, as declared: "cs_cgdj int, cs_xgdj bit, cs_ts varchar (64), cs_tax numeric(28,6)".
    // Decimal columns become REAL; text widths stay in the declared type.
    const char* columns;
    // Indexes to keep lookups fast: ';'-separated column lists, e.g. "g_sn; gl_djh; g_sn,ck_sn". A list may
    // end in " where <condition>" for an index of only the rows meeting it. May be null.
    const char* indexes;
    // Inserts the default rows in order. May be null.
    void (*defaults)();
};

// Each area of the schema adds its tables to the list.
void addSettingsTables(std::vector<TableDef>& out);     // settings, operators and system
void addMasterTables(std::vector<TableDef>& out);       // master data
void addDocumentTables(std::vector<TableDef>& out);     // goods documents
void addLedgerTables(std::vector<TableDef>& out);       // ledgers, stock and money
void addRetailTables(std::vector<TableDef>& out);       // retail, membership and point of sale
void addCustomerDocTables(std::vector<TableDef>& out);  // customer documents, messaging and scratch

// Inserts one default row: column/value pairs, bound as parameters.
using RowValues = std::initializer_list<std::pair<const char*, QVariant>>;
void insertRow(const char* table, RowValues values);

// The create statement of a definition (for tests and the upgrade's probes).
QString createStatement(const TableDef& def);
