#pragma once

// Registers the workbook import wizards of goods, suppliers and customers.
void registerImportWindows();
