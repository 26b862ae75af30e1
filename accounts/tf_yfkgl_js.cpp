/*
 * Ties the shared recompute dialog to LedgerKind::ghs(), the kind TF_Yfkgl uses.
 */
#include "accounts/tf_yfkgl_js.h"

TF_Yfkgl_Js* F_Yfkgl_Js = nullptr;

TF_Yfkgl_Js::TF_Yfkgl_Js(QWidget* parent) : LedgerJsForm(LedgerKind::ghs(), parent) {}
