#pragma once
#include "fixture.h"
#include <string>

// The first field of the first row as UTF-8, so that failures print readable text.
inline std::string row(const QString& sql) { return getSqlValue(sql).toStdString(); }
