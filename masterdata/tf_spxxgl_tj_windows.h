#pragma once

// Registers the price and discount dialogs of the goods list and the price
// adjustment window by class name.
void registerPriceWindows();
