#pragma once
#include "shell/admin_editform.h"

// "修改操作员": the focused operator of the list. A new name is carried into the
// warehouses' operator lists.
class TF_Admin_Modi : public AdminEditForm {
    Q_OBJECT
public:
    explicit TF_Admin_Modi(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOKClick() override;

    // Replaces the entry oldName by newName in every warehouse's operator list
    // (names each followed by ","), comparing whole entries without regard to case.
    static void renameInWarehouses(const QString& oldName, const QString& newName);

private:
    qint64 m_id = 0;
    QString m_oldName;
};

extern TF_Admin_Modi* F_Admin_Modi;
