#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QProgressBar;

// "从备份文件恢复帐套数据": a checked backup put in place of the current set's data
// file (never the set in use, which the backup window restores).
class TF_Ztgl_Restore : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ztgl_Restore(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOkClick();       // 确定(F5)
    void btnFileClick();

    QLineEdit* tPath;
    QProgressBar* progressBar;

private:
    QString m_dbName;
};

extern TF_Ztgl_Restore* F_Ztgl_Restore;
