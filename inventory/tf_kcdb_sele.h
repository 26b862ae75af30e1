#pragma once
#include "inventory/stock_doc_sele.h"

class QLabel;
class QLineEdit;

// 商品信息(库存调拨): quantity and price of one transfer line, of a basket row of
// the picker or of a line of a pending transfer, by editMode.
class TF_Kcdb_Sele : public stockdoc::GoodsLineDialog {
    Q_OBJECT
public:
    explicit TF_Kcdb_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOKClick();

    QLineEdit* tDj() const { return m_dj; }
    QLineEdit* tSj() const { return m_sj; }

private:
    QString sourceWarehouse() const;
    QLabel* m_djCaption;
    QLabel* m_sjCaption;
    QLineEdit* m_dj;
    QLineEdit* m_sj;
};

extern TF_Kcdb_Sele* F_Kcdb_Sele;
