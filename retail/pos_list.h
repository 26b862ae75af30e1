#pragma once
// What the point-of-sale statistics windows share beyond the list mechanics: the
// cashier choice and the print of a list through its template file.
#include <QList>
#include <QPair>
#include <QString>

class QLineEdit;
class QWidget;
namespace db { class DataSet; }
namespace lists { class PeriodBar; }
namespace ui { class ComboBoxSn; class DataGrid; }

namespace pos {

// "所有收银员": the last item of the cashier choices, standing for every cashier.
QString allCashiers();
// Operators of jxc_admin with a role and a name, by id, each item's code being the
// name; with `withAll` "所有收银员" last and selected, else the first selected.
void fillCashiers(ui::ComboBoxSn& box, bool withAll = true);
// The cashier chosen: its name, "" for "所有收银员".
QString chosenCashier(const ui::ComboBoxSn& box);

// What the key box of a till list holds as a LIKE pattern found anywhere: trimmed and
// cleaned of the characters the search text never carries (use with "like ? escape '\'").
QString keyPattern(const QLineEdit& box);

// Loads report/<file>, sets the company name, date1 and date2 and the further
// variables, binds the rows under the name the template reads and previews.
using Vars = QList<QPair<QString, QString>>;
bool printTemplate(const QString& file, const QString& dataSetName, db::DataSet& rows, const QString& date1,
                   const QString& date2, const Vars& vars = {}, QWidget* parent = nullptr);
// The rows a list shows, over the period of its window; nothing when the list is empty.
bool printList(const QString& file, const QString& dataSetName, ui::DataGrid& grid, const lists::PeriodBar& period,
               QWidget* parent = nullptr);

} // namespace pos
