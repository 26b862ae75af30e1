#pragma once

// Registers the stock-take window with the navigation.
void registerKcpdWindows();
