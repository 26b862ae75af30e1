#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QTreeWidget;

// The class dialog "修改商品类别": picks the class the selected goods move to.
// The opener hands the number of goods in selGSn and gets the class code back in it
// (empty when nothing was chosen).
class TF_Spxxgl_Class : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Class(QWidget* parent = nullptr);

    void formActivate() override;
    void treeClick(int cid);
    void btnSaveClick();     // "保存(F5)"
    void btnExitClick();     // "退出(Esc)"

    QTreeWidget* tree;
    QLabel* lCount;
    QLabel* lClass;

private:
    QString m_sn;
};

extern TF_Spxxgl_Class* F_Spxxgl_Class;
