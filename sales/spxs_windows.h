#pragma once

// Registers the sales slip window and its dialogs under the names other windows open.
void registerSpxsWindows();
