/*
 * Shared helpers of the till lists: a cashier choice, a search pattern and printing through a
 * template file. An empty cashier name stands for all of them. printList takes rows and period
 * from the window and passes them to printTemplate, which loads the template before it sets
 * variables and binds the rows.
 */
#include "retail/pos_list.h"

#include "foundation/combos.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listmech.h"

#include <QLineEdit>

namespace pos {

QString allCashiers() { return QStringLiteral("所有收银员"); }

void fillCashiers(ui::ComboBoxSn& box, bool withAll)
{
    fillCxComboBoxSnWhere(box, QStringLiteral("jxc_admin"), QStringLiteral("a_name"), withAll ? allCashiers() : QString(),
                          QStringLiteral("where coalesce(r_sn,'')<>'' and coalesce(a_name,'')<>''"), QStringLiteral("id"),
                          QStringLiteral("a_name"));
    box.setCurrentIndex(withAll ? box.count() - 1 : 0);
}

QString chosenCashier(const ui::ComboBoxSn& box)
{
    // Goes by the shown text, so it depends on fillCashiers adding the item with the very text of
    // allCashiers. With no item chosen the text is empty, which reads as every cashier too.
    const QString t = box.currentText();
    return t == allCashiers() ? QString() : t;
}

// Cleaning comes before wrapping, so it touches only what was typed and not the wildcards of the
// pattern.
QString keyPattern(const QLineEdit& box) { return lists::containsPattern(replaceSqlChars(box.text().trimmed())); }

bool printTemplate(const QString& file, const QString& dataSetName, db::DataSet& rows, const QString& date1,
                   const QString& date2, const Vars& vars, QWidget* parent)
{
    report::Report rep;
    rep.loadFromFile(appDir() + QStringLiteral("report/") + file);
    rep.setVariable(QStringLiteral("comName"), companyName);
    rep.setVariable(QStringLiteral("date1"), date1);
    rep.setVariable(QStringLiteral("date2"), date2);
    for (const auto& v : vars)
        rep.setVariable(v.first, v.second);
    // The rows are bound by address and must stay alive until the preview returns.
    rep.setDataSet(dataSetName, &rows);
    return rep.showPreview(parent);
}

bool printList(const QString& file, const QString& dataSetName, ui::DataGrid& grid, const lists::PeriodBar& period,
               QWidget* parent)
{
    // Leaves before the data set pointer is dereferenced; false here means that no preview was
    // opened.
    if (grid.visibleRowCount() == 0)
        return false;
    return printTemplate(file, dataSetName, *grid.dataSet(), period.beginText(), period.endText(), {}, parent);
}

} // namespace pos
