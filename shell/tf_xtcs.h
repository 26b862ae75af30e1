#pragma once
#include "platform/ui/baseform.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

// System settings "系统设置": the company data, the system settings row and the
// point-of-sale settings row. A save reloads the settings globals at once.
class TF_Xtcs : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Xtcs(QWidget* parent = nullptr);

    void formActivate() override;
    // "确定(F5)": the checks, then the three rows in one transaction and the reload.
    void btnOKClick();
    void chkCgyhClick();
    void chkShtcClick();

    QTabWidget* tabs;
    // 公司信息
    QLineEdit *tName, *tJc, *tTele, *tAddress;
    // 系统参数
    QComboBox *comCgdj, *comXsdj, *comXsjgts, *comActivatets, *comCgje, *comXsje, *comDjsh, *comDbdj, *comDjrq;
    QLineEdit *tzdzk, *tTax;
    QCheckBox *chkXjyh, *chkKc, *chkCt, *chkXt, *chkEmploy, *chkShdj, *chkKp, *chkSprk, *chkSpck, *chkSpcz,
        *chkJhzk, *chkLsj, *chkActivate, *chkXsyh, *chkCgyh, *chkShtc, *chkYsdh, *chkSpbh, *chkXgdj, *chkTmzdsc,
        *chkHcj, *chkBarunique, *chkZerocost, *chkHt, *chkSms, *chkDjzddy, *chkHs, *chkKddy;
    // POS参数
    QLineEdit *tPosfkws, *tjzqz, *tjsqz, *tjews, *tdjws, *tzlws;
    QCheckBox *chkPosdj, *chkPoshooktoday, *chkTjcyjf, *chkPossk, *chkDkqx;
    QComboBox *comQxjk, *comQxzl, *comKxjk, *comTmlx;

private:
    struct Bound {
        QWidget* control;
        const char* column;
    };
    QList<Bound> m_xtcs;     // controls stored in jxc_xtcs, read and written alike
    QList<Bound> m_poscs;    // controls stored in jxc_poscs
    QString m_loading = QStringLiteral("0");
    bool m_sprkAtOpen = false;
    bool m_spckAtOpen = false;
};

extern TF_Xtcs* F_Xtcs;
