#pragma once
#include "platform/ui/baseform.h"

#include <QSize>

class QDoubleSpinBox;
class QLabel;

// What one discount dialog names and says.
struct DiscountDialogSpec {
    QString objectName;       // "F_Spxxgl_Zk"
    QString caption;          // "所选商品折扣"
    QString subjectCaption;   // "所选品种："
    QString subjectName;      // the subject label's object name
    int subjectSpan = 1;      // columns the subject text spans
    QString note;             // the red note under the discount
    QSize size;
};

// One sale discount for what the opener selected (goods or a class). The opener hands
// its subject in selGSn and gets the discount back in it as text, or empty when
// nothing was saved.
class DiscountDialog : public ui::BaseForm {
    Q_OBJECT
public:
    DiscountDialog(const DiscountDialogSpec& spec, QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick();        // "保存(F5)"
    void btnExitClick();        // "退出(Esc)"

    QDoubleSpinBox* tZk;        // "销售折扣："

protected:
    // The discount to start from, given the opener's subject.
    virtual double startValue(const QString& subject) const { return 1; }
    QLabel* subject() const { return m_subject; }

private:
    QLabel* m_subject;
};
