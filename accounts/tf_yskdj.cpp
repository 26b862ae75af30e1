/*
 * Ties the shared registration list to RegKind::ys() and supplies its entry dialog.
 */
#include "accounts/tf_yskdj.h"
#include "accounts/tf_yskdj_sele.h"

TF_Yskdj* F_Yskdj = nullptr;

TF_Yskdj::TF_Yskdj(QWidget* parent) : RegListForm(RegKind::ys(), parent) {}

ui::BaseForm* TF_Yskdj::entryDialog() { return ui::keptForm(F_Yskdj_Sele, this); }
