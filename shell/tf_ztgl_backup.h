#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QProgressBar;

// "帐套数据备份到文件": a backup of the account-set list's current set into a folder.
class TF_Ztgl_BackUp : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ztgl_BackUp(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOkClick();       // 确定(F5)
    void btnPathClick();     // 选择备份目录

    QLabel* lname;
    QLabel* lnote;
    QLineEdit* tPath;        // 备份位置
    QProgressBar* progressBar;
    QString lastFile;        // the backup written last

private:
    QString m_dbName, m_name;
};

extern TF_Ztgl_BackUp* F_Ztgl_BackUp;
