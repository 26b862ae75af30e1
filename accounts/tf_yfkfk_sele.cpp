/*
 * Ties the shared registration entry dialog to RegKind::fk(), matching TF_Yfkfk.
 */
#include "accounts/tf_yfkfk_sele.h"

TF_Yfkfk_Sele* F_Yfkfk_Sele = nullptr;

TF_Yfkfk_Sele::TF_Yfkfk_Sele(QWidget* parent) : RegEntryForm(RegKind::fk(), parent) {}
