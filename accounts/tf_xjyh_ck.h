#pragma once
#include "accounts/xjyh_entry.h"

// 出款: money paid out of a cash or bank account (XC).
class TF_Xjyh_Ck : public XjyhEntryForm {
    Q_OBJECT
public:
    explicit TF_Xjyh_Ck(QWidget* parent = nullptr);
};

extern TF_Xjyh_Ck* F_Xjyh_Ck;
