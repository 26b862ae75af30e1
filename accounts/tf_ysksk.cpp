/*
 * Ties the shared registration list to RegKind::sk() and supplies its entry dialog.
 */
#include "accounts/tf_ysksk.h"
#include "accounts/tf_ysksk_sele.h"

TF_Ysksk* F_Ysksk = nullptr;

TF_Ysksk::TF_Ysksk(QWidget* parent) : RegListForm(RegKind::sk(), parent) {}

ui::BaseForm* TF_Ysksk::entryDialog() { return ui::keptForm(F_Ysksk_Sele, this); }
