#pragma once
#include "platform/ui/baseform.h"
#include "foundation/lists/listmech.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class ComboBoxSn; class DataGrid; }

// "POS 商品销售统计": the till receipt lines of a period totalled per goods (returns
// are not deducted); a goods opens its lines in "商品销售明细". Only reads.
class TF_Posxs_Tj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Posxs_Tj(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearchClick();
    // The totals per goods of the receipts from begin to end (with its time) whose goods
    // match the LIKE pattern; with their values.
    static QString totalsSql(const QString& begin, const QString& end, const QString& pattern, db::Params& ps);
    void btn_ChakanClick();
    void cxGridViewCellDblClick() { btn_ChakanClick(); }
    void btn_PrinClick();
    void btn_ExportClick();
    void presetClick(lists::Preset preset) { m_period->applyPreset(preset); }
    void applyRights();

    lists::PeriodBar* periodBar() const { return m_period; }

    QLineEdit* tkey;
    QPushButton *btnSearch, *btn_Chakan, *btn_Prin, *btn_Export;
    ui::DataGrid* cxGrid11;

private:
    lists::PeriodBar* m_period;
};

// "商品销售明细": the till receipt lines of one goods (selGSn) in the period the
// statistics window hands over, newest first; a receipt is reprinted from here.
class TF_Posxs_Tjmx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Posxs_Tjmx(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearchClick();
    void btn_ChaKanClick();
    void cxGridViewCellDblClick() { btn_ChaKanClick(); }
    bool printPos(const QString& djh);
    void btn_ExportClick();
    void presetClick(lists::Preset preset) { m_period->applyPreset(preset); }

    lists::PeriodBar* periodBar() const { return m_period; }

    QLabel* g_name;
    ui::ComboBoxSn* comAdmin;
    QPushButton *btnSearch, *btn_ChaKan, *btn_Export;
    ui::DataGrid* cxGrid11;

private:
    lists::PeriodBar* m_period;
};

extern TF_Posxs_Tj* F_Posxs_Tj;
extern TF_Posxs_Tjmx* F_Posxs_Tjmx;
