/*
 * Ties the shared registration entry dialog to RegKind::ys(), matching TF_Yskdj.
 */
#include "accounts/tf_yskdj_sele.h"

TF_Yskdj_Sele* F_Yskdj_Sele = nullptr;

TF_Yskdj_Sele::TF_Yskdj_Sele(QWidget* parent) : RegEntryForm(RegKind::ys(), parent) {}
