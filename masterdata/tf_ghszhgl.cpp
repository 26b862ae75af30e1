/*
 * Runs the shared dossier form in supplier mode under its own name and title.
 */
#include "masterdata/tf_ghszhgl.h"

TF_GhsZhgl* F_GhsZhgl = nullptr;

TF_GhsZhgl::TF_GhsZhgl(QWidget* parent) : DossierForm(Supplier, parent)
{
    setObjectName(QStringLiteral("F_GhsZhgl"));
    setWindowTitle(QStringLiteral("供货商管理"));
}
