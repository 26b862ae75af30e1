#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;

// 商品信息(库存调拨): quantity and price of one transfer line, of a basket row of
// the picker or of a line of a pending transfer, by editMode.
class TF_Kcdb_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kcdb_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOKClick();

    QLineEdit* tSl() const { return m_sl; }
    QLineEdit* tDj() const { return m_dj; }
    QLineEdit* tSj() const { return m_sj; }
    QLabel* lbKc() const { return m_kc; }

private:
    QString sourceWarehouse() const;
    QLabel* m_sn;
    QLabel* m_name;
    QLabel* m_author;
    QLabel* m_unit;
    QLabel* m_publisher;
    QLabel* m_kc;
    QLabel* m_bz;
    QLabel* m_djCaption;
    QLabel* m_sjCaption;
    QLineEdit* m_sl;
    QLineEdit* m_dj;
    QLineEdit* m_sj;
};

extern TF_Kcdb_Sele* F_Kcdb_Sele;
