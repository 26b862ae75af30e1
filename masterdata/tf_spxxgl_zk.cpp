/*
 * Sets up the discount dialog for the goods selected in the list and chooses the ratio it starts
 * from.
 */
#include "masterdata/tf_spxxgl_zk.h"

#include "foundation/datamodule.h"

TF_Spxxgl_Zk* F_Spxxgl_Zk = nullptr;

TF_Spxxgl_Zk::TF_Spxxgl_Zk(QWidget* parent)
    : DiscountDialog({QStringLiteral("F_Spxxgl_Zk"), QStringLiteral("所选商品折扣"), QStringLiteral("所选品种："),
                      QStringLiteral("lCount"), 1, QStringLiteral("此操作将修改所选商品的折扣比率"), QSize(320, 150)},
                     parent),
      lCount(subject())
{
}

double TF_Spxxgl_Zk::startValue(const QString& subject) const
{
    // one goods item: its own discount to start from
    if (subject == QLatin1String("1")) {
        auto& goods = DM().Q(QStringLiteral("Q_Goods"));
        if (goods.active() && !goods.isEmpty())
            return goods.fieldByName(QStringLiteral("g_dzll")).asFloat();
    }
    // Several goods need not share one ratio, and a closed or empty Q_Goods has none to read.
    return 1;
}
