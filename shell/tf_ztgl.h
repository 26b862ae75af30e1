#pragma once
#include "platform/ui/baseform.h"

class QToolButton;
namespace ui { class DataGrid; }

// "帐套管理": the list of account sets in the registry, with their data files kept
// apart; add, modify, delete, and a set's backup and restore.
class TF_Ztgl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ztgl(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void N_BackupClick();    // 备份帐套数据到文件(&Y)
    void N_RestoreClick();   // 从帐套备份文件恢复数据(&Z)
    // Reopens the list, keeping the current set when it is still there.
    void reopen();

    ui::DataGrid* grid;
    QToolButton* btnBackupRestore;

private:
    bool hasRows() const;
};

extern TF_Ztgl* F_Ztgl;
