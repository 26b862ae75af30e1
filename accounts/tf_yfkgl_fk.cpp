/*
 * Sets up DjMoneyForm for paying and lends it the global selGhsSn.
 */
#include "accounts/tf_yfkgl_fk.h"
#include "foundation/globals.h"

TF_Yfkgl_Fk* F_Yfkgl_Fk = nullptr;

TF_Yfkgl_Fk::TF_Yfkgl_Fk(QWidget* parent) : DjMoneyForm(DjMoneySide::Pay, parent) {}

QString& TF_Yfkgl_Fk::partyCode() { return selGhsSn; }
