#pragma once

// Registers the windows of the shell that others open by name.
void registerShellWindows();
