#pragma once
#include "platform/ui/baseform.h"

class QRadioButton;
class QPushButton;
class QSpinBox;

// "导出手机号": writes the mobile numbers of a chosen group of members into a text
// file in the Windows code page, one member a line.
class TF_Hygl_Mobile : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hygl_Mobile(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick();
    void choiceChanged();

    QRadioButton *rAll, *rJf, *rWjf, *rSr;
    QSpinBox* tjf;
    QPushButton *btnSave, *btnExit;
};

extern TF_Hygl_Mobile* F_Hygl_Mobile;

// The export text of the chosen members ("" when none): card, name and mobile per
// line, CR LF after each and once more at the end. choice: 0 all, 1 at least
// `minPoints`, 2 no points, 3 birthday today.
QString hyMobileExportText(int choice, int minPoints);
// The text in the Windows code page of the Chinese system (GBK).
QByteArray toAnsiCodePage(const QString& text);
