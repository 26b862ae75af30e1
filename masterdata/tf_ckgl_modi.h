#pragma once
#include "masterdata/ckgl_common.h"

// "修改仓库": the warehouse of the list's current row.
class TF_Ckgl_Modi : public CkDialog {
    Q_OBJECT
public:
    explicit TF_Ckgl_Modi(QWidget* parent = nullptr);
    void formActivate() override;
    void saveValue() override;

    QString code;   // the warehouse being edited
};

extern TF_Ckgl_Modi* F_Ckgl_Modi;
