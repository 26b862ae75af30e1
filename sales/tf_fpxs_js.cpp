/*
 * Sets up the shared recompute dialog for customer invoices, handing the base its name, side and
 * texts.
 */
#include "sales/tf_fpxs_js.h"

TF_Fpxs_Js* F_Fpxs_Js = nullptr;

TF_Fpxs_Js::TF_Fpxs_Js(QWidget* parent)
    : docwin::InvoiceRecomputeDialog({QStringLiteral("TF_Fpxs_Js"), kFpCustomer, QStringLiteral("所有客户"),
                                      QStringLiteral("重新计算应付款说明")},
                                     parent)
{
}
