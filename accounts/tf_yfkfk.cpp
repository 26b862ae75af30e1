/*
 * Ties the shared registration list to RegKind::fk() and supplies its entry dialog.
 */
#include "accounts/tf_yfkfk.h"
#include "accounts/tf_yfkfk_sele.h"

TF_Yfkfk* F_Yfkfk = nullptr;

TF_Yfkfk::TF_Yfkfk(QWidget* parent) : RegListForm(RegKind::fk(), parent) {}

ui::BaseForm* TF_Yfkfk::entryDialog() { return ui::keptForm(F_Yfkfk_Sele, this); }
