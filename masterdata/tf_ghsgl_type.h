#pragma once
#include "masterdata/code_list.h"

// Supplier types "基本资料设置": the list with an edit panel for adding and renaming;
// 退出 refills the opener's type combo.
class TF_Ghsgl_Type : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Type(QWidget* parent = nullptr);
    void btnExitClick() override;
};

extern TF_Ghsgl_Type* F_Ghsgl_Type;
