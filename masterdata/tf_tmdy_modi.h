#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QSpinBox;

// "条码数量": the number of labels of the print list's focused row.
class TF_Tmdy_Modi : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Tmdy_Modi(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick();   // 保存(F5)

    QLabel* lsn;     // "商品编号：" + the focused code
    QSpinBox* tsl;   // 条码数量
    qint64 id = 0;   // the list row being changed
};

extern TF_Tmdy_Modi* F_Tmdy_Modi;
