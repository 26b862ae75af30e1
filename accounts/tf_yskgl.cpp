/*
 * Ties the shared ledger list to LedgerKind::kh() and supplies its recompute dialog.
 */
#include "accounts/tf_yskgl.h"
#include "accounts/tf_yskgl_js.h"

TF_Yskgl* F_Yskgl = nullptr;

TF_Yskgl::TF_Yskgl(QWidget* parent) : LedgerListForm(LedgerKind::kh(), parent) {}

LedgerJsForm* TF_Yskgl::recomputeDialog() { return ui::keptForm(F_Yskgl_Js, this); }
