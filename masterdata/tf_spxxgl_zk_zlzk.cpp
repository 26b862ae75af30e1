/*
 * Sets up the discount dialog for a whole class of goods; lClass is only a pointer to the label
 * from subject(), which is available because the base class is constructed first.
 */
#include "masterdata/tf_spxxgl_zk_zlzk.h"

TF_Spxxgl_Zlzk* F_Spxxgl_Zlzk = nullptr;

// the note's line break is the label's own
TF_Spxxgl_Zlzk::TF_Spxxgl_Zlzk(QWidget* parent)
    : DiscountDialog({QStringLiteral("F_Spxxgl_Zlzk"), QStringLiteral("类别折扣"), QStringLiteral("所选类别："),
                      QStringLiteral("lClass"), 2,
                      QStringLiteral("修改类别折扣后,该类别下的所有商品销售折扣也将被修改;\r"
                                     "不同商品的折扣可以在商品的调价中单独修改。")
                          .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                      QSize(420, 170)},
                     parent),
      lClass(subject())
{
}
