#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;

// Quantity and cost of one goods' opening stock ("库存商品期初建帐"), to add
// (btnFlag "1") or to change (btnFlag "2"). The opener sets the fields: a field it
// does not set keeps its last value.
class TF_Qcjz_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Qcjz_Add(QWidget* parent = nullptr);

    void setGoods(const QString& gSn, const QString& gName, const QString& dwName, const QString& ckSn,
                  const QString& ckName);
    // 确定(F5): checks the two numbers, posts the opening and reloads the window's lists.
    void saveValue();

    QString btnFlag = QStringLiteral("1");
    QString oldSl, oldCbj;

    QLabel* lSn = nullptr;
    QLabel* lName = nullptr;
    QLabel* lDw = nullptr;
    QLabel* lCk = nullptr;
    QLineEdit* eSl = nullptr;     // 期初数量
    QLineEdit* eCbj = nullptr;    // 成本价

private:
    QString m_ckSn;
};

extern TF_Qcjz_Add* F_Qcjz_Add;
