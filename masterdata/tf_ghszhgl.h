/*
 * Declares the supplier form of the shared dossier and forwards two supplier-named calls to it.
 */
#pragma once
#include "masterdata/dossier.h"

// "供货商管理": the supplier dossier.
class TF_GhsZhgl : public DossierForm {
    Q_OBJECT
public:
    explicit TF_GhsZhgl(QWidget* parent = nullptr);
    void searchGhs() { searchDocs(); }
    void setGhsDetail() { setDetail(); }
};

extern TF_GhsZhgl* F_GhsZhgl;
