#pragma once

// Registers the contract windows by class name, for the navigation and the document windows.
void registerHtglWindows();
