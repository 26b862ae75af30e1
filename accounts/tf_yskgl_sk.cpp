/*
 * Sets up DjMoneyForm for collecting, the counterpart of the paying TF_Yfkgl_Fk.
 */
#include "accounts/tf_yskgl_sk.h"

TF_Yskgl_Sk* F_Yskgl_Sk = nullptr;

TF_Yskgl_Sk::TF_Yskgl_Sk(QWidget* parent) : DjMoneyForm(DjMoneySide::Collect, parent) {}
