#pragma once

// Registers the goods issue window and its dialogs under the names other windows open.
void registerSpckWindows();
