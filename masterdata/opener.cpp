/*
 * Lets small list windows find another window's combo box by object name, and keeps a grid's row
 * order and current row steady across a re-read.
 */
#include "masterdata/opener.h"

#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QComboBox>
#include <QWidget>

QComboBox* openerCombo(const QString& formName, const QString& comboName)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->isWindow() && w->objectName() == formName)
            if (auto* box = w->findChild<QComboBox*>(comboName))
                return box;
    return nullptr;
}

void showInQueryOrder(ui::DataGrid* grid)
{
    grid->view()->sortByColumn(-1, Qt::AscendingOrder);
}

void refreshKeepingRow(ui::DataGrid* grid)
{
    db::DataSet* ds = grid->dataSet();
    const int keep = ds && ds->active() ? ds->currentRow() : -1;
    grid->refresh();
    // View positions differ from source rows under a filter; if the kept row is filtered out,
    // nothing is selected here.
    for (int v = 0; keep >= 0 && v < grid->visibleRowCount(); ++v)
        if (grid->sourceRow(v) == keep) {
            grid->setCurrentViewRow(v);
            return;
        }
}
