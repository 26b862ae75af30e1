#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
namespace ui { class DataGrid; class DateEdit; }

// The operation log "查看日志": the lines of a period that hold a search text,
// newest first; an operator with the right may empty the whole log.
class TF_ViewLog : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_ViewLog(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    void btnSearchClick();
    // The period menu: item 0 "今天(&T)" .. 7 "所有时间(&A)"; sets both dates and searches.
    void periodClick(int item);
    void btn_DeleClick();

    ui::DateEdit *tdate11, *tdate12;
    QToolButton* btnPeriod;
    QMenu* PopupMenu1;
    QPushButton* btnSearch;
    QLineEdit* tname;
    QPushButton *btn_Dele, *btn_Exit;
    ui::DataGrid* grid;
};

extern TF_ViewLog* F_ViewLog;
