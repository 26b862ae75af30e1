/*
 * Gives the shared dossier form a salesperson interface: searching and showing details forward
 * straight to DossierForm, which does the work.
 */
#pragma once
#include "masterdata/dossier.h"

// "业务员管理": the salesperson dossier.
class TF_Ywygl : public DossierForm {
    Q_OBJECT
public:
    explicit TF_Ywygl(QWidget* parent = nullptr);
    void searchYwy() { searchDocs(); }
    void setYwyDetail() { setDetail(); }
    using DossierForm::getSumLabel;
    void setPrinPara() {}
    QMenu* PopupMenu_Yj() const { return yjMenu; }
};

extern TF_Ywygl* F_Ywygl;
