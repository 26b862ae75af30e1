/*
 * Defines the columns of two purchase lists and switches some of them on or off by the operator's
 * rights. The windows set the columns on a grid first and then apply the matching rights function,
 * which finds columns by field name. The field names therefore have to agree in three places: the
 * query, the column list and the rights function.
 */
#include "statistics/purchase_lists.h"

#include "platform/ui/datagrid.h"
#include "foundation/lists/listmech.h"

namespace stats {
using namespace lists;

QList<ui::ColumnSpec> purchaseRowColumns(QList<ui::ColumnSpec> head)
{
    // head is a copy, so the caller's own list is not changed. The shared columns always follow
    // the leading ones. Price columns pass false where amount columns leave that argument out;
    // keep the distinction when adding one.
    return head << textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50)
                << moneyCol(QStringLiteral("gl_dj"), QStringLiteral("单价"), false)
                << qtyCol(QStringLiteral("gl_sl"), QStringLiteral("数量"))
                << moneyCol(QStringLiteral("gl_je"), QStringLiteral("金额"))
                << rateCol(QStringLiteral("gl_tax"), QStringLiteral("税率"))
                << moneyCol(QStringLiteral("gl_taxdj"), QStringLiteral("含税单价"), false)
                << moneyCol(QStringLiteral("gl_taxje"), QStringLiteral("税额"))
                << moneyCol(QStringLiteral("gl_zje"), QStringLiteral("总金额"))
                << textCol(QStringLiteral("gg_name"), QStringLiteral("作者"), 100)
                << textCol(QStringLiteral("color_name"), QStringLiteral("出版商"), 120)
                << textCol(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
}

QList<ui::ColumnSpec> purchaseGoodsColumns()
{
    // The summary's fields have no gl_ prefix and there is no unit price, so the row list's rights
    // function does not fit this grid.
    return {labelCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("品种合计："), 100),
            numberCol(QStringLiteral("gname"), QStringLiteral("商品名称"), 180),
            textCol(QStringLiteral("dwname"), QStringLiteral("单位"), 50),
            textCol(QStringLiteral("ggname"), QStringLiteral("作者"), 100),
            textCol(QStringLiteral("colorname"), QStringLiteral("出版商"), 120),
            qtyCol(QStringLiteral("sl"), QStringLiteral("数量")),
            moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
            moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
            moneyCol(QStringLiteral("zje"), QStringLiteral("总金额")),
            textCol(QStringLiteral("ghsname"), QStringLiteral("供货商名称"), 140)};
}

void applyPurchaseRowRights(ui::DataGrid& grid, bool cost, bool tax)
{
    // Visibility is set both ways, so the function can be called again when the rights change.
    // With cost true and tax false the grid keeps unit price, quantity and total, and drops the
    // amount, tax rate, price with tax and tax.
    grid.setColumnVisible(QStringLiteral("gl_dj"), cost);
    grid.setColumnVisible(QStringLiteral("gl_zje"), cost);
    for (const char* f : {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"})
        grid.setColumnVisible(QLatin1String(f), tax);
}

void applyPurchaseGoodsRights(ui::DataGrid& grid, bool cost, bool tax)
{
    grid.setColumnVisible(QStringLiteral("zje"), cost);
    // As in the row list, the amount je follows the tax flag together with taxje, which leaves zje
    // as the one money column when tax is off.
    grid.setColumnVisible(QStringLiteral("je"), tax);
    grid.setColumnVisible(QStringLiteral("taxje"), tax);
}

} // namespace stats
