#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;

// The courier firm dialog: editMode "add" adds a firm, "modi" renames the list's
// current firm.
class TF_Kdgs_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kdgs_Add(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick();

    QLineEdit* tname;

private:
    qint64 m_id = 0;   // the firm renamed, 0 when adding
};

extern TF_Kdgs_Add* F_Kdgs_Add;
