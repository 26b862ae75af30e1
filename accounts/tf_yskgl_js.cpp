/*
 * Ties the shared recompute dialog to LedgerKind::kh(), the kind TF_Yskgl uses.
 */
#include "accounts/tf_yskgl_js.h"

TF_Yskgl_Js* F_Yskgl_Js = nullptr;

TF_Yskgl_Js::TF_Yskgl_Js(QWidget* parent) : LedgerJsForm(LedgerKind::kh(), parent) {}
