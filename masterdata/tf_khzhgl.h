/*
 * Declares the customer window, whose two methods only forward to the shared dossier form.
 */
#pragma once
#include "masterdata/dossier.h"

// "客户管理": the customer dossier.
class TF_Khzhgl : public DossierForm {
    Q_OBJECT
public:
    explicit TF_Khzhgl(QWidget* parent = nullptr);
    void searchKh() { searchDocs(); }
    void setKhDetail() { setDetail(); }
};

extern TF_Khzhgl* F_Khzhgl;
