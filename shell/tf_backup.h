#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;

// "备份/恢复数据库": a backup on demand with the automatic-backup settings, and the
// restore of a backup over the data file.
class TF_Backup : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Backup(QWidget* parent = nullptr);

    void formActivate() override;
    // "确定(F5)": backs up on the first tab, restores on the second.
    void btnOKClick();
    void btnBackClick();
    void btnRestoreClick();
    void chkAutoClick();
    void tabChange();
    void Timer1Timer();
    void escPressed();

    QTabWidget* tabs;   // cxTab1 "备份数据", cxTab2 "恢复数据"
    QLineEdit* tPath;
    QPushButton* btnBack;
    QProgressBar* progressBar;
    QCheckBox* chkAuto;
    QSpinBox* tsj;
    QComboBox* comDays;
    QCheckBox* chkExit;
    QPushButton* btnHelp;
    QFrame* RzPanel_Msg;
    QLineEdit* tPath1;
    QPushButton* btnRestore;
    QProgressBar* progressBar1;
    QPushButton *btnOK, *btnExit;
    QTimer* Timer1;

private:
    void backupNow();
    void restoreNow();
};

extern TF_Backup* F_Backup;
