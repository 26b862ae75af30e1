#pragma once

// Registers the member windows by class name, for the navigation and other windows.
void registerRetailWindows();
