#pragma once

// Registers the shared change-date dialog under the name other windows open.
void registerModiDateWindows();
