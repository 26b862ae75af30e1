#pragma once

// Registers the windows of every folder by name, so the navigation can open them.
void registerAllWindows();
