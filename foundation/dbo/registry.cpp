/*
 * Creates the table of account sets on the connection passed in, indexes it and inserts the
 * built-in set.
 */
#include "foundation/dbo/registry.h"
#include "foundation/dbo/tabledef.h"
#include "platform/db/database.h"

void createAccountSetRegistry(db::Database& registry)
{
    // Not one of the data file's tables: it lives only in the registry file.
    const TableDef def{"jxc_xtzt",
                       "zt_sn varchar (8), zt_name nvarchar (32), zt_default bit, zt_forbid bit, zt_note nvarchar (32), "
                       "zt_dbname varchar (64), zt_dbpwd varchar (32)",
                       "zt_sn", nullptr};
    // buildTable works on ADOConn() and on registered tables only, so the index, named as
    // indexDefs would name it, and the row are made by separate statements here.
    registry.exec(createStatement(def));
    registry.exec(QStringLiteral("create index [ix_jxc_xtzt_1] on [jxc_xtzt] ([zt_sn])"));
    // The four bound values fill zt_sn, zt_name, zt_dbname and zt_dbpwd in that order.
    registry.exec(QStringLiteral("insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,zt_dbname,zt_dbpwd) "
                                 "values (?,?,1,0,'',?,?)"),
                  {{QString(), builtinAccountSet()},
                   {QString(), QStringLiteral("雁栖账簿通")},
                   {QString(), QStringLiteral("jxc.mdb")},
                   {QString(), accountSetPassword()}});
}
