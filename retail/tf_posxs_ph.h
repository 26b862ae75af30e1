/*
 * Declares a window with three ranking pages that share one body of code. Widget arrays are
 * indexed by Page, and the numbered click handlers hand their page to the private query,
 * setChartValue or print. A search builds the page's filter, reopens the data set from rankQuery,
 * refreshes the grid and, if the chart tab is in front, redraws the chart. The class page filters
 * by m_classCode, which the class panel fills.
 */
#pragma once
#include "platform/ui/baseform.h"
#include "retail/posxsph_query.h"
#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"

class ClassPicker;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace chart { class ChartView; }
namespace ui { class ComboBoxSn; class DataGrid; }

// "POS 销售排行": the point-of-sale sales of a period ranked by goods, by cashier and by
// goods class, as a table or as a bar or pie chart. Only reads.
class TF_Posxs_Ph : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Posxs_Ph(QWidget* parent = nullptr);

    // The values are array indexes, here and for the query names, label fields and RankBy kinds,
    // and print adds 1 to them for its template names. CashierPage = 1 thus leads to Q_Posxsph2,
    // a_name and possxph2.fr3; renumbering means changing all of these together.
    enum Page { GoodsPage = 0, CashierPage = 1, ClassPage = 2 };

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearch1Click();
    void btnSearch2Click();
    void btnSearch3Click();
    // The active page's search (F2).
    void searchPage();
    void cxPageChange();
    void cxPage1Change();
    void cxPage2Change();
    void cxPage3Change();
    void setChartValue1();
    void setChartValue2();
    void setChartValue3();
    void btn_PrinClick();
    void btn_Prin2Click();
    void btn_Prin3Click();
    void btn_ExportClick();
    void btn_Export2Click();
    void btn_Export3Click();
    void btnMenu1Click();
    void tsplbClick();
    void btnOk2Click();
    void btnExit2Click();
    void presetClick(lists::Preset preset);
    void applyRights();

    Page page() const;
    void showPage(Page p);
    lists::PeriodBar* periodBar(Page p) const { return m_period[p]; }
    QTabWidget* innerPage(Page p) const { return m_inner[p]; }
    ui::DataGrid* grid(Page p) const { return m_grid[p]; }
    chart::ChartView* chartOf(Page p) const { return m_chart[p]; }
    QComboBox* content(Page p) const { return m_content[p]; }
    QRadioButton* barButton(Page p) const { return m_bar[p]; }
    QRadioButton* pieButton(Page p) const { return m_pie[p]; }
    QPushButton* printButton(Page p) const { return m_print[p]; }

    QTabWidget* cxPage;
    QLineEdit* tKey;
    ui::ComboBoxSn* comAdmin;
    QLineEdit* tsplb;
    ClassPicker* RzPanel_GClass;
    ui::DataGrid* cxGrid1;
    ui::DataGrid* cxGrid2;
    ui::DataGrid* cxGrid3;
    chart::ChartView* DBChart_Spxs;
    chart::ChartView* DBChart_Syy;
    chart::ChartView* DBChart_Lb;

private:
    QWidget* makePage(Page p, QWidget* condition);
    void query(Page p);
    void setChartValue(Page p);
    void startPage(Page p);
    void print(Page p);
    pos::RankFilter filter(Page p) const;

    lists::PeriodBar* m_period[3];
    QTabWidget* m_inner[3];
    ui::DataGrid* m_grid[3];
    chart::ChartView* m_chart[3];
    QComboBox* m_content[3];
    QRadioButton* m_bar[3];
    QRadioButton* m_pie[3];
    QPushButton* m_print[3];
    // Code of the class taken over by btnOk2Click, together with the text in tsplb. The filter
    // reads this code and not the text, so the two have to change together.
    QString m_classCode;
    bool m_init = false;
};

extern TF_Posxs_Ph* F_Posxs_Ph;

namespace posxsph {
// The ranking list of a page (goods, cashier, class).
inline db::DataSet& rankQuery(int page)
{
    // page goes straight in as the index, so it has to be 0, 1 or 2.
    static const char* const kQueries[] = {"Q_Posxsph1", "Q_Posxsph2", "Q_Posxsph3"};
    return DM().Q(QLatin1String(kQueries[page]));
}
} // namespace posxsph
