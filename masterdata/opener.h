#pragma once
#include <QString>

class QComboBox;

// The combo box `comboName` of the kept window `formName` (its object name), or
// nullptr when that window does not exist. The small lists refill their opener's
// combo this way without knowing the opener's class.
QComboBox* openerCombo(const QString& formName, const QString& comboName);

namespace ui { class DataGrid; }
// Grids of these windows show their rows in the data set's own order (no column sort).
void showInQueryOrder(ui::DataGrid* grid);
// Re-reads the grid after its data set was reopened, keeping the data set's current
// row current (the grid would otherwise move to its first row).
void refreshKeepingRow(ui::DataGrid* grid);
