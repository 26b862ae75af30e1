#pragma once

// Registers the purchase invoice window and its two dialogs by class name.
void registerFpcgWindows();
