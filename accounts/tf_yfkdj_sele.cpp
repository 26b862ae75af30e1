/*
 * Ties the shared registration entry dialog to RegKind::yf(), matching TF_Yfkdj.
 */
#include "accounts/tf_yfkdj_sele.h"

TF_Yfkdj_Sele* F_Yfkdj_Sele = nullptr;

TF_Yfkdj_Sele::TF_Yfkdj_Sele(QWidget* parent) : RegEntryForm(RegKind::yf(), parent) {}
