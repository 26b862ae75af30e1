#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace ui { class DateEdit; }

// "数据导出": this branch's goods, stock, and sales and customer returns of a period
// written to one workbook (sheets 1 to 5) for the head office.
class TF_FdExport : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_FdExport(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOkClick();       // 确定(F5)
    void btnBrowseClick();   // 浏览

    ui::DateEdit *date1, *date2;
    QLineEdit* tPath;
    QProgressBar* progressBar;
    QLabel* lLast;           // 最后一次导出时间为：
    QPushButton* btnOk;
    QPushButton* btnBrowse;
    QString lastFile;        // the workbook written last
};

extern TF_FdExport* F_FdExport;
