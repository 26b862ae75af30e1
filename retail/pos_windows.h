#pragma once

// The point-of-sale report windows: journal, statistics, ranking, member consumption,
// cashier statistics, till entries and daily close.
void registerPosWindows();
