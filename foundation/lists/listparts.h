#pragma once
// Small builders for what the statistics and till list windows repeat: a grid over its
// data set, the period bar of a search row, a captioned key box or code combo, a button
// that runs the window's handler, the exit button, a list over the lines of its current
// document, the export context menu and the closing of the lists.
#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QSpinBox;
class QWidget;
namespace db { class DataSet; }
namespace ui { class BaseForm; class ComboBoxSn; class DataGrid; struct ColumnSpec; }

namespace lists {

class PeriodBar;

// A grid named `name` with its columns over the data set; with `contextMenu` it asks
// for its context menu (customContextMenuRequested of its view).
ui::DataGrid* makeGrid(QWidget* parent, const QString& name, db::DataSet& ds, const QList<ui::ColumnSpec>& cols,
                       bool contextMenu = false);

// The period bar with its caption, added to the row. The pickers and the menu button
// are tdate1, tdate2 and btnMenu unless named.
PeriodBar* addPeriodBar(QWidget* parent, QBoxLayout* row, const QString& caption,
                        const QString& beginName = QStringLiteral("tdate1"),
                        const QString& endName = QStringLiteral("tdate2"),
                        const QString& buttonName = QStringLiteral("btnMenu"));

// A caption and the text box after it, which takes the row's spare width and filters
// what is typed as every entry box does. The caption is handed back through `label`.
QLineEdit* addKeyBox(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name,
                     QLabel** label = nullptr);

// "商品类别：" and the read-only box after it showing the chosen goods class ("所有类别"
// at first); a click on it opens the window's class picker.
QLineEdit* addClassBox(QWidget* parent, QBoxLayout* row, const QString& name);

// "统计月份：", the first month's year and month boxes, "至" and the last month's
// (nian1, yue1, nian2, yue2), each with its unit after it.
struct MonthRange {
    QSpinBox* nian1;
    QSpinBox* yue1;
    QSpinBox* nian2;
    QSpinBox* yue2;
};
MonthRange addMonthRange(QWidget* parent, QBoxLayout* row);

// A caption and a code combo after it, at least 110 pixels wide.
ui::ComboBoxSn* addComboSn(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name);

// A button (as addButton) whose click runs the handler through the window, so that a
// database error is shown and the window stays open.
QPushButton* addButton(ui::BaseForm* form, QWidget* parent, QBoxLayout* row, const QString& name, const QString& text,
                       std::function<void()> handler);

// "退出": closes the window.
QPushButton* addExitButton(QDialog* form, QWidget* parent, QBoxLayout* row,
                           const QString& name = QStringLiteral("btn_Exit"));

// The end of a list's tool row: "打印" and "导出" running the handlers through the
// window, "退出", then the row's stretch. The names end in the page's suffix (btn_Prin2,
// btn_Export2, btn_Exit2); the print and export buttons are handed back.
std::pair<QPushButton*, QPushButton*> endToolRow(ui::BaseForm* form, QWidget* parent, QBoxLayout* row,
                                                 const QString& suffix, std::function<void()> print,
                                                 std::function<void()> exportRows);

// A list with the list of its current row under it: a caption and the label naming the
// row over the lower list.
QWidget* masterDetail(QWidget* parent, ui::DataGrid* master, const QString& caption, QLabel* name,
                      ui::DataGrid* detail);

// The rows behind the master list's current row in the detail list (a document's lines,
// a goods' ledger rows): the label shows the fields given of that row joined by two
// blanks ("<djh>  <salesperson>  <party>"), the detail's query is made for its key. No
// current row (an empty key) leaves the detail closed and the label empty; no query for
// the key leaves the detail closed.
void showRowDetail(ui::DataGrid& master, const QString& keyField, const QStringList& nameFields, QLabel& name,
                   ui::DataGrid& detail, const std::function<QString(const QString& key, db::Params& ps)>& sql);

// The context menu "barPopupMenu" with "导出为Excel(&E)" (btnRExcel), which runs the
// export through the window; it opens where a context menu is asked for on the grids
// (made with contextMenu).
QMenu* addExportMenu(ui::BaseForm* form, const QList<ui::DataGrid*>& grids, std::function<void()> exportRows);
// Opens the menu at the point of the grid's view that asked for a context menu.
void popupOn(QMenu* menu, ui::DataGrid* grid, const QPoint& pos);

// Closes the rows of each grid (those bound to a data set) and shows them empty.
void closeGrids(const QList<ui::DataGrid*>& grids);

} // namespace lists
