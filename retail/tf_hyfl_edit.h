#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QPushButton;

// The member grade dialogs of the card settings: "增加会员等级" appends a grade,
// "修改会员等级" rewrites the grade focused in the settings window's grade grid.
class HyflDialog : public ui::BaseForm {
    Q_OBJECT
public:
    explicit HyflDialog(QWidget* parent = nullptr);
    void btnSaveClick();

    QLineEdit *tname, *tzk, *tjfxx, *tjfsx;
    QPushButton *btnSave, *btnExit;

protected:
    // Writes the checked values; the dialog's own part.
    virtual void save(const QString& name, double zk, double jfxx, double jfsx) = 0;
};

class TF_Hyfl_Add : public HyflDialog {
    Q_OBJECT
public:
    explicit TF_Hyfl_Add(QWidget* parent = nullptr);
    void formActivate() override;

protected:
    void save(const QString& name, double zk, double jfxx, double jfsx) override;
};

class TF_Hyfl_Modi : public HyflDialog {
    Q_OBJECT
public:
    explicit TF_Hyfl_Modi(QWidget* parent = nullptr);
    void formActivate() override;

protected:
    void save(const QString& name, double zk, double jfxx, double jfsx) override;

private:
    QString m_sn;
};

extern TF_Hyfl_Add* F_Hyfl_Add;
extern TF_Hyfl_Modi* F_Hyfl_Modi;
