#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; }

// Audits the pending slip selected in Q_Shdj after the operator settled it:
// settlement mode, amount received, account and note. Made for each use.
class TF_Spxs_Check : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxs_Check(QWidget* parent = nullptr);

    void formActivate() override;
    // "审核通过(F5)": saves the settlement and posts the slip; true when it was posted.
    bool btnOKClick();

    QLineEdit* tssje() const { return m_ssje; }
    ui::ComboBoxSn* comJsfs() const { return m_jsfs; }
    ui::ComboBoxSn* comYhzh() const { return m_yhzh; }
    QLineEdit* tnote() const { return m_note; }
    QString djh() const { return m_djh; }

private:
    QString m_djh;
    QLabel* m_info;
    QLabel* m_yfje;
    QLineEdit* m_ssje;
    ui::ComboBoxSn* m_jsfs;
    QLabel* m_yhzhLabel;
    ui::ComboBoxSn* m_yhzh;
    QLineEdit* m_note;
};

// Shows the dialog on the selected pending slip and frees it; true when audited.
bool showSpxsCheck();
