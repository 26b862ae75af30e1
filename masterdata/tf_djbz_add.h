#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;

// The standard remark dialog: btnFlag "1" adds, "2" edits the picker's current remark.
class TF_Djbz_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Djbz_Add(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick();

    QString btnFlag;
    QLineEdit* tname;
};

extern TF_Djbz_Add* F_Djbz_Add;
