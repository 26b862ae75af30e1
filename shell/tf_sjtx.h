#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// "今日事件提醒": the goods reminders due in a period, and the goods whose stock is
// below their minimum. Opens by itself at start-up unless switched off here.
class TF_Sjtx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Sjtx(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;   // keeps the start-up choice

    void searchReminders();      // 查询(F2) of the first tab
    void searchStock();          // the search of the second tab
    void periodChosen(int preset);
    void tabChange(int index);
    void ckChange();
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnExportClick();
    void btnPrinClick();

    QTabWidget* tabs;
    QLineEdit* tkey1;
    ui::DateEdit *date1, *date2;
    ui::DataGrid* grid1;         // reminders, Q_Sjtx1
    ui::ComboBoxSn* comCk;
    QLineEdit* tkey2;
    ui::DataGrid* grid2;         // stock alarms, Q_Sjtx2
    QLabel* lTxCount;            // after "商品提醒："
    QLabel* lKcCount;            // after "库存提醒："
    QCheckBox* chkTc;            // 程序启动时不再弹出本窗口
    QMenu *popup1, *popup2;

private:
    void fillWarehouses();
    bool m_loading = false;      // the warehouse list is being refilled
    bool m_activating = false;
};

extern TF_Sjtx* F_Sjtx;
