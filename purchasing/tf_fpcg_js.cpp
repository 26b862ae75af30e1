/*
 * Sets the shared recompute dialog to the supplier side, with "所有供货商" as its wording for all
 * parties.
 */
#include "purchasing/tf_fpcg_js.h"

TF_Fpcg_Js* F_Fpcg_Js = nullptr;

TF_Fpcg_Js::TF_Fpcg_Js(QWidget* parent)
    : docwin::InvoiceRecomputeDialog({QStringLiteral("TF_Fpcg_Js"), kFpSupplier, QStringLiteral("所有供货商"),
                                      QStringLiteral("说明")},
                                     parent)
{
}
