/*
 * Ties the shared registration list to RegKind::yf() and supplies its entry dialog.
 */
#include "accounts/tf_yfkdj.h"
#include "accounts/tf_yfkdj_sele.h"

TF_Yfkdj* F_Yfkdj = nullptr;

TF_Yfkdj::TF_Yfkdj(QWidget* parent) : RegListForm(RegKind::yf(), parent) {}

ui::BaseForm* TF_Yfkdj::entryDialog() { return ui::keptForm(F_Yfkdj_Sele, this); }
