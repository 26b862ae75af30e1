#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The stored-value scheme dialogs of the card settings ("优惠方式设置"): the add
// dialog appends a scheme, the modify dialog rewrites the focused one. The kind
// chooses which values show: the deposit factor, or consumption and cash.
class HyyhDialog : public ui::BaseForm {
    Q_OBJECT
public:
    explicit HyyhDialog(QWidget* parent = nullptr);
    void btnSaveClick();
    // Shows the panel of the chosen kind.
    void comZlChange();

    QLineEdit* tname;
    QComboBox* comZl;
    QWidget *panelYh1, *panelYh2;
    QDoubleSpinBox *tyh1, *tyh2, *tyh3;
    QPushButton *btnSave, *btnExit;

protected:
    virtual void save(const QString& name, int zl, double yh1, double yh2, double yh3) = 0;
};

class TF_Hyyh_Add : public HyyhDialog {
    Q_OBJECT
public:
    explicit TF_Hyyh_Add(QWidget* parent = nullptr);
    void formActivate() override;

protected:
    void save(const QString& name, int zl, double yh1, double yh2, double yh3) override;
};

class TF_Hyyh_Modi : public HyyhDialog {
    Q_OBJECT
public:
    explicit TF_Hyyh_Modi(QWidget* parent = nullptr);
    void formActivate() override;

protected:
    void save(const QString& name, int zl, double yh1, double yh2, double yh3) override;

private:
    QString m_sn;
};

extern TF_Hyyh_Add* F_Hyyh_Add;
extern TF_Hyyh_Modi* F_Hyyh_Modi;
