/*
 * Selects goods into the shared query Q_GoodsPrin and previews them as price tags. One of the two
 * openPriceTagRows() overloads must run before showPriceTags(), which closes the rows again;
 * printPriceTags() does both in that order for the goods list.
 */
#include "masterdata/pricetag.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "masterdata/tf_spxxgl.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"

#include <QLineEdit>

namespace {
db::DataSet& prin() { return DM().Q(QStringLiteral("Q_GoodsPrin")); }
// The first placeholder is the company name, so companyJc has to lead the parameters of a
// statement built on this. The join leaves out goods whose gc_sn has no class row.
const QString kHead = QStringLiteral(
    "select a.*,b.gc_name,? as company from jxc_goods a,jxc_goodsclass b where a.gc_sn=b.gc_sn ");
} // namespace

void openPriceTagRows(qint64 goodsId)
{
    openQuerySql(prin(), kHead + QStringLiteral("and a.id=?"), {{QString(), companyJc}, {QString(), goodsId}});
}

void openPriceTagRows(const QString& key, const QString& classSn)
{
    QString sql = kHead + QStringLiteral("and g_sn<>'00000000' ");
    Params params{{QString(), companyJc}};
    const QString k = key.trimmed();
    if (!k.isEmpty()) {
        const QString like = likeContains(QStringLiteral("?"));
        sql += QStringLiteral(" and (g_name") + like + QStringLiteral(" or g_sn") + like + QStringLiteral(" or g_jm") +
               like + QStringLiteral(" or gg_name") + like + QStringLiteral(") ");
        const QString escaped = likeKey(k);
        // One value for each of the four placeholders above. With a key the parameters are the
        // company and four keys; with only a class they are the company and the class code.
        for (int i = 0; i < 4; ++i)
            params.append({QString(), escaped});
    } else if (!classSn.isEmpty()) {
        sql += QStringLiteral(" and a.gc_sn=? ");
        params.append({QString(), classSn});
    }
    openQuerySql(prin(), sql + QStringLiteral(" order by a.id"), params);
}

void showPriceTags(QWidget* parent)
{
    report::Report rep;
    loadDjReport(rep, QStringLiteral("goodsprice.fr3"));
    rep.showPreview(parent);
    prin().close();
}

void printPriceTags(TF_Spxxgl* list, bool all)
{
    db::DataSet& goods = DM().Q(QStringLiteral("Q_Goods"));
    if (!goods.active() || list->grid->visibleRowCount() == 0)
        return;
    // For all goods the rows are queried afresh from the key box and class as they stand now, not
    // copied from the grid.
    if (all) {
        openPriceTagRows(list->tkey->text(), list->currentClassSn());
    } else {
        if (goods.currentRow() < 0)
            return;
        openPriceTagRows(goods.fieldByName(QStringLiteral("id")).asInteger());
    }
    showPriceTags(list);
}
