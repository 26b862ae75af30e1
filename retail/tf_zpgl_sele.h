#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QPushButton;
class QSpinBox;

// "赠品设置": the points one unit of a gift needs. With editMode "add" it offers the
// goods focused in the gift manager's left list, with "modi" it changes the points
// of the offered gift focused in the right list.
class TF_Zpgl_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Zpgl_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOkClick();

    QLabel *g_sn, *g_name, *gg_name, *dw_name, *g_sccs, *color_name, *g_kc, *g_bz;
    QSpinBox* tjf;
    QPushButton *btnOk, *btnExit;

private:
    QString m_gSn;
    bool m_add = true;
};

extern TF_Zpgl_Sele* F_Zpgl_Sele;
