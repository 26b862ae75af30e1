#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QProgressBar;

// "备份当前数据库": a backup on demand from the first-use guide. It keeps the folder
// and the exit backup in the settings, turns automatic backup off and keeps every
// backup (0 days); the settings globals follow at the next settings load.
class TF_Backup2 : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Backup2(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOKClick();     // 确定(F5)
    void btnBackClick();   // the folder button
    void escPressed();

    QLineEdit* tPath;
    QCheckBox* chkExit;
    QProgressBar* progressBar;
    QFrame* RzPanel_Msg;
};

extern TF_Backup2* F_Backup2;
