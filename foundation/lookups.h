#pragma once
#include <QString>

// Defaults: each the first row of its default query, else of its fallback; "" when none.
// A staff row with an empty name stands for "no salesperson" and is the default when present.
QString getDefaultUserSn();
QString getDefaultUserName();
QString getDefaultGhsSn();     // default, enabled supplier; else the first enabled one
QString getDefaultGhsName();
QString getDefaultKhSn();      // default, enabled customer; else the first enabled one
QString getDefaultKhName();
QString getDefaultCkSn();      // default warehouse; else the first one
QString getDefaultCkName();

// True when "select <field> from <table> <whereText>" gives a non-empty first value
// (a row whose field is NULL or empty counts as absent). whereText is written by the program.
bool isRecExists(const QString& table, const QString& field, const QString& whereText);

// The shared supplier and customer lists Q_Ghsxx / Q_Khxx, opened with the SQL they
// hold (their design-time SQL when none was set).
void openGhsxx();
void openKhxx();
// The same lists restricted to the operator's warehouses when parties are bound to
// warehouses (csShtc) and the operator is no administrator.
void openGhsxxByCk();
void openKhxxByCk();

// The field an Excel column heading maps to in the import catalogue; "" when none.
QString getImportFieldId(const QString& heading, const QString& tableName);
// Adds a region of that name (next code, short code) unless the name is empty or present.
void addZone(const QString& name);
// The price offered to a customer: its last audited sale of the goods, else the
// price level of its type (g_sj for "1000", g_sj1..g_sj5 for "1001".."1005"), else "0".
QString getKhPrice(const QString& khSn, const QString& gSn);
// The customer's type code, "1000" when none.
QString getKhType(const QString& khSn);
