#pragma once

// Registers the point-of-sale journal, statistics and daily-close windows by class name.
void registerPosStatWindows();
