#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// Stock alarm ("库存报警查询"): goods whose stock, in total or in one warehouse, is
// below their lower limit, with the selected goods' purchases and sales of a period.
// Changes a goods' lower limit through TF_Kcbj_Modi. Posts nothing.
class TF_Kcbj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kcbj(QWidget* parent = nullptr);

    void formActivate() override;
    void btnCxClick();           // 查询(F2): the alarm list into Q_Goods5, then the movements
    void btnSearch1Click();      // the movements of the current goods into Q_Jhxsmx
    void setPeriod(int preset);  // a period preset, then the movements
    void btnModiClick();         // 修改数量: the lower limit (all warehouses only)
    void btnExportClick();
    void btnPrintClick();

    static QString alarmSql(const QString& ck, const QString& key, db::Params& ps);
    static QString movementSql(const QString& ck, const QString& gSn, const QString& from, const QString& to,
                               db::Params& ps);

    bool initFlag = false;
    QLineEdit* tKey = nullptr;
    ui::ComboBoxSn* comCk = nullptr;
    ui::DataGrid* alarmGrid = nullptr;
    QLabel* lGoods = nullptr;
    ui::DateEdit* date1 = nullptr;
    ui::DateEdit* date2 = nullptr;
    ui::DataGrid* moveGrid = nullptr;
};

extern TF_Kcbj* F_Kcbj;
