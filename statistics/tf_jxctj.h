#pragma once
#include "platform/ui/baseform.h"
#include "statistics/jxctj_query.h"

class ClassPicker;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace ui { class ComboBoxSn; class DataGrid; }

// Purchase-sales-stock statistics ("进销存统计"): the goods ledger of a period, row by
// row with the document behind each row, or per goods from opening to closing balance.
// Writes nothing but the operator's scratch rows of the summary.
class TF_Jxctj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Jxctj(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // The search of the chosen view.
    void btnSearch1Click();
    void rMxbClick();
    void rHzbClick();
    void chkBqClick();
    // Previews the document of the current detail row.
    void btnChakan2Click();
    void btn_PrinClick();
    void btn_ExportClick();
    void tsplbClick();
    void btnOk2Click();
    void btnExit2Click();
    void presetClick(lists::Preset preset);
    // Prices, amounts and stock values, and the print of them, for operators who may see
    // cost prices.
    void applyRights();

    bool detailView() const;
    lists::PeriodBar* periodBar() const { return m_period; }
    QString classCode() const { return m_classCode; }
    // The filter the search reads from the controls.
    stats::JxcFilter filter() const;

    ui::ComboBoxSn* comCk;
    QLineEdit* tsplb;
    QLineEdit* tkey;
    QPushButton* btnSearch1;
    QRadioButton* rMxb;
    QRadioButton* rHzb;
    QCheckBox* chkBq;
    QPushButton* btnChakan2;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    QStackedWidget* panels;
    ui::DataGrid* cxGrid1;
    ui::DataGrid* cxGrid2;
    ClassPicker* RzPanel_GClass;

private:
    lists::PeriodBar* m_period;
    QString m_classCode;
};

extern TF_Jxctj* F_Jxctj;
