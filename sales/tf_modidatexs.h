#pragma once
#include "foundation/docwin/header_dialog.h"

// 修改开单日期 of a pending sales slip (the current row of Q_Shdj): date (a new day
// renumbers the slip), customer, warehouse, invoice and fees. The slip's goods must
// all be kept in the chosen warehouse and its stock must cover them (or, with
// negative stock allowed, the operator agrees). A save sets modiDateOk to "1" and
// closes accepted; the opener reopens its list.
class TF_ModiDateXs : public docwin::HeaderDateDialog {
    Q_OBJECT
public:
    explicit TF_ModiDateXs(QWidget* parent = nullptr);

    ui::ComboBoxSn* comKh;

protected:
    bool saveHeader(const docwin::HeaderEdit& edit) override;
};

extern TF_ModiDateXs* F_ModiDateXs;
