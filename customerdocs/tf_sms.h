#pragma once
#include "platform/ui/baseform.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
namespace db { class DataSet; }
namespace ui { class DataGrid; class DateEdit; }

// 发送短信: one text to a batch of chosen members, and the messages sent, which can be
// sent again or deleted.
class TF_Sms : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Sms(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Page 发送短信
    void dateCgChange();
    void btnAddHyClick();
    void tkeyChange();
    void btnHyOkClick();
    void btnHyExitClick();
    void btnDeleClick();
    void btnSendClick();
    // Page 已发短信
    void btnSearch1Click();
    void setPeriodPreset(int preset);
    void btnDele2Click();
    void btnDeleAllClick();
    void btnResendClick();
    void btnExportClick();
    void btnSmsCsClick();

    db::DataSet& batch() const;     // Q_Sms: the batch being composed
    db::DataSet& sentList() const;  // Q_SmsList
    db::DataSet& members() const;   // the members with a mobile number
    QString number() const;
    bool panelVisible() const;

    QTabWidget* cxPage;
    QLabel* jsn;
    ui::DateEdit* dateCg;
    QPlainTextEdit* tnote;
    ui::DataGrid* cxGrid1;
    QFrame* RzPanelHy;
    QLineEdit* tkey;
    ui::DataGrid* gridHy;
    ui::DateEdit* tdate11;
    ui::DateEdit* tdate12;
    QLineEdit* tkey1;
    ui::DataGrid* cxGrid2;

private:
    void openBatch();
    QString m_number;
};

extern TF_Sms* F_Sms;
