#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QPlainTextEdit;

// 合同查看: one contract (its code in seleFlag) and its attachment, opened with a click.
class TF_Htgl_Chakan : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Htgl_Chakan(QWidget* parent = nullptr);

    void formActivate() override;
    // A click on "合同附件：": fetches the attachment (from the FTP server when one is
    // set) and opens it.
    void lfujianClick();

    QLabel* lghs;
    QLabel* luser;
    QLabel* lrq;
    QLabel* lname;
    QLabel* lfujian;
    QPlainTextEdit* tnote;

    // The local file the last click opened (or tried to).
    QString openedFile() const { return m_opened; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    // Opens a local copy, or says why it cannot: no such file, or nothing on this
    // computer opens its kind.
    void openAttachment(const QString& file);

    QString m_htSn, m_path, m_type, m_fujian, m_fjname, m_opened;
};

extern TF_Htgl_Chakan* F_Htgl_Chakan;
