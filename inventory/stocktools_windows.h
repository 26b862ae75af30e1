#pragma once
// Registers the opening-stock, stock-alarm, stock-tool and stock-cost windows under
// the names the navigation and the stock query open.
void registerStockToolWindows();
