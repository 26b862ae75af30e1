#pragma once
#include "accounts/xjyh_entry.h"

// 进款: money paid into a cash or bank account (XJ).
class TF_Xjyh_Jk : public XjyhEntryForm {
    Q_OBJECT
public:
    explicit TF_Xjyh_Jk(QWidget* parent = nullptr);
};

extern TF_Xjyh_Jk* F_Xjyh_Jk;
