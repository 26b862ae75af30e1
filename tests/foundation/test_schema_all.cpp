#include "../support/program_folder.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"

#include <gtest/gtest.h>

namespace {

// The two halves of the schema together: every table has exactly one builder and
// the prepared file holds exactly those tables.
class SchemaAll : public testing_support::DbTest {};

TEST_F(SchemaAll, PreparedFileHoldsEveryBuiltTableOnce)
{
    const QStringList names = allTableNames();
    EXPECT_EQ(names.size(), 133);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from sqlite_master where type='table' and name like 'jxc\\_%' escape '\\'")),
              QString::number(names.size()));
}

} // namespace
