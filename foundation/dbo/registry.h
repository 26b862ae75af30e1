#pragma once
#include <QString>

namespace db { class Database; }

// The account-set registry data/codeinfo.dll: a file of its own holding the list of
// account sets jxc_xtzt, each with its data file under data/. It is made at build
// time beside the prepared data file, with the built-in set "100001" on data/jxc.mdb.

// The database password every account set is given (kept for the registry's rows).
inline QString accountSetPassword() { return QStringLiteral("yq2016"); }
// The built-in account set, which is never deleted.
inline QString builtinAccountSet() { return QStringLiteral("100001"); }

// Creates jxc_xtzt with its built-in row on an open, empty registry file.
void createAccountSetRegistry(db::Database& registry);
