#pragma once
// The point-of-sale ranking, cashier statistics and till cash in and out (registered
// with the member windows).
void registerPosRankingAndTillWindows();
