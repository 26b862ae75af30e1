/*
 * Builds the recurring pieces of the list windows and keeps their rows in step with the database.
 * The builders create widgets under the caller's parent, and those given a row also add the widget
 * to it. Button and export handlers go through the form's run, while the exit button closes the
 * form directly. Once the window stands, showRowDetail fills a lower list from the upper one's
 * current row and closeGrids empties lists; both change the data set first and refresh the grid
 * after it.
 */
#include "foundation/lists/listparts.h"

#include "foundation/class_picker.h"
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listmech.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>

namespace lists {

// The data set is handed over by address, so it stays the caller's and has to live as long as the
// grid uses it.
ui::DataGrid* makeGrid(QWidget* parent, const QString& name, db::DataSet& ds, const QList<ui::ColumnSpec>& cols,
                       bool contextMenu)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(name);
    g->setColumns(cols);
    g->setDataSet(&ds);
    // Qt emits customContextMenuRequested only under this policy, so without it the menu from
    // addExportMenu would not open on this grid.
    if (contextMenu)
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    return g;
}

// No search is set here; the caller gives one with setSearch if a preset is to run it.
PeriodBar* addPeriodBar(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& beginName,
                        const QString& endName, const QString& buttonName)
{
    auto* bar = new PeriodBar(beginName, endName, buttonName, parent);
    bar->setCaption(caption);
    row->addWidget(bar);
    return bar;
}

QLineEdit* addKeyBox(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name, QLabel** label)
{
    auto* l = new QLabel(caption, parent);
    row->addWidget(l);
    if (label)
        *label = l;
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    ui::installCharFilter(box);
    row->addWidget(box, 1);
    return box;
}

// The click is not connected here. The window does that on the returned box, for which onClick in
// listmech.h is made.
QLineEdit* addClassBox(QWidget* parent, QBoxLayout* row, const QString& name)
{
    row->addWidget(new QLabel(QStringLiteral("商品类别："), parent));
    auto* box = new QLineEdit(allClassesText(), parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setMaximumWidth(140);
    row->addWidget(box);
    return box;
}

namespace {
QSpinBox* addSpin(QWidget* parent, QBoxLayout* row, const QString& name, int min, int max, const QString& unit)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // A new spin box holds 0, which the range lifts to min: a year box starts at 1990 and a month
    // box at 1 until the window sets them.
    s->setRange(min, max);
    row->addWidget(s);
    row->addWidget(new QLabel(unit, parent));
    return s;
}
} // namespace

// MonthRange gives its pointers no default, so all four have to be set before it is returned.
MonthRange addMonthRange(QWidget* parent, QBoxLayout* row)
{
    MonthRange r;
    row->addWidget(new QLabel(QStringLiteral("统计月份："), parent));
    r.nian1 = addSpin(parent, row, QStringLiteral("nian1"), 1990, 2100, QStringLiteral("年"));
    r.yue1 = addSpin(parent, row, QStringLiteral("yue1"), 1, 12, QStringLiteral("月"));
    row->addWidget(new QLabel(QStringLiteral("至"), parent));
    r.nian2 = addSpin(parent, row, QStringLiteral("nian2"), 1990, 2100, QStringLiteral("年"));
    r.yue2 = addSpin(parent, row, QStringLiteral("yue2"), 1, 12, QStringLiteral("月"));
    return r;
}

// No items are added here; a warehouse combo, for example, is filled afterwards with
// fillWarehouseCombo.
ui::ComboBoxSn* addComboSn(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name)
{
    row->addWidget(new QLabel(caption, parent));
    auto* box = new ui::ComboBoxSn(parent);
    box->setObjectName(name);
    box->setMinimumWidth(110);
    row->addWidget(box);
    return box;
}

QPushButton* addButton(ui::BaseForm* form, QWidget* parent, QBoxLayout* row, const QString& name, const QString& text,
                       std::function<void()> handler)
{
    // Four arguments select the plain overload of listmech.h, which creates the button and adds it
    // to the row.
    QPushButton* b = addButton(parent, row, name, text);
    // The form is also the connection's context object, so Qt drops the connection when the form
    // is destroyed.
    QObject::connect(b, &QPushButton::clicked, form, [form, handler = std::move(handler)] { form->run(handler); });
    return b;
}

QPushButton* addExitButton(QDialog* form, QWidget* parent, QBoxLayout* row, const QString& name)
{
    QPushButton* b = addButton(parent, row, name, QStringLiteral("退出"));
    // close() sends a close event, so a window that handles closeEvent can still refuse.
    QObject::connect(b, &QPushButton::clicked, form, &QDialog::close);
    return b;
}

std::pair<QPushButton*, QPushButton*> endToolRow(ui::BaseForm* form, QWidget* parent, QBoxLayout* row,
                                                 const QString& suffix, std::function<void()> print,
                                                 std::function<void()> exportRows)
{
    QPushButton* p = addButton(form, parent, row, QStringLiteral("btn_Prin") + suffix, QStringLiteral("打印"), std::move(print));
    QPushButton* e = addButton(form, parent, row, QStringLiteral("btn_Export") + suffix, QStringLiteral("导出"),
                               std::move(exportRows));
    addExitButton(form, parent, row, QStringLiteral("btn_Exit") + suffix);
    // The stretch comes last to keep the buttons together; a widget added to the row later lands
    // beyond it.
    row->addStretch();
    return {p, e};
}

// The splitter and the lower pane become the Qt parents of the grids and the label, whatever
// parent they were made with. The caller still has to place the returned splitter in its own
// layout.
QWidget* masterDetail(QWidget* parent, ui::DataGrid* master, const QString& caption, QLabel* name,
                      ui::DataGrid* detail)
{
    auto* split = new QSplitter(Qt::Vertical, parent);
    split->addWidget(master);
    auto* lower = new QWidget(split);
    auto* lay = new QVBoxLayout(lower);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(caption, lower));
    head->addWidget(name);
    head->addStretch();
    lay->addLayout(head);
    lay->addWidget(detail, 1);
    split->addWidget(lower);
    return split;
}

// The detail grid must already be bound to a data set, because it is dereferenced without a test.
void showRowDetail(ui::DataGrid& master, const QString& keyField, const QStringList& nameFields, QLabel& name,
                   ui::DataGrid& detail, const std::function<QString(const QString& key, db::Params& ps)>& sql)
{
    db::DataSet& rows = *detail.dataSet();
    // With no row focused, focusedText takes the first row shown, so a filled master list gets a
    // detail at once.
    const QString key = focusedText(master, keyField);
    if (key.isEmpty()) {
        name.clear();
        rows.close();
        detail.refresh();
        return;
    }
    QStringList shown;
    for (const QString& f : nameFields)
        shown << focusedText(master, f);
    // An empty field keeps its place in the join: "A", "" and "B" give four blanks between A and
    // B.
    name.setText(shown.join(QStringLiteral("  ")));
    db::Params ps;
    // The callback fills ps while it builds the text, so it has to run before ps is passed on.
    const QString statement = sql(key, ps);
    if (statement.isEmpty())
        rows.close();
    else
        openQuerySql(rows, statement, ps);
    detail.refresh();
}

QMenu* addExportMenu(ui::BaseForm* form, const QList<ui::DataGrid*>& grids, std::function<void()> exportRows)
{
    auto* menu = new QMenu(form);
    menu->setObjectName(QStringLiteral("barPopupMenu"));
    menu->addAction(QStringLiteral("导出为Excel(&E)"), form, [form, exportRows = std::move(exportRows)] {
            form->run(exportRows);
        })->setObjectName(QStringLiteral("btnRExcel"));
    // The grids share one menu and the handler is not told which grid was clicked; with several
    // grids the window has to decide that itself.
    for (ui::DataGrid* g : grids)
        QObject::connect(g->view(), &QWidget::customContextMenuRequested, form,
                         [menu, g](const QPoint& pos) { popupOn(menu, g, pos); });
    return menu;
}

void popupOn(QMenu* menu, ui::DataGrid* grid, const QPoint& pos)
{
    // For a scroll area such as this table view, Qt gives the position in viewport coordinates.
    // Mapping from the view itself would shift the menu by the size of the headers.
    menu->exec(grid->view()->viewport()->mapToGlobal(pos));
}

void closeGrids(const QList<ui::DataGrid*>& grids)
{
    for (ui::DataGrid* g : grids) {
        // A grid without a data set is still refreshed.
        if (g->dataSet())
            g->dataSet()->close();
        g->refresh();
    }
}

} // namespace lists
