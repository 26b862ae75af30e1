#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QPushButton;
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// Stock detail of one goods (selGSn): the lines of audited documents that moved it in
// or out of a warehouse within a period, and its current stock per warehouse.
class TF_Kccx_Mx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kccx_Mx(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSearch1Click();            // 查询: movements into Q_KccxMx1, stock into Q_KccxMx2
    // 单据过滤: keeps the rows whose number contains the prefix; "" shows every row.
    void filterDj(const QString& prefix);
    void btnViewClick();               // 查看单据: reprints the selected document
    void btnExportClick();
    // A period preset of the date menu (0 今天 ... 7 所有时间), then the query.
    void setPeriod(int preset);

    static QString movementSql(const QString& ck, db::Params& ps, const QString& gSn,
                               const QString& from, const QString& to);
    static QString stockSql(bool bound, db::Params& ps, const QString& gSn);

    ui::DateEdit* date1 = nullptr;
    ui::DateEdit* date2 = nullptr;
    ui::ComboBoxSn* comCk = nullptr;
    QPushButton* btnView = nullptr;
    ui::DataGrid* cxGrid1 = nullptr;
    ui::DataGrid* cxGrid2 = nullptr;
};

extern TF_Kccx_Mx* F_Kccx_Mx;
