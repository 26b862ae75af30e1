#pragma once
// Registers the stock query windows under the names the navigation opens.
void registerStockQueryWindows();
