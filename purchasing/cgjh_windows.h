#pragma once

// Registers the purchase receipt window and its line dialogs by class name.
void registerCgjhWindows();
