#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QPushButton;
class QSpinBox;
class QTabWidget;
namespace chart { class ChartView; }
namespace ui { class ComboBoxSn; class DataGrid; }

// Stock cost statistics ("库存成本统计"): month by month the stock quantity and value
// recorded for the month with the month's purchases and sales from the goods ledger,
// as a table or as a bar chart of the stock value. Writes nothing.
class TF_Kccb : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kccb(QWidget* parent = nullptr);

    void formActivate() override;
    void btnCxClick();       // 查询(F2): the search for the tab showing
    void btnPrintClick();
    void btnExportClick();

    // The months of the period with their figures; ck "" for all warehouses.
    static QString searchSql(const QString& month1, const QString& month2, const QString& ck, const QString& ckName,
                             db::Params& ps);
    // "yyyy-MM" of a year and month.
    static QString monthText(int year, int month);

    QSpinBox* nian1 = nullptr;
    QSpinBox* yue1 = nullptr;
    QSpinBox* nian2 = nullptr;
    QSpinBox* yue2 = nullptr;
    ui::ComboBoxSn* comCk = nullptr;
    QTabWidget* tabs = nullptr;
    ui::DataGrid* grid = nullptr;
    chart::ChartView* chartView = nullptr;
    QPushButton* btnPrint = nullptr;

private:
    QString currentSql(db::Params& ps) const;   // the search of the window's period and warehouse
    void drawChart();
};

extern TF_Kccb* F_Kccb;
