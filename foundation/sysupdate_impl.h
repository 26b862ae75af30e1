#pragma once
#include "foundation/dcomm.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

// Building blocks of the upgrade steps (sysupdate.cpp) and the steps themselves
// (sysupdate_steps*.cpp).
namespace sysupdate {

// Runs a select; true when it succeeds (the column or table is there).
bool probe(const QString& sql);

// Adds columns ("name type", a bare name is a decimal column). Skip leaves
// columns already there alone, so a partly upgraded file goes on; Fail throws on
// one, for the tolerated groups whose later statements must not run then (they
// would overwrite the values the column already holds).
enum class Existing { Skip, Fail };
void addColumns(const QString& table, std::initializer_list<const char*> columns, Existing existing = Existing::Skip);

// Rebuilds a catalogue or scratch table with its builder: rows are not kept.
void recreate(const QString& table);
// A value for a column the old layout of a table lacks: an expression over the
// old row's columns, as the step that brings the column fills it.
struct Fill {
    const char* column;
    const char* value;
};
// Rebuilds a table the shop has entered rows into and carries the old rows over
// into the new layout (the columns both layouts have, ids kept). A column of the
// new layout that the old one lacks takes its fill, when one is given, else NULL.
void recreateKeeping(const QString& table, std::initializer_list<Fill> fills = {});
// Rebuilds master data that comes with default rows the shop edits (express
// companies): the shop's rows are carried over as recreateKeeping does, and a
// default row is added only where no row has its code or its name.
void recreateAddingDefaults(const QString& table, const QString& codeColumn, const QString& nameColumn);
// Rebuilds a one-row settings table: the new default row takes the old row's
// values of the columns both layouts have.
void recreateSettings(const QString& table);

// A group of statements whose failure is tolerated: it runs in a savepoint, so a
// failed group leaves nothing half done.
void ignoringErrors(const std::function<void()>& group);

struct Step {
    const char* date;
    void (*run)();
};
// Every step in date order.
const std::vector<Step>& steps();

// The operator the first step records as author of the carried-forward rows.
QString currentOperator();

// One statement of a step, written as a plain literal.
inline void exec(const char* sql) { execSql(QString::fromUtf8(sql)); }

} // namespace sysupdate
