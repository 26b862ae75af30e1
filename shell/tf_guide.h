#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The first-use guide: five panels leading a new user through the company data,
// data clearing, basic data and opening stock. Its data steps are not undone by
// going back.
class TF_Guide : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Guide(QWidget* parent = nullptr);

    void formActivate() override;
    int currentPanel() const;    // 1 .. 5
    void showPanel(int n);
    void btnPriorClick();        // 上一步
    void btnNext1Click();        // panel 1: 确定 / 下一步
    void useModeClick();         // a choice of panel 1 changes the button
    void btnNext2Click();        // panel 2: company data
    void btnNext3Click();        // panel 3: clearing
    void btnBackupClick();       // 对数据库进行备份
    void btnNext4Click();
    void btnFinishClick();       // panel 5: 完成

    QStackedWidget* panels;
    QLabel* lTitle;
    QLabel* lNote;
    QRadioButton *rDemo, *rFormal;
    QPushButton* btnNext1;
    QLineEdit *tname, *tjc, *ttele, *taddress;
    QRadioButton *rClearAll, *rKeepGoods, *rKeepParties, *rSkip;
    QList<QPushButton*> basicButtons;   // panel 4, in their order
    QRadioButton *rStock, *rPurchase;

private:
    QList<QLabel*> m_stepLabels;
};

extern TF_Guide* F_Guide;
