// The two data-clearing drivers. Each runs in one transaction: a table that
// cannot be rebuilt rolls back every table rebuilt before it.
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/ledger.h"
#include "platform/db/transaction.h"

#include <QSet>

namespace {

// Master data, people, members and settings survive clearing business data.
// The stock rows survive too; reinitBasicData removes them.
const QSet<QString>& keptByClearing()
{
    static const QSet<QString> kept = {
        // goods and their classes, units, sizes (规格) and publishers, and their stock
        QStringLiteral("jxc_goods"), QStringLiteral("jxc_goodsclass"), QStringLiteral("jxc_dw"),
        QStringLiteral("jxc_ggxh"), QStringLiteral("jxc_color"), QStringLiteral("jxc_kcsp"),
        // warehouses
        QStringLiteral("jxc_ckxx"),
        // parties
        QStringLiteral("jxc_ghsxx"), QStringLiteral("jxc_ghstype"), QStringLiteral("jxc_khxx"),
        QStringLiteral("jxc_khtype"), QStringLiteral("jxc_zone"),
        // people and access
        QStringLiteral("jxc_user"), QStringLiteral("jxc_admin"), QStringLiteral("jxc_role"), QStringLiteral("jxc_skin"),
        // members
        QStringLiteral("jxc_hyxx"), QStringLiteral("jxc_hyfl"), QStringLiteral("jxc_hyjbxx"),
        // settings and system
        QStringLiteral("jxc_xtcs"), QStringLiteral("jxc_company"), QStringLiteral("jxc_backup"),
        QStringLiteral("jxc_mryt"), QStringLiteral("jxc_import"), QStringLiteral("jxc_posprint"),
        QStringLiteral("jxc_gnb"), QStringLiteral("jxc_posfont"),
    };
    return kept;
}

} // namespace

void clearBusinessData()
{
    db::Transaction tr(ADOConn());
    for (const QString& table : allTableNames())
        if (!keptByClearing().contains(table.toLower()))
            buildTable(table);
    // the costs set by hand were placed among the ledger rows just cleared
    books::forgetAllHandCosts();
    // The stock rows per warehouse stay, so the goods totals must keep agreeing with them.
    execSql(QStringLiteral("update jxc_goods set g_kc=coalesce((select sum(k.kc_sl) from jxc_kcsp k "
                           "where k.g_sn=jxc_goods.g_sn),0)"));
    tr.commit();
}

void reinitBasicData()
{
    db::Transaction tr(ADOConn());
    clearBusinessData();
    for (const char* table : {"jxc_kcsp", "jxc_ghsxx", "jxc_ghstype", "jxc_zone", "jxc_khxx", "jxc_khtype"})
        buildTable(QString::fromLatin1(table));
    // no stock rows are left
    execSql(QStringLiteral("update jxc_goods set g_kc=0"));
    tr.commit();
}
