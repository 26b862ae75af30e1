#pragma once
// Registers the statistics windows under the names the navigation opens.
void registerStatisticsWindows();
