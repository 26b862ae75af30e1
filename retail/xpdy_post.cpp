/*
 * Keeps the receipt printer settings as a single table row. savePosPrint clears the table and
 * inserts the row anew, and loadPosPrint reads the columns back into the same struct, so a new
 * setting has to be added to both.
 */
#include "retail/xpdy_post.h"
#include "foundation/dcomm.h"
#include "platform/db/transaction.h"

void savePosPrint(const PosPrintRow& r)
{
    // Spaces alone count as empty: "  " is stored as "5", " 3 " as "3". Text that is not a number
    // passes unchanged.
    const QString khs = r.khs.trimmed().isEmpty() ? QStringLiteral("5") : r.khs.trimmed();
    const QString fs = r.fs.trimmed().isEmpty() ? QStringLiteral("1") : r.fs.trimmed();
    auto b = [](bool v) { return QVariant(v ? 1 : 0); };
    // Delete and insert share one transaction, since a failure between them would otherwise leave
    // the table without its row.
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("delete from jxc_posprint"));
    // The values below follow the column order: khs stands twelfth, for ?12 and pp_khs.
    execSql(QStringLiteral("insert into jxc_posprint (pp_zjdy,pp_dkqx,pp_zdqz,pp_xfjf,pp_fkfs,pp_jedx,pp_bzxx,pp_bt1,"
                           "pp_bt2,pp_jz1,pp_jz2,pp_khs,pp_fs,pp_dyfs,pp_dyj,pp_kd) "
                           "values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)"),
            {{QString(), b(r.zjdy)}, {QString(), b(r.dkqx)}, {QString(), b(r.zdqz)}, {QString(), b(r.xfjf)},
             {QString(), b(r.fkfs)}, {QString(), b(r.jedx)}, {QString(), b(r.bzxx)}, {QString(), r.bt1.trimmed()},
             {QString(), r.bt2.trimmed()}, {QString(), r.jz1.trimmed()}, {QString(), r.jz2.trimmed()},
             {QString(), khs}, {QString(), fs}, {QString(), r.dyfs}, {QString(), r.dyj}, {QString(), r.kd}});
    tr.commit();
}

bool loadPosPrint(PosPrintRow& r)
{
    // Reset first, so that an empty table leaves defaults and not the caller's earlier values.
    r = PosPrintRow();
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select * from jxc_posprint order by id limit 1"));
    q.open();
    if (q.eof())
        return false;
    auto b = [&q](const char* f) { return q.fieldByName(QLatin1String(f)).asBoolean(); };
    auto s = [&q](const char* f) { return q.fieldByName(QLatin1String(f)).asString(); };
    auto i = [&q](const char* f) { return int(q.fieldByName(QLatin1String(f)).asInteger()); };
    r.zjdy = b("pp_zjdy"), r.dkqx = b("pp_dkqx"), r.zdqz = b("pp_zdqz");
    r.xfjf = b("pp_xfjf"), r.fkfs = b("pp_fkfs"), r.jedx = b("pp_jedx"), r.bzxx = b("pp_bzxx");
    r.dyfs = i("pp_dyfs"), r.dyj = i("pp_dyj"), r.kd = i("pp_kd");
    r.bt1 = s("pp_bt1"), r.bt2 = s("pp_bt2"), r.jz1 = s("pp_jz1"), r.jz2 = s("pp_jz2");
    r.khs = s("pp_khs"), r.fs = s("pp_fs");
    return true;
}
