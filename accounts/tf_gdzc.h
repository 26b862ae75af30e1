#pragma once
#include "platform/ui/baseform.h"

#include <QList>

class QAction;
class QLabel;
class QMenu;
namespace db { class DataSet; }
namespace ui { class DataGrid; class DateEdit; }

// 财务报表管理--固定资产: the fixed assets as one total with their movements.
class TF_Gdzc : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Gdzc(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearch1Click();
    void btn_ZczjClick();
    void btn_ZcjsClick();
    void btn_ZcjzClick();
    void btn_PrinClick();
    // Refreshes the total and opening labels from jxc_gdzc.
    void setQczcLabel();
    // The pop-up's kind filter: "资产增加", "资产减少" or "" for all; searches.
    void setKindFilter(const QString& kind);
    // Period presets: 0 今天 .. 7 所有时间.
    void setPeriodPreset(int preset);

    db::DataSet& list() const;   // Q_Gdzc
    ui::DataGrid* cxGrid1View() const { return m_grid; }
    ui::DateEdit* tdate11() const { return m_d1; }
    ui::DateEdit* tdate12() const { return m_d2; }
    QLabel* gdzcze() const { return m_total; }
    QLabel* qcje() const { return m_opening; }
    QMenu* popupMenu() const { return m_pop; }

private:
    // Opens the list: the period and kind filter, plus the movements entered since the
    // last search, which show until the next one whatever the filter.
    void openList();
    void moveDialog(bool decrease);

    QLabel* m_total;
    QLabel* m_opening;
    ui::DateEdit *m_d1, *m_d2;
    ui::DataGrid* m_grid;
    QMenu* m_pop;
    QString m_kind;
    QList<qint64> m_added;
};

extern TF_Gdzc* F_Gdzc;
