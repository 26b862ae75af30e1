#pragma once

// Registers the collect and pay dialogs of one document and the customer and
// supplier statement windows.
void registerWlzwWindows();
