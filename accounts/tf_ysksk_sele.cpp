/*
 * Ties the shared registration entry dialog to RegKind::sk(), matching TF_Ysksk.
 */
#include "accounts/tf_ysksk_sele.h"

TF_Ysksk_Sele* F_Ysksk_Sele = nullptr;

TF_Ysksk_Sele::TF_Ysksk_Sele(QWidget* parent) : RegEntryForm(RegKind::sk(), parent) {}
