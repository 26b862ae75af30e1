/*
 * Sets up the customer window by handing DossierForm the Customer kind.
 */
#include "masterdata/tf_khzhgl.h"

TF_Khzhgl* F_Khzhgl = nullptr;

TF_Khzhgl::TF_Khzhgl(QWidget* parent) : DossierForm(Customer, parent)
{
    setObjectName(QStringLiteral("F_Khzhgl"));
    setWindowTitle(QStringLiteral("客户管理"));
}
