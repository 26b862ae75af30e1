#pragma once
#include "masterdata/goods_form.h"

// "修改商品": edits the goods item that is the current row of Q_Goods.
class TF_Spxxgl_Modi : public GoodsForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Modi(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick() override;   // "保存(F5)"
    void done(int r) override;

protected:
    QString tag() const override { return QStringLiteral("spxxgl_modi"); }

private:
    qint64 m_id = 0;
    QString m_sn;         // the code as loaded
};

extern TF_Spxxgl_Modi* F_Spxxgl_Modi;
