#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;

// "仓库查找": criteria search over the warehouse table; the boxes keep their text.
class TF_Ckgl_Search : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ckgl_Search(QWidget* parent = nullptr);
    void searchValue();

    QLineEdit* tname;
    QLineEdit* tfzr;
    QLineEdit* ttele;
    QLineEdit* taddress;
};

extern TF_Ckgl_Search* F_Ckgl_Search;
