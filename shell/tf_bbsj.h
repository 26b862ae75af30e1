#pragma once
#include "platform/ui/baseform.h"

#include <QStringList>
#include <memory>

namespace report { class Report; }

// Report design ("报表设计"): one button per report template; each opens the report
// designer on its file beside the program, and the designer's save writes it back.
class TF_Bbsj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Bbsj(QWidget* parent = nullptr);
    ~TF_Bbsj() override;

    // The buttons' captions and template files, in the window's order.
    static const QList<QPair<QString, QString>>& templates();
    // Opens the designer on "report/" + file (what each button does).
    void openTemplate(const QString& file);
    // Clicks the button with this caption; false when there is none.
    bool clickButton(const QString& caption);
    const QString& lastPath() const { return m_path; }

private:
    std::unique_ptr<report::Report> m_report;   // one report object for every button
    QString m_path;
};

extern TF_Bbsj* F_Bbsj;
