/*
 * Defines the pointer to the supplier-side quotation dialog, null at start.
 */
#include "customerdocs/tf_bjgl_add2.h"

TF_Bjgl_Add2* F_Bjgl_Add2 = nullptr;
