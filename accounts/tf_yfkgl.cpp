/*
 * Ties the shared ledger list to LedgerKind::ghs() and supplies its recompute dialog.
 */
#include "accounts/tf_yfkgl.h"
#include "accounts/tf_yfkgl_js.h"

TF_Yfkgl* F_Yfkgl = nullptr;

TF_Yfkgl::TF_Yfkgl(QWidget* parent) : LedgerListForm(LedgerKind::ghs(), parent) {}

LedgerJsForm* TF_Yfkgl::recomputeDialog() { return ui::keptForm(F_Yfkgl_Js, this); }
