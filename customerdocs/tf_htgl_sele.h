#pragma once
#include "platform/ui/baseform.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace db { class DataSet; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// 合同设置: adds or modifies one contract with its attachment. Opened by the
// contract manager and by the purchase receipt and sales slip windows; the new
// contract's code goes back in passValue.
class TF_Htgl_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Htgl_Sele(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSaveClick();
    void btnPathClick();
    // The party panel
    void btnSeleGhsClick();
    void tkeyChange();
    void btnGhsOkClick();
    void btnGhsExitClick();

    db::DataSet& parties() const;   // Q_ThxsAdd
    QString partySn() const { return m_partySn; }
    bool panelVisible() const;

    QLineEdit* tghs;
    QToolButton* btnSeleGhs;
    ui::ComboBoxSn* comUser;
    ui::DateEdit* dateCg;
    QLineEdit* tname;
    QLineEdit* tpath;
    QLabel* lfujian;
    QPlainTextEdit* tnote;
    QPushButton* btnSave;
    QFrame* RzPanelGhs;
    QLineEdit* tkey;
    ui::DataGrid* gridGhs;

private:
    bool customer() const;
    QString m_partySn;
};

extern TF_Htgl_Sele* F_Htgl_Sele;
