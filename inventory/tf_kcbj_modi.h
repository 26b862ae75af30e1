/*
 * Declares a form that shows one goods in read-only labels and takes the new limit in its single
 * edit box, which the confirm step checks and stores.
 */
#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;

// Lower stock limit of the goods selGSn ("修改商品库存下限").
class TF_Kcbj_Modi : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kcbj_Modi(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOkClick();       // 确定(F5)

    QLabel* lSn = nullptr;
    QLabel* lName = nullptr;
    QLabel* lAuthor = nullptr;
    QLabel* lDw = nullptr;
    QLabel* lPublisher = nullptr;
    QLabel* lKc = nullptr;
    QLabel* lBz = nullptr;
    QLabel* lZdkc = nullptr;
    QLineEdit* eZdkc = nullptr;   // 新库存下限
};

extern TF_Kcbj_Modi* F_Kcbj_Modi;
