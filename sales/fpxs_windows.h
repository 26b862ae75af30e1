#pragma once

// Registers the sales invoice window and its two dialogs by class name.
void registerFpxsWindows();
