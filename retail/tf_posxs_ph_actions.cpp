// The point-of-sale ranking's searches, charts, class panel, print and export.
#include "retail/tf_posxs_ph.h"

#include "foundation/class_picker.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "retail/pos_list.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using posxsph::rankQuery;

// The value field a "显示内容" choice plots.
QString contentField(const QComboBox* c)
{
    const QString t = c->currentText();
    // The three captions are matched exactly; other text, an empty box included, falls through to
    // zje, so a renamed choice would plot that field without an error.
    return t == QStringLiteral("销售数量")     ? QStringLiteral("sl")
           : t == QStringLiteral("销售利润")   ? QStringLiteral("lr")
           : t == QStringLiteral("销售利润率") ? QStringLiteral("lrl")
                                               : QStringLiteral("zje");
}

} // namespace

pos::RankFilter TF_Posxs_Ph::filter(Page p) const
{
    pos::RankFilter f;
    f.begin = m_period[p]->beginText();
    f.end = m_period[p]->endText();
    // One condition per page: the other fields keep what RankFilter starts with, so text left in
    // the goods key box does not narrow the cashier ranking.
    if (p == GoodsPage)
        f.key = tKey->text();
    else if (p == CashierPage)
        f.cashier = pos::chosenCashier(*comAdmin);
    else
        f.classCode = m_classCode;
    return f;
}

void TF_Posxs_Ph::query(Page p)
{
    static const pos::RankBy kinds[] = {pos::RankBy::Goods, pos::RankBy::Cashier, pos::RankBy::Class};
    db::Params ps;
    openQuerySql(rankQuery(p), pos::posxsphSql(kinds[p], filter(p), ps), ps);
    m_grid[p]->refresh();
    // The chart follows its list, as a chart bound to the query would.
    if (m_inner[p]->currentIndex() == 1)
        setChartValue(p);
}

void TF_Posxs_Ph::btnSearch1Click() { query(GoodsPage); }
void TF_Posxs_Ph::btnSearch2Click() { query(CashierPage); }
void TF_Posxs_Ph::btnSearch3Click() { query(ClassPage); }

void TF_Posxs_Ph::searchPage()
{
    run([this] { query(page()); });
}

void TF_Posxs_Ph::setChartValue(Page p)
{
    db::DataSet& rows = rankQuery(p);
    chart::ChartView* c = m_chart[p];
    if (!rows.active() || rows.isEmpty()) {
        // nothing to draw: no series is built, and none of an earlier list stays
        c->clear();
        return;
    }
    static const char* const labels[] = {"gname", "a_name", "gcname"};
    // Cleared before the column check below, so that a figure hidden from the operator leaves an
    // empty chart and not the previous one.
    c->clear();
    c->setLeftAxisTitle(m_content[p]->currentText());
    chart::Series s;
    s.marks = chart::Marks::Value;
    s.colourEach = true;
    if (m_pie[p]->isChecked()) {
        s.kind = chart::Kind::Pie;
        c->setLegendVisible(true);
    } else {
        s.kind = chart::Kind::Bar;
        c->setLegendVisible(false);
    }
    // a figure the ranking hides from the operator is not drawn either
    if (!m_grid[p]->isColumnVisible(contentField(m_content[p])))
        return;
    c->showSeries(s, rows, QLatin1String(labels[p]), contentField(m_content[p]));
}

void TF_Posxs_Ph::setChartValue1() { setChartValue(GoodsPage); }
void TF_Posxs_Ph::setChartValue2() { setChartValue(CashierPage); }
void TF_Posxs_Ph::setChartValue3() { setChartValue(ClassPage); }

void TF_Posxs_Ph::print(Page p)
{
    if (m_grid[p]->visibleRowCount() == 0)
        return;
    // Pages count from 0 and the template names from 1: the goods page prints possxph1.fr3 from
    // frxDBDataset1, the class page possxph3.fr3 from frxDBDataset3.
    pos::printTemplate(QStringLiteral("possxph%1.fr3").arg(p + 1), QStringLiteral("frxDBDataset%1").arg(p + 1),
                       rankQuery(p), m_period[p]->beginText(), m_period[p]->endText(), {}, this);
}

void TF_Posxs_Ph::btn_PrinClick() { print(GoodsPage); }
void TF_Posxs_Ph::btn_Prin2Click() { print(CashierPage); }
void TF_Posxs_Ph::btn_Prin3Click() { print(ClassPage); }

void TF_Posxs_Ph::btn_ExportClick() { lists::exportGrid(*cxGrid1, true, this); }
void TF_Posxs_Ph::btn_Export2Click() { lists::exportGrid(*cxGrid2, true, this); }
void TF_Posxs_Ph::btn_Export3Click() { lists::exportGrid(*cxGrid3, true, this); }

// The menu and the presets act on the period bar of the active page; each page keeps its own
// dates.
void TF_Posxs_Ph::btnMenu1Click() { m_period[page()]->btnMenuClick(); }

void TF_Posxs_Ph::presetClick(lists::Preset preset) { m_period[page()]->applyPreset(preset); }

void TF_Posxs_Ph::tsplbClick()
{
    // mapTo turns the box's lower left corner into this window's coordinates, so the panel opens
    // right under it; this needs the window to be an ancestor of tsplb. raise then puts the panel
    // above sibling widgets that overlap it.
    ui::moveFloatingPanel(RzPanel_GClass, tsplb->mapTo(this, QPoint(0, tsplb->height())));
    RzPanel_GClass->raise();
    RzPanel_GClass->show();
}

void TF_Posxs_Ph::btnOk2Click()
{
    tsplb->setText(RzPanel_GClass->tree()->currentName());
    // Has to be set before the search below, whose filter reads m_classCode.
    m_classCode = RzPanel_GClass->tree()->currentCode();
    RzPanel_GClass->hide();
    btnSearch3Click();
}

// Leaves the text and m_classCode alone, so the next search still uses the class confirmed last.
void TF_Posxs_Ph::btnExit2Click() { RzPanel_GClass->hide(); }
