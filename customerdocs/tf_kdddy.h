#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QRadioButton;
class QStackedWidget;
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// 快递单打印: the express waybills of a period (单据表), or their number and freight
// per express company and receiver company (汇总表); adds, edits, deletes, previews
// on the courier's form and exports them.
class TF_Kdddy : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kdddy(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // 0 单据表, 1 汇总表.
    void setView(int view);
    int view() const { return m_view; }
    void btnSearchClick();
    void setPeriodPreset(int preset);
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnViewClick();       // 查看单据
    void btnExportClick();
    void btnDesignClick();     // 表单设计

    ui::ComboBoxSn* comKdgs;
    ui::DateEdit* tdate1;
    ui::DateEdit* tdate2;
    QLineEdit* tkey;
    QRadioButton* rbView[2];
    QStackedWidget* views;
    ui::DataGrid* cxGridDj;     // Q_Khzw
    ui::DataGrid* cxGridHz;     // Q_GhsQk

private:
    bool hasRows() const;
    int m_view = 0;
};

extern TF_Kdddy* F_Kdddy;
