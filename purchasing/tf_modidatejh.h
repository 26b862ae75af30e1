#pragma once
#include "foundation/docwin/header_dialog.h"

// 修改开单日期 of a pending purchase receipt (the current row of Q_Shdj): date (a new
// day renumbers the document), supplier, warehouse, invoice and fees. A save sets
// modiDateOk to "1" and closes accepted; the opener reopens its list.
class TF_ModiDateJh : public docwin::HeaderDateDialog {
    Q_OBJECT
public:
    explicit TF_ModiDateJh(QWidget* parent = nullptr);

    ui::ComboBoxSn* comGhs;

protected:
    bool saveHeader(const docwin::HeaderEdit& edit) override;
};

extern TF_ModiDateJh* F_ModiDateJh;
