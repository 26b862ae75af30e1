#pragma once

// Registers the stock transfer window with the navigation.
void registerTransferWindows();
