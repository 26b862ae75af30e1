#pragma once

// Registers the windows of every folder by name, so the navigation can open them.
void registerAllWindows();

// Connects what one folder offers another: the member notices (opening deposits, top-ups,
// card transfers) go out through the SMS gateway client of the messaging windows.
// registerAllWindows does this too.
void installServices();
