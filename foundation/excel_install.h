#pragma once

namespace excel {

// Registers the workbook reader with the data module (Q_Excel reads through it)
// and the workbook writer with the list grids' export. Called once at start-up,
// and by tests that read or export workbooks.
void install();

} // namespace excel
