#pragma once

// Registers the master-data windows by class name (goods list, goods photos and
// class dialog, regions, departments, units).
void registerMasterdataWindows();
