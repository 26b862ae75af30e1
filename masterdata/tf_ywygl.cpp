/*
 * Sets up DossierForm for Staff with its own name and title.
 */
#include "masterdata/tf_ywygl.h"

TF_Ywygl* F_Ywygl = nullptr;

TF_Ywygl::TF_Ywygl(QWidget* parent) : DossierForm(Staff, parent)
{
    setObjectName(QStringLiteral("F_Ywygl"));
    setWindowTitle(QStringLiteral("业务员管理"));
}
